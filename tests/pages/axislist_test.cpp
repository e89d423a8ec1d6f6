// Axis lists continued past their last entry.
#include "pages/axislist.h"

#include <gtest/gtest.h>

namespace {

using pages::continuedBothWaysTo;
using pages::continuedTo;

// Given entries stay even when off the series, like 30. Steps above the last one follow while they
// do not exceed the limit: up to 300 the list ends at 200, since 500 is too large and 300 is no
// step.
TEST(AxisList, ContinuedByOneTwoAndFiveTimesThePowersOfTen)
{
    struct Case {
        const char* name;
        std::vector<double> got, expected;
    } cases[] = {
        {"from a 1-2-5 value", continuedTo({1, 2, 5, 10}, 100), {1, 2, 5, 10, 20, 50, 100}},
        {"from between two", continuedTo({5, 30}, 300), {5, 30, 50, 100, 200}},
        {"nothing to add", continuedTo({100, 1e6}, 1e6), {100, 1e6}},
        {"empty", continuedTo({}, 5), {1, 2, 5}},
        {"both ways", continuedBothWaysTo({-25, 0, 10, 25}, 100), {-100, -50, -25, 0, 10, 25, 50, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
}

} // namespace
