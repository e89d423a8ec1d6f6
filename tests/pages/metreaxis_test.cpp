// The metre axis: its first entries as they always were, its continuation to the longest
// length, and an axis fitted to every length the input form takes that reaches that length.
#include "draw2d/geometry.h"
#include "pages/metreaxis.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using pages::metreBounds;
using pages::metreRanges;

TEST(MetreAxis, TheFirstEntriesStayWhereTheyWere)
{
    // A dialog may have stored an index into these lists: 0 to 80 keep their places.
    std::vector<double> before;
    for (int m = 0; m <= 40; m += 2)
        before.push_back(m);
    for (int m : {50, 60, 70, 80})
        before.push_back(m);
    const std::vector<double> b = metreBounds();
    ASSERT_GT(b.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), b.begin()));
    EXPECT_EQ(std::vector<double>(b.begin() + 25, b.end()),
              (std::vector<double>{100, 200, 500, 1e3, 2e3, 5e3, 1e4, 2e4, 5e4, 1e5, 2e5, 5e5, 1e6}));
    EXPECT_EQ(metreRanges(), std::vector<double>(b.begin() + 1, b.end()));
}

// The result diagrams' x axis (4 intervals per range, as every page takes it), fitted to a
// beam from 0 to L: the axis ends at the first bound at or above L.
TEST(MetreAxis, EveryLengthTheFormTakesGetsAnAxisThatReachesIt)
{
    draw2d::geo::AxisTables t;
    t.MIN = metreBounds();
    t.DIFF = metreRanges();
    t.IT.assign(t.DIFF.size(), 4);
    t.GIT = t.IT;
    t.ZL.assign(t.DIFF.size(), 2);
    struct Case {
        float length, end;
    } cases[] = {{0.1f, 2},    {2, 2},       {39.5f, 40},  {41, 50},    {80, 80},      {80.5f, 100},
                 {100, 100},   {100.5f, 200}, {250, 500},   {1000, 1000}, {12345, 20000}, {999999, 1e6},
                 {1e6f, 1e6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        float MIN = 0, MAX = 0;
        draw2d::geo::AxisDivision d;
        draw2d::geo::ACHSTEILUNG(-1, true, true, 0, {0, c.length}, MIN, MAX, d, t);
        EXPECT_EQ(MIN, 0);
        EXPECT_EQ(MAX, c.end);
        EXPECT_GE(MAX, c.length);
        ASSERT_EQ(d.IT, 4);
        EXPECT_FLOAT_EQ(d.T.back(), c.end);
    }
}

} // namespace
