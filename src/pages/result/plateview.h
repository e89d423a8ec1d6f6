#pragma once
// The plate's result view in picture 11, as numbers: which quantity BOA1 shows and how
// (axis title, title, z tables, strip direction, colour, legend row), the x tables of the
// plate axes, the strip step, and the polyline of one result strip.
#include "pages/result/axistables.h"
#include "pages/result/pagedata.h"

#include <QString>
#include <optional>

namespace pages::result {

struct PlateQuantity {
    QString ETEXTZ;      // z axis title
    QString title;       // picture title
    QString legend;      // label of the legend's result row
    QString unit;        // unit of the legend's value, from a blank
    bool alongY = false; // strips run along y (columns) instead of x (rows)
    int colour = 12;     // QBColor of the strips and the legend's sample line
};

// The quantity of BOA1 0 to 5; none for another value.
std::optional<PlateQuantity> plateQuantity(int16_t BOA1);
// The result grid that BOA1 shows (none outside 0 to 5), and its column of A3.
const Grid* shownGrid(const PageFields& f, int16_t BOA1);
QString shownColumn(int16_t BOA1);
// The largest magnitude over the grid, from 0.
float largestMagnitude(const Grid& g);
// Raises the overflow error when what the view draws holds a number without digits: the
// plate's size, bedding and loads, the grid's points and the quantity BOA1 shows.
void requirePlateViewData(const PageFields& f);
// The load scales of the view and its legend (E4 BM, SPMP, KMAL): a first build stores
// them from the bedding, the corner loads and the stored point loads; the fields then take
// what is stored.
void writeFirstPlateScales(Accessors& a, const PageFields& f);
void readPlateScales(Accessors& a, PageFields& f);

// The x tables of the plate axes: bounds, ranges, intervals and label steps of their own,
// the grid steps from the page's x tables.
AxisTables plateXTables(const AxisTables& pageX);
// The z tables of BOA1's quantity (GIT a copy of IT): its presets, the ranges and the upper
// bounds then continued to 10^30; none outside 0 to 5.
std::optional<AxisTables> plateZTables(int16_t BOA1);

// The spacing of the strips drawn: (last index / n) rounded halves to even, at least 1;
// 1 when n is 0.
int16_t stripStep(int16_t n, int16_t lastIndex);

// One result strip as a closed polyline on the plate: a staircase for the shear forces
// (3 · last + 2 points), the values joined by straight lines for the others (last + 3).
struct Strip {
    std::vector<float> x, y, z;
};
// The strip at row (strips along x) or column (along y) index of BOA1's quantity; empty
// outside 0 to 5 or for an index the grid does not hold.
Strip plateStrip(const PageFields& f, int16_t BOA1, int index);

} // namespace pages::result
