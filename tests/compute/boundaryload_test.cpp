// Point loads on section boundaries: a symmetric beam or plate gives mirror-image results
// whether its loads lie inside sections or on their boundaries, a load near a boundary and
// its mirror image give mirrored results, and loads inside sections give what they always
// gave.
#include "compute/run.h"
#include "memory_sink.h"
#include "platform/vb/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace compute;
using compute::testing::MemorySink;

namespace {

// A few Single roundings of the largest value of a column: how far results that should be
// alike may differ.
constexpr double kRoundings = 1e-6;

template <class Row>
double largest(const std::map<MemorySink::Key, Row>& rows, int K, float Row::*column)
{
    double m = 1e-30;
    for (const auto& [key, r] : rows)
        if (key.first == K)
            m = std::max(m, std::fabs(double(r.*column)));
    return m;
}

// Compares values with their mirror images; reports the first few that differ and the
// count, so that a broken mirror does not flood the output.
class Mirror {
public:
    explicit Mirror(std::string name) : name_(std::move(name)) {}
    ~Mirror() { EXPECT_EQ(differing_, 0) << name_ << ": values unlike their mirror images"; }

    void operator()(double got, double want, double scale, const std::string& where)
    {
        if (std::fabs(got - want) <= kRoundings * scale)
            return;
        if (++differing_ <= 5)
            ADD_FAILURE() << name_ << " " << where << ": " << got << " against " << want;
    }

private:
    std::string name_;
    int differing_ = 0;
};

// The strip K of length ℓ, width b and IT sections against the mirror image's (or itself)
// mirrored: sections i and IT−1−i, boundaries i and IT−i. Shears and point moments change
// sign. A line point's moment is taken from the left of its section, so the mirrored one
// has the section's own point moment on the other side.
void expectMirroredStrip(const MemorySink& out, const MemorySink& mirrored, int K, int IT, float length, float width,
                         const std::string& name)
{
    Mirror expectMirrored(name);
    const auto& a1 = out.a2_1;
    const auto& a2 = out.a2_2;
    const auto& a3 = out.a2_3;
    ASSERT_EQ(int(std::count_if(a1.begin(), a1.end(), [&](auto& kv) { return kv.first.first == K; })), IT) << name;
    ASSERT_EQ(mirrored.a2_1.size(), a1.size()) << name;
    // Positions do not depend on the loads: they are compared within one run, where the
    // summed midpoints are mirror images over a few sections.
    const bool self = &out == &mirrored;
    const double P = largest(a1, K, &RowA2_1::P), Mp = largest(a1, K, &RowA2_1::M), KM = largest(a1, K, &RowA2_1::KM),
                 F = largest(a1, K, &RowA2_1::F), S = largest(a1, K, &RowA2_1::S), Q = largest(a2, K, &RowA2_2::Q),
                 M = largest(a2, K, &RowA2_2::M), lineM = largest(a3, K, &RowA2_3::M), lineQ = largest(a3, K, &RowA2_3::Q);
    for (int i = 0; i < IT; ++i) {
        const RowA2_1& r = a1.at({K, i});
        const RowA2_1& m = mirrored.a2_1.at({K, IT - 1 - i});
        const std::string at = "A2_1 K " + std::to_string(K) + " row " + std::to_string(i);
        if (self)
            expectMirrored(r.X, length - m.X, length, at + " X");
        expectMirrored(r.P, m.P, P, at + " P");
        expectMirrored(r.M, -m.M, Mp, at + " M");
        expectMirrored(r.KM, m.KM, KM, at + " KM");
        expectMirrored(r.F, m.F, F, at + " F");
        expectMirrored(r.S, m.S, S, at + " S");
    }
    for (int i = 0; i <= IT; ++i) {
        const RowA2_2& r = a2.at({K, i});
        const RowA2_2& m = mirrored.a2_2.at({K, IT - i});
        const std::string at = "A2_2 K " + std::to_string(K) + " row " + std::to_string(i);
        if (self)
            expectMirrored(r.X, length - m.X, length, at + " X");
        expectMirrored(r.Q, -m.Q, Q, at + " Q");
        expectMirrored(r.M, m.M, M, at + " M");
    }
    for (int i = 0; i <= IT + 1; ++i) {
        const RowA2_3& r = a3.at({K, i});
        const RowA2_3& m = mirrored.a2_3.at({K, IT + 1 - i});
        const std::string at = "A2_3 K " + std::to_string(K) + " row " + std::to_string(i);
        if (self)
            expectMirrored(r.X, length - m.X, length, at + " X");
        const float own = i == 0 || i == IT + 1 ? 0.0f : a1.at({K, i - 1}).M / width;
        expectMirrored(r.M + own, m.M, lineM, at + " M");
        // The shear of line point i is that of boundary i: edge rows pair with each other.
        const int mirror = i == 0 ? IT + 1 : i == IT + 1 ? 0 : IT - i;
        if (i != IT)
            expectMirrored(r.Q, -mirrored.a2_3.at({K, mirror}).Q, lineQ, at + " Q");
    }
}

// The grid of a plate against the mirror image's (or itself) mirrored in the directions
// given: in x (i and ITX−1−i), in y, or both in turn. A grid point's shear is that of its
// section's right boundary, so it pairs with the section before the mirrored one; the last
// section's is the edge force.
void expectMirroredGrid(const MemorySink& out, const MemorySink& mirrored, const InputSet& in,
                        std::initializer_list<int> directions, const std::string& name)
{
    Mirror expectMirrored(name);
    const int n[2] = {in.IT[0], in.IT[1]};
    ASSERT_EQ(int(out.a3.size()), n[0] * n[1]) << name;
    ASSERT_EQ(mirrored.a3.size(), out.a3.size()) << name;
    // Positions do not depend on the loads: they are compared within one run, where the
    // summed midpoints are mirror images over a few sections.
    const bool self = &out == &mirrored;
    auto largestOf = [&](float RowA3::*c) {
        double m = 1e-30;
        for (const auto& kv : out.a3)
            m = std::max(m, std::fabs(double(kv.second.*c)));
        return m;
    };
    for (int d : directions) {
        float RowA3::*along = d == 0 ? &RowA3::X : &RowA3::Y;
        float RowA3::*across = d == 0 ? &RowA3::Y : &RowA3::X;
        float RowA3::*shear = d == 0 ? &RowA3::QX : &RowA3::QY;
        const float length = d == 0 ? in.L : in.B;
        const struct {
            float RowA3::*column;
            const char* name;
            double scale;
        } same[] = {{across, "across", largestOf(across)},
                    {&RowA3::S, "S", largestOf(&RowA3::S)},
                    {&RowA3::KM, "KM", largestOf(&RowA3::KM)},
                    {&RowA3::F, "F", largestOf(&RowA3::F)},
                    {&RowA3::MX, "MX", largestOf(&RowA3::MX)},
                    {&RowA3::MY, "MY", largestOf(&RowA3::MY)},
                    {d == 0 ? &RowA3::QY : &RowA3::QX, "shear across", largestOf(d == 0 ? &RowA3::QY : &RowA3::QX)}};
        const double shearScale = largestOf(shear);
        // The point k sections before the mirror image of (i, j) in direction d.
        auto mirrorOf = [&](int i, int j, int k) -> const RowA3& {
            return mirrored.a3.at(d == 0 ? MemorySink::Key{n[0] - 1 - k - i, j} : MemorySink::Key{i, n[1] - 1 - k - j});
        };
        for (int i = 0; i < n[0]; ++i)
            for (int j = 0; j < n[1]; ++j) {
                const RowA3& r = out.a3.at({i, j});
                const RowA3& m = mirrorOf(i, j, 0);
                const std::string at = std::string(d == 0 ? "x-mirror " : "y-mirror ") + std::to_string(i) + "," + std::to_string(j) + " ";
                if (self)
                    expectMirrored(r.*along, length - m.*along, length, at + "along");
                for (const auto& c : same)
                    expectMirrored(r.*c.column, m.*c.column, c.scale, at + c.name);
                if ((d == 0 ? i : j) < n[d] - 1)
                    expectMirrored(r.*shear, -(mirrorOf(i, j, 1).*shear), shearScale, at + "shear along");
            }
    }
}

InputSet beam(float L, int IT, std::vector<InputSet::Load> loads)
{
    InputSet in;
    in.BVERF = 0;
    in.L = L;
    in.B = 1;
    in.IT[0] = int16_t(IT);
    in.EI[0] = 312.5f;
    in.KM[0] = in.KM[1] = 20;
    in.P[0] = in.P[1] = 50;
    in.loads = std::move(loads);
    return in;
}

InputSet plate(int ITX, int ITY, std::vector<InputSet::Load> loads)
{
    InputSet in;
    in.BVERF = 1;
    in.L = 8;
    in.B = 6;
    in.IT[0] = int16_t(ITX);
    in.IT[1] = int16_t(ITY);
    in.EI[0] = in.EI[1] = 100;
    for (int c = 0; c < 4; ++c) {
        in.KM[c] = 30;
        in.P[c] = 20;
    }
    in.loads = std::move(loads);
    return in;
}

InputSet sized(InputSet in, float L, float B)
{
    in.L = L;
    in.B = B;
    return in;
}

} // namespace

TEST(BoundaryLoads, SymmetricBeamsGiveMirroredResults)
{
    struct Case {
        const char* name;
        InputSet in;
    } cases[] = {
        {"two loads on boundaries", beam(10, 20, {{200, 2.5f, 0, 0, 0}, {200, 7.5f, 0, 0, 0}})},
        {"the same loads inside sections", beam(10, 20, {{200, 2.4f, 0, 0, 0}, {200, 7.6f, 0, 0, 0}})},
        {"a load at mid-length of four sections", beam(1.5f, 4, {{100, 0.75f, 0, 0, 0}})},
        {"first and last inner boundary, both ends, moments",
         beam(6, 12, {{80, 0.5f, 0, 15, 0}, {80, 5.5f, 0, -15, 0}, {40, 0, 0, 0, 0}, {40, 6, 0, 0, 0}, {0, 3, 0, 0, 0}})},
        {"boundaries that the midpoints place a little off", beam(7, 12, {{60, 1.75f, 0, 0, 0}, {60, 5.25f, 0, 0, 0}, {90, 3.5f, 0, 0, 0}})},
        // Decimal lengths whose boundaries, typed, lie a rounding off every Single of them.
        {"1.1 m in 20", beam(1.1f, 20, {{200, 0.385f, 0, 0, 0}, {200, 0.715f, 0, 0, 0}})},
        {"7.05 m in 12", beam(7.05f, 12, {{200, 0.5875f, 0, 0, 0}, {200, 6.4625f, 0, 0, 0}})},
        {"3.029 m in 20", beam(3.029f, 20, {{200, 0.3029f, 0, 0, 0}, {200, 2.7261f, 0, 0, 0}})},
        {"33.3 m in 3", beam(33.3f, 3, {{200, 11.1f, 0, 0, 0}, {200, 22.2f, 0, 0, 0}})},
    };
    for (const Case& c : cases) {
        vb::ScriptedMessages boxes;
        MemorySink out;
        ASSERT_TRUE(computeRun(c.in, out, nullptr)) << c.name;
        EXPECT_TRUE(boxes.boxes().empty()) << c.name;
        expectMirroredStrip(out, out, 0, c.in.IT[0], c.in.L, c.in.B, c.name);
        EXPECT_NEAR(out.SPS, out.SP, 1e-5 * out.SP) << c.name; // no load is lost by halving
    }
}

TEST(BoundaryLoads, SymmetricPlatesGiveMirroredResults)
{
    struct Case {
        const char* name;
        InputSet in;
    } cases[] = {
        {"a central load on boundaries of both strips", plate(16, 12, {{500, 4, 3, 0, 0}})},
        {"a central load inside sections", plate(15, 11, {{500, 4, 3, 0, 0}})},
        {"on a boundary in x, inside a section in y", plate(16, 11, {{500, 4, 3, 0, 0}})},
        {"four loads on inner boundaries",
         plate(16, 12, {{100, 2, 1.5f, 0, 0}, {100, 6, 1.5f, 0, 0}, {100, 2, 4.5f, 0, 0}, {100, 6, 4.5f, 0, 0}})},
        {"loads on the edges' midpoints",
         plate(16, 12, {{60, 0, 3, 0, 0}, {60, 8, 3, 0, 0}, {60, 4, 0, 0, 0}, {60, 4, 6, 0, 0}})},
        {"7.05 m in 12 by 3.029 m in 10",
         sized(plate(12, 10, {{90, 0.5875f, 0.3029f, 0, 0}, {90, 6.4625f, 0.3029f, 0, 0}, {90, 0.5875f, 2.7261f, 0, 0},
                              {90, 6.4625f, 2.7261f, 0, 0}}),
               7.05f, 3.029f)},
        {"33.3 m in 30 by 1.1 m in 20",
         sized(plate(30, 20, {{90, 11.1f, 0.385f, 0, 0}, {90, 22.2f, 0.385f, 0, 0}, {90, 11.1f, 0.715f, 0, 0},
                              {90, 22.2f, 0.715f, 0, 0}}),
               33.3f, 1.1f)},
    };
    for (const Case& c : cases) {
        vb::ScriptedMessages boxes;
        MemorySink out;
        ASSERT_TRUE(computeRun(c.in, out, nullptr)) << c.name;
        EXPECT_TRUE(boxes.boxes().empty()) << c.name;
        expectMirroredStrip(out, out, 0, c.in.IT[0], c.in.L, c.in.B, c.name);
        expectMirroredStrip(out, out, 1, c.in.IT[1], c.in.B, c.in.L, c.name);
        expectMirroredGrid(out, out, c.in, {0, 1}, c.name);
    }
}

namespace {

// Loads inside sections, also a hair's breadth beside a boundary, and at the ends of the
// strips: forces, point moments, edge loads, bedding and load varying along the strip.
InputSet insideBeam()
{
    InputSet in = beam(6, 6, {{100, 1.4f, 0, 10, 0}, {60, 2.999f, 0, 0, 0}, {-30, 3.001f, 0, -6, 0},
                              {50, 0, 0, 0, 0}, {40, 6, 0, 0, 0}, {20, 4.5f, 0, 0, 0}});
    in.B = 1.2f;
    in.EI[0] = 500;
    in.KM[0] = 15;
    in.KM[1] = 25;
    in.P[0] = 10;
    in.P[1] = 20;
    in.edge[0] = {-5, 3, 4, -2};
    return in;
}

InputSet insidePlate()
{
    InputSet in = plate(4, 3, {{80, 1.3f, 0.4f, 5, -3}, {50, 2.999f, 2.2f, 0, 0}, {30, 0, 3, 0, 0}, {40, 3.5f, 1.001f, 0, 4}});
    in.L = 4;
    in.B = 3;
    in.EI[0] = 200;
    in.EI[1] = 300;
    const float km[4] = {10, 20, 30, 40}, p[4] = {5, 6, 7, 8};
    std::copy(km, km + 4, in.KM);
    std::copy(p, p + 4, in.P);
    in.edge[0] = {1, 0, 2, 0};
    return in;
}

void expectColumns(const std::vector<std::vector<double>>& got, const std::vector<std::vector<double>>& want,
                   const std::string& name)
{
    ASSERT_EQ(got.size(), want.size()) << name;
    for (std::size_t c = 0; c < want.front().size(); ++c) {
        double scale = 1e-30;
        for (const auto& row : want)
            scale = std::max(scale, std::fabs(row[c]));
        for (std::size_t r = 0; r < want.size(); ++r)
            EXPECT_NEAR(got[r][c], want[r][c], kRoundings * scale) << name << " row " << r << " column " << c;
    }
}

} // namespace

TEST(InsideLoads, GiveTheResultsTheyGaveBefore)
{
    vb::ScriptedMessages boxes;
    MemorySink b, p;
    ASSERT_TRUE(computeRun(insideBeam(), b, nullptr));
    ASSERT_TRUE(computeRun(insidePlate(), p, nullptr));
    EXPECT_TRUE(boxes.boxes().empty());

    // Per section P, F, S; per boundary Q, M (A2_2).
    const std::vector<std::vector<double>> beamWas = {
        {63, 4.13446712, -65.4623947, -5, 3},
        {115, 3.50766182, -61.384079, 7.96239805, 4.48119879},
        {77, 2.8712163, -55.0316391, -26.4868526, 3.55230522},
        {-11, 2.26351047, -47.1564674, -35.6218719, -27.502058},
        {41, 1.73676181, -39.0771408, 20.7012596, -39.9623642},
        {63, 1.27813494, -30.8882637, 25.6117344, -16.8058681},
        {0, 0, 0, 4, -2},
    };
    std::vector<std::vector<double>> beamIs;
    for (int i = 0; i <= 6; ++i) {
        const RowA2_2& q = b.a2_2.at({0, i});
        const RowA2_1 r = i < 6 ? b.a2_1.at({0, i}) : RowA2_1{0, 0, 0, 0, 0, 0};
        beamIs.push_back({r.P, r.F, r.S, q.Q, q.M});
    }
    expectColumns(beamIs, beamWas, "beam");
    EXPECT_NEAR(b.SP, 358.799988, 1e-4);
    EXPECT_NEAR(b.SPS, 358.800018, 1e-4);

    // Per grid point (x first) S, QX, QY, MX, MY.
    const std::vector<std::vector<double>> plateWas = {
        {19.450119, 4.73077106, -3.36398625, 0.474817663, 0},
        {21.1598969, 5.14663363, 3.14532089, 0.516556919, -4.01998281},
        {20.8349991, 5.06760979, 0, 0.508625448, 0},
        {22.1540031, -4.61146402, -3.83163548, 5.20558882, 0},
        {24.1014709, -5.01683903, 3.58257198, 5.66319084, -4.57882595},
        {23.7314053, -4.93980789, 0, 5.57623529, 0},
        {23.4848633, -3.12648559, -4.06181383, 2.17685008, 0},
        {25.5493202, -3.40132189, 3.79778814, 2.36820793, -4.85389042},
        {25.1570244, -3.3490963, 0, 2.33184552, 0},
        {23.8601875, 1.89927065, -4.12672806, -0.949635327, 0},
        {25.9576378, 2.06622767, 3.8584826, -1.03311384, -4.93146324},
        {25.5590725, 2.03450179, 0, -1.0172509, 0},
    };
    std::vector<std::vector<double>> plateIs;
    for (const auto& [key, r] : p.a3)
        plateIs.push_back({r.S, r.QX, r.QY, r.MX, r.MY});
    expectColumns(plateIs, plateWas, "plate");
    EXPECT_NEAR(p.SP, 281, 1e-4);
    EXPECT_NEAR(p.SPS, 281, 1e-4);
}

namespace {

// Lengths typed as decimals whose boundaries no Single holds exactly, with loads a
// millimetre beside such boundaries: inside sections.
InputSet insideDecimalBeam()
{
    InputSet in = beam(1.1f, 20, {{200, 0.384f, 0, 0, 0}, {150, 0.716f, 0, -8, 0}, {-40, 0.056f, 0, 5, 0},
                                  {25, 0.5f, 0, 0, 0}, {30, 1.1f, 0, 0, 0}});
    in.B = 1.3f;
    in.KM[1] = 35;
    in.edge[0] = {2, 0, -3, 1};
    return in;
}

InputSet insideDecimalPlate()
{
    InputSet in = plate(12, 10, {{300, 0.588f, 0.303f, 4, 0}, {120, 6.462f, 2.727f, 0, -6}, {80, 3.526f, 1.514f, 0, 0}});
    in.L = 7.05f;
    in.B = 3.029f;
    in.KM[2] = 45;
    return in;
}

} // namespace

TEST(InsideLoads, OfDecimalLengthsGiveTheResultsTheyGaveBefore)
{
    vb::ScriptedMessages boxes;
    MemorySink b, p;
    ASSERT_TRUE(computeRun(insideDecimalBeam(), b, nullptr));
    ASSERT_TRUE(computeRun(insideDecimalPlate(), p, nullptr));
    EXPECT_TRUE(boxes.boxes().empty());

    // Per section P, F, S; per boundary Q, M (A2_2).
    const std::vector<std::vector<double>> beamWas = {
        {3.57500005, 11.2834892, -229.901093, 36.363636, 0},
        {-36.4249992, 11.2510891, -237.67926, 216.264725, 6.94727993},
        {3.57500005, 11.2186489, -245.407974, 963.384644, 109.317711},
        {3.57500005, 11.1861134, -253.085831, 1158.79248, 167.677582},
        {3.57500005, 11.1534386, -260.711639, 1361.87842, 236.996033},
        {3.57500005, 11.1205702, -268.283783, 1572.58997, 317.693909},
        {203.574997, 11.08745, -275.800323, 1790.87378, 410.189178},
        {3.57500005, 11.0540371, -283.259735, -780.528809, 437.973633},
        {3.57500005, 11.0203333, -290.661316, -547.269165, 401.459198},
        {28.5750008, 10.9863605, -298.005035, -306.607819, 377.9776},
        {3.57500005, 10.9521332, -305.29068, -408.253143, 358.318909},
        {3.57500005, 10.9176617, -312.518066, -152.962448, 342.885468},
        {3.57500005, 10.8829536, -319.686768, 109.555641, 341.691803},
        {153.574997, 10.8480053, -326.796173, 379.242432, 355.133759},
        {3.57500005, 10.8128586, -333.847046, -1441.86353, 214.023529},
        {3.57500005, 10.7775898, -340.841309, -1158.0166, 142.52684},
        {3.57500005, 10.7422419, -347.78009, -867.175232, 86.8340607},
        {3.57500005, 10.7068462, -354.664337, -569.395142, 47.328373},
        {3.57500005, 10.6714268, -361.494598, -264.730865, 24.3899097},
        {33.5750008, 10.6359921, -368.27124, 46.763752, 18.3958149},
        {0, 0, 0, -54.5454559, 18.181818},
    };
    std::vector<std::vector<double>> beamIs;
    for (int i = 0; i <= 20; ++i) {
        const RowA2_2& q = b.a2_2.at({0, i});
        const RowA2_1 r = i < 20 ? b.a2_1.at({0, i}) : RowA2_1{0, 0, 0, 0, 0, 0};
        beamIs.push_back({r.P, r.F, r.S, q.Q, q.M});
    }
    expectColumns(beamIs, beamWas, "decimal beam");
    EXPECT_NEAR(b.SP, 430.000244, 1e-4);
    EXPECT_NEAR(b.SPS, 429.999969, 1e-4);

    // Every third grid point in both directions (x first): S, QX, QY, MX, MY.
    const std::vector<std::vector<double>> plateWas = {
        {106.614288, 45.9516411, 21.81633, 0, 0},
        {80.3899918, 34.6487541, -1.8654871, 0, -7.96962452},
        {61.0398254, 26.30867, 7.2965169, 0, -11.8105679},
        {59.4268761, 25.6134739, 0, 0, 1.47189021},
        {63.8450089, -3.6222384, 13.0645132, -17.8060818, 0},
        {48.1408272, -2.7312634, -1.11713028, -13.4262571, -4.77253866},
        {36.5531502, -2.07383823, 4.36945391, -10.1945076, -7.07265186},
        {35.5872498, -2.01903796, 0, -9.92512226, 0.881428242},
        {42.9239883, -9.08584785, 8.78347492, -2.36182022, 0},
        {32.365818, -6.85096884, -0.751063943, -1.78087473, -3.20865154},
        {24.5752487, -5.20191526, 2.9376514, -1.35221159, -4.75505352},
        {23.9258595, -5.06445694, 0, -1.31648004, 0.592597842},
        {50.2519341, 22.2644024, 10.2829828, -2.4743619, 0},
        {37.8912888, 16.7879486, -0.879284918, -1.8657341, -3.75642967},
        {28.7707138, 12.7470264, 3.43916488, -1.41664505, -5.56683254},
        {28.0104618, 12.4101925, 0, -1.37921083, 0.69376564},
    };
    std::vector<std::vector<double>> plateIs;
    for (const auto& [key, r] : p.a3)
        if (key.first % 3 == 0 && key.second % 3 == 0)
            plateIs.push_back({r.S, r.QX, r.QY, r.MX, r.MY});
    expectColumns(plateIs, plateWas, "decimal plate");
    EXPECT_NEAR(p.SP, 927.089233, 1e-3);
    EXPECT_NEAR(p.SPS, 927.088928, 1e-3);
}

namespace {

InputSet loadedAt(InputSet in, double x, double y)
{
    in.loads = {{200, float(x), float(y), 0, 0}};
    return in;
}

// A random length of up to three places between 1 m and 1000 m, as typed.
double randomLength(std::mt19937_64& random)
{
    const double log = std::uniform_real_distribution<double>(std::log(1e3), std::log(1e6))(random);
    return std::round(std::exp(log)) / 1000.0;
}

} // namespace

// A load near a boundary and its mirror image, each on a beam or plate of its own, give
// mirrored results. Near the end of a strip a Single holds fewer places than near its start,
// so the two positions are mirror images only to their roundings, and a load 1e-4 of a
// section beside a boundary must still be beside it in both.
TEST(BoundaryLoads, MirrorImagesNearABoundaryGiveMirroredResults)
{
    struct Pair {
        std::string name;
        InputSet in, mirror;
        int direction; // 0 mirrored in x, 1 in y
    };
    // 200 kN 0.3 mm beside boundary 915 of 916 sections of 72.63 m, and its mirror image
    // 0.3 mm beside boundary 1.
    InputSet example = beam(72.63f, 916, {});
    example.P[0] = example.P[1] = 0;
    std::vector<Pair> pairs{{"72.551 m and 0.079 m of 72.63 m in 916", loadedAt(example, 72.551, 0),
                             loadedAt(example, 0.079, 0), 0}};

    // On a boundary or 1e-4 of a section beside it (two roundings of the length where that
    // is more, as a Single holds no more there): beams, and plates mirrored in x and in y.
    std::mt19937_64 random(20270106);
    auto sections = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto near = [&](double length, int IT) {
        const float single = float(length);
        const double rounding = double(std::nextafter(single, 2 * single)) - single;
        const double apart = std::max(1e-4 * length / IT, 2 * rounding);
        return sections(1, IT - 1) * length / IT + (sections(0, 2) - 1) * apart;
    };
    for (int n = 0; n < 9; ++n) {
        const int direction = n % 3 == 2 ? 1 : 0;
        // Positions and their mirror images typed to a Double's precision.
        const double length[2] = {randomLength(random), n % 3 == 0 ? 1.0 : randomLength(random)};
        const int ITX = n % 3 == 0 ? sections(190, 1000) : sections(190, 300);
        InputSet in = n % 3 == 0 ? beam(float(length[0]), ITX, {})
                                 : sized(plate(ITX, sections(60, 150), {}), float(length[0]), float(length[1]));
        double at[2] = {near(length[0], in.IT[0]), in.plate() ? near(length[1], in.IT[1]) : 0};
        double mirror[2] = {at[0], at[1]};
        mirror[direction] = length[direction] - at[direction];
        const std::string name = std::string(in.plate() ? "plate " : "beam ") + std::to_string(in.L) + " by " +
                                 std::to_string(in.B) + " in " + std::to_string(in.IT[0]) + " by " +
                                 std::to_string(in.IT[1]) + " at " + std::to_string(at[0]) + ", " +
                                 std::to_string(at[1]) + " mirrored in " + (direction == 0 ? "x" : "y");
        pairs.push_back({name, loadedAt(in, at[0], at[1]), loadedAt(in, mirror[0], mirror[1]), direction});
    }

    for (const Pair& p : pairs) {
        vb::ScriptedMessages boxes;
        MemorySink out, mirrored;
        ASSERT_TRUE(computeRun(p.in, out, nullptr)) << p.name;
        ASSERT_TRUE(computeRun(p.mirror, mirrored, nullptr)) << p.name;
        EXPECT_TRUE(boxes.boxes().empty()) << p.name;
        if (!p.in.plate()) {
            expectMirroredStrip(out, mirrored, 0, p.in.IT[0], p.in.L, p.in.B, p.name);
            continue;
        }
        const int K = p.direction;
        expectMirroredStrip(out, mirrored, K, p.in.IT[K], K == 0 ? p.in.L : p.in.B, K == 0 ? p.in.B : p.in.L, p.name);
        expectMirroredGrid(out, mirrored, p.in, {K}, p.name);
    }
}
