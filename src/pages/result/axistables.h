#pragma once
// The axis tables of the result page's diagrams: the page's x and y tables, built once per
// load and handed to the soil-pressure, settlement (x only), shear and moment diagrams,
// and the settlement diagram's own y tables.
#include "draw2d/geometry.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace pages::result {

using AxisTables = draw2d::geo::AxisTables;

struct PageAxisTables {
    AxisTables x, y;
};

// Both y tables go on past their presets by 1, 2 and 5 times the powers of ten: their
// bounds to this magnitude either side of 0, their ranges to twice it, so that any curve
// within these bounds finds an axis that holds it whole. Twice the largest bound is still a
// Single, as every axis end the drawing computes from a bound and a range must be.
constexpr double kLargestDiagramBound = 1e38;

// The ten page tables, in the order they are built.
PageAxisTables buildPageAxisTables();
// The y tables of the settlement diagram (GIT a copy of IT, ZL all 2).
AxisTables settlementYTables();

// The first value that lies beyond every axis the tables offer; nothing when an axis of
// theirs holds them all.
std::optional<float> valueBeyond(const AxisTables& t, const std::vector<float>& values);

// The bounds of the axis that a first build fits to data from lo to hi.
std::pair<float, float> fittedAxis(const AxisTables& t, float lo, float hi);

// The number format of the tick labels on a y axis from lo to hi: the diagram's own
// pattern while its labels hold at most the seven digits a Single gives; beyond, the
// Single's own text ("5E+14", drawn as a power of ten), as the settlement's labels are.
QString yLabelFormat(const QString& pattern, float lo, float hi);

} // namespace pages::result
