// The point choice and the colours that the 2D and 3D point series share.
#include "draw2d/series.h"
#include "platform/vb/runtime.h"

#include <gtest/gtest.h>

using namespace draw2d;

TEST(Series, PointsMarkedByPsit)
{
    struct Case {
        int N, PSIT;
        std::vector<int> points;
    };
    const Case cases[] = {
        {10, 0, {}},
        {10, 3, {0, 5, 10}},
        {10, 4, {0, 3, 6, 9}},      // K = 3.33 -> 3: the last point is not a multiple
        {11, 3, {0, 6}},            // K = 5.5 -> 6 (halves to even)
        {12, 3, {0, 6, 12}},
        {5, 3, {0, 2, 4}},          // K = 2.5 -> 2
        {2, 6, {0, 1, 2}},          // K = 0.4 -> 0 -> 1
        {4, 5, {0, 1, 2, 3, 4}},    // PSIT = number of points: every point
        {7, 1, {7}},
        {7, 2, {0, 7}},
        {7, -1, {0}},
        {3, -2, {0, 1, 2, 3}},
        {0, 2, {0}},                // a single point
        {0, 1, {0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(selectedPoints(c.N, c.PSIT), c.points) << c.N << " " << c.PSIT;
}

TEST(Series, ColourBySymbolTypeOrTheCurrentOne)
{
    const int console[] = {1, 2, 3, 4, 5, 10, 9, 0};
    for (int t = 0; t <= 7; ++t)
        EXPECT_EQ(seriesColour(t, 12345), vb::QBColor(console[t])) << t;
    EXPECT_EQ(seriesColour(8, 12345), 12345);
    EXPECT_EQ(seriesColour(-1, 12345), 12345);
}
