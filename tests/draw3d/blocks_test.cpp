// Regression-plane blocks on logarithmic x and y axes with a linear z axis.
#include "draw3d/blocks.h"
#include "draw3d/grafik3d.h"
#include "platform/vb/runtime.h"

#include "plate.h"

#include <gtest/gtest.h>

using namespace draw3d;
using draw3dtest::G0Row;
using draw3dtest::Plate;

namespace {

// The blocks' setting: x and y logarithmic from 1 to 1000, z linear 0 .. 10.
struct BlockPlate : Plate {
    // The G0 row and both tables come before fit(), which lays out the view from them. Clearing
    // afterwards drops what the axes drew, so later counts hold the block's own lines alone.
    BlockPlate()
    {
        G0Row r;
        r.XMIN = r.YMIN = 1;
        r.XMAX = r.YMAX = 1000;
        g0(r);
        for (auto set : {&draw3d::cls3DGRAFIK::setELXMIN, &draw3d::cls3DGRAFIK::setELYMIN})
            (g.get()->*set)({1, 10, 100, 1000});
        g->setESKTX(1);
        g->setESKTY(1);
        fit();
        s.clear();
    }
    // Each plane is z = A + B*y + C*x, with x and y as logarithms. The default bounds 10 to 100
    // therefore give a square from about 1 to 2 in both directions.
    void g4(float A1, float B1, float C1, float A2, float B2, float C2, float xmin = 10,
            float xmax = 100, float ymin = 10, float ymax = 100)
    {
        cnn->execute(QStringLiteral("INSERT INTO G4 (ID, IDOBJEKT, A1, B1, C1, A2, B2, C2, XMINB, XMAXB, "
                                    "YMINB, YMAXB) VALUES (7, 11, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {vb::Variant(A1), vb::Variant(B1), vb::Variant(C1), vb::Variant(A2), vb::Variant(B2),
                      vb::Variant(C2), vb::Variant(xmin), vb::Variant(xmax), vb::Variant(ymin),
                      vb::Variant(ymax)});
    }
};

} // namespace

TEST(Blocks, PointSetOfOnePlane)
{
    PlaneBlock g;
    g.XMINB = 10;
    g.XMAXB = 100;
    g.YMINB = 10;
    g.YMAXB = 1000;
    ViewSettings box;
    box.XMIN = 0;
    box.YMIN = 0;
    box.ZMIN = -2;
    // Points 0 to 3 and 4 to 7 run round the same four corners; 8 to 11 carry the bounds to the
    // box sides at x = 0 and y = 0. The block's bounds are turned into logarithms, the box minima
    // are used as they stand.
    const BlockPoints p = BLOCKPUNKTE(1, 2, 3, g, box);
    const float l10 = log10of(10.0), l100 = log10of(100.0), l1000 = log10of(1000.0);
    EXPECT_EQ(p.X, (std::array<float, 12>{l10, l10, l100, l100, l10, l10, l100, l100, 0, 0, l10, l100}));
    EXPECT_EQ(p.Y, (std::array<float, 12>{l10, l1000, l1000, l10, l10, l1000, l1000, l10, l10, l1000, 0, 0}));
    EXPECT_EQ(p.Z[0], -2.0f);
    EXPECT_EQ(p.Z[11], -2.0f);
    // About 1 + 2*3 + 3*1 = 10. The grouping matters because the floats are compared exactly.
    EXPECT_EQ(p.Z[5], (2 * l1000 + 1) + 3 * l10);
}

TEST(Blocks, LineCountsOfOneAndTwoPlanes)
{
    {
        BlockPlate p;
        p.g4(2, 1, 1, 0, 0, 0);
        p.g->BLOCK1();
        EXPECT_EQ(p.lines().size(), 16u);
        // The bound stays as stored, not as its logarithm of about 2.
        EXPECT_EQ(p.g->blockValues().XMAXB, 100.0f);
    }
    // Plane 1 against the level plane z = 0: where they meet, by the edges it crosses.
    struct Case {
        const char* what;
        float A1, B1, C1;
        size_t lines;
    };
    // For "edges 1 and 3", z = -1.5 + y is zero at y = 1.5, which cuts the sides x = 1 and x = 2
    // halfway.
    const Case cases[] = {
        {"parallel planes", 1, 0, 0, 20},
        {"edges 1 and 2", 0.5f, -1, 1, 24},
        {"edges 1 and 3", -1.5f, 1, 0, 23},
        {"edges 1 and 4", -2.5f, 1, 1, 22},
        {"edges 2 and 3", -3.5f, 1, 1, 24},
        {"edges 2 and 4", -1.5f, 0, 1, 23},
        {"edges 3 and 4", -0.5f, -1, 1, 24},
        {"through corners 0 and 2", 0, -1, 1, 24}, // edges 2 and 3 at corner 2
        {"from corner 0 out through edge 3", log10of(10.0), -2, 1, 15}, // one crossing: no roof
    };
    for (const Case& c : cases) {
        BlockPlate p;
        p.g4(c.A1, c.B1, c.C1, 0, 0, 0);
        p.g->BLOCK2();
        EXPECT_EQ(p.lines().size(), c.lines) << c.what;
    }
}

TEST(Blocks, NoRowOrABoundAtOrBelowZeroDrawsNothing)
{
    {
        BlockPlate p;
        // Catches message boxes, to show that a missing G4 row is passed over silently.
        vb::ScriptedMessages boxes;
        p.g->BLOCK1();
        p.g->BLOCK2();
        EXPECT_TRUE(p.s.calls().empty());
        EXPECT_TRUE(boxes.boxes().empty());
    }
    {
        BlockPlate p;
        // YMINB is 0, which has no logarithm.
        p.g4(2, 1, 1, 0, 0, 0, 10, 100, 0, 100);
        p.g->BLOCK1();
        p.g->BLOCK2();
        EXPECT_TRUE(p.s.calls().empty());
    }
}
