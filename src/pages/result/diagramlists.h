#pragma once
// What the diagram options dialog offers in its lists and which entry it preselects: the
// x and y bounds and ranges of the diagrams, the z bounds and ranges of a plate quantity,
// the strip counts, and the load scales shown as the value that 10 mm of drawing stand for.
#include "pages/optionfields.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace pages::result {

struct BoundsAndRanges {
    std::vector<double> bounds, ranges;
};

// x of every picture (and y of a plate).
BoundsAndRanges xLists();
// y of a beam diagram: the settlement lists for picture 12, the diagram lists otherwise.
BoundsAndRanges yLists(int picture);

// The z lists of a plate quantity (BOA1 0 to 5), those the plate view draws with; another
// quantity raises 9.
BoundsAndRanges zLists(int16_t BOA1);

// The entries' texts: the general number text of each value (locale decimal separator).
QStringList entryTexts(const std::vector<double>& values);

// The range of a stored axis at single precision.
float rangeOf(float min, float max);

// The x and y boxes: the first entry equal to the reference as a single-precision value;
// -1 when none is.
int preselectEqual(const std::vector<double>& entries, float reference);
// The z boxes: the first entry whose text read back as a Single is not below the
// reference; -1 when none is.
int preselectNotBelow(const QStringList& entries, float reference);

// Strip counts 0 to IT.
QStringList stripCounts(int16_t IT);

// The scale fields are shown alike in both option dialogs.
using pages::scaleText;

} // namespace pages::result
