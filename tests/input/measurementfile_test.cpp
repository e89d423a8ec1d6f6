// Reading measurement files: line ends and character sets, the three layouts, start markers,
// broken and missing cycles, and the faults that end a reading.
#include "input/measurementfile.h"

#include "platform/vb/messages.h"
#include "support/errorof.h"
#include "support/qstring_print.h"

#include <QBuffer>
#include <algorithm>
#include <gtest/gtest.h>

using input::ImportedRows;
using input::ImportField;
using input::ImportSettings;
using input::LineReader;
using input::ReadEnd;

namespace {

QStringList linesOf(const QByteArray& bytes)
{
    QByteArray data = bytes;
    QBuffer b(&data);
    b.open(QIODevice::ReadOnly);
    LineReader r(b);
    QStringList out;
    QString line;
    while (r.next(line))
        out << line;
    return out;
}

ImportField field(int position, int column)
{
    ImportField f;
    f.POSITION = vb::Variant(int16_t(position));
    f.column = column;
    return f;
}

// Settings of ZL lines or fields a cycle with a field at each (position, column) pair.
ImportSettings settings(int ZL, std::initializer_list<std::pair<int, int>> fields, QString TZS = {},
                        QString TZZ = {})
{
    ImportSettings s;
    s.ZL = int16_t(ZL);
    s.TZS = std::move(TZS);
    s.TZZ = std::move(TZZ);
    for (auto [p, c] : fields)
        s.fields.push_back(field(p, c));
    return s;
}

struct Reading {
    input::ReadResult result;
    std::vector<QStringList> rows; // every row of the grid after the reading, 3 columns
    int error = 0;                 // the run-time error that ended it, 0 for none
};

// Reads text (LF line ends) into a grid of gridRows rows.
Reading read(const ImportSettings& s, const QByteArray& text, int gridRows = 2)
{
    QByteArray data = text;
    QBuffer b(&data);
    b.open(QIODevice::ReadOnly);
    LineReader lines(b);
    ImportedRows rows(gridRows);
    Reading out;
    out.error = testsupport::errorOf([&] { out.result = input::readMeasurementFile(lines, s, rows); });
    out.rows.assign(size_t(rows.rows()), QStringList{QString(), QString(), QString()});
    for (const ImportedRows::Cell& c : rows.cells())
        out.rows[size_t(c.row)][c.column] = c.text;
    return out;
}

QStringList row(const QString& a, const QString& b = {}, const QString& c = {}) { return {a, b, c}; }

} // namespace

// ------------------------------------------------------------------ lines

TEST(LineReader, LineEndsAndCharacterSets)
{
    const QStringList abc{"a", "b", "c"};
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"LF", "a\nb\nc", abc},
        {"LF at the end", "a\nb\nc\n", abc},
        {"CR LF", "a\r\nb\r\nc", abc},
        {"CR LF at the end", "a\r\nb\r\nc\r\n", abc},
        {"CR alone", "a\rb\rc\r", abc},
        {"empty lines stay", "a\r\n\r\nb\n\nc", {"a", "", "b", "", "c"}},
        {"empty file", "", {}},
        {"a lone line end", "\r\n", {""}},
        {"byte-order mark", "\xEF\xBB\xBF" "a\nb", {"a", "b"}},
        {"UTF-8", "12 \xC2\xB5m\n", {QString::fromUtf8("12 \xC2\xB5m")}},
        {"Latin-1", "20 \xB0""C\n", {QString::fromUtf8("20 \xC2\xB0""C")}},
        {"CR LF across the read chunks", QByteArray(65535, 'x') + "\r\nend",
         {QString(65535, QLatin1Char('x')), "end"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linesOf(c.bytes), c.lines) << c.name;
}

// A device of endless zero bytes that counts what was taken from it.
class EndlessZeros : public QIODevice {
public:
    qint64 taken = 0;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        std::fill(data, data + max, '\0');
        taken += max;
        return max;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
};

TEST(LineReader, ALineLongerThanAnyRecordIsAReadError)
{
    const qsizetype most = LineReader::kMaxLine;
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList lines; // read before the error
        int error;
    } cases[] = {
        {"the longest line", QByteArray(most, 'x') + "\nend", {QString(most, QLatin1Char('x')), "end"}, 0},
        {"the longest line, last", "a\n" + QByteArray(most, 'x'), {"a", QString(most, QLatin1Char('x'))}, 0},
        {"one byte more", "a\n" + QByteArray(most + 1, 'x') + "\nb", {"a"}, vb::err::DeviceIO},
        {"2 MiB without a line end", "a\r\n" + QByteArray(2 << 20, 'x'), {"a"}, vb::err::DeviceIO},
    };
    for (const auto& c : cases) {
        QByteArray data = c.bytes;
        QBuffer b(&data);
        b.open(QIODevice::ReadOnly);
        LineReader r(b);
        QStringList lines;
        QString line;
        const int error = testsupport::errorOf([&] {
            while (r.next(line))
                lines << line;
        });
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(lines, c.lines) << c.name;
    }

    // A device without end is given up once the line is too long, not read into memory.
    EndlessZeros zeros;
    zeros.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    LineReader r(zeros);
    QString line;
    EXPECT_EQ(testsupport::errorOf([&] { r.next(line); }), vb::err::DeviceIO);
    EXPECT_LE(zeros.taken, most + 128 * 1024);
}

// ------------------------------------------------------------------ layout A

TEST(MeasurementFile, LayoutAReadsOneCycleARow)
{
    vb::ScriptedMessages boxes;
    const auto s = settings(4, {{2, 1}, {3, 2}});
    const QByteArray file = "3\n0\n12.5\n7.1\n3\n1\n12.6\n7.2\n";

    Reading into1 = read(s, file);
    EXPECT_EQ(into1.error, 0);
    EXPECT_EQ(into1.result.end, ReadEnd::Regular);
    EXPECT_EQ(into1.result.firstRow, 1);
    EXPECT_EQ(into1.rows, (std::vector<QStringList>{row(""), row("", "12.5", "7.1"), row("", "12.6", "7.2")}));

    // A longer grid: the import starts by overwriting its last row.
    Reading into3 = read(s, file, 4);
    EXPECT_EQ(into3.result.firstRow, 3);
    ASSERT_EQ(into3.rows.size(), 5u);
    EXPECT_EQ(into3.rows[3], row("", "12.5", "7.1"));
    EXPECT_EQ(into3.rows[4], row("", "12.6", "7.2"));

    // Positions 0 and 1 (count and cycle number) import like any other line; a file that
    // ends in the middle of a cycle ends the reading regularly.
    Reading counts = read(settings(4, {{0, 0}, {1, 1}, {2, 2}}), "3\n0\n5\n6\n3\n1\n");
    EXPECT_EQ(counts.result.end, ReadEnd::Regular);
    EXPECT_EQ(counts.rows, (std::vector<QStringList>{row(""), row("3", "0", "5"), row("3", "1")}));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(MeasurementFile, MissingCyclesAskBeforeTheNextCycle)
{
    const auto s = settings(4, {{2, 1}});
    const QByteArray file = "3\n0\n1.0\nx\n3\n1\n1.1\nx\n3\n3\n1.3\nx\n";
    for (int answer : {vb::vbOK, vb::vbCancel}) {
        vb::ScriptedMessages boxes;
        boxes.answer(answer);
        Reading r = read(s, file);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, "Es fehlen ein oder mehrere Zyklen nach ZyklusNr. 1 !");
        EXPECT_EQ(boxes.boxes()[0].title, "MSFlexGrid / Importieren");
        EXPECT_EQ(boxes.boxes()[0].style, vb::vbOKCancel | vb::vbExclamation);
        if (answer == vb::vbOK) {
            EXPECT_EQ(r.result.end, ReadEnd::Regular);
            EXPECT_EQ(r.rows, (std::vector<QStringList>{row(""), row("", "1.0"), row("", "1.1"), row("", "1.3")}));
        } else {
            EXPECT_EQ(r.result.end, ReadEnd::Cancelled) << "the rows so far stay";
            EXPECT_EQ(r.rows, (std::vector<QStringList>{row(""), row("", "1.0"), row("", "1.1")}));
        }
    }
}

TEST(MeasurementFile, BrokenCyclesResynchroniseOnTheNextCountLine)
{
    const struct {
        const char* name;
        QByteArray file;
        const char* message;
        std::vector<QStringList> rows;
    } cases[] = {
        {"the first count line is wrong: the presets do not fit the file", "9\n3\n1\n1.1\n2.1\n",
         "Elektronikvorgaben passen nicht zur Struktur der Elektronikdatei!", {row(""), row("", "1.1", "2.1")}},
        // Cycle 1 is cut short, so cycle 2's count line is read as its last value. The
        // reading names cycle 1 when the next count line is not where it should be, skips to
        // the next count line, and that cycle (3) takes the damaged cycle's row.
        {"a cycle cut short", "3\n0\n1.0\n2.0\n3\n1\n1.1\n3\n2\n1.2\n2.2\n3\n3\n1.3\n2.3\n",
         "ZyklusNr. 1 der Elektronikdatei ist beschädigt!", {row(""), row("", "1.0", "2.0"), row("", "1.3", "2.3")}},
    };
    for (const auto& c : cases) {
        vb::ScriptedMessages boxes;
        boxes.answer(vb::vbOK);
        Reading r = read(settings(4, {{2, 1}, {3, 2}}), c.file);
        ASSERT_EQ(boxes.boxes().size(), 1u) << c.name;
        EXPECT_EQ(boxes.boxes()[0].text, c.message) << c.name;
        EXPECT_EQ(r.result.end, ReadEnd::Regular) << c.name;
        EXPECT_EQ(r.rows, c.rows) << c.name;
    }
}

TEST(MeasurementFile, ResynchronisingNeverMovesAboveTheFirstImportedRow)
{
    vb::ScriptedMessages boxes;
    boxes.answer(vb::vbOK);
    // A grid of three data rows: the import starts on row 3 and must leave rows 1 and 2.
    Reading r = read(settings(4, {{2, 1}, {3, 2}}), "5\n3\n1\n1.5\n2.5\n", 4);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(r.result.end, ReadEnd::Regular);
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[1], row("")) << "never written";
    EXPECT_EQ(r.rows[2], row(""));
    EXPECT_EQ(r.rows[3], row("", "1.5", "2.5"));
}

TEST(MeasurementFile, LayoutAStartsAfterSkippedCyclesOrAWholeMarkerLine)
{
    vb::ScriptedMessages boxes;
    auto s = settings(4, {{2, 1}, {3, 2}});
    // Skip one cycle: the first cycle read is cycle number 1.
    s.KENZ1NR = "1";
    Reading skipped = read(s, "3\n0\n1.0\n2.0\n3\n1\n1.1\n2.1\n");
    EXPECT_EQ(skipped.rows, (std::vector<QStringList>{row(""), row("", "1.1", "2.1")}));

    // The marker is a whole trimmed line; reading goes on at the position after it.
    s.KENZ1NR.clear();
    s.KENZ1KZ = "START";
    Reading marked = read(s, "3\n  START  \n1.0\n2.0\n3\n1\n1.1\n2.1\n");
    EXPECT_EQ(marked.rows, (std::vector<QStringList>{row(""), row("", "1.0", "2.0"), row("", "1.1", "2.1")}));

    // Part of a line is no marker: the file ends while it is searched, and nothing is read.
    Reading partial = read(s, "3\nSTART here\n1.0\n2.0\n");
    EXPECT_EQ(partial.result.end, ReadEnd::Regular);
    EXPECT_EQ(partial.rows, (std::vector<QStringList>{row(""), row("")}));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(MeasurementFile, LayoutAFaultsEndTheReading)
{
    vb::ScriptedMessages boxes;
    const auto s = settings(4, {{2, 1}});
    const struct {
        const char* name;
        QByteArray file;
        const char* KENZ1NR;
        int error;
    } cases[] = {
        {"a count line that is no number", "x\n0\n1\n2\n", "", vb::err::TypeMismatch},
        {"a cycle number below the counter", "3\n0\n1\n2\n3\n0\n1\n2\n", "", vb::err::Overflow},
        {"a cycle number beyond the 16-bit counter", "3\n0\n1\n2\n3\n40000\n1\n2\n", "", vb::err::Overflow},
        {"a skip count that is no number", "3\n0\n1\n2\n", "eins", vb::err::TypeMismatch},
    };
    for (const auto& c : cases) {
        auto t = s;
        t.KENZ1NR = c.KENZ1NR;
        boxes.answer(vb::vbOK);
        EXPECT_EQ(read(t, c.file).error, c.error) << c.name;
    }
}

// ------------------------------------------------------------------ layout B

TEST(MeasurementFile, LayoutBReadsOneCycleALine)
{
    vb::ScriptedMessages boxes;
    const auto s = settings(3, {{0, 0}, {1, 1}, {2, 2}}, " ");
    Reading r = read(s, "a b c  \nd e f  \n");
    EXPECT_EQ(r.result.end, ReadEnd::Regular);
    EXPECT_EQ(r.rows, (std::vector<QStringList>{row(""), row("a", "b", "c"), row("d", "e", "f")}));

    // A longer grid is extended after its last row.
    Reading appended = read(s, "a b c  \n", 3);
    EXPECT_EQ(appended.result.firstRow, 3);
    EXPECT_EQ(appended.rows, (std::vector<QStringList>{row(""), row(""), row(""), row("a", "b", "c")}));

    // Skipping lines by number, or up to and with the line that holds the marker.
    auto skip = s;
    skip.KENZ1NR = "2";
    EXPECT_EQ(read(skip, "x\ny\na b c  \n").rows, (std::vector<QStringList>{row(""), row("a", "b", "c")}));
    auto marker = s;
    marker.KENZ1KZ = "Messung";
    EXPECT_EQ(read(marker, "Kopf\n-- Messung 3 --\na b c  \n").rows,
              (std::vector<QStringList>{row(""), row("a", "b", "c")}));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(MeasurementFile, LayoutBDamagedLineIsOverwrittenByTheNext)
{
    const auto s = settings(3, {{0, 0}, {1, 1}, {2, 2}}, ";");
    const QByteArray file = "a;b;c..\nd;e..\ng;h;i..\n";
    {
        vb::ScriptedMessages boxes;
        boxes.answer(vb::vbOK);
        Reading r = read(s, file);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, "ZyklusNr. 1 ist beschädigt!");
        EXPECT_EQ(r.rows, (std::vector<QStringList>{row(""), row("a", "b", "c"), row("g", "h", "i")}));
    }
    {
        vb::ScriptedMessages boxes;
        boxes.answer(vb::vbCancel);
        Reading r = read(s, file);
        EXPECT_EQ(r.result.end, ReadEnd::Cancelled);
        EXPECT_EQ(r.rows, (std::vector<QStringList>{row(""), row("a", "b", "c"), row("d")}));
    }
    // A line without any separator, an empty one too, is a fault, not a damaged cycle.
    vb::ScriptedMessages boxes;
    EXPECT_EQ(read(s, "a;b;c..\n\n").error, vb::err::InvalidCall);
    // So is a last field shorter than the two characters cut from the line's end.
    EXPECT_EQ(read(s, "a;b;\n").error, vb::err::InvalidCall);
    EXPECT_TRUE(boxes.boxes().empty());
}

// ------------------------------------------------------------------ layout C

TEST(MeasurementFile, LayoutCImportsOnlyCyclesFollowedByTheirEndMarker)
{
    vb::ScriptedMessages boxes;
    auto s = settings(3, {{0, 0}, {1, 1}, {2, 2}}, ",", "|");
    s.KENZ1KZ = "START";
    Reading open = read(s, "START;a,b,c..|d,e,f..|g,h,i..\nignored|\n");
    EXPECT_EQ(open.result.end, ReadEnd::Regular);
    EXPECT_EQ(open.rows, (std::vector<QStringList>{row(""), row("a", "b", "c"), row("d", "e", "f")}));
    Reading closed = read(s, "START;a,b,c..|d,e,f..|g,h,i..|");
    EXPECT_EQ(closed.rows,
              (std::vector<QStringList>{row(""), row("a", "b", "c"), row("d", "e", "f"), row("g", "h", "i")}));

    // Skipping cycles by number; the first field's separator is found in any case.
    auto skip = settings(3, {{0, 0}, {1, 1}, {2, 2}}, "x", "|");
    skip.KENZ1NR = "1";
    EXPECT_EQ(read(skip, "axbxc..|dXexf..|").rows, (std::vector<QStringList>{row(""), row("d", "e", "f")}));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(MeasurementFile, LayoutCDamagedCycleAndMissingStart)
{
    auto s = settings(3, {{0, 0}, {1, 1}, {2, 2}}, ",", "|");
    s.KENZ1KZ = "S";
    {
        vb::ScriptedMessages boxes;
        boxes.answer(vb::vbOK);
        Reading r = read(s, "S;a,b..|c,d,e..|");
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, "ZyklusNr. 0 ist beschädigt!");
        EXPECT_EQ(r.rows, (std::vector<QStringList>{row(""), row("c", "d", "e")}));
    }
    vb::ScriptedMessages boxes;
    // Without a skip count or a marker there is no start position: a fault once a cycle
    // is there, a regular end when the line holds none.
    s.KENZ1KZ.clear();
    EXPECT_EQ(read(s, "a,b,c..|").error, vb::err::InvalidCall);
    EXPECT_EQ(read(s, "a,b,c..").error, 0);
    EXPECT_TRUE(boxes.boxes().empty());
}

// ------------------------------------------------------------------ shared rules

TEST(MeasurementFile, FieldsAtOnePositionFillEachTheirColumn)
{
    vb::ScriptedMessages boxes;
    auto s = settings(3, {{1, 1}, {1, 2}}, ";");
    s.fields.push_back(ImportField{}); // no position: takes no value
    Reading r = read(s, "a; b ;c..\n");
    EXPECT_EQ(r.rows, (std::vector<QStringList>{row(""), row("", "b", "b")})) << "values are trimmed";
}

TEST(MeasurementFile, LayoutFollowsTheSeparators)
{
    EXPECT_EQ(input::layoutOf(settings(1, {})), input::FileLayout::A);
    EXPECT_EQ(input::layoutOf(settings(1, {}, {}, "|")), input::FileLayout::A);
    EXPECT_EQ(input::layoutOf(settings(1, {}, ";")), input::FileLayout::B);
    EXPECT_EQ(input::layoutOf(settings(1, {}, ";", "|")), input::FileLayout::C);
    EXPECT_EQ(input::separatorFromCode("<BLANK>"), " ");
    EXPECT_EQ(input::separatorFromCode("<TAB>"), "\t");
    EXPECT_EQ(input::separatorFromCode("<tab>"), "<tab>");
    EXPECT_EQ(input::separatorFromCode(";"), ";");
}
