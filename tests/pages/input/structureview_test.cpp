// The beam's structure view as data: first-drawing rows and scales, TRAPEZLAST and the
// figures of each layer.
#include "beamfixture.h"
#include "pages/input/structureview.h"
#include "platform/vb/rterror.h"

#include <gtest/gtest.h>

using namespace pages::input;
using pagetest::ProjectDb;

namespace {

// A beam with four sections and every load at zero, so a test sets only the values it is about. KM
// and P hold one value per beam end; the other load arrays hold a single row.
PageData beam(float L = 10)
{
    PageData p;
    p.L = L;
    p.IT = {4};
    p.KM = {0, 0};
    p.P = {0, 0};
    p.Q0 = p.M0 = p.QN = p.MN = {0};
    p.X = p.Y = p.PE3 = p.MX = p.MY = {0};
    return p;
}

// 1 switches a layer on. The layer test below uses 2 for off, so these are not booleans.
Layers all() { return {1, 1, 1, 1, 1}; }

// Keeps the order of drawing, which the tests rely on when they take index 0 as the top line and
// the following ones as arrows.
std::vector<Figure> ofColour(const std::vector<Figure>& f, int qb)
{
    std::vector<Figure> out;
    for (const Figure& x : f)
        if (x.colour == vb::QBColor(qb))
            out.push_back(x);
    return out;
}

} // namespace

TEST(StructureView, FirstScalesFromTheLargestValues)
{
    struct Case {
        const char* name;
        std::vector<float> KM, P, PE3;
        float Q0, QN;
        Scales expected;
    };
    // Each scale is a target height in mm over the largest value: 20 for point and edge loads, 15
    // for distributed load and bedding. In the first row point loads count with their sign, so -50
    // is passed over and 20 / 40 gives 0.5, while edge loads count by size, so Q0 = -40 also gives
    // 0.5.
    const Case cases[] = {
        {"largest values", {10, 4}, {5, 30}, {-50, 40}, -40, 8, {0.5f, 0.5f, 1.5f, 0.5f}},
        {"nothing positive counts as 10", {0, -3}, {-1, 0}, {0}, 0, 0, {2, 1.5f, 1.5f, 2}},
        // Only the beam's two ends count, not a stray third row.
        {"only K 0 and 1", {10, 10, 100}, {15, 15, 150}, {10}, 0, -20, {2, 1, 1.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageData p = beam();
        p.KM = c.KM;
        p.P = c.P;
        p.PE3 = c.PE3;
        // MAXI is the index of the last point load, not their number: two loads give 1.
        p.MAXI = static_cast<int16_t>(c.PE3.size() - 1);
        p.Q0 = {c.Q0};
        p.QN = {c.QN};
        const Scales s = firstBeamScales(p);
        EXPECT_FLOAT_EQ(s.KMAL, c.expected.KMAL);
        EXPECT_FLOAT_EQ(s.SPMP, c.expected.SPMP);
        EXPECT_FLOAT_EQ(s.BM, c.expected.BM);
        EXPECT_FLOAT_EQ(s.RM, c.expected.RM);
    }
}

TEST(StructureView, FirstDrawingWritesTheViewRowAndTheScales)
{
    ProjectDb db;
    db.sql(pagetest::kDemoBeam);
    // A row left from when the set was a plate is rewritten, not doubled.
    db.sql("INSERT INTO G0 (ID,IDOBJEKT,OZ,MX) VALUES (1,111,-90,3);");
    auto g0 = db.table("G0");
    auto e4 = db.table("E4");
    writeBeamViewDefaults(*g0);
    store::writeLoadScales(*e4, {2, 0.3f, 0.75f, 0.5f});
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM G0 WHERE ID=1 AND IDOBJEKT=111"), 1);
    // OZ and MX must come back as 0, which shows that the leftover -90 and 3 were overwritten.
    const char* columns[][2] = {{"OX", "1"}, {"OY", "1"}, {"RL", "10"}, {"RR", "10"}, {"RO", "10"},
                                {"RU", "60"}, {"MYMX", "0"}, {"MX", "0"}, {"MY", "0"}, {"OZ", "0"}};
    for (auto& [col, v] : columns)
        EXPECT_EQ(db.value(QStringLiteral("SELECT %1 FROM G0 WHERE ID=1 AND IDOBJEKT=111").arg(col)),
                  QString::fromLatin1(v).toDouble())
            << col;
    // Once the row is written the view no longer counts as a first drawing, even though its MX and
    // MY are still 0.
    EXPECT_TRUE(firstDrawing(*g0, 1, 0) == false);
    const Scales s = store::readLoadScales(*e4);
    EXPECT_FLOAT_EQ(s.KMAL, 2);
    EXPECT_FLOAT_EQ(s.SPMP, 0.3f);
    EXPECT_FLOAT_EQ(s.BM, 0.75f);
    EXPECT_FLOAT_EQ(s.RM, 0.5f);
    // Storing the scales must leave a single row for the set, as with the view row above.
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM E4 WHERE ID=1"), 1);
}

TEST(StructureView, TrapezLastDrawsItsTopLineAndEvenlySpacedArrows)
{
    // Values 2 and 4 at scale 0.5 give a top line rising from 1 to 2 over the base at 0. Ten
    // intervals need eleven arrows, which with the top line makes 12 strokes.
    const auto s = TRAPEZLAST(0, 10, 0, 0, 2, 4, 0.5f, 10);
    ASSERT_EQ(s.size(), 12u);
    EXPECT_EQ(s[0], (Stroke{0, 1, 10, 2, 0}));
    for (int i = 0; i <= 10; ++i) {
        SCOPED_TRACE(i);
        const Stroke& a = s[static_cast<size_t>(i + 1)];
        EXPECT_FLOAT_EQ(a.x0, i * 10 / 10.0f);
        EXPECT_FLOAT_EQ(a.x1, a.x0);
        EXPECT_FLOAT_EQ(a.y0, (2 + 2 * i / 10.0f) * 0.5f);
        EXPECT_FLOAT_EQ(a.y1, 0);
        EXPECT_EQ(a.LAGEPFEIL, 1); // the head on the base
    }
    // Zero intervals leave no spacing for the arrows, and the call must end in a runtime error
    // instead of returning strokes.
    EXPECT_THROW(TRAPEZLAST(0, 10, 0, 0, 1, 1, 1, 0), vb::RtError);
}

TEST(StructureView, LoadsAreDrawnAtTheirScaleInMillimetresOfHeight)
{
    PageData p = beam();
    p.P = {30, 0};
    p.PE3 = {40};
    p.X = {3};
    p.Q0 = {-5};
    p.QN = {8};
    const float MY = 0.25f; // world units per mm of height
    const auto f = beamFigures(p, all(), {0.5f, 0.2f, 1, 2}, MY);
    // Distributed load: a triangle of 30 * 0.2 = 6 mm, 11 arrows at x = i * L / 10.
    const auto q = ofColour(f, 9);
    // The load is 0 at the right end, yet the arrow there is still emitted with no length, so the
    // count stays at one top line and eleven arrows.
    ASSERT_EQ(q.size(), 12u);
    EXPECT_FLOAT_EQ(q[0].line.y0 / MY, 6);
    EXPECT_FLOAT_EQ(q[0].line.y1, 0);
    for (int i = 0; i <= 10; ++i)
        EXPECT_FLOAT_EQ(q[static_cast<size_t>(i + 1)].line.x0, i * 10 / 10.0f);
    // Point load 40 * 0.5 = 20 mm above the axis, head on the axis.
    const auto pl = ofColour(f, 12);
    ASSERT_EQ(pl.size(), 1u);
    // Height in mm times MY gives world units: 40 * 0.5 * 0.25 = 5.
    EXPECT_EQ(pl[0].line, (Stroke{3, 40 * 0.5f * MY, 3, 0, 1}));
    // Edge loads as the point loads they are, 2 mm per kN/m: Q0 = -5 pushes the start down
    // as a point load of 5 does, QN = 8 pushes the end down.
    const auto e = ofColour(f, 11);
    ASSERT_EQ(e.size(), 2u);
    // Both edge arrows start above the axis although Q0 and QN differ in sign: 5 * 2 * 0.25 = 2.5
    // and 8 * 2 * 0.25 = 4.
    EXPECT_EQ(e[0].line, (Stroke{0, 5 * 2 * MY, 0, 0, 1}));
    EXPECT_EQ(e[1].line, (Stroke{10, 8 * 2 * MY, 10, 0, 1}));
    // The beam axis comes first, 0.5 mm wide.
    EXPECT_EQ(f[0].line, (Stroke{0, 0, 10, 0, 0}));
    EXPECT_FLOAT_EQ(f[0].width, 0.5f);
}

TEST(StructureView, MomentArrowheadsFollowTheSign)
{
    struct Case {
        const char* name;
        float MX, M0, MN;
        int16_t point, start, end; // LAGEPFEIL, 0: no symbol
    };
    // M0 is the point moment of its own sign, MN the one of the opposite sign.
    const Case cases[] = {
        {"positive", 5, 5, 5, 2, 2, 1},
        {"negative", -5, -5, -5, 1, 1, 2},
        {"none", 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageData p = beam(10);
        p.MX = {c.MX};
        p.X = {4};
        p.M0 = {c.M0};
        p.MN = {c.MN};
        const auto f = beamFigures(p, all(), {1, 1, 1, 1}, 1);
        std::vector<Figure> arcs;
        for (const Figure& x : f)
            if (x.kind == Figure::Arc)
                arcs.push_back(x);
        // A zero moment yields no arc at all, so the indexed checks below must be skipped.
        if (c.point == 0) {
            EXPECT_TRUE(arcs.empty());
            continue;
        }
        // The order is fixed: the point moment first, then the moment at the start of the beam,
        // then the one at its end.
        ASSERT_EQ(arcs.size(), 3u);
        EXPECT_EQ(arcs[0].LAGEPFEIL, c.point);
        EXPECT_FALSE(arcs[0].BOKREISP);
        EXPECT_FLOAT_EQ(arcs[0].XM, 4);
        EXPECT_EQ(arcs[1].LAGEPFEIL, c.start);
        EXPECT_FLOAT_EQ(arcs[1].XM, 0);
        EXPECT_EQ(arcs[2].LAGEPFEIL, c.end);
        EXPECT_FLOAT_EQ(arcs[2].XM, 10);
        // The symbol's size follows the beam's length: for 10 m the centre lies 0.333 off the axis
        // and the radius is 0.4. The arc runs from 0 to 180 degrees whatever the sign; only
        // LAGEPFEIL changes.
        for (const Figure& a : arcs) {
            EXPECT_FLOAT_EQ(a.YM, 10 / 30.0f);
            EXPECT_FLOAT_EQ(a.R, 10 / 25.0f);
            EXPECT_FLOAT_EQ(a.AL1, 0);
            EXPECT_FLOAT_EQ(a.AL2, 3.1415926f);
        }
        EXPECT_TRUE(arcs[1].BOKREISP && arcs[2].BOKREISP);
    }
}

TEST(StructureView, LayersAndTheirConditions)
{
    struct Case {
        const char* name;
        Layers bo;
        std::vector<float> KM, P;
        int16_t IT;
        // Expected strokes of bedding, distributed load and section lines. A drawn load gives 12,
        // its top line and eleven arrows; IT sections give IT + 1 lines.
        size_t green, blue, sections;
    };
    // Bedding disappears as soon as one end is 0, whereas the distributed load is still drawn with
    // 1 and 0 at its ends. It is left out when neither end is positive.
    const Case cases[] = {
        {"all on", all(), {5, 5}, {1, 0}, 4, 12, 12, 5},
        {"switch 2 is off", {2, 1, 2, 2, 1}, {5, 5}, {1, 1}, 4, 0, 0, 0},
        {"bedding 0 at one end", all(), {5, 0}, {1, 1}, 4, 0, 12, 5},
        {"load 0 and negative", all(), {5, 5}, {0, -1}, 4, 12, 0, 5},
        {"no sections", all(), {5, 5}, {0, 0}, 0, 12, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageData p = beam(8);
        p.KM = c.KM;
        p.P = c.P;
        p.IT = {c.IT};
        const auto f = beamFigures(p, c.bo, {1, 1, 1, 1}, 1);
        EXPECT_EQ(ofColour(f, 2).size(), c.green);
        EXPECT_EQ(ofColour(f, 9).size(), c.blue);
        const auto black = ofColour(f, 0);
        ASSERT_EQ(black.size(), c.sections + 1); // the axis too
        // Index 0 is the axis. For 8 m and IT = 4 the section lines stand at 0, 2, 4, 6 and 8,
        // reaching 0.32 to each side. With IT = 0 only the axis is there, so the loop never
        // divides by zero.
        for (size_t i = 1; i < black.size(); ++i) {
            EXPECT_FLOAT_EQ(black[i].line.x0, (i - 1) * 8.0f / c.IT);
            EXPECT_FLOAT_EQ(black[i].line.y0, -8 / 25.0f);
            EXPECT_FLOAT_EQ(black[i].line.y1, 8 / 25.0f);
        }
    }
    // Bedding lies below the axis with its arrows pointing up.
    PageData p = beam();
    p.KM = {10, 20};
    // With BM = 0.5 the values 10 and 20 become depths of 5 and 10, hence the negative y of the
    // outline.
    const auto g = ofColour(beamFigures(p, all(), {1, 1, 0.5f, 1}, 1), 2);
    EXPECT_EQ(g[0].line, (Stroke{0, -5, 10, -10, 0}));
    EXPECT_LT(g[1].line.y0, g[1].line.y1);
}
