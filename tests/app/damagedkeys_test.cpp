// tarno-print and tarno-compute on project databases whose keys or section counts a foreign
// tool has damaged: SQLite keeps a value's own type whatever the column says, so a key can
// be a fraction or a text ("10" sorts before "2"), and a section count can be far beyond
// what the input form allows. Both tools refuse such data with status 1 and a message that
// names table, column and value, and leave the database as it was; sound data still prints.
#include "app/shownproject.h"
#include "pages/result/fixture.h"
#include "support/pdfpages.h"
#include "support/retype.h"
#include "support/filebytes.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::contents;

using namespace resultpage::testing;

struct Outcome {
    int exit;
    QString err;
};

// locale: the user's locale the tool runs in (LC_ALL), or the test's own.
Outcome run(const char* tool, const QStringList& args, const char* locale = nullptr)
{
    QProcess p;
    if (locale) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
        p.setProcessEnvironment(env);
    }
    p.start(QString::fromUtf8(tool), args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

// What a tool does with the damaged database: its status and, for 1, a part of its message.
struct Expect {
    int exit;
    const char* says;
};

struct Case {
    const char* what;
    bool plate;
    const char* table; // with column: declared anew as type first
    const char* column;
    const char* type;
    const char* sql; // then run
    Expect print, compute;
    const char* locale = nullptr; // LC_ALL of both tools
    bool shown = false;           // the pages shown once before the damage, their settings stored
};

// A computed beam of 20 sections with 12 point loads (running numbers 0 to 11), or a computed
// plate of 8 x 6 sections; then the damage.
void damaged(const QString& path, const Case& k)
{
    auto c = project(path);
    if (k.plate) {
        addPlate(*c, 1, Plate{});
    } else {
        Beam beam;
        beam.loads.clear();
        for (int i = 0; i < 12; ++i)
            beam.loads.push_back({0.4f + 0.8f * float(i), 10.0f + float(i)});
        addBeam(*c, 1, beam);
    }
    ASSERT_TRUE(computeActive(*c));
    if (k.shown) {
        c->close();
        ASSERT_NO_FATAL_FAILURE(testsupport::shownByTheProgram(path));
        c = db::Connection::open(path);
    }
    if (*k.type)
        testsupport::retypeColumn(*c, QString::fromLatin1(k.table), QString::fromLatin1(k.column),
                                  QString::fromLatin1(k.type));
    c->executeScript(QString::fromLatin1(k.sql));
    c->close();
}

void check(const Case& k)
{
    const Expect* expects[] = {&k.print, &k.compute};
    for (int tool = 0; tool < 2; ++tool) {
        SCOPED_TRACE(tool == 0 ? "tarno-print" : "tarno-compute");
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("P-1/TARNO.mdb"));
        ASSERT_NO_FATAL_FAILURE(damaged(db, k));
        const QByteArray before = contents(db);
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        const Outcome o = tool == 0 ? run(TARNO_PRINT, {db, pdf}, k.locale) : run(TARNO_COMPUTE, {db}, k.locale);
        const Expect& e = *expects[tool];
        EXPECT_EQ(o.exit, e.exit) << o.err.toStdString();
        if (e.exit == 0) {
            if (tool == 0) {
                EXPECT_EQ(testsupport::pdfPages(pdf), 2);
            }
            continue;
        }
        // The last line, the run's reason, names it, not only a box before it; at most one
        // box comes before it, and every line is the tool's.
        const QStringList lines = o.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        const QString prefix = QLatin1String(tool == 0 ? "tarno-print: " : "tarno-compute: ");
        for (const QString& line : lines)
            EXPECT_TRUE(line.startsWith(prefix)) << line.toStdString();
        const QStringList boxes = lines.filter(QRegularExpression(QLatin1Char('^') + prefix + QStringLiteral("\\[")));
        EXPECT_LE(boxes.size(), 1) << o.err.toStdString();
        EXPECT_TRUE(lines.back().contains(QString::fromUtf8(e.says))) << o.err.toStdString();
        EXPECT_EQ(contents(db), before) << "the database changed";
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

TEST(DamagedKeys, KeysStoredAsTextOrFractionsAreRefusedByBothTools)
{
    const Expect printed{0, ""}, computed{0, ""};
    const Case cases[] = {
        // Results: the input is sound, so it computes anew; the stored results do not print.
        {"result sections as text", false, "A2_1", "I1", "TEXT", "",
         {1, "cannot be read: A2_1.I1 = \"0\" ist keine ganze Zahl"}, computed},
        {"the shear line as text", false, "A2_3", "I1", "TEXT", "",
         {1, "cannot be read: A2_3.I1 = \"0\" ist keine ganze Zahl"}, computed},
        {"a result section as a fraction", false, "", "", "", "UPDATE A2_1 SET I1 = 1.5 WHERE I1 = 1",
         {1, "A2_1.I1 = 1.5 ist keine ganze Zahl"}, computed},
        {"a plate's grid columns as text", true, "A3", "I2", "TEXT", "",
         {1, "A3.I2 = \"0\" ist keine ganze Zahl"}, computed},
        // Input: neither tool goes on with a value left unread.
        {"twelve point loads as text", false, "E3", "I1", "TEXT", "",
         {1, "E3.I1 = \"0\" ist keine ganze Zahl"}, {1, "E3.I1 = \"0\" ist keine ganze Zahl"}},
        {"a point load as a fraction", false, "", "", "", "UPDATE E3 SET I1 = 1.5 WHERE I1 = 1",
         {1, "E3.I1 = 1.5 ist keine ganze Zahl"}, {1, "E3.I1 = 1.5 ist keine ganze Zahl"}},
        {"the edge loads as a fraction", false, "", "", "", "UPDATE E2_3 SET K = 0.5",
         {1, "E2_3.K = 0.5 ist keine ganze Zahl"}, {1, "E2_3.K = 0.5 ist keine ganze Zahl"}},
        {"the edge loads at no edge", false, "", "", "", "UPDATE E2_3 SET K = -1",
         {1, "E2_3.K = -1 liegt außerhalb von 0 bis 1"}, {1, "E2_3.K = -1 liegt außerhalb von 0 bis 1"}},
        {"a corner beyond the fourth", true, "", "", "", "UPDATE E2_2 SET K = 7 WHERE K = 3",
         {1, "E2_2.K = 7 liegt außerhalb von 0 bis 3"}, {1, "E2_2.K = 7 liegt außerhalb von 0 bis 3"}},
        {"the directions as text", true, "E2_1", "K", "TEXT", "",
         {1, "E2_1.K = \"0\" ist keine ganze Zahl"}, {1, "E2_1.K = \"0\" ist keine ganze Zahl"}},
        // The active set's number would round to set 2, which is there to be taken.
        {"the active set's number as a fraction", false, "", "", "",
         "INSERT INTO E1 (ID, KEN, AKT) VALUES (2, 'B', 0); INSERT INTO E2 SELECT 2, L, B, BVERF FROM E2;"
         "INSERT INTO E2_1 SELECT 2, K, EI, IT FROM E2_1; INSERT INTO E2_2 SELECT 2, K, KM, P FROM E2_2;"
         "UPDATE E1 SET ID = 1.5 WHERE ID = 1",
         {1, "the active input set cannot be read: E1.ID = 1.5 ist keine ganze Zahl"},
         {1, "E1.ID = 1.5 ist keine ganze Zahl"}},
        // A picture's row whose key is a fraction belongs to no set and no picture: the
        // picture, left without its row, names it (tarno-compute reads no picture).
        {"a plate view's row under a fractional set", true, "", "", "", "UPDATE G0 SET ID = 1.5 WHERE IDOBJEKT = 11",
         {1, "the result page did not load: 13 G0.ID = 1.5 ist keine ganze Zahl"}, computed, nullptr, true},
        {"a plate view's number as a fraction", true, "", "", "", "UPDATE G0 SET IDOBJEKT = 11.4 WHERE IDOBJEKT = 11",
         {1, "the result page did not load: 13 G0.IDOBJEKT = 11.4 ist keine ganze Zahl"}, computed, nullptr, true},
        {"a diagram's number as a fraction", false, "", "", "", "UPDATE G0 SET IDOBJEKT = 14.5 WHERE IDOBJEKT = 14",
         {1, "the result page did not load: 13 G0.IDOBJEKT = 14.5 ist keine ganze Zahl"}, computed, nullptr, true},
        // Whole numbers stored as reals are those numbers.
        {"point loads and results as whole reals", false, "E3", "I1", "REAL",
         "CREATE TABLE T AS SELECT * FROM A2_1; DROP TABLE A2_1; CREATE TABLE A2_1 (ID INTEGER, K REAL, I1 REAL, "
         "X REAL, P REAL, M REAL, KM REAL, F REAL, S REAL); INSERT INTO A2_1 SELECT * FROM T; DROP TABLE T",
         printed, computed},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        check(k);
    }
}

// A run stores numbers: a result held as text is none, even one the program's own reading
// takes for the run's number (the beam's end x = 10 in hexadecimal, with a D exponent ...).
// tarno-print refuses it naming table, column, value and row; tarno-compute computes anew.
// The column is declared without a type, so that SQLite keeps a text as text.
TEST(DamagedKeys, ResultsHeldAsTextAreNotPrinted)
{
    const Expect computed{0, ""};
    const Case cases[] = {
        {"10 in hexadecimal", false, "A2_2", "X", "BLOB", "UPDATE A2_2 SET X = '&HA' WHERE I1 = 20",
         {1, "cannot be read: A2_2.X = \"&HA\" (K = 0, I1 = 20) ist keine Zahl"}, computed},
        {"with a D exponent", false, "A2_2", "X", "BLOB", "UPDATE A2_2 SET X = '10d0' WHERE I1 = 20",
         {1, "A2_2.X = \"10d0\" (K = 0, I1 = 20) ist keine Zahl"}, computed},
        {"with an E exponent", false, "A2_2", "X", "BLOB", "UPDATE A2_2 SET X = '1e1' WHERE I1 = 20",
         {1, "A2_2.X = \"1e1\" (K = 0, I1 = 20) ist keine Zahl"}, computed},
        {"after a blank", false, "A2_2", "X", "BLOB", "UPDATE A2_2 SET X = ' 10' WHERE I1 = 20",
         {1, "A2_2.X = \" 10\" (K = 0, I1 = 20) ist keine Zahl"}, computed},
        {"no number at all", false, "A2_2", "X", "BLOB", "UPDATE A2_2 SET X = 'abc' WHERE I1 = 20",
         {1, "A2_2.X = \"abc\" (K = 0, I1 = 20) ist keine Zahl"}, computed},
        // 50 kN/m over 10 m and the loads 10 to 21 kN: 686.
        {"the load sum in hexadecimal", false, "A1", "SP", "BLOB", "UPDATE A1 SET SP = '&H2AE'",
         {1, "A1.SP = \"&H2AE\" ist keine Zahl"}, computed},
        {"the beam's end as a real", false, "A2_2", "X", "BLOB", "UPDATE A2_2 SET X = 10.0 WHERE I1 = 20", {0, ""},
         computed},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        check(k);
    }
}

TEST(DamagedKeys, SectionCountsOutsideTheInputFormsRangeAreRefusedByBothTools)
{
    const Case cases[] = {
        {"none", false, "", "", "", "UPDATE E2_1 SET IT = 0",
         {1, "E2_1.IT = 0 (K = 0) liegt außerhalb von 2 bis 1000"}, {1, "E2_1.IT = 0 (K = 0) liegt außerhalb von 2 bis 1000"}},
        // A strip of one section has no system to solve: the input form takes two at least.
        {"one", false, "", "", "", "UPDATE E2_1 SET IT = 1",
         {1, "E2_1.IT = 1 (K = 0) liegt außerhalb von 2 bis 1000"}, {1, "E2_1.IT = 1 (K = 0) liegt außerhalb von 2 bis 1000"}},
        {"one more than the form allows", false, "", "", "", "UPDATE E2_1 SET IT = 1001",
         {1, "E2_1.IT = 1001 (K = 0) liegt außerhalb von 2 bis 1000"},
         {1, "E2_1.IT = 1001 (K = 0) liegt außerhalb von 2 bis 1000"}},
        {"8192 each way", true, "", "", "", "UPDATE E2_1 SET IT = 8192",
         {1, "E2_1.IT = 8192 (K = 0) liegt außerhalb von 2 bis 1000"},
         {1, "E2_1.IT = 8192 (K = 0) liegt außerhalb von 2 bis 1000"}},
        {"more in y than in x", true, "", "", "", "UPDATE E2_1 SET IT = 9 WHERE K = 1",
         {1, "E2_1.IT = 9 (K = 1) liegt außerhalb von 2 bis 8"}, {1, "E2_1.IT = 9 (K = 1) liegt außerhalb von 2 bis 8"}},
        {"as many as the form allows", false, "", "", "", "UPDATE E2_1 SET IT = 1000",
         {1, "compute it first"}, {0, ""}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        check(k);
    }
}

// Values the input form would not save: both tools refuse them with the table, column and
// value named, instead of computing and printing them (a length of 10^20 m), dropping a row
// of a duplicate key, rounding a fraction to a count, or reading a text in the user's locale.
TEST(DamagedKeys, StoredValuesTheInputFormWouldNotSaveAreRefusedByBothTools)
{
    auto both = [](const char* says) { return Expect{1, says}; };
    const Case cases[] = {
        {"a length of 10^20 m", false, "", "", "", "UPDATE E2 SET L = 1e20",
         both("E2.L = 1e+20 liegt außerhalb von 0.1 bis 1000000"), both("E2.L = 1e+20 liegt außerhalb von 0.1 bis 1000000")},
        {"a length as text", false, "", "", "", "UPDATE E2 SET L = 'abc'", both("E2.L = \"abc\" ist keine Zahl"),
         both("E2.L = \"abc\" ist keine Zahl")},
        {"no length", false, "", "", "", "UPDATE E2 SET L = NULL",
         both("E2.L = Null liegt außerhalb von 0.1 bis 1000000"), both("E2.L = Null liegt außerhalb von 0.1 bis 1000000")},
        {"an infinite point load", false, "", "", "", "UPDATE E3 SET P = 9e999 WHERE I1 = 3",
         both("E3.P = inf (I1 = 3) liegt außerhalb von -3.4028235e+38 bis 3.4028235e+38"),
         both("E3.P = inf (I1 = 3) liegt außerhalb von -3.4028235e+38 bis 3.4028235e+38")},
        {"two point loads of one running number", false, "", "", "",
         "INSERT INTO E3 (ID, I1, X, Y, P, MX, MY) VALUES (1, 3, 9, 0, 200, 0, 0)", both("E3.I1 = 3 kommt mehrfach vor"),
         both("E3.I1 = 3 kommt mehrfach vor")},
        {"two corners of one K", true, "", "", "", "INSERT INTO E2_2 (ID, K, KM, P) VALUES (1, 2, 30, 900)",
         both("E2_2.K = 2 kommt mehrfach vor"), both("E2_2.K = 2 kommt mehrfach vor")},
        {"sections as a fraction", false, "", "", "", "UPDATE E2_1 SET IT = 20.5",
         both("E2_1.IT = 20.5 (K = 0) ist keine ganze Zahl"), both("E2_1.IT = 20.5 (K = 0) ist keine ganze Zahl")},
        {"sections as a fraction above", false, "", "", "", "UPDATE E2_1 SET IT = 21.5",
         both("E2_1.IT = 21.5 (K = 0) ist keine ganze Zahl"), both("E2_1.IT = 21.5 (K = 0) ist keine ganze Zahl")},
        {"sections beyond 16 bits", false, "", "", "", "UPDATE E2_1 SET IT = 2e9",
         both("E2_1.IT = 2000000000 (K = 0) liegt außerhalb von 2 bis 1000"),
         both("E2_1.IT = 2000000000 (K = 0) liegt außerhalb von 2 bis 1000")},
        {"a direction beyond 16 bits", true, "", "", "", "UPDATE E2_1 SET K = 32768 WHERE K = 1",
         both("E2_1.K = 32768 liegt außerhalb von 0 bis 1"), both("E2_1.K = 32768 liegt außerhalb von 0 bis 1")},
        {"a running number beyond 16 bits", false, "", "", "", "UPDATE E3 SET I1 = 40000 WHERE I1 = 11",
         both("E3.I1 = 40000 liegt außerhalb von 0 bis 32767"), both("E3.I1 = 40000 liegt außerhalb von 0 bis 32767")},
        {"a running number far beyond", false, "", "", "", "UPDATE E3 SET I1 = 1e20 WHERE I1 = 11",
         both("E3.I1 = 1e+20 liegt außerhalb von 0 bis 32767"), both("E3.I1 = 1e+20 liegt außerhalb von 0 bis 32767")},
        {"a load as text, English", false, "", "", "", "UPDATE E3 SET P = '2,000' WHERE I1 = 0",
         both("E3.P = \"2,000\" (I1 = 0) ist keine Zahl"), both("E3.P = \"2,000\" (I1 = 0) ist keine Zahl"),
         "en_US.UTF-8"},
        {"a load as text, German", false, "", "", "", "UPDATE E3 SET P = '2,000' WHERE I1 = 0",
         both("E3.P = \"2,000\" (I1 = 0) ist keine Zahl"), both("E3.P = \"2,000\" (I1 = 0) ist keine Zahl"),
         "de_DE.UTF-8"},
        // The program numbers its sets from 1: an active row 0 is not "no active input set".
        {"the active set numbered 0", false, "", "", "", "UPDATE E1 SET ID = 0",
         both("E1.ID = 0 liegt außerhalb von 1 bis 2147483647"), both("E1.ID = 0 liegt außerhalb von 1 bis 2147483647")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        check(k);
    }
}

// A blob where the program keeps a number, which it never stores: named by its size, not as
// the text its bytes would spell (an empty one for a zero byte), whatever they spell.
TEST(DamagedKeys, ABlobIsNamedByItsSize)
{
    const Expect computed{0, ""};
    auto both = [](const char* says) { return Expect{1, says}; };
    const Case cases[] = {
        {"a length", false, "", "", "", "UPDATE E2 SET L = x'0102'", both("E2.L = BLOB (2 Bytes) ist keine Zahl"),
         both("E2.L = BLOB (2 Bytes) ist keine Zahl")},
        {"a running number spelling 12", false, "", "", "", "UPDATE E3 SET I1 = x'3132' WHERE I1 = 1",
         both("E3.I1 = BLOB (2 Bytes) ist keine ganze Zahl"), both("E3.I1 = BLOB (2 Bytes) ist keine ganze Zahl")},
        {"a result", false, "", "", "", "UPDATE A2_2 SET X = x'00' WHERE I1 = 3",
         {1, "A2_2.X = BLOB (1 Byte) (K = 0, I1 = 3) ist keine Zahl"}, computed},
        {"a layer switch", false, "", "", "", "UPDATE E4 SET BO1 = x'01'",
         {1, "13 Typen unverträglich (E4.BO1: BLOB (1 Byte))"}, computed},
        {"the first-build flag", true, "", "", "", "UPDATE A1 SET BONEU = x'00'",
         {1, "the first-build flag cannot be read: A1.BONEU = BLOB (1 Byte) ist keine Zahl"}, computed, nullptr, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        check(k);
    }
}

// A table or column that a foreign tool dropped: a tool that reads it names it in one
// message and ends with status 1, whatever part of it reads it first; one that does not read
// it is not stopped by it.
TEST(DamagedKeys, AMissingTableOrColumnIsNamedOnceByEachToolThatReadsIt)
{
    const Expect computed{0, ""};
    auto both = [](const char* says) { return Expect{1, says}; };
    const Case cases[] = {
        {"no drawing options", false, "", "", "", "DROP TABLE E4", {1, "Die Tabelle E4 fehlt in der Datenbank"},
         computed},
        {"no first layer switch", true, "", "", "", "ALTER TABLE E4 DROP COLUMN BO0",
         {1, "Die Spalte BO0 fehlt in der Tabelle E4"}, computed},
        {"no picture settings", true, "", "", "", "DROP TABLE G0", {1, "Die Tabelle G0 fehlt in der Datenbank"},
         computed},
        {"no strip boundaries", false, "", "", "", "DROP TABLE A2_2", both("Die Tabelle A2_2 fehlt in der Datenbank"),
         both("Die Tabelle A2_2 fehlt in der Datenbank")},
        {"no grid moments", true, "", "", "", "ALTER TABLE A3 DROP COLUMN MY", both("Die Spalte MY fehlt in der Tabelle A3"),
         both("Die Spalte MY fehlt in der Tabelle A3")},
        {"no stiffness", false, "", "", "", "ALTER TABLE E2_1 DROP COLUMN EI",
         both("Die Spalte EI fehlt in der Tabelle E2_1"), both("Die Spalte EI fehlt in der Tabelle E2_1")},
        {"no sets", false, "", "", "", "DROP TABLE E1", both("Die Tabelle E1 fehlt in der Datenbank"),
         both("Die Tabelle E1 fehlt in der Datenbank")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        check(k);
    }
}

// A set without bedding, which the input form takes, cannot be solved: both tools say so in
// the user's language, once, and write nothing.
TEST(DamagedKeys, ASetWithoutBeddingIsRefusedByBothToolsInTheUsersLanguage)
{
    const char* german = "Der Datensatz hat keine Bettung: alle Bettungsmoduln sind 0. Ohne Bettung ist er nicht "
                         "lösbar; es wurde nichts berechnet.";
    const char* english = "The input set has no bedding: all bedding moduli are 0. Without bedding it cannot be "
                          "solved; nothing was computed.";
    const Case cases[] = {
        {"a beam, German", false, "", "", "", "UPDATE E2_2 SET KM = 0", {1, german}, {1, german}, "de_DE.UTF-8"},
        {"a plate, English", true, "", "", "", "UPDATE E2_2 SET KM = 0", {1, english}, {1, english}, "en_US.UTF-8"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        check(k);
    }
}

} // namespace
