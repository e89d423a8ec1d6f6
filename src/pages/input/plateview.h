#pragma once
// The structure view of a plate (picture 111) in the 3D engine: the view a first drawing
// stores, the engine's settings, the load scales of a first drawing, and the edge loads and
// edge moments, which only this page draws. The figures both pages share come from
// pages/plate.
#include "pages/input/pagedata.h"
#include "pages/input/structureview.h"

#include <cstdint>

namespace draw3d { class cls3DGRAFIK; }
namespace store { class clsDATEN; }
namespace vb { class ErrorScope; }

namespace pages::input {

// G0 row 111 of a first drawing: x at 30°, y at 155°, z straight down, margins of 10 mm,
// and x and y L / B times as long as z. B 0 raises division by zero.
void writePlateViewDefaults(store::clsDATEN& G0, float L, float B);

// The engine's settings, in the order they are set: picture 111, axonometric, the bounds
// taken from the data on a first drawing, linear axes and their tables, titles, formats.
void setPlateEngine(draw3d::cls3DGRAFIK& g, int32_t ID, bool first);

// The scales of a first drawing: the largest value of each kind drawn 10 mm long (corner
// bedding and load, point load, edge load by its size); nothing above 0 counts as 10.
Scales firstPlateScales(const PageData& p);

// The arrowhead of an edge moment's half circle (1 at its end, 2 at its start) for the
// edges in the order M0(0), M0(1), MN(0), MN(1).
int16_t edgeMomentHead(int edge, float M);

// Edge loads as arrows onto the edge middles (a positive Q0 from below, a positive QN from
// above, each value · RM mm long) and edge moments as half circles about them; a value of
// 0 draws nothing. False once an error box was answered Cancel.
bool edgeLoads(vb::ErrorScope& s, draw3d::cls3DGRAFIK& g, const PageData& p, float RM, float ZFAKTOR);

} // namespace pages::input
