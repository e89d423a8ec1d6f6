// The lists of the diagram options dialog and the entries it preselects.
#include "pages/result/diagramlists.h"
#include "platform/vb/locale.h"
#include "support/errorof.h"

#include <gtest/gtest.h>

namespace {

using namespace pages::result;

// Pins the length and both ends of each list. The dialog's selections are indices, so an entry
// added or dropped in the middle would shift them without changing the ends.
TEST(DiagramLists, CountsAndTexts)
{
    // The entry texts follow the locale: under the German one the smallest settlement range reads
    // "0,01", with a comma.
    vb::LocaleScope locale(vb::Locale::german());
    struct Case {
        const char* name;
        BoundsAndRanges lists;
        size_t bounds, ranges;
        const char *firstBound, *lastBound, *firstRange, *lastRange;
    } cases[] = {
        {"x", xLists(), 38, 37, "0", "1000000", "2", "1000000"},
        {"diagram y", yLists(14), 233, 122, "-1E+38", "1E+38", "20", "2E+38"},
        {"settlement y", yLists(12), 225, 85, "-1E+38", "1E+38", "0,01", "2E+38"},
        {"forces and moments z", zLists(2), 122, 101, "-1000", "1E+30", "0,1", "1E+30"},
        {"soil pressure z", zLists(4), 116, 97, "-5000", "1E+30", "0,25", "1E+30"},
        {"settlement z", zLists(5), 131, 95, "-10000000000", "1E+30", "1", "1E+30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList b = entryTexts(c.lists.bounds), r = entryTexts(c.lists.ranges);
        // ASSERT, because front() and back() below must not be called on an empty list.
        ASSERT_EQ(size_t(b.size()), c.bounds);
        ASSERT_EQ(size_t(r.size()), c.ranges);
        EXPECT_EQ(b.front(), QString::fromUtf8(c.firstBound));
        EXPECT_EQ(b.back(), QString::fromUtf8(c.lastBound));
        EXPECT_EQ(r.front(), QString::fromUtf8(c.firstRange));
        EXPECT_EQ(r.back(), QString::fromUtf8(c.lastRange));
        // Ascending order matters to a search for the first entry not below a value: only then is
        // that entry also the nearest one.
        EXPECT_TRUE(std::is_sorted(c.lists.bounds.begin(), c.lists.bounds.end()));
    }
    const QStringList settlement = entryTexts(yLists(12).ranges);
    EXPECT_EQ(settlement[28], QStringLiteral("1E+15"));
    EXPECT_EQ(settlement[30], QStringLiteral("2E+20"));
    EXPECT_EQ(settlement[13], QStringLiteral("400")); // the list as it stands: 400, no 300
    EXPECT_EQ(yLists(11).bounds, yLists(15).bounds);
    // The spacing changes here: index 20 is 40 and index 21 is already 50. The ranges begin with 2
    // instead of 0, which is why 40 has index 19 there.
    EXPECT_EQ(entryTexts(xLists().bounds)[20], QStringLiteral("40"));
    EXPECT_EQ(entryTexts(xLists().bounds)[21], QStringLiteral("50"));
}

// The entry must equal the value; there is no rounding to a neighbour. A range of 0 to 45 falls
// between two entries and selects nothing.
TEST(DiagramLists, XAndYPreselectedByEqualValue)
{
    struct Case {
        const char* name;
        std::vector<double> entries;
        // A float is compared with double entries, so the match has to survive values without an
        // exact binary form, such as the range of 0.01 from -0.005 to 0.005.
        float reference;
        // -1 means no selection. A sum counts the entries before the presets first: 103 + 8 is
        // index 111.
        int index;
    } cases[] = {
        {"x range 0 to 40", xLists().ranges, rangeOf(0, 40), 19},
        {"x bound 0", xLists().bounds, 0, 0},
        {"x range 0 to 45", xLists().ranges, rangeOf(0, 45), -1},
        {"x range 0 to 1000", xLists().ranges, rangeOf(0, 1000), 27},
        {"x bound 80, where it always was", xLists().bounds, 80, 24},
        // The y bounds below -5000 stand before the presets' bounds.
        {"shear y bound -200", yLists(14).bounds, -200, 103 + 8},
        {"shear y range -200 to 300", yLists(14).ranges, rangeOf(-200, 300), 8},
        {"moment y bound -2E+15", yLists(15).bounds, -2e15f, 68},
        {"moment y range -2E+15 to 8E+15", yLists(15).ranges, rangeOf(-2e15f, 8e15f), 54},
        {"soil pressure y range 2E+38", yLists(11).ranges, rangeOf(-1e38f, 1e38f), 121},
        {"settlement range 1E+07", yLists(12).ranges, rangeOf(0, 1e7f), 24},
        {"settlement bound 1E+10", yLists(12).bounds, 1e10f, 84 + 56},
        {"settlement range 1E+15", yLists(12).ranges, 1e15f, 28},
        {"settlement range 1E+20", yLists(12).ranges, 1e20f, 29},
        {"settlement range 0.01", yLists(12).ranges, rangeOf(-0.005f, 0.005f), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(preselectEqual(c.entries, c.reference), c.index);
    }
}

// Unlike the x and y lists, a z value between two entries takes the next higher one: -12.5 selects
// the bound -10, which lies above the minimum, and a range of 180 selects 200.
TEST(DiagramLists, ZPreselectedByFirstEntryNotBelow)
{
    // The search works on the texts, so the locale has to be the same when they are made and when
    // they are read back; "0,1" is a number only with a decimal comma.
    vb::LocaleScope locale(vb::Locale::german());
    struct Case {
        const char* name;
        int16_t BOA1;
        float zmin, zmax;
        const char *range, *bound; // nullptr: no selection
    } cases[] = {
        {"moment", 3, -12.5f, 37.5f, "50", "-10"},
        {"soil pressure", 4, 0, 180, "200", "0"},
        {"settlement", 5, -180, 0, "200", "-150"},
        {"smallest range", 0, -0.05f, 0.05f, "0,1", "0"},
        {"range beyond the presets", 1, 0, 1500, "2000", "0"},
        {"bound beyond the presets", 4, 6000, 6001, "1", "10000"},
        {"range beyond the last", 5, 0, 3e30f, nullptr, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoundsAndRanges z = zLists(c.BOA1);
        const QStringList bounds = entryTexts(z.bounds), ranges = entryTexts(z.ranges);
        const int r = preselectNotBelow(ranges, rangeOf(c.zmin, c.zmax));
        const int b = preselectNotBelow(bounds, c.zmin);
        // No selection becomes an empty string on both sides, so an index of -1 is never used on
        // the list.
        EXPECT_EQ(r < 0 ? QString() : ranges[r], c.range ? QString::fromUtf8(c.range) : QString());
        EXPECT_EQ(b < 0 ? QString() : bounds[b], c.bound ? QString::fromUtf8(c.bound) : QString());
    }
}

TEST(DiagramLists, QuantityGroupsStripCountsAndScales)
{
    // The first four quantities, 0 to 3, share one list of ranges.
    for (int16_t i = 1; i < 4; ++i)
        EXPECT_EQ(zLists(i).ranges, zLists(0).ranges);
    // 5 is the last valid quantity; 6 raises error 9, subscript out of range.
    EXPECT_EQ(testsupport::errorOf([] { zLists(6); }), 9);
    EXPECT_EQ(stripCounts(4), (QStringList{"0", "1", "2", "3", "4"}));

    {
        // The block ends the German scope before the English one begins, so the two are not
        // nested.
        vb::LocaleScope locale(vb::Locale::german());
        // The text is 10 divided by the scale, with at most three decimals: 10 / 3 gives 3,333 and
        // 10 / 0.5 gives 20 without a decimal part.
        EXPECT_EQ(scaleText(3), QStringLiteral("3,333"));
        EXPECT_EQ(scaleText(0.5f), QStringLiteral("20"));
    }
    vb::LocaleScope locale(vb::Locale::english());
    EXPECT_EQ(scaleText(3), QStringLiteral("3.333"));
    // A scale of 0 has no such quotient and raises error 11, division by zero, instead of showing
    // an infinite value.
    EXPECT_EQ(testsupport::errorOf([] { scaleText(0); }), 11);
}

} // namespace
