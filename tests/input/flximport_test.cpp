// The grid editor's measurement-file import: configurations from a presets database made
// from the schema, small measurement files written by the tests, the grid afterwards.
#include "flxfixture.h"

#include "platform/vb/runtime.h"
#include "store/session.h"
#include "support/boxlist.h"
#include "support/qstring_print.h"
#include "support/schemafile.h"
#include "support/unreadable.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using flxtest::Host;
using input::FlxValue;

namespace {

// Narrows to 16 bits, so the variant holds the small integer type that the editor's lists and the
// preset rows are given here. Values must fit an int16_t.
const vb::Variant I(int v) { return vb::Variant(int16_t(v)); }

// An empty string becomes Null, so a test that leaves a text out stores an unset column, not an
// empty text. The pointer is dereferenced and must not be null.
vb::Variant textOrNull(const char* t) { return *t ? vb::Variant(t) : vb::Variant::null(); }

// One row of TARNO_VE1. The defaults describe a layout A configuration named Logger with four
// lines a cycle and no separators, so a test names only what differs. The designated initialisers
// used below must follow the order of these members, so moving a member breaks the calls.
struct Configuration {
    int IDK = 1;
    const char* AKVK = "Logger";
    int ZL = 4;
    const char* TZS = "";
    const char* TZZ = "";
    const char* KENZ1NR = "";
    const char* KENZ1KZ = "";
    const char* DATUM = "";
    const char* UHRZEIT = "";
};

// One row of TARNO_VE2, which sends the value at POSITION of a cycle to the grid column named
// SPALTE. POSITION counts from 0, and one left empty is stored as Null.
struct Field {
    int MNR = 0;
    const char* SPALTE = "";
    vb::Variant POSITION;
    float FAKTOR = 1.0f;
    const char* PRAEFIX = "";
    const char* SUFFIX = "";
    bool nullFactor = false; // FAKTOR left empty in the configuration
};

// Each test gets its own temporary directory with a fresh project and presets database, so
// configurations never carry over from one test to another. The usual course is configure() and
// field(), then file(), then a Host made with session, and dataRows() after the import.
class Import : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without the directory neither database can be made, so the test stops here.
        ASSERT_TRUE(dir.isValid());
        project = testsupport::makeSchemaDatabase(dir.filePath("TARNO.mdb"), "project");
        presets = testsupport::makeSchemaDatabase(dir.filePath("VORGABE.mdb"), "presets");
        session.cnnX = project;
        session.cnnX_V = presets;
    }

    void configure(const Configuration& c)
    {
        presets->execute("INSERT INTO TARNO_VE1 (IDK, AKVK, ZL, DATUM, UHRZEIT, KENZ1NR, KENZ1KZ, TZS, TZZ) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         {vb::Variant(int32_t(c.IDK)), vb::Variant(c.AKVK), I(c.ZL), textOrNull(c.DATUM),
                          textOrNull(c.UHRZEIT), textOrNull(c.KENZ1NR), textOrNull(c.KENZ1KZ), textOrNull(c.TZS),
                          textOrNull(c.TZZ)});
    }
    // IDK ties the field to the configuration with the same number; the default 1 is also the
    // default of Configuration.
    void field(const Field& f, int IDK = 1)
    {
        // FORMAT is stored as Null for every field, yet the column matters: two tests below spoil
        // or drop it to see the import react.
        presets->execute("INSERT INTO TARNO_VE2 (IDK, MNR, SPALTE, POSITION, PRAEFIX, SUFFIX, FORMAT, FAKTOR) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                         {vb::Variant(int32_t(IDK)), I(f.MNR), vb::Variant(f.SPALTE),
                          f.POSITION.isEmpty() ? vb::Variant::null() : f.POSITION, textOrNull(f.PRAEFIX),
                          textOrNull(f.SUFFIX), vb::Variant::null(),
                          f.nullFactor ? vb::Variant::null() : vb::Variant(f.FAKTOR)});
    }
    // One layout of each kind, A, B and C, each with one value column P1.
    void configureEachLayout()
    {
        configure({.IDK = 1, .AKVK = "A", .ZL = 4});
        configure({.IDK = 2, .AKVK = "B", .ZL = 2, .TZS = ";"});
        configure({.IDK = 3, .AKVK = "C", .ZL = 2, .TZS = ";", .TZZ = "|", .KENZ1NR = "0"});
        // Layout A has P1 on the third line of its cycle, position 2, whereas the separated
        // layouts B and C have it as their first value, position 0.
        for (int IDK = 1; IDK <= 3; ++IDK)
            field({.MNR = 0, .SPALTE = "P1", .POSITION = I(IDK == 1 ? 2 : 0)}, IDK);
    }
    // A measurement file with these bytes; its path.
    QString file(const QByteArray& bytes)
    {
        // The counter gives each call a new name, so a file made earlier in the same test keeps
        // its contents. The QFile closes when the function returns, which puts the bytes on disk
        // before the import opens the path.
        const QString path = dir.filePath(QString("messung%1.txt").arg(++files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // The usual layout A: four lines a cycle, values at positions 2 and 3 into P1 and P2.
    void layoutA(const char* AKVK = "Logger")
    {
        configure({.AKVK = AKVK});
        field({.MNR = 0, .SPALTE = "P1", .POSITION = I(2)});
        field({.MNR = 1, .SPALTE = "P2", .POSITION = I(3)});
    }

    // A grid of a level-1 index column and two value columns named for the import.
    static void nameColumns(Host& h)
    {
        // The 1 in ELSTYP makes column 0 the index column, which the editor numbers from 0. A
        // fresh one-row grid therefore already reads "0" there, before any import.
        h.editor.ELSB({I(15), I(15), I(15)});
        h.editor.ELSTYP({I(1), I(0), I(0)});
        h.editor.ELSELEK({"Nr", "P1", "P2"});
    }

    // Every column of every row below the fixed ones, the index column included, so a comparison
    // also catches a surplus row or a wrong number.
    static std::vector<QStringList> dataRows(Host& h)
    {
        std::vector<QStringList> out;
        for (int r = h.g().fixedRows(); r < h.g().rows(); ++r) {
            QStringList row;
            for (int c = 0; c < h.g().cols(); ++c)
                row << h.g().textMatrix(r, c);
            out.push_back(row);
        }
        return out;
    }

    // Members are destroyed in reverse order, so the directory is removed only after the session
    // and both connections are gone.
    QTemporaryDir dir;
    std::shared_ptr<db::Connection> project, presets;
    store::Session session;
    int files = 0;
};

// Two cycles for layout A. In each the first line is the count line, the second the cycle number,
// and the lines at positions 2 and 3 carry the values: 12.5 and 7.1, then 12.6 and 7.2.
const QByteArray kEightLines = "3\n0\n12.5\n7.1\n3\n1\n12.6\n7.2\n";

} // namespace

TEST_F(Import, LayoutAFillsOneRowACycleInTheLocalesNotation)
{
    layoutA();
    // The file is written once and read under both locales: its decimal point is fixed, while the
    // cell text has to follow the locale.
    const QString path = file(kEightLines);
    for (const vb::Locale& loc : {vb::Locale::english(), vb::Locale::german()}) {
        vb::LocaleScope scope(loc);
        vb::ScriptedMessages boxes;
        Host h(3, 400, 200, session);
        nameColumns(h);
        EXPECT_TRUE(h.editor.IMPORTIEREN("Logger", path));
        const bool de = loc.decimal == QLatin1Char(',');
        // Under German rules a point groups thousands, so converting the raw text 12.5 directly
        // would give 125. The cell must read 12,5 instead.
        EXPECT_EQ(dataRows(h), (std::vector<QStringList>{{"0", de ? "12,5" : "12.5", de ? "7,1" : "7.1"},
                                                         {"1", de ? "12,6" : "12.6", de ? "7,2" : "7.2"}}))
            << loc.name.toStdString() << ": never 125";
        EXPECT_TRUE(boxes.boxes().empty());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone";
    }
}

TEST_F(Import, LineEndsAndTheLastLineEndReadAlike)
{
    layoutA();
    vb::LocaleScope english(vb::Locale::english());
    // In turn: LF without a last line end, CRLF with and without one, and CR alone. A last line
    // end must not start a third row, and a missing one must not lose 7.2.
    const QByteArray variants[] = {
        "3\n0\n12.5\n7.1\n3\n1\n12.6\n7.2",
        "3\r\n0\r\n12.5\r\n7.1\r\n3\r\n1\r\n12.6\r\n7.2\r\n",
        "3\r\n0\r\n12.5\r\n7.1\r\n3\r\n1\r\n12.6\r\n7.2",
        "3\r0\r12.5\r7.1\r3\r1\r12.6\r7.2\r",
    };
    for (const QByteArray& bytes : variants) {
        vb::ScriptedMessages boxes;
        Host h(3, 400, 200, session);
        nameColumns(h);
        EXPECT_TRUE(h.editor.IMPORTIEREN("Logger", file(bytes)));
        EXPECT_EQ(dataRows(h), (std::vector<QStringList>{{"0", "12.5", "7.1"}, {"1", "12.6", "7.2"}}))
            << bytes.toStdString();
        EXPECT_TRUE(boxes.boxes().empty());
    }
}

TEST_F(Import, EachLayoutFillsAOneRowGridFromRowOneAndALongerOneAtItsEnd)
{
    vb::LocaleScope english(vb::Locale::english());
    // A has one value on each line, B one cycle on each line, and C all cycles on one line, parted
    // by TZZ. The names <BLANK> and <TAB> stand for the separators that cannot be seen, as the
    // files below show.
    configure({.IDK = 1, .AKVK = "A", .ZL = 4});
    configure({.IDK = 2, .AKVK = "B", .ZL = 3, .TZS = "<BLANK>"});
    configure({.IDK = 3, .AKVK = "C", .ZL = 3, .TZS = "<TAB>", .TZZ = "|", .KENZ1NR = "0"});
    for (int IDK = 1; IDK <= 3; ++IDK) {
        // In B and C the leading x is position 0, so the values sit at 1 and 2. In A two lines
        // come before them, which moves them to 2 and 3.
        field({.MNR = 0, .SPALTE = "P1", .POSITION = I(IDK == 1 ? 2 : 1)}, IDK);
        field({.MNR = 1, .SPALTE = "P2", .POSITION = I(IDK == 1 ? 3 : 2)}, IDK);
    }
    const struct {
        const char* AKVK;
        QByteArray bytes;
    } layouts[] = {
        {"A", "3\n0\n1\n2\n3\n1\n3\n4\n"},
        {"B", "x 1 2  \nx 3 4  \n"},
        {"C", "|x\t1\t2..|x\t3\t4..|"}, // KENZ1NR 0 starts after the first cycle separator
    };
    for (const auto& l : layouts) {
        vb::ScriptedMessages boxes;
        // A new grid has a single data row. All three layouts fill that row first and add one for
        // the second cycle, so two cycles give two rows, not three. The two characters after each
        // last value in B and C must not reach the cell.
        Host one(3, 400, 200, session);
        nameColumns(one);
        ASSERT_TRUE(one.editor.IMPORTIEREN(l.AKVK, file(l.bytes))) << l.AKVK;
        EXPECT_EQ(dataRows(one), (std::vector<QStringList>{{"0", "1", "2"}, {"1", "3", "4"}})) << l.AKVK;

        Host two(3, 400, 200, session);
        nameColumns(two);
        // One heading row and two data rows, so the grid no longer counts as a one-row grid.
        two.g().setRows(3);
        two.g().setTextMatrix(1, 1, "a");
        two.g().setTextMatrix(2, 1, "b");
        ASSERT_TRUE(two.editor.IMPORTIEREN(l.AKVK, file(l.bytes))) << l.AKVK;
        // Layout A begins on the last row that is there: b is overwritten and two cycles end in
        // three rows. Layouts B and C begin below it: b stays and the grid ends with four rows.
        // The index column is renumbered in both cases.
        const std::vector<QStringList> expected =
            QByteArray(l.AKVK) == "A"
                ? std::vector<QStringList>{{"0", "a", ""}, {"1", "1", "2"}, {"2", "3", "4"}}
                : std::vector<QStringList>{{"0", "a", ""}, {"1", "b", ""}, {"2", "1", "2"}, {"3", "3", "4"}};
        EXPECT_EQ(dataRows(two), expected) << l.AKVK;
        EXPECT_TRUE(boxes.boxes().empty());
    }
}

TEST_F(Import, FieldsFindTheirColumnsByName)
{
    vb::LocaleScope english(vb::Locale::english());
    configure({.ZL = 3, .TZS = ";"});
    field({.MNR = 0, .SPALTE = "P2", .POSITION = I(0)});
    field({.MNR = 1, .SPALTE = "P1", .POSITION = I(0)}); // the same position twice
    field({.MNR = 2, .SPALTE = "unbekannt", .POSITION = vb::Variant("1")}); // into column 0
    field({.MNR = 3, .SPALTE = "P1", .POSITION = vb::Variant()});           // no position
    vb::ScriptedMessages boxes;
    Host h(3, 400, 200, session);
    h.editor.ELSB({I(15), I(15), I(15)});
    // No ELSTYP is given here, so column 0 is not an index column and can show an imported value.
    h.editor.ELSELEK({"P1", "P1", "P2"}); // the last column of a name counts
    ASSERT_TRUE(h.editor.IMPORTIEREN("Logger", file("5;6;7..\n")));
    // P2 is column 2 and takes 5 from position 0. P1 names columns 0 and 1, and the later one
    // takes the same 5. The unknown name falls to column 0 with 6, its position given as text. The
    // field without a position writes nothing, and no field asks for the 7.
    EXPECT_EQ(dataRows(h), (std::vector<QStringList>{{"6", "5", "5"}}));
}

TEST_F(Import, TheCleanUpRewritesPrefixesDecimalsDatesTimesAndFactors)
{
    // The patterns describe the file's notation, not the grid's: year first with J for the year
    // and T for the day, and lower-case letters for the time.
    configure({.ZL = 4, .TZS = ";", .DATUM = "JJJJ-MM-TT", .UHRZEIT = "hh:mm:ss"});
    field({.MNR = 0, .SPALTE = "D", .POSITION = I(0)});
    field({.MNR = 1, .SPALTE = "T", .POSITION = I(1)});
    field({.MNR = 2, .SPALTE = "P", .POSITION = I(2), .PRAEFIX = "V="});
    field({.MNR = 3, .SPALTE = "Q", .POSITION = I(3), .FAKTOR = 0.001f});
    // The third value has its prefix followed by a number without a leading zero, once with a
    // comma and once with a point. Both decimal marks must be understood under either locale.
    const QString path = file("2003-12-24;08:15:30;V=,5;12345..\n2003-12-25;08:16:00;V=-.25;7..\n");
    for (const vb::Locale& loc : {vb::Locale::german(), vb::Locale::english()}) {
        vb::LocaleScope scope(loc);
        const bool de = loc.decimal == QLatin1Char(',');
        vb::ScriptedMessages boxes;
        Host h(4, 400, 200, session);
        h.editor.ELSB({I(15), I(15), I(15), I(15)});
        // Types 4 and 5 mark the date and the time column.
        h.editor.ELSTYP({I(4), I(5), I(0), I(0)});
        h.editor.ELSELEK({"D", "T", "P", "Q"});
        ASSERT_TRUE(h.editor.IMPORTIEREN("Logger", path));
        // V=,5 loses its prefix and becomes 0.5, and V=-.25 becomes -0.25. 12345 times 0.001 must
        // read 12.345: the Single 0.001f is slightly more than 0.001, and a product carried on in
        // full Double precision would show extra digits. The date has the same short form in both
        // locales.
        EXPECT_EQ(dataRows(h),
                  (std::vector<QStringList>{{"24.12.03", "08:15:30", de ? "0,5" : "0.5", de ? "12,345" : "12.345"},
                                            {"25.12.03", "08:16:00", de ? "-0,25" : "-0.25", de ? "0,007" : "0.007"}}))
            << loc.name.toStdString();
        EXPECT_TRUE(boxes.boxes().empty());
    }
}

TEST_F(Import, AnEmptyFactorLeavesTheValuesAsRead)
{
    configure({.ZL = 2, .TZS = ";"});
    // A Null factor next to a stored 0: if Null were read as 0, the first cell would show 0
    // instead of 12.5, while the second must turn 7 into 0.
    field({.MNR = 0, .SPALTE = "P", .POSITION = I(0), .nullFactor = true});
    field({.MNR = 1, .SPALTE = "Q", .POSITION = I(1), .FAKTOR = 0.0f});
    vb::LocaleScope scope(vb::Locale::english());
    vb::ScriptedMessages boxes;
    Host h(2, 400, 200, session);
    h.editor.ELSB({I(15), I(15)});
    h.editor.ELSELEK({"P", "Q"});
    const bool ok = h.editor.IMPORTIEREN("Logger", file("12.5;7..\n"));
    ASSERT_TRUE(ok);
    // Empty means no scaling; a factor stored as 0 is the user's own choice.
    EXPECT_EQ(dataRows(h), (std::vector<QStringList>{{"12.5", "0"}}));
}

TEST_F(Import, InvalidPatternsShowTheirMessageAndTheImportGoesOn)
{
    vb::LocaleScope german(vb::Locale::german());
    // Each configuration has one bad pattern and leaves the other Null, so a box can only come
    // from the pattern under test. Upper-case HH:MM:SS and the English letters in DD.MM.YYYY are
    // not accepted.
    configure({.IDK = 1, .AKVK = "Zeit", .ZL = 3, .TZS = ";", .UHRZEIT = "HH:MM:SS"});
    configure({.IDK = 2, .AKVK = "Datum", .ZL = 3, .TZS = ";", .DATUM = "DD.MM.YYYY"});
    for (int IDK : {1, 2}) {
        field({.MNR = 0, .SPALTE = "D", .POSITION = I(0)}, IDK);
        field({.MNR = 1, .SPALTE = "T", .POSITION = I(1)}, IDK);
        field({.MNR = 2, .SPALTE = "P", .POSITION = I(2)}, IDK);
    }
    const struct {
        const char* AKVK;
        const char* message;
    } cases[] = {
        {"Zeit", "Es wurde für diese Konfiguration ein ungültiges Zeitformat im Menü Elektronikvorgaben eingegeben!"},
        {"Datum", "Es wurde für diese Konfiguration ein ungültiges Datumsformat im Menü Elektronikvorgaben eingegeben!"},
    };
    for (const auto& c : cases) {
        vb::ScriptedMessages boxes;
        Host h(3, 400, 200, session);
        h.editor.ELSB({I(15), I(15), I(15)});
        h.editor.ELSTYP({I(4), I(5), I(0)});
        h.editor.ELSELEK({"D", "T", "P"});
        EXPECT_TRUE(h.editor.IMPORTIEREN(c.AKVK, file("24.12.2003;08:15:30;12,5..\n"))) << c.AKVK;
        // Exactly one box, although the import finishes and returns true. The assertion also
        // guards the access to boxes()[0] below.
        ASSERT_EQ(boxes.boxes().size(), 1u) << c.AKVK;
        EXPECT_EQ(boxes.boxes()[0].text, c.message);
        EXPECT_EQ(boxes.boxes()[0].title, "MSFlexGrid / Importieren");
        EXPECT_EQ(boxes.boxes()[0].style, vb::vbExclamation);
        // With an unusable pattern the date keeps its four-digit year as read. A working date
        // pattern would have shortened it to 24.12.03.
        EXPECT_EQ(dataRows(h), (std::vector<QStringList>{{"24.12.2003", "08:15:30", "12,5"}})) << c.AKVK;
    }
}

TEST_F(Import, AMissingOrEmptyConfigurationEndsAtOnceAndLeavesTheGrid)
{
    // A cycle of 0 lines cannot be read, so this configuration must end the same way as an unknown
    // name, even though it has a field.
    configure({.IDK = 1, .AKVK = "Leer", .ZL = 0});
    field({.MNR = 0, .SPALTE = "P1", .POSITION = I(2)});
    const QString path = file(kEightLines);
    for (const char* AKVK : {"Unbekannt", "Leer"}) {
        vb::ScriptedMessages boxes;
        Host h(3, 400, 200, session);
        nameColumns(h);
        // Set before the import, so a row that was cleared or overwritten would show. The 0 beside
        // it comes from nameColumns, not from the import.
        h.g().setTextMatrix(1, 1, "keep");
        EXPECT_FALSE(h.editor.IMPORTIEREN(AKVK, path)) << AKVK;
        EXPECT_EQ(dataRows(h), (std::vector<QStringList>{{"0", "keep", ""}})) << AKVK;
        EXPECT_TRUE(boxes.boxes().empty()) << AKVK;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(Import, TheConfigurationNameIsAValueNotSql)
{
    vb::LocaleScope english(vb::Locale::english());
    // The name holds quotes of its own, which must match as plain characters.
    layoutA("it's 'a'='a");
    const QString path = file(kEightLines);
    vb::ScriptedMessages boxes;
    Host h(3, 400, 200, session);
    nameColumns(h);
    // Pasted between quotes into the query, this name would make the condition true for every row
    // and find the one configuration. Bound as a value it matches none.
    EXPECT_FALSE(h.editor.IMPORTIEREN("x' OR 'a'='a", path)) << "matches no configuration";
    EXPECT_EQ(dataRows(h), (std::vector<QStringList>{{"0", "", ""}}));
    EXPECT_TRUE(h.editor.IMPORTIEREN("it's 'a'='a", path));
    // Two rows for the two cycles show that the name with quotes found its configuration.
    EXPECT_EQ(dataRows(h).size(), 2u);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Import, NothingHappensForADisabledGridOrAFileThatCannotBeRead)
{
    layoutA();
    // A file that does not exist and a directory, which exists but cannot be read as a file. Both
    // end quietly with false.
    const QString cases[] = {dir.filePath("fehlt.txt"), dir.path()};
    for (const QString& path : cases) {
        vb::ScriptedMessages boxes;
        Host h(3, 400, 200, session);
        nameColumns(h);
        EXPECT_FALSE(h.editor.IMPORTIEREN("Logger", path)) << path.toStdString();
        EXPECT_EQ(dataRows(h), (std::vector<QStringList>{{"0", "", ""}}));
        EXPECT_TRUE(boxes.boxes().empty());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    vb::ScriptedMessages boxes;
    Host h(3, 400, 200, session);
    nameColumns(h);
    h.editor.ZEILEENTFERNEN(); // the last row removed: the grid is disabled
    // Configuration and file are the ones that import well elsewhere, so only the disabled grid
    // can cause the false.
    EXPECT_FALSE(h.editor.IMPORTIEREN("Logger", file(kEightLines)));
    // Heading and one data row: removing the last row disables the grid but keeps the row, and the
    // import adds none.
    EXPECT_EQ(h.g().rows(), 2);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Import, AConfigurationWithoutFieldsReadsTheFileAndWritesNothing)
{
    // The defaults alone: a valid configuration Logger of four lines a cycle, without a single
    // field.
    configure({});
    vb::ScriptedMessages boxes;
    Host h(3, 400, 200, session);
    nameColumns(h);
    // The row is added through the model, past the editor. The number 1 expected in it below shows
    // that the import refreshed the index column, though it wrote no value.
    h.g().setRows(3);
    EXPECT_TRUE(h.editor.IMPORTIEREN("Logger", file(kEightLines)));
    EXPECT_EQ(dataRows(h), (std::vector<QStringList>{{"0", "", ""}, {"1", "", ""}})) << "refreshed";
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Import, AFileWithoutValuesLeavesTheRowsThatWereThere)
{
    vb::LocaleScope german(vb::Locale::german());
    // KENZ1NR 5 asks to skip more than the two lines the file holds, so the end of the file comes
    // while skipping. The second configuration reaches its end by having no fields.
    configure({.IDK = 1, .AKVK = "Ende beim Überspringen", .ZL = 2, .TZS = ";", .KENZ1NR = "5", .DATUM = "JJJJ-MM-TT"});
    field({.MNR = 0, .SPALTE = "D", .POSITION = I(0)}, 1);
    field({.MNR = 1, .SPALTE = "P", .POSITION = I(1), .PRAEFIX = "V="}, 1);
    configure({.IDK = 2, .AKVK = "ohne Felder", .ZL = 2, .TZS = ";", .DATUM = "JJJJ-MM-TT"});
    for (const char* AKVK : {"Ende beim Überspringen", "ohne Felder"}) {
        vb::ScriptedMessages boxes;
        Host h(2, 400, 200, session);
        h.editor.ELSB({I(15), I(15)});
        h.editor.ELSTYP({I(4), I(0)});
        h.editor.ELSELEK({"D", "P"});
        // The old cells are in the grid's notation, which does not fit the pattern JJJJ-MM-TT. A
        // clean-up that ran over this row, although nothing was imported into it, would alter it
        // or show a message.
        h.g().setTextMatrix(1, 0, "24.12.03");
        h.g().setTextMatrix(1, 1, "12,5");
        EXPECT_TRUE(h.editor.IMPORTIEREN(AKVK, file("2003-12-25;V=1..\n2003-12-26;V=2..\n"))) << AKVK;
        EXPECT_EQ(dataRows(h), (std::vector<QStringList>{{"24.12.03", "12,5"}})) << AKVK;
        EXPECT_TRUE(boxes.boxes().empty());
    }
}

TEST_F(Import, CancelAndFaultsEndWithFalseAndWithoutRefresh)
{
    vb::LocaleScope english(vb::Locale::english());
    // With layout A the prefix shows how far the import came. The clean-up runs after reading, so
    // a cell that still says V=1 means the import stopped before it.
    configure({.IDK = 1, .AKVK = "A", .ZL = 4});
    field({.MNR = 0, .SPALTE = "P1", .POSITION = I(2), .PRAEFIX = "V="}, 1);
    configure({.IDK = 2, .AKVK = "F", .ZL = 3, .TZS = ";"});
    field({.MNR = 0, .SPALTE = "P1", .POSITION = I(0), .PRAEFIX = "V="}, 2);
    field({.MNR = 1, .SPALTE = "P2", .POSITION = I(1), .FAKTOR = 2.0f}, 2);
    // What was read stays; the index column keeps the number it had before the import.
    const struct {
        const char* name;
        const char* AKVK;
        QByteArray bytes;
        // Answers for the boxes in the order they appear; empty where no box is expected.
        std::vector<int> answers;
        std::vector<QStringList> rows;
        size_t boxes;
    } cases[] = {
        {"Cancel on a missing cycle", "A", "3\n0\nV=1\nx\n3\n5\nV=2\nx\n", {vb::vbCancel},
         {{"0", "V=1", ""}}, 1},
        {"a count line that is no number", "A", "3\n0\nV=1\nx\nzwei\n", {}, {{"0", "V=1", ""}}, 0},
        {"a factor over an empty cell", "F", "V=1;3;..\nV=2;;..\n", {},
         {{"0", "1", "6"}, {"", "2", ""}}, 0},
    };
    for (const auto& c : cases) {
        vb::ScriptedMessages boxes;
        // Queued before the import runs, since the import asks and waits for its answer within the
        // one call.
        for (int a : c.answers)
            boxes.answer(a);
        Host h(3, 400, 200, session);
        nameColumns(h);
        // In the first case cycle number 5 follows 0, which brings up the question that Cancel
        // answers. In the second, zwei stands where the count of the next cycle is expected. In
        // the third, reading succeeds and the clean-up fails.
        EXPECT_FALSE(h.editor.IMPORTIEREN(c.AKVK, file(c.bytes))) << c.name;
        // In the third case the prefixes are gone and 3 times 2 has become 6, but the empty cell
        // of the second row cannot be multiplied. That row's index cell stays empty because the
        // numbering belongs to the refresh, which a failed import leaves out.
        EXPECT_EQ(dataRows(h), c.rows) << c.name;
        EXPECT_EQ(boxes.boxes().size(), c.boxes) << c.name;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.name;
    }
}

TEST_F(Import, APresetFieldThatCannotBeReadShowsOnlyTheAccessorsMessage)
{
    layoutA();
    // Only FORMAT is spoiled, so the rest of the configuration still reads normally.
    testsupport::makeUnreadable(*presets, "TARNO_VE2", "FORMAT");
    vb::ScriptedMessages boxes;
    Host h(3, 400, 200, session);
    nameColumns(h);
    EXPECT_FALSE(h.editor.IMPORTIEREN("Logger", file(kEightLines)));
    // One box, from the code that reads the preset column. The import returns false without adding
    // a message of its own.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Datenfehler");
    EXPECT_TRUE(boxes.boxes()[0].text.contains("FORMAT der Tabelle TARNO_VE2")) << boxes.boxes()[0].text.toStdString();
    // The fields are read before any value goes into the grid, so the failure leaves the row as it
    // was.
    EXPECT_EQ(dataRows(h), (std::vector<QStringList>{{"0", "", ""}}));
}

// A preset column that is not there ends the command that imports, naming it: the import
// does not take it for a failure of its own and end quietly.
TEST_F(Import, APresetColumnThatIsNotThereEndsTheCommandNamingIt)
{
    layoutA();
    // Dropping the column differs from the unreadable field above: here the error must leave
    // IMPORTIEREN as an exception instead of becoming a box and false.
    presets->execute("ALTER TABLE TARNO_VE2 DROP COLUMN FORMAT");
    vb::ScriptedMessages boxes;
    Host h(3, 400, 200, session);
    nameColumns(h);
    try {
        h.editor.IMPORTIEREN("Logger", file(kEightLines));
        // Reached only if nothing was thrown. Without it an import that returned quietly would
        // pass, because the grid check below holds in that case too.
        ADD_FAILURE() << "the import ended quietly";
    } catch (const vb::RtError& e) {
        // EXPECT_THROW would check the type alone; this catch also checks the flag that lets the
        // error end the whole command and the text naming column and table.
        EXPECT_TRUE(e.endsCommand());
        EXPECT_EQ(e.description(), "Die Spalte FORMAT fehlt in der Tabelle TARNO_VE2");
    }
    EXPECT_EQ(dataRows(h), (std::vector<QStringList>{{"0", "", ""}}));
}

TEST_F(Import, AFactorThatIsNoNumberShowsTheAccessorsMessage)
{
    vb::LocaleScope english(vb::Locale::english());
    configure({.ZL = 2, .TZS = ";"});
    field({.MNR = 0, .SPALTE = "P", .POSITION = I(0)});
    field({.MNR = 1, .SPALTE = "Q", .POSITION = I(1)});
    // A presets database written by another tool may hold any text in the factor's column.
    const struct {
        const char* name;
        // Bound as it is, so the column can hold text or a Double, which Field with its float
        // could not store.
        vb::Variant FAKTOR;
        bool imported;
        const char* Q;       // the second value after the import
        const char* message; // the one box, none when empty
    } cases[] = {
        {"empty", vb::Variant::null(), true, "7", ""},
        {"a number", vb::Variant(2.0f), true, "14", ""},
        {"a number as text", vb::Variant("0.5"), true, "3.5", ""},
        {"text", vb::Variant("zwei"), false, "",
         "Wert zwei kann nicht aus der Spalte FAKTOR der Tabelle TARNO_VE2 eingelesen werden!"},
        // Read as an infinite Single, which has no text for the box.
        {"beyond a Single", vb::Variant(1e40), false, "",
         "Wert  kann nicht aus der Spalte FAKTOR der Tabelle TARNO_VE2 eingelesen werden!"},
    };
    const QString path = file("12.5;7..\n");
    for (const auto& c : cases) {
        // Only the second field changes, and each case overwrites the factor of the case before.
        // The first field keeps its factor 1.
        presets->execute("UPDATE TARNO_VE2 SET FAKTOR = ? WHERE MNR = 1", {c.FAKTOR});
        vb::ScriptedMessages boxes;
        Host h(2, 400, 200, session);
        h.editor.ELSB({I(15), I(15)});
        h.editor.ELSELEK({"P", "Q"});
        EXPECT_EQ(h.editor.IMPORTIEREN("Logger", path), c.imported) << c.name;
        // 7 becomes 14 with factor 2 and 3.5 with the text 0.5, read with the English decimal
        // point. On a failure the first cell is empty as well: a bad factor stops the import
        // before any value is written.
        EXPECT_EQ(dataRows(h), (std::vector<QStringList>{{c.imported ? "12.5" : "", c.Q}})) << c.name;
        // The index into boxes() needs the size check first. The other branch lists the boxes, so
        // an unexpected one can be read in the failure output.
        if (*c.message) {
            ASSERT_EQ(boxes.boxes().size(), 1u) << c.name;
            EXPECT_EQ(boxes.boxes()[0].text, c.message);
            EXPECT_EQ(boxes.boxes()[0].title, "Datenfehler");
            EXPECT_EQ(boxes.boxes()[0].style, vb::vbOKOnly | vb::vbExclamation);
        } else {
            EXPECT_TRUE(boxes.boxes().empty()) << c.name << testsupport::boxList(boxes).toStdString();
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.name;
    }
}

TEST_F(Import, AnEmptyFileEndsRegularlyOnlyWhereLinesAreRead)
{
    // Layouts A and B end at the end of the file wherever it falls; layout C must read its
    // one line, which an empty file does not have.
    vb::LocaleScope english(vb::Locale::english());
    configureEachLayout();
    const struct {
        const char* AKVK;
        QByteArray bytes;
        // Expected return value; the grid is the same in all four cases.
        bool imported;
    } cases[] = {
        {"A", "", true}, {"B", "", true}, {"C", "", false},
        {"C", "\n", true}, // an empty first line is a line, without cycles
    };
    for (const auto& c : cases) {
        vb::ScriptedMessages boxes;
        Host h(3, 400, 200, session);
        nameColumns(h);
        h.g().setTextMatrix(1, 1, "keep");
        EXPECT_EQ(h.editor.IMPORTIEREN(c.AKVK, file(c.bytes)), c.imported) << c.AKVK << " " << c.bytes.size() << " bytes";
        // No cycle was read, so the row keeps its old text even where the import returns true.
        EXPECT_EQ(dataRows(h), (std::vector<QStringList>{{"0", "keep", ""}})) << c.AKVK;
        EXPECT_TRUE(boxes.boxes().empty()) << c.AKVK;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.AKVK;
    }
}

TEST_F(Import, ALineFarLongerThanAnyRecordFailsTheImport)
{
    vb::LocaleScope english(vb::Locale::english());
    configureEachLayout();
    // 2 MiB without a line end that each layout would read as values: the last of the first
    // cycle (A), a second cycle (B), all cycles (C); and a device without end. What was read
    // before stays.
    QByteArray fields;
    // 2^20 times two bytes gives the 2 MiB. Every field is a valid 7, so only the length of the
    // line can make the import fail.
    for (int i = 0; i < (1 << 20); ++i)
        fields += "7;";
    // first is the grid after one value was stored, none is the untouched grid.
    const std::vector<QStringList> first{{"0", "1", ""}}, none{{"0", "", ""}};
    const struct {
        const char* AKVK;
        QString path;
        std::vector<QStringList> rows;
    } cases[] = {
        {"A", file("3\n0\n1\n" + QByteArray(2 << 20, '3')), first}, // the cycle's last value
        {"B", file("1;2..\n" + fields), first},
        {"C", file("|1;2..|" + fields), none}, // one line: none of it is read
        {"A", "/dev/zero", none},
        {"B", "/dev/zero", none},
        {"C", "/dev/zero", none},
    };
    for (const auto& c : cases) {
        // A system without this device skips its three cases; the files written above always
        // exist.
        if (!QFile::exists(c.path))
            continue;
        vb::ScriptedMessages boxes;
        Host h(3, 400, 200, session);
        nameColumns(h);
        // The device supplies zero bytes without end, so the import must give up at a length
        // limit. Reading on for a line end would never return.
        EXPECT_FALSE(h.editor.IMPORTIEREN(c.AKVK, c.path)) << c.AKVK << " " << c.path.toStdString();
        // Layout A stores its 1 from position 2 before it reaches the overlong fourth line, and B
        // has finished its first line, so both keep that value. C has to take in its whole line
        // before it can split it into cycles.
        EXPECT_EQ(dataRows(h), c.rows) << c.AKVK << " " << c.path.toStdString();
        EXPECT_TRUE(boxes.boxes().empty()) << c.AKVK << testsupport::boxList(boxes).toStdString();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.AKVK;
    }
}
