// The 3D text: markup segments, point symbols, alignment, the clip test, the printer
// shift of marked-up segments, and the direction in degrees.
#include "draw3d/grafik3d.h"
#include "platform/vb/runtime.h"

#include "plate.h"

#include <gtest/gtest.h>

using namespace draw3d;
using draw3dtest::heightMm;
using draw3dtest::Plate;
using draw3dtest::widthMm;
using surface::RecordedCall;

namespace {

// The device pixel of a millimetre position on the 120 mm wide 72-dpi picture (340.2 px).
int pixel(float mm) { return static_cast<int>(std::nearbyint(static_cast<double>(mm * (340.2f / 120.0f)))); }

struct Seg {
    QString text;
    QString face;
    float size;
    float x, y;
};

void expectPrints(const Plate& p, const std::vector<Seg>& want, const char* what)
{
    const auto got = p.prints();
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].text, want[i].text) << what << " " << i;
        EXPECT_EQ(got[i].font.name, want[i].face) << what << " " << i;
        EXPECT_EQ(got[i].font.size, want[i].size) << what << " " << i;
        EXPECT_FLOAT_EQ(got[i].x1, want[i].x) << what << " " << i;
        EXPECT_FLOAT_EQ(got[i].y1, want[i].y) << what << " " << i;
    }
}

const QString arial = QStringLiteral("Arial");
const QString symbol = QStringLiteral("Symbol");

} // namespace

TEST(Text3D, MarkupSegmentsAtDeviceMillimetres)
{
    const float w8 = widthMm(8, 1), w7 = widthMm(7, 1);
    struct Case {
        const char* what;
        QString text;
        std::vector<Seg> segs;
    };
    const Case cases[] = {
        {"plain", QStringLiteral("Sohldruck"), {{"Sohldruck", arial, 8, 10, 20}}},
        {"lowered", QStringLiteral("M{t,1}x [kNm/m]"),
         {{"M", arial, 8, 10, 20},
          {"x", arial, 7, 10 + w8, 20 + 0.35f * heightMm(7)},
          {" [kNm/m]", arial, 8, 10 + w8 + w7, 20}}},
        {"raised", QStringLiteral("q [kN/m{h,1}2]"),
         {{"q [kN/m", arial, 8, 10, 20}, {"2", arial, 7, 10 + 7 * w8, 20 - 0.25f * heightMm(7)},
          {"]", arial, 8, 10 + 7 * w8 + w7, 20}}},
        {"Symbol", QStringLiteral("{g,2}ab c"), {{"ab", symbol, 8, 10, 20}, {" c", arial, 8, 10 + 2 * w8, 20}}},
        {"character code", QStringLiteral("x{c,176}y"),
         {{"x", arial, 8, 10, 20}, {QString(QChar(0xB0)), arial, 8, 10 + w8, 20}, {"y", arial, 8, 10 + 2 * w8, 20}}},
        {"count past the end", QStringLiteral("a{t,9}bc"),
         {{"a", arial, 8, 10, 20}, {"bc", arial, 7, 10 + w8, 20 + 0.35f * heightMm(7)}}},
        {"empty plain run between groups", QStringLiteral("{g,1}a{t,1}b"),
         {{"a", symbol, 8, 10, 20}, {"", arial, 8, 10 + w8, 20},
          {"b", arial, 7, 10 + w8, 20 + 0.35f * heightMm(7)}}},
    };
    for (const Case& c : cases) {
        Plate p;
        p.g->TEXT3D(10, 20, 99, c.text);
        expectPrints(p, c.segs, c.what);
        EXPECT_EQ(p.s.font().name, arial) << c.what; // slot 0 again
    }
    // A first group of another code keeps slot 0, the device font as the text found it.
    Plate p;
    p.s.setFontName(QStringLiteral("Courier"));
    p.g->TEXT3D(10, 20, 0, QStringLiteral("{q,1}ab"));
    expectPrints(p, {{"a", "Courier", 8, 10, 20}, {"b", arial, 8, 10 + w8, 20}}, "slot 0");
    EXPECT_EQ(p.s.font().name, QStringLiteral("Courier"));
}

TEST(Text3D, PointSymbolsReplaceTheirDigits)
{
    Plate p;
    p.g->TEXT3D(10, 20, 0, QStringLiteral("A{s,1}3B"));
    const auto circles = p.s.calls(RecordedCall::Circle);
    ASSERT_EQ(circles.size(), 1u); // symbol 3: a filled disc
    const float w = widthMm(8, 1);
    EXPECT_FLOAT_EQ(circles[0].x1, 10 + w + 0.5f);
    EXPECT_FLOAT_EQ(circles[0].y1, 20 + 0.5f * heightMm(8));
    EXPECT_EQ(circles[0].radius, 0.7f);
    EXPECT_EQ(circles[0].fillStyle, surface::fsSolid);
    EXPECT_EQ(p.s.fillStyle(), surface::fsTransparent);
    EXPECT_EQ(p.s.fillColor(), vb::RGB(255, 255, 255));
    // B follows after the width of "3".
    expectPrints(p, {{"A", arial, 8, 10, 20}, {"B", arial, 8, 10 + 2 * w, 20}}, "disc");

    Plate q;
    q.g->TEXT3D(10, 20, 0, QStringLiteral("{s,0}B")); // count 0: symbol 0, no advance
    EXPECT_EQ(q.lines().size(), 4u);
    EXPECT_FLOAT_EQ(q.lines()[0].x1, 10.5f);
    expectPrints(q, {{"B", arial, 8, 10, 20}}, "cross");
}

TEST(Text3D, AlignmentAndAngle)
{
    const float W = widthMm(8, 4), H = heightMm(8);
    struct Case {
        int16_t AL, ARX, ARY;
        float x, y; // top-left corner of the first segment
    };
    const Case cases[] = {
        {0, 0, 0, 50, 40},
        {0, 1, 0, 50 - W / 2, 40},
        {0, 2, 2, 50 - W, 40 - H},
        {0, 1, 1, 50 - W / 2, 40 - H / 2},
    };
    for (const Case& c : cases) {
        Plate p;
        p.g->TEXT3D(50, 40, 0, QStringLiteral("ABCD"), 0, c.AL, c.ARX, c.ARY);
        expectPrints(p, {{"ABCD", arial, 8, c.x, c.y}}, "aligned");
    }
    // Turned by 90 degrees: one rotated output, the anchor at the end of the text.
    Plate p;
    p.g->TEXT3D(50, 40, 0, QStringLiteral("ABCD"), 0, 90, 2, 0);
    const auto out = p.s.calls(RecordedCall::TextOut);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].logFont.escapement, 900);
    EXPECT_EQ(out[0].pixelX, pixel(50));
    EXPECT_EQ(out[0].pixelY, pixel(40 + W));
    // KO 2: millimetres from the picture's corner.
    Plate k;
    k.g->setEXDL(100);
    k.g->setEYDO(5);
    k.g->TEXT3D(1, 2, 0, QStringLiteral("A"), 2);
    expectPrints(k, {{"A", arial, 8, 101, 7}}, "KO 2");
}

TEST(Text3D, OnThePrinterMarkedUpSegmentsShiftAlongTheText)
{
    for (bool printer : {false, true}) {
        Plate p(120, 120, printer);
        p.g->TEXT3D(50, 80, 0, QStringLiteral("M{t,1}x{h,1}2"), 0, 90);
        const auto out = p.s.calls(RecordedCall::TextOut);
        ASSERT_EQ(out.size(), 4u); // M, x, the empty run between the groups, 2
        const float h7 = heightMm(7);
        // Screen: the segments follow each other upwards; printer: each group 0.375 of its
        // height further, and the later segments keep it.
        const float extra = printer ? 0.375f * h7 : 0;
        const float y1 = 80 - widthMm(8, 1) - extra;
        const float y2 = y1 - widthMm(7, 1) - extra;
        EXPECT_EQ(out[1].pixelY, pixel(y1)) << printer;
        EXPECT_EQ(out[3].pixelY, pixel(y2)) << printer;
    }
    // Level text prints the same on both.
    Plate screen, paper(120, 120, true);
    screen.g->TEXT3D(50, 80, 0, QStringLiteral("M{t,1}x"));
    paper.g->TEXT3D(50, 80, 0, QStringLiteral("M{t,1}x"));
    ASSERT_EQ(paper.prints().size(), 2u);
    EXPECT_EQ(paper.prints()[1].y1, screen.prints()[1].y1);
}

TEST(Text3D, DataPointsAreClippedToTheGrownDiagramArea)
{
    Plate p;
    p.fitted(draw3dtest::levelView());
    float XP = 0, YP = 0;
    p.g->KOORDTRANSAXO(2, 3, 4, XP, YP);
    p.g->TEXT3D(2, 3, 4, QStringLiteral("A"), 1);
    ASSERT_EQ(p.prints().size(), 1u);
    EXPECT_FLOAT_EQ(p.prints()[0].x1, XP);
    EXPECT_FLOAT_EQ(p.prints()[0].y1, YP);
    // Left of the area grown by 1 mm: nothing, and no box.
    p.s.clear();
    vb::ScriptedMessages boxes;
    p.g->TEXT3D(0, 0, 0, QStringLiteral("A"), 0); // device mm are not clipped
    EXPECT_EQ(p.prints().size(), 1u);
    p.s.clear();
    p.g->TEXT3D(-100, 0, 0, QStringLiteral("A"), 1); // far left of the box
    EXPECT_TRUE(p.prints().empty());
    EXPECT_TRUE(p.prints().empty());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(Text3D, AGroupWithoutCommaEndsTheTextWithABoxNumberZero)
{
    Plate p;
    vb::ScriptedMessages boxes;
    boxes.answer(vb::vbOK);
    p.g->TEXT3D(10, 20, 0, QStringLiteral("ab{t1}cd"));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Laufzeit-Error: 0\r\n"));
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Sub TEXT3D, Klassenmodul cls3DGRAFIK"));
    expectPrints(p, {{"ab", arial, 8, 10, 20}}, "until the group");
}

TEST(Winkel3D, DirectionInDegrees)
{
    struct Case {
        float x2, y2, degrees;
    };
    const Case cases[] = {{0, 0, 0}, {1, 1, 45}, {-1, 0, 180}, {0, -1, 270}, {1, -1, 315}, {0, 1, 90}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(cls3DGRAFIK::WINKEL(0, 0, c.x2, c.y2), c.degrees) << c.x2 << "," << c.y2;
}
