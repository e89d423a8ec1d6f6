#include "compute/strip.h"

#include <gtest/gtest.h>

using compute::sectionOf;

TEST(SectionOf, EveryPositionInsideGoesToExactlyOneSection)
{
    struct Case {
        float position, length;
        int IT, expected;
    } cases[] = {
        {0.0f, 10, 10, 0},       // the start
        {0.5f, 10, 10, 0},
        {1.0f, 10, 10, 0},       // a boundary goes to its left section
        {1.0001f, 10, 10, 1},
        {10.0f, 10, 10, 9},      // the end
        {15.0f, 30, 200, 99},    // round position on a boundary
        {0.15f, 30, 200, 0},
        {29.85f, 30, 200, 198},
        {-0.001f, 10, 10, -1},   // off the strip
        {10.001f, 10, 10, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sectionOf(c.position, c.length, c.IT), c.expected) << c.position;
}
