#pragma once
// A small installed program on disk for the main window's tests: a program folder with
// the empty template, the shared database folder with ARCHIV.mdb and VORGABE.mdb, a
// project folder with a project database, and an environment that records what the
// program starts, opens and ends; and the main window started on it.
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/messages.h"
#include "shell/core/environment.h"
#include "shell/frmmain.h"
#include "shell/stbmain.h"
#include "support/schemafile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include "support/qstring_print.h"

namespace shelltest {

inline std::shared_ptr<db::Connection> makeDatabase(const QString& path, const QString& kind)
{
    return testsupport::makeSchemaDatabase(path, kind);
}

// KEN values of E1 in KEN order, with a star after the active ones.
inline QStringList inputSets(const QString& path)
{
    auto c = db::Connection::open(path, db::Connection::Mode::ReadOnly);
    auto rs = c->openRecordset(QStringLiteral("SELECT [KEN],[AKT] FROM [E1] ORDER BY [KEN]"));
    QStringList r;
    for (; !rs->eof(); rs->MoveNext())
        r << rs->value(0).asString() + (rs->value(1).asBool() ? QStringLiteral("*") : QString());
    return r;
}

inline QString adminProg(const QString& archiv, const QString& user)
{
    auto c = db::Connection::open(archiv, db::Connection::Mode::ReadOnly);
    auto rs = c->openRecordset(QStringLiteral("SELECT [PROG] FROM [ADMIN] WHERE [BENUTZER]=?"),
                               {vb::Variant(user)});
    return rs->eof() ? QStringLiteral("<no row>") : rs->value(0).asString();
}

struct Recorder {
    QStringList started;
    QStringList opened;
    int ends = 0;
    QString failAt; // Save stage that fails
    bool openFails = false; // no application opens a document
};

class Installation {
public:
    explicit Installation(const QString& programSubfolder = QStringLiteral("KAV/TARNO"))
    {
        root = tmp.path();
        programFolder = root + QLatin1Char('/') + programSubfolder;
        QDir().mkpath(programFolder);
        shared = root + QStringLiteral("/DATEN");
        QDir().mkpath(shared);
        projects = root + QStringLiteral("/PROJEKTE");
        QDir().mkpath(projects + QStringLiteral("/P-01"));
        makeDatabase(programFolder + QStringLiteral("/TARNO.mdb"), QStringLiteral("project"));
        makeDatabase(shared + QStringLiteral("/VORGABE.mdb"), QStringLiteral("presets"));
        auto a = makeDatabase(archiv(), QStringLiteral("archive"));
        a->execute(QStringLiteral("INSERT INTO ADMIN (BENUTZER,PROG,PROJEKTSPFAD,PROJEKT,BEARBEITER) "
                                  "VALUES ('TESTER','KAVELOR',?,'P-01','Ing. Test')"),
                   {vb::Variant(projects)});
        auto p = makeDatabase(projectDb(), QStringLiteral("project"));
        p->execute(QStringLiteral("INSERT INTO E1 (ID,KEN,KOM,AKT) VALUES (1,'Balken 1','Streifen',1)"));
        p->execute(QStringLiteral("INSERT INTO E1 (ID,KEN,KOM,AKT) VALUES (2,'Platte 1',NULL,0)"));
    }

    QString archiv() const { return shared + QStringLiteral("/ARCHIV.mdb"); }
    QString projectDb() const { return projects + QStringLiteral("/P-01/TARNO.mdb"); }
    QString workingCopy() const
    {
        return QFileInfo(programFolder).absolutePath() + QStringLiteral("/BENUTZER/TESTER/TARNO.mdb");
    }
    QString frameProgram() const { return QFileInfo(programFolder).absolutePath() + QStringLiteral("/KAVELOR"); }

    void setAdmin(const QString& column, const vb::Variant& v)
    {
        auto a = db::Connection::open(archiv());
        a->execute(QStringLiteral("UPDATE ADMIN SET [%1]=?").arg(column), {v});
    }

    shell::core::Environment environment(const QString& locale = QStringLiteral("de"))
    {
        shell::core::Environment e;
        e.programFolder = programFolder;
        e.userName = [] { return QStringLiteral("tester"); };
        e.localeName = [locale] { return locale; };
        e.decimalSeparator = [locale] { return locale == QLatin1String("en") ? QStringLiteral(".") : QStringLiteral(","); };
        e.databaseFolder = [this] { return shared; };
        e.startProgram = [this](const QString& p) { rec.started << p; return true; };
        e.openDocument = [this](const QString& p) { rec.opened << p; return !rec.openFails; };
        e.endProgram = [this] { ++rec.ends; };
        e.saveProbe = [this](const char* stage) {
            if (rec.failAt == QLatin1String(stage))
                vb::raise(vb::err::PermissionDenied);
        };
        return e;
    }

    QTemporaryDir tmp;
    QString root, programFolder, shared, projects;
    Recorder rec;
};

// The main window started on a fresh installation, its boxes scripted: where most tests of
// the main window begin. A suite derives from it; its constructor may choose the locale, and
// its SetUp may arrange the installation or script answers before it calls this one.
class StartedMain : public ::testing::Test {
protected:
    explicit StartedMain(const QString& locale = QStringLiteral("de")) : w(inst.environment(locale)) {}
    void SetUp() override { ASSERT_TRUE(w.MDIForm_Load()); }

    Installation inst;
    vb::ScriptedMessages msgs;
    shell::frmMAIN w;
};

class StartedMainInEnglish : public StartedMain {
protected:
    StartedMainInEnglish() : StartedMain(QStringLiteral("en")) {}
};

// A left-button press in the middle of status bar panel p: what makes the panel report a click.
inline void clickPanel(shell::frmMAIN& w, int p)
{
    QWidget* panel = w.stbMAIN()->panel(p);
    const QPointF at(panel->width() / 2.0, panel->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, panel->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(panel, &press);
}

} // namespace shelltest
