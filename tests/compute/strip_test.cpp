#include "compute/strip.h"

#include <gtest/gtest.h>

#include <algorithm>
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
