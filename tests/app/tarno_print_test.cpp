// tarno-print, run as a program on project databases computed by the program's own
// computation.
#include "pages/input/mdieseite1.h"
#include "platform/vb/partfile.h"
#include "pages/result/fixture.h"
#include "pages/result/mdiseite1.h"
#include "app/shownproject.h"
#include "platform/db/recordset.h"
#include "platform/vb/runtime.h"
#include "support/fulldisk.h"
#include "support/filebytes.h"
#include "support/hotjournal.h"
#include "support/leftparts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <grp.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

using testsupport::contents;
using testsupport::shownByTheProgram;
using testsupport::write;

using namespace resultpage::testing;

struct Outcome {
    int exit;
    QString err;
};

// Where the test runs as the superuser, for whom file permissions do not hold, p runs as the
// user nobody (its home: home), for whom they do.
void unprivileged(QProcess& p, const QString& home)
{
    if (geteuid() != 0)
        return;
    p.setChildProcessModifier([] {
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
            _exit(127);
    });
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    p.setProcessEnvironment(env);
}

// Runs tarno-print (or the copy tool) in the folder cwd (empty: this process's); with a home
// folder, unprivileged.
Outcome print(const QStringList& args, const QString& cwd = QString(), const QString& home = QString(),
              const QString& tool = QStringLiteral(TARNO_PRINT))
{
    QProcess p;
    if (!cwd.isEmpty())
        p.setWorkingDirectory(cwd);
    if (!home.isEmpty())
        unprivileged(p, home);
    p.start(tool, args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

// A project database with a computed beam or plate, then changed by sql.
void computedProject(const QString& db, bool plate = false, const char* sql = "")
{
    auto c = project(db);
    if (plate)
        addPlate(*c, 1, Plate{});
    else
        addBeam(*c, 1, Beam{});
    ASSERT_TRUE(computeActive(*c));
    if (*sql)
        c->executeScript(QString::fromLatin1(sql));
    c->close();
}

void computedBeam(const QString& db)
{
    computedProject(db);
}

// Every line of a failed run's error output starts with the tool's name.
bool everyLineNamesTheTool(const QString& err)
{
    const QStringList lines = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return !lines.isEmpty() && std::all_of(lines.begin(), lines.end(), [](const QString& l) {
        return l.startsWith(QStringLiteral("tarno-print: "));
    });
}

int pdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

TEST(TarnoPrint, PrintsTheComputedBeamAndItsScreen)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("P-1/TARNO.mdb"));
    {
        auto c = project(db);
        addBeam(*c, 1, Beam{});
        ASSERT_TRUE(computeActive(*c));
        c->close();
    }
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    const Outcome ok = print({db, pdf, QStringLiteral("--screen"), dir.filePath(QStringLiteral("screen"))});
    EXPECT_EQ(ok.exit, 0) << ok.err.toStdString();
    EXPECT_FALSE(ok.err.contains(QLatin1Char('['))) << ok.err.toStdString(); // no message box
    EXPECT_EQ(pdfPages(pdf), 2); // the input graphics page, then the result page
    for (const char* page : {"screen/page-1.png", "screen/page-2.png"}) {
        const QImage screen(dir.filePath(QString::fromLatin1(page)));
        EXPECT_EQ(screen.size(), QSize(1600, 1000)) << page;
    }

}

TEST(TarnoPrint, PrintsAComputedPlateShowingEachQuantity)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("P-2/TARNO.mdb"));
    {
        auto c = project(db);
        addPlate(*c, 2, Plate{});
        ASSERT_TRUE(computeActive(*c));
        c->close();
    }
    const QString pdf = dir.filePath(QStringLiteral("plate.pdf"));
    for (int q = 0; q <= 5; ++q) {
        if (q > 0) {
            auto c = db::Connection::open(db, db::Connection::Mode::ReadWrite);
            c->execute(QStringLiteral("UPDATE A1 SET BOA1 = %1").arg(q));
            c->close();
        }
        const QByteArray before = contents(db);
        const Outcome ok = print({db, pdf, QStringLiteral("--screen"), dir.filePath(QStringLiteral("screen"))});
        EXPECT_EQ(ok.exit, 0) << q << ok.err.toStdString();
        EXPECT_EQ(pdfPages(pdf), 2) << q; // the input graphics page, then the results
        EXPECT_TRUE(contents(db) == before) << "the project changed " << q;
    }
}

// A print reads the project and never writes it, whatever state its set is in: never shown
// (the load is then a first build, which writes the pictures' settings) or shown by the
// program before (the settings stored, the flag cleared), a beam or a plate. The file's
// bytes stay as they were, and printing again prints the same pages.
TEST(TarnoPrint, NeverChangesTheProjectItPrints)
{
    const struct {
        const char* what;
        bool plate, shown;
    } cases[] = {
        {"a beam never shown", false, false},
        {"a beam shown before", false, true},
        {"a plate never shown", true, false},
        {"a plate shown before", true, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("P-1/TARNO.mdb"));
        ASSERT_NO_FATAL_FAILURE(computedProject(db, k.plate));
        if (k.shown) {
            ASSERT_NO_FATAL_FAILURE(shownByTheProgram(db));
        }
        const QByteArray before = contents(db);
        for (const char* pdf : {"first.pdf", "again.pdf"}) {
            const Outcome o = print({db, dir.filePath(QString::fromLatin1(pdf))});
            EXPECT_EQ(o.exit, 0) << pdf << o.err.toStdString();
            EXPECT_EQ(pdfPages(dir.filePath(QString::fromLatin1(pdf))), 2) << pdf;
            EXPECT_TRUE(contents(db) == before) << "the project changed " << pdf;
        }
        EXPECT_FALSE(QFileInfo::exists(db + QStringLiteral("-journal")));
    }
}

// A project that the user can only read (the file 0444 in a folder 0555) prints, and stays
// as it was. Where the test runs as the superuser the tool runs as the user nobody, for whom
// the permissions hold.
TEST(TarnoPrint, PrintsAProjectTheUserCanOnlyRead)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("P-1"));
    const QString db = folder + QStringLiteral("/TARNO.mdb");
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_NO_FATAL_FAILURE(computedBeam(db));
    ASSERT_TRUE(QDir().mkpath(out));
    using P = QFileDevice;
    const auto readable = P::ReadOwner | P::ExeOwner | P::ReadGroup | P::ExeGroup | P::ReadOther | P::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), readable | P::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(out, readable | P::WriteOwner | P::WriteGroup | P::WriteOther));
    ASSERT_TRUE(QFile::setPermissions(db, P::ReadOwner | P::ReadGroup | P::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(folder, readable));
    // The build may lie where only its owner can enter (a clone in root's home): the tool runs
    // from a copy beside the project, which it can run from anywhere, as it links no library
    // of the build.
    const QString tool = dir.filePath(QStringLiteral("tool/tarno-print"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("tool"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARNO_PRINT), tool));
    ASSERT_TRUE(QFile::setPermissions(tool, readable));
    ASSERT_TRUE(QFile::setPermissions(dir.filePath(QStringLiteral("tool")), readable));
    const auto shell = [&](const QString& script, const QString& arg) {
        QProcess p;
        unprivileged(p, out);
        p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, arg});
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    if (geteuid() == 0) {
        if (shell(QStringLiteral("exit 0"), QString()) != 0)
            GTEST_SKIP() << "the user nobody cannot be taken on here, and the superuser may write anywhere";
        if (shell(QStringLiteral("test -x \"$0\""), tool) != 0)
            GTEST_SKIP() << "the user nobody cannot reach " << tool.toStdString()
                         << " (a temporary folder inside one only its owner may enter)";
    }
    // The permissions bite: whoever the tool runs as cannot write in the project's folder.
    ASSERT_NE(shell(QStringLiteral("echo > \"$0\"/probe"), folder), 0);

    const QByteArray before = contents(db);
    const QString pdf = out + QStringLiteral("/report.pdf");
    const Outcome o = print({db, pdf}, QString(), out, tool);
    EXPECT_EQ(o.exit, 0) << o.err.toStdString();
    EXPECT_EQ(pdfPages(pdf), 2);
    EXPECT_TRUE(contents(db) == before) << "the project changed";
    if (geteuid() == 0) {
        // A folder on the way that the user may not enter: the system's cause, not "no database".
        ASSERT_TRUE(QFile::setPermissions(folder, P::ReadOwner | P::WriteOwner | P::ExeOwner));
        const Outcome hidden = print({db, pdf}, QString(), out, tool);
        EXPECT_EQ(hidden.exit, 1);
        EXPECT_TRUE(hidden.err.contains(QStringLiteral("cannot read ") + db + QStringLiteral(": ")))
            << hidden.err.toStdString();
    }
    QFile::setPermissions(folder, readable | P::WriteOwner);
}

// A journal that a broken-off write (a program that crashed) left beside the project can only
// be rolled back by a program that writes: the print ends with status 1 and that reason
// rather than print what the write left half done, and project and journal stay as they were.
TEST(TarnoPrint, RefusesAProjectWithTheJournalOfABrokenOffWrite)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("P-1/TARNO.mdb"));
    ASSERT_NO_FATAL_FAILURE(computedBeam(db));
    ASSERT_NO_FATAL_FAILURE(testsupport::leaveBrokenOffWrite(db, QStringLiteral("UPDATE E2 SET L = 20;")));
    const QString journal = db + QStringLiteral("-journal");
    const QByteArray before = contents(db), kept = contents(journal);
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    const Outcome o = print({db, pdf});
    EXPECT_EQ(o.exit, 1);
    EXPECT_TRUE(everyLineNamesTheTool(o.err)) << o.err.toStdString();
    const QStringList lines = o.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.back().startsWith(QStringLiteral("tarno-print: cannot read ") + db)) << lines.back().toStdString();
    EXPECT_TRUE(lines.back().contains(QStringLiteral("left its journal"))) << lines.back().toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(contents(db) == before) << "the project changed";
    EXPECT_TRUE(contents(journal) == kept) << "the journal changed";
}

TEST(TarnoPrint, FailsWithoutResultsDatabaseOrPrinter)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("TARNO.mdb"));
    {
        auto c = project(db);
        addBeam(*c, 1, Beam{});
        c->close();
    }
    struct Case {
        const char* what;
        QStringList args;
        const char* err;
    } cases[] = {
        {"no stored results", {db, dir.filePath(QStringLiteral("a.pdf"))}, "no stored results"},
        {"no database", {dir.filePath(QStringLiteral("none.mdb")), dir.filePath(QStringLiteral("a.pdf"))}, "no database"},
        {"usage", {db}, "usage"},
    };
    for (const Case& k : cases) {
        const Outcome o = print(k.args);
        EXPECT_EQ(o.exit, 1) << k.what;
        EXPECT_TRUE(o.err.contains(QString::fromLatin1(k.err))) << k.what << ": " << o.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("a.pdf"))));

    // An unreadable database, and a PDF that cannot be written: the print box goes to the
    // error output, answered Cancel, and no file is left.
    QFile junk(dir.filePath(QStringLiteral("junk.mdb")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a database");
    junk.close();
    EXPECT_EQ(print({junk.fileName(), dir.filePath(QStringLiteral("a.pdf"))}).exit, 1);

    {
        auto c = db::Connection::open(db, db::Connection::Mode::ReadWrite);
        ASSERT_TRUE(computeActive(*c));
        c->close();
    }
    const QString nowhere = dir.filePath(QStringLiteral("missing/a.pdf"));
    const Outcome o = print({db, nowhere});
    EXPECT_EQ(o.exit, 1);
    EXPECT_TRUE(o.err.contains(QStringLiteral("[Drucken von Eingabeseite 1] Laufzeit-Fehler: 482"))) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(QStringLiteral("[Drucken von Seite 1] Laufzeit-Fehler: 482"))) << o.err.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
}

// Results that are not those of the input as stored are not printed, whatever the flag
// that the input form sets on saving says: status 1, the reason, and nothing written.
TEST(TarnoPrint, RefusesResultsThatAreIncompleteOrOutOfDate)
{
    struct Case {
        const char* what;
        bool plate;
        const char* sql;
        const char* reason; // in the message
    } cases[] = {
        {"a section row missing", false, "DELETE FROM A2_1 WHERE I1 = 5", "A2_1: 1 row(s) missing, first at K 0, I1 5"},
        {"a section row twice", false, "INSERT INTO A2_1 SELECT * FROM A2_1 WHERE I1 = 3", "A2_1: 1 row(s) duplicate"},
        {"a soil pressure Null", false, "UPDATE A2_1 SET S = NULL WHERE I1 = 7", "A2_1: 1 row(s) without a value"},
        {"the length changed", false, "UPDATE E2 SET L = 20", "A2_1: 20 row(s) different from the input's results"},
        {"the sections changed", false, "UPDATE E2_1 SET IT = 40", "A2_1: 20 row(s) missing, first at K 0, I1 20"},
        {"the stiffness saved anew", false, "UPDATE E2_1 SET EI = 600; UPDATE A1 SET BONEU = 1",
         "different from the input's results"},
        {"a plate that became a beam", true, "UPDATE E2 SET BVERF = 0", "A2_1: 6 row(s) without a place in the input"},
        {"a load sum that is not the input's", false, "UPDATE A1 SET SP = 1", "A1: 1 row(s) different from the input's results (SP)"},
        {"a grid point missing", true, "DELETE FROM A3 WHERE I1 = 7 AND I2 = 5", "A3: 1 row(s) missing, first at I1 7, I2 5"},
        {"no totals row", false, "DELETE FROM A1", "no stored results for the active input set"},
        // Computing would not help: the input itself is refused, naming what is wrong.
        {"an input that cannot be computed", false, "UPDATE E2 SET L = 0",
         "the active input set cannot be computed: [Auswerten/Neuberechnen] Laufzeit-Fehler:9 E2.L = 0 liegt "
         "außerhalb von 0.1 bis 1000000"},
        {"a point load moved beyond the beam's end", false, "UPDATE E3 SET X = 12 WHERE I1 = 1",
         "the active input set cannot be computed: [Auswerten/Neuberechnen] Laufzeit-Fehler:9 E3.X = 12 (I1 = 1) liegt "
         "außerhalb von 0 bis 10"},
        {"a stiffness left blank", false, "UPDATE E2_1 SET EI = NULL",
         "the active input set cannot be computed: [Auswerten/Neuberechnen] Laufzeit-Fehler:94 E2_1.EI = Null (K = 0) "
         "fehlt"},
        {"a plate's stiffness in y left blank", true, "UPDATE E2_1 SET EI = NULL WHERE K = 1",
         "the active input set cannot be computed: [Auswerten/Neuberechnen] Laufzeit-Fehler:94 E2_1.EI = Null (K = 1) "
         "fehlt"},
        {"a beam's stiffness set to 0 under an edge force", false,
         "UPDATE E2_1 SET EI = 0; UPDATE E2_3 SET Q0 = 10",
         "the active input set cannot be computed: [Auswerten/Neuberechnen] Laufzeit-Fehler:5 E2_1.EI = 0 (K = 0) "
         "trägt kein Moment aus E2_3.Q0 = 10 (K = 0)"},
        {"a point load off the plate", true, "INSERT INTO E3 (ID, I1, X, Y, P, MX, MY) VALUES (1, 1, 9, 3, 500, 0, 0)",
         "the active input set cannot be computed: [Auswerten/Neuberechnen] Laufzeit-Fehler:9 E3.X = 9 (I1 = 1) liegt "
         "außerhalb von 0 bis 8"},
    };
    QTemporaryDir dir;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const QString db = dir.filePath(QStringLiteral("P-3/TARNO.mdb"));
        QFile::remove(db);
        ASSERT_NO_FATAL_FAILURE(computedProject(db, k.plate, k.sql));
        const QString pdf = dir.filePath(QStringLiteral("stale.pdf"));
        const QByteArray before = contents(db);
        const Outcome o = print({db, pdf});
        EXPECT_EQ(o.exit, 1);
        EXPECT_TRUE(o.err.contains(QString::fromUtf8(k.reason))) << o.err.toStdString();
        EXPECT_TRUE(contents(db) == before) << "the project changed";
        const bool refusedInput = QString::fromUtf8(k.reason).startsWith(QStringLiteral("the active input set"));
        EXPECT_EQ(o.err.contains(QStringLiteral("compute it first")), !refusedInput) << o.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
        // Nothing was built: no picture settings, the flag as it was.
        auto c = db::Connection::open(db, db::Connection::Mode::ReadOnly);
        EXPECT_EQ(vb::CInt(c->openRecordset(QStringLiteral("SELECT COUNT(*) FROM G0"))->value(0)), 0);
        c->close();
    }
}

TEST(TarnoPrint, PrintsResultsSavedAgainWithoutAChangeAndAPlateOfMoreThan32767Points)
{
    QTemporaryDir dir;
    // Saving marks the results not current; unchanged, they are still what computing gives.
    const QString beam = dir.filePath(QStringLiteral("P-4/TARNO.mdb"));
    {
        auto c = project(beam);
        addBeam(*c, 1, Beam{});
        ASSERT_TRUE(computeActive(*c));
        c->execute(QStringLiteral("UPDATE A1 SET BONEU = 0"));
        c->execute(QStringLiteral("UPDATE E1 SET KOM = 'gespeichert'"));
        c->execute(QStringLiteral("UPDATE A1 SET BONEU = 1"));
        c->close();
    }
    const Outcome saved = print({beam, dir.filePath(QStringLiteral("beam.pdf"))});
    EXPECT_EQ(saved.exit, 0) << saved.err.toStdString();
    EXPECT_EQ(pdfPages(dir.filePath(QStringLiteral("beam.pdf"))), 2);

    // 200 x 180 sections: 36 000 grid points.
    const QString plate = dir.filePath(QStringLiteral("P-5/TARNO.mdb"));
    {
        auto c = project(plate);
        Plate p;
        p.ITX = 200;
        p.ITY = 180;
        addPlate(*c, 1, p);
        ASSERT_TRUE(computeActive(*c));
        c->close();
    }
    const Outcome large = print({plate, dir.filePath(QStringLiteral("plate.pdf"))});
    EXPECT_EQ(large.exit, 0) << large.err.toStdString();
    EXPECT_FALSE(large.err.contains(QStringLiteral("6 "))) << large.err.toStdString();
    EXPECT_EQ(pdfPages(dir.filePath(QStringLiteral("plate.pdf"))), 2);
}

// The extremes the input form takes print whole: lengths of 10^6 m, and loads of 10^16 kN
// whose results lie far beyond any preset axis; so do the moments of some 8000 kNm under
// columns of 10000 kN. The PDFs are left to look at.
TEST(TarnoPrint, PrintsTheLongestSetsAndTheLargestLoads)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        bool plate;
        float L, B;
        const char* sql;
    } cases[] = {
        {"beam-1e6", false, 1e6f, 1, ""},
        {"plate-1e6", true, 1e6f, 1e6f, ""},
        {"plate-100x60", true, 100, 60, ""},
        {"beam-columns-10000", false, 18, 1, "UPDATE E2_1 SET EI = 5000; UPDATE E3 SET P = 10000"},
        {"beam-load-1e6", false, 10, 1, "UPDATE E3 SET P = 1e6"},
        {"beam-load-1e16", false, 10, 1, "UPDATE E3 SET P = 1e16"},
        {"plate-load-1e16", true, 10, 8, "UPDATE E2_2 SET P = 0; UPDATE E3 SET P = 1e16"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const QString db = dir.filePath(QString::fromLatin1(k.name) + QStringLiteral("/TARNO.mdb"));
        {
            auto c = project(db);
            if (k.plate) {
                Plate p;
                p.L = k.L;
                p.B = k.B;
                addPlate(*c, 1, p);
            } else {
                Beam b;
                b.L = k.L;
                b.loads = {{k.L / 4, 200}, {k.L * 3 / 4, 200}};
                addBeam(*c, 1, b);
            }
            c->executeScript(QString::fromLatin1(k.sql));
            ASSERT_TRUE(computeActive(*c));
            c->close();
        }
        const QString pdf = QStringLiteral(TARNO_ARTIFACTS_DIR "/print-%1.pdf").arg(QString::fromLatin1(k.name));
        const Outcome ok = print({db, pdf});
        EXPECT_EQ(ok.exit, 0) << ok.err.toStdString();
        EXPECT_FALSE(ok.err.contains(QLatin1Char('['))) << ok.err.toStdString(); // no message box
        EXPECT_EQ(pdfPages(pdf), 2);
    }
}

} // namespace

namespace {

// Every file the run writes replaces its file, and the part file beside it goes first:
// none of them may be the database or a file that SQLite keeps beside it, whatever name the
// output gives it. The database stays as it was, and opens read-only as before.
TEST(TarnoPrint, NeverWritesOverTheDatabase)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("P-1"));
    const QString db = folder + QStringLiteral("/TARNO.mdb");
    ASSERT_NO_FATAL_FAILURE(computedBeam(db));
    const QString symlink = dir.filePath(QStringLiteral("link.mdb"));
    const QString hardlink = dir.filePath(QStringLiteral("hard.mdb"));
    ASSERT_TRUE(QFile::link(db, symlink));
    std::error_code ec;
    std::filesystem::create_hard_link(db.toStdString(), hardlink.toStdString(), ec);
    ASSERT_FALSE(ec) << ec.message();
    // A database named as a part file of the output.
    const QString partDb = testsupport::partFileName(dir.filePath(QStringLiteral("report.pdf")), testsupport::endedProcess());
    ASSERT_TRUE(QFile::copy(db, partDb));
    // Screen folders whose pictures are the database: a link to it, the database itself, and
    // the database as a picture's part file.
    const QString linked = dir.filePath(QStringLiteral("linked")), hard = dir.filePath(QStringLiteral("hard"));
    const QString inside = dir.filePath(QStringLiteral("inside")), part = dir.filePath(QStringLiteral("part"));
    for (const QString& f : {linked, hard, inside, part})
        ASSERT_TRUE(QDir().mkpath(f));
    ASSERT_TRUE(QFile::link(db, linked + QStringLiteral("/page-1.png")));
    std::filesystem::create_hard_link(db.toStdString(), (hard + QStringLiteral("/page-2.png")).toStdString(), ec);
    ASSERT_FALSE(ec) << ec.message();
    const QString insideDb = inside + QStringLiteral("/page-1.png");
    const QString partPicture = testsupport::partFileName(part + QStringLiteral("/page-2.png"), testsupport::endedProcess());
    ASSERT_TRUE(QFile::copy(db, insideDb));
    ASSERT_TRUE(QFile::copy(db, partPicture));
    const QString pdf = dir.filePath(QStringLiteral("fine.pdf"));
    const QString screen = QStringLiteral("--screen");

    struct Case {
        const char* what;
        QString database;
        QStringList args;
        QString cwd;
    } cases[] = {
        {"the same path", db, {db}, QString()},
        {"a relative path", db, {QStringLiteral("TARNO.mdb")}, folder},
        {"a path with . and ..", db, {folder + QStringLiteral("/./../P-1/TARNO.mdb")}, QString()},
        {"a symbolic link", db, {symlink}, QString()},
        {"a hard link", db, {hardlink}, QString()},
        {"the database as the part file", partDb, {dir.filePath(QStringLiteral("report.pdf"))}, QString()},
        {"its journal", db, {db + QStringLiteral("-journal")}, QString()},
        {"its journal, relative", db, {QStringLiteral("TARNO.mdb-journal")}, folder},
        {"its WAL", db, {db + QStringLiteral("-wal")}, QString()},
        {"its shared-memory index", db, {db + QStringLiteral("-shm")}, QString()},
        {"a picture linked to it", db, {pdf, screen, linked}, QString()},
        {"a picture that is a hard link", db, {pdf, screen, hard}, QString()},
        {"the database as a picture", insideDb, {pdf, screen, inside}, QString()},
        {"the database as a picture's part file", partPicture, {pdf, screen, part}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = contents(c.database);
        ASSERT_FALSE(before.isEmpty());
        const Outcome o = print(QStringList{c.database} + c.args, c.cwd);
        EXPECT_EQ(o.exit, 1);
        EXPECT_TRUE(everyLineNamesTheTool(o.err)) << o.err.toStdString();
        EXPECT_TRUE(o.err.contains(QStringLiteral("tarno-print: the output "))) << o.err.toStdString();
        EXPECT_TRUE(o.err.contains(QStringLiteral("is the database or a file SQLite keeps beside it"))) << o.err.toStdString();
        EXPECT_EQ(contents(c.database), before);
        EXPECT_FALSE(QFileInfo::exists(c.database + QStringLiteral("-journal")));
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
    EXPECT_TRUE(QFileInfo(symlink).isSymLink());
    EXPECT_TRUE(QFileInfo(linked + QStringLiteral("/page-1.png")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("report.pdf"))));
    // And the project is whole: it opens read-only and still prints.
    auto c = db::Connection::open(db, db::Connection::Mode::ReadOnly);
    EXPECT_EQ(vb::CInt(c->openRecordset(QStringLiteral("SELECT COUNT(*) FROM A1"))->value(0)), 1);
    c->close();
    EXPECT_EQ(print({db, pdf}).exit, 0);
}

// A PDF that cannot be written ends the run with status 1 and the reason; no PDF and no
// part file are left, and an older PDF of that name keeps its contents. A part file that a
// killed run left behind is gone after the next run for that output.
TEST(TarnoPrint, APdfThatCannotBeWrittenLeavesNothingBehind)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("P-1/TARNO.mdb"));
    ASSERT_NO_FATAL_FAILURE(computedBeam(db));
    const QString folder = dir.filePath(QStringLiteral("folder"));
    const QString readOnly = dir.filePath(QStringLiteral("read-only"));
    const QString full = dir.filePath(QStringLiteral("full"));
    for (const QString& f : {folder, readOnly, full})
        ASSERT_TRUE(QDir().mkpath(f));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QFile probe(readOnly + QStringLiteral("/probe"));
    const bool superuser = probe.open(QIODevice::WriteOnly); // writes into a read-only folder
    probe.remove();
    // 16 kB: room for an older file, not for the report.
    testsupport::SmallDisk disk(full, 16);

    // The first run writes the whole report, over the half file a killed run left.
    const QString report = dir.filePath(QStringLiteral("report.pdf"));
    ASSERT_FALSE(testsupport::leftPartFile(report, "%PDF-1.4 half").isEmpty());
    const Outcome ok = print({db, report});
    EXPECT_EQ(ok.exit, 0) << ok.err.toStdString();
    EXPECT_EQ(pdfPages(report), 2);
    EXPECT_EQ(vb::partFilesOf(report), QStringList());
    ASSERT_GT(QFileInfo(report).size(), 16 * 1024);
    if (disk.mounted())
        write(full + QStringLiteral("/report.pdf"), "old");
    // Room for all of the report but its end, which goes to the disk only as the file is closed.
    const QString nearlyFull = dir.filePath(QStringLiteral("nearly-full"));
    ASSERT_TRUE(QDir().mkpath(nearlyFull));
    const qint64 size = QFileInfo(report).size();
    testsupport::SmallDisk small(nearlyFull, int(size / 1024) * 2 + 64);
    if (small.mounted())
        write(nearlyFull + QStringLiteral("/report.pdf"), "old");
    const bool roomButForTheEnd = small.fillLeaving(long(size) - 1);

    struct Case {
        const char* what;
        QString out;
        bool skip;
        const char* reason;
    } cases[] = {
        {"a folder as the file", folder, false, "Is a directory"},
        {"a read-only folder", readOnly + QStringLiteral("/a.pdf"), superuser, "Permission denied"},
        {"a full disk", full + QStringLiteral("/report.pdf"), !disk.mounted(), "No space left on device"},
        {"no room for its end", nearlyFull + QStringLiteral("/report.pdf"), !roomButForTheEnd, "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.skip) {
            std::fprintf(stderr, "not tried here: %s\n", c.what);
            continue;
        }
        const QByteArray before = contents(c.out);
        const Outcome o = print({db, c.out});
        EXPECT_EQ(o.exit, 1);
        EXPECT_TRUE(o.err.contains(QStringLiteral("cannot write ") + c.out + QStringLiteral(": ")
                                   + QString::fromUtf8(c.reason)))
            << o.err.toStdString();
        EXPECT_EQ(contents(c.out), before);
        EXPECT_EQ(vb::partFilesOf(c.out), QStringList());
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// An infinite number in what tarno-print reads (SQLite keeps 9e999) ends in status 1 with a
// message, never in a crash: stored results that no computation gives, and input the input
// form would not save, are refused before any page loads.
TEST(TarnoPrint, AnInfiniteStoredNumberEndsInAMessage)
{
    const struct {
        const char* what;
        bool plate;
        const char* sql;
        const char* reason;
    } cases[] = {
        {"a beam's moment", false, "UPDATE A2_3 SET M = 9e999 WHERE I1 = 4", "A2_3: 1 row(s) different from the input's results"},
        {"a plate's moment", true, "UPDATE A3 SET MX = 9e999 WHERE I1 = 1 AND I2 = 1", "A3: 1 row(s) different from the input's results"},
        {"a beam's length", false, "UPDATE E2 SET L = 9e999",
         "the active input set cannot be computed: [Auswerten/Neuberechnen] Laufzeit-Fehler:9 E2.L = inf liegt "
         "außerhalb von 0.1 bis 1000000"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("P-3/TARNO.mdb"));
        ASSERT_NO_FATAL_FAILURE(computedProject(db, k.plate, k.sql));
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        const Outcome o = print({db, pdf});
        EXPECT_EQ(o.exit, 1) << o.err.toStdString();
        EXPECT_TRUE(o.err.contains(QString::fromUtf8(k.reason))) << o.err.toStdString();
        const bool refusedInput = QString::fromUtf8(k.reason).startsWith(QStringLiteral("the active input set"));
        EXPECT_EQ(o.err.contains(QStringLiteral("compute it first")), !refusedInput) << o.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}

} // namespace

namespace {

// The boxes of a run by their title.
std::map<QString, int> boxesByTitle(const QString& err)
{
    std::map<QString, int> boxes;
    const QRegularExpression box(QStringLiteral("^tarno-print: \\[([^\\]]*)\\]"), QRegularExpression::MultilineOption);
    for (auto m = box.globalMatch(err); m.hasNext();)
        ++boxes[m.next().captured(1)];
    return boxes;
}

// A picture setting that puts the picture nowhere on a page, infinite or finite, is the
// picture's one box, never one per drawing call and never numbers for the PDF writer; the
// page it is on does not load (a setting of the input graphics page leaves the result page
// unloaded), and the run ends with status 1 and the cause. A failed run leaves the earlier
// PDF, the earlier pictures and the database as they were, and no part file.
TEST(TarnoPrint, AFailedPrintLeavesTheEarlierFilesAndTheDatabaseAsTheyWere)
{
    const struct {
        const char* what;
        bool plate;
        const char* sql;
        std::vector<const char*> pictures; // that report the setting
        const char* cause;
    } cases[] = {
        {"a beam's infinite top margin", false, "UPDATE G0 SET RO = 9e999", {"Bild111"},
         "[Bild111] Laufzeit-Fehler: 6 Überlauf (G0.RO, IDOBJEKT 111: inf)"},
        {"a beam's infinite top margin in the result's diagrams", false, "UPDATE G0 SET RO = 9e999 WHERE IDOBJEKT < 100",
         {"Bild11", "Bild12", "Bild14", "Bild15"}, "[Bild14] Laufzeit-Fehler: 6 Überlauf (G0.RO, IDOBJEKT 14: inf)"},
        {"a beam's scale of 1e-38", false, "UPDATE G0 SET MX = 1e-38 WHERE IDOBJEKT = 14", {"Bild14"},
         "[Bild14] Laufzeit-Fehler: 6 Überlauf (G0.MX, IDOBJEKT 14: 1e-38)"},
        {"a beam's top margin of -1e20 mm", false, "UPDATE G0 SET RO = -1e20", {"Bild111"},
         "[Bild111] Laufzeit-Fehler: 6 Überlauf"},
        {"a plate's right margin of -1e20 mm", true, "UPDATE G0 SET RR = -1e20", {"Bild111"},
         "[Bild111] Laufzeit-Fehler: 6 Überlauf (G0.RR, IDOBJEKT 111: -1e+20)"},
        {"a plate's left margin of -1e20 mm", true, "UPDATE G0 SET RL = -1e20 WHERE IDOBJEKT = 11", {"Bild11"},
         "[Bild11] Laufzeit-Fehler: 6 Überlauf"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("P-1/TARNO.mdb"));
        ASSERT_NO_FATAL_FAILURE(computedProject(db, k.plate));
        ASSERT_NO_FATAL_FAILURE(shownByTheProgram(db));
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        const QString screen = dir.filePath(QStringLiteral("screen"));
        const QStringList files{pdf, screen + QStringLiteral("/page-1.png"), screen + QStringLiteral("/page-2.png")};
        ASSERT_EQ(print({db, pdf, QStringLiteral("--screen"), screen}).exit, 0);
        std::vector<QByteArray> before;
        for (const QString& f : files)
            before.push_back(contents(f));
        {
            auto c = db::Connection::open(db, db::Connection::Mode::ReadWrite);
            c->execute(QString::fromLatin1(k.sql));
            c->close();
        }
        const QByteArray damaged = contents(db);

        const Outcome o = print({db, pdf, QStringLiteral("--screen"), screen});
        EXPECT_EQ(o.exit, 1);
        EXPECT_TRUE(everyLineNamesTheTool(o.err)) << o.err.toStdString();
        const QString set = k.plate ? QStringLiteral("input set \"Platte 1\" (ID 1): ") : QStringLiteral("input set \"Balken 1\" (ID 1): ");
        EXPECT_TRUE(o.err.contains(QStringLiteral("tarno-print: ") + set)) << o.err.toStdString();
        const std::map<QString, int> boxes = boxesByTitle(o.err);
        for (const char* picture : k.pictures) {
            const auto b = boxes.find(QString::fromLatin1(picture));
            ASSERT_NE(b, boxes.end()) << picture << "\n" << o.err.toStdString();
            EXPECT_EQ(b->second, 1) << picture; // the load's drawing; nothing is printed after it
        }
        for (const auto& [title, count] : boxes)
            EXPECT_EQ(count, 1) << title.toStdString();
        EXPECT_EQ(boxes.size(), k.pictures.size()) << o.err.toStdString();
        EXPECT_TRUE(o.err.contains(QStringLiteral("tarno-print: ") + QString::fromUtf8(k.cause))) << o.err.toStdString();

        for (qsizetype i = 0; i < files.size(); ++i) {
            EXPECT_EQ(contents(files[i]), before[size_t(i)]) << files[i].toStdString();
            EXPECT_EQ(vb::partFilesOf(files[i]), QStringList());
        }
        EXPECT_EQ(contents(db), damaged);
    }
}

// Runs of tarno-print, four at a time.
std::vector<Outcome> printAll(const std::vector<QStringList>& runs)
{
    std::vector<Outcome> out(runs.size());
    for (size_t first = 0; first < runs.size(); first += 4) {
        std::vector<std::unique_ptr<QProcess>> batch;
        for (size_t i = first; i < std::min(first + 4, runs.size()); ++i) {
            batch.push_back(std::make_unique<QProcess>());
            batch.back()->start(QStringLiteral(TARNO_PRINT), runs[i]);
        }
        for (size_t i = 0; i < batch.size(); ++i) {
            QProcess& p = *batch[i];
            p.waitForFinished(120000);
            out[first + i] = {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                              QString::fromUtf8(p.readAllStandardError())};
        }
    }
    return out;
}

// What the pages read from a picture's G0 row is held to what the option dialogs write: a
// value beyond that, of either sign, is the one box of the picture that reads it, naming the
// column, the picture and the value; the page it is on does not load and the run ends with
// status 1 and that cause. Every column each picture of a beam's and a plate's pages reads.
TEST(TarnoPrint, ASettingBeyondWhatTheOptionsWriteFailsTheRunNamingIt)
{
    QTemporaryDir dir;
    // Shown once by the program, so that the stored views are drawn; the plate's z range is
    // the stored one.
    const QString beam = dir.filePath(QStringLiteral("beam/TARNO.mdb"));
    const QString plate = dir.filePath(QStringLiteral("plate/TARNO.mdb"));
    ASSERT_NO_FATAL_FAILURE(computedProject(beam));
    ASSERT_NO_FATAL_FAILURE(computedProject(plate, true));
    for (const QString& db : {beam, plate})
        ASSERT_NO_FATAL_FAILURE(shownByTheProgram(db));
    {
        auto c = db::Connection::open(plate, db::Connection::Mode::ReadWrite);
        c->execute(QStringLiteral("UPDATE A1 SET BOA4 = 1"));
        c->close();
    }

    const std::vector<const char*> diagram{"OX", "OY", "RL", "RR", "RO", "RU", "XMIN", "XMAX", "YMIN", "YMAX", "MYMX", "MX", "MY"};
    // The beam's structure view takes its bounds from the beam's length.
    const std::vector<const char*> beamView{"OX", "OY", "RL", "RR", "RO", "RU", "MYMX", "MX", "MY"};
    const std::vector<const char*> plateView{"OX", "OY", "OZ", "RL", "RR", "RO", "RU", "XMIN",
                                             "XMAX", "YMIN", "YMAX", "ZMIN", "ZMAX", "MX", "MY"};
    struct Case {
        bool plate;
        int picture;
        QString column, value;
    };
    // Values that are no fault: a structure view's angle OZ that is no plate's marks the row
    // as none: the first drawing's view replaces it.
    // A plate result view's z axis goes on past its presets to the largest Single, so 1e20
    // is a bound and a range the options offer too.
    const auto zAbove = [](const Case& k, const char* column) {
        return k.plate && k.picture == 11 && k.column == QLatin1String(column) && k.value == QLatin1String("1e+20");
    };
    // So do the y axes of a beam's diagrams, to 1e38: 1e20 is a bound and a range they offer,
    // and a scale of 1e20 per mm spans one over the picture.
    const auto yBeyondPresets = [](const Case& k, const char* column, const char* value) {
        return !k.plate && k.picture >= 11 && k.picture <= 15 && k.column == QLatin1String(column)
               && k.value == QLatin1String(value);
    };
    // Both structure views take their bounds from the set at every drawing: a plate's stored
    // ones are never read.
    const auto plateStructureBound = [](const Case& k) {
        static const QStringList bounds{QStringLiteral("XMIN"), QStringLiteral("XMAX"), QStringLiteral("YMIN"),
                                        QStringLiteral("YMAX"), QStringLiteral("ZMIN"), QStringLiteral("ZMAX")};
        return k.plate && k.picture == 111 && bounds.contains(k.column);
    };
    // A beam's structure view leaves its scales to the engine at every drawing.
    const auto beamStructureScale = [](const Case& k) {
        return !k.plate && k.picture == 111 && (k.column == QLatin1String("MX") || k.column == QLatin1String("MY"));
    };
    const auto accepted = [&](const Case& k) {
        return plateStructureBound(k) || beamStructureScale(k) || yBeyondPresets(k, "YMAX", "1e+20") || yBeyondPresets(k, "YMIN", "-1e+20")
               || yBeyondPresets(k, "MY", "1e+20") || (k.plate && k.picture == 111 && k.column == QLatin1String("OZ"))
               || zAbove(k, "ZMAX");
    };
    // A z minimum of 1e20 above the stored maximum leaves a negative range: the maximum is
    // named; so is a beam diagram's y maximum below a y minimum of 1e20.
    float storedZMAX = 0;
    std::map<int, float> storedYMAX;
    {
        auto c = db::Connection::open(plate, db::Connection::Mode::ReadOnly);
        storedZMAX = vb::CSng(c->openRecordset(QStringLiteral("SELECT ZMAX FROM G0 WHERE IDOBJEKT = 11"))->value(0));
        c->close();
        c = db::Connection::open(beam, db::Connection::Mode::ReadOnly);
        for (int n : {11, 12, 14, 15})
            storedYMAX[n] = vb::CSng(
                c->openRecordset(QStringLiteral("SELECT YMAX FROM G0 WHERE IDOBJEKT = %1").arg(n))->value(0));
        c->close();
    }
    std::vector<Case> cases;
    const auto add = [&](bool onPlate, int picture, const std::vector<const char*>& columns) {
        for (const char* column : columns)
            for (const char* value : {"1e+20", "-1e+20"})
                cases.push_back({onPlate, picture, QString::fromLatin1(column), QString::fromLatin1(value)});
    };
    add(false, 111, beamView);
    for (int n : {11, 12, 14, 15})
        add(false, n, diagram);
    add(true, 111, plateView);
    add(true, 11, plateView);
    // A fraction where a whole number belongs is no direction or angle, however near one.
    cases.push_back({false, 11, QStringLiteral("OX"), QStringLiteral("0.6")});
    cases.push_back({true, 111, QStringLiteral("OY"), QStringLiteral("30.4")});

    std::vector<QStringList> runs;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& k = cases[i];
        const QString db = dir.filePath(QStringLiteral("case-%1/TARNO.mdb").arg(i));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(db).path()));
        ASSERT_TRUE(QFile::copy(k.plate ? plate : beam, db));
        auto c = db::Connection::open(db, db::Connection::Mode::ReadWrite);
        c->execute(QStringLiteral("UPDATE G0 SET %1 = %2 WHERE IDOBJEKT = %3").arg(k.column, k.value).arg(k.picture));
        c->close();
        runs.push_back({db, dir.filePath(QStringLiteral("case-%1/report.pdf").arg(i))});
    }
    const std::vector<Outcome> outcomes = printAll(runs);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& k = cases[i];
        const Outcome& o = outcomes[i];
        SCOPED_TRACE(QStringLiteral("%1 picture %2, %3 = %4")
                         .arg(k.plate ? QStringLiteral("plate") : QStringLiteral("beam"))
                         .arg(k.picture)
                         .arg(k.column, k.value)
                         .toStdString());
        if (accepted(k)) {
            EXPECT_EQ(o.exit, 0) << o.err.toStdString();
            EXPECT_TRUE(boxesByTitle(o.err).empty()) << o.err.toStdString();
            continue;
        }
        EXPECT_EQ(o.exit, 1);
        const QString title = QStringLiteral("Bild%1").arg(k.picture);
        EXPECT_EQ(boxesByTitle(o.err), (std::map<QString, int>{{title, 1}})) << o.err.toStdString();
        const QString cause =
            zAbove(k, "ZMIN") ? QStringLiteral("6 Überlauf (G0.ZMAX, IDOBJEKT 11: %1)").arg(double(storedZMAX))
            : yBeyondPresets(k, "YMIN", "1e+20")
                ? QStringLiteral("6 Überlauf (G0.YMAX, IDOBJEKT %1: %2)").arg(k.picture).arg(double(storedYMAX[k.picture]))
                : QStringLiteral("6 Überlauf (G0.%1, IDOBJEKT %2: %3)").arg(k.column).arg(k.picture).arg(k.value);
        EXPECT_TRUE(o.err.contains(QStringLiteral("tarno-print: [%1] Laufzeit-Fehler: %2").arg(title, cause)))
            << o.err.toStdString();
        const QString page = k.picture > 100 ? QStringLiteral("the input graphics page") : QStringLiteral("the result page");
        EXPECT_TRUE(o.err.endsWith(page + QStringLiteral(" did not load: ") + cause + QLatin1Char('\n')))
            << o.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(runs[i].at(1)));
    }
}

// What the input graphics page reads of a set's drawing options (E4: the layer switches and
// the load scales) is held to what the view options write when the page loads: a value
// beyond that is one box of the structure view naming the column and the value; the page
// does not load and the run ends with status 1 and that cause, without a PDF. A first
// drawing stores its own scales, so any scale it finds passes; the switches it does not
// store are held all the same. The options' limits print: a greyed check box (2), the
// finest scale (10 mm = 0.01) and the coarsest (10 mm = 1e38), of either sign. The result
// page's options (A1: the plate view's quantity, switches and strip counts, a beam's curve
// symbols) are held to what the diagram options write in the same way, in the box of
// picture 11.
TEST(TarnoPrint, ADrawingOptionBeyondWhatTheViewOptionsWriteFailsTheRunNamingIt)
{
    QTemporaryDir dir;
    const QString beam = dir.filePath(QStringLiteral("beam/TARNO.mdb"));
    const QString plate = dir.filePath(QStringLiteral("plate/TARNO.mdb"));
    ASSERT_NO_FATAL_FAILURE(computedProject(beam));
    ASSERT_NO_FATAL_FAILURE(computedProject(plate, true));
    for (const QString& db : {beam, plate})
        ASSERT_NO_FATAL_FAILURE(shownByTheProgram(db));

    struct Case {
        bool plate, firstDrawing;
        QString column, sql; // the value as SQL
        QString cause;       // empty: printed
        QString table = QStringLiteral("E4");
    };
    const QString overflow = QStringLiteral("6 Überlauf"), mismatch = QStringLiteral("13 Typen unverträglich"),
                  byZero = QStringLiteral("11 Division durch Null");
    const struct {
        const char* sql;
        const QString& error;
        const char* shown;
    } bad[] = {{"'abc'", mismatch, "abc"},
               {"9e999", overflow, "inf"},
               {"9223372036854775807", overflow, "9.223372e+18"},
               {"1e38", overflow, "1e+38"}};
    const std::vector<const char*> switches{"BO0", "BO1", "BO2", "BO3", "BO4"}, scales{"KMAL", "SPMP", "BM", "RM"};
    std::vector<Case> cases;
    const auto refused = [&](bool onPlate, bool first, const char* column, const char* sql, const QString& error,
                             const char* shown) {
        cases.push_back({onPlate, first, QString::fromLatin1(column), QString::fromLatin1(sql),
                         QStringLiteral("%1 (E4.%2: %3)").arg(error, QString::fromLatin1(column), QString::fromLatin1(shown))});
    };
    const auto printed = [&](bool onPlate, bool first, const char* column, const char* sql) {
        cases.push_back({onPlate, first, QString::fromLatin1(column), QString::fromLatin1(sql), QString()});
    };
    for (const char* column : switches)
        for (const auto& b : bad)
            refused(false, false, column, b.sql, b.error, b.shown);
    for (const char* column : scales) {
        for (const auto& b : bad)
            refused(false, false, column, b.sql, b.error, b.shown);
        refused(false, false, column, "0", byZero, "0");
        refused(false, false, column, "NULL", byZero, "Null");
        refused(true, false, column, "0", byZero, "0");
        // A first drawing replaces them.
        printed(false, true, column, "NULL");
        printed(true, true, column, "'abc'");
    }
    for (const char* column : switches) {
        refused(true, false, column, "9e999", overflow, "inf");
        refused(false, true, column, "'abc'", mismatch, "abc");
        printed(false, false, column, "2");
    }
    refused(false, false, "BO1", "-1", overflow, "-1");
    // A switch that is no whole number, below the greyed box's 2 or above it.
    refused(false, false, "BO1", "2.4", overflow, "2.4");
    refused(true, false, "BO0", "0.5", overflow, "0.5");
    refused(false, false, "KMAL", "1001", overflow, "1001");
    for (const char* value : {"1000", "-1000", "1e-37", "-1e-37"}) {
        printed(false, false, "KMAL", value);
        printed(true, false, "SPMP", value);
    }
    // A1 of the plate of 8 x 6 sections; a beam's page reads BOA2 alone.
    const auto a1 = [&](bool onPlate, const char* column, const char* sql, const QString& error = {},
                        const char* shown = nullptr) {
        cases.push_back({onPlate, false, QString::fromLatin1(column), QString::fromLatin1(sql),
                         error.isEmpty() ? QString()
                                         : QStringLiteral("%1 (A1.%2: %3)")
                                               .arg(error, QString::fromLatin1(column),
                                                    QString::fromLatin1(shown ? shown : sql)),
                         QStringLiteral("A1")});
    };
    for (const char* value : {"6", "-1", "2.4"})
        a1(true, "BOA1", value, overflow);
    a1(true, "BOA1", "5");
    a1(true, "BOA1", "'abc'", mismatch, "abc");
    a1(true, "BOA2", "3", overflow);
    a1(true, "BOA2", "2");
    a1(false, "BOA2", "0.5", overflow);
    a1(false, "BOA1", "6");
    a1(true, "BOA3", "-1", overflow);
    a1(true, "BOA4", "2", overflow);
    a1(true, "BOA4", "1");
    a1(true, "ITX", "9", overflow);
    a1(true, "ITX", "8");
    a1(true, "ITX", "0");
    a1(true, "ITY", "7", overflow);
    a1(true, "ITY", "6");
    a1(true, "ITY", "1.5", overflow);

    std::vector<QStringList> runs;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& k = cases[i];
        const QString db = dir.filePath(QStringLiteral("case-%1/TARNO.mdb").arg(i));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(db).path()));
        ASSERT_TRUE(QFile::copy(k.plate ? plate : beam, db));
        auto c = db::Connection::open(db, db::Connection::Mode::ReadWrite);
        c->execute(QStringLiteral("UPDATE %1 SET %2 = %3").arg(k.table, k.column, k.sql));
        if (k.firstDrawing)
            c->execute(QStringLiteral("DELETE FROM G0 WHERE IDOBJEKT = 111"));
        c->close();
        runs.push_back({db, dir.filePath(QStringLiteral("case-%1/report.pdf").arg(i))});
    }
    const std::vector<Outcome> outcomes = printAll(runs);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& k = cases[i];
        const Outcome& o = outcomes[i];
        SCOPED_TRACE(QStringLiteral("%1%2, %3.%4 = %5")
                         .arg(k.plate ? QStringLiteral("plate") : QStringLiteral("beam"),
                              k.firstDrawing ? QStringLiteral(" drawn first") : QString(), k.table, k.column, k.sql)
                         .toStdString());
        if (k.cause.isEmpty()) {
            EXPECT_EQ(o.exit, 0) << o.err.toStdString();
            EXPECT_TRUE(QFileInfo::exists(runs[i].at(1)));
            continue;
        }
        const bool resultPage = k.table == QLatin1String("A1");
        const QString picture = resultPage ? QStringLiteral("Bild11") : QStringLiteral("Bild111");
        const QString page = resultPage ? QStringLiteral("the result page") : QStringLiteral("the input graphics page");
        EXPECT_EQ(o.exit, 1);
        EXPECT_EQ(boxesByTitle(o.err), (std::map<QString, int>{{picture, 1}})) << o.err.toStdString();
        EXPECT_TRUE(o.err.contains(QStringLiteral("tarno-print: [%1] Laufzeit-Fehler: ").arg(picture) + k.cause))
            << o.err.toStdString();
        EXPECT_TRUE(o.err.endsWith(page + QStringLiteral(" did not load: ") + k.cause + QLatin1Char('\n')))
            << o.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(runs[i].at(1)));
    }
}

// A picture that cannot be written fails the run as the PDF does: the earlier PDF stays, no
// picture and no part file is left.
TEST(TarnoPrint, APictureThatCannotBeWrittenFailsTheRun)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("P-1/TARNO.mdb"));
    ASSERT_NO_FATAL_FAILURE(computedBeam(db));
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    write(pdf, "old");
    const QString screen = dir.filePath(QStringLiteral("screen"));
    ASSERT_TRUE(QDir().mkpath(screen + QStringLiteral("/page-2.png")));
    const Outcome o = print({db, pdf, QStringLiteral("--screen"), screen});
    EXPECT_EQ(o.exit, 1);
    EXPECT_TRUE(o.err.contains(QStringLiteral("tarno-print: cannot write ") + screen + QStringLiteral("/page-2.png: Is a directory")))
        << o.err.toStdString();
    EXPECT_EQ(contents(pdf), QByteArray("old"));
    EXPECT_EQ(QDir(screen).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(vb::partFilesOf(pdf), QStringList());
}

// A failed run does not leave behind the screen folder it made for its pictures.
TEST(TarnoPrint, AFailedRunLeavesNoFolderItMade)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("P-1/TARNO.mdb"));
    ASSERT_NO_FATAL_FAILURE(computedBeam(db));
    ASSERT_NO_FATAL_FAILURE(shownByTheProgram(db));
    ASSERT_EQ(print({db, dir.filePath(QStringLiteral("first.pdf"))}).exit, 0);
    {
        auto c = db::Connection::open(db, db::Connection::Mode::ReadWrite);
        c->execute(QStringLiteral("UPDATE G0 SET RO = 9e999"));
        c->close();
    }
    const QString screen = dir.filePath(QStringLiteral("new/screen"));
    const Outcome o = print({db, dir.filePath(QStringLiteral("a.pdf")), QStringLiteral("--screen"), screen});
    EXPECT_EQ(o.exit, 1);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("new"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("a.pdf"))));
}

// The run reads one copy of the project and holds nothing of it: another program may change
// the project while the run goes on, here drop the input's table after the results were
// checked, and the pages still show the input the results were checked against, in either
// journal mode.
TEST(TarnoPrint, ThePagesShowTheInputTheResultsWereCheckedAgainst)
{
    for (bool wal : {false, true}) {
        SCOPED_TRACE(wal ? "WAL" : "rollback journal");
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("P-1/TARNO.mdb"));
        {
            auto c = project(db);
            if (wal)
                c->execute(QStringLiteral("PRAGMA journal_mode=WAL"));
            addBeam(*c, 1, Beam{});
            ASSERT_TRUE(computeActive(*c));
            c->close();
        }
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TARNO_PRINT_PAUSE"), QStringLiteral("checked"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TARNO_PRINT), {db, pdf});
        ASSERT_TRUE(p.waitForStarted());
        while (!p.canReadLine() && p.state() == QProcess::Running)
            p.waitForReadyRead(10000);
        ASSERT_EQ(p.readLine().trimmed(), QByteArray("checked")) << p.readAllStandardError().toStdString();

        // The editor waits for nobody.
        auto editor = db::Connection::open(db, db::Connection::Mode::ReadWrite);
        sqlite3_busy_timeout(editor->handle(), 0);
        EXPECT_NO_THROW(editor->execute(QStringLiteral("DROP TABLE E2")));
        editor->close();
        p.write("go\n");
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
        EXPECT_EQ(pdfPages(pdf), 2);
    }
}

// Another program holds a write transaction. Its changes not yet committed stop no print,
// which reads what the last commit left; a writer that holds the whole file (as while it
// commits) is waited for, once: a print started 5 s before it lets go prints, and one that
// holds it longer than the busy time ends the print with status 1 and the reason, the
// earlier PDF kept. tarno-compute, which writes, waits the busy time for the changes not
// yet committed and ends with the reason in one box. No project changes.
TEST(TarnoPrint, AWriterIsWaitedForOnce)
{
    const struct {
        const char* what;
        const char* begin;
        bool letGo; // after 5 s
        int exit;
    } cases[] = {
        {"changes not yet committed", "BEGIN IMMEDIATE; UPDATE E1 SET KOM = 'neu';", false, 0},
        {"the whole file for 5 s", "BEGIN EXCLUSIVE; UPDATE E1 SET KOM = 'neu';", true, 0},
        {"the whole file longer than the busy time", "BEGIN EXCLUSIVE; UPDATE E1 SET KOM = 'neu';", false, 1},
    };
    struct Run {
        QString db, pdf;
        QByteArray before, earlier;
        std::shared_ptr<db::Connection> writer;
        std::unique_ptr<QProcess> printing = std::make_unique<QProcess>();
    };
    QTemporaryDir dir;
    std::vector<Run> runs(std::size(cases));
    for (size_t i = 0; i < runs.size(); ++i) {
        Run& r = runs[i];
        r.db = dir.filePath(QStringLiteral("P-%1/TARNO.mdb").arg(i));
        r.pdf = dir.filePath(QStringLiteral("report-%1.pdf").arg(i));
        ASSERT_NO_FATAL_FAILURE(computedBeam(r.db));
        ASSERT_EQ(print({r.db, r.pdf}).exit, 0);
        r.earlier = contents(r.pdf);
        r.before = contents(r.db);
        r.writer = db::Connection::open(r.db);
        r.writer->executeScript(QString::fromLatin1(cases[i].begin));
    }
    // All at once: the test waits the busy time once.
    QProcess computing;
    computing.start(QStringLiteral(TARNO_COMPUTE), {runs[0].db});
    for (Run& r : runs)
        r.printing->start(QStringLiteral(TARNO_PRINT), {r.db, r.pdf});
    runs[1].printing->waitForFinished(5000);
    runs[1].writer->executeScript(QStringLiteral("ROLLBACK"));
    for (Run& r : runs)
        ASSERT_TRUE(r.printing->waitForFinished(240000));
    ASSERT_TRUE(computing.waitForFinished(240000));
    for (size_t i = 0; i < runs.size(); ++i) {
        if (!cases[i].letGo)
            runs[i].writer->executeScript(QStringLiteral("ROLLBACK"));
        runs[i].writer->close();
    }

    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const Run& r = runs[i];
        const QString err = QString::fromUtf8(r.printing->readAllStandardError());
        EXPECT_EQ(r.printing->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(r.printing->exitCode(), cases[i].exit) << err.toStdString();
        EXPECT_TRUE(contents(r.db) == r.before) << "the project changed";
        if (cases[i].exit == 0) {
            EXPECT_EQ(pdfPages(r.pdf), 2);
            continue;
        }
        EXPECT_TRUE(everyLineNamesTheTool(err)) << err.toStdString();
        const QStringList lines = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.back().startsWith(QStringLiteral("tarno-print: cannot read ") + r.db)) << err.toStdString();
        EXPECT_TRUE(lines.back().contains(QStringLiteral("database is locked"))) << err.toStdString();
        EXPECT_TRUE(contents(r.pdf) == r.earlier) << "the earlier PDF changed";
    }

    const QString err = QString::fromUtf8(computing.readAllStandardError());
    EXPECT_EQ(computing.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(computing.exitCode(), 1);
    const QStringList lines = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& l : lines)
        EXPECT_TRUE(l.startsWith(QStringLiteral("tarno-compute: "))) << l.toStdString();
    // The one box, then the cause with the set.
    EXPECT_EQ(lines.filter(QStringLiteral("database is locked")).size(), 2) << err.toStdString();
    EXPECT_TRUE(lines.back().contains(QStringLiteral("database is locked"))) << lines.back().toStdString();
    EXPECT_TRUE(lines.back().contains(QStringLiteral("Balken 1"))) << lines.back().toStdString();
}

} // namespace
