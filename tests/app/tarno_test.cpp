// The program TARNO, run as a program in a small installed tree.
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/system.h"
#include "store/schema.h"
#include "support/qstring_print.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QString adminProg(const QString& archiv)
{
    auto c = db::Connection::open(archiv, db::Connection::Mode::ReadOnly);
    auto rs = c->openRecordset("SELECT [PROG] FROM [ADMIN] WHERE [BENUTZER]=?", {vb::Variant(vb::userName())});
    return rs->eof() ? QString() : rs->value(0).asString();
}

// A small installed tree: the program folder with the program and the empty template, the
// shared databases with the ADMIN row of the current user, a project P-1 and the settings.
struct InstalledTarno {
    InstalledTarno()
    {
        EXPECT_TRUE(tmp.isValid());
        programFolder = tmp.filePath("KAV/TARNO");
        const QString shared = tmp.filePath("DATEN");
        settings = tmp.filePath("settings");
        for (const QString& f : {programFolder, shared, settings, tmp.filePath("PROJEKTE/P-1")})
            EXPECT_TRUE(QDir().mkpath(f));
        EXPECT_TRUE(QFile::copy(QStringLiteral(TARNO_STAGE_DIR "/TARNO/TARNO"), programFolder + "/TARNO"));
        store::createDatabase(programFolder + "/TARNO.mdb", store::DatabaseKind::Project);
        store::createDatabase(tmp.filePath("PROJEKTE/P-1/TARNO.mdb"), store::DatabaseKind::Project);
        archiv = shared + "/ARCHIV.mdb";
        {
            auto a = store::createDatabase(archiv, store::DatabaseKind::Archive);
            store::createDatabase(shared + "/VORGABE.mdb", store::DatabaseKind::Presets);
            store::AdminRow row;
            row.BENUTZER = vb::userName();
            row.PROG = "KAVELOR";
            row.PROJEKTSPFAD = tmp.filePath("PROJEKTE");
            row.PROJEKT = "P-1";
            row.BEARBEITER = "Ing. Test";
            store::writeAdminRow(*a, row);
        }
        QFile ini(settings + "/KAVELOR.ini");
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Text));
        ini.write(("[Extras]\nDatenbankpfad=" + shared + "\n").toUtf8());
        workingCopy = tmp.filePath("KAV/BENUTZER/" + vb::userName() + "/TARNO.mdb");
    }

    void start(QProcess& p, QProcess::ProcessChannelMode channels = QProcess::ForwardedErrorChannel) const
    {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("TARNO_SETTINGS_DIR", settings);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(channels);
        p.start(programFolder + "/TARNO", {});
    }

    // Waits for the start-up to take the row and make the working copy: the copy is whole once
    // the line beside it says what was copied.
    void waitUntilRunning() const
    {
        const auto copied = [&] {
            QFile f(workingCopy + ".project");
            return f.open(QIODevice::ReadOnly) && f.readAll().count('\n') == 3;
        };
        for (int i = 0; i < 600 && !(copied() && QFileInfo::exists(workingCopy) && adminProg(archiv) == "TARNO"); ++i)
            QThread::msleep(50);
    }

    QTemporaryDir tmp;
    QString programFolder, settings, archiv, workingCopy;
};

// The identifiers of a project database's sets, in KEN order.
QStringList setsOf(const QString& path)
{
    auto c = db::Connection::open(path, db::Connection::Mode::ReadOnly);
    QStringList sets;
    for (auto rs = c->openRecordset("SELECT KEN FROM E1 ORDER BY KEN"); !rs->eof(); rs->MoveNext())
        sets << rs->value(0).asString();
    return sets;
}

// What a process wrote to its error output until it wrote mark, or ended, or 30 s passed.
QString errorOutputUntil(QProcess& p, const QString& mark)
{
    QString said;
    for (int i = 0; i < 600 && !said.contains(mark) && p.state() == QProcess::Running; ++i) {
        p.waitForReadyRead(50);
        said += QString::fromUtf8(p.readAllStandardError());
    }
    return said;
}

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A task manager ends the program with SIGTERM: the close sequence runs without a
// question, the administration row goes back to the frame program and the working copy
// without changes is deleted.
TEST(Tarno, TerminateRunsTheCloseSequence)
{
    InstalledTarno inst;
    QProcess p;
    inst.start(p);
    ASSERT_TRUE(p.waitForStarted());
    inst.waitUntilRunning();
    ASSERT_TRUE(QFileInfo::exists(inst.workingCopy));
    ASSERT_EQ(adminProg(inst.archiv), "TARNO");
    ASSERT_EQ(p.state(), QProcess::Running);

    p.terminate();
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(adminProg(inst.archiv), "KAVELOR");
    EXPECT_FALSE(QFileInfo::exists(inst.workingCopy));
    EXPECT_FALSE(QFileInfo::exists(inst.workingCopy + ".lock"));
}

// Two processes of the same user: the second one says that the program already runs (its box
// goes to the error output when nobody can see it) and leaves the first one's working copy
// alone.
TEST(Tarno, ASecondRunOfTheSameUserLeavesTheFirstOnesWorkingCopyAlone)
{
    InstalledTarno inst;
    QProcess first;
    inst.start(first);
    ASSERT_TRUE(first.waitForStarted());
    inst.waitUntilRunning();
    ASSERT_TRUE(QFileInfo::exists(inst.workingCopy));
    const QByteArray copy = contentOf(inst.workingCopy);

    QProcess second;
    inst.start(second, QProcess::SeparateChannels);
    ASSERT_TRUE(second.waitForStarted());
    const QString said = errorOutputUntil(second, "TARNO");
    EXPECT_TRUE(said.contains("Programm TARNO läuft bereits für den Benutzer " + vb::userName() + "!")
                || said.contains("Program TARNO is already running for the user " + vb::userName() + "!"))
        << said.toStdString();
    EXPECT_FALSE(said.contains("unterbrochen") || said.contains("interuped")) << said.toStdString();
    // Nobody answers the box offscreen: the test ends that process itself.
    second.kill();
    second.waitForFinished(30000);

    EXPECT_EQ(contentOf(inst.workingCopy), copy);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(inst.workingCopy));
}

// A run killed on one project leaves its working copy, and beside it the name of its project;
// the next start, on another project, asks before it takes anything: its box names the project
// the changes belong to. Nobody answers it offscreen, so the test ends that run; neither
// project nor the kept changes were touched.
TEST(Tarno, AKilledRunsChangesAreNamedWithTheirProjectAtTheNextStartOnAnother)
{
    InstalledTarno inst;
    QProcess first;
    inst.start(first);
    ASSERT_TRUE(first.waitForStarted());
    inst.waitUntilRunning();
    {
        auto c = db::Connection::open(inst.workingCopy);
        c->execute("INSERT INTO E1 (ID,KEN,AKT) VALUES (7,'Ungespeichert',1)");
    }
    first.kill();
    first.waitForFinished(30000);
    ASSERT_TRUE(QFileInfo::exists(inst.workingCopy));
    // Its second line names the project; the third says what its database was when copied.
    const QList<QByteArray> origin = contentOf(inst.workingCopy + ".project").split('\n');
    ASSERT_EQ(origin.size(), 4);
    EXPECT_EQ(origin[1], "P-1");

    const QString other = inst.tmp.filePath("PROJEKTE/P-2/TARNO.mdb");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(other).absolutePath()));
    store::createDatabase(other, store::DatabaseKind::Project)
        ->execute("INSERT INTO E1 (ID,KEN,AKT) VALUES (1,'Zweites',1)");
    db::Connection::open(inst.archiv)->execute("UPDATE ADMIN SET PROJEKT='P-2'");
    const QByteArray otherBytes = contentOf(other);
    QProcess second;
    inst.start(second, QProcess::SeparateChannels);
    ASSERT_TRUE(second.waitForStarted());
    const QString said = errorOutputUntil(second, "P-2.");
    EXPECT_TRUE(said.contains("gehören zum Projekt P-1") || said.contains("belong to project P-1"))
        << said.toStdString();
    EXPECT_TRUE(said.contains("nicht zum Projekt P-2.") || said.contains("not to project P-2."))
        << said.toStdString();
    second.kill();
    second.waitForFinished(30000);
    EXPECT_EQ(contentOf(other), otherBytes);
    EXPECT_EQ(setsOf(inst.tmp.filePath("PROJEKTE/P-1/TARNO.mdb")), QStringList{});
    EXPECT_EQ(setsOf(inst.workingCopy), QStringList{"Ungespeichert"});
}
