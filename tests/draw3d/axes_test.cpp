// The axes SKALEN3D draws: axonometric box, end values, titles and ticks; the three views
// with coloured axes, grid lines and numbers.
#include "draw3d/grafik3d.h"
#include "platform/vb/runtime.h"

#include "plate.h"

#include <gtest/gtest.h>

using namespace draw3d;
using draw3dtest::G0Row;
using draw3dtest::heightMm;
using draw3dtest::Plate;
using draw3dtest::widthMm;
using surface::RecordedCall;

TEST(Axes3D, TextPlacementAlongTheReferenceAxis)
{
    struct Case {
        int16_t reference, own;
        TextPlacement t;
    };
    const Case cases[] = {
        {155, 30, {-25, 0, 2}},  // x axis of the pages' view
        {30, 155, {30, 2, 2}},   // y axis
        {30, -90, {30, 2, 0}},   // z axis
        {-155, 10, {-155, 2, 2}}, // a remainder below -90 is not folded
        {240, 0, {60, 0, 0}},
        {180, 5, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        const TextPlacement t = axisTextPlacement(c.reference, c.own);
        EXPECT_EQ(t.AL, c.t.AL) << c.reference;
        EXPECT_EQ(t.ARX, c.t.ARX) << c.reference;
        EXPECT_EQ(t.ARY, c.t.ARY) << c.reference;
    }
}

TEST(Axes3D, AxonometricBoxEndValuesTitlesAndTicks)
{
    Plate p;
    p.g0(G0Row{});
    p.g->setETEXTX(QStringLiteral("X"));
    p.g->setELXIT({4, 4, 4, 4, 4, 4, 4}); // 4 intervals on x
    p.fit();
    const auto lines = p.lines();
    // 3 axes x (1 solid + 3 dotted) + ticks: x 5, y 11, z 11.
    ASSERT_EQ(lines.size(), 12u + 5 + 11 + 11);
    EXPECT_EQ(lines[0].drawStyle, 0);
    EXPECT_EQ(lines[1].drawStyle, 2);
    EXPECT_EQ(lines[3].drawStyle, 2);
    EXPECT_EQ(lines[4].drawStyle, 0); // the first tick
    for (const auto& l : lines)
        EXPECT_EQ(l.color, vb::QBColor(0));
    // Ticks are 1.5 mm long.
    for (size_t i = 4; i < 9; ++i)
        EXPECT_NEAR(std::hypot(lines[i].x2 - lines[i].x1, lines[i].y2 - lines[i].y1), 1.5, 1e-5);
    // The x axis' numbers: only its ends, 2 mm from them against the y axis, turned -25.
    const float ox = p.g->ACHSURSPRUNG()[0], oy = p.g->ACHSURSPRUNG()[1];
    const auto out = p.s.calls(RecordedCall::TextOut);
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out[0].text, QStringLiteral("0"));
    EXPECT_EQ(out[1].text, QStringLiteral("10"));
    EXPECT_EQ(out[2].text, QStringLiteral("X"));
    EXPECT_EQ(out[0].logFont.escapement, -250);
    // ARX 0, ARY 2 at -25 degrees: the text's corner lies H up from the anchor, turned.
    const float a = -25 * 0.017453292f, H = heightMm(8);
    const float ax = ox + 1.8126f, ay = oy + 0.8452f;
    EXPECT_NEAR(out[0].pixelX, (ax - H * std::sin(a)) * 340 / 120.0, 0.6);
    EXPECT_NEAR(out[0].pixelY, (ay - H * std::cos(a)) * 340 / 120.0, 0.6);
    EXPECT_EQ(p.s.drawStyle(), 0);
    EXPECT_EQ(p.s.drawWidth(), 1);
    EXPECT_EQ(p.s.foreColor(), vb::QBColor(0));
}

TEST(Axes3D, LogarithmicAxisShowsItsLinearBoundsAndTicksAtTheExponents)
{
    Plate p;
    p.logarithmicX();
    p.fit();
    const auto out = p.s.calls(RecordedCall::TextOut);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[0].text, QStringLiteral("1"));
    EXPECT_EQ(out[1].text, QStringLiteral("1000"));
    const auto lines = p.lines();
    // x ticks after the four edges: at the exponents, a third of the axis apart.
    const float hx = p.g->ACHSVEKTOR().hx;
    const float step = hx * (static_cast<float>(std::log(10.0) * 0.43429) / p.g->settings().XMAX);
    EXPECT_FLOAT_EQ(lines[5].x1 - lines[4].x1, step);
    EXPECT_EQ(lines[4].x1, p.g->ACHSURSPRUNG()[0]);
}

TEST(Axes3D, ThreeViewsGridStepsColouredAxesAndNumbers)
{
    struct Case {
        double intervals, grid;
        std::vector<QString> numbers; // x numbers in the plan
    };
    const Case cases[] = {
        {10, 4, {"0", "2", "4", "6", "8", "10"}}, // k = 2.5 to even = 2
        {10, 3, {"0", "3", "6", "9"}},            // k = 3
        {1, 3, {"0"}},                            // k = 0: tick 0 only
    };
    for (const Case& c : cases) {
        Plate p(170, 120);
        p.threeViews();
        p.g->setELXIT({c.intervals});
        p.g->setELXGIT({c.grid});
        p.g->setETEXTX(QStringLiteral("x [m]"));
        p.fit();
        std::vector<QString> numbers;
        for (const auto& pr : p.prints()) {
            if (pr.text == QStringLiteral("x [m]"))
                break;
            numbers.push_back(pr.text);
        }
        numbers.resize(std::min(numbers.size(), c.numbers.size()));
        EXPECT_EQ(numbers, c.numbers) << c.grid;
        // Each coloured axis twice: x red, y blue, z green; two black edges per view.
        int red = 0, blue = 0, green = 0;
        for (const auto& l : p.lines()) {
            red += l.color == vb::QBColor(4);
            blue += l.color == vb::QBColor(1);
            green += l.color == vb::QBColor(2);
        }
        EXPECT_EQ(red, 2);
        EXPECT_EQ(blue, 2);
        EXPECT_EQ(green, 2);
    }
}
