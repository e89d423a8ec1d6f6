#pragma once
// What the 2D and the 3D point series share: the colour of a series by its symbol type
// and the choice of the points that get a symbol or a number. The symbol shapes 0..6 are
// pointSymbol (markup.h), which the "s" groups of marked-up text draw too.
#include <cstdint>
#include <vector>

namespace draw2d {

// The foreground colour of a series of symbol type PSTYP: 0 blue, 1 green, 2 cyan, 3 red,
// 4 magenta, 5 light green, 6 light blue, 7 black; any other type keeps current.
int32_t seriesColour(int PSTYP, int32_t current);

// The indices of the points 0..N that are marked, by PSIT: 0 none; 1 the last; 2 the first
// and the last; -1 the first; any other negative value every point; 3 or more every K-th
// from the first, K = N / (PSIT - 1) rounded halves to even (at least 1), so the last
// point only when N is a multiple of K.
std::vector<int> selectedPoints(int N, int PSIT);

} // namespace draw2d
