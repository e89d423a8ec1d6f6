#include "pages/result/diagramlists.h"

#include "pages/result/axistables.h"
#include "platform/vb/rterror.h"
#include "platform/vb/runtime.h"
#include "platform/vb/variant.h"

namespace pages::result {

namespace {

// A range list and its bounds: the ranges negated in reverse order, 0, the ranges.
BoundsAndRanges symmetric(std::vector<double> ranges)
{
    BoundsAndRanges l;
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it)
        l.bounds.push_back(-*it);
    l.bounds.push_back(0);
    l.bounds.insert(l.bounds.end(), ranges.begin(), ranges.end());
    l.ranges = std::move(ranges);
    return l;
}

} // namespace

BoundsAndRanges xLists()
{
    const PageAxisTables t = buildPageAxisTables();
    return {t.x.MIN, t.x.DIFF};
}

BoundsAndRanges yLists(int picture)
{
    // The same values as the tables the page draws with, so that every bound the drawing
    // writes back is an entry.
    if (picture == 12) {
        const AxisTables s = settlementYTables();
        return {s.MIN, s.DIFF};
    }
    const PageAxisTables t = buildPageAxisTables();
    return {t.y.MIN, t.y.DIFF};
}

ZGroup zGroup(int16_t BOA1)
{
    if (BOA1 >= 0 && BOA1 <= 3)
        return ZGroup::ForcesAndMoments;
    if (BOA1 == 4)
        return ZGroup::SoilPressure;
    if (BOA1 == 5)
        return ZGroup::Settlement;
    throw vb::RtError(vb::err::Subscript);
}

BoundsAndRanges zLists(ZGroup group)
{
    switch (group) {
    case ZGroup::ForcesAndMoments:
        return symmetric({0.1, 0.2, 0.5, 1, 2, 3, 4, 5, 6, 7, 8, 10, 50, 100, 150, 200, 250, 500, 750, 1000});
    case ZGroup::SoilPressure:
        return symmetric({0.25, 0.5, 1, 2.5, 5, 10, 20, 50, 100, 200, 300, 400, 500, 600, 700, 800, 1000, 5000});
    case ZGroup::Settlement:
        break;
    }
    return symmetric({1,    5,    10,   25,   50,   75,   100,  150,  200,  250,  300, 400,
                      500,  600,  700,  800,  900,  1000, 2000, 3000, 4000, 5000, 1e4, 5e4,
                      1e5,  5e5,  1e6,  5e6,  1e7,  5e7,  1e8,  5e8,  1e9,  5e9,  1e10});
}

QStringList entryTexts(const std::vector<double>& values)
{
    QStringList l;
    l.reserve(qsizetype(values.size()));
    for (double v : values)
        l << vb::CStr(vb::Variant(v));
    return l;
}

float rangeOf(float min, float max)
{
    return float(double(max) - double(min));
}

int preselectEqual(const std::vector<double>& entries, float reference)
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (float(entries[i]) == reference)
            return int(i);
    return -1;
}

int preselectNotBelow(const QStringList& entries, float reference)
{
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (vb::CSng(vb::Variant(entries[i])) >= reference)
            return int(i);
    return -1;
}

QStringList stripCounts(int16_t IT)
{
    QStringList l;
    for (int i = 0; i <= IT; ++i)
        l << QString::number(i);
    return l;
}

} // namespace pages::result
