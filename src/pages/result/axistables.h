#pragma once
// The axis tables of the result page's diagrams: the page's x and y tables, built once per
// load and handed to the soil-pressure, settlement (x only), shear and moment diagrams,
// and the settlement diagram's own y tables.
#include "draw2d/geometry.h"

namespace pages::result {

using AxisTables = draw2d::geo::AxisTables;

struct PageAxisTables {
    AxisTables x, y;
};

// The ten page tables, in the order they are built.
PageAxisTables buildPageAxisTables();
// The y tables of the settlement diagram (GIT a copy of IT, ZL all 2).
AxisTables settlementYTables();

} // namespace pages::result
