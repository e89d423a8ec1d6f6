/*
 * Turns the axis tables into the lists a dialog offers and finds the entry that matches a stored
 * axis. A table's MIN becomes the bounds and its DIFF the ranges, entryTexts() makes texts of them
 * in the same order, and both preselect functions return an index into that order, so it serves
 * for the list box as well.
 */
#include "pages/result/diagramlists.h"

#include "pages/result/axistables.h"
#include "pages/result/plateview.h"
#include "platform/vb/rterror.h"
#include "platform/vb/runtime.h"
#include "platform/vb/variant.h"

namespace pages::result {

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

BoundsAndRanges zLists(int16_t BOA1)
{
    const std::optional<AxisTables> t = plateZTables(BOA1);
    if (!t)
        throw vb::RtError(vb::err::Subscript);
    return {t->MIN, t->DIFF};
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
    // Each entry is narrowed before comparing: a double 0.1 never equals the Single 0.1 widened to
    // double, but float(0.1) does.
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
