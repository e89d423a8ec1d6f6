// The grid editor: binding and descriptors, index numbering, headers, commit checks, rows,
// clipboard, fill handle and tooltips.
#include "flxfixture.h"

#include "platform/vb/runtime.h"

#include <QApplication>
#include <QClipboard>
#include <cfloat>
#include <functional>
#include <gtest/gtest.h>

using flxtest::Host;
using input::FlxValue;

namespace {

// Drives the grid editor through a Host that joins it to a grid, a text box, a list box and a
// header picture. A test sets the column descriptors, picks the current cell, opens an overlay
// with BEARBEITEN and commits it with EINFUEGEN. Both take a key code, where -1 stands for the
// clipboard and -2 for the fill handle. Runtime errors inside the editor mostly end in message
// boxes, which ScriptedMessages records and answers from a queue. Numbers are passed as 16-bit
// Integers because the editor's arithmetic depends on the variant's type.
const vb::Variant I(int v) { return vb::Variant(int16_t(v)); }

// Builds the value for ELSTYP, one code per column. Codes 1 to 3 are index levels, 0 is an
// ordinary value, 4 a date, 5 a time and 7 a column with a list.
FlxValue types(std::initializer_list<int> t)
{
    input::VariantList v;
    for (int x : t)
        v.push_back(I(x));
    return FlxValue::variantArray(v);
}

} // namespace

// ------------------------------------------------------------------ binding, descriptor

TEST(clsFLX, BindingResetsEveryDescriptorToItsDefaults)
{
    vb::ScriptedMessages boxes;
    Host h(3);
    auto& g = h.g();
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 3);
    EXPECT_EQ(g.fixedCols(), 0);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(g.colWidth(c), 850);
        EXPECT_EQ(g.textMatrix(0, c), QString("I%1").arg(c + 1));
        EXPECT_EQ(h.editor.ELSTTT().at(c), vb::Variant(QString("SpaltenNr.%1").arg(c + 1)));
        EXPECT_EQ(h.editor.ELSTYP().at(c), I(0));
        EXPECT_EQ(g.colAlignment(c), grid::AlignRightCenter);
        EXPECT_EQ(g.fixedAlignment(c), grid::AlignCenterCenter);
    }
    EXPECT_TRUE(h.editor.EBOH());
    EXPECT_EQ(h.editor.EDET(), -1);
    EXPECT_EQ(g.font().family(), "Arial");
    EXPECT_EQ(g.font().pointSizeF(), 11.0);
    EXPECT_EQ(g.foreColor(), 0);
    const auto& fonts = h.editor.SCHRIFTTABELLE().slot;
    ASSERT_TRUE(fonts[4] && fonts[5] && fonts[3]);
    EXPECT_EQ(fonts[4]->size, 9.0f) << "11 / 1.175 = 9.36";
    EXPECT_EQ(fonts[5]->name, "Symbol");
    EXPECT_EQ(fonts[2]->size, 11.0f);
    EXPECT_EQ(g.rowHeight(0), g.cellHeight()) << "no second header line yet";
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(clsFLX, WidthsTurnIntoTwipsInTheWidthsPrecision)
{
    // At 56.7 twips per millimetre, 12.5 gives 708.75 and rounds to 709 either way. 15 gives
    // 850.5, a tie, so the variant's type decides: an Integer or a Single ends at 850, a Long at
    // 851.
    struct Case { vb::Variant mm; int twips; };
    const Case cases[] = {
        {I(15), 850},                 // 850.5 in single precision, halves to even
        {vb::Variant(15.0f), 850},
        {vb::Variant(12.5), 709},     // double precision: 708.75
        {vb::Variant(12.5f), 709},
        {vb::Variant(int32_t(15)), 851}, // a Long multiplies in double precision
    };
    Host h(1);
    for (const Case& k : cases) {
        h.editor.ELSB(FlxValue::variantArray({k.mm}));
        EXPECT_EQ(h.g().colWidth(0), k.twips) << vb::CStr(k.mm).toStdString();
    }
}

TEST(clsFLX, ReassigningWidthsResetsTheDescriptorButKeepsTheSecondHeaderLine)
{
    vb::ScriptedMessages boxes;
    Host h(6);
    h.editor.ELST2({"a", "b", "c", "d", "e", "f"});
    h.editor.ELST1({"A", "B", "C", "D", "E", "F"});
    h.editor.ELSTYP(types({1, 2, 0, 0, 0, 0}));
    // The number of widths sets the number of columns. Going from six to four also drops the
    // types, so no column stays fixed, and the first header line returns to I1 to I4; only the
    // second line survives, still with six entries.
    h.editor.ELSB({I(10), I(10), I(10), I(10)});
    EXPECT_EQ(h.g().cols(), 4);
    EXPECT_EQ(h.g().fixedCols(), 0);
    EXPECT_EQ(h.g().textMatrix(0, 3), "I4");
    EXPECT_EQ(h.editor.ELST2().ubound(), 5);
    EXPECT_EQ(h.g().rowHeight(0), 2 * h.g().cellHeight()) << "two header lines";
}

TEST(clsFLX, AlignmentCodes)
{
    vb::ScriptedMessages boxes; // no box may block the test
    Host h(3);
    // Code 3 sets nothing, so the column first gets an alignment that binding never gives; finding
    // it again shows that it was left alone.
    h.g().setColAlignment(2, grid::AlignCenterTop);
    h.editor.ELA(FlxValue::variantArray({vb::Variant(), I(1), I(3)}));
    EXPECT_EQ(h.g().colAlignment(0), grid::AlignLeftCenter) << "empty aligns left";
    EXPECT_EQ(h.g().colAlignment(1), grid::AlignCenterCenter);
    EXPECT_EQ(h.g().colAlignment(2), grid::AlignCenterTop) << "3 leaves it";
    EXPECT_EQ(h.g().fixedAlignment(2), grid::AlignCenterCenter);
}

TEST(clsFLX, SecondHeaderLineSetsTheHeaderRowHeight)
{
    vb::ScriptedMessages boxes; // no box may block the test
    Host h(2);
    const int cell = h.g().cellHeight();
    h.editor.ELST2({"Nr.", "[m]"});
    h.editor.SCHRIFTEINSTELLUNGEN();
    EXPECT_EQ(h.g().rowHeight(0), 2 * cell);
    // 999 matches neither one nor two cell heights, so it tells a row that was left alone from one
    // that was set again.
    h.g().setRowHeight(0, 999);
    h.editor.ELST2(FlxValue("[m]")); // a single text: the row keeps its height
    h.editor.SCHRIFTEINSTELLUNGEN();
    EXPECT_EQ(h.g().rowHeight(0), 999);
    h.editor.ELST2(FlxValue());
    h.editor.SCHRIFTEINSTELLUNGEN();
    EXPECT_EQ(h.g().rowHeight(0), cell);
}

TEST(clsFLX, CoupledEditorIsCreatedOnceAndMatrixAddressesRowFirst)
{
    vb::ScriptedMessages boxes; // no box may block the test
    Host h(3);
    // Asking for the coupled editor creates it when there is none, so the result is never null
    // here, but it has no grid until one is bound. The second request must return the same object,
    // or its settings would be lost.
    input::clsFLX* k = h.editor.EFLXK();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->EFLX(), nullptr);
    EXPECT_EQ(h.editor.EFLXK(), k);

    h.g().setRows(4);
    input::VariantMatrix m(4, std::vector<vb::Variant>(3));
    // Only this element is filled. Indexes taken column first would read m[1][2], which is empty,
    // and the comparison below would fail.
    m[2][1] = vb::Variant(2.5);
    h.editor.EMATRIX(2, 1, m);
    EXPECT_EQ(h.g().textMatrix(2, 1), vb::CStr(vb::Variant(2.5)));
    EXPECT_EQ(h.editor.EMATRIX(2, 1), h.g().textMatrix(2, 1));
}

TEST(clsFLX, AssignmentErrorsShowTheEditorsBox)
{
    vb::ScriptedMessages boxes;
    boxes.answer(vb::vbOK);
    boxes.answer(vb::vbCancel);
    Host h(3);
    h.editor.ELST1({"A"}); // too short: column 1 fails, OK goes on, column 2 fails, Cancel
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].title, "MSFlexGrid / LST1");
    EXPECT_EQ(boxes.boxes()[0].style, vb::vbOKCancel | vb::vbExclamation);
    // Error 9 is a subscript out of range. Column 0 was written before the failure, and its text
    // stays.
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith("Laufzeit-Error: 9\r\n"));
    EXPECT_EQ(h.g().textMatrix(0, 0), "A");
}

// ------------------------------------------------------------------ index numbering

TEST(clsFLX, NumberingRunsLikeAnOdometer)
{
    struct Case {
        const char* name;
        std::vector<int> types;
        std::function<void(input::clsFLX&, grid::GridModel&)> setup;
        int fixedCols;
        int rows;
        std::vector<QStringList> columns; // expected data cells of columns 0, 1, ...
    };
    // Index columns count like digits, with the highest level turning fastest. In the case with
    // two levels from 1 and a wrap at 3, five data rows read 1/1, 1/2, 1/3, 2/1, 2/2: level 2
    // falls back to its start value, and level 1 goes up by one.
    const Case cases[] = {
        {"one level from 0", {1, 0, 0},
         [](auto& e, auto& g) { g.setRows(4); e.NUMMERIEREN(); }, 1, 4, {{"0", "1", "2"}}},
        {"two levels 1..3", {1, 2, 0},
         [](auto& e, auto& g) {
             // Start values are given from level 1 on, wrap values only from level 2 on, because
             // level 1 has no wrap. Setting a wrap also sizes the grid to one full cycle: a header
             // and 3 rows make 4.
             e.ELINDEXMIN({I(1), I(1)});
             e.ELINDEXMAX(FlxValue(I(3)));
             EXPECT_EQ(g.rows(), 4);
             g.setRows(6);
             e.NUMMERIEREN();
         },
         2, 6, {{"1", "1", "1", "2", "2"}, {"1", "2", "3", "1", "2"}}},
        {"three levels", {1, 2, 3, 0},
         [](auto& e, auto& g) {
             // A full cycle is the product of the wrapping levels: 2 values on level 2 times 2 on
             // level 3, plus the header, makes the 5 rows expected below.
             e.ELINDEXMIN({I(1), I(1), I(1)});
             e.ELINDEXMAX({I(2), I(2)});
             EXPECT_EQ(g.rows(), 5);
             g.setRows(6);
             e.NUMMERIEREN();
         },
         3, 6,
         {{"1", "1", "1", "1", "2"}, {"1", "1", "2", "2", "1"}, {"1", "2", "1", "2", "1"}}},
        {"no wrap value, level 2 from 0", {1, 2, 0},
         [](auto& e, auto& g) { g.setRows(4); e.NUMMERIEREN(); }, 2, 4,
         {{"0", "1", "2"}, {"0", "0", "0"}}},
        {"no wrap value, level 2 from 1", {1, 2, 0},
         [](auto& e, auto& g) { g.setRows(4); e.ELINDEXMIN({I(0), I(1)}); }, 2, 4,
         {{"1", "2", "3"}, {"1", "1", "1"}}},
        {"level 3 without level 2", {1, 3, 0},
         [](auto& e, auto& g) { g.setRows(3); g.setTextMatrix(1, 1, "keep"); e.NUMMERIEREN(); }, 1, 3,
         {{"0", "1"}, {"keep", ""}}},
        {"no level 1", {0, 2, 3},
         [](auto& e, auto& g) { g.setRows(3); e.NUMMERIEREN(); }, 0, 3, {{"", ""}, {"", ""}}},
        {"a Long start value changes nothing", {1, 0},
         [](auto& e, auto& g) {
             // The Integer 4 numbers the rows 4 and 5. The Long 9 that follows is passed over
             // without a box, so the type of a start value matters as well as its size.
             g.setRows(3);
             e.ELINDEXMIN(FlxValue(I(4)));
             e.ELINDEXMIN(FlxValue(vb::Variant(int32_t(9))));
         },
         1, 3, {{"4", "5"}}},
        {"start then wrap sets the rows", {1, 2},
         [](auto& e, auto&) { e.ELINDEXMIN({I(5), I(0)}); e.ELINDEXMAX(FlxValue(I(9))); }, 2, 11,
         {{"5", "5", "5", "5", "5", "5", "5", "5", "5", "5"},
          {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}}},
        {"empty wrap value leaves one data row", {1, 0},
         [](auto& e, auto& g) { g.setRows(7); e.ELINDEXMAX(FlxValue()); }, 1, 2, {{"0"}}},
        {"types again: start values back to 0, wraps and rows kept", {1, 2},
         [](auto& e, auto& g) {
             // Setting the types again puts both starts back to 0 while the wrap at 2 remains.
             // Level 2 then has the three values 0, 1 and 2, just filling the three data rows
             // while level 1 stays at 0.
             e.ELINDEXMIN({I(3), I(1)});
             e.ELINDEXMAX(FlxValue(I(2)));
             g.setRows(4);
             e.ELSTYP(types({1, 2}));
         },
         2, 4, {{"0", "0", "0"}, {"0", "1", "2"}}},
    };
    for (const Case& k : cases) {
        vb::ScriptedMessages boxes;
        Host h(int(k.types.size()));
        input::VariantList t;
        for (int x : k.types)
            t.push_back(I(x));
        // The types must be set before the setup runs, as they decide which columns the start and
        // wrap values apply to, and setting them again would put the start values back to 0.
        h.editor.ELSTYP(FlxValue::variantArray(t));
        k.setup(h.editor, h.g());
        EXPECT_EQ(h.g().fixedCols(), k.fixedCols) << k.name;
        EXPECT_EQ(h.g().rows(), k.rows) << k.name;
        for (size_t c = 0; c < k.columns.size(); ++c)
            EXPECT_EQ(h.column(int(c)), k.columns[c]) << k.name << " column " << c;
        EXPECT_TRUE(boxes.boxes().empty()) << k.name;
    }
}

TEST(clsFLX, CounterPassingTheIntegerRangeRaisesOverflowInsteadOfWrapping)
{
    vb::ScriptedMessages boxes;
    boxes.answer(vb::vbOK);
    Host h(2);
    h.editor.ELSTYP(types({1, 0}));
    h.g().setRows(4);
    // This first run writes 0, 1 and 2, so the rows hold known numbers before the failing run. The
    // 2 that remains at the end shows that the row which overflowed was never written.
    h.editor.NUMMERIEREN();
    h.editor.ELINDEXMIN(FlxValue(I(32766)));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "MSFlexGrid / LINDEXMIN");
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith("Laufzeit-Error: 6\r\n"));
    EXPECT_EQ(h.column(0), (QStringList{"32766", "32767", "2"}))
        << "the third row keeps its number from before; nothing wraps to -32768";
}

TEST(clsFLX, WrapValueBelowTheStartValueKeepsTheHeaderRow)
{
    vb::ScriptedMessages boxes;
    boxes.answer(vb::vbOK);
    Host h(2);
    h.editor.ELSTYP(types({1, 2}));
    h.editor.ELINDEXMIN({I(1), I(5)});
    h.editor.ELINDEXMAX(FlxValue(I(2))); // 2 - 5 + 1 rows per cycle: none
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "MSFlexGrid / ELINDEXMAX");
    // The cycle would have 2 - 5 + 1 = -2 rows, and with the header -1. The grid refuses this with
    // error 380, an invalid property value, and keeps its header and one data row.
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith("Laufzeit-Error: 380\r\n"));
    EXPECT_EQ(h.g().fixedRows(), 1);
    EXPECT_EQ(h.g().rows(), 2);
}

TEST(clsFLX, WrapArrayWithOneElementStopsAtTheSecondAndGoesOnWithTheRows)
{
    vb::ScriptedMessages boxes;
    boxes.answer(vb::vbOK);
    Host h(3);
    h.editor.ELSTYP(types({1, 2, 3}));
    h.editor.ELINDEXMIN({I(1), I(1), I(1)});
    h.editor.ELINDEXMAX({I(2), I(2)});
    h.editor.ELINDEXMAX({I(3)}); // element 1 is missing: M3 stays 2
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "MSFlexGrid / ELINDEXMAX");
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith("Laufzeit-Error: 9\r\n"));
    // The new wrap of 3 for level 2 was taken over before the error and is combined with the old 2
    // for level 3. After OK the rows are still set and renumbered, to 6 data rows below the
    // header.
    EXPECT_EQ(h.g().rows(), 1 + 3 * 2);
    EXPECT_EQ(h.column(1), (QStringList{"1", "1", "2", "2", "3", "3"}));
    EXPECT_EQ(h.column(2), (QStringList{"1", "2", "1", "2", "1", "2"}));
}

TEST(clsFLX, AnUnboundEditorFailsWhereItTouchesTheGrid)
{
    vb::ScriptedMessages boxes;
    boxes.answer(vb::vbOK);
    input::clsFLX e;
    e.ELINDEXMIN(FlxValue(I(1)));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "MSFlexGrid / LINDEXMIN");
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith("Laufzeit-Error: 91\r\n"));
    // Setting a property reports the missing grid, error 91, in a box and returns, whereas
    // NUMMERIEREN lets the exception through. Code that calls it directly has to catch the error
    // itself.
    try {
        e.NUMMERIEREN();
        ADD_FAILURE() << "numbering without a grid must fail";
    } catch (const vb::RtError& err) {
        EXPECT_EQ(err.number(), vb::err::ObjectVariable);
    }
}

// ------------------------------------------------------------------ editing and commit

namespace {

// Types into the open text box and commits with Enter.
void typeAndCommit(Host& h, const QString& t)
{
    h.txt->setText(t);
    h.editor.EINFUEGEN(13);
}

} // namespace

TEST(clsFLX, IndexColumnWithLimitsRefusesFractionsAndValuesOutOfRange)
{
    // The locale must be German before anything is typed: "2,5" then reads as two and a half and
    // is refused as a fraction, not as text that is no number.
    vb::LocaleScope de(vb::Locale::german());
    vb::ScriptedMessages boxes;
    Host h(2);
    h.editor.ELST1({"Nr", "Stufe"});
    h.editor.ELSTYP(types({0, 2})); // a level-2 column without level 1 stays editable
    h.editor.ELMIN({I(0), I(1)});
    h.editor.ELMAX({I(0), I(10)});
    h.g().setCol(1);
    h.g().setText("3");
    // Key 0 opens the text box with the cell's own text, all selected, so the next key replaces
    // it.
    h.editor.BEARBEITEN(0);
    ASSERT_FALSE(h.txt->isHidden());
    EXPECT_EQ(h.txt->text(), "3");
    EXPECT_EQ(h.txt->selectedText(), "3");

    // Each input breaks one rule only: 2.5 lies within 1 to 10 but is not whole, and 11 is whole
    // but too large. This ties each box to its own check.
    typeAndCommit(h, "2,5");
    typeAndCommit(h, "11");
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text, "Eingegeber Wert ist keine ganze Zahl!");
    EXPECT_EQ(boxes.boxes()[1].text,
              "Zahlenwert außerhalb der vorgegeben Schranken:\r\nMinimum: 1, Maximum: 10");
    for (const auto& b : boxes.boxes()) {
        EXPECT_EQ(b.title, "MSFlexGrid / Indexspalte Stufe");
        EXPECT_EQ(b.style, vb::vbExclamation);
    }
    EXPECT_FALSE(h.txt->isHidden()) << "a refused value keeps the box open";
    EXPECT_EQ(h.g().textMatrix(1, 1), "3");

    typeAndCommit(h, "7");
    EXPECT_TRUE(h.txt->isHidden());
    EXPECT_EQ(h.g().textMatrix(1, 1), "7");
    EXPECT_EQ(boxes.boxes().size(), 2u);
}

TEST(clsFLX, CommitChecksByColumnType)
{
    vb::LocaleScope de(vb::Locale::german());
    struct Case {
        const char* name;
        int type;
        vb::Variant min, max, format;
        QString typed;
        QString cell;    // the cell afterwards
        QString message; // empty: no box
    };
    // Limits bring in the test for a number; without them any text is accepted, even when a format
    // is set. A value that passes is then rewritten by the format, so "1.500" with a German group
    // point becomes 1500,00. A cell that still reads "old" means the input was refused.
    const Case cases[] = {
        {"value without limits takes any text", 0, {}, {}, {}, "abc", "abc", ""},
        {"value with limits refuses text", 0, I(0), I(100), {}, "abc", "old",
         "Eingegeber Wert ist kein gültiges Zahlenformat!"},
        {"blanks pass the check and stay", 0, I(0), I(100), {}, " 5 ", " 5 ", ""},
        {"format rewrites the value", 0, {}, {}, vb::Variant("#0.00"), "2,5", "2,50", ""},
        {"a grouped number is one", 0, I(0), I(10000), vb::Variant("#0.00"), "1.500", "1500,00", ""},
        {"a decimal point is no number in German", 0, I(0), I(100), vb::Variant("#0.00"), "1.5", "old",
         "Eingegeber Wert ist kein gültiges Zahlenformat!"},
        // not the day count of 1 May, which "1.5" is as a date
        {"format leaves what is no number as typed", 0, {}, {}, vb::Variant("#0.00"), "1.5", "1.5", ""},
        // limits that any Single passes: only the test for a number
        {"the widest limits take any number", 0, vb::Variant(-FLT_MAX), vb::Variant(FLT_MAX), vb::Variant("#0.00"),
         "-1.234,5", "-1234,50", ""},
        {"the widest limits refuse what is no number", 0, vb::Variant(-FLT_MAX), vb::Variant(FLT_MAX), {}, "1.5",
         "old", "Eingegeber Wert ist kein gültiges Zahlenformat!"},
        {"a date column formats a date", 4, {}, {}, vb::Variant("dd.mm.yy"), "1.5.2026", "01.05.26", ""},
        {"empty text empties the cell unchecked", 4, {}, {}, vb::Variant("#0.00"), "", "", ""},
        {"date column refuses what is no date", 4, {}, {}, {}, "abc", "old",
         "Eingegeber Wert ist kein gültiges Datums- oder Zeitformat!"},
        {"date column takes a date", 4, {}, {}, {}, "24.12.2026", "24.12.2026", ""},
        {"time column refuses text", 5, {}, {}, {}, "x", "old",
         "Eingegeber Wert ist kein gültiges Datums- oder Zeitformat!"},
    };
    for (const Case& k : cases) {
        vb::ScriptedMessages boxes;
        Host h(2);
        h.editor.ELST1({"A", "B"});
        h.editor.ELSTYP(types({0, k.type}));
        // The arrays are indexed by column, so an empty entry stands in for column 0. An empty
        // limit means no limit, which is also what the cases with {} pass for column 1.
        h.editor.ELMIN(FlxValue::variantArray({{}, k.min}));
        h.editor.ELMAX(FlxValue::variantArray({{}, k.max}));
        h.editor.ELFORMAT(FlxValue::variantArray({{}, k.format}));
        h.g().setCol(1);
        h.g().setText("old");
        h.editor.BEARBEITEN(0);
        typeAndCommit(h, k.typed);
        EXPECT_EQ(h.g().textMatrix(1, 1), k.cell) << k.name;
        // An empty message stands for an accepted value, and accepting must also close the text
        // box. In the other cases there must be exactly one box, and its title names the kind of
        // column and its header.
        if (k.message.isEmpty()) {
            EXPECT_TRUE(boxes.boxes().empty()) << k.name;
            EXPECT_TRUE(h.txt->isHidden()) << k.name;
        } else {
            ASSERT_EQ(boxes.boxes().size(), 1u) << k.name;
            EXPECT_EQ(boxes.boxes()[0].text, k.message) << k.name;
            const QString column = k.type == 4 ? "Datumsspalte B" : k.type == 5 ? "Uhrzeitspalte B" : "Spalte B";
            EXPECT_EQ(boxes.boxes()[0].title, "MSFlexGrid / " + column) << k.name;
        }
    }
}

TEST(clsFLX, UnreadableLimitShowsTheBoxAndOkCommitsWithoutIt)
{
    vb::LocaleScope de(vb::Locale::german());
    vb::ScriptedMessages boxes;
    boxes.answer(vb::vbOK);
    Host h(2);
    h.editor.ELST1({"A", "B"});
    h.editor.ELMIN(FlxValue::variantArray({{}, vb::Variant("abc")}));
    h.editor.ELMAX(FlxValue::variantArray({{}, I(10)}));
    h.g().setCol(1);
    h.editor.BEARBEITEN(0);
    typeAndCommit(h, "5");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "MSFlexGrid / Einfügen");
    // Error 13 is a type mismatch: the minimum "abc" cannot be turned into a number to compare
    // with the typed 5.
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith("Laufzeit-Error: 13\r\n"));
    EXPECT_TRUE(h.txt->isHidden()) << "the overlay does not stay open for good";
    EXPECT_EQ(h.g().textMatrix(1, 1), "5");
}

TEST(clsFLX, KeysThatOpenTheOverlay)
{
    vb::ScriptedMessages boxes; // no box may block the test
    Host h(3);
    h.editor.ELSTYP(types({0, 0, 7}));
    h.editor.ELCBO(2, {"rot", "grün"});
    h.g().setCol(1);
    h.g().setText("12");

    // These are the blank, Backspace, Escape and a control code. Key 0, used elsewhere to open the
    // overlay, is not one of them.
    for (int key : {32, 8, 27, 1})
        h.editor.BEARBEITEN(int16_t(key));
    EXPECT_TRUE(h.txt->isHidden()) << "blank and control keys open nothing";
    h.editor.BEARBEITEN(13);
    EXPECT_EQ(h.g().rows(), 2) << "Enter on a cell that is not the last one does nothing";

    h.editor.BEARBEITEN('a');
    EXPECT_FALSE(h.txt->isHidden());
    EXPECT_EQ(h.txt->text(), "a") << "typing replaces the cell's text";
    EXPECT_EQ(h.txt->alignment() & Qt::AlignRight, Qt::AlignRight) << "the cell held a number";
    EXPECT_EQ(h.editor.ESNR(), 1);
    EXPECT_EQ(h.editor.EZNR(), 1);
    h.editor.EINFUEGEN(27); // Escape commits nothing
    EXPECT_FALSE(h.txt->isHidden());
    // Enter stores the "a" before the current cell moves on. The last check of this test relies on
    // it.
    h.editor.EINFUEGEN(13);

    h.g().setCol(2);
    h.g().setText("gr");
    // The code lies above 127, so letters outside ASCII have to open the overlay too. Being a list
    // column, it keeps the cell's "gr" and puts the key behind it, where the text column above
    // replaced its text.
    h.editor.BEARBEITEN(0x00FC); // ü
    EXPECT_TRUE(h.txt->isHidden());
    ASSERT_FALSE(h.cbo->isHidden());
    EXPECT_EQ(h.cbo->count(), 2);
    EXPECT_EQ(h.cbo->currentText(), "grü") << "a list column appends the key";
    h.cbo->setEditText("grün");
    h.editor.EINFUEGEN(13);
    EXPECT_TRUE(h.cbo->isHidden());
    EXPECT_EQ(h.g().textMatrix(1, 2), "grün");
    EXPECT_EQ(h.g().textMatrix(1, 1), "a");
}

TEST(clsFLX, CommitWithoutAnOpenOverlayDoesNothing)
{
    vb::ScriptedMessages boxes; // no box may block the test
    Host h(2);
    h.editor.ELSTYP(types({0, 7}));
    h.g().setCol(1);
    h.g().setText("x");
    // The text box and the cell hold different texts, so a commit that wrongly read the box would
    // turn "x" into "y".
    h.txt->setText("y");
    h.editor.EINFUEGEN(0);
    EXPECT_EQ(h.g().text(), "x");
    // the text box shown by someone else over a list column commits nothing either
    h.txt->show();
    h.editor.BEARBEITEN(0); // the combo opens over column 1
    h.editor.EINFUEGEN(13);
    EXPECT_EQ(h.g().text(), "x");
}

// ------------------------------------------------------------------ rows

TEST(clsFLX, RemovingTheLastRowEmptiesAndDisablesTheGridAndInsertingEnablesIt)
{
    vb::ScriptedMessages boxes; // no box may block the test
    Host h(3);
    h.editor.ELSTYP(types({1, 0, 0}));
    h.g().setRows(3);
    h.g().setTextMatrix(1, 1, "a");
    h.g().setTextMatrix(2, 1, "b");
    h.g().setRow(1);
    // Row 1 is current, so "a" goes and "b" moves up. The index column is numbered again from 0
    // instead of keeping the 1 that belonged to "b".
    h.editor.ZEILEENTFERNEN();
    EXPECT_EQ(h.column(1), QStringList{"b"});
    EXPECT_EQ(h.column(0), QStringList{"0"}) << "renumbered";

    // The grid keeps at least one data row below its header. Removing the last one therefore
    // clears it and disables the grid, and the disabled state, not the row count, is what marks
    // the grid as empty.
    h.editor.ZEILEENTFERNEN();
    EXPECT_EQ(h.g().rows(), 2);
    EXPECT_FALSE(h.g().enabled());
    EXPECT_FALSE(h.flx->isEnabled());
    EXPECT_EQ(h.g().backColor(), h.g().backColorFixed());
    EXPECT_EQ(h.column(0), QStringList{""}) << "index cells cleared too";
    EXPECT_EQ(h.column(1), QStringList{""});

    h.editor.ZEILEENTFERNEN(); // again: stays empty
    EXPECT_EQ(h.g().rows(), 2);
    EXPECT_FALSE(h.g().enabled());

    h.editor.ZEILEEINFUEGEN();
    EXPECT_EQ(h.g().rows(), 2) << "the cleared row comes back, no row is added";
    EXPECT_TRUE(h.g().enabled());
    // This is the Windows system colour for a window background, not an RGB value, so the grid has
    // its normal colour again.
    EXPECT_EQ(h.g().backColor(), int32_t(0x80000005));
    EXPECT_EQ(h.column(0), QStringList{"0"});
}

TEST(clsFLX, InsertPutsAnEmptyRowAtTheCurrentRow)
{
    vb::ScriptedMessages boxes; // no box may block the test
    Host h(2);
    h.editor.ELSTYP(types({1, 0}));
    h.g().setRows(5);
    for (int r = 1; r < 5; ++r)
        h.g().setTextMatrix(r, 1, QString("v%1").arg(r));
    h.g().setRow(3);
    h.editor.ZEILEEINFUEGEN();
    // The empty row takes position 3, and v3 and v4 move down. The numbers run on without a gap
    // because inserting also renumbers.
    EXPECT_EQ(h.column(1), (QStringList{"v1", "v2", "", "v3", "v4"}));
    EXPECT_EQ(h.column(0), (QStringList{"0", "1", "2", "3", "4"}));
}

TEST(clsFLX, EnterInTheLastCellAppendsARow)
{
    vb::ScriptedMessages boxes; // no box may block the test
    Host h(3, 120, 200); // narrow: the last column lies beyond the first ones
    h.editor.ELSTYP(types({1, 0, 0}));
    h.g().setRows(3);
    h.g().setRow(2);
    h.g().setCol(2);
    h.g().showCurrentCell();
    // This is a precondition: the view must really be scrolled to the right, or finding column 1
    // at the left edge afterwards would prove nothing.
    ASSERT_GT(h.g().leftCol(), 1);
    h.editor.BEARBEITEN(13);
    EXPECT_EQ(h.g().rows(), 4);
    EXPECT_EQ(h.g().row(), 3);
    // Column 0 is a fixed index column, so the new row is entered at column 1, the first one that
    // can be edited.
    EXPECT_EQ(h.g().col(), 1);
    EXPECT_EQ(h.g().leftCol(), 1);
    EXPECT_EQ(h.column(0), (QStringList{"0", "1", "2"}));

    // With EBOH off, Enter no longer appends. The current cell is the lower right one again, so
    // only this switch can hold the row back.
    h.editor.EBOH(false);
    h.g().setCol(2);
    h.editor.BEARBEITEN(13);
    EXPECT_EQ(h.g().rows(), 4);
}

TEST(clsFLX, RowOperationsAreRepeatedOnTheCoupledEditor)
{
    vb::ScriptedMessages boxes;
    Host h(2);
    Host k(3);
    // The coupling is set on this editor only; its row operations are passed on to the other grid.
    // The two have different column counts and types, so each one numbers and places its cursor by
    // its own descriptor.
    h.editor.EFLXK(&k.editor);
    k.editor.ELSTYP(types({1, 0, 0}));
    h.g().setRows(3);
    k.g().setRows(3);
    h.g().setRow(2);
    h.g().setCol(1);
    k.g().setRow(1);

    h.editor.ZEILEEINFUEGEN();
    EXPECT_EQ(k.g().rows(), 4);
    EXPECT_EQ(k.column(0), (QStringList{"0", "1", "2"})) << "the coupled editor renumbers";

    h.g().setRow(3);
    h.editor.BEARBEITEN(13); // lower-right cell of a 4-row grid
    EXPECT_EQ(h.g().rows(), 5);
    EXPECT_EQ(k.g().rows(), 5);
    // The coupled cursor moves to the new row too, but to column 1, since column 0 is fixed there.
    EXPECT_EQ(k.g().row(), 4);
    EXPECT_EQ(k.g().col(), 1);

    h.editor.ZEILEENTFERNEN();
    EXPECT_EQ(h.g().rows(), 4);
    EXPECT_EQ(k.g().rows(), 4);
    EXPECT_TRUE(boxes.boxes().empty());
}

// ------------------------------------------------------------------ clipboard, fill, tooltips

TEST(clsFLX, CopyAndPasteThroughTheClipboard)
{
    vb::ScriptedMessages boxes; // no box may block the test
    Host h(3);
    h.g().setRows(5);
    for (int r = 1; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            h.g().setTextMatrix(r, c, QString("%1%2").arg(r).arg(c));
    h.g().setRow(1);
    h.g().setCol(1);
    h.g().setRowSel(2);
    h.g().setColSel(2);
    h.editor.BEARBEITEN(-1);
    // Columns are separated by tabs and rows by a carriage return alone, with no line feed and
    // nothing after the last cell.
    EXPECT_EQ(QApplication::clipboard()->text(), "11\t12\r21\t22");

    h.g().setRow(3);
    h.g().setCol(1);
    // The paste starts at the current cell, 3/1, and spreads to the right and down by the size of
    // the copied block. Rows 3 and 4 take it over, and rows 1 and 2 stay as they were.
    h.editor.EINFUEGEN(-1);
    EXPECT_EQ(h.column(1), (QStringList{"11", "21", "11", "21"}));
    EXPECT_EQ(h.column(2), (QStringList{"12", "22", "12", "22"}));

    QApplication::clipboard()->clear();
    h.editor.EINFUEGEN(-1);
    EXPECT_EQ(h.column(1), (QStringList{"11", "21", "11", "21"})) << "no text, no change";
}

TEST(clsFLX, PasteIntoAnEmptiedGridIsRefused)
{
    vb::ScriptedMessages boxes; // no box may block the test
    Host h(2);
    // A new Host has one data row, so a single removal empties it. That row still exists, so the
    // paste has to be refused because the grid is disabled, not for want of a cell.
    h.editor.ZEILEENTFERNEN();
    ASSERT_FALSE(h.g().enabled());
    QApplication::clipboard()->setText("lost");
    h.editor.EINFUEGEN(-1);
    EXPECT_EQ(h.column(0), QStringList{""});
    EXPECT_EQ(h.column(1), QStringList{""});
}

TEST(clsFLX, FillHandleArmsOnTheRightFifteenPercentOfTheCell)
{
    vb::ScriptedMessages boxes; // no box may block the test
    Host h(4);
    h.g().setRow(1);
    h.g().setCol(1);
    const float left = float(h.g().cellLeft());
    const float w = float(h.g().cellWidth());
    struct Case { float x; bool armed; };
    // Both ends of the zone are excluded. Nine tenths of the width arms the handle, while exactly
    // 0.85 of it, the right edge itself and all beyond it do not.
    const Case cases[] = {
        {left + 0.5f * w, false},
        {float(h.g().cellLeft() + 0.85 * h.g().cellWidth()), false},
        {left + 0.9f * w, true},
        {left + w, false},
        {left + w + 10, false},
    };
    for (const Case& k : cases) {
        h.editor.BEARBEITEN(-2, k.x);
        // The mouse pointer doubles as the armed state: 2 is the cross that a later EINFUEGEN(-2)
        // looks for, 0 the normal pointer.
        EXPECT_EQ(h.g().mousePointer(), k.armed ? 2 : 0) << k.x - left;
    }
}

TEST(clsFLX, FillHandleFillsTheDraggedBlockAndNothingUpwards)
{
    vb::ScriptedMessages boxes; // no box may block the test
    Host h(4);
    h.g().setRows(6);
    h.g().setRow(1);
    h.g().setCol(1);
    h.g().setText("7");
    // Setting the cross arms the handle without a mouse move. The drag itself is the selection
    // from the current cell, 1/1, to row 4 and column 3, and the current cell supplies the text
    // for all twelve cells.
    h.g().setMousePointer(grid::PointerCross);
    h.g().setRowSel(4);
    h.g().setColSel(3);
    h.editor.EINFUEGEN(-2);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(h.g().textMatrix(r, c), "7") << r << "," << c;
    EXPECT_EQ(h.g().textMatrix(5, 1), "");
    EXPECT_EQ(h.g().textMatrix(1, 0), "");
    EXPECT_EQ(h.g().mousePointer(), 0);

    h.g().setRow(5);
    h.g().setCol(2);
    h.g().setText("up");
    h.g().setMousePointer(grid::PointerCross);
    // The selection now ends above the current cell, so nothing is copied and row 4 keeps its 7.
    // The pointer is still set back, or the next release of the mouse would fill.
    h.g().setRowSel(3);
    h.editor.EINFUEGEN(-2);
    EXPECT_EQ(h.g().textMatrix(4, 2), "7");
    EXPECT_EQ(h.g().mousePointer(), 0);

    h.g().setRow(5); // not armed: nothing
    h.g().setRowSel(5);
    // The selection would reach column 3, but the pointer has been 0 since the last call, so the
    // cell there must stay empty.
    h.g().setColSel(3);
    h.editor.EINFUEGEN(-2);
    EXPECT_EQ(h.g().textMatrix(5, 3), "");
}

TEST(clsFLX, TooltipFollowsTheVisibleColumns)
{
    vb::ScriptedMessages boxes; // no box may block the test
    Host h(3);
    h.editor.ELSTTT({"eins", "zwei", "drei"});
    h.editor.TOOLTIP(900.0f, 0.0f); // 850 + 50
    EXPECT_EQ(h.g().toolTipText(), "zwei");
    EXPECT_EQ(h.pic->toolTip(), "zwei");
    h.editor.TOOLTIP(10.0f, 0.0f);
    EXPECT_EQ(h.g().toolTipText(), "eins");
    // Positions are twips from the left edge. Three columns of 850 end at 2550, so this point lies
    // just past the last one, and the text of the grid and of the picture must be emptied, not
    // left at "eins".
    h.editor.TOOLTIP(3 * 850.0f, 0.0f);
    EXPECT_EQ(h.g().toolTipText(), "");
    EXPECT_EQ(h.pic->toolTip(), "");
}

// ------------------------------------------------------------------ headers

TEST(clsFLX, HeaderPictureCoversTheVisibleColumns)
{
    vb::ScriptedMessages boxes; // no box may block the test
    Host h(3, 200, 150); // 3000 twips wide at 96 dpi
    ASSERT_EQ(h.g().width(), 3000);
    h.editor.ELST2({"a", "b", "c"});
    h.editor.BESCHRIFTEN();
    // The three columns of 850 twips are narrower than the grid's 3000, so their sum sets the
    // width of the picture.
    EXPECT_DOUBLE_EQ(h.pic->surface().width(), 2550.0);
    EXPECT_DOUBLE_EQ(h.pic->surface().height(), h.g().rowHeight(0));
    // Half a millimetre is 28.35 twips, or 1.89 pixels at 15 twips each, hence the 2.
    EXPECT_NEAR(h.pic->x() - h.flx->x(), 2, 0) << "half a millimetre inside the grid";

    // Wider than the grid: the picture ends 1 mm short of the grid's edge, or leaves room
    // for the vertical scroll bar when not all rows are on view (to the pixel).
    h.editor.ELSB({I(30), I(30), I(30)});
    h.editor.ELST2(FlxValue());
    h.editor.BESCHRIFTEN();
    EXPECT_NEAR(h.pic->surface().width(), 3000 - 56.7, 15);
    h.g().setRows(40);
    h.editor.BESCHRIFTEN();
    // 311.85 twips are 5.5 mm, the strip kept free for the scroll bar in place of the 1 mm from
    // before. The tolerance of 15 is one pixel.
    EXPECT_NEAR(h.pic->surface().width(), 3000 - 311.85, 15);
}

TEST(clsFLX, HeaderLinesAreCentredOneMillimetreRightOfTheirColumns)
{
    vb::ScriptedMessages boxes;
    Host h(3, 200, 150);
    h.editor.BESCHRIFTEN(); // I1, I2, I3
    const QImage img = h.pic->surface().image();
    // Columns of ink in the picture, gathered into runs.
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < img.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < img.height() && !ink; ++y)
            ink = qGray(img.pixel(x, y)) < 128;
        if (!ink)
            continue;
        // Gaps of up to 10 pixels are bridged, so the "I" and the digit of one header count as one
        // run. Neighbouring columns are about 57 pixels apart, so their headers stay separate.
        if (!runs.empty() && x - runs.back().second <= 10)
            runs.back().second = x;
        else
            runs.push_back({x, x});
    }
    ASSERT_EQ(runs.size(), 3u);
    // The line is placed by its width in the picture's own font but printed in the grid
    // font, so its ink centre lies half the difference right of the column's centre.
    auto& ps = h.pic->surface();
    // Measuring needs the grid font set on the picture, so its own font is kept here and put back
    // afterwards.
    const surface::Font own = ps.font();
    const double small = ps.textWidth("I1");
    ps.setFont(*h.editor.SCHRIFTTABELLE().slot[2]);
    const double big = ps.textWidth("I1");
    ps.setFont(own);
    const double t = grid::twipsPerPixel();
    // The first centre is 1 mm, or 56.7 twips, plus half a column, 425. The tolerance below is
    // about one pixel, and the + 1 there counts the last ink pixel in full.
    const double centres[] = {481.7, 1331.7, 2181.7}; // 56.7 + 425, then 850 further each
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR((runs[i].first + runs[i].second + 1) / 2.0 * t, centres[i] + (big - small) / 2, 16.0) << i;
}

TEST(clsFLX, HeaderDrawingNeedsPictureAndHeaderArray)
{
    vb::ScriptedMessages boxes; // no box may block the test
    Host h(2);
    // Binding gives columns a different alignment, so this one can only still be there if the
    // drawing stopped before it touched the columns.
    h.g().setColAlignment(0, grid::AlignCenterTop);
    h.editor.ELST1(FlxValue("plain")); // a box: a text has no elements; Cancel leaves
    ASSERT_EQ(boxes.boxes().size(), 1u);
    h.editor.BESCHRIFTEN();
    EXPECT_EQ(h.g().colAlignment(0), grid::AlignCenterTop) << "alignment untouched";
}
