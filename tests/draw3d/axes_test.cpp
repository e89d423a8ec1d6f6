// The axes SKALEN3D draws: axonometric box, end values, titles and ticks; the three views
// with coloured axes, grid lines and numbers.
#include "draw3d/grafik3d.h"
#include "platform/vb/runtime.h"

#include "platform/surface/painter.h"

#include "plate.h"
#include "support/textbox.h"

#include <QDir>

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

namespace {

// What a case draws its axes on: a picture box of its own or a place on a printer sheet.
struct Place {
    float w, h;
    bool paper = false;
    float x = 0, y = 0;
};

// A view of a 10^6 m box whose end values are the longest numbers the pages write.
G0Row wideBox(G0Row r = {})
{
    r.XMAX = r.YMAX = r.ZMAX = 1e6f;
    return r;
}

void longNumbers(cls3DGRAFIK& g)
{
    g.setELXDIFF({1e6});
    g.setELYDIFF({1e6});
    g.setELZDIFF({1e6});
    for (auto set : {&cls3DGRAFIK::setESKZX, &cls3DGRAFIK::setESKZY, &cls3DGRAFIK::setESKZZ})
        (g.*set)(QStringLiteral("###0.00"));
    g.setETEXTX(QStringLiteral("x [m]"));
    g.setETEXTY(QStringLiteral("y [m]"));
    g.setETEXTZ(QStringLiteral("Q{t,1}x [kN/m]"));
}

} // namespace

// Every text the axes write lies whole inside the picture, wherever the picture lies: a text
// that runs past it slides back inside in its own size, and only a picture too small for it
// gets a smaller size.
TEST(Axes3D, EveryAxisTextLiesWholeInsideThePicture)
{
    struct Case {
        const char* what;
        G0Row row;
        Place place;
        int16_t view; // ETYP3D
        bool smaller; // some text in a smaller size
    };
    G0Row narrowMargins = wideBox();
    narrowMargins.RL = narrowMargins.RR = narrowMargins.RO = narrowMargins.RU = 1;
    const Case cases[] = {
        {"the pages' view", wideBox(), {120, 120}, 0, false},
        {"on paper, at the picture's place", wideBox(), {297, 210, true, 40, 30}, 0, false},
        {"margins of 1 mm", narrowMargins, {120, 120}, 0, false},
        {"a level view", wideBox(draw3dtest::levelView(45)), {120, 120}, 0, false},
        {"three views", wideBox(), {170, 120}, 1, false},
        {"a picture narrower than a number", narrowMargins, {15, 60}, 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        vb::ScriptedMessages boxes;
        Plate p(k.place.w, k.place.h, k.place.paper);
        const surface::ClipRect picture = k.place.paper ? surface::ClipRect{k.place.x, k.place.y, 120, 120}
                                                        : surface::ClipRect{0, 0, k.place.w, k.place.h};
        p.g->setEXDL(picture.left);
        p.g->setEYDO(picture.top);
        p.g->setELX(picture.width);
        p.g->setELY(picture.height);
        p.g->setETYP3D(k.view);
        longNumbers(*p.g);
        p.g0(k.row);
        p.fit();
        std::vector<RecordedCall> texts;
        for (const RecordedCall& c : p.s.calls())
            if (c.kind == RecordedCall::TextOut || c.kind == RecordedCall::Print)
                texts.push_back(c);
        ASSERT_GE(texts.size(), 9u);
        bool whole = false, smaller = false;
        for (const RecordedCall& c : texts) {
            const testsupport::TextBox b = testsupport::textBox(c, p.s);
            EXPECT_TRUE(testsupport::inside(b, picture))
                << qPrintable(c.text) << " spans " << b.left << ".." << b.right << " x " << b.top << ".." << b.bottom;
            if (c.text == QStringLiteral("1000000.00")) {
                whole = true;
                smaller = smaller || c.font.size < 8;
            }
        }
        EXPECT_TRUE(whole);
        EXPECT_EQ(smaller, k.smaller);
        // The font is the caller's again.
        EXPECT_EQ(p.s.fontSize(), 8);
        EXPECT_TRUE(boxes.boxes().empty());
    }
}

// The x axis' end value of the pages' view, past the picture's right edge, slides back
// along the line it is written on (beside the box's edge parallel to y), not across it.
TEST(Axes3D, AnEndValuePastThePictureSlidesAlongItsOwnLine)
{
    Plate p(95, 120);
    longNumbers(*p.g);
    p.g0(wideBox());
    p.fit();
    const auto out = p.s.calls(RecordedCall::TextOut);
    ASSERT_GE(out.size(), 2u);
    ASSERT_EQ(out[1].text, QStringLiteral("1000000.00"));
    // Where TEXT3D would start it: 2 mm from the axis' end against the y axis, standing on
    // the point, turned -25 degrees.
    const float a = -25 * 0.017453292f, H = heightMm(8), W = widthMm(8, 10);
    const float ex = p.g->ACHSURSPRUNG()[0] + p.g->ACHSVEKTOR().hx + 1.8126f;
    const float ey = p.g->ACHSURSPRUNG()[1] - p.g->ACHSVEKTOR().vx + 0.8452f;
    const float sx = ex - H * std::sin(a), sy = ey - H * std::cos(a);
    ASSERT_GT(sx + W * std::cos(a), 95) << "the case no longer runs past the edge";
    const testsupport::TextBox b = testsupport::textBox(out[1], p.s);
    EXPECT_LE(b.right, 95);
    // Its start moved back along (cos a, -sin a): no distance across that line.
    const float mx = float(out[1].pixelX / p.s.pixelsPerUnitX()) - sx;
    const float my = float(out[1].pixelY / p.s.pixelsPerUnitY()) - sy;
    EXPECT_LT(mx, -1);
    EXPECT_NEAR(mx * -std::sin(a) - my * std::cos(a), 0, 0.4) << "moved across by " << mx << ", " << my;
    EXPECT_EQ(out[1].font.size, 8);
}

// In the pixels of a real font: the pages' view of a 10^6 m box drawn in its picture on a
// larger surface leaves no ink outside the picture, which would be cut on the page.
TEST(Axes3D, NoTextInkOutsideThePictureOfARealFont)
{
    Plate p;
    surface::ImageSurface big(int(std::lround(200 / 25.4 * 96)), int(std::lround(200 / 25.4 * 96)), 96);
    big.setScaleMode(surface::smMillimeters);
    big.line(0, 0, 200, 200, vb::QBColor(15), surface::BoxKind::FilledBox);
    p.g->setEOBJEKT(&big);
    const surface::ClipRect picture{40, 40, 95, 100};
    p.g->setEXDL(picture.left);
    p.g->setEYDO(picture.top);
    p.g->setELX(picture.width);
    p.g->setELY(picture.height);
    longNumbers(*p.g);
    p.g->LINIENEINSTELLUNGEN();
    p.g->SCHRIFTEINSTELLUNGEN(QStringLiteral("Arial"), 8);
    p.g0(wideBox());
    p.fit();
    const QImage img = big.image();
    QDir().mkpath(QStringLiteral(TARNO_ARTIFACTS_DIR));
    img.save(QStringLiteral(TARNO_ARTIFACTS_DIR "/axes3d_real_font.png"));
    const int left = int(std::floor(big.toPixelX(picture.left))), top = int(std::floor(big.toPixelY(picture.top)));
    const int right = int(std::ceil(big.toPixelX(picture.left + picture.width)));
    const int bottom = int(std::ceil(big.toPixelY(picture.top + picture.height)));
    int outside = 0, inside = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 200)
                (x < left || x > right || y < top || y > bottom ? outside : inside) += 1;
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}
