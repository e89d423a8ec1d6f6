// Fitting the view: G0 read and write-back, the axonometric fit and the three views, the
// projections, logarithmic bounds, the 3D axis division and the unsound boxes.
#include "draw3d/grafik3d.h"
#include "draw3d/view.h"
#include "platform/vb/runtime.h"
#include "support/unreadable.h"

#include "plate.h"

#include <gtest/gtest.h>

using namespace draw3d;
using draw3dtest::G0Row;
using draw3dtest::Plate;

// Checks how a view is fitted and projected, first on the pure functions and then through a Plate
// holding a cls3DGRAFIK on a recording surface and a G0 row. The usual path is to store a row, set
// tables and write-back flags, and let SKALEN3D divide the axes, fit the view and draw;
// projections and scale are read only after that. Results are compared with hand-computed
// millimetres, with the values stored in G0 and with the recorded drawing calls. A failing call
// must leave one message box and an empty recording.
TEST(Fit3D, AxonometricFitOfTheSampleAngles)
{
    ViewSettings v;
    v.OX = 30;
    v.OY = 155;
    v.OZ = -90;
    v.RL = v.RR = v.RO = v.RU = 10;
    const Fit f = fitAxonometric(v, Window{0, 0, 120, 120});
    // Height decides the scale here: the axes reach sin 30 + sin 155 + 1 = 0.5 + 0.4226 + 1 =
    // 1.9226 units vertically, and 120 less two margins of 10 leaves 100 mm, so 100 / 1.9226 =
    // 52.01.
    EXPECT_NEAR(f.scale, 52.01f, 0.005f);
    EXPECT_NEAR(f.X0, 61.05f, 0.005f);
    EXPECT_NEAR(f.Y0, 57.99f, 0.005f);
    const struct { float h, v, endX, endY; } ends[] = {
        {f.axes.hx, f.axes.vx, 106.09f, 31.98f},
        {f.axes.hy, f.axes.vy, 13.91f, 36.01f},
        {f.axes.hz, f.axes.vz, 61.05f, 110.00f},
    };
    for (const auto& e : ends) {
        EXPECT_NEAR(f.X0 + e.h, e.endX, 0.006f);
        EXPECT_NEAR(f.Y0 - e.v, e.endY, 0.006f);
    }
    // The box touches the upper and lower margins and is centred across.
    EXPECT_NEAR(f.Y0 - f.scale * (0.5f + 0.4226f), 10.0f, 0.01f);
    // Across, the axes span 45.04 + 47.14 = 92.18 mm of 120, which leaves 13.91 mm on either side.
    EXPECT_NEAR(f.X0 + f.axes.hy, 13.91f, 0.01f);

    // All seven vertical sums positive: the origin corner sits on the lower edge.
    v.OX = 30;
    v.OY = 60;
    v.OZ = 90;
    const Fit up = fitAxonometric(v, Window{0, 0, 120, 120});
    EXPECT_FLOAT_EQ(up.Y0, 110.0f);
}

TEST(Fit3D, ThreeViewScaleAndLayout)
{
    ViewSettings v;
    v.RL = v.RR = v.RO = v.RU = 0;
    v.XMAX = 10;
    v.YMAX = 5;
    v.ZMAX = 5;
    const Window w{0, 0, 150, 100};
    const float s = threeViewScale(v, w, 5);
    // Across, the x and z ranges (10 + 5) share 150 less a gap of 12.5; downwards, y and z (5 + 5)
    // share 100 less a gap of 5, giving 9.5. The smaller scale wins so that both directions fit.
    EXPECT_FLOAT_EQ(s, (150.0f - 12.5f) / 15.0f); // 9.1667 below 9.5
    const ThreeViews r = projectThreeViews(v, w, s, 5, 2, 3, 4);
    EXPECT_EQ(r.XP[0], r.XP[1]);
    EXPECT_EQ(r.YP[0], r.YP[2]);
    // View 0 stands right of view 2 and below view 1, so it starts after their z extent of 5 * s
    // and the gap. Its x = 2 runs to the right, while y = 3 is measured down from YMAX = 5, which
    // also gives 2.
    EXPECT_FLOAT_EQ(r.XP[0], 5 * s + 12.5f + 2 * s);
    EXPECT_FLOAT_EQ(r.YP[0], 5 * s + 5 + 2 * s);
    EXPECT_FLOAT_EQ(r.YP[1], 4 * s);
    EXPECT_FLOAT_EQ(r.XP[2], 4 * s);
}

TEST(Skalen3D, AxonometricCallFitsProjectsAndKeepsG0)
{
    Plate p;
    p.g0(G0Row{});
    p.fit();
    ASSERT_TRUE(p.g->fitValid());
    EXPECT_NEAR(p.g->RISSMASSSTAB(), 52.01f, 0.005f);
    float XP = 0, YP = 0;
    p.g->KOORDTRANSAXO(0, 0, 0, XP, YP);
    EXPECT_EQ(XP, p.g->ACHSURSPRUNG()[0]);
    EXPECT_EQ(YP, p.g->ACHSURSPRUNG()[1]);
    p.g->KOORDTRANSAXO(10, 0, 0, XP, YP);
    // Exact equality is meant: a bound must land on the axis end itself, not merely near it, or
    // graphs would miss the corner of the box.
    EXPECT_EQ(XP, p.g->ACHSURSPRUNG()[0] + p.g->ACHSVEKTOR().hx);
    EXPECT_EQ(YP, p.g->ACHSURSPRUNG()[1] - p.g->ACHSVEKTOR().vx);
    p.g->KOORDTRANSAXO(15, 0, 0, XP, YP); // beyond the bounds: extrapolated
    EXPECT_FLOAT_EQ(XP, p.g->ACHSURSPRUNG()[0] + 1.5f * p.g->ACHSVEKTOR().hx);
    EXPECT_FALSE(p.lines().empty());
    EXPECT_EQ(p.stored("XMAX"), 10.0); // no flag: nothing written back
}

TEST(Skalen3D, NrOneWritesTheDataBoundsAndDrawsNothing)
{
    Plate p;
    p.g0(G0Row{});
    p.g->setEBOXMIN(true);
    p.g->setEBOXMAX(true);
    p.g->setEBOZMAX(true);
    // The flags choose which bounds are derived from the data and stored: 3.5 to 7.2 becomes 2 to
    // 10 on x, and 42 becomes 50 on z. YMAX has no flag and keeps its 10.
    p.g->SKALEN3D(1, {3.5f, 7.2f, 4}, {0}, {0, 42});
    EXPECT_EQ(p.stored("XMIN"), 2.0);  // rounded down to a table bound
    EXPECT_EQ(p.stored("XMAX"), 10.0); // rounded up; NR 1 keeps it
    EXPECT_EQ(p.stored("ZMAX"), 50.0);
    EXPECT_EQ(p.stored("YMAX"), 10.0);
    EXPECT_TRUE(p.s.calls().empty());
    EXPECT_FALSE(p.g->fitValid());
    EXPECT_EQ(p.g->ACHSURSPRUNG()[0], 0.0f);
    EXPECT_EQ(p.g->division(0).IT, 10); // range 8 rounded up to 10

    // Another ETYP3D divides and writes back the same way and draws nothing.
    p.g->setETYP3D(2);
    // With NR -1 the maximum follows the divided range instead of the table bound: minimum 2 plus
    // the range of 10 gives 12, where NR 1 kept 10.
    p.g->SKALEN3D(-1, {3.5f, 7.2f, 4}, {0}, {0, 42});
    EXPECT_EQ(p.stored("XMAX"), 12.0); // minimum + range
    EXPECT_TRUE(p.s.calls().empty());
}

TEST(Skalen3D, ThreeViewsUseOneScale)
{
    Plate p(170, 120);
    p.threeViews();
    p.g->setELXIT({10});
    p.g->setELYIT({5});
    p.g->setELZIT({5});
    p.fit();
    ASSERT_TRUE(p.g->fitValid());
    // The margins of 10 leave 150 by 100 mm of the 170 by 120 picture, the same window as in the
    // layout test above, so its scale returns here with every position moved by 10.
    EXPECT_FLOAT_EQ(p.g->RISSMASSSTAB(), 137.5f / 15.0f);
    std::vector<float> XP, YP;
    p.g->KOORDTRANSRISSE(0, 5, 0, XP, YP);
    ASSERT_EQ(XP.size(), 3u);
    EXPECT_FLOAT_EQ(XP[0], 10 + 5 * 137.5f / 15.0f + 12.5f);
    EXPECT_FLOAT_EQ(YP[0], 10 + 5 * 137.5f / 15.0f + 5);
    EXPECT_FLOAT_EQ(YP[1], 10.0f);
    EXPECT_FLOAT_EQ(XP[2], 10.0f);
}

TEST(Skalen3D, LogarithmicBoundsBecomeExponentsWhileG0KeepsTheLinearValues)
{
    for (int16_t typ : {0, 1}) {
        Plate p;
        p.logarithmicX();
        p.g->setETYP3D(typ);
        p.g->setEBOXMAX(true);
        p.g->SKALEN3D(0, {0}, {0}, {0}); // the data widen nothing
        const Division& d = p.g->division(0);
        ASSERT_EQ(d.T.size(), 4u);
        EXPECT_EQ(d.T[0], 0.0f);
        EXPECT_EQ(d.T[1], static_cast<float>(std::log(10.0) * 0.43429));
        // The expected values use the shortened factor 0.43429 on purpose. An exact log10 would
        // give 3 instead of 2.99997 and break these equality checks.
        EXPECT_EQ(d.T[3], static_cast<float>(std::log(1000.0) * 0.43429));
        EXPECT_NEAR(d.T[3], 2.99997f, 0.000005f);
        EXPECT_EQ(p.g->settings().XMIN, 0.0f) << typ;
        EXPECT_EQ(p.g->settings().XMAX, d.T[3]);
        EXPECT_EQ(p.stored("XMAX"), 1000.0);
        EXPECT_EQ(p.stored("XMIN"), 1.0);
    }
}

TEST(Division3D, LogarithmicAxisTakesItsTicksFromTheBoundTable)
{
    // The single entries 7, 3 and 4 are decoys: a logarithmic axis must ignore them and take its
    // ticks from the bounds between minimum and maximum. Data from 3 to 250 widen to 1 and 1000,
    // which gives four ticks.
    const draw2d::geo::AxisTables t{{0.1, 1, 10, 100, 1000}, {1}, {7}, {3}, {4}};
    auto lg = [](double v) { return static_cast<float>(std::log(v) * 0.43429); };
    struct Case {
        const char* what;
        bool BOMIN, BOMAX;
        float min, max;
        std::vector<float> data;
        float outMin, outMax;
        std::vector<float> ticks;
    };
    const Case cases[] = {
        {"flagged 3 .. 250", true, true, 0, 0, {3, 250}, 1, 1000, {lg(1), lg(10), lg(100), lg(1000)}},
        {"stored minimum 10", false, true, 10, 0, {3, 250}, 10, 1000, {lg(10), lg(100), lg(1000)}},
        {"maximum clamped", true, true, 0, 0, {3, 5000}, 1, 1000, {lg(1), lg(10), lg(100), lg(1000)}},
        {"stored maximum below the table", false, false, 0.01f, 0.05f, {1}, 0.01f, 0.05f, {lg(0.1)}},
        {"stored minimum above the table", false, false, 5000, 9000, {1}, 5000, 9000, {lg(1000)}},
    };
    for (const Case& c : cases) {
        float mn = c.min, mx = c.max;
        Division d;
        cls3DGRAFIK::ACHSTEILUNG(-1, c.BOMIN, c.BOMAX, 1, c.data, mn, mx, d, t);
        EXPECT_EQ(mn, c.outMin) << c.what;
        EXPECT_EQ(mx, c.outMax) << c.what;
        EXPECT_EQ(d.T, c.ticks) << c.what;
        // IT counts intervals, one fewer than the ticks, so a range wholly outside the table keeps
        // a single tick and an IT of 0.
        EXPECT_EQ(d.IT, static_cast<int16_t>(c.ticks.size() - 1)) << c.what;
        EXPECT_EQ(d.GIT, 1);
        EXPECT_EQ(d.ZL, 1);
    }
    EXPECT_NEAR(lg(10), 0.99999f, 0.000005f);
}

TEST(Division3D, LinearAxisDividesAsTheTwoDimensionalEngine)
{
    const draw2d::geo::AxisTables t{{0, 1, 2, 5, 10, 20, 50, 100}, {1, 2, 5, 10, 20, 50, 100},
                                    {2, 2, 5, 10, 10, 10, 10}, {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}};
    for (int16_t NR : {-1, 1, 0}) {
        float a = 0, b = 0, c = 0, d = 0;
        Division mine, theirs;
        cls3DGRAFIK::ACHSTEILUNG(NR, true, true, 0, {4, 4.5f}, a, b, mine, t);
        draw2d::geo::ACHSTEILUNG(NR, true, true, 0, {4, 4.5f}, c, d, theirs, t);
        EXPECT_EQ(a, c);
        EXPECT_EQ(b, d);
        EXPECT_EQ(mine.T, theirs.T);
        // The data 4 to 4.5 widen to the bounds 2 and 5; their range of 3 is rounded up to 5,
        // which the table divides into 5 intervals.
        EXPECT_EQ(mine.IT, 5);
    }
}

TEST(Skalen3D, UnsoundBoxesShowOneBoxAndDrawNothing)
{
    struct Case {
        const char* what;
        bool row;
        G0Row r;
        int16_t logX;
        int number;
    };
    G0Row flat;
    flat.XMIN = flat.XMAX = 10; // stored bounds that no division widens
    G0Row level;
    level.OX = level.OY = level.OZ = 0; // no vertical extent: a zero ratio
    G0Row negative;
    negative.XMIN = -1;
    // The numbers are Visual Basic's: 11 is division by zero, 5 an invalid argument, here the
    // logarithm of a negative bound.
    const Case cases[] = {
        {"no G0 row", false, {}, 0, 11},
        {"XMAX = XMIN", true, flat, 1, 11},
        {"all axes level", true, level, 0, 11},
        {"log axis below 0", true, negative, 1, 5},
    };
    for (const Case& c : cases) {
        Plate p;
        if (c.row)
            p.g0(c.r);
        p.g->setESKTX(c.logX);
        if (c.logX)
            p.g->setELXMIN({0.1, 10});
        vb::ScriptedMessages boxes;
        boxes.answer(vb::vbOK);
        p.fit();
        ASSERT_EQ(boxes.boxes().size(), 1u) << c.what;
        EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Sub SKALEN3D, Klassenmodul cls3DGRAFIK"));
        EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Error %1\r\n").arg(c.number)))
            << c.what << " " << boxes.boxes()[0].text.toStdString();
        EXPECT_FALSE(p.g->fitValid());
        // Nothing projected, nothing drawn and no further box.
        float XP = -7, YP = -7;
        // The outputs start at -7, so an unchanged value shows that the projection returned
        // without writing them.
        p.g->KOORDTRANSAXO(1, 1, 1, XP, YP);
        EXPECT_EQ(XP, -7.0f);
        p.g->TEXT3D(1, 1, 1, QStringLiteral("A"), 1);
        EXPECT_TRUE(p.s.calls().empty()) << c.what;
        EXPECT_EQ(boxes.boxes().size(), 1u);
    }
}

TEST(Skalen3D, AnUnreadableColumnEndsTheCallWithTheAccessorsBoxOnly)
{
    Plate p;
    p.g0(G0Row{});
    p.fit();
    const float scale = p.g->RISSMASSSTAB();
    testsupport::makeUnreadable(*p.cnn, QStringLiteral("G0"), QStringLiteral("RU"));
    p.g->setEBOXMAX(true);
    // The first, sound fit has already drawn, so the recording is emptied to show only what the
    // failing call adds.
    p.s.clear();
    vb::ScriptedMessages boxes;
    p.g->SKALEN3D(0, {500}, {0}, {0});
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Datenfehler"));
    EXPECT_TRUE(p.s.calls().empty());
    // The value 500 would have widened XMAX, so the stored 10 shows that the call ended before any
    // write-back; the earlier scale stays in force as well.
    EXPECT_EQ(p.stored("XMAX"), 10.0);
    EXPECT_EQ(p.g->RISSMASSSTAB(), scale);
}
