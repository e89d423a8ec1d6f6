// KREIS on a recording surface: the pieces of a circle inside the frame, the two modes,
// the end marks, and the frame-crossing geometry behind them.
#include "draw2d/arcclip.h"
#include "draw2d/grafik.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"

#include "picture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace draw2d;
using surface::RecordedCall;

namespace {

constexpr float kPi = 3.1415927f;
constexpr double kPiD = 3.14159265358979323846;

// The usual diagram (area [20, 120] x [10, 60], 0..10 at 0.1 and 0.2 per mm), or a narrow
// tall one (area [80, 120] x [10, 90], 0..40 and 0..80 at 1 per mm).
struct Arcs {
    draw2dtest::Picture p;
    explicit Arcs(bool narrow = false, int ox = 1, int oy = 1)
    {
        Diagram& d = p.g.diagram();
        d.OX = static_cast<int16_t>(ox);
        d.OY = static_cast<int16_t>(oy);
        d.RO = 10;
        if (narrow) {
            d.RL = d.RR = 80;
            d.RU = 10;
            d.XMAX = 40;
            d.YMAX = 80;
            d.MX = d.MY = 1;
        } else {
            d.RL = 20;
            d.RR = 80;
            d.RU = 40;
            d.XMAX = d.YMAX = 10;
            d.MX = 0.1f;
            d.MY = 0.2f;
        }
    }
    std::vector<RecordedCall> circles() const { return p.s.calls(RecordedCall::Circle); }
    std::vector<RecordedCall> lines() const { return p.s.calls(RecordedCall::Line); }
};

void expectPieces(const std::vector<RecordedCall>& circles, const std::vector<std::pair<double, double>>& pieces)
{
    ASSERT_EQ(circles.size(), pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        ASSERT_TRUE(circles[i].start && circles[i].end) << i;
        EXPECT_NEAR(*circles[i].start, pieces[i].first, 1e-5) << i;
        EXPECT_NEAR(*circles[i].end, pieces[i].second, 1e-5) << i;
    }
}

} // namespace

TEST(Kreis, HalfCirclesOnTheRightAndLeftEdges)
{
    vb::ScriptedMessages boxes;
    {
        // Centre on the right edge: the upper left quarter, page angles pi/2 to pi.
        Arcs t;
        t.p.g.KREIS(10, 5, 1, 0, kPi);
        expectPieces(t.circles(), {{kPiD / 2, kPiD}});
        EXPECT_EQ(std::tie(t.circles()[0].x1, t.circles()[0].y1, t.circles()[0].radius),
                  std::make_tuple(120.0f, 35.0f, 10.0f));
    }
    {
        // Centre on the left edge: the visible half passes angle 0; its upper right quarter.
        Arcs t;
        t.p.g.KREIS(0, 5, 1, 0, kPi, 3);
        expectPieces(t.circles(), {{0, kPiD / 2}});
        // The head at the start (30, 35) is inside; the one at the end (10, 35) is cut away.
        const auto lines = t.lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_TRUE((lines[0].x1 == 30 && lines[0].y1 == 35) || (lines[0].x2 == 30 && lines[0].y2 == 35));
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(Kreis, SixCrossingsGiveThreePieces)
{
    // Centre (100, 30), radius 25 in the area [80, 120] x [10, 90]: left, right and upper edge.
    Arcs t(true);
    t.p.g.KREIS(20, 60, 25);
    const double a = std::atan(15.0 / 20.0), b = std::atan(20.0 / 15.0);
    expectPieces(t.circles(), {{kPiD + a, 2 * kPiD - a}, {kPiD - b, kPiD - a}, {a, b}});
}

TEST(Kreis, CrossingOnACornerNeedsNoBox)
{
    vb::ScriptedMessages boxes;
    Arcs t(true);
    // Through the upper corners (80, 10) and (120, 10): only the lower part is inside.
    t.p.g.KREIS(20, 60, std::sqrt(800.0f));
    expectPieces(t.circles(), {{5 * kPiD / 4, 7 * kPiD / 4}});
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(Kreis, WholeCirclesAndCirclesAroundTheFrame)
{
    {
        Arcs t;
        EXPECT_EQ(t.p.g.KREIS(5, 5, 1), 6.2831855f); // AL2 0 comes back as 2 pi
        const auto c = t.circles();
        ASSERT_EQ(c.size(), 1u);
        EXPECT_FALSE(c[0].start.has_value()); // one call without angles
        EXPECT_EQ(std::tie(c[0].x1, c[0].y1, c[0].radius), std::make_tuple(70.0f, 35.0f, 10.0f));
    }
    {
        // The frame inside the circle, centre inside: nothing, no end marks.
        Arcs t;
        t.p.g.KREIS(5, 5, 100, 0, 0, 1);
        EXPECT_TRUE(t.p.s.calls().empty());
    }
    {
        // A circle around the frame with its centre outside meets no edge: nothing.
        Arcs t;
        t.p.g.KREIS(-50, 5, 200);
        EXPECT_TRUE(t.circles().empty());
    }
    {
        // A full circle crossing one edge is drawn in one piece.
        Arcs t;
        t.p.g.KREIS(10, 5, 1);
        expectPieces(t.circles(), {{kPiD / 2, 3 * kPiD / 2}});
    }
}

TEST(Kreis, AnglesBeyondATurnAndMixedAxes)
{
    Arcs once, many;
    once.p.g.KREIS(5, 5, 1, 0, kPi);
    many.p.g.KREIS(5, 5, 1, 0, 5 * kPi);
    expectPieces(once.circles(), {{0, kPiD}});
    expectPieces(many.circles(), {{0, kPiD}});

    // y reversed: the world quarter from 0 to pi/2 lies below right on the page, and the
    // head at its end sits right of the centre.
    Arcs mixed(false, 1, -1);
    mixed.p.g.KREIS(5, 5, 1, 0, kPi / 2, 1);
    expectPieces(mixed.circles(), {{3 * kPiD / 2, 2 * kPiD}});
    const auto lines = mixed.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE((lines[0].x1 == 80 && lines[0].y1 == 35) || (lines[0].x2 == 80 && lines[0].y2 == 35));
    EXPECT_EQ(mixed.p.s.fillStyle(), surface::fsTransparent);
    EXPECT_EQ(mixed.p.s.fillColor(), vb::RGB(255, 255, 255));
}

TEST(Kreis, EndMarks)
{
    const struct {
        int16_t lage;
        int heads, dots;
    } cases[] = {{1, 1, 0}, {2, 1, 0}, {3, 2, 0}, {4, 1, 1}, {5, 1, 1}, {6, 0, 0}};
    for (const auto& c : cases) {
        Arcs t;
        t.p.s.setFillStyle(surface::fsCross);
        t.p.g.KREIS(5, 5, 1, 0, kPi, c.lage);
        EXPECT_EQ(t.lines().size(), 3u * c.heads) << c.lage;
        const auto circles = t.circles();
        ASSERT_EQ(circles.size(), 1u + c.dots) << c.lage;
        if (c.dots) {
            EXPECT_EQ(circles[1].radius, 0.5f);
        }
        EXPECT_EQ(t.p.s.fillStyle(), surface::fsTransparent) << c.lage;
    }
    // No radius: no marks and no box.
    vb::ScriptedMessages boxes;
    Arcs t;
    t.p.g.KREIS(5, 5, 0, 0, kPi, 3);
    EXPECT_TRUE(t.lines().empty());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(Kreis, PolylineModeAndOtherCoordinateKinds)
{
    {
        Arcs t;
        t.p.g.KREIS(5, 5, 1, 0, 0, 0, true);
        EXPECT_EQ(t.lines().size(), 36u);
        EXPECT_TRUE(t.circles().empty());
    }
    {
        Arcs t;
        t.p.g.KREIS(5, 5, 1, 1, 1, 1, true); // no way to go: nothing, and it returns
        EXPECT_TRUE(t.p.s.calls().empty());
    }
    {
        // Device millimetres clip at the picture, not at the diagram area.
        Arcs t;
        t.p.g.KREIS(150, 50, 10, 0, 0, 0, false, 0);
        ASSERT_EQ(t.circles().size(), 1u);
        EXPECT_EQ(t.circles()[0].x1, 150.0f);
        t.p.s.clear();
        t.p.g.KREIS(150, 50, 10, 0, 0, 0, false, 3);
        EXPECT_TRUE(t.p.s.calls().empty());
    }
    {
        // So do their chords and arrowheads: a half circle right of the diagram area, drawn
        // as chords with a head at either end, is drawn whole, heads included. In world
        // values the same half circle beyond the area leaves nothing.
        Arcs mm, world;
        mm.p.g.KREIS(150, 50, 10, 0, kPi, 3, true, 0);
        EXPECT_EQ(mm.lines().size(), 18u + 2 * 3u);
        world.p.g.KREIS(14, 5, 1, 0, kPi, 3, true, 1);
        EXPECT_TRUE(world.lines().empty());
    }
}

TEST(Kreis, CrossingsWithEdgeLines)
{
    const auto v = geo::KREISSCHNITTV(0, 0, 5, 3);
    ASSERT_TRUE(v);
    EXPECT_EQ(*v, std::make_pair(-4.0f, 4.0f));
    const auto tangent = geo::KREISSCHNITTH(0, 0, 5, 5);
    ASSERT_TRUE(tangent);
    EXPECT_EQ(*tangent, std::make_pair(0.0f, 0.0f));
    EXPECT_FALSE(geo::KREISSCHNITTV(0, 0, 5, 6));
}
