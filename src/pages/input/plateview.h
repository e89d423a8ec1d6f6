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
// and x and y as many times as long as z as the plate's longer side is than its shorter
// (L / B for a plate no wider than long): the z axis, which spans the longer side, is drawn
// as long as the shorter one. A side of 0 raises division by zero.
void writePlateViewDefaults(store::clsDATEN& G0, float L, float B);

// The engine's settings, in the order they are set: picture 111, axonometric, the bounds
// taken from the data at every drawing (the plate as it is stored now, never the bounds of
// an earlier size), linear axes and their tables, titles, formats.
void setPlateEngine(draw3d::cls3DGRAFIK& g, int32_t ID);

// The scales of a first drawing: the largest value of each kind drawn 10 mm long (corner
// bedding and load, point load, edge load by its size); nothing above 0 counts as 10.
Scales firstPlateScales(const PageData& p);

// Each edge value drawn at its edge's middle as the point load and point moment it is in
// the computation (startEdgePoint, endEdgePoint): the load as an arrow |value| · RM mm long
// onto the plate, from above where it pushes down (a negative Q0, a positive QN) and from
// below where it lifts; the moment as the half circle of a point moment (in the x-z plane
// for the edges x = 0 and x = L, in the y-z plane for y = 0 and y = B) with that point
// moment's arrowhead, centred on the edge. A value of 0 draws nothing. False once an error
// box was answered Cancel.
bool edgeLoads(vb::ErrorScope& s, draw3d::cls3DGRAFIK& g, const PageData& p, float RM, float ZFAKTOR);

} // namespace pages::input
