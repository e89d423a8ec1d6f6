#include "compute/run.h"
#include "memory_sink.h"
#include "platform/vb/messages.h"
#include "platform/vb/rterror.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

using namespace compute;
using compute::testing::MemorySink;
using compute::testing::RecordedProgress;

namespace {

InputSet uniformBeam()
{
    InputSet in;
    in.BVERF = 0;
    in.L = 10;
    in.B = 1;
    in.IT[0] = 10;
    in.EI[0] = 1000;
    in.KM[0] = in.KM[1] = 10;
    in.P[0] = in.P[1] = 5;
    return in;
}

InputSet uniformPlate()
{
    InputSet in;
    in.BVERF = 1;
    in.L = 6;
    in.B = 4;
    in.IT[0] = 12;
    in.IT[1] = 8;
    in.EI[0] = in.EI[1] = 500;
    for (int c = 0; c < 4; ++c) {
        in.KM[c] = 20;
        in.P[c] = 10;
    }
    return in;
}

} // namespace

TEST(Run, UniformBeamHasUniformSettlementAndNoShearOrMoment)
{
    vb::ScriptedMessages boxes;
    MemorySink out;
    RecordedProgress progress;
    ASSERT_TRUE(computeRun(uniformBeam(), out, &progress));
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(progress.values, (std::vector<int>{0, 75, 100}));

    ASSERT_EQ(out.a2_1.size(), 10u);
    for (const auto& [key, r] : out.a2_1) {
        EXPECT_EQ(key.first, 0);
        EXPECT_NEAR(r.X, 0.5 + key.second, 1e-5);
        EXPECT_FLOAT_EQ(r.P, 5);
        EXPECT_FLOAT_EQ(r.M, 0);
        EXPECT_FLOAT_EQ(r.KM, -10000);
        EXPECT_NEAR(r.F, 0.5, 1e-5);
        EXPECT_NEAR(r.S, -5, 1e-4);
    }
    ASSERT_EQ(out.a2_2.size(), 11u);
    for (const auto& [key, r] : out.a2_2) {
        EXPECT_NEAR(r.X, key.second, 1e-5);
        EXPECT_NEAR(r.Q, 0, 1e-4);
        EXPECT_NEAR(r.M, 0, 1e-4);
    }
    ASSERT_EQ(out.a2_3.size(), 12u);
    for (const auto& [key, r] : out.a2_3) {
        const double x = key.second == 0 ? 0 : key.second == 11 ? 10 : key.second - 0.5;
        EXPECT_NEAR(r.X, x, 1e-5);
        EXPECT_NEAR(r.Q, 0, 1e-4);
        EXPECT_NEAR(r.M, 0, 1e-4);
    }
    EXPECT_TRUE(out.a3.empty());
    EXPECT_TRUE(out.a1Written);
    EXPECT_FLOAT_EQ(out.SP, 50);
    EXPECT_NEAR(out.SPS, 50, 1e-3);
}

TEST(Run, BeamIsTheXStripOfItsWidth)
{
    // Bedding and load per square metre over a width of 2.5 m: soil pressure p,
    // settlement p/k, total load p·L·B. Edge moments per metre come back as entered.
    vb::ScriptedMessages boxes;
    InputSet in = uniformBeam();
    in.B = 2.5f;
    in.edge[0].M0 = 0; // keep the load uniform
    MemorySink out;
    ASSERT_TRUE(computeRun(in, out, nullptr));
    for (const auto& [key, r] : out.a2_1) {
        EXPECT_NEAR(r.S, -5, 1e-4);
        EXPECT_NEAR(r.F, 0.5, 1e-5);
    }
    EXPECT_NEAR(out.SP, 5 * 10 * 2.5, 1e-3);

    InputSet m = uniformBeam();
    m.B = 2.5f;
    m.edge[0].M0 = 7;
    m.edge[0].MN = -3;
    m.edge[0].Q0 = 2;
    m.edge[0].QN = 4;
    MemorySink mo;
    ASSERT_TRUE(computeRun(m, mo, nullptr));
    EXPECT_FLOAT_EQ((mo.a2_3[{0, 0}].M), 7);
    EXPECT_FLOAT_EQ((mo.a2_3[{0, 11}].M), -3);
    EXPECT_FLOAT_EQ((mo.a2_3[{0, 0}].Q), 2);
    EXPECT_FLOAT_EQ((mo.a2_3[{0, 11}].Q), 4);
}

TEST(Run, InputThatCannotBeComputedShowsOneBoxAndWritesNothing)
{
    struct Case {
        const char* what;
        void (*change)(InputSet&);
        const char* box;
    } cases[] = {
        {"L = 0", [](InputSet& in) { in.L = 0; }, "Laufzeit-Fehler:9\r\nE2.L = 0 liegt außerhalb von 0.1 bis 1000000"},
        {"B < 0", [](InputSet& in) { in.B = -1; }, "Laufzeit-Fehler:9\r\nE2.B = -1 liegt außerhalb von 0.1 bis 1000000"},
        {"IT = 1", [](InputSet& in) { in.IT[0] = 1; },
         "Laufzeit-Fehler:9\r\nE2_1.IT = 1 (K = 0) liegt außerhalb von 2 bis 1000"},
        {"IT = 0", [](InputSet& in) { in.IT[0] = 0; },
         "Laufzeit-Fehler:9\r\nE2_1.IT = 0 (K = 0) liegt außerhalb von 2 bis 1000"},
        {"IT too large", [](InputSet& in) { in.IT[0] = 9000; },
         "Laufzeit-Fehler:9\r\nE2_1.IT = 9000 (K = 0) liegt außerhalb von 2 bis 1000"},
        {"unknown method", [](InputSet& in) { in.BVERF = 2; },
         "Laufzeit-Fehler:9\r\nE2.BVERF = 2 liegt außerhalb von 0 bis 1"},
        {"plate ITY = 1", [](InputSet& in) { in.BVERF = 1, in.IT[1] = 1; },
         "Laufzeit-Fehler:9\r\nE2_1.IT = 1 (K = 1) liegt außerhalb von 2 bis 10"},
        {"plate ITY > ITX", [](InputSet& in) { in.BVERF = 1, in.IT[1] = 11; },
         "Laufzeit-Fehler:9\r\nE2_1.IT = 11 (K = 1) liegt außerhalb von 2 bis 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::ScriptedMessages boxes;
        boxes.answer(vb::vbOK);
        InputSet in = uniformBeam();
        in.IT[1] = 4;
        c.change(in);
        MemorySink out;
        EXPECT_FALSE(computeRun(in, out, nullptr));
        EXPECT_EQ(out.clears, 0);
        EXPECT_TRUE(out.empty());
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Auswerten/Neuberechnen"));
        EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(c.box));
    }
}

// All bedding 0: the springs vanish and no system of the set can be solved. One box says so
// in the feedback's language; nothing is written.
TEST(Run, ASetWithoutBeddingIsRefusedWithOneBoxInItsLanguage)
{
    struct Language : RecordedProgress {
        int code = 3;
        int sprache() const override { return code; }
    };
    for (const bool plate : {false, true}) {
        for (const int code : {1, 3}) {
            SCOPED_TRACE(std::string(plate ? "plate" : "beam") + ", language " + std::to_string(code));
            InputSet in = plate ? uniformPlate() : uniformBeam();
            std::fill(std::begin(in.KM), std::end(in.KM), 0.0f);
            vb::ScriptedMessages boxes;
            Language feedback;
            feedback.code = code;
            MemorySink out;
            EXPECT_FALSE(computeRun(in, out, &feedback));
            EXPECT_EQ(out.clears, 0);
            EXPECT_TRUE(out.empty());
            ASSERT_EQ(boxes.boxes().size(), 1u);
            EXPECT_EQ(boxes.boxes()[0].text,
                      code == 1 ? QStringLiteral("The input set has no bedding: all bedding moduli are 0. Without "
                                                 "bedding it cannot be solved; nothing was computed.")
                                : QStringLiteral("Der Datensatz hat keine Bettung: alle Bettungsmoduln sind 0. Ohne "
                                                 "Bettung ist er nicht lösbar; es wurde nichts berechnet."));
            EXPECT_EQ(boxes.boxes()[0].style, vb::vbOKOnly | vb::vbExclamation);
            EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Auswerten/Neuberechnen"));
        }
    }
    // Bedding at one end, or one corner, is bedding.
    vb::ScriptedMessages boxes;
    InputSet beam = uniformBeam();
    beam.KM[0] = 0;
    InputSet plate = uniformPlate();
    plate.KM[0] = plate.KM[1] = plate.KM[3] = 0;
    for (const InputSet& in : {beam, plate}) {
        MemorySink out;
        EXPECT_TRUE(computeRun(in, out, nullptr));
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

// The field outside the input form's limits, named as the check of a stored set names it:
// the first one in the order the input is read; none for an input fit to compute with.
TEST(Run, TheFieldThatMakesAnInputUnfitIsNamed)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::function<void(InputSet&)> change;
        const char* named; // empty: none
    } cases[] = {
        {"a sound beam", [](InputSet&) {}, ""},
        {"a sound plate", [](InputSet& in) { in = uniformPlate(); }, ""},
        {"unknown method", [](InputSet& in) { in.BVERF = 2; }, "E2.BVERF = 2 liegt außerhalb von 0 bis 1"},
        {"L = 0", [](InputSet& in) { in.L = 0; }, "E2.L = 0 liegt außerhalb von 0.1 bis 1000000"},
        {"L infinite", [&](InputSet& in) { in.L = inf; }, "E2.L = inf liegt außerhalb von 0.1 bis 1000000"},
        {"B < 0", [](InputSet& in) { in.B = -1; }, "E2.B = -1 liegt außerhalb von 0.1 bis 1000000"},
        {"IT = 1", [](InputSet& in) { in.IT[0] = 1; }, "E2_1.IT = 1 (K = 0) liegt außerhalb von 2 bis 1000"},
        {"IT too large", [](InputSet& in) { in.IT[0] = 9000; }, "E2_1.IT = 9000 (K = 0) liegt außerhalb von 2 bis 1000"},
        {"plate ITY > ITX", [](InputSet& in) { in = uniformPlate(); in.IT[1] = 13; },
         "E2_1.IT = 13 (K = 1) liegt außerhalb von 2 bis 12"},
        {"EI without digits", [&](InputSet& in) { in.EI[0] = nan; },
         "E2_1.EI = nan (K = 0) liegt außerhalb von 0 bis 1000000"},
        {"bedding below 0", [&](InputSet& in) { in.KM[1] = -1; }, "E2_2.KM = -1 (K = 1) liegt außerhalb von 0 bis 1000000"},
        {"a plate corner's load", [&](InputSet& in) { in = uniformPlate(); in.P[3] = -inf; },
         "E2_2.P = -inf (K = 3) liegt außerhalb von -3.4028235e+38 bis 3.4028235e+38"},
        {"a beam's end moment", [&](InputSet& in) { in.edge[0].MN = inf; },
         "E2_3.MN = inf (K = 0) liegt außerhalb von -3.4028235e+38 bis 3.4028235e+38"},
        {"the y strip of a beam is not read", [&](InputSet& in) { in.edge[1].MN = inf; in.EI[1] = inf; }, ""},
        {"a point load", [&](InputSet& in) { in.loads.resize(3); in.loads[2].X = inf; },
         "E3.X = inf (I1 = 2) liegt außerhalb von -3.4028235e+38 bis 3.4028235e+38"},
        {"a beam's point load has no y", [&](InputSet& in) { in.loads.resize(1); in.loads[0].Y = inf; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputSet in = uniformBeam();
        c.change(in);
        const std::optional<InputField> f = unfitField(in);
        EXPECT_EQ(f ? describe(*f) : QString(), QString::fromUtf8(c.named));
    }
}

TEST(Run, FewestSectionsAreSolved)
{
    // Two sections have no curvature row, three have one that no longer refers to the
    // start moment.
    for (int16_t it : {int16_t(2), int16_t(3)}) {
        vb::ScriptedMessages boxes;
        InputSet in = uniformBeam();
        in.IT[0] = it;
        MemorySink out;
        ASSERT_TRUE(computeRun(in, out, nullptr)) << it;
        EXPECT_TRUE(boxes.boxes().empty());
        ASSERT_EQ(out.a2_1.size(), std::size_t(it));
        for (const auto& kv : out.a2_1)
            EXPECT_NEAR(kv.second.F, 0.5, 1e-5) << it;
        for (const auto& kv : out.a2_3)
            EXPECT_NEAR(kv.second.M, 0, 1e-4) << it;
    }
}

TEST(Run, SolverFailureEndsTheRunWithoutResultHeader)
{
    vb::ScriptedMessages boxes;
    boxes.answer(vb::vbCancel); // the solver's box
    boxes.answer(vb::vbOK);     // "Fehler in der Prozedur GAUSS"
    // Corners of opposite bedding: each strip's ends add up to none, so its springs vanish
    // and its deflections are undetermined (no input the form takes is like this).
    InputSet in = uniformPlate();
    in.KM[0] = in.KM[2] = 10;
    in.KM[1] = in.KM[3] = -10;
    MemorySink out;
    RecordedProgress progress;
    EXPECT_FALSE(computeRun(in, out, &progress));
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Gauß-Jordan"));
    EXPECT_EQ(boxes.boxes()[1].text, QStringLiteral("Fehler in der Prozedur GAUSS"));
    EXPECT_EQ(boxes.boxes()[1].style, vb::vbOKOnly);
    EXPECT_FALSE(out.a1Written);
    EXPECT_TRUE(out.a2_1.empty());
    EXPECT_EQ(progress.values, (std::vector<int>{0}));
}

TEST(Run, EarlierResultsAreRemovedFirst)
{
    vb::ScriptedMessages boxes;
    MemorySink out;
    out.a2_1[{0, 30}] = RowA2_1{};
    out.a3[{5, 5}] = RowA3{};
    ASSERT_TRUE(computeRun(uniformBeam(), out, nullptr));
    EXPECT_EQ(out.clears, 1);
    EXPECT_EQ(out.a2_1.size(), 10u);
    EXPECT_TRUE(out.a3.empty());
}

TEST(Run, UniformPlateHasSoilPressurePAndSettlementPOverK)
{
    vb::ScriptedMessages boxes;
    MemorySink out;
    RecordedProgress progress;
    const InputSet in = uniformPlate();
    ASSERT_TRUE(computeRun(in, out, &progress));
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(progress.values, (std::vector<int>{0, 75, 75, 100}));
    EXPECT_EQ(out.a2_1.size(), 12u + 8u);
    EXPECT_EQ(out.a2_2.size(), 13u + 9u);
    EXPECT_EQ(out.a2_3.size(), 14u + 10u);
    EXPECT_NEAR((out.a2_2[{1, 8}].X), 4, 1e-6); // the y strip ends at B
    EXPECT_NEAR((out.a2_3[{1, 9}].X), 4, 1e-6);
    ASSERT_EQ(out.a3.size(), 12u * 8u);
    for (const auto& [key, r] : out.a3) {
        EXPECT_NEAR(r.S, 10, 1e-4);
        EXPECT_NEAR(r.F, 0.5, 1e-5);
        EXPECT_NEAR(r.KM, 20, 1e-4);
        EXPECT_NEAR(r.X, 0.25 + 0.5 * key.first, 1e-5);
        EXPECT_NEAR(r.Y, 0.25 + 0.5 * key.second, 1e-5);
        EXPECT_NEAR(r.QX, 0, 1e-3);
        EXPECT_NEAR(r.MY, 0, 1e-3);
    }
    // Both strips carry the whole load; the y strip's is stored.
    EXPECT_NEAR(out.SP, 10 * 6 * 4, 1e-2);
    EXPECT_NEAR(out.SPS, out.SP, 1e-5 * out.SP);
    // The y strip's own soil pressure is per metre of its width L.
    for (int j = 0; j < 8; ++j)
        EXPECT_NEAR((out.a2_1[{1, j}].S), -10, 1e-4);
}

TEST(Run, PlateStripsTakeTheirOwnPointMomentsAndTheOtherEdgeForces)
{
    vb::ScriptedMessages boxes;
    InputSet in = uniformPlate();
    in.loads = {{40, 1.2f, 3.1f, 7, -9}};
    in.edge[0] = {1, 0, 2, 0};
    in.edge[1] = {3, 0, 5, 0};
    MemorySink out;
    ASSERT_TRUE(computeRun(in, out, nullptr));
    float mx = 0, my = 0;
    for (const auto& [key, r] : out.a2_1)
        (key.first == 0 ? mx : my) += r.M;
    EXPECT_FLOAT_EQ(mx, 7);
    EXPECT_FLOAT_EQ(my, -9);
    // The y strip's total: its own edges times L, the x edges times B, the load, p·L·B.
    EXPECT_NEAR(out.SP, (5 - 3) * 6 + (2 - 1) * 4 + 40 + 240, 1e-3);
}

// A strip without bending stiffness under loads per section only (vertical point loads inside
// a section, on a boundary and at an end, a distributed load, a plate's edge forces of the
// other direction): each spring carries its own section's load, no shear or moment passes a
// boundary, and the soil reactions balance the loads.
TEST(Run, AStripWithoutStiffnessCarriesEachSectionsLoadOnItsOwnSpring)
{
    InputSet beam = uniformBeam();
    beam.IT[0] = 20;
    beam.EI[0] = 0;
    beam.P[0] = 5;
    beam.P[1] = 15;
    beam.loads = {{100, 2.6f, 0, 0, 40}, {50, 5, 0, 0, 0}, {30, 10, 0, 0, 0}, {20, 0, 0, 0, 0}};
    InputSet plate = uniformPlate();
    plate.EI[1] = 0;
    plate.edge[0] = {3, 1, 5, 2};
    plate.loads = {{40, 1.2f, 3.1f, 7, 0}};
    const struct {
        const char* what;
        InputSet in;
        int K; // the strip without stiffness
    } cases[] = {{"beam", beam, 0}, {"plate, y strip", plate, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vb::ScriptedMessages boxes;
        MemorySink out;
        ASSERT_TRUE(computeRun(c.in, out, nullptr));
        EXPECT_TRUE(boxes.boxes().empty());
        const float length = c.K == 0 ? c.in.L : c.in.B;
        const float width = c.in.plate() ? (c.K == 0 ? c.in.B : c.in.L) : c.in.B;
        const int IT = c.in.IT[c.K];
        const float dx = length / float(IT);
        float carried = 0;
        for (int i = 0; i < IT; ++i) {
            const RowA2_1& r = out.a2_1[{c.K, i}];
            EXPECT_NEAR(-r.S * dx * width, r.P, 1e-4 * std::fabs(r.P) + 1e-4) << "section " << i;
            carried += r.P;
        }
        for (int i = 0; i <= IT; ++i) {
            EXPECT_NEAR((out.a2_2[{c.K, i}].Q), 0, 1e-4) << "boundary " << i;
            EXPECT_NEAR((out.a2_2[{c.K, i}].M), 0, 1e-4) << "boundary " << i;
        }
        if (!c.in.plate()) {
            EXPECT_NEAR(carried, 300, 1e-3);
        }
        EXPECT_NEAR(out.SPS, out.SP, 1e-5 * out.SP);
    }
}

namespace {

// Largest magnitude of a field of the grid.
float maxAbs(const MemorySink& out, float RowA3::*field)
{
    float m = 0;
    for (const auto& kv : out.a3)
        m = std::max(m, std::fabs(kv.second.*field));
    return m;
}

} // namespace

TEST(Run, SquarePlateWithCentralLoadIsSymmetric)
{
    vb::ScriptedMessages boxes;
    InputSet in;
    in.BVERF = 1;
    in.L = in.B = 8;
    in.IT[0] = in.IT[1] = 9;
    in.EI[0] = in.EI[1] = 800;
    for (int c = 0; c < 4; ++c)
        in.KM[c] = 30;
    in.loads = {{500, 4, 4, 0, 0}};
    MemorySink out;
    ASSERT_TRUE(computeRun(in, out, nullptr));
    const int n = 9;
    for (float RowA3::*f : {&RowA3::S, &RowA3::F, &RowA3::MX, &RowA3::MY}) {
        const float tol = 1e-5f * maxAbs(out, f);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const float v = out.a3[{i, j}].*f;
                EXPECT_NEAR(v, (out.a3[{n - 1 - i, j}].*f), tol) << i << "," << j;
                EXPECT_NEAR(v, (out.a3[{i, n - 1 - j}].*f), tol) << i << "," << j;
            }
    }
    const float tolS = 1e-5f * maxAbs(out, &RowA3::S);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            EXPECT_NEAR((out.a3[{i, j}].S), (out.a3[{j, i}].S), tolS);
}

TEST(Run, PlateMirroredAboutTheDiagonalGivesTheTransposedGrid)
{
    vb::ScriptedMessages boxes;
    InputSet a;
    a.BVERF = 1;
    a.L = 6;
    a.B = 4;
    a.IT[0] = a.IT[1] = 10;
    a.EI[0] = 300;
    a.EI[1] = 500;
    const float km[4] = {10, 20, 30, 40}, p[4] = {1, 2, 3, 4};
    std::copy(km, km + 4, a.KM);
    std::copy(p, p + 4, a.P);
    a.edge[0] = {1, 2, 3, 4};
    a.edge[1] = {5, 6, 7, 8};
    a.loads = {{50, 1.5f, 2.5f, 3, -4}, {20, 4.1f, 0.7f, 0, 2}};

    InputSet b = a; // the same plate with x and y exchanged
    b.L = a.B;
    b.B = a.L;
    b.EI[0] = a.EI[1];
    b.EI[1] = a.EI[0];
    const int corner[4] = {0, 3, 2, 1};
    for (int c = 0; c < 4; ++c) {
        b.KM[c] = a.KM[corner[c]];
        b.P[c] = a.P[corner[c]];
    }
    std::swap(b.edge[0], b.edge[1]);
    for (auto& l : b.loads) {
        std::swap(l.X, l.Y);
        std::swap(l.MX, l.MY);
    }

    MemorySink oa, ob;
    ASSERT_TRUE(computeRun(a, oa, nullptr));
    ASSERT_TRUE(computeRun(b, ob, nullptr));
    EXPECT_NEAR(oa.SPS, ob.SPS, 1e-5 * std::fabs(oa.SPS));
    struct Pair {
        float RowA3::*a;
        float RowA3::*b;
    } pairs[] = {{&RowA3::X, &RowA3::Y}, {&RowA3::Y, &RowA3::X}, {&RowA3::S, &RowA3::S},
                 {&RowA3::F, &RowA3::F}, {&RowA3::KM, &RowA3::KM}, {&RowA3::QX, &RowA3::QY},
                 {&RowA3::QY, &RowA3::QX}, {&RowA3::MX, &RowA3::MY}, {&RowA3::MY, &RowA3::MX}};
    for (const Pair& pr : pairs) {
        const float tol = 1e-4f * maxAbs(oa, pr.a);
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j)
                EXPECT_NEAR((oa.a3[{i, j}].*pr.a), (ob.a3[{j, i}].*pr.b), tol) << i << "," << j;
    }
}

TEST(Run, GridColumnWithoutBeddingReportsAndGoesOnAfterOk)
{
    // Bedding -10 at x = 0 and 30 at x = 6 vanishes at x = 1.5, the midpoint of the
    // second of six sections: no spring force there, so S = 0 and F = 0/0 overflows.
    InputSet in = uniformPlate();
    in.KM[0] = in.KM[3] = -10;
    in.KM[1] = in.KM[2] = 30;
    in.IT[0] = 6;
    in.IT[1] = 4;
    vb::ScriptedMessages boxes;
    for (int i = 0; i < 4; ++i)
        boxes.answer(vb::vbOK);
    MemorySink out;
    EXPECT_TRUE(computeRun(in, out, nullptr));
    ASSERT_EQ(boxes.boxes().size(), 4u); // one per cell of column i = 1
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Auswerten/Neuberechnen"));
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Fehler:6\r\n")));
    EXPECT_TRUE(std::isnan((out.a3[{1, 0}].F)));
    EXPECT_FALSE(std::isnan((out.a3[{1, 0}].QX))); // the run went on with the next value
    EXPECT_FALSE(std::isnan((out.a3[{2, 0}].F)));
    EXPECT_TRUE(out.a1Written);

    // Cancel leaves the run at once: no totals.
    vb::ScriptedMessages cancel;
    cancel.answer(vb::vbCancel);
    MemorySink left;
    EXPECT_FALSE(computeRun(in, left, nullptr));
    EXPECT_EQ(cancel.boxes().size(), 1u);
    EXPECT_FALSE(left.a1Written);
}

TEST(Run, ResultThatCannotBeStoredEndsTheRun)
{
    struct FullDisk : MemorySink {
        void writeA3(int16_t, int16_t, const RowA3&) override { vb::raise(vb::err::Database, QStringLiteral("voll")); }
    } out;
    vb::ScriptedMessages boxes;
    boxes.answer(vb::vbOK); // even OK does not go on with a result that is lost
    EXPECT_FALSE(computeRun(uniformPlate(), out, nullptr));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Fehler:3000\r\n")));
    EXPECT_FALSE(out.a1Written);
}

TEST(Run, GridShearAndMomentArePerMetreOfTheCell)
{
    // Edge forces of one direction only: the other strip carries them as a uniform load
    // and reacts uniformly, so the grid shows, in every cell, the loaded strip's shear and
    // midpoint moment per metre as its A2_3 rows hold them.
    struct Case {
        int K; // the direction with edge forces
        float RowA3::*Qf;
        float RowA3::*Mf;
    } cases[] = {{0, &RowA3::QX, &RowA3::MX}, {1, &RowA3::QY, &RowA3::MY}};
    for (const Case& c : cases) {
        vb::ScriptedMessages boxes;
        InputSet in = uniformPlate();
        in.edge[c.K] = {-30, 0, 45, 0};
        MemorySink out;
        ASSERT_TRUE(computeRun(in, out, nullptr)) << c.K;
        EXPECT_TRUE(boxes.boxes().empty());
        float maxQ = 0, maxM = 0;
        for (const auto& [key, r] : out.a2_3) {
            if (key.first == c.K) {
                maxQ = std::max(maxQ, std::fabs(r.Q));
                maxM = std::max(maxM, std::fabs(r.M));
            }
        }
        ASSERT_GT(maxQ, 1.0f);
        for (const auto& [key, r] : out.a3) {
            const int own = c.K == 0 ? key.first : key.second;
            const RowA2_3& strip = out.a2_3[{c.K, own + 1}];
            EXPECT_NEAR(r.*c.Qf, strip.Q, 1e-4f * maxQ) << c.K << ": " << key.first << "," << key.second;
            EXPECT_NEAR(r.*c.Mf, strip.M, 1e-4f * maxM) << c.K << ": " << key.first << "," << key.second;
        }
    }
}

namespace {

InputSet withLoads(InputSet in, std::vector<InputSet::Load> loads)
{
    in.loads = std::move(loads);
    return in;
}

InputSet withPressure(InputSet in, float P)
{
    std::fill(std::begin(in.P), std::end(in.P), P);
    return in;
}

InputSet edged(InputSet in, InputSet::Edge e)
{
    in.edge[0] = e;
    return in;
}

struct Language : RecordedProgress {
    int code = 3;
    int sprache() const override { return code; }
};

} // namespace

// Results the Single arithmetic cannot resolve, and a plate whose loads sum to 0, which the
// plate method divides by: one box in the feedback's language says why, and nothing is
// handed to the sink.
TEST(Run, ValuesBeyondWhatTheComputationResolvesAreRefusedWithOneBox)
{
    InputSet moment = withLoads(uniformBeam(), {{100, 5, 0, 3e38f, 0}});
    moment.P[0] = moment.P[1] = 0;
    InputSet unloaded = withPressure(uniformPlate(), 0);
    struct Case {
        const char* what;
        InputSet in;
        std::function<QString(int)> text;
    } cases[] = {
        {"a moment that drowns the load", moment, [](int code) { return unbalancedText(code, 100, 0); }},
        {"a plate without load", unloaded, zeroLoadText},
        {"a plate with loads that cancel", withLoads(unloaded, {{500, 2, 1, 0, 0}, {-500, 4, 3, 0, 0}}), zeroLoadText},
        {"a plate whose load cancels in decimals only", withLoads(uniformPlate(), {{-240, 3, 2, 0, 0}}), zeroLoadText},
        {"a plate load whose grid overflows", withLoads(unloaded, {{1e20f, 3, 2, 0, 0}}),
         [](int code) { return overflowText(code, QStringLiteral("A3.QX (I1 = 3, I2 = 2)")); }},
        {"a plate's pressure that overflows its strips", withPressure(uniformPlate(), 3.4e38f),
         [](int code) { return overflowText(code, QStringLiteral("A2_1.P (K = 0, I1 = 0)")); }},
        {"a beam's pressure whose sum overflows", withPressure(uniformBeam(), 3.4e38f),
         [](int code) { return overflowText(code, QStringLiteral("A1.SP")); }},
    };
    for (const Case& c : cases) {
        for (const int code : {1, 3}) {
            SCOPED_TRACE(std::string(c.what) + ", language " + std::to_string(code));
            vb::ScriptedMessages boxes;
            Language feedback;
            feedback.code = code;
            MemorySink out;
            EXPECT_FALSE(computeRun(c.in, out, &feedback));
            EXPECT_EQ(out.clears, 0);
            EXPECT_TRUE(out.empty());
            ASSERT_EQ(boxes.boxes().size(), 1u);
            EXPECT_EQ(boxes.boxes()[0].text, c.text(code));
            EXPECT_EQ(boxes.boxes()[0].style, vb::vbOKOnly | vb::vbExclamation);
            EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Auswerten/Neuberechnen"));
        }
    }
}

TEST(Run, RefusalsSayWhyInTheUsersLanguage)
{
    EXPECT_EQ(zeroLoadText(3), QStringLiteral("Die Lasten der Platte ergeben in Summe 0 kN. Das Plattenverfahren teilt "
                                              "durch diese Summe, so ist die Platte nicht lösbar; es wurde nichts berechnet."));
    EXPECT_EQ(zeroLoadText(1), QStringLiteral("The loads of the plate sum to 0 kN. The plate method divides by that sum, "
                                              "so the plate cannot be solved; nothing was computed."));
    EXPECT_EQ(unbalancedText(3, 100, -3.169127e30f),
              QStringLiteral("Die Werte des Datensatzes liegen außerhalb dessen, was die Berechnung auflösen kann: die "
                             "Bodenreaktionen (-3.169127e+30 kN) gleichen die Lasten (100 kN) nicht aus; es wurde nichts "
                             "berechnet."));
    EXPECT_EQ(overflowText(1, QStringLiteral("A3.S (I1 = 2, I2 = 0)")),
              QStringLiteral("The values of the input set are beyond what the computation can resolve: A3.S (I1 = 2, "
                             "I2 = 0) overflows; nothing was computed."));
}

// What looks like those but is sound is computed: moments without a force, forces that
// cancel on a beam, which divides by no sum, a plate whose loads nearly cancel, a large
// force on a beam.
TEST(Run, SoundResultsNearThoseLimitsAreComputed)
{
    InputSet moments = withPressure(uniformBeam(), 0);
    moments.edge[0] = {0, 100, 0, -40};
    const struct {
        const char* what;
        InputSet in;
    } cases[] = {
        {"edge moments only", moments},
        {"point moments only", withLoads(withPressure(uniformBeam(), 0), {{0, 3.3f, 0, 80, 0}, {0, 7, 0, -20, 0}})},
        {"cancelling forces on a beam", withLoads(withPressure(uniformBeam(), 0), {{500, 2.5f, 0, 0, 0}, {-500, 7.5f, 0, 0, 0}})},
        {"a plate whose loads nearly cancel", withLoads(withPressure(uniformPlate(), 0), {{500, 2, 1, 0, 0}, {-499, 4, 3, 0, 0}})},
        {"a plate's small load beside equal edge forces", edged(withPressure(uniformPlate(), 0.01f), {-1e6f, 0, -1e6f, 0})},
        {"1e20 kN on a beam", withLoads(withPressure(uniformBeam(), 0), {{1e20f, 4.2f, 0, 0, 0}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vb::ScriptedMessages boxes;
        MemorySink out;
        EXPECT_TRUE(computeRun(c.in, out, nullptr));
        EXPECT_TRUE(boxes.boxes().empty()) << (boxes.boxes().empty() ? "" : boxes.boxes()[0].text.toStdString());
        EXPECT_TRUE(out.a1Written);
    }
}

// A million grid cells: their soil reactions, summed, are the load (a sum of Singles drifted
// by 0.2 % here), and the run does not take that sum for a load the computation lost.
TEST(Run, TheSoilReactionsOfALargePlateSumToItsLoad)
{
    InputSet in = uniformPlate();
    in.L = in.B = 1000;
    in.IT[0] = in.IT[1] = 1000;
    in.loads = {{50000, 200.5f, 300.5f, 0, 0}, {-30000, 700, 100, 0, 0}};
    vb::ScriptedMessages boxes;
    MemorySink out;
    ASSERT_TRUE(computeRun(in, out, nullptr));
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(out.a3.size(), 1000000u);
    EXPECT_NEAR(out.SPS, out.SP, 1e-6 * out.SP);
}
