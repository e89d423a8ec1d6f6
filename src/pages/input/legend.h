#pragma once
// The scale legend (picture 113) as plain data: per load scale, the label, the value that
// 10 mm of drawing stand for, and the sample colour.
#include "pages/input/structureview.h"

#include <QString>
#include <vector>

namespace pages::input {

// "10 / scale" with at most two decimals (halves to even), in the locale's shortest form,
// followed by the unit text. A scale of 0 raises division by zero.
QString legendValue(float scale, const QString& unit);

struct LegendRow {
    float y = 0;     // mm from the top; the row's texts are centred on it
    QString label;   // at x 4
    float scale = 0; // its value goes at x 40
    QString unit;
    int qbColour = 0; // sample line from x 27.5 to 37.5
};
std::vector<LegendRow> legendRows(const Scales& s);

} // namespace pages::input
