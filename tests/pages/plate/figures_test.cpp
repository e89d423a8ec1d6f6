// The plate figures on a fitted 3D view (z straight down the drawing): where the load and
// bedding surfaces and their posts stand, how wide the posts are, what the point-load
// layer draws for each load, and the section grid of every section count.
#include "platform/vb/runtime.h"
#include "draw3d/plate.h"
#include "pages/plate/figures.h"
#include "platform/vb/errorscope.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using draw3dtest::RecordedCall;
namespace plate = pages::plate;

struct Figures : ::testing::Test {
    draw3dtest::Plate p;
    vb::ScriptedMessages boxes;
    vb::ErrorScope scope{QStringLiteral("Laufzeit-Fehler: "), QStringLiteral("Bild11")};
    const plate::Plate slab{10, 10};
    float f = 0;

    void SetUp() override
    {
        p.fitted(draw3dtest::G0Row{});
        f = plate::zFactor(*p.g, 0, 10);
    }
    int pixels(float mm) const { return int(std::lround(mm * p.g->XPIXELFAKTOR())); }
    // The vertical lines on the drawing, as drawn lengths (negative upwards).
    std::vector<float> verticals() const
    {
        std::vector<float> out;
        for (const RecordedCall& l : p.lines())
            if (std::fabs(l.x1 - l.x2) < 1e-3f && std::fabs(l.y2 - l.y1) > 1e-3f)
                out.push_back(l.y2 - l.y1);
        return out;
    }
};

TEST_F(Figures, SurfacesStandTheirScaledValueAboveOrBelowThePlate)
{
    ASSERT_GT(f, 0.0f);
    const std::vector<float> load{4, 8, 12, 16};
    ASSERT_TRUE(plate::distributedLoad(scope, *p.g, slab, load, 0.5f, f, plate::FigurePens{}));
    const std::vector<float> up = verticals();
    ASSERT_EQ(up.size(), 4u);
    for (size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(up[k], -load[k] * 0.5f, 1e-3f) << k; // p · SPMP mm above
    p.s.clear();
    // A structure with two ends read as a plate: the missing corners stand at 0.
    ASSERT_TRUE(plate::bedding(scope, *p.g, slab, std::vector<float>{20, 30}, 0.25f, f, plate::FigurePens{}));
    const std::vector<float> down = verticals();
    ASSERT_EQ(down.size(), 2u);
    EXPECT_NEAR(down[0], 5, 1e-3f);
    EXPECT_NEAR(down[1], 7.5f, 1e-3f);
    EXPECT_EQ(boxes.boxes().size(), 0u);
}

TEST_F(Figures, PostsTakeTheirOwnWidthTheSurfaceStaysWide)
{
    const std::vector<float> km{10, 10, 10, 10};
    for (float posts : {0.4f, 0.0f}) {
        p.s.clear();
        ASSERT_TRUE(plate::bedding(scope, *p.g, slab, km, 1, f, plate::FigurePens{posts}));
        const auto lines = p.lines();
        ASSERT_EQ(lines.size(), 8u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(lines[i].drawWidth, pixels(0.4f)) << i;
        for (size_t i = 4; i < 8; ++i)
            EXPECT_EQ(lines[i].drawWidth, posts == 0 ? 1 : pixels(0.4f)) << i;
        for (const RecordedCall& l : lines)
            EXPECT_EQ(l.color, vb::QBColor(2));
    }
}

TEST_F(Figures, PointLoadLayerPerLoad)
{
    const std::vector<float> X{2, 6}, Y{3, 7}, P{50, 0}, MX{0, -4}, MY{0, 0};
    struct Case {
        const char* what;
        int count;
        size_t arrowLines; // the shaft of the arrow
        size_t crosses;    // thin black lines
        bool arc;
    } cases[] = {
        {"none stored", 0, 0, 0, false},
        {"a load", 1, 1, 2, false},
        {"a load and a moment alone", 2, 1, 4, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        p.s.clear();
        ASSERT_TRUE(plate::pointLoads(scope, *p.g, slab, plate::PointLoads{X, Y, P, MX, MY, k.count}, 0.2f, f));
        size_t thin = 0, red = 0;
        std::vector<float> shafts;
        for (const RecordedCall& l : p.lines()) {
            if (l.color == vb::QBColor(0) && l.drawWidth == 1)
                ++thin;
            if (l.color == vb::QBColor(12))
                ++red;
        }
        for (const RecordedCall& l : p.lines())
            if (l.color == vb::QBColor(12) && std::fabs(l.x1 - l.x2) < 1e-3f && std::fabs(l.y2 - l.y1) > 5)
                shafts.push_back(l.y2 - l.y1);
        EXPECT_EQ(thin, k.crosses);
        ASSERT_EQ(shafts.size(), k.arrowLines);
        if (!shafts.empty()) {
            EXPECT_NEAR(std::fabs(shafts[0]), 50 * 0.2f, 1e-3f); // P · KMAL mm
        }
        // An arc is many short red segments beyond the arrow's shaft and head.
        EXPECT_EQ(red > 10, k.arc) << red;
    }
    EXPECT_EQ(boxes.boxes().size(), 0u);
}

TEST_F(Figures, MomentHeadShowsTheSense)
{
    // A moment alone about x, then about y: the head sits at the arc's end when positive
    // and at its start when negative.
    const std::vector<float> X{5}, Y{5}, P{0}, zero{0};
    for (float m : {4.0f, -4.0f}) {
        for (int plane : {0, 1}) {
            SCOPED_TRACE(testing::Message() << m << " about " << plane);
            const std::vector<float> M{m};
            p.s.clear();
            const plate::PointLoads load{X, Y, P, plane == 0 ? M : zero, plane == 1 ? M : zero, 1};
            ASSERT_TRUE(plate::pointLoads(scope, *p.g, slab, load, 1, f));
            std::vector<RecordedCall> arc, head;
            for (const RecordedCall& l : p.lines()) {
                if (l.color != vb::QBColor(12))
                    continue;
                const float length = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
                if (length < 1)
                    arc.push_back(l);
                else if (std::fabs(length - 2.5f) < 1e-3f)
                    head.push_back(l);
            }
            ASSERT_EQ(arc.size(), 25u);
            ASSERT_EQ(head.size(), 2u);
            const RecordedCall& tipAt = m > 0 ? arc.back() : arc.front();
            const float tx = m > 0 ? tipAt.x2 : tipAt.x1, ty = m > 0 ? tipAt.y2 : tipAt.y1;
            EXPECT_NEAR(head[0].x1, tx, 1e-3f);
            EXPECT_NEAR(head[0].y1, ty, 1e-3f);
        }
    }
}

TEST_F(Figures, SectionGridOfEverySectionCount)
{
    const struct { int x, y; size_t lines; } cases[] = {{4, 3, 9}, {1, 1, 4}, {0, 3, 4}, {0, 0, 0}, {-2, 2, 3}};
    for (const auto& c : cases) {
        p.s.clear();
        ASSERT_TRUE(plate::sectionGrid(scope, *p.g, slab, c.x, c.y));
        EXPECT_EQ(p.lines().size(), c.lines) << c.x << " " << c.y;
    }
    EXPECT_EQ(boxes.boxes().size(), 0u);
}

TEST(FigureScales, LargestValueDrawnTenMillimetresLong)
{
    const struct { std::vector<float> v; float scale; } cases[] = {
        {{20, 50, 10}, 0.2f}, {{0, 0}, 1}, {{-5, -1}, 1}, {{-100, 4}, 2.5f}, {{}, 1}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(plate::firstBuildScale(c.v), c.scale);
}

} // namespace
