// The plate's result view and legend on plates computed by the program's own computation:
// the first build's view defaults and load scales, the z factor, the result strips and
// their step, the layers' figures and the legend of every quantity.
#include "draw2d/grafik.h"
#include "draw3d/grafik3d.h"
#include "fixture.h"
#include "pages/result/mdiseite1.h"
#include "pages/result/plateview.h"
#include "platform/vb/messages.h"
#include "platform/surface/recording.h"
#include "platform/vb/runtime.h"
#include "support/qstring_print.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace pages::result;
using namespace resultpage::testing;
using surface::RecordedCall;

class PlateView : public ::testing::Test, protected HostedProject {
protected:

    std::unique_ptr<mdiSEITE1> computed(const Plate& p = Plate{})
    {
        addPlate(*c, 2, p);
        EXPECT_TRUE(computeActive(*c));
        auto page = std::make_unique<mdiSEITE1>(host);
        page->Form_Load();
        return page;
    }
    float g0(const char* column, int picture = 11)
    {
        return value(QStringLiteral("SELECT %1 FROM G0 WHERE IDOBJEKT = %2").arg(QString::fromLatin1(column)).arg(picture));
    }
    // Only the outline and the strips: every option layer off.
    void layersOff() { c->execute(QStringLiteral("UPDATE E4 SET BO0 = 0, BO1 = 0, BO2 = 0, BO3 = 0")); }

};

std::vector<RecordedCall> linesOf(const surface::RecordingSurface& s, int32_t colour, int width)
{
    std::vector<RecordedCall> out;
    for (const RecordedCall& c : s.calls(RecordedCall::Line))
        if (c.color == colour && c.drawWidth == width)
            out.push_back(c);
    return out;
}

int pixels(const draw3d::cls3DGRAFIK& g, float mm)
{
    return int(std::lround(mm * g.XPIXELFAKTOR()));
}

TEST_F(PlateView, FirstBuildWritesTheViewDefaultsAndLoadScales)
{
    auto page = computed();
    const struct { const char* column; float expected; } g0Rows[] = {
        {"OZ", -90}, {"OX", 30}, {"OY", 155}, {"RL", 10}, {"RR", 10}, {"RO", 10}, {"RU", 10},
        {"MX", 8.0f / 5}, {"MY", 6.0f / 5}, {"XMIN", 0}, {"YMIN", 0}, {"ZMIN", 0}};
    for (const auto& r : g0Rows)
        EXPECT_FLOAT_EQ(g0(r.column), r.expected) << r.column;
    // 10 mm for the largest bedding modulus (30), corner load (20) and point load (500).
    EXPECT_FLOAT_EQ(value(QStringLiteral("SELECT BM FROM E4")), 10.0f / 30);
    EXPECT_FLOAT_EQ(value(QStringLiteral("SELECT SPMP FROM E4")), 10.0f / 20);
    EXPECT_FLOAT_EQ(value(QStringLiteral("SELECT KMAL FROM E4")), 10.0f / 500);
    EXPECT_FLOAT_EQ(page->fields().KMAL, 10.0f / 500);
    ASSERT_NE(page->GRAFIK3D(), nullptr);
    EXPECT_EQ(page->GRAFIK(11), nullptr);
    // The legend lies over the view's corner, not under it.
    const QObjectList& stack = page->children();
    EXPECT_GT(stack.indexOf(page->picBILD(12)), stack.indexOf(page->picBILD(11)));
    EXPECT_EQ(boxList(), QString());
}

TEST_F(PlateView, MoreThan32767GridPointsLoadAndPrintWithoutABox)
{
    // 200 x 180 sections, 36 000 grid points: no count of them overflows.
    Plate p;
    p.ITX = 200;
    p.ITY = 180;
    auto page = computed(p);
    EXPECT_EQ(page->fields().I1MAX, 199);
    EXPECT_EQ(page->fields().I2MAX, 179);
    host.printer().recordSheets();
    page->DRUCKEN();
    EXPECT_EQ(host.printer().sheets(), 1);
    EXPECT_EQ(boxList(), QString());
}

TEST_F(PlateView, LoadsOfZeroOrLessCountAsTen)
{
    addPlate(*c, 2, Plate{});
    ASSERT_TRUE(computeActive(*c));
    // The page reads the loads from the input set.
    c->execute(QStringLiteral("UPDATE E2_2 SET KM = 0, P = -5"));
    c->execute(QStringLiteral("UPDATE E3 SET P = 0"));
    mdiSEITE1 page(host);
    page.Form_Load();
    for (const char* column : {"BM", "SPMP", "KMAL"})
        EXPECT_FLOAT_EQ(value(QStringLiteral("SELECT %1 FROM E4").arg(QString::fromLatin1(column))), 1.0f) << column;
}

TEST_F(PlateView, ZFactorFollowsTheProjectedZRangeOfEveryQuantity)
{
    auto page = computed();
    const char* columns[6] = {"QX", "QY", "MX", "MY", "S", "F"};
    for (int16_t q = 0; q <= 5; ++q) {
        c->execute(QStringLiteral("UPDATE A1 SET BOA1 = %1").arg(q));
        page->BILD11(0, 0, 0);
        const float zmin = g0("ZMIN"), zmax = g0("ZMAX");
        const float largest = value(QStringLiteral("SELECT MAX(ABS(%1)) FROM A3").arg(QString::fromLatin1(columns[q])));
        EXPECT_EQ(zmin, 0.0f) << q;
        EXPECT_GE(zmax, largest) << q;
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        page->GRAFIK3D()->KOORDTRANSAXO(0, 0, zmin, x1, y1);
        page->GRAFIK3D()->KOORDTRANSAXO(0, 0, zmax, x2, y2);
        EXPECT_GT(y2 - y1, 10.0f) << q; // z grows down the drawing
        EXPECT_FLOAT_EQ(page->fields().ZFAKTOR, (zmax - zmin) / (y2 - y1)) << q;
    }
    EXPECT_EQ(boxList(), QString());
}

TEST_F(PlateView, ZeroQuantityAndStoredZBounds)
{
    auto page = computed();
    // A field of zeros spans 0 to the first range of its table; the factor stays finite.
    c->execute(QStringLiteral("UPDATE A3 SET QX = 0"));
    auto zero = std::make_unique<mdiSEITE1>(host);
    zero->Form_Load();
    zero->BILD11(0, 0, 0);
    EXPECT_FLOAT_EQ(g0("ZMAX"), 0.1f);
    EXPECT_TRUE(std::isfinite(zero->fields().ZFAKTOR) && zero->fields().ZFAKTOR > 0);

    // BOA4 1 keeps the stored bounds on a redraw; BOA4 0 takes them from the data again.
    c->execute(QStringLiteral("UPDATE G0 SET ZMIN = -50, ZMAX = 200 WHERE IDOBJEKT = 11"));
    c->execute(QStringLiteral("UPDATE A1 SET BOA4 = 1"));
    page->BILD11(0, 0, 0);
    EXPECT_FLOAT_EQ(g0("ZMIN"), -50);
    EXPECT_FLOAT_EQ(g0("ZMAX"), 200);
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    page->GRAFIK3D()->KOORDTRANSAXO(0, 0, -50, x1, y1);
    page->GRAFIK3D()->KOORDTRANSAXO(0, 0, 200, x2, y2);
    EXPECT_FLOAT_EQ(page->fields().ZFAKTOR, 250 / (y2 - y1));
    c->execute(QStringLiteral("UPDATE A1 SET BOA4 = 0"));
    page->BILD11(0, 0, 0);
    EXPECT_EQ(g0("ZMIN"), 0.0f);
    EXPECT_GE(g0("ZMAX"), largestMagnitude(page->fields().QX));
    EXPECT_LT(g0("ZMAX"), 200.0f);
    EXPECT_EQ(boxList(), QString());
}

TEST(PlateStrips, StepOfTheStripsDrawn)
{
    const struct { int16_t n, last, step; } cases[] = {
        {3, 9, 3}, {0, 9, 1}, {10, 9, 1}, {9, 9, 1}, {2, 5, 2} /* 2.5 to even */, {2, 7, 4} /* 3.5 */,
        {20, 9, 1}, {-3, 9, 1}, {1, 0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(stripStep(c.n, c.last), c.step) << c.n << " " << c.last;
}

// The presets mirrored about 0, then the ranges and the upper bounds go on by 1, 2 and 5
// times the powers of ten to 10^30.
TEST(PlateStrips, ZTablesMirrorTheirPresetsAndGoOnUpwards)
{
    const struct { int16_t BOA1; size_t presets; double first, last, next; size_t ranges; double intervals, labels; } cases[] = {
        {0, 20, 0.1, 1000, 2000, 101, 4, 2}, {3, 20, 0.1, 1000, 2000, 101, 4, 2},
        {4, 18, 0.25, 5000, 1e4, 97, 4, 4}, {5, 35, 1, 1e10, 2e10, 95, 5, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.BOA1);
        const auto t = plateZTables(c.BOA1);
        ASSERT_TRUE(t);
        ASSERT_EQ(t->DIFF.size(), c.ranges);
        ASSERT_EQ(t->MIN.size(), c.presets + 1 + c.ranges);
        EXPECT_EQ(t->MIN.front(), -c.last);
        EXPECT_EQ(t->MIN[c.presets], 0);
        EXPECT_EQ(t->MIN[c.presets + 1], c.first);
        EXPECT_EQ(t->MIN[2 * c.presets], c.last);
        EXPECT_EQ(t->MIN[2 * c.presets + 1], c.next);
        EXPECT_EQ(t->DIFF[c.presets - 1], c.last);
        EXPECT_DOUBLE_EQ(t->MIN.back(), 1e30);
        EXPECT_DOUBLE_EQ(t->DIFF.back(), 1e30);
        EXPECT_TRUE(std::is_sorted(t->MIN.begin(), t->MIN.end()));
        EXPECT_EQ(t->IT, std::vector<double>(c.ranges, c.intervals));
        EXPECT_EQ(t->GIT, t->IT);
        EXPECT_EQ(t->ZL, std::vector<double>(c.ranges, c.labels));
    }
    EXPECT_FALSE(plateZTables(6));
    EXPECT_FALSE(plateQuantity(-1));
}

TEST_F(PlateView, StripsAreClosedPolylinesOfTheGridValues)
{
    auto page = computed();
    const PageFields& f = page->fields();
    ASSERT_EQ(f.I1MAX, 7);
    ASSERT_EQ(f.I2MAX, 5);
    const struct { int16_t BOA1; const Grid* v; bool alongY; size_t points; } cases[] = {
        {0, &f.QX, false, 3 * 7 + 2}, {1, &f.QY, true, 3 * 5 + 2}, {2, &f.MXR, false, 7 + 3},
        {3, &f.MYR, true, 5 + 3}, {4, &f.SG, false, 7 + 3}, {5, &f.FG, false, 7 + 3}};
    for (const auto& c : cases) {
        const int index = 2;
        const Strip s = plateStrip(f, c.BOA1, index);
        ASSERT_EQ(s.x.size(), c.points) << c.BOA1;
        // Closed down to the plate at both ends, at the first and last grid point.
        EXPECT_EQ(s.z.front(), 0.0f);
        EXPECT_EQ(s.z.back(), 0.0f);
        const int last = c.alongY ? 5 : 7;
        auto grid = [&](const Grid& g, int k) { return c.alongY ? g(index, k) : g(k, index); };
        EXPECT_EQ(s.x.front(), grid(f.XR, 0));
        EXPECT_EQ(s.y.front(), grid(f.YR, 0));
        EXPECT_EQ(s.x.back(), grid(f.XR, last));
        EXPECT_EQ(s.y.back(), grid(f.YR, last));
        for (int k = 0; k <= last; ++k) {
            // The value of grid point k: after a step for a staircase, in turn otherwise.
            const size_t at = c.BOA1 <= 1 ? size_t(3 * k + (k == 0 ? 1 : 0)) : size_t(k + 1);
            EXPECT_EQ(s.z[at], grid(*c.v, k)) << c.BOA1 << " " << k;
            if (c.BOA1 <= 1 && k < last) { // the value holds up to the next grid point
                EXPECT_EQ(s.z[at + 1], grid(*c.v, k));
            }
        }
    }
    EXPECT_TRUE(plateStrip(f, 0, 6).x.empty()); // no such row
    EXPECT_TRUE(plateStrip(f, 7, 0).x.empty());
}

TEST_F(PlateView, StripStepThinsTheRowsDrawn)
{
    Plate p;
    p.ITX = 10; // the computation takes no more sections across than along
    p.ITY = 10;
    addPlate(*c, 2, p);
    ASSERT_TRUE(computeActive(*c)) << qPrintable(boxList());
    auto page = std::make_unique<mdiSEITE1>(host);
    page->Form_Load();
    layersOff();
    const PageFields& f = page->fields();
    ASSERT_EQ(f.I2MAX, 9);
    // Strips along x at rows 0, 3, 6, 9: staircases of 3 · I1MAX + 2 points for the shear,
    // polylines of I1MAX + 3 points for the moment.
    const struct { int16_t BOA1; size_t points; } cases[] = {{0, 3u * size_t(f.I1MAX) + 2}, {2, size_t(f.I1MAX) + 3}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.BOA1);
        c->execute(QStringLiteral("UPDATE A1 SET BOA1 = %1, BOA3 = 0, ITY = 3").arg(k.BOA1));
        const auto& sheet = drawnAlone(*page, &mdiSEITE1::BILD11);
        const auto strips = linesOf(sheet, vb::QBColor(12), pixels(*page->GRAFIK3D(), 0.2f));
        std::vector<int> rows;
        for (int j = 0; j <= 9; ++j) {
            float x = 0, y = 0;
            page->GRAFIK3D()->KOORDTRANSAXO(f.XR(0, j), f.YR(0, j), 0, x, y);
            for (const RecordedCall& l : strips)
                if (std::fabs(l.x1 - x) < 1e-3f && std::fabs(l.y1 - y) < 1e-3f) {
                    rows.push_back(j);
                    break;
                }
        }
        EXPECT_EQ(rows, (std::vector<int>{0, 3, 6, 9}));
        EXPECT_EQ(strips.size(), 4u * (k.points - 1));
    }
    EXPECT_EQ(boxList(), QString());
}

TEST_F(PlateView, SymbolsOnTheStripsBySetting)
{
    auto page = computed();
    layersOff();
    const PageFields& f = page->fields();
    const size_t rows = size_t(f.I2MAX) + 1;
    const struct { int16_t BOA1, BOA2; size_t plainLines; bool more; } cases[] = {
        {2, 0, rows * size_t(f.I1MAX + 2), false}, {2, 1, rows * size_t(f.I1MAX + 2), true},
        {2, 2, 0, false}, {4, 1, rows * size_t(f.I1MAX + 2), true},
        // The staircases of the shear ignore the setting.
        {0, 1, rows * size_t(3 * f.I1MAX + 1), false}, {0, 7, rows * size_t(3 * f.I1MAX + 1), false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.BOA1 << " " << k.BOA2);
        c->execute(QStringLiteral("UPDATE A1 SET BOA1 = %1, BOA2 = %2, BOA3 = 0").arg(k.BOA1).arg(k.BOA2));
        const auto& sheet = drawnAlone(*page, &mdiSEITE1::BILD11);
        const int colour = k.BOA1 == 4 ? 9 : 12;
        const size_t strips = linesOf(sheet, vb::QBColor(colour), pixels(*page->GRAFIK3D(), 0.2f)).size();
        size_t all = 0;
        for (const RecordedCall& l : sheet.calls(RecordedCall::Line))
            all += l.color == vb::QBColor(colour) ? 1 : 0;
        if (k.more)
            EXPECT_GT(all, k.plainLines); // a symbol at every point
        else
            EXPECT_EQ(all, k.plainLines);
        EXPECT_GE(strips, k.plainLines);
    }
    EXPECT_EQ(boxList(), QString());
}

TEST_F(PlateView, PointLoadLayerWalksTheStoredLoadsOnly)
{
    struct Case {
        const char* what;
        const char* sql;
        size_t arrows, crosses;
    } cases[] = {
        {"one load", "SELECT 1", 1, 2},
        {"no point loads", "DELETE FROM E3", 0, 0},
        {"a moment only", "UPDATE E3 SET P = 0, MX = 20", 0, 2},
        // Numbers 0 and 2: the number left out holds zeros and gets its cross at (0, 0).
        {"a gap in the numbering", "INSERT INTO E3 (ID, I1, X, Y, P, MX, MY) VALUES (2, 2, 2, 1.5, 800, 0, 0)", 2, 6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c->executeScript(QStringLiteral("DELETE FROM E1; DELETE FROM E2; DELETE FROM E2_1; DELETE FROM E2_2; DELETE FROM E2_3; "
                                  "DELETE FROM E3; DELETE FROM E4; DELETE FROM A1; DELETE FROM A3; DELETE FROM G0"));
        addPlate(*c, 2, Plate{});
        c->execute(QString::fromLatin1(k.sql));
        ASSERT_TRUE(computeActive(*c));
        mdiSEITE1 page(host);
        page.Form_Load();
        c->execute(QStringLiteral("UPDATE E4 SET BO0 = 0, BO2 = 0, BO3 = 0"));
        c->execute(QStringLiteral("UPDATE A1 SET BOA3 = 0"));
        auto count = [&](int16_t bo1, size_t& red, size_t& thin) {
            c->execute(QStringLiteral("UPDATE E4 SET BO1 = %1").arg(bo1));
            const auto& sheet = drawnAlone(page, &mdiSEITE1::BILD11);
            red = linesOf(sheet, vb::QBColor(12), pixels(*page.GRAFIK3D(), 0.4f)).size();
            thin = linesOf(sheet, vb::QBColor(0), 1).size();
        };
        size_t redOn = 0, thinOn = 0, redOff = 0, thinOff = 0;
        count(1, redOn, thinOn);
        count(0, redOff, thinOff);
        EXPECT_EQ(thinOn - thinOff, k.crosses);
        if (k.arrows == 0 && k.crosses == 0)
            EXPECT_EQ(redOn, redOff);
        else
            EXPECT_GT(redOn, redOff);
    }
    EXPECT_EQ(boxList(), QString());
}

TEST_F(PlateView, PointLoadsAfterAGapInTheirNumbering)
{
    // Loads numbered 0 (500 kN) and 2 (800 kN): the largest sets the scale, each is drawn
    // P · KMAL mm long down onto its place, and the legend states the 800 kN.
    addPlate(*c, 2, Plate{});
    c->execute(QStringLiteral("INSERT INTO E3 (ID, I1, X, Y, P, MX, MY) VALUES (2, 2, 2, 1.5, 800, 0, 0)"));
    ASSERT_TRUE(computeActive(*c));
    mdiSEITE1 page(host);
    page.Form_Load();
    EXPECT_FLOAT_EQ(value(QStringLiteral("SELECT KMAL FROM E4")), 10.0f / 800);
    EXPECT_FLOAT_EQ(page.fields().KMAL, 10.0f / 800);

    const auto& legend = drawnAlone(page, &mdiSEITE1::BILD12);
    QStringList texts;
    for (const RecordedCall& p : legend.calls(RecordedCall::Print))
        texts << p.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("800 kN"))) << qPrintable(texts.join(QLatin1Char('|')));

    c->execute(QStringLiteral("UPDATE E4 SET BO0 = 0, BO2 = 0, BO3 = 0"));
    c->execute(QStringLiteral("UPDATE A1 SET BOA3 = 0"));
    const auto& sheet = drawnAlone(page, &mdiSEITE1::BILD11);
    const draw3d::cls3DGRAFIK& g = *page.GRAFIK3D();
    const struct { float X, Y, mm; } loads[] = {{4, 3, 6.25f}, {2, 1.5f, 10}};
    for (const auto& l : loads) {
        SCOPED_TRACE(l.mm);
        float px = 0, py = 0;
        page.GRAFIK3D()->KOORDTRANSAXO(l.X, l.Y, 0, px, py);
        size_t found = 0;
        for (const RecordedCall& line : linesOf(sheet, vb::QBColor(12), pixels(g, 0.4f))) {
            // Straight down the drawing, its lower end on the plate.
            if (std::fabs(line.x1 - px) < 1e-3f && std::fabs(line.x2 - px) < 1e-3f
                && std::fabs(std::max(line.y1, line.y2) - py) < 1e-3f
                && std::fabs(std::fabs(line.y2 - line.y1) - l.mm) < 0.01f)
                ++found;
        }
        EXPECT_EQ(found, 1u);
    }
    EXPECT_EQ(boxList(), QString());
}

TEST_F(PlateView, LegendOfEveryQuantity)
{
    auto page = computed();
    const struct { int16_t BOA1; const char* label; const char* unit; int colour; } cases[] = {
        {0, "Querkraft Q{t,1}x ", " kN/m", 12}, {1, "Querkraft Q{t,1}y ", " kN/m", 12},
        {2, "Moment M{t,1}x", " kNm/m", 12},    {3, "Moment M{t,1}y", " kNm/m", 12},
        {4, "Sohldruck q", " kN/m²", 9},        {5, "Setzung s", " mm", 12}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.BOA1);
        c->execute(QStringLiteral("UPDATE A1 SET BOA1 = %1").arg(k.BOA1));
        page->BILD11(0, 0, 0);
        const auto& sheet = drawnAlone(*page, &mdiSEITE1::BILD12);
        QStringList texts;
        for (const RecordedCall& p : sheet.calls(RecordedCall::Print))
            texts << p.text;
        const QString all = texts.join(QLatin1Char('|'));
        for (const char* t : {"Maßstabsverhältnis", "Punktlasten", "Verteilte Lasten", "Bettungsmoduln"})
            EXPECT_TRUE(all.contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(all);
        EXPECT_TRUE(texts.contains(QStringLiteral("500 kN"))) << qPrintable(all);
        EXPECT_TRUE(texts.contains(QStringLiteral("20 kN/m²"))) << qPrintable(all);
        EXPECT_TRUE(texts.contains(QStringLiteral("30 MN/m³"))) << qPrintable(all);
        const QString result = vb::CStr(vb::Variant(vb::Round(10 * page->fields().ZFAKTOR, 2))) + QString::fromUtf8(k.unit);
        // A text that would run over the picture's right edge is left out; the recording
        // surface's characters are wider than Arial's.
        const float width = float(surface::RecordingSurface::widthTwipsFor(8, result.size()) / 56.7);
        if (43 + width <= 61) {
            EXPECT_TRUE(texts.contains(result)) << qPrintable(result) << "\n" << qPrintable(all);
        }
        // The label's plain part (the markup prints the subscript on its own).
        const QString label = QString::fromUtf8(k.label).section(QLatin1Char('{'), 0, 0);
        EXPECT_TRUE(all.contains(label.trimmed())) << qPrintable(label);
        // Four sample lines of 10 mm: three loads 0.4 mm wide, the result 0.2 mm.
        std::vector<RecordedCall> samples;
        for (const RecordedCall& l : sheet.calls(RecordedCall::Line))
            if (std::fabs((l.x2 - l.x1) - 10) < 1e-3f && l.y1 == l.y2)
                samples.push_back(l);
        ASSERT_EQ(samples.size(), 4u);
        const int colours[4] = {12, 9, 2, k.colour};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(samples[size_t(i)].color, vb::QBColor(colours[i])) << i;
            EXPECT_FLOAT_EQ(samples[size_t(i)].y1 - samples[0].y1, 4.0f * float(i)) << i;
        }
        EXPECT_GT(samples[0].drawWidth, samples[3].drawWidth);

        // The page on the screen, to look at.
        page->resize(1600, 1000);
        page->BILD11(0, 0, 0);
        page->BILD12(0, 0, 0);
        page->grab().save(QStringLiteral(TARNO_ARTIFACTS_DIR "/result-plate-quantity-%1.png").arg(k.BOA1));
    }
    EXPECT_EQ(boxList(), QString());
}

TEST_F(PlateView, LegendRowOfAZeroScaleKeepsItsLabelAndLine)
{
    auto page = computed();
    c->execute(QStringLiteral("UPDATE E4 SET KMAL = 0"));
    page->fields().ERSTAUFBAU = false;
    page->BILD11(0, 0, 0);
    ASSERT_EQ(page->fields().KMAL, 0.0f);
    boxes.answer(vb::vbOK);
    const auto& sheet = drawnAlone(*page, &mdiSEITE1::BILD12);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Bild12"));
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Fehler: 11")));
    QStringList texts;
    for (const RecordedCall& p : sheet.calls(RecordedCall::Print))
        texts << p.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("Punktlasten")));
    EXPECT_FALSE(texts.join(QLatin1Char('|')).contains(QStringLiteral(" kN|")));
    EXPECT_TRUE(texts.contains(QStringLiteral("20 kN/m²")));
    size_t samples = 0;
    for (const RecordedCall& l : sheet.calls(RecordedCall::Line))
        samples += std::fabs((l.x2 - l.x1) - 10) < 1e-3f && l.y1 == l.y2 ? 1 : 0;
    EXPECT_EQ(samples, 4u);
}

TEST_F(PlateView, MarginsThatLeaveNoRoomShowOneBoxAndDrawNoView)
{
    auto page = computed();
    page->fields().ERSTAUFBAU = false;
    const float ZFAKTOR = page->fields().ZFAKTOR;
    ASSERT_GT(ZFAKTOR, 0.0f);
    // Picture 11 is 185 x 125 mm: a margin leaves at least 10 mm between it and its twin,
    // 87.5 mm across, 57.5 mm down; the box names the first margin beyond that.
    const struct { const char* what; const char* margins; const char* box; } cases[] = {
        {"upper and lower margin larger than the picture", "RO = 70, RU = 70", "(G0.RO, IDOBJEKT 11: 70)"},
        {"no height left", "RO = 62.5, RU = 62.5", "(G0.RO, IDOBJEKT 11: 62.5)"},
        {"left and right margin larger than the picture", "RL = 100, RR = 100", "(G0.RL, IDOBJEKT 11: 100)"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        c->execute(QStringLiteral("UPDATE G0 SET RL = 10, RR = 10, RO = 10, RU = 10 WHERE IDOBJEKT = 11"));
        c->execute(QStringLiteral("UPDATE G0 SET %1 WHERE IDOBJEKT = 11").arg(QString::fromLatin1(k.margins)));
        boxes.clear();
        const auto& view = drawnAlone(*page, &mdiSEITE1::BILD11);
        ASSERT_EQ(boxes.boxes().size(), 1u) << qPrintable(boxList());
        EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Bild11"));
        EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Laufzeit-Fehler: 6\r\nÜberlauf ") + QString::fromLatin1(k.box));
        // Nothing of the view: no axes, no plate, no title.
        EXPECT_TRUE(view.calls(RecordedCall::Line).empty());
        EXPECT_TRUE(view.calls(RecordedCall::Print).empty());
        EXPECT_EQ(page->fields().ZFAKTOR, ZFAKTOR);

        // The legend keeps its load rows and shows no box; the result row states no scale.
        const auto& legend = drawnAlone(*page, &mdiSEITE1::BILD12);
        EXPECT_EQ(boxes.boxes().size(), 1u) << qPrintable(boxList());
        QStringList texts;
        for (const RecordedCall& p : legend.calls(RecordedCall::Print))
            texts << p.text;
        EXPECT_TRUE(texts.contains(QStringLiteral("500 kN"))) << qPrintable(texts.join(QLatin1Char('|')));
        EXPECT_TRUE(texts.contains(QStringLiteral("20 kN/m²"))) << qPrintable(texts.join(QLatin1Char('|')));
        for (const QString& t : texts) // the shear force in x, in kN/m
            EXPECT_FALSE(t.endsWith(QStringLiteral(" kN/m"))) << qPrintable(t);

        // A print and the redraw after it: one box for each drawing of the view.
        boxes.clear();
        host.printer().recordSheets();
        page->DRUCKEN();
        EXPECT_EQ(boxes.boxes().size(), 2u) << qPrintable(boxList());
        for (const auto& b : boxes.boxes())
            EXPECT_EQ(b.title, QStringLiteral("Bild11"));
    }
}

} // namespace

namespace {

// The finest point-load scale the options store: 10 mm = 0,01 kN.
TEST_F(PlateView, ALoadAtTheFinestScaleIsClippedToTheViewOnPaperOrNamedBeyondReach)
{
    computed();
    c->executeScript(QStringLiteral("UPDATE A1 SET BONEU = 0; UPDATE E4 SET BO1 = 1, KMAL = 1000"));
    {
        // 500 kN: half a kilometre of arrow, held to the view's place on paper.
        mdiSEITE1 page(host);
        page.Form_Load();
        host.printer().recordSheets();
        page.DRUCKEN();
        EXPECT_EQ(boxList(), QString());
        const mdiSEITE1::Twips t = page.placeOf(11);
        const float mm = float(surface::kTwipsPerMm);
        const surface::ClipRect place{float(t.left) / mm - 3, float(t.top) / mm + 8, float(t.width) / mm,
                                      float(t.height) / mm};
        size_t arrows = 0;
        for (const RecordedCall& l : host.printer().recordedSheets().at(0)->calls(RecordedCall::Line)) {
            if (l.color == vb::QBColor(12) && std::fabs(l.y2 - l.y1) > 1000) {
                ++arrows;
                EXPECT_EQ(l.clip, place);
            }
        }
        EXPECT_EQ(arrows, 1u);
    }
    // 2000 kN reach beyond any surface: the view's one box names the load and its scale.
    c->execute(QStringLiteral("UPDATE E3 SET P = 2000"));
    mdiSEITE1 page(host);
    page.Form_Load();
    EXPECT_EQ(boxList().toStdString(), "Bild11: Laufzeit-Fehler: 6\r\nÜberlauf (E3.P, I1 0: 2000, E4.KMAL: 1000)\n");
}

} // namespace
