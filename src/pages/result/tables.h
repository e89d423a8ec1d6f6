#pragma once
// The cells of the result page's two tables: the general data (picture 13) and the extreme
// values (picture 16), three columns each: label, value, unit.
#include "draw2d/tabelle.h"
#include "pages/result/pagedata.h"
#include "platform/vb/variant.h"

#include <vector>

namespace pages::result {

// Cells (column, row) from 0; a cell never assigned is Empty and shows nothing.
using Cells = draw2d::TABELLENDATEN;

// The head of picture 13: "Allgemeine Daten" over all three columns.
Cells generalDataHead();
// The body of picture 13 for a beam (12 rows) or a plate (10 rows); other methods have no
// rows. Reads EI and IT by direction, bedding and load by end (beam) and the load sums
// through the page's accessors, at every call.
Cells generalDataBody(const PageFields& f, Accessors& a);
// The body of picture 16: largest and smallest stored value of each quantity, a beam's
// settlement, shear and moment (6 rows) or a plate's shears, moments, soil pressure and
// settlement (12 rows); other methods have no rows.
Cells extremeValuesBody(const PageFields& f);

// The largest and smallest element (the first element when the array is empty of others).
struct Extremes {
    float max = 0, min = 0;
};
Extremes extremesOf(const std::vector<float>& v);

} // namespace pages::result
