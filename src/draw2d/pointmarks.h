#pragma once
// What marks the points of a series, the same in the 2D and the 3D drawing object: which
// points get a symbol or a number, the seven symbol shapes, the series colour of a symbol
// type, and which segments get arrowheads.
#include "platform/surface/surface.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace draw2d {

// The indices of a series of `count` points that the selection S marks, ascending:
// 0 none; 1 the last; 2 the first and the last (only 0 for one point); -1 the first;
// -2 or less every point; 3 or more every k-th point from 0 with k = Round((count - 1) /
// (S - 1)), halves to even, 0 counting as 1.
std::vector<int> selectedPoints(int S, int count);

// The heads of LAGEPFEIL 1..6 on a series of points 0..N as (tail, tip) pairs of point
// indices, in drawing order; none for another value or for a single point.
std::vector<std::pair<int, int>> arrowPairs(int N, int16_t LAGEPFEIL);

// The series colour of a symbol type 0..7 (blue, green, cyan, red, magenta, light green,
// light blue, black); none for other types.
std::optional<int32_t> seriesColour(int PSTYP);

// The point symbol `shape` centred on (px, py) in user units, y downwards, in the device's
// ForeColor and pen, not clipped: 0 diagonal cross, 1 filled square, 2 open square,
// 3 filled circle (leaves FillStyle transparent, FillColor white), 4 open circle,
// 5 triangle, 6 star; other numbers draw nothing.
void pointSymbol(surface::OutputSurface& s, int shape, float px, float py);

} // namespace draw2d
