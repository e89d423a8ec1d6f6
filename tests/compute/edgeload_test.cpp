// What an edge value is in the computation: the point load or point moment at that edge
// that gives the same results. The structure views draw each edge symbol as that point
// symbol (tests/pages/input/edgesymbols_test.cpp).
//
// The section model lumps a point load at its section's midpoint; an edge force acts at the
// strip's end, dx/2 from that midpoint. So an edge force is exactly a point load at the end
// together with the point moment of that lever arm (+F·dx/2 at the start, −F·dx/2 at the
// end for a downward F, the moment sense of the point moments); an edge moment is exactly a
// point moment. Edge values are per metre of the edge: times B for a beam and for the
// edges x = 0 and x = L of a plate, times L for the edges y = 0 and y = B.
#include "compute/run.h"
#include "memory_sink.h"
#include "platform/vb/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace compute;
using compute::testing::MemorySink;

namespace {

InputSet beam(float B)
{
    InputSet in;
    in.BVERF = 0;
    in.L = 10;
    in.B = B;
    in.IT[0] = 10;
    in.EI[0] = 1000;
    in.KM[0] = 10;
    in.KM[1] = 14;
    in.P[0] = 5;
    in.P[1] = 3;
    // A load inside, so that no result is zero by symmetry.
    in.loads = {{40, 6.3f, 0, 7, 0}};
    return in;
}

InputSet plate()
{
    InputSet in;
    in.BVERF = 1;
    in.L = 6;
    in.B = 4;
    in.IT[0] = 12;
    in.IT[1] = 8;
    in.EI[0] = 500;
    in.EI[1] = 400;
    const float km[4] = {20, 24, 28, 22}, p[4] = {10, 12, 9, 11};
    std::copy(km, km + 4, in.KM);
    std::copy(p, p + 4, in.P);
    in.loads = {{60, 4.1f, 1.3f, 5, -3}};
    return in;
}

MemorySink run(const InputSet& in)
{
    MemorySink out;
    EXPECT_TRUE(computeRun(in, out, nullptr));
    return out;
}

template <class Row>
float largest(const std::map<MemorySink::Key, Row>& rows, float Row::*f)
{
    float m = 0;
    for (const auto& kv : rows)
        m = std::max(m, std::fabs(kv.second.*f));
    return m;
}

// Every result that the edge value itself is not: the sections' settlements and soil
// pressures, the shears and moments at the inner boundaries and at the inner section
// midpoints, and, when `whole`, the plate's grid and both sums. (The edge rows hold the edge
// value, or 0 for the point load; the sections' lumped loads A2_1.P and A2_1.M hold the point
// load, not the edge value; A2_3 at the first midpoint and the grid's first cells take
// their moment, the grid's last cells their shear from the edge rows.) Only the strips of the directions in `strips` (bit K for strip K) are compared. Each
// value within `relative` of the largest value of its column in either run.
void expectSameResults(const MemorySink& a, const MemorySink& b, double relative, int strips = 3, bool whole = true)
{
    auto column = [&](const auto& ra, const auto& rb, auto field, auto keep, const char* name) {
        ASSERT_EQ(ra.size(), rb.size()) << name;
        const double tol = relative * std::max(largest(ra, field), largest(rb, field)) + 1e-6;
        for (const auto& [key, row] : ra) {
            if (!keep(key))
                continue;
            EXPECT_NEAR(row.*field, rb.at(key).*field, tol) << name << " " << key.first << "," << key.second;
        }
    };
    auto IT = [&](int K) {
        int n = 0;
        for (const auto& kv : a.a2_1)
            n += kv.first.first == K;
        return n;
    };
    auto strip = [&](const MemorySink::Key& k) { return (strips >> k.first & 1) != 0; };
    auto innerBoundary = [&](const MemorySink::Key& k) {
        return strip(k) && k.second >= 1 && k.second <= IT(k.first) - 1;
    };
    auto innerMidpoint = [&](const MemorySink::Key& k) {
        return strip(k) && k.second >= 2 && k.second <= IT(k.first) - 1;
    };
    column(a.a2_1, b.a2_1, &RowA2_1::F, strip, "A2_1.F");
    column(a.a2_1, b.a2_1, &RowA2_1::S, strip, "A2_1.S");
    column(a.a2_2, b.a2_2, &RowA2_2::Q, innerBoundary, "A2_2.Q");
    column(a.a2_2, b.a2_2, &RowA2_2::M, innerBoundary, "A2_2.M");
    column(a.a2_3, b.a2_3, &RowA2_3::Q, innerMidpoint, "A2_3.Q");
    column(a.a2_3, b.a2_3, &RowA2_3::M, innerMidpoint, "A2_3.M");
    if (!whole)
        return;
    // The grid's moments in the first cells and shears in the last cells along a strip come
    // from its edge rows as well.
    auto all = [](const MemorySink::Key&) { return true; };
    auto notFirst = [](int at) { return [at](const MemorySink::Key& k) { return (at == 0 ? k.first : k.second) != 0; }; };
    auto notLast = [&](int at) {
        return [&, at](const MemorySink::Key& k) { return (at == 0 ? k.first : k.second) != IT(at) - 1; };
    };
    column(a.a3, b.a3, &RowA3::S, all, "A3.S");
    column(a.a3, b.a3, &RowA3::F, all, "A3.F");
    column(a.a3, b.a3, &RowA3::QX, notLast(0), "A3.QX");
    column(a.a3, b.a3, &RowA3::QY, notLast(1), "A3.QY");
    column(a.a3, b.a3, &RowA3::MX, notFirst(0), "A3.MX");
    column(a.a3, b.a3, &RowA3::MY, notFirst(1), "A3.MY");
    EXPECT_NEAR(a.SP, b.SP, relative * std::fabs(a.SP) + 1e-6);
    EXPECT_NEAR(a.SPS, b.SPS, relative * std::fabs(a.SPS) + 1e-6);
}

// The largest difference between two runs' settlements, relative to the larger settlement.
double settlementDifference(const MemorySink& a, const MemorySink& b)
{
    double d = 0;
    for (const auto& [key, row] : a.a2_1)
        d = std::max(d, double(std::fabs(row.F - b.a2_1.at(key).F)));
    return d / std::max(largest(a.a2_1, &RowA2_1::F), largest(b.a2_1, &RowA2_1::F));
}

} // namespace

TEST(EdgeLoadEquivalence, BeamEdgeValuesAreThePointLoadsAndMomentsAtTheirEnds)
{
    vb::ScriptedMessages boxes;
    for (float B : {1.0f, 2.5f}) {
        for (float v : {40.0f, -40.0f}) {
            const float L = 10, dx = 1;
            struct Case {
                std::string name;
                float InputSet::Edge::*edge;
                InputSet::Load load; // the equivalent: P, X, Y, MX, MY
            };
            const Case cases[] = {
                // A positive Q0 lifts the start: a point load of −Q0·B.
                {"Q0", &InputSet::Edge::Q0, {-v * B, 0, 0, v * B * dx / 2, 0}},
                // A positive QN pushes the end down: a point load of +QN·B.
                {"QN", &InputSet::Edge::QN, {v * B, L, 0, v * B * dx / 2, 0}},
                // M0 is a point moment of its own sign, MN one of the opposite sign.
                {"M0", &InputSet::Edge::M0, {0, 0, 0, v * B, 0}},
                {"MN", &InputSet::Edge::MN, {0, L, 0, -v * B, 0}},
            };
            for (const Case& c : cases) {
                SCOPED_TRACE(c.name + " = " + std::to_string(v) + ", B = " + std::to_string(B));
                InputSet edge = beam(B);
                edge.edge[0].*c.edge = v;
                InputSet point = beam(B);
                point.loads.push_back(c.load);
                const MemorySink a = run(edge), b = run(point);
                expectSameResults(a, b, 2e-5);
                // The load changes the results: the test compares something.
                EXPECT_GT(settlementDifference(a, run(beam(B))), 0.01);
            }
        }
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(EdgeLoadEquivalence, PlateEdgeValuesActInTheirStripAsThePointLoadsAndMomentsAtTheEdgeMiddles)
{
    // The plate 6 x 4 m of 12 x 8 sections, 0.5 m each way. An edge value of the edges x = 0
    // and x = L (E2_3 K 0) belongs to the x strip, one of y = 0 and y = B (K 1) to the y
    // strip. In its own strip it acts as the point load or moment at the edge's middle, where
    // the view draws it; a strip computes from its own input alone, so that strip's results
    // are those of the plate with that point load. The other strip spreads an edge force
    // evenly along the edge (compared below); it never sees an edge moment, nor a point
    // moment of the other direction, so for a moment the whole plate is the same.
    vb::ScriptedMessages boxes;
    const float L = 6, B = 4, dx = 0.5f, dy = 0.5f;
    for (float v : {30.0f, -30.0f}) {
        struct Case {
            std::string name;
            int K;                    // the E2_3 row and the strip the edge belongs to
            float InputSet::Edge::*edge;
            InputSet::Load load;      // the equivalent at the edge middle: P, X, Y, MX, MY
            bool whole;               // the whole plate is the same
        };
        const Case cases[] = {
            // Forces per metre of the edge: times B on x = 0 and x = L, times L on y = 0 and y = B.
            {"Q0 of x = 0", 0, &InputSet::Edge::Q0, {-v * B, 0, B / 2, v * B * dx / 2, 0}, false},
            {"QN of x = L", 0, &InputSet::Edge::QN, {v * B, L, B / 2, v * B * dx / 2, 0}, false},
            {"Q0 of y = 0", 1, &InputSet::Edge::Q0, {-v * L, L / 2, 0, 0, v * L * dy / 2}, false},
            {"QN of y = B", 1, &InputSet::Edge::QN, {v * L, L / 2, B, 0, v * L * dy / 2}, false},
            {"M0 of x = 0", 0, &InputSet::Edge::M0, {0, 0, B / 2, v * B, 0}, true},
            {"MN of x = L", 0, &InputSet::Edge::MN, {0, L, B / 2, -v * B, 0}, true},
            {"M0 of y = 0", 1, &InputSet::Edge::M0, {0, L / 2, 0, 0, v * L}, true},
            {"MN of y = B", 1, &InputSet::Edge::MN, {0, L / 2, B, 0, -v * L}, true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + " = " + std::to_string(v));
            InputSet edge = plate();
            edge.edge[c.K].*c.edge = v;
            InputSet point = plate();
            point.loads.push_back(c.load);
            const MemorySink a = run(edge), b = run(point);
            expectSameResults(a, b, 2e-5, 1 << c.K, c.whole);
            EXPECT_GT(settlementDifference(a, run(plate())), 0.01);
        }
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(EdgeLoadEquivalence, APlatesEdgeForceIsTheRowOfPointLoadsAlongItsEdge)
{
    // Across the plate an edge force is spread evenly along its edge: the other strip takes
    // its share per section. It is the row of point loads at the edge, one at the middle of
    // each section along it, each with its own lever moment: the same whole plate, grid and
    // sums included.
    vb::ScriptedMessages boxes;
    const float L = 6, B = 4, dx = 0.5f, dy = 0.5f;
    for (float v : {30.0f, -30.0f}) {
        struct Case {
            std::string name;
            int K;
            float InputSet::Edge::*edge;
            float sign; // of the point loads: − at the start edges, + at the end edges
        };
        const Case cases[] = {
            {"Q0 of x = 0", 0, &InputSet::Edge::Q0, -1},
            {"QN of x = L", 0, &InputSet::Edge::QN, 1},
            {"Q0 of y = 0", 1, &InputSet::Edge::Q0, -1},
            {"QN of y = B", 1, &InputSet::Edge::QN, 1},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + " = " + std::to_string(v));
            InputSet edge = plate();
            edge.edge[c.K].*c.edge = v;
            InputSet row = plate();
            const bool start = c.sign < 0;
            if (c.K == 0)
                for (int j = 0; j < 8; ++j)
                    row.loads.push_back({c.sign * v * dy, start ? 0 : L, (j + 0.5f) * dy, v * dy * dx / 2, 0});
            else
                for (int i = 0; i < 12; ++i)
                    row.loads.push_back({c.sign * v * dx, (i + 0.5f) * dx, start ? 0 : B, 0, v * dx * dy / 2});
            expectSameResults(run(edge), run(row), 2e-5);
        }
    }
    EXPECT_TRUE(boxes.boxes().empty());
}
