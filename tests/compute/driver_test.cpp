// The headless driver on a project database file made from the schema.
#include "project_fixture.h"
#include "compute/clsBERECHNEN.h"
#include "compute/resultcheck.h"
#include "platform/vb/messages.h"
#include "support/childprocess.h"
#include "support/commitwait.h"
#include "support/filebytes.h"
#include "support/fulldisk.h"
#include "support/hotjournal.h"
#include "support/otherwriter.h"
#include "support/storedsql.h"
#include "support/toolrun.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

using namespace compute::testing;

namespace {

QString driver()
{
    return QStringLiteral(TARNO_COMPUTE_TOOL);
}

struct Outcome {
    int exit = -1;
    QString err;
};

// The user's languages, as LANG gives them, and the language code of the boxes in each.
struct Language {
    const char* lang;
    int code;
};
const Language kLanguages[] = {{"C", 1}, {"de_DE.UTF-8", 3}};
const Language& kGerman = kLanguages[1];

QProcessEnvironment speaking(const Language& language)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* overriding : {"LC_ALL", "LC_MESSAGES"})
        env.remove(QString::fromLatin1(overriding));
    env.insert(QStringLiteral("LANG"), QString::fromLatin1(language.lang));
    return env;
}

// A run in German, the language of the input checks' words, so that its lines are German
// throughout. With a file size limit: no file of the run grows beyond it, as on a full disk.
Outcome runDriver(const QString& database, rlim_t fileSizeLimit = RLIM_INFINITY)
{
    QProcess p;
    p.setProcessEnvironment(speaking(kGerman));
    if (fileSizeLimit != RLIM_INFINITY)
        p.setChildProcessModifier([fileSizeLimit] { testsupport::limitFileSize(fileSizeLimit); });
    p.start(driver(), {database});
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardError())};
}

// Starts a run that holds once the input is read and solved, before anything is stored.
void startHeld(QProcess& run, const QString& database,
               QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
{
    env.insert(QStringLiteral("TARNO_COMPUTE_PAUSE"), QStringLiteral("1"));
    run.setProcessEnvironment(env);
    run.start(driver(), {database});
    ASSERT_TRUE(run.waitForReadyRead(60000)) << run.readAllStandardError().toStdString();
    ASSERT_EQ(run.readLine().trimmed(), QByteArray("computed"));
}

// A text of the database layer on the database at path, in that language.
QString worded(const Language& language, const QString& path, QString (db::Connection::*text)() const)
{
    vb::setMessageLanguage(language.code);
    const QString t = (*db::Connection::open(path, db::Connection::Mode::ReadOnly).*text)();
    vb::setMessageLanguage(3);
    return t;
}

// How a run ends whose results did not reach the project at path: exit 1, the run's box saying
// why, and the last line naming the set and that box, every word of both in the user's
// language; the file now at the path keeps its bytes.
void expectNotComputed(int exit, const QString& err, const Language& language, const QString& path,
                       QString (db::Connection::*why)() const, const QByteArray& saved)
{
    EXPECT_EQ(exit, 1) << err.toStdString();
    const bool english = language.code == 1;
    const QString box = (english ? QStringLiteral("[Evaluate/Calculate First] Run-time error:3000 ")
                                 : QStringLiteral("[Auswerten/Neuberechnen] Laufzeit-Fehler:3000 "))
                      + worded(language, path, why);
    const QString set = english ? QStringLiteral("input set \"S1\" (ID 1) was not computed: ")
                                : QStringLiteral("Datensatz \"S1\" (ID 1) wurde nicht berechnet: ");
    EXPECT_EQ(err.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("tarno-compute: ") + box, QStringLiteral("tarno-compute: ") + set + box}));
    EXPECT_TRUE(testsupport::contents(path) == saved) << "the new project database changed";
}

// A project database at path with one plate, input set id.
void makeProject(const QString& path, int id)
{
    auto c = db::Connection::open(path, db::Connection::Mode::Create);
    c->executeScript(projectSchema());
    addInputSet(*c, id, 1, 6, 4, 6, 4, 500, 20, 10);
    c->close();
}

// Lets a held run go on to its end.
void goOn(QProcess& run)
{
    run.write("\n");
    run.closeWriteChannel();
    ASSERT_TRUE(run.waitForFinished(60000));
}

} // namespace

TEST(Driver, ComputesTheActiveSetOfADatabaseFile)
{
    ASSERT_TRUE(QFileInfo(driver()).isExecutable()) << "tarno-compute not built";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TARNO.mdb"));
    {
        auto c = db::Connection::open(path, db::Connection::Mode::Create);
        c->executeScript(projectSchema());
        addInputSet(*c, 1, 0, 10, 1, 10, 0, 1000, 10, 5, false);
        addInputSet(*c, 2, 1, 6, 4, 6, 4, 500, 20, 10);
        c->close();
    }
    const Outcome ok = runDriver(path);
    EXPECT_EQ(ok.exit, 0) << ok.err.toStdString();
    EXPECT_TRUE(ok.err.isEmpty()) << ok.err.toStdString();
    {
        auto c = db::Connection::open(path, db::Connection::Mode::ReadWrite);
        EXPECT_EQ(count(*c, QStringLiteral("SELECT COUNT(*) FROM A3 WHERE ID = 2")), 24);
        EXPECT_EQ(count(*c, QStringLiteral("SELECT COUNT(*) FROM A2_1 WHERE ID = 1")), 0);
        EXPECT_NEAR(value(*c, QStringLiteral("SELECT SPS FROM A1 WHERE ID = 2")), 240, 1e-2);
        c->execute(QStringLiteral("UPDATE E2_1 SET IT = 1 WHERE ID = 2")); // one section each way
        c->close();
    }
    // An input set that cannot be computed: the box goes to standard error, exit 1.
    const Outcome bad = runDriver(path);
    EXPECT_EQ(bad.exit, 1);
    EXPECT_TRUE(bad.err.contains(
        QStringLiteral("[Auswerten/Neuberechnen] Laufzeit-Fehler:9 E2_1.IT = 1 (K = 0) liegt außerhalb von 2 bis 1000")))
        << bad.err.toStdString();
    EXPECT_EQ(runDriver(dir.filePath(QStringLiteral("missing.mdb"))).exit, 1);
}

// A project shared by the users of an installation may hold triggers another user stored in
// it: they do not run when the tool computes and stores the results.
TEST(Driver, RunsNoTriggerAnotherUserStoredInTheProject)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TARNO.mdb"));
    makeProject(path, 1);
    testsupport::noteWritesInto(path, QStringLiteral("E1"));
    testsupport::noteWritesInto(path, QStringLiteral("A1"), QStringLiteral("DELETE FROM A3;"));
    const Outcome ok = runDriver(path);
    EXPECT_EQ(ok.exit, 0) << ok.err.toStdString();
    EXPECT_EQ(testsupport::notedWrites(path), 0);
    auto c = db::Connection::open(path, db::Connection::Mode::ReadOnly);
    EXPECT_EQ(count(*c, QStringLiteral("SELECT COUNT(*) FROM A3 WHERE ID = 1")), 24);
}

// In a projects folder that every user may write (as /tmp), a user who may only read the
// project puts beside it the journal of a broken-off write, or a WAL, that would rename its
// set: the run plays neither, says why in one line naming the file and its owner, and the
// project and that file stay byte for byte. The journal of a member of the project's group,
// which may write it, is rolled back as before.
TEST(Driver, PlaysNoFileBesideTheProjectWhoseOwnerMayNotWriteIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give files to other users here";
    constexpr uid_t kNobody = 65534;
    constexpr gid_t kNogroup = 65534;
    struct Case {
        const char* name;
        const char* suffix;
        mode_t project;
        bool played;
    } cases[] = {
        {"a reader's journal", "-journal", 0644, false},
        {"a reader's WAL", "-wal", 0644, false},
        {"a group member's journal", "-journal", 0664, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("TARNO.mdb"));
        const QString copy = dir.filePath(QStringLiteral("kopie.mdb"));
        makeProject(path, 1);
        QFile::copy(path, copy);
        QByteArray planted;
        if (QByteArray(c.suffix) == "-journal") {
            db::Connection::open(copy)->execute(QStringLiteral("UPDATE E1 SET KEN = 'fremd'"));
            ASSERT_NO_FATAL_FAILURE(testsupport::leaveBrokenOffWrite(copy, QStringLiteral("UPDATE E1 SET KEN = 'weg'")));
            planted = testsupport::contents(copy + c.suffix);
        } else {
            auto w = db::Connection::open(copy);
            w->executeScript(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"));
            w->execute(QStringLiteral("UPDATE E1 SET KEN = 'fremd'"));
            planted = testsupport::contents(copy + c.suffix);
        }
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 0, kNogroup), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.project), 0);
        testsupport::write(path + c.suffix, planted);
        ASSERT_EQ(::chown(QFile::encodeName(path + c.suffix).constData(), kNobody, kNogroup), 0);
        const QByteArray project = testsupport::contents(path);

        const Outcome run = runDriver(path);
        if (c.played) {
            EXPECT_EQ(run.exit, 0) << run.err.toStdString();
            auto r = db::Connection::open(path, db::Connection::Mode::ReadOnly);
            EXPECT_EQ(count(*r, QStringLiteral("SELECT COUNT(*) FROM E1 WHERE KEN = 'fremd'")), 1);
            continue;
        }
        EXPECT_EQ(run.exit, 1);
        EXPECT_EQ(run.err.trimmed().count(QLatin1Char('\n')), 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(path + c.suffix) && run.err.contains(QStringLiteral("nobody"))
                    && run.err.contains(QStringLiteral("nicht eingespielt")))
            << run.err.toStdString();
        EXPECT_EQ(testsupport::contents(path), project);
        EXPECT_EQ(testsupport::contents(path + c.suffix), planted);
    }
}

// Like the compute command, a run gives the set a new result header whose first-build flag is
// set, so the result page built next takes its axes from these results and its plate options
// from their defaults; a run that fails keeps the header the set had.
TEST(Driver, ARunGivesTheSetANewResultHeader)
{
    ASSERT_TRUE(QFileInfo(driver()).isExecutable()) << "tarno-compute not built";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TARNO.mdb"));
    const QString header = QStringLiteral("SELECT COUNT(*) FROM A1 WHERE ID = 2 AND BONEU = %1 AND BOA1 IS %2 AND ITX IS %3");
    {
        auto c = db::Connection::open(path, db::Connection::Mode::Create);
        c->executeScript(projectSchema());
        addInputSet(*c, 2, 1, 6, 4, 6, 4, 500, 20, 10);
        c->close();
    }
    ASSERT_EQ(runDriver(path).exit, 0);
    {
        // Shown once, with options set on the result page; then lengthened.
        auto c = db::Connection::open(path, db::Connection::Mode::ReadWrite);
        c->execute(QStringLiteral("UPDATE A1 SET BONEU = 0, BOA1 = 3, ITX = 2 WHERE ID = 2"));
        c->execute(QStringLiteral("UPDATE E2 SET L = 60 WHERE ID = 2"));
        c->close();
    }
    const Outcome ok = runDriver(path);
    ASSERT_EQ(ok.exit, 0) << ok.err.toStdString();
    {
        auto c = db::Connection::open(path, db::Connection::Mode::ReadWrite);
        EXPECT_EQ(count(*c, QStringLiteral("SELECT COUNT(*) FROM A1 WHERE ID = 2")), 1);
        EXPECT_EQ(count(*c, header.arg(1).arg(QStringLiteral("NULL"), QStringLiteral("NULL"))), 1);
        EXPECT_NEAR(value(*c, QStringLiteral("SELECT SPS FROM A1 WHERE ID = 2")), 60 * 4 * 10, 1);
        // Shown again; then a run that fails.
        c->execute(QStringLiteral("UPDATE A1 SET BONEU = 0, BOA1 = 3, ITX = 2 WHERE ID = 2"));
        c->execute(QStringLiteral("UPDATE E2_1 SET IT = 1 WHERE ID = 2"));
        c->close();
    }
    const QByteArray before = testsupport::contents(path);
    EXPECT_EQ(runDriver(path).exit, 1);
    EXPECT_TRUE(testsupport::contents(path) == before);
}

// A point-load table that cannot be read fails the run: exit 1, the results stay.
TEST(Driver, UnreadableInputExitsOneAndKeepsTheResults)
{
    ASSERT_TRUE(QFileInfo(driver()).isExecutable()) << "tarno-compute not built";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TARNO.mdb"));
    {
        auto c = db::Connection::open(path, db::Connection::Mode::Create);
        c->executeScript(projectSchema());
        addInputSet(*c, 1, 0, 10, 1, 10, 0, 1000, 10, 50);
        c->execute(QStringLiteral("INSERT INTO E3 (ID, I1, X, P, MX) VALUES (1, 0, 5, 400, 0)"));
        c->close();
    }
    ASSERT_EQ(runDriver(path).exit, 0);
    for (const char* sql : {"UPDATE E3 SET I1 = 'abc'", "ALTER TABLE E2_1 DROP COLUMN EI"}) {
        SCOPED_TRACE(sql);
        {
            auto c = db::Connection::open(path, db::Connection::Mode::ReadWrite);
            c->execute(QString::fromLatin1(sql));
            c->close();
        }
        const Outcome bad = runDriver(path);
        EXPECT_EQ(bad.exit, 1);
        EXPECT_TRUE(bad.err.contains(QStringLiteral("[Auswerten/Neuberechnen] Laufzeit-Fehler:"))) << bad.err.toStdString();
        auto c = db::Connection::open(path, db::Connection::Mode::ReadOnly);
        EXPECT_NEAR(value(*c, QStringLiteral("SELECT SP FROM A1 WHERE ID = 1")), 900, 1e-3);
    }
}

// Every line a failed run writes starts with the tool's name, and the last one says which
// input set was not computed and why: its first box, which names an unfit input field.
TEST(Driver, EveryFailureLineNamesTheToolTheSetAndTheCause)
{
    ASSERT_TRUE(QFileInfo(driver()).isExecutable()) << "tarno-compute not built";
    const struct {
        const char* what;
        const char* sql;
        const char* last;
    } cases[] = {
        {"too few sections", "UPDATE E2_1 SET IT = 1 WHERE K = 0",
         "tarno-compute: Datensatz \"S1\" (ID 1) wurde nicht berechnet: [Auswerten/Neuberechnen] Laufzeit-Fehler:9 "
         "E2_1.IT = 1 (K = 0) liegt außerhalb von 2 bis 1000"},
        {"an infinite length", "UPDATE E2 SET L = 9e999",
         "tarno-compute: Datensatz \"S1\" (ID 1) wurde nicht berechnet: [Auswerten/Neuberechnen] Laufzeit-Fehler:9 "
         "E2.L = inf liegt außerhalb von 0.1 bis 1000000"},
        {"a column that is not there", "ALTER TABLE E2_1 DROP COLUMN EI",
         "tarno-compute: Datensatz \"S1\" (ID 1) wurde nicht berechnet: [Auswerten/Neuberechnen] Laufzeit-Fehler:3000 "
         "Die Spalte EI fehlt in der Tabelle E2_1"},
        {"a result table that is not there", "DROP TABLE A2_3",
         "tarno-compute: Datensatz \"S1\" (ID 1) wurde nicht berechnet: [Auswerten/Neuberechnen] Laufzeit-Fehler:3000 "
         "Die Tabelle A2_3 fehlt in der Datenbank"},
        {"no active set", "UPDATE E1 SET AKT = 0", "tarno-compute: kein aktiver Datensatz (keine E1-Zeile mit AKT wahr)"},
        {"a KEN with a line break", "UPDATE E1 SET KEN = 'a' || char(10) || 'b'; UPDATE E2 SET B = 0",
         "tarno-compute: Datensatz \"a b\" (ID 1) wurde nicht berechnet: [Auswerten/Neuberechnen] Laufzeit-Fehler:9 "
         "E2.B = 0 liegt außerhalb von 0.1 bis 1000000"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("TARNO.mdb"));
        {
            auto c = db::Connection::open(path, db::Connection::Mode::Create);
            c->executeScript(projectSchema());
            addInputSet(*c, 1, 0, 10, 1, 10, 0, 1000, 10, 50);
            c->executeScript(QString::fromLatin1(k.sql));
            c->close();
        }
        const Outcome o = runDriver(path);
        EXPECT_EQ(o.exit, 1);
        const QStringList lines = o.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        for (const QString& line : lines)
            EXPECT_TRUE(line.startsWith(QStringLiteral("tarno-compute: "))) << line.toStdString();
        EXPECT_TRUE(lines.back().startsWith(QString::fromUtf8(k.last))) << lines.back().toStdString();
        EXPECT_LE(lines.size(), 2) << o.err.toStdString(); // the cause's one box, then the summary
    }
}

// A run whose results do not fit on the disk (a plate of 40 sections each way, then of 200)
// ends with status 1 and the reason, and leaves the project as it was, byte for byte, with no
// journal beside it: the results of 40 sections, which are not those of the input any more.
TEST(Driver, ResultsThatDoNotFitOnTheDiskLeaveTheProjectAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TARNO.mdb"));
    {
        auto c = db::Connection::open(path, db::Connection::Mode::Create);
        c->executeScript(projectSchema());
        addInputSet(*c, 1, 1, 6, 4, 40, 40, 500, 20, 10);
        c->close();
    }
    ASSERT_EQ(runDriver(path).exit, 0);
    {
        auto c = db::Connection::open(path);
        c->execute(QStringLiteral("UPDATE E2_1 SET IT = 200"));
        c->close();
    }
    const QByteArray before = testsupport::contents(path);
    const Outcome o = runDriver(path, rlim_t(before.size()) + 200 * 1024);
    EXPECT_EQ(o.exit, 1);
    const QStringList lines = o.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.back().startsWith(QStringLiteral("tarno-compute: Datensatz \"S1\" (ID 1) wurde nicht berechnet: ")))
        << lines.back().toStdString();
    EXPECT_TRUE(lines.back().contains(QStringLiteral("Laufzeit-Fehler:3000 "))) << lines.back().toStdString();
    EXPECT_FALSE(lines.back().contains(QStringLiteral("rolled back"))) << lines.back().toStdString();
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
    EXPECT_TRUE(testsupport::contents(path) == before) << "the project changed";
}

// An input the form would not save is refused before anything is computed: a point load off
// its strip, a blank bending stiffness the method reads. Exit 1, the last line naming the
// field, and the project keeps its bytes.
TEST(Driver, AnInputTheFormRefusesExitsOneAndStoresNothing)
{
    ASSERT_TRUE(QFileInfo(driver()).isExecutable()) << "tarno-compute not built";
    const struct {
        const char* what;
        int bverf;
        const char* sql;
        const char* last;
    } cases[] = {
        {"a beam of 10 m, 100 kN at 12 m and at 5 m", 0,
         "INSERT INTO E3 (ID, I1, X, P) VALUES (1, 0, 12, 100), (1, 1, 5, 100)",
         "tarno-compute: Datensatz \"S1\" (ID 1) wurde nicht berechnet: [Auswerten/Neuberechnen] Laufzeit-Fehler:9 "
         "E3.X = 12 (I1 = 0) liegt außerhalb von 0 bis 10"},
        {"a plate of 8 x 6 m, 500 kN at (9, 3)", 1, "INSERT INTO E3 (ID, I1, X, Y, P) VALUES (1, 0, 9, 3, 500)",
         "tarno-compute: Datensatz \"S1\" (ID 1) wurde nicht berechnet: [Auswerten/Neuberechnen] Laufzeit-Fehler:9 "
         "E3.X = 9 (I1 = 0) liegt außerhalb von 0 bis 8"},
        {"a beam without stiffness", 0, "UPDATE E2_1 SET EI = NULL",
         "tarno-compute: Datensatz \"S1\" (ID 1) wurde nicht berechnet: [Auswerten/Neuberechnen] Laufzeit-Fehler:94 "
         "E2_1.EI = Null (K = 0) fehlt"},
        {"a plate without stiffness in y", 1, "UPDATE E2_1 SET EI = NULL WHERE K = 1",
         "tarno-compute: Datensatz \"S1\" (ID 1) wurde nicht berechnet: [Auswerten/Neuberechnen] Laufzeit-Fehler:94 "
         "E2_1.EI = Null (K = 1) fehlt"},
        {"a beam of stiffness 0 under a point moment", 0,
         "UPDATE E2_1 SET EI = 0; INSERT INTO E3 (ID, I1, X, P, MX) VALUES (1, 0, 2.6, 0, 50)",
         "tarno-compute: Datensatz \"S1\" (ID 1) wurde nicht berechnet: [Auswerten/Neuberechnen] Laufzeit-Fehler:5 "
         "E2_1.EI = 0 (K = 0) trägt kein Moment aus E3.MX = 50 (I1 = 0)"},
        {"a plate of stiffness 0 in y under its own edge moment", 1,
         "UPDATE E2_1 SET EI = 0 WHERE K = 1; INSERT INTO E2_3 (ID, K, Q0, M0, QN, MN) VALUES (1, 1, 0, 0, 0, 3)",
         "tarno-compute: Datensatz \"S1\" (ID 1) wurde nicht berechnet: [Auswerten/Neuberechnen] Laufzeit-Fehler:5 "
         "E2_1.EI = 0 (K = 1) trägt kein Moment aus E2_3.MN = 3 (K = 1)"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("TARNO.mdb"));
        {
            auto c = db::Connection::open(path, db::Connection::Mode::Create);
            c->executeScript(projectSchema());
            if (k.bverf)
                addInputSet(*c, 1, 1, 8, 6, 8, 6, 500, 20, 0);
            else
                addInputSet(*c, 1, 0, 10, 1, 10, 0, 1000, 10, 0);
            c->executeScript(QString::fromLatin1(k.sql));
            c->close();
        }
        const QByteArray before = testsupport::contents(path);
        const Outcome o = runDriver(path);
        EXPECT_EQ(o.exit, 1);
        const QStringList lines = o.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.back(), QString::fromUtf8(k.last));
        // One box, then the line that names the set.
        EXPECT_EQ(lines.filter(QStringLiteral("tarno-compute: [")).size(), 1) << o.err.toStdString();
        EXPECT_TRUE(testsupport::contents(path) == before) << "the project changed";
        auto c = db::Connection::open(path, db::Connection::Mode::ReadOnly);
        for (const char* t : {"A2_1", "A2_2", "A2_3", "A3"})
            EXPECT_EQ(count(*c, QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QLatin1String(t))), 0) << t;
        EXPECT_TRUE(std::isnan(value(*c, QStringLiteral("SELECT SP FROM A1 WHERE ID = 1"))));
    }
}

// An input saved by another program while a run computes is not lost under results of the
// input before it: the run holds the write lock from before it reads the input until its
// results are stored, so the save waits for the run (here, with no time to wait, it fails),
// and the run ends with exit 0 and the results of the input as it then stands.
TEST(Driver, AnInputSavedWhileTheRunComputesWaitsForTheRun)
{
    ASSERT_TRUE(QFileInfo(driver()).isExecutable()) << "tarno-compute not built";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TARNO.mdb"));
    {
        auto c = db::Connection::open(path, db::Connection::Mode::Create);
        c->executeScript(projectSchema());
        addInputSet(*c, 1, 1, 6, 4, 6, 4, 500, 20, 10);
        c->close();
    }
    QProcess run;
    ASSERT_NO_FATAL_FAILURE(startHeld(run, path));
    const std::optional<vb::RtError> refused =
        testsupport::writeAtOnce(path, QStringLiteral("UPDATE E2_2 SET P = 30 WHERE ID = 1"));
    ASSERT_TRUE(refused) << "the input was saved under the running computation";
    EXPECT_TRUE(refused->description().startsWith(QStringLiteral("database is locked")))
        << refused->description().toStdString();
    ASSERT_NO_FATAL_FAILURE(goOn(run));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();

    store::Session session;
    session.cnnX = db::Connection::open(path, db::Connection::Mode::ReadOnly);
    compute::InputSet in;
    ASSERT_TRUE(compute::readInput(session, in));
    EXPECT_EQ(in.P[0], 10.0f); // the save did not land
    EXPECT_TRUE(compute::checkResults(in, compute::readStoredResults(*session.cnnX, 1)).empty());
}

// Another save renames a new project database over the path while a run computes: the file
// the run opened is no project any more, so it stores nothing there. Exit 1, the last line
// names the set and that cause in the user's language, and the new project database keeps
// its bytes.
TEST(Driver, AProjectReplacedWhileTheRunComputesGetsNothingAndTheRunSaysWhy)
{
    ASSERT_TRUE(QFileInfo(driver()).isExecutable()) << "tarno-compute not built";
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.lang);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("TARNO.mdb")), next = path + QStringLiteral(".neu");
        makeProject(path, 1);
        makeProject(next, 2);
        const QByteArray saved = testsupport::contents(next);
        QProcess run;
        ASSERT_NO_FATAL_FAILURE(startHeld(run, path, speaking(language)));
        ASSERT_EQ(::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()), 0);
        ASSERT_NO_FATAL_FAILURE(goOn(run));
        expectNotComputed(run.exitCode(), QString::fromLocal8Bit(run.readAllStandardError()), language, path,
                          &db::Connection::replacedText, saved);
    }
}

// Another program reads the project while a run commits its results, and renames a new
// project database over the path before it ends its read: the commit, which waited for that
// reader, wrote the results into the file renamed away. The run is not called done: exit 1,
// the last line names the set and where its results went, in the user's language, and the
// new project database keeps its bytes.
TEST(Driver, ResultsCommittedWhileAnotherProgramReplacedTheProjectAreNotCalledComputed)
{
    ASSERT_TRUE(QFileInfo(driver()).isExecutable()) << "tarno-compute not built";
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.lang);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("TARNO.mdb")), next = path + QStringLiteral(".neu");
        makeProject(path, 1);
        makeProject(next, 2);
        const QByteArray saved = testsupport::contents(next);
        const auto reader = testsupport::readerThatReplaces(path, next);
        ASSERT_EQ(reader->next(), "reading");
        const testsupport::ToolOutcome o = testsupport::runTool(driver(), {path}, QString(), speaking(language));
        ASSERT_EQ(reader->wait(), 0) << "the reader saw no commit wait for it";
        expectNotComputed(o.exit, o.err, language, path, &db::Connection::writtenAwayText, saved);
    }
}

// A database the system keeps from the user, a folder on its way the user may not enter or a
// file of mode 000, is named with the system's cause in the user's language, not as no
// database or as one SQLite cannot open. Where the test runs as the superuser, for whom modes
// do not hold, the tool runs as the user nobody, from a copy beside the project: the build may
// lie where only its owner can enter.
TEST(Driver, ADatabaseTheSystemKeepsFromTheUserIsNamedWithItsCause)
{
    ASSERT_TRUE(QFileInfo(driver()).isExecutable()) << "tarno-compute not built";
    struct Case {
        const char* name;
        mode_t folder, file;
    } cases[] = {
        {"a folder the user may not enter", 0, 0666},
        {"a file of mode 000", 0777, 0},
    };
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString tool = dir.filePath(QStringLiteral("tarno-compute"));
    ASSERT_TRUE(QFile::copy(driver(), tool));
    ASSERT_EQ(::chmod(QFile::encodeName(tool).constData(), 0755), 0);
    testsupport::ChildProcess reach(
        [&](testsupport::ChildProcess&) { return ::access(QFile::encodeName(tool).constData(), X_OK) == 0 ? 0 : 1; },
        testsupport::ChildProcess::As::Nobody);
    if (const int reached = reach.wait(); reached != 0) {
        GTEST_SKIP() << (reached == testsupport::ChildProcess::kNoOtherUser
                             ? "the user nobody cannot be taken on here, and the superuser may read anywhere"
                             : "the user nobody cannot reach " + tool.toStdString());
    }
    const QString folder = dir.filePath(QStringLiteral("P-01")), path = folder + QStringLiteral("/TARNO.mdb");
    ASSERT_TRUE(QDir().mkpath(folder));
    makeProject(path, 1);
    for (const Case& c : cases) {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.file), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folder), 0);
        for (const Language& language : kLanguages) {
            SCOPED_TRACE(std::string(c.name) + ", " + language.lang);
            const testsupport::ToolOutcome o = testsupport::runTool(tool, {path}, dir.path(), speaking(language),
                                                                    testsupport::ChildProcess::As::Nobody);
            EXPECT_EQ(o.exit, 1) << o.err.toStdString();
            const QString line = o.err.trimmed();
            if (language.code == 1) {
                EXPECT_EQ(line, QStringLiteral("tarno-compute: 70 Permission denied: ") + path);
            } else {
                EXPECT_TRUE(line.startsWith(QStringLiteral("tarno-compute: 70 Zugriff verweigert (")))
                    << line.toStdString();
                EXPECT_TRUE(line.endsWith(QStringLiteral("): ") + path)) << line.toStdString();
            }
        }
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    }
}
