// Point series on the fitted view: the label and arrowhead tables, symbols, numbers,
// colours, logarithms of a copy, the three views, arrowheads and moment symbols.
#include "draw2d/pointmarks.h"
#include "draw3d/grafik3d.h"
#include "draw3d/polyline.h"
#include "platform/vb/runtime.h"

#include "plate.h"

#include <gtest/gtest.h>

using namespace draw3d;
using draw2d::arrowPairs;
using draw3dtest::Plate;
using surface::RecordedCall;

namespace {

// Gives the page position of a point by the plate's own transform, so the plate must be fitted
// first. Coordinates are used as given: on a logarithmic axis the caller passes the exponent, not
// the value.
std::array<float, 2> at(Plate& p, float x, float y, float z)
{
    float XP = 0, YP = 0;
    p.g->KOORDTRANSAXO(x, y, z, XP, YP);
    return {XP, YP};
}

} // namespace

TEST(PolylineTables, LabelPlaces)
{
    // P0 (0, 0), P1 (10, 0), P2 (10, -10): level, then straight up the page.
    const ViewPoints v{{0, 10, 10}, {0, 0, -10}};
    // ARX 0, 1 and 2 put the anchor at the text's left, centre and right; ARY 2 puts the text's
    // foot on it. AL is the reading angle in degrees.
    struct Case {
        int16_t LAGETEXT;
        Label l;
    };
    // Places 1 to 4 sit at the last point and 6 to 9 at the first, in the same order: above,
    // below, right, left. Places 0 and 10 take the middle of the last segment and 5 that of the
    // first, (5, 0). Page y grows downwards, so the step from 0 to -10 reads at +90 degrees.
    const Case cases[] = {
        {0, {10, -5, 1, 2, 90}}, {1, {10, -10, 1, 2, 0}}, {2, {10, -10, 1, 0, 0}},
        {3, {11.5f, -10, 0, 1, 0}}, {4, {9, -10, 2, 1, 0}}, {5, {5, 0, 1, 2, 0}},
        {6, {0, 0, 1, 2, 0}}, {7, {0, 0, 1, 0, 0}}, {8, {1.5f, 0, 0, 1, 0}},
        {9, {-1, 0, 2, 1, 0}}, {10, {10, -5, 1, 2, 90}},
    };
    for (const Case& c : cases) {
        const auto l = labelPlace(v, 2, c.LAGETEXT);
        ASSERT_TRUE(l.has_value()) << c.LAGETEXT;
        EXPECT_EQ(l->x, c.l.x) << c.LAGETEXT;
        EXPECT_EQ(l->y, c.l.y) << c.LAGETEXT;
        EXPECT_EQ(l->ARX, c.l.ARX) << c.LAGETEXT;
        EXPECT_EQ(l->ARY, c.l.ARY) << c.LAGETEXT;
        EXPECT_EQ(l->AL, c.l.AL) << c.LAGETEXT;
    }
    EXPECT_FALSE(labelPlace(v, 2, 11));
    // A segment falling to the right reads at a negative angle; a single point has no segment.
    const ViewPoints falling{{0, 10}, {0, 10}};
    EXPECT_EQ(labelPlace(falling, 1, 0)->AL, -45);
    // Places 0, 5 and 10 need a segment to find a middle and an angle, so one point yields no
    // label there; place 1 needs just the point.
    const ViewPoints single{{3}, {4}};
    for (int16_t t : {0, 5, 10})
        EXPECT_FALSE(labelPlace(single, 0, t)) << t;
    EXPECT_EQ(labelPlace(single, 0, 1)->x, 3.0f);
}

// A pair names the point a head comes from and then the point its tip sits on. With last index 2,
// {1, 2} is a head at the end and {1, 0} one at the start. Types 4 to 6 put heads on each segment:
// forwards, backwards or both ways. An unknown type gives none.
TEST(PolylineTables, ArrowheadPairs)
{
    using Pairs = std::vector<std::pair<int, int>>;
    EXPECT_EQ(arrowPairs(2, 0), Pairs{});
    EXPECT_EQ(arrowPairs(2, 1), (Pairs{{1, 2}}));
    EXPECT_EQ(arrowPairs(2, 2), (Pairs{{1, 0}}));
    EXPECT_EQ(arrowPairs(2, 3), (Pairs{{1, 2}, {1, 0}}));
    EXPECT_EQ(arrowPairs(2, 4), (Pairs{{0, 1}, {1, 2}}));
    EXPECT_EQ(arrowPairs(2, 5), (Pairs{{1, 0}, {2, 1}}));
    EXPECT_EQ(arrowPairs(2, 6), (Pairs{{0, 1}, {1, 0}, {1, 2}, {2, 1}}));
    EXPECT_EQ(arrowPairs(2, 7), Pairs{});
    // Last index 0 means a single point, which has no segment to point along.
    for (int16_t t = 1; t <= 6; ++t)
        EXPECT_EQ(arrowPairs(0, t), Pairs{}) << t;
}

TEST(Polygon3D, SymbolsNumbersLabelAndHeadsOnTheView)
{
    Plate p;
    p.fitted(draw3dtest::levelView());
    const std::vector<float> X{0, 2, 4, 6, 8}, Y(5, 0.0f), Z(5, 0.0f);
    // The counts 3 and 2 ask for three symbols and two numbers spread evenly from the first point
    // to the last. On five points that is a step of 4 / 2 = 2 for the symbols and 4 / 1 = 4 for
    // the numbers.
    p.g->POLYGON3D(X, Y, Z, 3, 4, 2, QStringLiteral("L"), 1, 1);
    const auto lines = p.lines();
    // Five points make four segments; a head is two barbs and the line that joins their ends.
    ASSERT_EQ(lines.size(), 4u + 3u); // the polyline and one head
    const auto circles = p.s.calls(RecordedCall::Circle);
    ASSERT_EQ(circles.size(), 3u); // PSIT 3 on five points: 0, 2, 4
    for (size_t k = 0; k < 3; ++k) {
        const auto q = at(p, X[2 * k], 0, 0);
        EXPECT_EQ(circles[k].x1, q[0]);
        EXPECT_EQ(circles[k].y1, q[1]);
        EXPECT_EQ(circles[k].radius, 0.7f);
    }
    const auto prints = p.prints();
    ASSERT_EQ(prints.size(), 3u); // "0", "4" and the label
    const auto first = at(p, 0, 0, 0), last = at(p, 8, 0, 0);
    EXPECT_EQ(prints[0].text, QStringLiteral("0"));
    // Numbers stand 1 mm to the right of their point and 1 mm above it.
    EXPECT_FLOAT_EQ(prints[0].x1, first[0] + 1);
    EXPECT_FLOAT_EQ(prints[0].y1, first[1] - 1);
    EXPECT_EQ(prints[1].text, QStringLiteral("4"));
    EXPECT_FLOAT_EQ(prints[1].x1, last[0] + 1);
    EXPECT_EQ(prints[2].text, QStringLiteral("L"));
    EXPECT_FLOAT_EQ(prints[2].x1, last[0] - draw3dtest::widthMm(8, 1) / 2); // centred above
    // The head at the last point points along the last segment: its barbs trail behind.
    EXPECT_EQ(lines[4].x1, last[0]);
    EXPECT_LT(lines[4].x2, last[0]);
    EXPECT_NEAR(std::hypot(lines[4].x2 - lines[4].x1, lines[4].y2 - lines[4].y1), 2.5, 1e-5);
}

TEST(Polygon3D, SeriesColourIsRestoredAndAnUnknownTypeKeepsTheCallersColour)
{
    struct Case {
        int16_t PSTYP;
        bool FARBEN;
        int32_t drawn;
    };
    const int32_t callers = vb::QBColor(12);
    // The series colour applies when FARBEN is set and PSTYP is known. Type 8 is unknown and the
    // last case has FARBEN off, so both draw in the caller's pen.
    const Case cases[] = {
        {5, true, vb::QBColor(10)}, {0, true, vb::QBColor(1)}, {8, true, callers}, {5, false, callers}};
    for (const Case& c : cases) {
        Plate p;
        p.fitted(draw3dtest::levelView());
        p.g->LINIENEINSTELLUNGEN(0, 0, callers);
        // No symbols, numbers, label or heads are asked for, so the single line recorded is the
        // polyline and its colour is the one under test.
        p.g->POLYGON3D({0, 5}, {0, 5}, {0, 5}, 0, c.PSTYP, 0, QString(), 0, 0, c.FARBEN);
        ASSERT_EQ(p.lines().size(), 1u);
        EXPECT_EQ(p.lines()[0].color, c.drawn) << c.PSTYP;
        EXPECT_EQ(p.s.foreColor(), callers);
    }
}

TEST(Polygon3D, LogarithmsOfACopyTheThreeViewsAndASinglePoint)
{
    {
        Plate p;
        p.logarithmicX(draw3dtest::levelView());
        p.fit();
        p.s.clear();
        const std::vector<float> X{1, 100};
        p.g->POLYGON3D(X, {0, 0}, {0, 0});
        EXPECT_EQ(X[1], 100.0f); // the caller's series is unchanged
        // The engine's logarithm of 100 comes out at about 1.99998 rather than 2, a difference the
        // tolerance below would notice.
        const auto q = at(p, 1.99998f, 0, 0);
        ASSERT_EQ(p.lines().size(), 1u);
        EXPECT_NEAR(p.lines()[0].x2, q[0], 1e-4);
        // Had the first call changed the series, this one would take the logarithm of 1.99998,
        // about 0.3, and the line would end elsewhere.
        p.g->POLYGON3D(X, {0, 0}, {0, 0}); // drawing it twice gives the same line
        EXPECT_EQ(p.lines()[1].x2, p.lines()[0].x2);
    }
    {
        Plate p(170, 120);
        p.threeViews();
        p.fit();
        p.s.clear();
        p.g->POLYGON3D({0, 5, 10}, {0, 2, 4}, {0, 1, 2}, 2, 0, 0, QStringLiteral("T"), 1, 1);
        // Each view has 2 segments, 2 crosses of 4 lines and a head of 3 lines, 13 in all, so
        // three views make 39.
        EXPECT_EQ(p.lines().size(), 3u * (2 + 2 * 4 + 3)); // lines, two crosses, one head
        EXPECT_EQ(p.prints().size(), 3u);
    }
    {
        Plate p;
        p.fitted(draw3dtest::levelView());
        vb::ScriptedMessages boxes;
        // One point leaves no segment for the polyline, for label place 0 or for heads of type 3.
        // All three are skipped without an error box, and the symbol remains.
        p.g->POLYGON3D({3}, {3}, {3}, 1, 1, 0, QStringLiteral("single"), 0, 3);
        EXPECT_TRUE(boxes.boxes().empty());
        ASSERT_EQ(p.lines().size(), 1u); // only the filled square
        EXPECT_EQ(p.lines()[0].box, surface::BoxKind::FilledBox);
        EXPECT_TRUE(p.prints().empty());
    }
}

TEST(Polygon3D, HeadOfAZeroSegmentOpensTowardsPlusX)
{
    Plate p;
    // Start and tip coincide, so there is no direction and the angle counts as 0. The barbs, 2.5
    // mm long at 15 degrees either side, end near (52.41, 50.65) and (52.41, 49.35). PFEIL takes
    // page positions, so no fit is needed.
    p.g->PFEIL(50, 50, 50, 50);
    const auto lines = p.lines();
    ASSERT_EQ(lines.size(), 3u);
    const double b = static_cast<float>(15 * 0.017453292f);
    EXPECT_FLOAT_EQ(lines[0].x2, static_cast<float>(50 + 2.5f * std::cos(b)));
    EXPECT_FLOAT_EQ(lines[0].y2, static_cast<float>(50 + 2.5f * std::sin(b)));
    EXPECT_FLOAT_EQ(lines[1].y2, static_cast<float>(50 + 2.5f * std::sin(-b)));
    EXPECT_EQ(lines[2].x1, lines[0].x2);
    EXPECT_EQ(lines[2].x2, lines[1].x2);
}

TEST(Kreis3D, HalfCircleStepsAndPlanes)
{
    {
        Plate p;
        p.fitted(draw3dtest::levelView(-90)); // the pages' z axis points down the page
        // The step count is passed by reference: 0 asks for the default, and the 10 steps used are
        // written back.
        int16_t it = 0;
        p.g->KREIS3D(0, 5, 5, 5, 5, it);
        EXPECT_EQ(it, 10);
        const auto lines = p.lines();
        ASSERT_EQ(lines.size(), 10u); // 11 points
        const auto centre = at(p, 5, 5, 5);
        EXPECT_FLOAT_EQ(lines[0].x1, centre[0] - 5);
        EXPECT_FLOAT_EQ(lines[9].x2, centre[0] + 5);
        // Ten steps over 180 degrees are 18 degrees each, so the fifth line ends at 90.
        EXPECT_NEAR(lines[4].y2, centre[1] - 5, 1e-4); // 90 degrees: 5 mm above the centre
    }
    {
        Plate p;
        p.fitted(draw3dtest::levelView(0)); // a level z axis: the half circle is a straight line
        // 25 steps and a head of type 2, which sits at the start. Seen edge-on, the arc still
        // spans its diameter, 2 * 4 = 8 mm.
        p.g->KREIS3D(1, 5, 5, 5, 4, 25, 2);
        const auto lines = p.lines();
        ASSERT_EQ(lines.size(), 25u + 3u);
        EXPECT_NEAR(std::hypot(lines[24].x2 - lines[0].x1, lines[24].y2 - lines[0].y1), 8.0, 1e-4);
        EXPECT_EQ(lines[25].x1, lines[0].x1); // the head sits at the start
    }
}

TEST(Polygon3D, ANonPositiveValueOnALogarithmicAxisShowsItsBoxAndStaysUnconverted)
{
    Plate p;
    p.logarithmicX(draw3dtest::levelView());
    p.fit();
    p.s.clear();
    vb::ScriptedMessages boxes;
    // The logarithm of 0 raises runtime error 5; the queued OK answers its box and drawing goes
    // on.
    boxes.answer(vb::vbOK);
    p.g->POLYGON3D({0, 100}, {0, 0}, {0, 0});
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Polygon 3D"));
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Fehler: 5\r\n")));
    // The line is still drawn. The 0 left unconverted lands where the value 1 would, since the
    // logarithm of 1 is 0.
    ASSERT_EQ(p.lines().size(), 1u);
    EXPECT_EQ(p.lines()[0].x1, at(p, 0, 0, 0)[0]); // 0 taken as an exponent
}
