// The beam against the closed forms of a beam on a Winkler foundation: what the run
// stores is compared with the exact solution at the same abscissas.
#include "beam_reference.h"
#include "compute/run.h"
#include "memory_sink.h"
#include "platform/vb/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

using namespace compute;
using compute::testing::BeamReference;
using compute::testing::MemorySink;

namespace {

// λ = (kb / 4EI)^(1/4) with kb = 1000·KM·B and EI = 1000·EI: KM = 250, EI = 1000
// and B = 1 give λ = 0.5 per metre.
struct Beam {
    float L = 20, B = 1, EI = 1000, KM = 250, p = 0;
    int IT = 200;
    InputSet::Edge edge;
    std::vector<InputSet::Load> loads;

    InputSet input() const
    {
        InputSet in;
        in.BVERF = 0;
        in.L = L;
        in.B = B;
        in.IT[0] = int16_t(IT);
        in.EI[0] = EI;
        in.KM[0] = in.KM[1] = KM;
        in.P[0] = in.P[1] = p;
        in.edge[0] = edge;
        in.loads = loads;
        return in;
    }
    double kb() const { return 1000.0 * KM * B; }
    double EIk() const { return 1000.0 * EI; }
    BeamReference reference() const
    {
        std::vector<BeamReference::Load> ls;
        for (const auto& l : loads)
            ls.push_back({l.X, l.P, l.MX});
        return BeamReference(L, EIk(), kb(), double(p) * B, double(edge.Q0) * B, double(edge.M0) * B,
                             double(edge.QN) * B, double(edge.MN) * B, ls);
    }
};

struct Computed {
    MemorySink out;
    std::vector<double> x, F;  // A2_1: midpoints and deflections [mm]
    std::vector<double> xm, M; // A2_3: abscissas and moments per metre
};

Computed computeBeam(const Beam& beam)
{
    vb::ScriptedMessages boxes;
    Computed c;
    EXPECT_TRUE(computeRun(beam.input(), c.out, nullptr));
    EXPECT_TRUE(boxes.boxes().empty());
    for (const auto& [key, r] : c.out.a2_1) {
        c.x.push_back(r.X);
        c.F.push_back(r.F);
    }
    for (const auto& [key, r] : c.out.a2_3) {
        c.xm.push_back(r.X);
        c.M.push_back(r.M);
    }
    return c;
}

// Largest deviation relative to the largest exact value.
double relativeDeviation(const std::vector<double>& x, const std::vector<double>& got,
                         const std::function<double(double)>& exact)
{
    double maxExact = 0, maxDev = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        maxExact = std::max(maxExact, std::fabs(exact(x[i])));
        maxDev = std::max(maxDev, std::fabs(got[i] - exact(x[i])));
    }
    return maxDev / maxExact;
}

void expectClosedForm(const Beam& beam, const Computed& c, const std::function<double(double)>& w,
                      const std::function<double(double)>& M)
{
    const double dw = relativeDeviation(c.x, c.F, [&](double x) { return 1000.0 * w(x); });
    const double dm = relativeDeviation(c.xm, c.M, [&](double x) { return M(x) / beam.B; });
    EXPECT_LT(dw, 0.005);
    EXPECT_LT(dm, 0.01);
    if (std::getenv("TARNO_SHOW_DEVIATION"))
        std::printf("deviation w %.2e M %.2e\n", dw, dm);
    // Loads that cancel (an edge moment alone) leave no total to be relative to.
    EXPECT_NEAR(c.out.SPS, c.out.SP, 1e-5 * std::max(1.0, std::fabs(double(c.out.SP))));
}

} // namespace

TEST(ClosedForm, CentralPointLoadOnALongBeam)
{
    Beam beam;
    beam.L = 32; // λL = 16: the free ends are far away
    beam.IT = 401;
    beam.loads = {{300, 16, 0, 0, 0}};
    const Computed c = computeBeam(beam);
    const double lam = 0.5, kb = beam.kb();
    expectClosedForm(
        beam, c, [&](double x) { return BeamReference::infiniteW(300, lam, kb, x - 16); },
        [&](double x) { return BeamReference::infiniteM(300, lam, x - 16); });
}

TEST(ClosedForm, CentralPointLoadOnAFiniteFreeBeamIsSymmetric)
{
    Beam beam;
    beam.L = 6; // λL = 3
    beam.B = 2;
    beam.KM = 125; // keeps λ = 0.5 with B = 2
    beam.IT = 201;
    beam.loads = {{120, 3, 0, 0, 0}};
    const Computed c = computeBeam(beam);
    const BeamReference ref = beam.reference();
    expectClosedForm(beam, c, [&](double x) { return ref.w(x); }, [&](double x) { return ref.M(x); });
    const double peak = *std::max_element(c.F.begin(), c.F.end());
    for (std::size_t i = 0; i < c.F.size(); ++i)
        EXPECT_NEAR(c.F[i], c.F[c.F.size() - 1 - i], 1e-5 * peak) << i;
    EXPECT_EQ(std::max_element(c.F.begin(), c.F.end()) - c.F.begin(), 100);
}

TEST(ClosedForm, OffCentreLoadsWithPointMoment)
{
    Beam beam;
    beam.L = 12;
    beam.IT = 240;
    beam.loads = {{80, 3.025f, 25, 0, 0}, {-30, 9.475f, -10, 0, 0}};
    const Computed c = computeBeam(beam);
    const BeamReference ref = beam.reference();
    expectClosedForm(beam, c, [&](double x) { return ref.w(x); }, [&](double x) { return ref.M(x); });
}

TEST(ClosedForm, EndForce)
{
    Beam beam; // λL = 10
    beam.B = 1.5f;
    beam.edge.Q0 = -40;
    const Computed c = computeBeam(beam);
    const BeamReference ref = beam.reference();
    expectClosedForm(beam, c, [&](double x) { return ref.w(x); }, [&](double x) { return ref.M(x); });
    // Far from the other end this is the semi-infinite beam under an end force.
    const double P = 40 * 1.5, lam = std::pow(beam.kb() / (4 * beam.EIk()), 0.25);
    EXPECT_NEAR(ref.w(0), 2 * P * lam / beam.kb(), 1e-3 * ref.w(0));
}

TEST(ClosedForm, EdgeMoment)
{
    Beam beam;
    beam.edge.M0 = 50;
    const Computed c = computeBeam(beam);
    const BeamReference ref = beam.reference();
    expectClosedForm(beam, c, [&](double x) { return ref.w(x); }, [&](double x) { return ref.M(x); });
    EXPECT_FLOAT_EQ(c.M.front(), 50);
}

TEST(ClosedForm, UniformLoadSettlesByPOverK)
{
    Beam beam;
    beam.B = 3;
    beam.p = 40;
    const Computed c = computeBeam(beam);
    for (double f : c.F)
        EXPECT_NEAR(f, 40.0 / 250.0, 1e-5); // p/k in mm with KM in MN/m³ (times 1000 in kN/m³)
    for (double m : c.M)
        EXPECT_NEAR(m, 0, 1e-3);
    for (const auto& kv : c.out.a2_2)
        EXPECT_NEAR(kv.second.Q, 0, 1e-3);
    EXPECT_NEAR(c.out.SP, 40 * 20 * 3, 1e-2);
    EXPECT_NEAR(c.out.SPS, c.out.SP, 1e-5 * c.out.SP);
}

TEST(PointLoads, EveryPositionOnTheBeamIsLumpedWhole)
{
    Beam beam;
    beam.L = 30;
    beam.IT = 200;
    double total = 0;
    // Round positions, every boundary, both ends.
    for (float x : {0.0f, 15.0f, 30.0f, 7.5f, 22.5f, 0.15f, 29.85f})
        beam.loads.push_back({10, x, 0, 0, 0});
    for (int j = 1; j < 200; j += 3)
        beam.loads.push_back({1, float(j) * 30.0f / 200.0f, 0, 0, 0});
    for (const auto& l : beam.loads)
        total += l.P;
    const Computed c = computeBeam(beam);
    double lumped = 0;
    for (const auto& kv : c.out.a2_1)
        lumped += kv.second.P;
    EXPECT_NEAR(lumped, total, 1e-4 * total);
    EXPECT_NEAR(c.out.SP, total, 1e-4 * total);
    EXPECT_NEAR(c.out.SPS, c.out.SP, 1e-5 * c.out.SP);
    // 15.0 is the boundary of sections 99 and 100: each takes half; an end has one
    // section to take all.
    MemorySink single;
    Beam one = beam;
    one.loads = {{10, 15, 0, 0, 0}, {20, 0, 0, 0, 0}, {30, 30, 0, 0, 0}};
    vb::ScriptedMessages boxes;
    ASSERT_TRUE(computeRun(one.input(), single, nullptr));
    EXPECT_FLOAT_EQ((single.a2_1[{0, 99}].P), 5);
    EXPECT_FLOAT_EQ((single.a2_1[{0, 100}].P), 5);
    EXPECT_FLOAT_EQ((single.a2_1[{0, 0}].P), 20);
    EXPECT_FLOAT_EQ((single.a2_1[{0, 199}].P), 30);
}

TEST(PointLoads, LoadsOffTheBeamStayInTheTotalOnly)
{
    Beam beam;
    beam.loads = {{10, -0.5f, 0, 0, 0}, {10, 20.5f, 0, 0, 0}, {10, 5, 0, 0, 0}};
    const Computed c = computeBeam(beam);
    double lumped = 0;
    for (const auto& kv : c.out.a2_1)
        lumped += kv.second.P;
    EXPECT_FLOAT_EQ(lumped, 10);
    EXPECT_FLOAT_EQ(c.out.SP, 30);
    EXPECT_NEAR(c.out.SPS, 10, 1e-4);
}
