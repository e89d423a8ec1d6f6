#pragma once
// A small installed program on disk, without any window: a program folder with the empty
// template, the shared database folder with ARCHIV.mdb and VORGABE.mdb, a project folder with
// a project database, and an environment that records what the program starts, opens and
// ends.
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/rterror.h"
#include "shell/core/environment.h"
#include "shell/core/keptcopy.h"
#include "support/schemafile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

namespace shelltest {

inline std::shared_ptr<db::Connection> makeDatabase(const QString& path, const QString& kind)
{
    return testsupport::makeSchemaDatabase(path, kind);
}

inline QString adminProg(const QString& archiv, const QString& user)
{
    auto c = db::Connection::open(archiv, db::Connection::Mode::ReadOnly);
    auto rs = c->openRecordset(QStringLiteral("SELECT [PROG] FROM [ADMIN] WHERE [BENUTZER]=?"),
                               {vb::Variant(user)});
    return rs->eof() ? QStringLiteral("<no row>") : rs->value(0).asString();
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

    // What a run on project P-01 that was killed leaves: its working copy, holding the one
    // set "Ungespeichert" (active), and the file beside it that names the project and what
    // its database was when the run copied it (as it is now).
    void leaveWorkingCopyOfAKilledRun()
    {
        QDir().mkpath(QFileInfo(workingCopy()).absolutePath());
        makeDatabase(workingCopy(), QStringLiteral("project"))
            ->execute(QStringLiteral("INSERT INTO E1 (ID,KEN,AKT) VALUES (7,'Ungespeichert',1)"));
        shell::core::writeOrigin(workingCopy(), {projects, QStringLiteral("P-01"), db::stampOfFile(projectDb())});
    }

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

} // namespace shelltest
