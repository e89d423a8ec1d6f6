/*
 * Feeds fixed inputs to the free functions of draw2d::geo and compares what comes back with
 * literal values, by exact float equality except in the text placement test, which allows 1e-4.
 * The tests share no state: each builds its own Diagram, ClipBox or AxisTables, partly through
 * small helpers. ACHSTEILUNG and MASSSTAB hand results back through variables the caller passes
 * in, so a test that calls them again first sets those variables to the start values it needs.
 * Failures are checked in two forms, as a thrown vb::RtError or as a message box recorded by
 * vb::ScriptedMessages.
 */
#include <cmath>
// Exact single-precision results of the 2D drawing geometry: transforms, directions,
// clipping, arrowheads, axis division and scale fitting.
#include "draw2d/geometry.h"
#include "platform/vb/messages.h"
#include "platform/vb/rterror.h"

#include <gtest/gtest.h>

using namespace draw2d;
using namespace draw2d::geo;

namespace {

// A picture at (10, 20) with margins 15/5/5/5; scales that are powers of two keep the
// expected values exact.
Diagram frame(int16_t ox = 1, int16_t oy = 1)
{
    // With these values the plot area starts at device x 10 + 15 = 25 and y 20 + 5 = 25. MX and MY
    // are world units per device unit, so the x range of 10 covers 10 / 0.125 = 80 and the y range
    // of 10 covers 10 / 0.25 = 40. The expected values in the Transform tests all rest on these
    // figures.
    Diagram d;
    d.EXDL = 10;
    d.EYDO = 20;
    d.ELX = 120;
    d.ELY = 80;
    d.RL = 15;
    d.RR = 5;
    d.RO = 5;
    d.RU = 5;
    d.XMIN = 0;
    d.XMAX = 10;
    d.YMIN = -5;
    d.YMAX = 5;
    d.MX = 0.125f;
    d.MY = 0.25f;
    d.OX = ox;
    d.OY = oy;
    return d;
}

} // namespace

TEST(Transform, WorldToDeviceAndBack)
{
    struct Case {
        int16_t ox, oy;
        float X, Y, XP, YP;
    };
    // Row two, traced: x is 25 + 2.5 / 0.125 = 45, and y is 25 + (5 - -5) / 0.25 = 65, because
    // device y grows downwards from YMAX. With ox -1 the axis is mirrored over its own 80 units,
    // so XMIN lands at 25 + 80 = 105 and not at the right margin, 125.
    const Case cases[] = {
        {1, 1, 0, 5, 25, 25},       // XMIN at the left edge, YMAX at the top
        {1, 1, 2.5f, -5, 45, 65},
        {-1, 1, 0, 5, 105, 25},     // reversed x: XMIN at the right end of the axis
        {1, -1, 2.5f, -5, 45, 25},  // reversed y: YMIN at the top
        {1, 1, 12, 7, 121, 17},     // outside the bounds maps outside the area, unclipped
    };
    for (const Case& c : cases) {
        Diagram d = frame(c.ox, c.oy);
        EXPECT_EQ(koordX(d, c.X), c.XP) << c.ox << " " << c.X;
        EXPECT_EQ(koordY(d, c.Y), c.YP) << c.oy << " " << c.Y;
        // The inverse gets the expected device value and must return the world value exactly, also
        // for the point outside the bounds. That holds without a tolerance because dividing and
        // multiplying by 0.125 and 0.25 does not round here.
        EXPECT_EQ(koordInvX(d, c.XP), c.X);
        EXPECT_EQ(koordInvY(d, c.YP), c.Y);
    }
}

TEST(Transform, ScrollOffsetsMoveThePoint)
{
    Diagram d = frame();
    d.XVERSCHIEBUNG = -3;
    d.YVERSCHIEBUNG = 2;
    // The offsets are added in device units after scaling: 25 - 3 = 22 and 25 + 2 = 27. The
    // inverse has to take them off again before it scales.
    EXPECT_EQ(koordX(d, 0), 22.0f);
    EXPECT_EQ(koordY(d, 5), 27.0f);
    EXPECT_EQ(koordInvX(d, 22), 0.0f);
    EXPECT_EQ(koordInvY(d, 27), 5.0f);
}

TEST(Transform, ZeroScaleRaisesDivisionByZero)
{
    Diagram d = frame();
    // A float division by zero would quietly give infinity in C++, so the transform has to raise
    // the VB error itself. The exact error number is checked, not just that something was thrown.
    d.MX = 0;
    try {
        koordX(d, 3);
        FAIL();
    } catch (const vb::RtError& e) {
        EXPECT_EQ(e.number(), vb::err::DivisionByZero);
    }
}

TEST(Winkel, DirectionInEveryQuadrant)
{
    struct Case {
        float x2, y2, expected;
    };
    // Angles run from 0 up to below 2 pi, so a negative y gives 3 pi / 2 and not -pi / 2. Two
    // equal points have no direction and give 0. The literals are the Singles the function must
    // return, which is why they differ from the mathematical values in the last places.
    const Case cases[] = {
        {0, 0, 0.0f},
        {0, 1, 1.5707963705062866f},
        {0, -1, 4.71238899f},
        {1, 0, 0.0f},
        {-1, 0, 3.1415927410125732f},
        {1, 1, 0.785398185f},
        {1, -1, 5.49778748f},  // 7 pi / 4
        {-1, 1, 2.3561945f},
        {-1, -1, 3.92699099f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WINKEL(0, 0, c.x2, c.y2), c.expected) << c.x2 << "," << c.y2;
}

TEST(Lininit, InterpolatesAndRefusesEqualAbscissae)
{
    // Has to exist before the failing LININT call, since it records the box that the call raises.
    vb::ScriptedMessages boxes;
    // The arguments are x1, x2, x, y1, y2: x = 5 is halfway from 0 to 10, so the result is halfway
    // from 0 to 10 as well. When x1 equals x2 there is no slope; the function reports it in a box
    // and returns 0 instead of throwing.
    EXPECT_EQ(LININT(0, 10, 5, 0, 10), 5.0f);
    EXPECT_EQ(LININT(1, 1, 0, 3, 4), 0.0f);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Division durch Null!"));
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("LININT"));
    // The low three bits of a VB message box style hold the button set, so the mask leaves icon
    // and other flags out of the comparison.
    EXPECT_EQ(boxes.boxes()[0].style & 7, vb::vbOKOnly);
    EXPECT_EQ(MINIMUM(2, 2), 2.0f);
    EXPECT_EQ(MINIMUM(1, 2), 1.0f);
}

TEST(Clip, SegmentsAgainstTheDiagramArea)
{
    // L 20, T 10, R 120, B 90.
    const ClipBox box{20, 10, 120, 90};
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        std::optional<Segment> drawn;
    };
    // The order of the ends is part of the expectation. A sloped segment wholly inside comes back
    // with the smaller x first, while one cut at a single edge has the cut point first, as in the
    // row ending at the right edge. Traced: 0,30 to 60,50 rises 1 in 3, so at x = 20 it is at 30 +
    // 20 / 3 = 36.67. The corner row is at y = 6.67 when it reaches x = 20, still above the top at
    // 10, so nothing is drawn although neither end test alone rejects it.
    const Case cases[] = {
        {"inside", 30, 20, 100, 80, Segment{30, 20, 100, 80}},
        {"inside, given backwards", 100, 80, 30, 20, Segment{30, 20, 100, 80}},
        {"both left", 0, 20, 10, 80, std::nullopt},
        {"both above", 30, 0, 100, 5, std::nullopt},
        {"both below", 30, 95, 100, 99, std::nullopt},
        {"enters through the left edge", 0, 30, 60, 50, Segment{20, 36.6666679f, 60, 50}},
        {"left edge to lower edge", 0, 50, 100, 150, Segment{20, 70, 40, 90}},
        {"lower edge to inside", 30, 100, 60, 50, Segment{36, 90, 60, 50}},
        {"passes the upper-left corner outside", 10, 20, 25, 0, std::nullopt},
        {"inside to the right edge", 60, 50, 150, 60, Segment{120, 56.6666679f, 60, 50}},
        {"upper edge to right edge", 100, 0, 130, 30, Segment{120, 20, 110, 10}},
        {"upper edge to inside", 60, 0, 80, 50, Segment{64, 10, 80, 50}},
        {"vertical through both edges", 50, 0, 50, 100, Segment{50, 10, 50, 90}},
        {"vertical upwards through both", 50, 100, 50, 0, Segment{50, 10, 50, 90}},
        {"vertical from above to inside", 50, 0, 50, 50, Segment{50, 10, 50, 50}},
        {"vertical from inside to below", 50, 50, 50, 95, Segment{50, 90, 50, 50}},
        {"horizontal through both sides", 0, 50, 130, 50, Segment{20, 50, 120, 50}},
        {"horizontal from the left", 0, 50, 60, 50, Segment{20, 50, 60, 50}},
        {"horizontal to the right", 60, 50, 200, 50, Segment{60, 50, 120, 50}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clipLine(box, c.x1, c.y1, c.x2, c.y2, false), c.drawn) << c.what;
}

TEST(Clip, WithAColourTheEndsAreClampedIntoAFilledBox)
{
    const ClipBox box{20, 10, 120, 90};
    // In this mode each coordinate is limited to the box on its own, with no intersection
    // computed: 150,60 becomes 120,60, whereas cutting the line would change y too. The two points
    // are opposite corners of a box, and the last member of Segment marks it as filled. A box
    // wholly to one side still gives nothing.
    EXPECT_EQ(clipLine(box, 30, 20, 150, 60, true), (Segment{30, 20, 120, 60, true}));
    EXPECT_EQ(clipLine(box, 0, 95, 100, 5, true), (Segment{20, 90, 100, 10, true}));
    EXPECT_EQ(clipLine(box, 0, 50, 130, 50, true), (Segment{20, 50, 120, 50, true}));
    EXPECT_EQ(clipLine(box, 0, 20, 10, 80, true), std::nullopt);
}

TEST(Clip, WholePictureIgnoresTheMargins)
{
    Diagram d;
    d.ELX = 130;
    d.ELY = 100;
    d.RL = 20;
    d.RR = 10;
    d.RO = 10;
    d.RU = 10;
    // With the flag set the box is the full 130 wide picture, so the line runs from 0 to 130.
    // Without it the margins count and the same line is cut to 20 and 130 - 10 = 120.
    EXPECT_EQ(clipLine(clipBox(d, true), -5, 50, 140, 50, false), (Segment{0, 50, 130, 50}));
    EXPECT_EQ(clipLine(clipBox(d, false), -5, 50, 140, 50, false), (Segment{20, 50, 120, 50}));
}

TEST(Arrowhead, SidesOf2Point5MmOrHalfAShortShaft)
{
    struct Case {
        float x1, y1, x2, y2;
        Arrowhead a;
    };
    // The members are the tip and then the two rear corners. Each side lies 15 degrees off the
    // shaft: for the 10 mm shaft the corner is 2.5 * cos 15 = 2.415 behind the tip and 2.5 * sin
    // 15 = 0.647 to the side. The 5 mm shaft is the limit where half the length equals 2.5. With
    // no length all three points fall on the tip, so no division by the length may reach the
    // result.
    const Case cases[] = {
        {30, 50, 40, 50, {40, 50, 37.585186f, 49.352951f, 37.585186f, 50.647049f}},
        {30, 50, 34, 50, {34, 50, 32.0681496f, 49.4823608f, 32.0681496f, 50.5176392f}}, // 4 mm: sides 2
        {30, 50, 33, 54, {33, 54, 32.0687485f, 51.6799202f, 31.033474f, 52.4563751f}},  // 5 mm: sides 2.5
        {5, 5, 5, 5, {5, 5, 5, 5, 5, 5}},                                               // no length
    };
    for (const Case& c : cases) {
        Arrowhead a = PFEIL(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(a.tipX, c.a.tipX);
        EXPECT_EQ(a.tipY, c.a.tipY);
        EXPECT_EQ(a.ax, c.a.ax) << c.x2 << "," << c.y2;
        EXPECT_EQ(a.ay, c.a.ay) << c.x2 << "," << c.y2;
        EXPECT_EQ(a.cx, c.a.cx) << c.x2 << "," << c.y2;
        EXPECT_EQ(a.cy, c.a.cy) << c.x2 << "," << c.y2;
    }
}

// A text that runs past its box slides back along itself; one whose anchor lies outside
// across it moves across; one larger than the box has no place.
TEST(TextPlacement, AnchorInsideTheBox)
{
    const ClipBox box{0, 0, 100, 50};
    // The angle is converted with a Single constant for pi / 180. The text runs in the direction
    // (c, -s) because y grows downwards, so at -25 degrees it descends to the right.
    const float c25 = std::cos(-25 * 0.017453292f), s25 = std::sin(-25 * 0.017453292f);
    struct Case {
        const char* what;
        float X, Y, W, H, c, s;
        int16_t ARX, ARY;
        std::optional<Point> at;
    };
    // ARX 0 starts the text at the point and 2 ends it there; ARY 0 puts the height below the
    // point and 2 above it. In the turned row the far corner reaches 90 + 20 * 0.906 + 4 * 0.423 =
    // 109.8, which is 9.8 too far. The anchor goes back by 9.8 in x and by 9.8 * tan 25 = 4.6 in
    // y, so the text stays on its own line.
    const Case cases[] = {
        {"fits: stays", 50, 20, 30, 4, 1, 0, 0, 0, Point{50, 20}},
        {"level, past the right edge", 90, 20, 30, 4, 1, 0, 0, 0, Point{70, 20}},
        {"ending at the point, past the left edge", 10, 20, 30, 4, 1, 0, 2, 0, Point{30, 20}},
        {"turned -25, past the right edge: back along itself", 90, 20, 20, 4, c25, s25, 0, 2,
         Point{90 - (90 + 20 * c25 - 4 * s25 - 100), 20 - (90 + 20 * c25 - 4 * s25 - 100) * -s25 / c25}},
        {"upright, past the bottom: slides up along itself", 40, 60, 20, 4, 0, 1, 0, 0, Point{40, 50}},
        {"level, below the box: moves up", 50, 49, 30, 4, 1, 0, 0, 0, Point{50, 46}},
        {"wider than the box", 0, 20, 101, 4, 1, 0, 0, 0, std::nullopt},
        {"turned, higher than the box", 50, 50, 60, 4, 0, 1, 0, 0, std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::optional<Point> at = anchorInside(box, k.X, k.Y, k.W, k.H, k.c, k.s, k.ARX, k.ARY);
        // Stops the test on a mismatch, so the dereferences of k.at below are reached only when
        // both places exist.
        ASSERT_EQ(at.has_value(), k.at.has_value());
        if (!at)
            continue;
        EXPECT_NEAR(at->x, k.at->x, 1e-4);
        EXPECT_NEAR(at->y, k.at->y, 1e-4);
    }
}

TEST(Log10, PositiveOnly)
{
    EXPECT_EQ(LOG10(100), 2.0f);
    EXPECT_EQ(LOG10(2), 0.30103001f);
    EXPECT_EQ(LOG10(1), 0.0f);
    // Zero and negative arguments give 0 instead of an error or an infinity. The logarithmic axis
    // division relies on this for its tick at multiple 0.
    EXPECT_EQ(LOG10(0), 0.0f);
    EXPECT_EQ(LOG10(-5), 0.0f);
}

namespace {

// MIN holds the bounds an axis may start or end on, DIFF the allowed ranges, and IT, GIT and ZL
// run parallel to DIFF with one entry for each range. A range of 7 to 10, for example, falls into
// DIFF[3] = 10 and takes IT[3] = 10 intervals.
AxisTables niceTables()
{
    AxisTables t;
    t.MIN = {0, 1, 2, 5, 10, 20, 50, 100};
    t.DIFF = {1, 2, 5, 10, 20, 50, 100};
    t.IT = {2, 2, 5, 10, 10, 10, 10};
    t.GIT = {1, 1, 1, 1, 1, 1, 1};
    t.ZL = t.GIT;
    return t;
}

// Gives n + 1 values for n intervals. Each is the previous one plus the step, because a running
// Single sum can round differently from from + j * step and the ticks are compared exactly.
std::vector<float> ramp(float from, float step, int n)
{
    std::vector<float> v(n + 1);
    v[0] = from;
    for (int j = 1; j <= n; ++j)
        v[j] = v[j - 1] + step;
    return v;
}

} // namespace

TEST(AxisDivision, LinearExamples)
{
    struct Case {
        const char* what;
        int16_t nr;
        bool bomin, bomax;
        std::vector<float> data;
        float min0, max0;
        float min, max;
        int16_t it;
        std::vector<float> ticks;
    };
    // In "4 .. 4.5" the minimum drops to the bound 2, the range then needed fits the class 5, and
    // the maximum becomes 2 + 5 = 7: it follows from the range class and need not be a bound in
    // MIN. A single value has range 0 and takes the smallest class, 1. With NR 1 the maximum stays
    // 5, yet the ticks still run over the whole class up to 7.
    const Case cases[] = {
        {"0.3 .. 7.2", -1, true, true, {0.3f, 5, 7.2f}, 0, 0, 0, 10, 10, ramp(0, 1, 10)},
        {"below the first bound is clamped", -1, true, true, {-3, 4}, 0, 0, 0, 5, 5, ramp(0, 1, 5)},
        {"beyond the last bound", -1, true, true, {20, 150}, 0, 0, 20, 120, 10, ramp(20, 10, 10)},
        {"NR 1 keeps the maximum", 1, true, true, {2, 5}, 0, 0, 2, 5, 5, ramp(2, 1, 5)},
        {"4 .. 4.5", -1, true, true, {4, 4.5f}, 0, 0, 2, 7, 5, ramp(2, 1, 5)},
        {"a single value on a bound", -1, true, true, {5}, 0, 0, 5, 6, 2, {5, 5.5f, 6}},
        {"stored bounds are not rounded", 0, false, false, {0}, 0.3f, 7.2f, 0.3f, 10.3f, 10,
         ramp(0.3f, 1, 10)},
        {"data only widen stored bounds", 0, true, true, {3, 4}, 2, 5, 2, 7, 5, ramp(2, 1, 5)},
    };
    for (const Case& c : cases) {
        float mn = c.min0, mx = c.max0;
        AxisDivision out;
        ACHSTEILUNG(c.nr, c.bomin, c.bomax, 0, c.data, mn, mx, out, niceTables());
        EXPECT_EQ(mn, c.min) << c.what;
        EXPECT_EQ(mx, c.max) << c.what;
        EXPECT_EQ(out.IT, c.it) << c.what;
        EXPECT_EQ(out.T, c.ticks) << c.what;
        EXPECT_EQ(out.GIT, 1) << c.what;
        EXPECT_EQ(out.ZL, 1) << c.what;
        EXPECT_TRUE(out.G.empty()) << c.what;
    }
}

TEST(AxisDivision, ResultPageTablesGiveEvenMetresAndTwoIntervalClasses)
{
    AxisTables x;
    for (int v = 0; v <= 40; v += 2)
        x.MIN.push_back(v);
    for (double v : {50, 60, 70, 80})
        x.MIN.push_back(v);
    // Dropping the first bound makes each range equal to a bound, so an axis that starts at 0 ends
    // on an entry of MIN. 12.3 gives 14, and four intervals give steps of 3.5.
    x.DIFF.assign(x.MIN.begin() + 1, x.MIN.end());
    x.IT.assign(x.DIFF.size(), 4);
    x.GIT = x.IT;
    x.ZL.assign(x.DIFF.size(), 2);

    float mn = 0, mx = 0;
    AxisDivision out;
    ACHSTEILUNG(-1, true, true, 0, {0, 12.3f}, mn, mx, out, x);
    EXPECT_EQ(mn, 0.0f);
    EXPECT_EQ(mx, 14.0f);
    EXPECT_EQ(out.IT, 4);
    EXPECT_EQ(out.GIT, 4);
    EXPECT_EQ(out.ZL, 2);
    EXPECT_EQ(out.T, (std::vector<float>{0, 3.5f, 7, 10.5f, 14}));

    mn = mx = 0;
    ACHSTEILUNG(-1, true, true, 0, {0, 95}, mn, mx, out, x);
    EXPECT_EQ(mx, 80.0f); // a beam beyond the table ends at its last bound

    AxisTables y;
    y.MIN = {-5000, -1000, -800, -700, -600, -500, -400, -300, -200, -100, -50, -20, -10, 0,
             10, 20, 50, 100, 200, 300, 400, 500, 600, 700, 800, 1000, 5000};
    y.DIFF = {20, 30, 40, 50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1200, 1400,
              1600, 2000, 10000};
    // Only the first four ranges differ: 20 and 40 have four intervals, 30 and 50 have two. The
    // resize fills the others with 4, so that IT is as long as DIFF.
    y.IT = {4, 2, 4, 2};
    y.IT.resize(y.DIFF.size(), 4);
    y.GIT = y.IT;
    y.ZL.assign(y.DIFF.size(), 2);
    mn = mx = 0;
    ACHSTEILUNG(-1, true, true, 0, {-12, 15}, mn, mx, out, y);
    EXPECT_EQ(mn, -20.0f);
    EXPECT_EQ(mx, 20.0f); // range 40 from -20
    EXPECT_EQ(out.IT, 4);
    EXPECT_EQ(out.T, (std::vector<float>{-20, -10, 0, 10, 20}));
    mn = mx = 0;
    ACHSTEILUNG(-1, true, true, 0, {-8, 15}, mn, mx, out, y);
    EXPECT_EQ(mn, -10.0f);
    EXPECT_EQ(mx, 20.0f); // range 30: two intervals
    EXPECT_EQ(out.IT, 2);
    EXPECT_EQ(out.T, (std::vector<float>{-10, 5, 20}));
}

// Table values without an exact Single (0.1, 5E+15, 2E+16) are held as the Singles their
// bounds are stored in: a first build's data on such a bound stay on it, and an axis read
// back from its stored bounds keeps its range class instead of growing at each redraw.
TEST(AxisDivision, EntriesWithoutAnExactSingleCompareAsSingles)
{
    // The Single nearest to 0.1 is slightly larger than the Double 0.1. Compared as Doubles, data
    // from 0 to 0.1f would miss the class 0.1 and the axis would grow to 0.25.
    AxisTables t;
    t.MIN = {-5e15, 0, 0.1, 5e15, 1e16, 2e16};
    t.DIFF = {0.1, 0.25, 1e16, 2e16, 5e16};
    t.IT.assign(t.DIFF.size(), 4);
    t.GIT = t.IT;
    t.ZL.assign(t.DIFF.size(), 2);
    struct Case {
        const char* what;
        int16_t nr;
        bool fromData;
        std::vector<float> data;
        float min0, max0, min, max;
    } cases[] = {
        {"data up to a bound", -1, true, {0, 5e15f}, 0, 0, 0, 1e16f},
        {"data on both bounds", -1, true, {-5e15f, 5e15f}, 0, 0, -5e15f, 5e15f},
        {"a small range on a bound", -1, true, {0, 0.1f}, 0, 0, 0, 0.1f},
        {"a stored range of 2E+16", 0, false, {0}, -5e15f, 1.5e16f, -5e15f, 1.5e16f},
        {"a stored range of 0.1", 0, false, {0}, 0, 0.1f, 0, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float mn = c.min0, mx = c.max0;
        AxisDivision out;
        ACHSTEILUNG(c.nr, c.fromData, c.fromData, 0, c.data, mn, mx, out, t);
        EXPECT_EQ(mn, c.min);
        EXPECT_EQ(mx, c.max);
        // And drawn again from what was stored, the axis stays.
        ACHSTEILUNG(0, false, false, 0, {0}, mn, mx, out, t);
        EXPECT_EQ(mn, c.min);
        EXPECT_EQ(mx, c.max);
    }
}

TEST(AxisDivision, LogarithmicDecades)
{
    AxisTables t;
    // The logarithmic case sets no DIFF at all, and IT, GIT and ZL have one entry that serves the
    // whole axis. IT is a pattern here, not a number of intervals: 1 gives decades, 10 also the
    // multiples between them, and 0 a single tick.
    t.MIN = {0.1, 1, 10, 100, 1000};
    t.IT = {1};
    t.GIT = {1};
    t.ZL = {1};
    float mn = 1, mx = 100;
    AxisDivision out;
    ACHSTEILUNG(0, false, false, 1, {0}, mn, mx, out, t);
    EXPECT_EQ(mn, 1.0f);
    EXPECT_EQ(mx, 100.0f);
    // IT and NG are the last index of T and G, so each list has one value more. The ticks are
    // logarithms: 1, 10 and 100 give 0, 1 and 2, and the closing entry for the maximum repeats the
    // 2.
    EXPECT_EQ(out.IT, 3);
    EXPECT_EQ(out.T, (std::vector<float>{0, 1, 2, 2})); // a decade equal to the maximum twice
    EXPECT_EQ(out.G, out.T);                            // grid step equals the pattern
    EXPECT_EQ(out.NG, 3);

    // Flagged bounds from the data, snapped to the table (the 3D engine's example table).
    mn = mx = 0;
    ACHSTEILUNG(-1, true, true, 1, {3, 250}, mn, mx, out, t);
    EXPECT_EQ(mn, 1.0f);
    EXPECT_EQ(mx, 1000.0f);
    EXPECT_EQ(out.IT, 4);
    EXPECT_EQ(out.T, (std::vector<float>{0, 1, 2, 3, 3}));

    // A flagged maximum beyond the table is clamped to its last entry.
    mn = mx = 0;
    ACHSTEILUNG(-1, true, true, 1, {3, 5000}, mn, mx, out, t);
    EXPECT_EQ(mx, 1000.0f);

    // A stored minimum with its flag off is rounded down without clamping.
    mn = 10;
    mx = 0;
    ACHSTEILUNG(-1, false, true, 1, {3, 250}, mn, mx, out, t);
    EXPECT_EQ(mn, 10.0f);
    EXPECT_EQ(mx, 1000.0f);
    EXPECT_EQ(out.T, (std::vector<float>{1, 2, 3, 3}));
}

TEST(AxisDivision, LogarithmicMultiplesAndDecadeGrid)
{
    AxisTables t;
    t.MIN = {0.1, 1, 10, 100, 1000};
    t.IT = {10};
    t.GIT = {1};
    t.ZL = {2};
    float mn = 1, mx = 100;
    AxisDivision out;
    ACHSTEILUNG(0, false, false, 1, {0}, mn, mx, out, t);
    const float l[10] = {0, 0, 0.30103001f, 0.477121264f, 0.60206002f, 0.69897002f,
                         0.778151274f, 0.845098019f, 0.90309f, 0.954242527f};
    // Adds up to 1 + 8 + 10 + 1 = 20 ticks, hence IT = 19. The value 1 occurs twice, since in the
    // second decade the multiples 0 and 1 both add 0.
    std::vector<float> expected{0};
    for (int k = 2; k <= 9; ++k)
        expected.push_back(l[k]);                    // 0 + log k, k = 2 .. 9
    for (int m = 0; m <= 9; ++m)
        expected.push_back(1.0f + l[m]);             // the decade 10 .. 90, log 0 counting 0
    expected.push_back(2);                           // log of the maximum
    EXPECT_EQ(out.IT, 19);
    EXPECT_EQ(out.T, expected);
    EXPECT_EQ(out.G, (std::vector<float>{0, 1, 2, 2})); // decades as grid
    EXPECT_EQ(out.NG, 3);
    EXPECT_EQ(out.ZL, 2);

    // Pattern 0: one tick at the minimum.
    t.IT = {0};
    t.GIT = {0};
    mn = 10;
    mx = 100;
    ACHSTEILUNG(0, false, false, 1, {0}, mn, mx, out, t);
    EXPECT_EQ(out.IT, 0);
    EXPECT_EQ(out.T, (std::vector<float>{1}));
}

TEST(AxisDivision, OtherScaleTypesTakeOnlyTheDataBounds)
{
    float mn = 0, mx = 0;
    AxisDivision out;
    ACHSTEILUNG(-1, true, true, 2, {0.3f, 7.2f}, mn, mx, out, niceTables());
    EXPECT_EQ(mn, 0.3f);
    EXPECT_EQ(mx, 7.2f);
    // The output is fresh, so the empty list shows that no ticks were made for scale type 2, and
    // the bounds stay the raw data values.
    EXPECT_TRUE(out.T.empty());
}

TEST(AxisDivision, ZeroIntervalsRaise)
{
    AxisTables t = niceTables();
    // Index 3 is the range class 10, the one that 0.3 to 7.2 selects, so the interval width would
    // be 10 / 0. A zero in another class would not be reached by this data.
    t.IT[3] = 0;
    float mn = 0, mx = 0;
    AxisDivision out;
    EXPECT_THROW(ACHSTEILUNG(-1, true, true, 0, {0.3f, 7.2f}, mn, mx, out, t), vb::RtError);
}

TEST(AxisDivision, NotANumberInATableRaisesOverflow)
{
    AxisTables t = niceTables();
    // Every entry is replaced, so the outcome does not depend on which class is chosen. NaN has no
    // integer value, and turning it into an interval count must raise Overflow.
    for (auto& v : t.IT)
        v = std::nan("");
    float mn = 0, mx = 0;
    AxisDivision out;
    try {
        ACHSTEILUNG(-1, true, true, 0, {0.3f, 7.2f}, mn, mx, out, t);
        FAIL() << "no error raised";
    } catch (const vb::RtError& e) {
        EXPECT_EQ(e.number(), vb::err::Overflow);
    }
}

TEST(ScaleFitting, FillsTheAreaAndCouplesByTheRatio)
{
    struct Case {
        float mx0, my0, mymx, mx, my;
    };
    // The scale is range over usable length: 10 / (120 - 20) = 0.1 and 10 / (100 - 20) = 0.125. A
    // scale of 0 asks for it to be computed, and a ratio of 0 leaves the axes independent. In row
    // two x works out at 0.1, but ratio 1 lifts it to the 0.2 of y; the larger scale is taken
    // because it still fits both axes.
    const Case cases[] = {
        {0, 0, 0, 0.1f, 0.125f},      // each axis fills its length
        {0, 0.2f, 1, 0.2f, 0.2f},     // ratio 1: both take the larger scale
        {0.4f, 0.2f, 1, 0.4f, 0.4f},
        {0.4f, 0.2f, 0.5f, 0.4f, 0.2f},
        {0.3f, 0, 0, 0.3f, 0.125f},   // a scale that is set stays
    };
    for (const Case& c : cases) {
        float xmin = 0, xmax = 10, ymin = -5, ymax = 5, elx = 120, ely = 100;
        // Declared inside the loop because mx and my are both input and result: a value left from
        // the previous row would count as a scale already set.
        float rl = 10, rr = 10, ru = 10, ro = 10, mymx = c.mymx, mx = c.mx0, my = c.my0;
        MASSSTAB(xmin, xmax, ymin, ymax, elx, ely, rl, rr, ru, ro, mymx, mx, my);
        EXPECT_EQ(mx, c.mx) << c.mx0 << " " << c.my0 << " " << c.mymx;
        EXPECT_EQ(my, c.my) << c.mx0 << " " << c.my0 << " " << c.mymx;
    }
    // The margins use up the whole width, 20 - 10 - 10 = 0, so computing the x scale divides by
    // zero and must raise.
    float xmin = 0, xmax = 10, ymin = 0, ymax = 1, elx = 20, ely = 100;
    float rl = 10, rr = 10, ru = 0, ro = 0, mymx = 0, mx = 0, my = 0;
    EXPECT_THROW(MASSSTAB(xmin, xmax, ymin, ymax, elx, ely, rl, rr, ru, ro, mymx, mx, my),
                 vb::RtError);
}
