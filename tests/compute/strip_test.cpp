#include "compute/decimalboundary.h"
#include "compute/strip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <charconv>
#include <numeric>
#include <random>
#include <string>
#include <cmath>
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
        {std::nextafter(1.0f, 0.0f), 10, 10, {0}},
        {std::nextafter(1.0f, 2.0f), 10, 10, {1}},
        {1.0001f, 10, 10, {1}},
        {9.0f, 10, 10, {8, 9}},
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

TEST(PointLoadSections, BoundaryIsTheRoundedOneOrTheOneTheMidpointsGive)
{
    // Many sections: the summed midpoints drift furthest from j·ℓ/IT.
    for (auto [length, IT] : {std::pair{10.0f, 1000}, std::pair{30.0f, 200}, std::pair{7.0f, 12}}) {
        const Strip bare = stripWithLoad(length, IT, -1);
        int drifted = 0;
        for (int b = 1; b < IT; ++b) {
            const float rounded = float(double(b) * length / IT);
            const float summed = bare.x[std::size_t(b - 1)] + bare.dx / 2.0f; // as the results list it
            drifted += rounded != summed;
            const float low = std::min(rounded, summed), high = std::max(rounded, summed);
            const std::vector<int> both{b - 1, b};
            for (float p : {rounded, summed})
                ASSERT_EQ(sectionsLoaded(stripWithLoad(length, IT, p)), both) << p << " of " << IT;
            ASSERT_EQ(sectionsLoaded(stripWithLoad(length, IT, std::nextafter(low, 0.0f))), std::vector<int>{b - 1})
                << b << " of " << IT;
            ASSERT_EQ(sectionsLoaded(stripWithLoad(length, IT, std::nextafter(high, length))), std::vector<int>{b})
                << b << " of " << IT;
        }
        EXPECT_GT(drifted, 0) << IT; // the case of two boundaries is there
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

namespace {

// The decimal digits·10^-places as text.
std::string decimalText(uint64_t digits, int places)
{
    std::string s = std::to_string(digits);
    if (int(s.size()) <= places)
        s.insert(0, std::size_t(places + 1 - int(s.size())), '0');
    s.insert(s.size() - std::size_t(places), ".");
    return s;
}

// As the input form stores a typed number: read as a Double, kept as a Single.
float typed(const std::string& text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return float(value);
}

} // namespace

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
        const Strip bare = stripWithLoad(typed(lengthText), IT, -1);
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
            ASSERT_EQ(compute::sectionsOf(position, typed(lengthText), bare.dx, bare.x).second, j)
                << decimalText(scaled, places) << " = " << j << "·" << lengthText << "/" << IT;
            const double width = double(thousandths) / 1000.0 / IT;
            const double exact = double(num) / 1000.0 / IT;
            // Beside it, the load goes where it went before: wholly to its side's section, or
            // halved where the Singles of the summed midpoints put the boundary that far off.
            // Beside is 1e-4 of a section, or four roundings of the position's Single where
            // that is more: near the end of a long strip 1e-4 of a section is about one.
            const double rounding = std::nextafter(position, 2 * position) - position;
            const double apart = std::max(1e-4 * width, 4 * rounding);
            for (auto [beside, section] : {std::pair{-apart, j - 1}, std::pair{apart, j}}) {
                const float at = float(exact + beside);
                const std::string where = std::to_string(beside) + " of a section beside " + std::to_string(j) + "·" +
                                          lengthText + "/" + std::to_string(IT);
                ASSERT_EQ(compute::decimalBoundary(at, typed(lengthText), IT), 0) << where;
                const compute::LoadSections got = compute::sectionsOf(at, typed(lengthText), bare.dx, bare.x);
                if (got.second < 0)
                    ASSERT_EQ(got.first, section) << where;
                else
                    ASSERT_EQ(got.second, j) << where;
            }
        }
    }
    EXPECT_GT(boundaries, 1000);
}
