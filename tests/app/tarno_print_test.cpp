// tarno-print, run as a program on project databases computed by the program's own
// computation.
#include "pages/result/fixture.h"
#include "platform/db/recordset.h"
#include "platform/vb/runtime.h"
#include "support/fulldisk.h"
#include "support/filebytes.h"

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
#include <sqlite3.h>

namespace {

using testsupport::contents;
using testsupport::write;

using namespace resultpage::testing;

struct Outcome {
    int exit;
    QString err;
};

// Runs tarno-print in the folder cwd (empty: this process's).
Outcome print(const QStringList& args, const QString& cwd = QString())
{
    QProcess p;
    if (!cwd.isEmpty())
        p.setWorkingDirectory(cwd);
    p.start(QStringLiteral(TARNO_PRINT), args);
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

    // The first build wrote the diagrams' defaults and cleared the flag; the first drawing
    // of the input set its structure view's and legend's rows.
    auto c = db::Connection::open(db, db::Connection::Mode::ReadOnly);
    auto rs = c->openRecordset(QStringLiteral("SELECT COUNT(*) FROM G0 WHERE IDOBJEKT < 100"));
    EXPECT_EQ(vb::CInt(rs->value(0)), 4);
    rs = c->openRecordset(QStringLiteral("SELECT IDOBJEKT FROM G0 WHERE IDOBJEKT > 100 ORDER BY IDOBJEKT"));
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(vb::CInt(rs->value(0)), 111);
    rs->MoveNext();
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(vb::CInt(rs->value(0)), 113);
    rs = c->openRecordset(QStringLiteral("SELECT BONEU FROM A1"));
    EXPECT_FALSE(vb::CBool(rs->value(0)));
    c->close();

    // Again from the stored results.
    EXPECT_EQ(print({db, pdf}).exit, 0);
    EXPECT_EQ(pdfPages(pdf), 2);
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
        const Outcome ok = print({db, pdf, QStringLiteral("--screen"), dir.filePath(QStringLiteral("screen"))});
        EXPECT_EQ(ok.exit, 0) << q << ok.err.toStdString();
        EXPECT_EQ(pdfPages(pdf), 2) << q; // the input graphics page, then the results
    }
    // The views' and the legends' rows of both pages and the load scales of the first build.
    auto c = db::Connection::open(db, db::Connection::Mode::ReadOnly);
    auto rs = c->openRecordset(QStringLiteral("SELECT IDOBJEKT FROM G0 ORDER BY IDOBJEKT"));
    std::vector<int> rows;
    for (; !rs->eof(); rs->MoveNext())
        rows.push_back(vb::CInt(rs->value(0)));
    EXPECT_EQ(rows, (std::vector<int>{11, 12, 111, 113}));
    rs = c->openRecordset(QStringLiteral("SELECT KMAL FROM E4"));
    EXPECT_FLOAT_EQ(vb::CSng(rs->value(0)), 10.0f / 500);
    c->close();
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
    };
    QTemporaryDir dir;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const QString db = dir.filePath(QStringLiteral("P-3/TARNO.mdb"));
        QFile::remove(db);
        ASSERT_NO_FATAL_FAILURE(computedProject(db, k.plate, k.sql));
        const QString pdf = dir.filePath(QStringLiteral("stale.pdf"));
        const Outcome o = print({db, pdf});
        EXPECT_EQ(o.exit, 1);
        EXPECT_TRUE(o.err.contains(QString::fromUtf8(k.reason))) << o.err.toStdString();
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
    // A database named as the part file of the output.
    const QString partDb = dir.filePath(QStringLiteral("report.pdf.part"));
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
    const QString partPicture = part + QStringLiteral("/page-2.png.part");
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
    write(report + QStringLiteral(".part"), "%PDF-1.4 half");
    const Outcome ok = print({db, report});
    EXPECT_EQ(ok.exit, 0) << ok.err.toStdString();
    EXPECT_EQ(pdfPages(report), 2);
    EXPECT_FALSE(QFileInfo::exists(report + QStringLiteral(".part")));
    ASSERT_GT(QFileInfo(report).size(), 16 * 1024);
    if (disk.mounted())
        write(full + QStringLiteral("/report.pdf"), "old");

    struct Case {
        const char* what;
        QString out;
        bool skip;
        const char* reason;
    } cases[] = {
        {"a folder as the file", folder, false, "Is a directory"},
        {"a read-only folder", readOnly + QStringLiteral("/a.pdf"), superuser, "Permission denied"},
        {"a full disk", full + QStringLiteral("/report.pdf"), !disk.mounted(), "No space left on device"},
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
        EXPECT_FALSE(QFileInfo::exists(c.out + QStringLiteral(".part")));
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
// picture's one box at each drawing (the load, the print, the redraw after it), never one
// per drawing call and never numbers for the PDF writer; the run ends with status 1 and the
// cause. A failed run leaves the earlier PDF, the earlier pictures and the database as they
// were, and no part file.
TEST(TarnoPrint, AFailedPrintLeavesTheEarlierFilesAndTheDatabaseAsTheyWere)
{
    const struct {
        const char* what;
        bool plate;
        const char* sql;
        std::vector<const char*> pictures; // that report the setting
        const char* cause;
    } cases[] = {
        {"a beam's infinite top margin", false, "UPDATE G0 SET RO = 9e999", {"Bild111", "Bild11", "Bild12", "Bild14", "Bild15"},
         "[Bild14] Laufzeit-Fehler: 6 Überlauf (G0.RO, IDOBJEKT 14: inf)"},
        {"a beam's scale of 1e-38", false, "UPDATE G0 SET MX = 1e-38 WHERE IDOBJEKT = 14", {"Bild14"},
         "[Bild14] Laufzeit-Fehler: 6 Überlauf"},
        {"a beam's top margin of -1e20 mm", false, "UPDATE G0 SET RO = -1e20", {"Bild111", "Bild11", "Bild12", "Bild14", "Bild15"},
         "[Bild11] Laufzeit-Fehler: 6 Überlauf"},
        {"a plate's right margin of -1e20 mm", true, "UPDATE G0 SET RR = -1e20", {"Bild111", "Bild11"},
         "[Bild111] Laufzeit-Fehler: 6 Überlauf"},
        {"a plate's left margin of -1e20 mm", true, "UPDATE G0 SET RL = -1e20 WHERE IDOBJEKT = 11", {"Bild11"},
         "[Bild11] Laufzeit-Fehler: 6 Überlauf"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("P-1/TARNO.mdb"));
        ASSERT_NO_FATAL_FAILURE(computedProject(db, k.plate));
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
        EXPECT_TRUE(o.err.contains(QStringLiteral("tarno-print: ") + QString::fromUtf8(k.cause))) << o.err.toStdString();

        for (qsizetype i = 0; i < files.size(); ++i) {
            EXPECT_EQ(contents(files[i]), before[size_t(i)]) << files[i].toStdString();
            EXPECT_FALSE(QFileInfo::exists(files[i] + QStringLiteral(".part")));
        }
        EXPECT_EQ(contents(db), damaged);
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
    EXPECT_TRUE(o.err.contains(QStringLiteral("tarno-print: input set \"Balken 1\" (ID 1): cannot write ") + screen
                               + QStringLiteral("/page-2.png: Is a directory")))
        << o.err.toStdString();
    EXPECT_EQ(contents(pdf), QByteArray("old"));
    EXPECT_EQ(QDir(screen).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(QFileInfo::exists(pdf + QStringLiteral(".part")));
}

// A failed run does not leave behind the screen folder it made for its pictures.
TEST(TarnoPrint, AFailedRunLeavesNoFolderItMade)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("P-1/TARNO.mdb"));
    ASSERT_NO_FATAL_FAILURE(computedBeam(db));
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

// The run reads one snapshot from the results check on: an edit of the input by another
// connection after the check is not what the pages show. In the default journal mode the
// edit cannot be committed while the run reads; in WAL mode it can, and the run, whose
// picture settings can then no longer be written, ends with status 1 and writes nothing,
// rather than printing pages of another input than the results it checked.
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
        env.insert(QStringLiteral("TARNO_PRINT_PAUSE"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TARNO_PRINT), {db, pdf});
        ASSERT_TRUE(p.waitForStarted());
        while (!p.canReadLine() && p.state() == QProcess::Running)
            p.waitForReadyRead(10000);
        ASSERT_EQ(p.readLine().trimmed(), QByteArray("checked")) << p.readAllStandardError().toStdString();

        // The editor waits for nobody.
        auto editor = db::Connection::open(db, db::Connection::Mode::ReadWrite);
        sqlite3_busy_timeout(editor->handle(), 0);
        bool edited = true;
        try {
            editor->execute(QStringLiteral("UPDATE E2 SET L = 20"));
        } catch (const vb::RtError& e) {
            edited = false;
            EXPECT_TRUE(e.description().contains(QStringLiteral("locked"))) << e.description().toStdString();
        }
        EXPECT_EQ(edited, wal);
        p.write("go\n");
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        if (edited) {
            EXPECT_EQ(p.exitCode(), 1);
            // Its first write meets the newer snapshot, and the run ends there with that cause.
            EXPECT_EQ(err.count(QStringLiteral("database is locked")), 1) << err.toStdString();
            EXPECT_TRUE(everyLineNamesTheTool(err)) << err.toStdString();
            EXPECT_FALSE(QFileInfo::exists(pdf));
            EXPECT_EQ(vb::CInt(editor->openRecordset(QStringLiteral("SELECT COUNT(*) FROM G0"))->value(0)), 0);
            EXPECT_TRUE(vb::CBool(editor->openRecordset(QStringLiteral("SELECT BONEU FROM A1"))->value(0)));
        } else {
            EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
            EXPECT_EQ(pdfPages(pdf), 2);
            // Both pages were drawn with the length of the checked results: the structure
            // view's and the diagrams' x ranges end at 10 m.
            auto rs = editor->openRecordset(QStringLiteral("SELECT IDOBJEKT, XMAX FROM G0 WHERE IDOBJEKT IN (111, 12, 14, 15)"));
            int rows = 0;
            for (; !rs->eof(); rs->MoveNext(), ++rows)
                EXPECT_FLOAT_EQ(vb::CSng(rs->value(1)), 10.0f) << vb::CInt(rs->value(0));
            EXPECT_EQ(rows, 4);
            // Now the edit goes in.
            editor->execute(QStringLiteral("UPDATE E2 SET L = 20"));
        }
        editor->close();
    }
}

// Another program holds a write transaction on a project printed once before: both tools
// wait the busy time once, then end with status 1 and the reason in one box; the earlier PDF
// and the database stay as they were.
TEST(TarnoPrint, ABusyDatabaseIsWaitedForOnce)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("P-1/TARNO.mdb"));
    computedBeam(db);
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    ASSERT_EQ(print({db, pdf}).exit, 0);
    const QByteArray earlier = contents(pdf);
    const QByteArray before = contents(db);

    auto writer = db::Connection::open(db);
    writer->executeScript(QStringLiteral("BEGIN IMMEDIATE; UPDATE E1 SET KOM = KOM;"));
    // Both at once: the test waits the busy time once.
    QProcess printing, computing;
    printing.start(QStringLiteral(TARNO_PRINT), {db, pdf});
    computing.start(QStringLiteral(TARNO_COMPUTE), {db});
    ASSERT_TRUE(printing.waitForFinished(240000));
    ASSERT_TRUE(computing.waitForFinished(240000));
    writer->executeScript(QStringLiteral("ROLLBACK"));
    writer->close();

    for (QProcess* p : {&printing, &computing}) {
        const QString tool = p == &printing ? QStringLiteral("tarno-print: ") : QStringLiteral("tarno-compute: ");
        SCOPED_TRACE(tool.toStdString());
        const QString err = QString::fromUtf8(p->readAllStandardError());
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 1);
        const QStringList lines = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        for (const QString& l : lines)
            EXPECT_TRUE(l.startsWith(tool)) << l.toStdString();
        // The one box, then the cause with the set.
        EXPECT_EQ(lines.filter(QStringLiteral("database is locked")).size(), 2) << err.toStdString();
        EXPECT_TRUE(lines.back().contains(QStringLiteral("database is locked"))) << lines.back().toStdString();
        EXPECT_TRUE(lines.back().contains(QStringLiteral("Balken 1"))) << lines.back().toStdString();
    }
    EXPECT_EQ(contents(pdf), earlier);
    EXPECT_EQ(contents(db), before);
}

} // namespace
