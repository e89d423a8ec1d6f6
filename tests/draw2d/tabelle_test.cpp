// The table drawer on the recording surface: frames, rules, spanning head cells, cell
// placement, the row window of a scrolling body, statistics, markers and the title.
#include "draw2d/tabelle.h"
#include "platform/vb/messages.h"
#include "platform/surface/painter.h"
#include "platform/surface/recording.h"
#include "platform/vb/locale.h"
#include "platform/vb/runtime.h"

#include <cmath>
#include <gtest/gtest.h>

#include "prints.h"

using namespace draw2d;
using surface::BoxKind;
using surface::RecordedCall;
using surface::RecordingSurface;
using draw2dtest::printHeight;
using draw2dtest::printWidth;
using vb::Variant;

namespace {

constexpr float kTol = 1e-4f;

// A picture box of the given size in mm, scaled in mm, with a fresh table bound to it.
struct Table {
    RecordingSurface s;
    clsTABELLE t;
    explicit Table(float wMm = 200, float hMm = 100, bool printer = false)
        : s(wMm * 56.7, hMm * 56.7, 96.0, printer)
    {
        s.setScaleMode(surface::smMillimeters);
        s.setName(QStringLiteral("picBILD"));
        t.setEOBJEKT(&s);
        t.setEZH(4); // row pitch 4 mm
        s.clear();
    }
    std::vector<RecordedCall> lines() const { return s.calls(RecordedCall::Line); }
    std::vector<RecordedCall> prints() const { return s.calls(RecordedCall::Print); }
    const RecordedCall* print(const QString& text) const { return draw2dtest::printOf(s, text); }
};

TABELLENDATEN column(std::initializer_list<Variant> cells, int columns = 1, int at = 0)
{
    TABELLENDATEN x(columns, static_cast<int>(cells.size()));
    int j = 0;
    for (const Variant& v : cells)
        x(at, j++) = v;
    return x;
}

void expectBox(const RecordedCall& c, float x1, float y1, float x2, float y2)
{
    EXPECT_EQ(c.box, BoxKind::Box);
    EXPECT_NEAR(c.x1, x1, kTol);
    EXPECT_NEAR(c.y1, y1, kTol);
    EXPECT_NEAR(c.x2, x2, kTol);
    EXPECT_NEAR(c.y2, y2, kTol);
}

} // namespace

TEST(TableHead, SpanningCellsDoubleRuleAndFrames)
{
    Table tb;
    tb.t.setELSB({20, 15, 10});
    tb.t.setELGIT({2, 1});
    tb.t.setELGITLEER({1, 0}); // the first head row spans columns 0 and 1
    TABELLENDATEN head(3, 2);
    head(0, 0) = "A";
    head(1, 0) = "B"; // taken in by the span: not written
    head(2, 0) = "C";
    head(0, 1) = "a";
    head(1, 1) = "b";
    head(2, 1) = "c";
    tb.t.TABELLE(head); // no position: the head

    // x0 = y0 = 2.5; height 2 x 1.5 + 1 x 4 + 4 = 11.
    EXPECT_FLOAT_EQ(tb.t.KOPFHOEHE(), 11);
    EXPECT_FLOAT_EQ(tb.t.TABELLENBREITE(), 45);
    const auto l = tb.lines();
    ASSERT_EQ(l.size(), 5u);
    expectBox(l[0], 2.5f, 2.5f, 47.5f, 13.5f);
    expectBox(l[1], 2, 2, 48, 14);
    // Double rule after column 0 starts below the spanned row: y0 + 4 + 1.5 + 1 = 9.
    const struct { float x, y1, y2; } rules[] = {{22.5f, 9, 13.5f}, {23, 9, 13.5f}, {37.5f, 2.5f, 13.5f}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& c = l[static_cast<size_t>(i + 2)];
        EXPECT_EQ(c.box, BoxKind::None);
        EXPECT_NEAR(c.x1, rules[i].x, kTol);
        EXPECT_NEAR(c.x2, rules[i].x, kTol);
        EXPECT_NEAR(c.y1, rules[i].y1, kTol);
        EXPECT_NEAR(c.y2, rules[i].y2, kTol);
    }
    // Texts centred on their cells, 1.5 above the row line (rows at 8 and 12).
    EXPECT_EQ(tb.print("B"), nullptr);
    const struct { const char* text; float cx, cy; } cells[] = {
        {"A", 20, 6.5f}, {"C", 42.5f, 6.5f}, {"a", 12.5f, 10.5f}, {"b", 30, 10.5f}, {"c", 42.5f, 10.5f}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.text);
        const RecordedCall* p = tb.print(QString::fromUtf8(c.text));
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->x1 + printWidth(*p) / 2, c.cx, kTol);
        EXPECT_NEAR(p->y1 + printHeight(*p) / 2, c.cy, kTol);
    }
}

TEST(TableHead, RuleLengthsByEmptyRows)
{
    // k = 0 whole height, k = rows no length, otherwise below the k-th row.
    const struct { int k; float y1, y2; } cases[] = {{0, 2.5f, 17.5f}, {3, 2.5f, 2.5f}, {2, 13, 17.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        Table tb;
        tb.t.setELSB({10, 10});
        tb.t.setELGIT({1});
        tb.t.setELGITLEER({c.k});
        TABELLENDATEN head(2, 3);
        tb.t.TABELLE(head, clsTABELLE::Kopf);
        const auto l = tb.lines();
        ASSERT_EQ(l.size(), 3u);
        EXPECT_NEAR(l[2].y1, c.y1, kTol);
        EXPECT_NEAR(l[2].y2, c.y2, kTol);
    }
}

TEST(TableBody, PlacesCellsByAlignmentBelowTheHead)
{
    vb::LocaleScope english(vb::Locale::english());
    Table tb;
    tb.t.setELSB({20, 20, 20, 20, 20});
    tb.t.setELFORMAT({"", "", "", "0.00", ""});
    tb.t.setELA({0, 1, 2, 3, 5});
    TABELLENDATEN head(5, 1);
    tb.t.TABELLE(head);
    TABELLENDATEN body(6, 1); // one column more than widths: not drawn
    body(0, 0) = "L";
    body(1, 0) = "M";
    body(2, 0) = "R";
    body(3, 0) = 1.5f;
    body(4, 0) = "hidden";
    body(5, 0) = "extra";
    tb.t.TABELLE(body, clsTABELLE::Rumpf);

    // Head 7 high; body frame from y0 + 7 + 0.5, one row: 2 x 1.5 + 4 = 7 high.
    EXPECT_FLOAT_EQ(tb.t.RUMPFHOEHE(), 7);
    EXPECT_FLOAT_EQ(tb.t.HOEHE(), 14);
    EXPECT_EQ(tb.t.EEZ(), 0);
    EXPECT_EQ(tb.t.ELZ(), 0);
    const auto l = tb.lines();
    const auto bodyFrame = std::find_if(l.begin(), l.end(), [](const RecordedCall& c) {
        return c.box == BoxKind::Box && std::abs(c.y1 - 10) < kTol;
    });
    ASSERT_NE(bodyFrame, l.end());
    expectBox(*bodyFrame, 2.5f, 10, 102.5f, 17);
    // Row line Y = 2.5 + 7 + 1.5 + 4 = 15; texts centred vertically on Y - 1 = 14.
    const float cy = 14;
    const RecordedCall* L = tb.print("L");
    const RecordedCall* M = tb.print("M");
    const RecordedCall* R = tb.print("R");
    const RecordedCall* D = tb.print("1.50");
    ASSERT_TRUE(L && M && R && D);
    EXPECT_NEAR(L->x1, 2.5f + 1.5f, kTol);
    EXPECT_NEAR(M->x1 + printWidth(*M) / 2, 32.5f, kTol);
    EXPECT_NEAR(R->x1 + printWidth(*R), 62.5f - 1.5f, kTol);
    // "0.00": Q 2, N 4, so D = 0: the point ends at the column's middle, 72.5.
    EXPECT_NEAR(D->x1 + printWidth(*D, 2), 72.5f, kTol);
    for (const RecordedCall* c : {L, M, R, D})
        EXPECT_NEAR(c->y1 + printHeight(*c) / 2, cy, kTol);
    EXPECT_EQ(tb.print("hidden"), nullptr);
    EXPECT_EQ(tb.print("extra"), nullptr);
}

TEST(TableBody, DecimalAlignmentUsesTheLocaleSeparator)
{
    vb::LocaleScope german(vb::Locale::german());
    Table tb;
    tb.t.setELSB({20});
    tb.t.setELFORMAT({"0.00"});
    tb.t.setELA({3});
    TABELLENDATEN body = column({12.5f, 1.25f, 300.0f});
    tb.t.TABELLE(body, clsTABELLE::Rumpf);
    // Every separator ends at the column's middle 12.5; a value without one starts there.
    const struct { const char* text; int before; } cells[] = {{"12,50", 3}, {"1,25", 2}, {"300,00", 4}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.text);
        const RecordedCall* p = tb.print(QString::fromUtf8(c.text));
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->x1 + printWidth(*p, c.before), 12.5f, kTol);
    }
}

// A text wider than its room (the column less a double rule's second line and 0.3 mm off
// each edge) is drawn in the largest smaller size of the device that fits, at the same anchor;
// a text that fits is drawn as before. Columns after the frame, a double and a single rule.
TEST(TableCells, TooWideTextsAreSmallerAtTheirAnchorsOthersAsBefore)
{
    struct Column {
        float L, w;
        bool doubleRule;
        int ela;
    };
    // x0 = 2.5; ELGIT 2, 1, 2, 1.
    const Column columns[] = {{2.5f, 14, false, 2}, {16.5f, 14, true, 2}, {30.5f, 14, false, 1},
                              {44.5f, 20, true, 3}, {64.5f, 14, false, 0}};
    for (const vb::Locale& locale : {vb::Locale::german(), vb::Locale::english()}) {
        vb::LocaleScope notation(locale);
        SCOPED_TRACE(QString(locale.decimal).toStdString());
        Table tb;
        tb.t.setELSB({14, 14, 14, 20, 14});
        tb.t.setELGIT({2, 1, 2, 1});
        tb.t.setELFORMAT({"0.00", "0.00", "0.00", "0.00", ""});
        tb.t.setELA({2, 2, 1, 3, 0});
        TABELLENDATEN body(5, 2);
        // Row 0 too wide at 8.25 pt (1.746 mm a character), row 1 as usual.
        const Variant wide[] = {-123456.78f, -1234567.9f, 123456.78f, -98765.43f, "a label too long"};
        const Variant usual[] = {2.5f, -10.0f, 1.0f, 1.25f, "ab"};
        for (int i = 0; i < 5; ++i) {
            body(i, 0) = wide[i];
            body(i, 1) = usual[i];
        }
        tb.t.TABELLE(body, clsTABELLE::Rumpf);
        const float body825 = 8.25f, pixel = 0.75f;
        for (int j = 0; j < 2; ++j) {
            const float cy = 2.5f + 1.5f + 4 + 4.0f * float(j) - 1; // row line - 1
            for (int i = 0; i < 5; ++i) {
                const Column& c = columns[i];
                const QString text = i == 4 ? vb::CStr(body(i, j)) : vb::Format(body(i, j), QStringLiteral("0.00"));
                SCOPED_TRACE(text.toStdString());
                const RecordedCall* p = tb.print(text);
                ASSERT_NE(p, nullptr);
                const float left = c.L + (c.doubleRule ? 0.5f : 0.0f) + 0.3f, right = c.L + c.w - 0.3f;
                // Where the text's anchor lies and which share of the text is left of it.
                float anchor = 0, share = 0;
                switch (c.ela) {
                case 0: anchor = c.L + 1.5f; break;
                case 1: anchor = c.L + c.w / 2, share = 0.5f; break;
                case 2: anchor = c.L + c.w - 1.5f, share = 1; break;
                case 3: // "0.00": the separator at the column's middle
                    anchor = c.L + c.w / 2;
                    share = float(text.indexOf(locale.decimal) + 1) / float(text.size());
                    break;
                }
                const float width = printWidth(*p);
                EXPECT_NEAR(p->x1 + share * width, anchor, kTol);
                EXPECT_NEAR(p->y1 + printHeight(*p) / 2, cy, kTol);
                EXPECT_GE(p->x1, left - kTol);
                EXPECT_LE(p->x1 + width, right + kTol);
                if (j == 1) {
                    EXPECT_EQ(p->font.size, body825);
                } else {
                    EXPECT_LT(p->font.size, body825);
                    const float larger = width * (p->font.size + pixel) / p->font.size;
                    EXPECT_TRUE(anchor - share * larger < left || anchor + (1 - share) * larger > right);
                }
            }
        }
        // The device font is the body's again.
        EXPECT_EQ(tb.s.font().size, body825);
    }
}

// The foot's cells fit the same way; the markup of a smaller text takes its fonts from the
// smaller size; a text whose anchor lies outside its room goes as it stands.
TEST(TableCells, FootMarkupAndATextWithoutRoom)
{
    vb::LocaleScope english(vb::Locale::english());
    Table tb;
    tb.t.setELSB({30, 14, 1});
    tb.t.setELFORMAT({"", "0.00", ""});
    tb.t.setELA({0, 2, 0});
    TABELLENDATEN body(3, 1);
    body(0, 0) = "Q{t,5}x,max of the whole plate"; // 25 characters measured
    body(1, 0) = 1.0f;
    body(2, 0) = "x";
    tb.t.TABELLE(body, clsTABELLE::Rumpf);
    const RecordedCall* q = tb.print("Q");
    const RecordedCall* sub = tb.print("x,max");
    const RecordedCall* rest = tb.print(" of the whole plate");
    ASSERT_TRUE(q && sub && rest);
    EXPECT_LT(q->font.size, 8.25f);
    EXPECT_EQ(rest->font.size, q->font.size);
    EXPECT_EQ(sub->font.size, surface::quantiseFontSize(smallSlotSize(q->font.size), 96));
    EXPECT_NEAR(q->x1, 2.5f + 1.5f, kTol);
    EXPECT_LE(q->x1 + float(RecordingSurface::widthTwipsFor(q->font.size, 25) / 56.7), 2.5f + 30 - 0.3f);
    // A 1 mm column leaves no room right of its 1.5 mm inset: as it stands.
    const RecordedCall* x = tb.print("x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->font.size, 8.25f);
    EXPECT_NEAR(x->x1, 2.5f + 44 + 1.5f, kTol);

    TABELLENDATEN foot(3, 1);
    foot(1, 0) = -123456.78f;
    tb.t.TABELLE(foot, clsTABELLE::Fuss);
    const RecordedCall* f = tb.print("-123456.80");
    ASSERT_NE(f, nullptr);
    EXPECT_LT(f->font.size, 8.25f);
    EXPECT_NEAR(f->x1 + printWidth(*f), 2.5f + 44 - 1.5f, kTol);
    EXPECT_GE(f->x1, 2.5f + 30 + 0.3f);
    EXPECT_EQ(tb.print("1.00")->font.size, 8.25f);
}

TEST(TableBody, RowWindowOfAScrollingBody)
{
    // 48 mm high: rows at 8 + 4 i fit while <= 45.5, so ten rows fit (NV 9).
    const struct { int value; int first, last; bool visible; } cases[] = {
        {0, 0, 9, true}, {5000, 10, 19, true}, {10000, 20, 29, true}, {2500, 5, 14, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Table tb(100, 48);
        PlainScrollBar bar;
        bar.value = c.value;
        bar.max = 10000;
        tb.t.setEYBALKEN(&bar);
        tb.t.setELSB({20});
        tb.t.setELA({0});
        tb.t.setELFORMAT({""});
        TABELLENDATEN body(1, 30);
        for (int j = 0; j < 30; ++j)
            body(0, j) = QStringLiteral("r%1").arg(j);
        tb.t.TABELLE(body, clsTABELLE::Rumpf);
        EXPECT_EQ(tb.t.EEZ(), c.first);
        EXPECT_EQ(tb.t.ELZ(), c.last);
        EXPECT_FLOAT_EQ(tb.t.RUMPFHOEHE(), 2 * 1.5f + 9 * 4 + 4);
        const auto p = tb.prints();
        ASSERT_EQ(p.size(), 10u);
        EXPECT_EQ(p.front().text, QStringLiteral("r%1").arg(c.first));
        EXPECT_EQ(p.back().text, QStringLiteral("r%1").arg(c.last));
        if (c.value == 0) {
            // Set up right of the table, from below the head to the lower margin.
            EXPECT_TRUE(bar.visible);
            EXPECT_FLOAT_EQ(bar.left, 2.5f + 20 + 1.5f);
            EXPECT_FLOAT_EQ(bar.top, 3);
            EXPECT_FLOAT_EQ(bar.width, 5);
            EXPECT_FLOAT_EQ(bar.height, tb.s.scaleHeight() - 3 - 2.5f); // whole pixels: a little under 48
            EXPECT_EQ(bar.max, 10000);
            EXPECT_EQ(bar.largeChange, 2000);
            EXPECT_EQ(bar.smallChange, 300);
        }
    }
}

TEST(TableBody, FittingTableHidesTheBarAndPrinterFollowsIt)
{
    {
        Table tb(100, 100);
        PlainScrollBar bar;
        tb.t.setEYBALKEN(&bar);
        tb.t.setELSB({20});
        tb.t.setELA({0});
        tb.t.setELFORMAT({""});
        TABELLENDATEN body(1, 5);
        tb.t.TABELLE(body, clsTABELLE::Rumpf);
        EXPECT_FALSE(bar.visible);
        EXPECT_EQ(tb.t.ELZ(), 4);
    }
    {
        // The printer prints the bar's window while the bar is visible.
        Table tb(297, 210, true);
        PlainScrollBar bar;
        bar.value = 5000;
        bar.max = 10000;
        bar.height = 42.5f; // as on a 48 mm picture: rows end 5 + 4 i below the bar's top, NV 9
        tb.t.setEYBALKEN(&bar);
        tb.t.setELSB({20});
        tb.t.setELA({0});
        tb.t.setELFORMAT({""});
        TABELLENDATEN body(1, 30);
        tb.t.TABELLE(body, clsTABELLE::Rumpf);
        EXPECT_EQ(tb.t.EEZ(), 10);
        EXPECT_EQ(tb.t.ELZ(), 19);
        EXPECT_FLOAT_EQ(tb.t.RUMPFHOEHE(), 3 + 9 * 4 + 4);
        bar.visible = false;
        tb.t.TABELLE(body, clsTABELLE::Rumpf);
        EXPECT_EQ(tb.t.EEZ(), 0);
        EXPECT_EQ(tb.t.ELZ(), 29);
    }
}

TEST(TableStatistics, MeanDeviationCoefficientIntoTheFoot)
{
    vb::LocaleScope english(vb::Locale::english());
    const struct {
        const char* name;
        std::vector<Variant> cells;
        Variant mean, deviation, coefficient;
    } cases[] = {
        {"two values", {2, 4}, 3.0f, 1.4142135f, 0.47140452f},
        {"one value", {5}, 5.0f, 0.0f, 0.0f},
        {"a zero cell", {2, 0, 4}, "-", "-", "-"},
        {"an empty cell", {2, Variant(), 4}, "-", "-", "-"},
        {"numeric text", {"2", "4"}, 3.0f, 1.4142135f, 0.47140452f},
        {"mean 0", {2, -2}, 0.0f, 2.828427f, "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vb::ScriptedMessages boxes;
        Table tb;
        tb.t.setELSB({20, 20});
        tb.t.setELMW({Variant(), 1});
        tb.t.setELA({0, 2});
        tb.t.setELFORMAT({"", ""});
        TABELLENDATEN body(2, static_cast<int>(c.cells.size()));
        for (size_t j = 0; j < c.cells.size(); ++j) {
            body(0, static_cast<int>(j)) = "x";
            body(1, static_cast<int>(j)) = c.cells[j];
        }
        tb.t.TABELLE(body, clsTABELLE::Rumpf);
        EXPECT_TRUE(boxes.boxes().empty());
        ASSERT_EQ(tb.t.MITTELWERTE().size(), 2u);
        EXPECT_TRUE(tb.t.MITTELWERTE()[0].isEmpty());
        const Variant got[] = {tb.t.MITTELWERTE()[1], tb.t.STANDARDABWEICHUNGEN()[1],
                               tb.t.VARIATIONSKOEFFIZIENTEN()[1]};
        const Variant want[] = {c.mean, c.deviation, c.coefficient};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            if (want[k].type() == vb::VarType::String)
                EXPECT_EQ(got[k], want[k]);
            else
                EXPECT_NEAR(vb::CDbl(got[k]), vb::CDbl(want[k]), 1e-6);
        }
        // The foot receives them in rows 0..2 of the statistics column.
        TABELLENDATEN foot(2, 3);
        foot(0, 0) = "Mittel";
        tb.t.TABELLE(foot, clsTABELLE::Fuss);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(foot(1, k), got[k]);
        EXPECT_EQ(foot(0, 0), Variant("Mittel"));
    }
}

TEST(TableStatistics, PrintedFootOfTwoAndFour)
{
    vb::LocaleScope english(vb::Locale::english());
    Table tb;
    tb.t.setELSB({20});
    tb.t.setELMW({1});
    tb.t.setELA({2});
    tb.t.setELFORMAT({""});
    TABELLENDATEN body = column({2, 4});
    tb.t.TABELLE(body, clsTABELLE::Rumpf);
    tb.s.clear();
    TABELLENDATEN foot(1, 2); // two rows: the coefficient is not written
    tb.t.TABELLE(foot, clsTABELLE::Fuss);
    const auto p = tb.prints();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].text, QStringLiteral("3"));
    EXPECT_EQ(p[1].text, QStringLiteral("1.414214"));
    // Foot frame below the body: y0 + 0 + 11 + 1.
    EXPECT_FLOAT_EQ(tb.t.FUSSHOEHE(), 11);
    expectBox(tb.lines()[0], 2.5f, 14.5f, 22.5f, 25.5f);
}

TEST(TableStatistics, StatistikOfValues)
{
    const auto s = clsTABELLE::STATISTIK({2, 4});
    EXPECT_FLOAT_EQ(s.mean, 3);
    EXPECT_NEAR(s.deviation, 1.41421, 1e-5);
    EXPECT_NEAR(vb::CDbl(s.coefficient), 0.471405, 1e-6);
}

TEST(TableMarkers, ShapesColoursAndFill)
{
    Table tb;
    const struct { Variant code; int lines; int circles; int points; int32_t colour; } cases[] = {
        {Variant(), 4, 0, 0, vb::RGB(0, 0, 255)}, // empty counts as 0: blue cross
        {1, 1, 0, 0, vb::RGB(0, 255, 0)},         {2, 1, 0, 0, vb::RGB(0, 255, 255)},
        {3, 0, 1, 0, vb::RGB(255, 0, 0)},         {4, 0, 1, 0, vb::RGB(255, 0, 255)},
        {5, 3, 0, 0, vb::RGB(0, 180, 0)},         {"6", 6, 0, 0, vb::RGB(0, 0, 180)},
        {7, 0, 0, 1, vb::RGB(0, 0, 0)},           {8, 0, 0, 0, 0},
        {"abc", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(vb::textOf(c.code).toStdString());
        tb.s.clear();
        tb.s.setForeColor(vb::QBColor(9));
        tb.t.MARKE(10, 10, c.code);
        EXPECT_EQ(tb.s.calls(RecordedCall::Line).size(), static_cast<size_t>(c.lines));
        EXPECT_EQ(tb.s.calls(RecordedCall::Circle).size(), static_cast<size_t>(c.circles));
        EXPECT_EQ(tb.s.calls(RecordedCall::PSet).size(), static_cast<size_t>(c.points));
        for (const auto& call : tb.s.calls())
            EXPECT_EQ(call.color, c.colour);
        EXPECT_EQ(tb.s.foreColor(), vb::QBColor(9));
    }
    // The filled circle leaves transparent fill and black behind.
    tb.s.setFillColor(vb::QBColor(14));
    tb.t.MARKE(10, 10, 3);
    EXPECT_EQ(tb.s.fillStyle(), surface::fsTransparent);
    EXPECT_EQ(tb.s.fillColor(), 0);
}

TEST(TableTitle, BottomAboveTheFrameWhateverWasDrawn)
{
    for (bool withHead : {true, false}) {
        SCOPED_TRACE(withHead);
        Table tb;
        tb.t.setEXDL(10);
        tb.t.setEYDO(20);
        tb.t.setELSB({20});
        tb.t.setELA({0});
        tb.t.setELFORMAT({""});
        TABELLENDATEN head(1, 1), body(1, 2);
        if (withHead)
            tb.t.TABELLE(head);
        tb.t.TABELLE(body, clsTABELLE::Rumpf);
        tb.t.SCHRIFTEINSTELLUNGEN(QString(), 8, true);
        tb.s.clear();
        tb.t.TITEL(QStringLiteral("Extremwerte"));
        const auto p = tb.prints();
        ASSERT_EQ(p.size(), 1u);
        EXPECT_TRUE(p[0].font.bold);
        EXPECT_NEAR(p[0].x1, 12.5f, kTol);
        EXPECT_NEAR(p[0].y1 + printHeight(p[0]), 22.5f - 1.5f - 1.5f, kTol);
    }
    // The footnote starts 1.5 right of the frame's edge, ERZ + 1.5 below the last part.
    Table tb;
    tb.t.setELSB({20});
    tb.t.setELA({0});
    tb.t.setELFORMAT({""});
    TABELLENDATEN body(1, 1);
    tb.t.TABELLE(body, clsTABELLE::Rumpf);
    tb.s.clear();
    tb.t.FUSSNOTE(QStringLiteral("Fußnote"));
    ASSERT_EQ(tb.prints().size(), 1u);
    EXPECT_NEAR(tb.prints()[0].x1, 4, kTol);
    EXPECT_NEAR(tb.prints()[0].y1, 2.5f + 7 + 3, kTol);
}

TEST(TableErrors, MissingWidthsNullCellsAndDefaults)
{
    {
        vb::ScriptedMessages boxes;
        Table tb;
        TABELLENDATEN head(1, 1);
        tb.t.TABELLE(head);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Angabe der Spaltenbreiten in Objekt picBILD fehlt !"));
        EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Tabelle"));
        EXPECT_EQ(boxes.boxes()[0].style, vb::vbExclamation);
        EXPECT_TRUE(tb.s.calls().empty());
    }
    {
        // A Null body cell: the box, OK goes on with the next cell.
        vb::ScriptedMessages boxes;
        boxes.answer(vb::vbOK);
        Table tb;
        tb.t.setELSB({20});
        tb.t.setELA({0});
        tb.t.setELFORMAT({""});
        TABELLENDATEN body = column({Variant::null(), "after"});
        tb.t.TABELLE(body, clsTABELLE::Rumpf);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Error: 94")));
        EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Tabelle"));
        ASSERT_EQ(tb.prints().size(), 1u);
        EXPECT_EQ(tb.prints()[0].text, QStringLiteral("after"));
    }
    {
        // Setting the widths empties the rule switches; a 0 row height is measured.
        Table tb;
        tb.t.setELGIT({2, 2});
        tb.t.setELSB({10, 10, 10});
        EXPECT_EQ(tb.t.ELGIT().size(), 3u);
        EXPECT_EQ(tb.t.ELGITLEER().size(), 2u);
        EXPECT_TRUE(tb.t.ELGIT()[0].isEmpty());
        tb.t.setEZH(0);
        TABELLENDATEN head(3, 1);
        tb.t.TABELLE(head);
        EXPECT_NEAR(tb.t.EZH(), tb.s.textHeight(QStringLiteral("X")), kTol);
        EXPECT_EQ(tb.lines().size(), 2u); // frames only
    }
}

TEST(TableBody, PrinterShowsTheRowsTheScreenShows)
{
    // Picture heights in steps of a tenth of a millimetre (plain bar) or of a pixel (the bar
    // of a real picture box, whose geometry lies in whole pixels), a head of two rows and a
    // pitch that is no whole number of millimetres: wherever a row's lower end meets the
    // bar's, paper and screen must agree.
    const float ezh = 3.53f, eza = 1.1f;
    const auto setUp = [&](clsTABELLE& t, TableScrollBar& bar) {
        t.setEZH(ezh);
        t.setEZA(eza);
        t.setEYBALKEN(&bar);
        t.setELSB({20});
        t.setELA({0});
        t.setELFORMAT({""});
    };
    TABELLENDATEN head(1, 2), body(1, 40);
    const auto window = [&](clsTABELLE& t) {
        t.TABELLE(head);
        t.TABELLE(body, clsTABELLE::Rumpf);
        return std::pair{int(t.EEZ()), int(t.ELZ())};
    };
    const auto printed = [&](TableScrollBar& bar) {
        Table paper(297, 210, true);
        setUp(paper.t, bar);
        return window(paper.t);
    };
    int compared = 0;
    for (const int value : {0, 300, 2000, 5000, 7777, 10000}) {
        for (int tenth = 300; tenth <= 900; ++tenth) {
            SCOPED_TRACE(testing::Message() << "plain bar, " << tenth / 10.0 << " mm, value " << value);
            Table screen(100, tenth / 10.0f);
            PlainScrollBar bar;
            bar.max = 10000;
            setUp(screen.t, bar);
            window(screen.t); // places the bar
            bar.value = value;
            const auto shown = window(screen.t);
            if (!bar.visible)
                continue;
            ASSERT_EQ(printed(bar), shown);
            ++compared;
        }
        // The bar's pixels are rounded from its top and height in mm; top margins a little
        // apart move that rounding through a whole pixel.
        surface::PictureBox box;
        auto* q = new QScrollBar(Qt::Vertical, &box);
        surface::ImageSurface& s = box.surface();
        PictureScrollBar bar(q, s);
        for (int step = 0; step < 8; ++step) {
            const float ero = 2.5f + 0.033f * static_cast<float>(step);
            for (int pixels = 110; pixels <= 340; ++pixels) {
                SCOPED_TRACE(testing::Message() << "picture bar, " << pixels << " pixels, top margin " << ero
                                                << ", value " << value);
                box.resize(400, pixels);
                box.surface().setScaleMode(surface::smMillimeters); // the surface takes the new size
                q->setValue(0);
                clsTABELLE t;
                t.setEOBJEKT(&s);
                t.setERO(ero);
                setUp(t, bar);
                window(t);
                q->setValue(value);
                clsTABELLE again;
                again.setEOBJEKT(&s);
                again.setERO(ero);
                setUp(again, bar);
                const auto shown = window(again);
                if (!bar.Visible())
                    continue;
                ASSERT_EQ(printed(bar), shown);
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 2000);
}

TEST(TableScrollBars, PictureBarTakesMillimetresOfItsPictureBox)
{
    surface::PictureBox box;
    box.resize(400, 200);
    surface::ImageSurface& s = box.surface();
    s.setScaleMode(surface::smMillimeters);
    auto* q = new QScrollBar(Qt::Vertical, &box);
    PictureScrollBar bar(q, s);
    const double ppm = s.pixelsPerUnitX(); // 96 dpi: 3.78 pixels per mm
    bar.setGeometry(24, 3, 5, 42.5f);
    EXPECT_EQ(q->x(), static_cast<int>(std::lround(24 * ppm)));
    EXPECT_EQ(q->y(), static_cast<int>(std::lround(3 * s.pixelsPerUnitY())));
    EXPECT_NEAR(bar.Height(), 42.5f, 0.3f); // whole pixels
    EXPECT_NEAR(bar.Left(), 24, 0.3f);
    bar.setMin(0);
    bar.setMax(10000);
    bar.setLargeChange(2000);
    bar.setSmallChange(300);
    q->setValue(5000);
    EXPECT_EQ(bar.Value(), 5000);
    EXPECT_EQ(q->pageStep(), 2000);
    EXPECT_EQ(q->singleStep(), 300);
    bar.setVisible(false);
    EXPECT_FALSE(bar.Visible());
    bar.setVisible(true);
    EXPECT_TRUE(bar.Visible());
    delete q; // a bar that is gone reads as hidden at 0
    EXPECT_FALSE(bar.Visible());
    EXPECT_EQ(bar.Value(), 0);
}

TEST(TableErrors, MissingWidthsNameThePictureBox)
{
    vb::ScriptedMessages boxes;
    surface::PictureBox box;
    box.setObjectName(QStringLiteral("picBILD115"));
    box.resize(200, 100);
    clsTABELLE t;
    t.setEOBJEKT(&box.surface());
    TABELLENDATEN head(1, 1);
    t.TABELLE(head);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Angabe der Spaltenbreiten in Objekt picBILD115 fehlt !"));
}
