#include "compute/strip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <charconv>
#include <numeric>
#include <random>
#include <string>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

using compute::PointLoad;
using compute::Strip;
using compute::StripInput;

namespace {

constexpr float kForce = 8, kMoment = 4;

// A strip with nothing on it but one point load (force 8, moment 4), so that its
// lumped loads are that load's shares.
Strip stripWithLoad(float length, int IT, float position)
{
    StripInput in;
    in.IT = int16_t(IT);
    in.length = length;
    in.width = 1;
    in.EI = 1;
    in.loads = {PointLoad{kForce, position, kMoment}};
    return Strip(in);
}

// The sections that took the load: one with all of it, or two with half each; fails
// on any other share.
std::vector<int> sectionsLoaded(const Strip& s)
{
    std::vector<int> loaded;
    float force = 0, moment = 0;
    for (int i = 0; i < s.IT; ++i)
        if (s.F[std::size_t(i)] != 0 || s.Mp[std::size_t(i)] != 0) {
            loaded.push_back(i);
            force = s.F[std::size_t(i)];
            moment = s.Mp[std::size_t(i)];
        }
    const float share = loaded.size() == 2 ? 0.5f : 1.0f;
    for (int i : loaded) {
        EXPECT_EQ(s.F[std::size_t(i)], force) << "section " << i;
        EXPECT_EQ(s.Mp[std::size_t(i)], moment) << "section " << i;
    }
    if (!loaded.empty()) {
        EXPECT_EQ(force, share * kForce);
        EXPECT_EQ(moment, share * kMoment);
    }
    EXPECT_EQ(s.SP, kForce); // the total has the whole load, on the strip or not
    return loaded;
}

// The decimal digits·10^-places as text.
std::string decimalText(uint64_t digits, int places)
{
    std::string s = std::to_string(digits);
    if (int(s.size()) <= places)
        s.insert(0, std::size_t(places + 1 - int(s.size())), '0');
    s.insert(s.size() - std::size_t(places), ".");
    return s;
}

// A typed number as the input form reads it, as a Double, whatever the locale.
double decimal(const std::string& text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// As the input form stores a typed number: kept as a Single.
float typed(const std::string& text)
{
    return float(decimal(text));
}

// The spacing of Singles at v.
double roundingAt(double v)
{
    const float f = float(v);
    return double(std::nextafter(f, std::numeric_limits<float>::infinity())) - double(f);
}

} // namespace

TEST(PointLoadSections, InsideOneSectionOnABoundaryHalvesToBoth)
{
    struct Case {
        float position, length;
        int IT;
        std::vector<int> sections;
    } cases[] = {
        {0.0f, 10, 10, {0}}, // an end has one section only
        {0.5f, 10, 10, {0}},
        {1.0f, 10, 10, {0, 1}},
        {1.0001f, 10, 10, {1}},
        {9.0f, 10, 10, {8, 9}},
        // A Single step beside a boundary near the end is beside it; near the start a step is
        // finer than the Singles of its mirror image, which is stored as the boundary itself.
        {std::nextafter(9.0f, 0.0f), 10, 10, {8}},
        {std::nextafter(9.0f, 10.0f), 10, 10, {9}},
        {std::nextafter(1.0f, 0.0f), 10, 10, {0, 1}},
        {std::nextafter(1.0f, 2.0f), 10, 10, {0, 1}},
        {1.0f - 0x1p-20f, 10, 10, {0}}, // the mirror images of the two steps beside 9
        {1.0f + 0x1p-20f, 10, 10, {1}},
        {10.0f, 10, 10, {9}},
        {0.75f, 1.5f, 4, {1, 2}}, // mid-length of an even count
        {0.75f, 1.5f, 3, {1}},    // mid-length of an odd count
        {15.0f, 30, 200, {99, 100}},
        {0.15f, 30, 200, {0, 1}}, // the first and the last inner boundary
        {29.85f, 30, 200, {198, 199}},
        {-0.001f, 10, 10, {}}, // off the strip
        {10.001f, 10, 10, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sectionsLoaded(stripWithLoad(c.length, c.IT, c.position)), c.sections)
            << c.position << " on " << c.length << " in " << c.IT;
}

// The midpoints are summed in Single, so the boundaries the results list, x(j−1) + dx/2,
// drift from j·ℓ/IT, by up to a millimetre on 72.63 m in 916 sections. A load there lies
// inside a section, as its mirror image does; the Single nearest to j·ℓ/IT is the boundary.
TEST(PointLoadSections, TheBoundaryIsWhereTheSectionsMeetNotWhereTheMidpointsSumTo)
{
    struct Case {
        const char* length;
        int IT;
    } cases[] = {{"10", 1000}, {"30", 200}, {"72.63", 916}};
    for (const Case& c : cases) {
        const double exactLength = decimal(c.length);
        const float length = typed(c.length);
        const Strip bare = stripWithLoad(length, c.IT, -1);
        int drifted = 0;
        for (int b = 1; b < c.IT; ++b) {
            const double exact = b * exactLength / c.IT;
            ASSERT_EQ(sectionsLoaded(stripWithLoad(length, c.IT, float(exact))), (std::vector<int>{b - 1, b}))
                << b << " of " << c.IT;
            const float summed = bare.x[std::size_t(b - 1)] + bare.dx / 2.0f; // as the results list it
            if (std::fabs(summed - exact) <= 2 * roundingAt(exactLength))
                continue;
            ++drifted;
            ASSERT_EQ(sectionsLoaded(stripWithLoad(length, c.IT, summed)), std::vector<int>{summed < exact ? b - 1 : b})
                << summed << ", boundary " << b << " of " << c.IT;
        }
        EXPECT_GT(drifted, 0) << c.IT; // the case of a drifted boundary is there
    }
}

// A length and a position typed as decimals: the position lies on a boundary when it is
// j·ℓ/IT in decimal arithmetic, though neither Single of that boundary may be its Single.
TEST(PointLoadSections, ABoundaryInDecimalsIsSplit)
{
    struct Case {
        float length;
        int IT;
        float position;
        std::vector<int> sections;
    } cases[] = {
        {1.1f, 20, 0.385f, {6, 7}},       {1.1f, 20, 0.715f, {12, 13}},     // and its mirror
        {7.05f, 12, 0.5875f, {0, 1}},     {7.05f, 12, 6.4625f, {10, 11}},
        {3.029f, 20, 0.3029f, {1, 2}},    {3.029f, 20, 2.7261f, {17, 18}},
        {33.3f, 3, 11.1f, {0, 1}},        {33.3f, 3, 22.2f, {1, 2}},
        {123456.789f, 3, 41152.263f, {0, 1}}, // the length's three places are lost in its Single
        {1.1f, 20, 0.3849f, {6}},         {1.1f, 20, 0.3851f, {7}},         // a visible distance beside
    };
    for (const Case& c : cases)
        EXPECT_EQ(sectionsLoaded(stripWithLoad(c.length, c.IT, c.position)), c.sections)
            << c.position << " on " << c.length << " in " << c.IT;
}

// Lengths of up to three places from 0.1 m to 1000 km, any section count the form takes:
// every boundary that is a decimal is split, and a position a visible distance beside it
// is not.
TEST(PointLoadSections, EveryDecimalBoundaryOfADecimalLengthIsSplit)
{
    std::mt19937_64 random(20261213);
    int boundaries = 0;
    for (int n = 0; n < 400; ++n) {
        // Lengths of every size alike: thousandths drawn on a logarithmic scale.
        const double log = std::uniform_real_distribution<double>(std::log(100.0), std::log(1e9))(random);
        const uint64_t thousandths = uint64_t(std::exp(log));
        const int IT = std::uniform_int_distribution<int>(2, 1000)(random);
        const std::string lengthText = decimalText(thousandths, 3);
        for (int j = 1; j < IT; ++j) {
            // j·ℓ/IT = j·thousandths/IT thousandths: a decimal when the reduced denominator
            // has no prime but 2 and 5.
            const uint64_t num = uint64_t(j) * thousandths;
            uint64_t den = uint64_t(IT) / std::gcd(num, uint64_t(IT));
            int places = 3;
            uint64_t scaled = num / (uint64_t(IT) / den);
            while (den % 10 == 0 || den % 2 == 0 || den % 5 == 0) {
                const uint64_t f = den % 10 == 0 ? 1 : den % 2 == 0 ? 5 : 2;
                scaled *= f;
                den = den * f / 10;
                ++places;
            }
            if (den != 1)
                continue;
            ++boundaries;
            const float position = typed(decimalText(scaled, places));
            ASSERT_EQ(compute::sectionsOf(position, typed(lengthText), IT).second, j)
                << decimalText(scaled, places) << " = " << j << "·" << lengthText << "/" << IT;
            const double width = double(thousandths) / 1000.0 / IT;
            const double exact = double(num) / 1000.0 / IT;
            // Beside it, the load goes wholly to its side's section, or, within a few roundings
            // of the farther end's Single, halved on the boundary: near the start a load is
            // judged as its mirror image near the end. Beside is 1e-4 of a section, or four
            // roundings where that is more: near the end of a long strip 1e-4 of a section is
            // about one.
            const double length = double(thousandths) / 1000.0;
            const double own = std::max(1e-4 * width, 4 * roundingAt(exact));
            const double farther = std::max(1e-4 * width, 4 * roundingAt(std::max(exact, length - exact)));
            for (auto [beside, section] : {std::pair{-own, j - 1}, std::pair{own, j}, std::pair{-farther, j - 1},
                                           std::pair{farther, j}}) {
                const std::string where = std::to_string(beside) + " m beside " + std::to_string(j) + "·" + lengthText +
                                          "/" + std::to_string(IT);
                const compute::LoadSections got = compute::sectionsOf(float(exact + beside), typed(lengthText), IT);
                if (got.second < 0)
                    ASSERT_EQ(got.first, section) << where;
                else
                    ASSERT_TRUE(got.second == j && std::fabs(beside) < farther) << where;
            }
        }
    }
    EXPECT_GT(boundaries, 1000);
}

// A load and its mirror image go to mirrored sections, though near the end of a strip a
// Single holds fewer places than near its start.
TEST(PointLoadSections, ALoadAndItsMirrorImageGoToMirroredSections)
{
    struct Case {
        const char* length;
        int IT;
        const char* position;
        std::vector<int> sections;
    } cases[] = {
        // 0.3 mm beside boundary 915 and 1 at 72.5507 m and 0.0793 m: wholly inside.
        {"72.63", 916, "72.551", {915}},
        {"72.63", 916, "0.079", {0}},
        // On boundary 999 and 1, and 1e-4 of a section beside them: near the end of this
        // strip that is less than a rounding, and 1.0039948995 is the Single of 1.003995.
        {"1.005", 1000, "1.003995", {998, 999}},
        {"1.005", 1000, "0.001005", {0, 1}},
        {"1.005", 1000, "1.0039948995", {998, 999}},
        {"1.005", 1000, "0.0010051005", {0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sectionsLoaded(stripWithLoad(typed(c.length), c.IT, typed(c.position))), c.sections)
            << c.position << " on " << c.length << " in " << c.IT;
}

// Loads near a boundary and their mirror images, on lengths of up to three places from
// 0.1 m to 1000 km and in up to 1000 sections: on the boundary both are halved, beside it
// both go wholly to their own sides.
TEST(PointLoadSections, MirrorImagesNearABoundaryGoToMirroredSections)
{
    std::mt19937_64 random(20270105);
    constexpr int kTried = 20000;
    int tenThousandth = 0;
    for (int n = 0; n < kTried; ++n) {
        const double log = std::uniform_real_distribution<double>(std::log(100.0), std::log(1e9))(random);
        const uint64_t thousandths = uint64_t(std::exp(log));
        const int IT = std::uniform_int_distribution<int>(2, 1000)(random);
        const int j = std::uniform_int_distribution<int>(1, IT - 1)(random);
        const std::string lengthText = decimalText(thousandths, 3);
        const double length = double(thousandths) / 1000.0;
        const double boundary = j * length / IT;
        // Beside is 1e-4 of a section, or two roundings of the length where that is more:
        // near the end of a long strip a Single holds no more (see the case of 1.005 m above),
        // and the length itself is known only to its rounding.
        const double apart = std::max(1e-4 * length / IT, 2 * roundingAt(length));
        tenThousandth += apart == 1e-4 * length / IT;
        using Sections = std::pair<int, int>;
        const struct {
            double beside;
            Sections at, mirror;
        } near[] = {
            {0, {j - 1, j}, {IT - j - 1, IT - j}},
            {-apart, {j - 1, -1}, {IT - j, -1}},
            {apart, {j, -1}, {IT - j - 1, -1}},
        };
        for (const auto& c : near) {
            // Both typed to a Double's precision.
            const double position = boundary + c.beside;
            const compute::LoadSections at = compute::sectionsOf(float(position), typed(lengthText), IT);
            const compute::LoadSections mirror = compute::sectionsOf(float(length - position), typed(lengthText), IT);
            const std::string where = std::to_string(c.beside) + " m beside " + std::to_string(j) + "·" + lengthText +
                                      "/" + std::to_string(IT);
            ASSERT_EQ(Sections(at.first, at.second), c.at) << where;
            ASSERT_EQ(Sections(mirror.first, mirror.second), c.mirror) << where << ", mirrored";
        }
    }
    EXPECT_GT(tenThousandth, kTried / 2); // most are 1e-4 of a section apart
}
