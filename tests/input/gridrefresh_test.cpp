// The grid editor's refresh (formats, elapsed time by reference row) and its row filter.
#include "flxfixture.h"

#include "platform/vb/runtime.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>
#include <optional>

using flxtest::Host;
using input::FlxValue;

namespace {

// Runs the grid editor's refresh and row filter on small grids and compares the resulting columns
// with tables of expected text. The helpers set up column types and formats, then fill the data
// rows below header row 0; each test next makes one editor call and reads a column back. Message
// boxes and input prompts are served by a scripted queue, so answers have to be queued before the
// editor call that asks for them. The German locale is set wherever decimal commas or dates matter
// to the result.
const vb::Variant I(int v) { return vb::Variant(int16_t(v)); }

// Columns: 0 date, 1 time, 2 group or value, 3 elapsed time; types as given.
void layout(Host& h, std::initializer_list<int> types, const FlxValue& formats = {})
{
    h.editor.ELSB({I(15), I(15), I(15), I(15)});
    input::VariantList t;
    for (int x : types)
        t.push_back(I(x));
    h.editor.ELSTYP(FlxValue::variantArray(t));
    // Without formats the call is left out altogether, so those tests see the elapsed time as
    // plain numbers such as "15" rather than "15,0".
    if (!formats.isEmpty())
        h.editor.ELFORMAT(formats);
}

// Short rows are allowed: only the leading cells given are written, so {"", "08:00:00"} leaves
// columns 2 and 3 as they were.
void fill(Host& h, const std::vector<QStringList>& rows)
{
    // One row more than the data, because row 0 is the header; data row r of the list lands in
    // grid row r + 1.
    h.g().setRows(1 + int(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            h.g().setTextMatrix(int(r) + 1, c, rows[r][c]);
}

// Rows 1 .. n of a one-column grid hold their own numbers.
void numbered(Host& h, int n)
{
    // Since each cell holds its original row number, the texts left after filtering tell which
    // rows survived, even though the grid has closed up.
    h.editor.ELSB({I(15)});
    h.g().setRows(n + 1);
    for (int r = 1; r <= n; ++r)
        h.g().setTextMatrix(r, 0, QString::number(r));
}

QStringList numbers(std::initializer_list<int> v)
{
    QStringList out;
    for (int x : v)
        out << QString::number(x);
    return out;
}

} // namespace

// The reference row decides what each time is measured from. With 08:00, 08:15 and 09:00, the
// previous row gives 0, 15, 45 and the first row gives 0, 15, 60. Times yield minutes, and dates
// alone yield days.
TEST(GridRefresh, ElapsedTimeAgainstTheReferenceRow)
{
    vb::ScriptedMessages boxes;
    vb::LocaleScope german(vb::Locale::german());
    const struct {
        const char* name;
        std::initializer_list<int> types;
        // Here -1 means the previous row, 0 the first data row and a positive value the column
        // that holds the group. With -2 the first row still gets "0" but the later row keeps its
        // text.
        int16_t EDET;
        // In the group case, B is measured from the last row of A: 00:20 and 00:30 less 00:10 give
        // 10 and 20. A row with neither date nor time keeps its text and cannot serve as a
        // reference, so the 08:30 row after it starts again at "0".
        std::vector<QStringList> rows; // date, time, group, elapsed before
        QStringList elapsed;
    } cases[] = {
        {"previous row", {0, 5, 0, 6}, -1,
         {{"", "08:00:00"}, {"", "08:15:00"}, {"", "09:00:00"}}, {"0", "15", "45"}},
        {"first row", {0, 5, 0, 6}, 0,
         {{"", "08:00:00"}, {"", "08:15:00"}, {"", "09:00:00"}}, {"0", "15", "60"}},
        {"across midnight", {4, 5, 0, 6}, 0,
         {{"01.01.2003", "23:00:00"}, {"02.01.2003", "01:00:00"}}, {"0", "120"}},
        {"dates only, in days", {4, 0, 0, 6}, -1,
         {{"01.01.2003"}, {"11.01.2003"}}, {"0", "10"}},
        {"groups", {0, 5, 0, 6}, 2,
         {{"", "00:00:00", "A"}, {"", "00:10:00", "A"}, {"", "00:20:00", "B"}, {"", "00:30:00", "B"}},
         {"0", "10", "10", "20"}},
        {"a row without date and time keeps its text", {0, 5, 0, 6}, -1,
         {{"", "08:00:00"}, {"", "", "", "x"}, {"", "08:30:00"}}, {"0", "x", "0"}},
        {"fractions of a minute", {0, 5, 0, 6}, -1,
         {{"", "08:00:00"}, {"", "08:00:30"}}, {"0", "0,5"}},
        {"no reference row below -1", {0, 5, 0, 6}, -2,
         {{"", "08:00:00", "", "a"}, {"", "08:00:30", "", "b"}}, {"0", "b"}},
    };
    for (const auto& c : cases) {
        Host h(4);
        layout(h, c.types);
        h.editor.EDET(c.EDET);
        fill(h, c.rows);
        h.editor.AKTUALISIEREN();
        EXPECT_EQ(h.column(3), c.elapsed) << c.name;
    }
    // The refresh reports errors through a message box, so an empty list shows that no case ran
    // into one.
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(GridRefresh, FormatsApplyToDataCellsAndTheElapsedColumn)
{
    vb::ScriptedMessages boxes;
    vb::LocaleScope german(vb::Locale::german());
    Host h(4);
    // The format strings use a point whatever the locale; the German comma appears only in the
    // result, as in "1,50".
    layout(h, {0, 5, 0, 6}, {"", "", "#0.00", "0.0"});
    // The number in the header would become "7,00" if the refresh formatted row 0 as well.
    h.g().setTextMatrix(0, 2, "7");
    fill(h, {{"", "08:00:00", "1,5"}, {"", "08:15:00", ""}, {"", "08:20:00", "2"}});
    h.editor.AKTUALISIEREN();
    EXPECT_EQ(h.g().textMatrix(0, 2), "7") << "the header row is no data";
    EXPECT_EQ(h.column(2), (QStringList{"1,50", "", "2,00"}));
    // No reference row is set here, and the values follow the previous row: 08:20 less 08:15 gives
    // "5,0". The first row's "0" is written without the format.
    EXPECT_EQ(h.column(3), (QStringList{"0", "15,0", "5,0"}));

    // Without an elapsed-time column only formats and numbers are rewritten.
    Host plain(4);
    // Type 1 in column 0 makes the refresh number the rows, starting at 0 for the first data row.
    layout(plain, {1, 0, 0, 0}, {"", "", "#0.00", ""});
    // "1.5" is no number in German: it keeps its text rather than becoming the day count of 1 May.
    fill(plain, {{"", "08:00:00", "3"}, {"", "08:15:00", "x"}, {"", "", "1.5"}, {"", "", "1.500"}});
    plain.editor.AKTUALISIEREN();
    EXPECT_EQ(plain.column(0), (QStringList{"0", "1", "2", "3"}));
    // The point is the German thousands separator, so "1.500" reads as 1500 and becomes "1500,00".
    EXPECT_EQ(plain.column(2), (QStringList{"3,00", "x", "1.5", "1500,00"}));
    EXPECT_EQ(plain.column(3), (QStringList{"", "", "", ""}));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(GridRefresh, AnErrorShowsTheRefreshBoxAndCancelLeaves)
{
    vb::ScriptedMessages boxes;
    Host h(4);
    layout(h, {0, 5, 0, 6});
    h.editor.EDET(9); // a group column the grid does not have
    fill(h, {{"", "08:00:00"}, {"", "08:15:00"}, {"", "08:30:00"}});
    // Queued before the refresh, because the box is answered while AKTUALISIEREN is still running.
    boxes.answer(vb::vbCancel);
    h.editor.AKTUALISIEREN();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "MSFlexGrid / Aktulisieren");
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith("Laufzeit-Error: "));
    // The first row needs no group comparison and has its "0" before the error occurs; Cancel
    // keeps that value and leaves the remaining rows blank.
    EXPECT_EQ(h.column(3), (QStringList{"0", "", ""}));
}

// The step is Round((last - first) / count), and inside the range only rows whose number is a
// multiple of it stay. Rows 1 to 10 with count 4 give 9 / 4 = 2.25, so step 2; rows 11 and 12 lie
// outside the range and stay too.
TEST(RowFilter, KeepsTheRowsWhoseNumberIsAMultipleOfTheStep)
{
    // Halves round to the even number: 5 to 10 with count 2 gives 2.5 and step 2, which keeps 6, 8
    // and 10. Entries lose their fraction, so "10,7" ends the range at 10 and row 11 survives.
    // From -5 to 15 with count 5 the step is 20 / 5 = 4, though the grid has only 12 data rows.
    const struct {
        const char* name;
        int rows;
        std::vector<std::optional<QString>> entries; // first, last, count
        QStringList kept;
    } cases[] = {
        {"100 rows to 10", 100, {"1", "100", "10"}, numbers({10, 20, 30, 40, 50, 60, 70, 80, 90, 100})},
        {"Round(2.25) = 2 keeps five", 12, {"1", "10", "4"}, numbers({2, 4, 6, 8, 10, 11, 12})},
        {"multiples count from row 0", 12, {"5", "10", "2"}, numbers({1, 2, 3, 4, 6, 8, 10, 11, 12})},
        {"the default count keeps all", 12, {"1", "10", "10"}, numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})},
        {"whole parts of the entries", 12, {"1,9", "10,7", "4,5"}, numbers({2, 4, 6, 8, 10, 11, 12})},
        // The step comes from the typed numbers, not from the rows the grid has.
        {"last beyond the grid", 50, {"1", "100", "10"}, numbers({10, 20, 30, 40, 50})},
        {"first above the data rows", 12, {"-5", "15", "5"}, numbers({4, 8, 12})},
        {"first and last both outside", 12, {"-9", "999", "252"}, numbers({4, 8, 12})},
        {"a range wholly beyond the grid touches nothing", 12, {"20", "40", "5"},
         numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})},
    };
    vb::LocaleScope german(vb::Locale::german());
    for (const auto& c : cases) {
        vb::ScriptedMessages boxes;
        for (const auto& e : c.entries)
            boxes.answerInput(e);
        Host h(1);
        numbered(h, c.rows);
        h.editor.ZEILENFILTER();
        EXPECT_EQ(h.column(0), c.kept) << c.name;
        // A prompt that was skipped would leave its queued answer behind.
        EXPECT_EQ(boxes.pending(), 0) << c.name;
        // Input prompts are recorded as boxes too, so three entries are just the questions for
        // first, last and count.
        EXPECT_EQ(boxes.boxes().size(), 3u) << c.name << ": no message";
    }
}

TEST(RowFilter, PromptsAndRefusals)
{
    vb::LocaleScope german(vb::Locale::german());
    const QString title = "MSFlexGrid / Zeilenfilter";
    // The prompts with their defaults.
    {
        vb::ScriptedMessages boxes;
        boxes.answerInput("2");
        boxes.answerInput("8");
        // No value stands for a cancelled input box; the filter treats it as an invalid entry and
        // shows the refusal, which the queued Cancel then ends.
        boxes.answerInput(std::nullopt);
        boxes.answer(vb::vbCancel);
        Host h(1);
        numbered(h, 12);
        h.editor.ZEILENFILTER();
        ASSERT_EQ(boxes.boxes().size(), 4u);
        const auto& b = boxes.boxes();
        EXPECT_EQ(b[0].text, "Erste Zeile: ");
        EXPECT_EQ(b[0].title, "Zeilenfilter");
        EXPECT_EQ(b[0].defaultText, "1");
        EXPECT_EQ(b[1].text, "Letzte Zeile: ");
        EXPECT_EQ(b[1].defaultText, "12");
        EXPECT_EQ(b[2].text, "Reduzierte Zeilenanzahl: ");
        // The default is last - first + 1, here 8 - 2 + 1 = 7, the size of the range.
        EXPECT_EQ(b[2].defaultText, "7");
        EXPECT_EQ(b[3].text, "Ungültige Angabe für die reduzierte Zeilenanzahl!");
        EXPECT_EQ(b[3].style, vb::vbOKCancel | vb::vbExclamation);
        EXPECT_EQ(b[3].title, title);
        EXPECT_EQ(h.column(0).size(), 12) << "Cancel ends the filter without a change";
    }
    // The default count follows the typed numbers, also beyond the grid.
    {
        vb::ScriptedMessages boxes;
        boxes.answerInput("-3");
        boxes.answerInput("100");
        boxes.answerInput(std::nullopt);
        boxes.answer(vb::vbCancel);
        Host h(1);
        numbered(h, 12);
        h.editor.ZEILENFILTER();
        ASSERT_EQ(boxes.boxes().size(), 4u);
        // 100 - (-3) + 1 = 104, so the typed limits are not cut to the 12 data rows first.
        EXPECT_EQ(boxes.boxes()[2].defaultText, "104");
    }
    // Entries refused: OK asks again, Cancel ends.
    const struct {
        const char* name;
        std::vector<std::optional<QString>> entries;
        std::vector<int> answers;
        QStringList messages;
        int kept;
    } cases[] = {
        {"first no number, then Cancel", {"eins"}, {vb::vbCancel},
         {"Ungültige Angabe für die Nummer der ersten Zeile!"}, 12},
        {"first cancelled, asked again", {std::nullopt, "1", "12", "6"}, {vb::vbOK},
         {"Ungültige Angabe für die Nummer der ersten Zeile!"}, 6},
        {"last no number, asked again", {"1", "", "12", "6"}, {vb::vbOK},
         {"Ungültige Angabe für die Nummer der letzten Zeile!"}, 6},
        {"a count of 0, then a count whose step is 0, then a good one", {"1", "12", "0", "30", "6"},
         {vb::vbOK, vb::vbOK},
         {"Ungültige Angabe für die reduzierte Zeilenanzahl!", "Ungültige Angabe für die reduzierte Zeilenanzahl!"},
         6},
        {"a negative count", {"1", "12", "-2"}, {vb::vbCancel},
         {"Ungültige Angabe für die reduzierte Zeilenanzahl!"}, 12},
        {"first equal to last leaves no step", {"4", "4", "1"}, {vb::vbCancel},
         {"Ungültige Angabe für die reduzierte Zeilenanzahl!"}, 12},
    };
    for (const auto& c : cases) {
        vb::ScriptedMessages boxes;
        for (const auto& e : c.entries)
            boxes.answerInput(e);
        for (int a : c.answers)
            boxes.answer(a);
        Host h(1);
        numbered(h, 12);
        h.editor.ZEILENFILTER();
        QStringList messages;
        // Prompts and refusals share one list in the order shown, so the prompts are left out
        // before the texts are compared.
        for (const auto& b : boxes.boxes())
            if (!b.input) {
                messages << b.text;
                EXPECT_EQ(b.title, title) << c.name;
            }
        EXPECT_EQ(messages, c.messages) << c.name;
        EXPECT_EQ(h.column(0).size(), c.kept) << c.name;
        EXPECT_EQ(boxes.pending(), 0) << c.name;
    }
}
