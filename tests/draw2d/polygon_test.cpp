// POLYGON on a recording surface: the segments of every drawing style, the point
// selection, symbols, numbers, labels, arrowheads and the series colour.
#include "draw2d/grafik.h"
#include "draw2d/pointmarks.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"

#include "picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace draw2d;
using surface::RecordedCall;

namespace {

using Seg = std::array<float, 4>;

// A picture whose diagram area is [20, 120] x [10, 60] for x and y from 0 to 10
// (0.1 and 0.2 per mm, both axes normal), set up as SKALEN leaves it.
struct Series {
    draw2dtest::Picture p;
    // The margins leave 200 - 20 - 80 = 100 mm across and 100 - 10 - 40 = 50 mm down, hence 10 /
    // 100 = 0.1 and 10 / 50 = 0.2 units per mm. The point (1, 2) lands at x = 20 + 1 / 0.1 = 30
    // and y = 10 + (10 - 2) / 0.2 = 50, counted down from YMAX at the upper edge.
    Series()
    {
        Diagram& d = p.g.diagram();
        d.OX = d.OY = 1;
        d.RL = 20;
        d.RR = 80;
        d.RO = 10;
        d.RU = 40;
        d.XMIN = d.YMIN = 0;
        d.XMAX = d.YMAX = 10;
        d.MX = 0.1f;
        d.MY = 0.2f;
    }
    // The drawn segments, each with its ends in ascending order (LINIE may swap them).
    std::vector<Seg> segments() const
    {
        // Only the ends within a segment are put in order. The segments stay in drawing order, so
        // the comparisons below also check the sequence.
        std::vector<Seg> out;
        for (const auto& l : p.s.calls(RecordedCall::Line)) {
            Seg s{l.x1, l.y1, l.x2, l.y2};
            if (std::make_pair(s[2], s[3]) < std::make_pair(s[0], s[1]))
                s = {l.x2, l.y2, l.x1, l.y1};
            out.push_back(s);
        }
        return out;
    }
};

// Orders the ends by the same rule as Series::segments; the two must agree, or equal lines would
// compare as different.
Seg seg(float x1, float y1, float x2, float y2)
{
    Seg s{x1, y1, x2, y2};
    if (std::make_pair(x2, y2) < std::make_pair(x1, y1))
        s = {x2, y2, x1, y1};
    return s;
}

// Four points: device (30, 50), (50, 30), (60, 40), (90, 25).
const std::vector<float> kX{1, 3, 4, 7};
const std::vector<float> kY{2, 6, 4, 7};

} // namespace

TEST(Polygon, SegmentsOfEveryStyle)
{
    const Seg P01 = seg(30, 50, 50, 30), P12 = seg(50, 30, 60, 40), P23 = seg(60, 40, 90, 25);
    const struct {
        // Style 1 changes level halfway between neighbouring x values: 30, 50, 60, 90 give steps
        // at 40, 55 and 75, and the last step runs on by half the last distance to 90 + 15 = 105.
        // Style 2 does the same along y, with changes at 40, 35 and 32.5 and the end at 25 - 7.5 =
        // 17.5.
        int16_t style;
        bool reference;
        // Styles 4, 5 and 6 turn at the points themselves. Style 4 reaches a point's level before
        // its x, style 5 after it, and style 6 begins with a slanted line and does not close at
        // the end. Style 8 crosses from point to point at the mean height. Styles 3 and 9 draw no
        // lines.
        std::vector<Seg> segments;
    } cases[] = {
        {0, false, {P01, P12, P23}},
        {1, false, {seg(20, 60, 20, 50), seg(20, 50, 40, 50),
                    seg(50, 30, 40, 30), seg(50, 30, 55, 30), seg(40, 50, 40, 30),
                    seg(60, 40, 55, 40), seg(60, 40, 75, 40), seg(55, 30, 55, 40),
                    seg(75, 40, 75, 25), seg(75, 25, 105, 25), seg(105, 25, 105, 60)}},
        // With the reference point (0, 5) the steps close to its level 35 mm.
        {1, true, {seg(20, 35, 20, 50), seg(20, 50, 40, 50),
                   seg(50, 30, 40, 30), seg(50, 30, 55, 30), seg(40, 50, 40, 30),
                   seg(60, 40, 55, 40), seg(60, 40, 75, 40), seg(55, 30, 55, 40),
                   seg(75, 40, 75, 25), seg(75, 25, 105, 25), seg(105, 25, 105, 35)}},
        {2, false, {seg(20, 60, 30, 60), seg(30, 60, 30, 40),
                    seg(50, 30, 50, 40), seg(50, 30, 50, 35), seg(30, 40, 50, 40),
                    seg(60, 40, 60, 35), seg(60, 40, 60, 32.5f), seg(50, 35, 60, 35),
                    seg(60, 32.5f, 90, 32.5f), seg(90, 32.5f, 90, 17.5f), seg(90, 17.5f, 20, 17.5f)}},
        {3, false, {}},
        {4, false, {seg(20, 60, 20, 50), seg(20, 50, 30, 50), seg(30, 50, 30, 30), seg(30, 30, 50, 30),
                    seg(50, 30, 50, 40), seg(50, 40, 60, 40), seg(60, 40, 60, 25), seg(60, 25, 90, 25),
                    seg(90, 25, 90, 60)}},
        {5, false, {seg(20, 60, 30, 60), seg(30, 60, 30, 50), seg(30, 50, 50, 50), seg(50, 50, 50, 30),
                    seg(50, 30, 60, 30), seg(60, 30, 60, 40), seg(60, 40, 90, 40), seg(90, 40, 90, 25),
                    seg(90, 25, 20, 25)}},
        {5, true, {seg(20, 35, 30, 35), seg(30, 35, 30, 50), seg(30, 50, 50, 50), seg(50, 50, 50, 30),
                   seg(50, 30, 60, 30), seg(60, 30, 60, 40), seg(60, 40, 90, 40), seg(90, 40, 90, 25),
                   seg(90, 25, 20, 25)}},
        {6, false, {seg(20, 60, 30, 50), seg(30, 50, 30, 30), seg(30, 30, 50, 30),
                    seg(50, 30, 50, 40), seg(50, 40, 60, 40), seg(60, 40, 60, 25), seg(60, 25, 90, 25)}},
        {8, false, {seg(20, 50, 30, 50), seg(30, 50, 30, 40), seg(30, 40, 50, 40),
                    seg(50, 40, 50, 30), seg(50, 30, 50, 35), seg(50, 35, 60, 35),
                    seg(60, 35, 60, 40), seg(60, 40, 60, 32.5f), seg(60, 32.5f, 90, 32.5f),
                    seg(90, 32.5f, 90, 25), seg(90, 25, 20, 25)}},
        {9, false, {}},
    };
    for (const auto& c : cases) {
        Series t;
        t.p.g.setEPTYP(c.style);
        // The reference point is in data coordinates: y = 5 lies at 10 + (10 - 5) / 0.2 = 35 mm,
        // where the steps would otherwise close at the level of 0, which is 60 mm.
        std::optional<ReferencePoint> ref;
        if (c.reference)
            ref = ReferencePoint{0, 5};
        // As the tests here use them, the arguments after X and Y are the symbol selection, the
        // series number, the number selection, the label with its place, the arrow position, the
        // series colour switch, the segment mask and the reference point. The reference comes
        // last, so the ones before it have to be spelled out.
        t.p.g.POLYGON(kX, kY, 0, 0, 0, QString(), 0, 0, false, std::nullopt, ref);
        EXPECT_EQ(t.segments(), c.segments) << "style " << c.style << (c.reference ? " with reference" : "");
    }
    // Style 7 is style 2; style 3 sets dots at the points.
    Series t2, t7, t3;
    t2.p.g.setEPTYP(2);
    t7.p.g.setEPTYP(7);
    t3.p.g.setEPTYP(3);
    t2.p.g.POLYGON(kX, kY);
    t7.p.g.POLYGON(kX, kY);
    t3.p.g.POLYGON(kX, kY);
    EXPECT_EQ(t7.segments(), t2.segments());
    const auto dots = t3.p.s.calls(RecordedCall::PSet);
    ASSERT_EQ(dots.size(), 4u);
    EXPECT_EQ(std::tie(dots[3].x1, dots[3].y1), std::make_tuple(90.0f, 25.0f));
}

// The mask has one entry per segment, so three for four points. Entry i stands for the line from
// point i to point i + 1, and the -1 leaves out the middle one.
TEST(Polygon, SegmentMaskDrawsOnlyEntriesOfOne)
{
    Series t;
    t.p.g.POLYGON(kX, kY, 0, 0, 0, QString(), 0, 0, false, std::vector<double>{1, -1, 1});
    EXPECT_EQ(t.segments(), (std::vector<Seg>{seg(30, 50, 50, 30), seg(60, 40, 90, 25)}));
}

TEST(Polygon, LogAxisWorksOnACopyAndDrawsTheSameTwice)
{
    Series t;
    t.p.g.setESKTY(1);
    // YMAX holds a logarithm on this axis, while MY stays at 0.2 per mm. Log 1 = 0 lies at 10 + (2
    // - 0) / 0.2 = 20 mm and log 100 = 2 at the upper edge, 10 mm.
    t.p.g.diagram().YMAX = 2; // logarithms from 1 to 100
    const std::vector<float> X{0, 10};
    const std::vector<float> Y{1, 100};
    t.p.g.POLYGON(X, Y);
    // Drawn again on purpose: had the first call put logarithms into Y, this one would take
    // logarithms of logarithms and the two segments would differ.
    t.p.g.POLYGON(X, Y);
    EXPECT_EQ(Y, (std::vector<float>{1, 100}));
    const auto s = t.segments();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0], seg(20, 20, 120, 10)); // log 1 = 0 to log 100 = 2
    EXPECT_EQ(s[0], s[1]);
}

// From S = 3 on, the spacing in these cases is (count - 1) / (S - 1), rounded with halves to the
// even number, and at least 1. Three of 10 give 9 / 2 = 4.5, so 4 and the points 0, 4, 8. Three of
// 12 give 5.5, so 6, and only two points fit. The small values are special: 0 none, 1 the last, 2
// both ends, -1 the first, -2 all.
TEST(Polygon, PointSelection)
{
    const struct {
        int S, count;
        std::vector<int> points;
    } cases[] = {
        {3, 11, {0, 5, 10}}, {3, 10, {0, 4, 8}}, {3, 12, {0, 6}},
        {4, 11, {0, 3, 6, 9}}, {6, 3, {0, 1, 2}},
        {0, 5, {}}, {1, 5, {4}}, {2, 5, {0, 4}}, {2, 1, {0}}, {-1, 5, {0}}, {-2, 3, {0, 1, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(selectedPoints(c.S, c.count), c.points) << c.S << " of " << c.count;
}

TEST(Polygon, SymbolsOnlyInsideNumbersEverywhere)
{
    Series t;
    // First point on the left edge, last outside on the right.
    const std::vector<float> X{0, 2, 4, 12};
    const std::vector<float> Y{5, 5, 5, 5};
    // Style 9 draws no lines of its own, so only symbols and numbers are recorded. The points lie
    // at x = 20, 40, 60 and 140 mm; just 40 and 60 are strictly inside the area from 20 to 120,
    // while 140 is still within the 200 mm picture.
    t.p.g.setEPTYP(9);
    t.p.g.POLYGON(X, Y, -2, 4, -2);
    const auto circles = t.p.s.calls(RecordedCall::Circle);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].x1, 40.0f);
    EXPECT_EQ(circles[1].x1, 60.0f);
    QStringList numbers;
    for (const auto& pr : t.p.prints())
        numbers << pr.text;
    EXPECT_EQ(numbers, (QStringList{"0", "1", "2", "3"})); // numbers need only fit the picture
    const auto prints = t.p.prints();
    // A number stands 1 mm right of its point and 1 mm above it; the second point is at (40, 35).
    EXPECT_FLOAT_EQ(prints[1].x1, 41);
    EXPECT_FLOAT_EQ(prints[1].y1, 34);

    // A filled circle leaves transparent white fill behind.
    Series f;
    // Solid and coloured beforehand, so that the transparent white at the end must come from the
    // drawing and cannot be the state the surface started with.
    f.p.s.setFillStyle(surface::fsSolid);
    f.p.s.setFillColor(vb::QBColor(4));
    f.p.g.POLYGON(X, Y, 1, 3);
    EXPECT_TRUE(f.p.s.calls(RecordedCall::Circle).empty()); // the last point is outside
    f.p.g.POLYGON(X, Y, -1, 3);
    EXPECT_TRUE(f.p.s.calls(RecordedCall::Circle).empty()); // the first lies on the edge
    // The surface is not cleared between the calls, so the count covers all three. Point 0 lies on
    // the edge and drops out, leaving the one at x = 60.
    f.p.g.POLYGON(X, Y, 3, 3);
    EXPECT_EQ(f.p.s.calls(RecordedCall::Circle).size(), 1u); // k = 2: points 0 and 2
    EXPECT_EQ(f.p.s.fillStyle(), surface::fsTransparent);
    EXPECT_EQ(f.p.s.fillColor(), vb::RGB(255, 255, 255));
}

// The angle is that of the line on the page, not in data units: one unit in x is 10 mm and two
// units in y are 10 mm, which makes 45 degrees and an escapement of 450. With three points the
// label follows the last segment, since the first one is level and would give 0. Places below 0 or
// above 14 print no label.
TEST(Polygon, LabelAnglesAndPlaces)
{
    const struct {
        std::vector<float> X, Y;
        int16_t lage;
        int escapement; // 0: printed straight
        int count;
    } cases[] = {
        {{1, 2}, {3, 5}, 0, 450, 1},   // rising 10 mm over 10 mm on the page
        {{1, 1}, {3, 5}, 0, 900, 1},   // vertical
        {{1, 2}, {5, 3}, 5, -450, 1},  // falling
        {{1}, {3}, 0, 0, 0},           // one point: nothing
        {{1, 2, 3}, {3, 3, 5}, 10, 450, 1},
        {{1, 2}, {3, 5}, 15, 0, 0},
        {{1, 2}, {3, 5}, -1, 0, 0},
    };
    for (const auto& c : cases) {
        Series t;
        t.p.g.POLYGON(c.X, c.Y, 0, 0, 0, QStringLiteral("q"), c.lage);
        const auto outs = t.p.s.calls(RecordedCall::TextOut);
        const auto prints = t.p.prints();
        if (c.count == 0) {
            EXPECT_TRUE(outs.empty() && prints.empty()) << c.lage;
        } else if (c.escapement != 0) {
            ASSERT_EQ(outs.size(), 1u) << c.lage;
            EXPECT_EQ(outs[0].logFont.escapement, c.escapement) << c.lage;
        }
    }
    // The fixed places around the last point (90, 25) of the four-point series.
    const struct {
        int16_t lage;
        // y counts in heights of the text: -1 puts its bottom level with the point, -0.5 centres
        // it, 0 puts its top there. Place 4 thus starts at x = 88 - w and y = 25 - h / 2.
        float x, y; // the top-left corner of "q"
    } places[] = {{1, 0, -1}, {2, 0, 0}, {3, 1, -0.5f}, {4, -1, -0.5f}, {11, -1, 0}, {12, -1, -1},
                  {13, 1, 0}, {14, 1, -1}};
    for (const auto& pl : places) {
        Series t;
        t.p.g.POLYGON(kX, kY, 0, 0, 0, QStringLiteral("q"), pl.lage);
        const auto prints = t.p.prints();
        ASSERT_EQ(prints.size(), 1u) << pl.lage;
        const float w = t.p.s.textWidth(QStringLiteral("q")), h = t.p.s.textHeight(QStringLiteral("q"));
        // x: -1 ends 2 mm left, 0 centred, 1 starts 2 mm right; y in heights from the point.
        const float x = pl.x == 0 ? 90 - w / 2 : (pl.x < 0 ? 88 - w : 92);
        EXPECT_FLOAT_EQ(prints[0].x1, x) << pl.lage;
        EXPECT_FLOAT_EQ(prints[0].y1, 25 + pl.y * h) << pl.lage;
    }
}

// Position 1 marks the end of the series, 2 its start and 3 both. Positions 4, 5 and 6 do the same
// for every segment, and 6 draws the head at the segment's end before the one at its start.
TEST(Polygon, ArrowheadsByPosition)
{
    const struct {
        int16_t lage;
        std::vector<std::pair<float, float>> tips;
    } cases[] = {
        {1, {{90, 25}}},
        {2, {{30, 50}}},
        {3, {{90, 25}, {30, 50}}},
        {4, {{50, 30}, {60, 40}, {90, 25}}},
        {5, {{30, 50}, {50, 30}, {60, 40}}},
        {6, {{50, 30}, {30, 50}, {60, 40}, {50, 30}, {90, 25}, {60, 40}}},
        {7, {}},
    };
    for (const auto& c : cases) {
        Series t;
        // Without lines of the polygon itself, every recorded line belongs to a head, three
        // strokes each, and head i begins at index 3 * i.
        t.p.g.setEPTYP(9);
        t.p.g.POLYGON(kX, kY, 0, 0, 0, QString(), 0, c.lage);
        const auto lines = t.p.s.calls(RecordedCall::Line);
        ASSERT_EQ(lines.size(), 3 * c.tips.size()) << c.lage;
        for (size_t i = 0; i < c.tips.size(); ++i) {
            // The first stroke of each head starts or ends at its tip.
            const auto& l = lines[3 * i];
            const bool atTip = (l.x1 == c.tips[i].first && l.y1 == c.tips[i].second) ||
                               (l.x2 == c.tips[i].first && l.y2 == c.tips[i].second);
            EXPECT_TRUE(atTip) << c.lage << " head " << i;
        }
    }
}

// The series colour applies to lines and label alike. Afterwards the surface has its old colour
// back, but the drawing object remembers the series colour, and a later series without one of its
// own takes it over.
TEST(Polygon, SeriesColourForTheCallOnly)
{
    Series t;
    t.p.s.setForeColor(vb::QBColor(8));
    t.p.g.POLYGON(kX, kY, 2, 5, 0, QStringLiteral("L"), 1, 0, true);
    for (const auto& l : t.p.s.calls(RecordedCall::Line))
        EXPECT_EQ(l.color, vb::QBColor(10));
    EXPECT_EQ(t.p.prints().at(0).color, vb::QBColor(10));
    EXPECT_EQ(t.p.s.foreColor(), vb::QBColor(8));
    EXPECT_EQ(t.p.g.SERIENFARBE(), vb::QBColor(10));

    t.p.s.clear();
    t.p.g.POLYGON(kX, kY, 0, 8, 0, QString(), 0, 0, true); // no colour of its own: the last one
    EXPECT_EQ(t.p.s.calls(RecordedCall::Line).at(0).color, vb::QBColor(10));
    // A new drawing object has no remembered colour, which shows that the memory belongs to the
    // object and is not shared between pictures.
    Series fresh;
    fresh.p.s.setForeColor(vb::QBColor(8));
    fresh.p.g.POLYGON(kX, kY, 0, 8, 0, QString(), 0, 0, true); // none yet: black
    EXPECT_EQ(fresh.p.s.calls(RecordedCall::Line).at(0).color, 0);
}

TEST(Polygon, MissingPointsShowTheBoxAndCancelStillRestoresTheColour)
{
    vb::ScriptedMessages boxes;
    boxes.answer(vb::vbCancel);
    Series t;
    t.p.s.setForeColor(vb::QBColor(8));
    t.p.g.setEPTYP(1);
    // A step edge lies halfway to the neighbouring point, and with one point that access is out of
    // range, error 9. Cancel ends the drawing, yet the surface's colour must still be put back.
    t.p.g.POLYGON({1}, {1}, 0, 0, 0, QString(), 0, 0, true); // a step needs two points
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Polygon"));
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Fehler: 9\r\n")));
    EXPECT_EQ(t.p.s.foreColor(), vb::QBColor(8));

    boxes.clear();
    boxes.answer(vb::vbOK);
    // A second answer is queued although one box is expected, so an extra box would be answered
    // too and show up in the count.
    boxes.answer(vb::vbOK);
    t.p.g.setEPTYP(0);
    t.p.g.POLYGON({1, 2, 3}, {1, 2}); // Y too short: one box for the point, OK goes on
    EXPECT_EQ(boxes.boxes().size(), 1u);
    // Three x values make two segments, and both are recorded: after OK the drawing goes on in
    // spite of the missing y.
    EXPECT_EQ(t.p.s.calls(RecordedCall::Line).size(), 2u);
}
