// SKALEN on a recording surface: the G0 protocol, the axis division it passes on, the
// scroll offsets, the axes with their ticks, grid lines, labels and titles, and the
// stored overlays.
#include "draw2d/grafik.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"
#include "support/queryrows.h"
#include "support/unreadable.h"

#include "picture.h"

#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace draw2d;
using surface::RecordedCall;
using testsupport::queryRows;

namespace {

using draw2dtest::axisTables;

// The nice-number tables of the axis division's examples.
void niceTables(clsGRAFIK& g, bool x)
{
    axisTables(g, x, {0, 1, 2, 5, 10, 20, 50, 100}, {1, 2, 5, 10, 20, 50, 100}, {2, 2, 5, 10, 10, 10, 10},
         {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1});
}

// One range of 10 in n intervals with g grid and z label intervals.
void tenTables(clsGRAFIK& g, bool x, double n, double gi, double z)
{
    axisTables(g, x, {0, 10}, {10}, {n}, {gi}, {z});
}

// A picture of input set 1, number 11, on a working copy; the G0 row is the test's to add.
struct Scaled {
    draw2dtest::WorkingCopy w{{1, true}};
    draw2dtest::Picture p{w.session};

    Scaled() { p.g.setEID(1); }

    void g0(int ox, int oy, float rl, float rr, float ro, float ru, float xmin, float xmax,
            float ymin, float ymax, float mymx = 0, float mx = 0, float my = 0)
    {
        w.cnn->execute(QStringLiteral("INSERT INTO G0 (ID, IDOBJEKT, OX, OY, RL, RR, RO, RU, XMIN, XMAX, "
                                      "YMIN, YMAX, MYMX, MX, MY) VALUES (1, 11, ?, ?, ?, ?, ?, ?, ?, ?, "
                                      "?, ?, ?, ?, ?)"),
                       {vb::Variant(int16_t(ox)), vb::Variant(int16_t(oy)), rl, rr, ro, ru, xmin, xmax,
                        ymin, ymax, mymx, mx, my});
    }
    // The usual diagram: area [20, 120] x [10, 60], x and y from 0 to 10, 0.1 and 0.2 per mm.
    // Both axes keep their range of 10 (one interval, no grid, no labels).
    void standard(int ox = 1, int oy = 1)
    {
        g0(ox, oy, 20, 80, 10, 40, 0, 10, 0, 10);
        tenTables(p.g, true, 1, 0, 0);
        tenTables(p.g, false, 1, 0, 0);
    }

    QStringList g0Row(const QString& columns)
    {
        auto rows = queryRows(*w.cnn, QStringLiteral("SELECT %1 FROM G0").arg(columns));
        return rows.size() == 1 ? rows[0] : QStringList{QStringLiteral("rows: %1").arg(rows.size())};
    }
    std::vector<RecordedCall> lines() const { return p.s.calls(RecordedCall::Line); }
};

} // namespace

TEST(Skalen, MissingRowGetsTheBoundsFromTheDataAndComputedScales)
{
    Scaled t;
    niceTables(t.p.g, true);
    niceTables(t.p.g, false);
    t.p.g.setEBOXMIN(true);
    t.p.g.setEBOXMAX(true);
    t.p.g.setEBOYMIN(true);
    t.p.g.setEBOYMAX(true);
    t.p.g.SKALEN(-1, std::vector<float>{0.3f, 7.2f, 2}, std::vector<float>{4, 4.5f});
    EXPECT_EQ(t.g0Row("OX, OY, RL, XMIN, XMAX, YMIN, YMAX, MYMX, MX, MY"),
              (QStringList{"Null", "Null", "Null", "0", "10", "2", "7", "Null", "0.05", "0.05"}));
    const Diagram& d = t.p.g.diagram();
    EXPECT_EQ(d.OX, 0); // no row: both axes reversed, no margins
    EXPECT_EQ(d.XMAX, 10.0f);
    EXPECT_EQ(t.p.g.xDivision().IT, 10);
    EXPECT_EQ(t.p.g.yDivision().T, (std::vector<float>{2, 3, 4, 5, 6, 7}));
}

TEST(Skalen, CollectingCallsWidenTheStoredRangeAndTheLastOneDraws)
{
    Scaled t;
    t.standard();
    niceTables(t.p.g, true);
    tenTables(t.p.g, false, 10, 0, 0);
    t.p.g.setEBOXMIN(true);
    t.p.g.setEBOXMAX(true);
    t.p.g.SKALEN(1, std::vector<float>{1, 3}, std::vector<float>{0});
    EXPECT_EQ(t.g0Row("XMIN, XMAX, MX"), (QStringList{"1", "5", "0"})); // the rounded data maximum stays
    t.p.g.SKALEN(2, std::vector<float>{0.5f, 8}, std::vector<float>{0});
    EXPECT_EQ(t.g0Row("XMIN, XMAX, MX"), (QStringList{"0", "10", "0"}));
    EXPECT_TRUE(t.p.s.calls().empty()); // collecting draws nothing

    t.p.g.setEBOXMIN(false);
    t.p.g.setEBOXMAX(false);
    t.p.g.SKALEN(0);
    EXPECT_EQ(t.g0Row("XMIN, XMAX, MX, MY"), (QStringList{"0", "10", "0.1", "0.2"}));
    EXPECT_FALSE(t.lines().empty());
}

TEST(Skalen, CouplingAndGivenScales)
{
    {
        // y follows x: 10 over a 100 mm area makes 5 over the 50 mm area, rounded up to 10.
        Scaled t;
        t.g0(1, 1, 20, 80, 10, 40, 0, 10, 1, 3);
        niceTables(t.p.g, true);
        niceTables(t.p.g, false);
        t.p.g.setEXYIT(1);
        t.p.g.SKALEN();
        EXPECT_EQ(t.p.g.diagram().YMAX, 6.0f); // 1 + range 5
        EXPECT_EQ(t.p.g.yDivision().IT, 5);
    }
    {
        // x follows y: 10 over the 50 mm area makes 20 over the 100 mm area.
        Scaled t;
        t.g0(1, 1, 20, 80, 10, 40, 0, 3, 0, 10);
        niceTables(t.p.g, true);
        niceTables(t.p.g, false);
        t.p.g.setEXYIT(2);
        t.p.g.SKALEN();
        EXPECT_EQ(t.p.g.diagram().XMAX, 20.0f);
        EXPECT_EQ(t.p.g.diagram().MX, 0.2f);
    }
    {
        // A stored x scale with the ratio 2: the computed y scale 0.2 is kept, x follows it.
        Scaled t;
        t.g0(1, 1, 20, 80, 10, 40, 0, 10, 0, 10, 2, 0.1f, 0);
        tenTables(t.p.g, true, 1, 0, 0);
        tenTables(t.p.g, false, 1, 0, 0);
        t.p.g.SKALEN();
        EXPECT_EQ(t.g0Row("MX, MY"), (QStringList{"0.1", "0.2"}));
        t.w.cnn->execute(QStringLiteral("UPDATE G0 SET MX = 0.5, MY = 0"));
        t.p.g.SKALEN();
        EXPECT_EQ(t.g0Row("MX, MY"), (QStringList{"0.5", "1"}));
    }
}

TEST(Skalen, WrongDataDrawsNothingAndAnUndividableAxisAsksWhetherToGoOn)
{
    {
        Scaled t;
        t.standard();
        vb::ScriptedMessages boxes;
        t.p.g.SKALEN(0, std::vector<double>{1, 2}, std::vector<int16_t>{1});
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Datenfehler: Sie Müssen ein Single-Feld für X übergeben!"));
        EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Skalen"));
        EXPECT_EQ(boxes.boxes()[0].style, vb::vbOKOnly | vb::vbExclamation);
        EXPECT_TRUE(t.p.s.calls().empty());
    }

    // One axis of the standard diagram gets tables that cannot be divided: no intervals
    // (a division by 0) or no grid entry for the chosen range. The other axis keeps one
    // interval, so it draws its line and two ticks.
    const struct {
        const char* name;
        bool x;
        std::vector<double> IT, GIT;
        bool fromData; // bounds taken from the data (no G0 bounds stored)
    } broken[] = {
        {"x without intervals", true, {0}, {1}, false},
        {"x without a grid entry", true, {10}, {}, false},
        {"y without intervals", false, {0}, {1}, false},
        {"y without a grid entry", false, {10}, {}, false},
        {"x from the data without intervals", true, {0}, {1}, true},
    };
    for (const auto& b : broken) {
        for (const int answer : {vb::vbOK, vb::vbCancel}) {
            SCOPED_TRACE(std::string(b.name) + (answer == vb::vbOK ? ", OK" : ", Cancel"));
            Scaled t;
            if (b.fromData)
                t.g0(1, 1, 20, 80, 10, 40, 0, 0, 0, 10);
            else
                t.standard();
            tenTables(t.p.g, !b.x, 1, 0, 0);
            axisTables(t.p.g, b.x, {0, 10}, {10}, b.IT, b.GIT, {1});
            t.p.g.setEBOXMIN(b.fromData);
            t.p.g.setEBOXMAX(b.fromData);
            vb::ScriptedMessages boxes;
            boxes.answer(answer);
            boxes.answer(vb::vbOK);
            const std::vector<float> data{0.3f, 7.2f};
            t.p.g.SKALEN(0, data, data);
            ASSERT_FALSE(boxes.boxes().empty());
            for (const auto& box : boxes.boxes()) {
                EXPECT_EQ(box.title, QStringLiteral("Skalen"));
                EXPECT_TRUE(box.text.startsWith(QStringLiteral("Laufzeit-Fehler:")));
                EXPECT_EQ(box.style, vb::vbOKCancel | vb::vbExclamation);
            }
            if (answer == vb::vbCancel) {
                EXPECT_EQ(boxes.boxes().size(), 1u);
                EXPECT_TRUE(t.p.s.calls().empty()) << "Cancel leaves";
                EXPECT_EQ(t.g0Row("XMIN, XMAX, MX, MY"), (QStringList{"0", b.fromData ? "0" : "10", "0", "0"}));
                continue;
            }
            // OK goes on: the other axis is divided, the bounds the division reached are
            // stored, the scales are computed and the diagram is drawn. The undivided axis
            // has no tick list: its first tick is the one further box, and it draws its
            // line but no tick, grid line or label.
            EXPECT_EQ(boxes.boxes().size(), 2u);
            EXPECT_EQ(boxes.unanswered(), 0);
            EXPECT_EQ(t.g0Row("XMIN, XMAX, MX, MY"), (QStringList{"0", "10", "0.1", "0.2"}));
            const geo::AxisDivision& undivided = b.x ? t.p.g.xDivision() : t.p.g.yDivision();
            const geo::AxisDivision& divided = b.x ? t.p.g.yDivision() : t.p.g.xDivision();
            EXPECT_TRUE(undivided.T.empty());
            EXPECT_EQ(undivided.IT, 0);
            EXPECT_EQ(undivided.GIT, 0);
            EXPECT_EQ(divided.T, (std::vector<float>{0, 10}));
            const auto lines = t.lines();
            ASSERT_EQ(lines.size(), 4u); // two axis lines, two ticks of the divided axis
            for (const auto& l : lines) {
                EXPECT_TRUE(std::isfinite(l.x1) && std::isfinite(l.y1) && std::isfinite(l.x2) &&
                            std::isfinite(l.y2));
                const float xa = std::min(l.x1, l.x2), xb = std::max(l.x1, l.x2);
                const float ya = std::min(l.y1, l.y2), yb = std::max(l.y1, l.y2);
                const bool onXAxis = ya == 60.0f && yb == 60.0f && xa == 20.0f && xb == 120.0f;
                const bool onYAxis = xa == 20.0f && xb == 20.0f && ya == 10.0f && yb == 60.0f;
                // A tick leaves its axis by 1.5 mm: downward from the x axis, left of the y axis.
                const bool xTick = xa == xb && ya == 60.0f && yb == 61.5f;
                const bool yTick = ya == yb && xa == 18.5f && xb == 20.0f;
                EXPECT_TRUE(onXAxis || onYAxis || (b.x ? yTick : xTick))
                    << l.x1 << " " << l.y1 << " " << l.x2 << " " << l.y2;
            }
            EXPECT_TRUE(t.p.prints().empty()); // no labels on either axis, no titles set
        }
    }
}

TEST(Skalen, FailedSettingsReadEndsTheCallThroughItsBox)
{
    Scaled t;
    testsupport::makeUnreadable(*t.w.cnn, QStringLiteral("G0"), QStringLiteral("ID")); // no row can be read
    vb::ScriptedMessages boxes;
    boxes.answer(vb::vbOK);
    boxes.answer(vb::vbOK);
    t.p.g.SKALEN();
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Datenfehler")); // the accessor's own
    EXPECT_EQ(boxes.boxes()[1].title, QStringLiteral("Skalen"));
    EXPECT_TRUE(boxes.boxes()[1].text.startsWith(QStringLiteral("Laufzeit-Fehler:0\r\n")));
    EXPECT_TRUE(t.p.s.calls().empty());
}

TEST(Skalen, GridLinesAndLabelsFollowTheIntervalCounts)
{
    const struct {
        double n, g, z;
        std::vector<int> grid, labels;
    } cases[] = {
        {10, 5, 2, {0, 2, 4, 6, 8, 10}, {0, 5, 10}},
        {10, 4, 1, {0, 2, 4, 6, 8, 10}, {0, 10}}, // 2.5, 4.5 .. round to even
        {4, 4, 2, {0, 1, 2, 3, 4}, {0, 2, 4}},
        {10, 0, 0, {}, {}},
    };
    for (const auto& c : cases) {
        Scaled t;
        t.standard();
        tenTables(t.p.g, true, c.n, c.g, c.z);
        t.p.g.setEAXEY(0);
        t.p.g.SKALEN();
        const float step = static_cast<float>(100 / c.n);
        std::vector<int> grid;
        for (const auto& l : t.lines())
            if (l.x1 == l.x2 && std::min(l.y1, l.y2) == 10.0f && std::max(l.y1, l.y2) == 60.0f)
                grid.push_back(static_cast<int>(std::lround((l.x1 - 20) / step)));
        EXPECT_EQ(grid, c.grid) << c.n << " " << c.g;
        std::vector<int> labels;
        for (const auto& pr : t.p.prints()) {
            const float centre = pr.x1 + t.p.s.textWidth(pr.text) / 2;
            labels.push_back(static_cast<int>(std::lround((centre - 20) / step)));
            EXPECT_EQ(pr.text, QString::number(labels.back() * 10 / c.n));
            EXPECT_FLOAT_EQ(pr.y1, 62.0f); // 2 mm below the axis, top-aligned
        }
        EXPECT_EQ(labels, c.labels) << c.n << " " << c.z;
    }
}

TEST(Skalen, LogarithmicAxisLabelsItsGridPositionsWithoutATrailingPoint)
{
    Scaled t;
    t.g0(1, 1, 20, 80, 10, 40, 1, 50, 0, 10);
    axisTables(t.p.g, true, {1, 10, 100, 1000}, {1}, {1}, {1}, {1});
    t.p.g.setESKTX(1);
    t.p.g.setESKZX(QStringLiteral("0."));
    t.p.g.setEAXEY(0);
    t.p.g.SKALEN();
    EXPECT_EQ(t.p.g.xDivision().T, (std::vector<float>{0, 1, 2, 2}));
    EXPECT_EQ(t.p.g.diagram().XMAX, 2.0f); // a logarithm from here on
    EXPECT_EQ(t.g0Row("XMAX"), QStringList{"50"}); // the stored bound is a plain value
    QStringList texts;
    std::vector<float> centres;
    for (const auto& pr : t.p.prints()) {
        texts << pr.text;
        centres.push_back(pr.x1 + t.p.s.textWidth(pr.text) / 2);
    }
    EXPECT_EQ(texts, (QStringList{"1", "10", "100", "100"}));
    EXPECT_EQ(centres, (std::vector<float>{20, 70, 120, 120}));
}

TEST(Skalen, AxisPlacements)
{
    // (EAXEX, EAXEY, OX, OY) -> the axis line's position, the tick's far end, the label edge.
    const struct {
        int16_t ax, ay;
        int ox, oy;
        float line, tickEnd;
        bool labelBefore; // the label lies before the axis (above it, left of it)
    } cases[] = {
        {1, 0, 1, 1, 60, 61.5f, false},  {-1, 0, 1, 1, 10, 8.5f, true},
        {3, 0, 1, 1, 63, 64.5f, false},  {-4, 0, 1, 1, 6, 4.5f, true},
        {1, 0, 1, 0, 60, 61.5f, false},  {3, 0, 1, 0, 63, 64.5f, false},
        {0, 1, 1, 1, 20, 18.5f, true},   {0, -1, 1, 1, 120, 121.5f, false},
        {0, 2, 1, 1, 18, 16.5f, true},   {0, -4, 0, 1, 124, 125.5f, false},
    };
    for (const auto& c : cases) {
        Scaled t;
        t.standard(c.ox, c.oy);
        tenTables(t.p.g, true, 10, 5, 2);
        tenTables(t.p.g, false, 10, 5, 2);
        t.p.g.setEAXEX(c.ax);
        t.p.g.setEAXEY(c.ay);
        t.p.g.SKALEN();
        const bool x = c.ax != 0;
        auto lines = t.lines();
        ASSERT_GE(lines.size(), 2u);
        const auto& l = lines[0];
        EXPECT_FLOAT_EQ(x ? l.y1 : l.x1, c.line) << c.ax << " " << c.ay;
        EXPECT_FLOAT_EQ(x ? l.y2 : l.x2, c.line);
        const auto& tk = lines[1];
        const float a = x ? tk.y1 : tk.x1, b = x ? tk.y2 : tk.x2;
        EXPECT_FLOAT_EQ(std::min(a, b), std::min(c.line, c.tickEnd)) << c.ax << " " << c.ay;
        EXPECT_FLOAT_EQ(std::max(a, b), std::max(c.line, c.tickEnd));
        const auto prints = t.p.prints();
        const auto outs = t.p.s.calls(RecordedCall::TextOut);
        if (x) {
            ASSERT_FALSE(prints.empty());
            const float h = t.p.s.textHeight(prints[0].text);
            EXPECT_NEAR(prints[0].y1, c.labelBefore ? c.line - 2 - h : c.line + 2, 1e-5);
        } else {
            ASSERT_FALSE(outs.empty()); // y labels read upward
            EXPECT_EQ(outs[0].logFont.escapement, 900);
            const float px = static_cast<float>(outs[0].pixelX / t.p.s.pixelsPerUnitX());
            EXPECT_EQ(px < c.line, c.labelBefore) << c.ay;
        }
    }
}

TEST(Skalen, TitlesSitCloserWithoutInnerLabels)
{
    const struct {
        double z;
        float y;
    } cases[] = {{2, 66}, {1, 62}, {0, 62}};
    for (const auto& c : cases) {
        Scaled t;
        t.standard();
        tenTables(t.p.g, true, 10, 5, c.z);
        t.p.g.setEAXEY(0);
        t.p.g.setETEXTX(QStringLiteral("x [m]"));
        t.p.g.SKALEN();
        const auto prints = t.p.prints();
        ASSERT_FALSE(prints.empty());
        EXPECT_EQ(prints.back().text, QStringLiteral("x [m]"));
        EXPECT_FLOAT_EQ(prints.back().y1, c.y) << c.z;
        EXPECT_FLOAT_EQ(prints.back().x1 + t.p.s.textWidth(QStringLiteral("x [m]")) / 2, 70.0f);
    }
}

TEST(Skalen, StoredTextsWithAGapAndTheResetFontAndPen)
{
    Scaled t;
    t.standard();
    for (int n : {1, 2, 4})
        t.w.cnn->execute(QStringLiteral("INSERT INTO G1 (ID, IDOBJEKT, KEN, LFDNR, XP, YP, TXT, WI, SA, "
                                        "SG, SF, FB, ARX, ARY) VALUES (1, 11, 0, ?, 5, ?, ?, 0, 'Courier', "
                                        "12, 1, 4, 0, 0)"),
                         {vb::Variant(int16_t(n)), vb::Variant(float(n)), vb::Variant(QStringLiteral("T%1").arg(n))});
    t.w.cnn->execute(QStringLiteral("INSERT INTO G1 (ID, IDOBJEKT, KEN, LFDNR, XP, YP, TXT) "
                                    "VALUES (1, 11, 1, 1, 5, 5, 'hidden')"));
    t.p.g.setEAXEX(0);
    t.p.g.setEAXEY(0);
    t.p.g.LINIENEINSTELLUNGEN(2, 0.5f, vb::QBColor(12));
    t.p.g.SCHRIFTEINSTELLUNGEN(QStringLiteral("Times"), 14, true);
    t.p.g.SKALEN();
    const auto prints = t.p.prints();
    ASSERT_EQ(prints.size(), 2u);
    EXPECT_EQ(prints[0].text, QStringLiteral("T1"));
    EXPECT_EQ(prints[0].font.name, QStringLiteral("Courier"));
    EXPECT_TRUE(prints[0].font.bold);
    EXPECT_EQ(prints[0].color, vb::QBColor(4));
    EXPECT_EQ(prints[1].text, QStringLiteral("T2"));
    EXPECT_FLOAT_EQ(prints[1].x1, 70); // the world point (5, 2)
    EXPECT_FLOAT_EQ(prints[1].y1, 50);
    EXPECT_EQ(t.p.s.font().name, QStringLiteral("Arial")); // Arial 8, plain
    EXPECT_EQ(t.p.s.font().size, 8.25f);
    EXPECT_FALSE(t.p.s.font().bold);
    EXPECT_EQ(t.p.s.foreColor(), 0);
    EXPECT_EQ(t.p.s.drawStyle(), 0);
    EXPECT_EQ(t.p.s.drawWidth(), 1);
}

TEST(Skalen, StoredPolylinesAndArcs)
{
    Scaled t;
    t.standard();
    t.w.cnn->execute(QStringLiteral("INSERT INTO G2_1 (ID, IDOBJEKT, KEN, LFDNR, LA, LB, FB, PSTYP, PSIT, PNR, "
                                    "LAGETEXT, LAGEPFEIL, TXT) VALUES (1, 11, 0, 1, 0, 0, 9, 0, 0, 0, 0, 0, '')"));
    const struct {
        int n;
        const char* ken;
        float x, y;
    } points[] = {{0, "W", 1, 5}, {1, "w", 3, 5}, {2, "W", 3, 8}, {1, "X", 9, 9}};
    for (const auto& pt : points)
        t.w.cnn->execute(QStringLiteral("INSERT INTO G2_2 (ID, IDOBJEKT, LFDNR, PKTNR, KEN, PX, PY) "
                                        "VALUES (1, 11, 1, ?, ?, ?, ?)"),
                         {vb::Variant(int16_t(pt.n)), vb::Variant(QString::fromLatin1(pt.ken)), pt.x, pt.y});
    t.w.cnn->execute(QStringLiteral("INSERT INTO G3 (ID, IDOBJEKT, KEN, LFDNR, MPX, MPY, R, AL1, AL2, "
                                    "LAGEPFEIL, LA, LB, FB) VALUES (1, 11, 0, 1, 5, 5, 1, 0, 0, 0, 0, 0, 2)"));
    t.p.g.setEAXEX(0);
    t.p.g.setEAXEY(0);
    t.p.g.SKALEN();
    const auto lines = t.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(std::tie(lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2), std::make_tuple(30.f, 35.f, 50.f, 35.f));
    EXPECT_EQ(std::tie(lines[1].x1, lines[1].y1, lines[1].x2, lines[1].y2), std::make_tuple(50.f, 20.f, 50.f, 35.f));
    EXPECT_EQ(lines[0].color, vb::QBColor(9));
    const auto circles = t.p.s.calls(RecordedCall::Circle);
    ASSERT_EQ(circles.size(), 1u); // the full circle of radius 1 / 0.1 mm
    EXPECT_EQ(std::tie(circles[0].x1, circles[0].y1, circles[0].radius), std::make_tuple(70.f, 35.f, 10.f));
    EXPECT_FALSE(circles[0].start.has_value());
    EXPECT_EQ(circles[0].color, vb::QBColor(2));
    EXPECT_EQ(t.p.s.foreColor(), 0);
}

TEST(Skalen, ScrollBarOffsetsTheDiagramAndHidesTheFurniture)
{
    Scaled t;
    // An area of 80 mm in a 100 mm picture; 20 units at 0.1 per mm need 200 mm.
    t.g0(1, 1, 10, 10, 10, 40, 0, 20, 0, 10, 0, 0.1f, 0.2f);
    t.p.g.setELX(100);
    axisTables(t.p.g, true, {0, 20}, {20}, {2}, {1}, {1});
    t.p.g.setEAXEY(0);
    QWidget host;
    QScrollBar bar(Qt::Horizontal, &host);
    bar.setRange(0, 10000);
    bar.setValue(5000);
    t.p.g.setEXBALKEN(&bar);
    t.p.g.SKALEN();
    EXPECT_EQ(bar.pageStep(), 4050);
    EXPECT_EQ(bar.singleStep(), 81);
    EXPECT_FALSE(bar.isHidden());
    EXPECT_EQ(t.p.g.diagram().XVERSCHIEBUNG, -60.0f);
    EXPECT_TRUE(t.p.s.calls().empty()); // no axes while the bar shows

    bar.setValue(10000);
    t.p.g.SKALEN();
    EXPECT_EQ(t.p.g.diagram().XVERSCHIEBUNG, -120.0f);
    float x = 20, y = 0, xp = 0, yp = 0;
    t.p.g.KOORDTRANS(x, y, xp, yp);
    EXPECT_EQ(xp, 90.0f); // the end of the diagram meets the right edge of the area

    // A diagram that fits gets no bar and no offset, and its axes again.
    t.w.cnn->execute(QStringLiteral("UPDATE G0 SET MX = 0.25"));
    t.p.g.SKALEN();
    EXPECT_TRUE(bar.isHidden());
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(t.p.g.diagram().XVERSCHIEBUNG, 0.0f);
    EXPECT_FALSE(t.lines().empty());
}
