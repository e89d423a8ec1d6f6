// KREISBOGEN3D: the arc's angles on the drawing, its heads and dots, and the fill it leaves.
#include "draw3d/grafik3d.h"
#include "platform/vb/runtime.h"

#include "plate.h"

#include <gtest/gtest.h>

using namespace draw3d;
using draw3dtest::Plate;
using surface::RecordedCall;

namespace {

// x level to the right and y straight up the page, both drawn 10 mm per unit.
struct ArcPlate : Plate {
    ArcPlate()
    {
        fitted(draw3dtest::levelView());
        mmPerUnit = g->ACHSVEKTOR().hx / 10;
    }
    float mmPerUnit = 0;
    std::array<float, 2> at(float x, float y)
    {
        float XP = 0, YP = 0;
        g->KOORDTRANSAXO(x, y, 0, XP, YP);
        return {XP, YP};
    }
};

} // namespace

TEST(Kreisbogen3D, AnglesOfTheArcOnTheDrawing)
{
    const float deg = 0.017453292f;
    struct Case {
        const char* what;
        float sx, sy, WI; // start point relative to the centre (5, 5), data units
        float start, end; // degrees on the drawing
    };
    const Case cases[] = {
        {"quarter from 3 o'clock", 1, 0, 90, 0, 90},
        {"full circle", 1, 0, 360, 0, 360},                           // not reduced
        {"from 300 degrees on by 90", 0.5f, -0.8660254f, 90, 300, 30}, // the end wraps to 30
        {"a negative sweep runs clockwise", 1, 0, -90, 270, 0},       // drawn from its end
    };
    for (const Case& c : cases) {
        ArcPlate p;
        p.g->KREISBOGEN3D(5, 5, 0, c.WI, 5 + c.sx, 5 + c.sy, 0);
        const auto circles = p.s.calls(RecordedCall::Circle);
        ASSERT_EQ(circles.size(), 1u) << c.what;
        const auto centre = p.at(5, 5);
        EXPECT_EQ(circles[0].x1, centre[0]);
        EXPECT_NEAR(circles[0].radius, p.mmPerUnit, 1e-4);
        EXPECT_NEAR(*circles[0].start / deg, c.start, 1e-3) << c.what;
        EXPECT_NEAR(*circles[0].end / deg, c.end, 1e-3) << c.what;
        EXPECT_EQ(p.s.fillStyle(), surface::fsTransparent); // reset even without marks
        EXPECT_EQ(p.s.fillColor(), vb::RGB(255, 255, 255));
        EXPECT_TRUE(p.lines().empty());
    }
}

TEST(Kreisbogen3D, HeadsDotsAndShortArcs)
{
    {
        ArcPlate p;
        p.g->KREISBOGEN3D(5, 5, 0, 90, 6, 5, 0, QString(), 1);
        const auto lines = p.lines();
        ASSERT_EQ(lines.size(), 3u);
        const auto top = p.at(5, 6);
        // The head sits at 12 o'clock and points left: its base lies to the right of the tip.
        EXPECT_NEAR(lines[0].x1, top[0], 1e-4);
        EXPECT_NEAR(lines[0].y1, top[1], 1e-4);
        EXPECT_GT(lines[1].x1, top[0]);
        EXPECT_GT(lines[1].x2, top[0]);
        EXPECT_NEAR(std::hypot(lines[1].x2 - lines[1].x1, lines[1].y2 - lines[1].y1),
                    2 * 2.5 * std::tan(15 * 0.017453292), 1e-4);
    }
    {
        ArcPlate p; // 1 mm radius, half a turn: the head is half the 3.14 mm arc long
        const float r = 1 / p.mmPerUnit;
        p.g->KREISBOGEN3D(5, 5, 0, 180, 5 + r, 5, 0, QString(), 2);
        const auto lines = p.lines();
        ASSERT_EQ(lines.size(), 3u);
        const float L = 0.5f * 3.1415927f;
        EXPECT_NEAR(std::hypot(lines[1].x2 - lines[1].x1, lines[1].y2 - lines[1].y1),
                    2 * L * std::tan(15 * 0.017453292), 1e-4);
    }
    {
        ArcPlate p;
        p.g->KREISBOGEN3D(5, 5, 0, 90, 6, 5, 0, QString(), 4);
        const auto circles = p.s.calls(RecordedCall::Circle);
        ASSERT_EQ(circles.size(), 2u); // the arc and the dot at its start
        EXPECT_EQ(circles[1].radius, 0.5f);
        EXPECT_EQ(circles[1].fillStyle, surface::fsSolid);
        EXPECT_EQ(p.lines().size(), 3u);
    }
    {
        ArcPlate p; // a start on the centre: radius 0, no marks
        p.g->KREISBOGEN3D(5, 5, 0, 90, 5, 5, 0, QString(), 3);
        EXPECT_TRUE(p.lines().empty());
        EXPECT_EQ(p.s.calls(RecordedCall::Circle).size(), 1u);
        EXPECT_EQ(p.s.fillStyle(), surface::fsTransparent);
    }
}

TEST(Kreisbogen3D, ViewsOfTheThreeViewMode)
{
    Plate p(170, 120);
    p.threeViews();
    p.fit();
    std::vector<float> cx, cy;
    p.g->KOORDTRANSRISSE(5, 2, 2, cx, cy);
    for (auto [riss, view] : {std::pair{"", 0}, std::pair{"GR", 0}, std::pair{"AR", 1}, std::pair{"SR", 2}}) {
        p.s.clear();
        p.g->KREISBOGEN3D(5, 2, 2, 90, 6, 2, 2, QString::fromLatin1(riss));
        const auto circles = p.s.calls(RecordedCall::Circle);
        ASSERT_EQ(circles.size(), 1u) << riss;
        EXPECT_EQ(circles[0].x1, cx[static_cast<size_t>(view)]) << riss;
        EXPECT_EQ(circles[0].y1, cy[static_cast<size_t>(view)]) << riss;
    }
    // A view the mode does not have fails in its box.
    p.g->setETYP3D(0);
    vb::ScriptedMessages boxes;
    boxes.answer(vb::vbCancel);
    p.s.clear();
    p.g->KREISBOGEN3D(5, 2, 2, 90, 6, 2, 2, QStringLiteral("AR"));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Sub KREISBOGEN3D, Klassenmodul cls3DGRAFIK"));
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Error 9\r\n")));
    EXPECT_TRUE(p.s.calls().empty());
}
