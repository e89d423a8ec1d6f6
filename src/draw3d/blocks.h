#pragma once
// Regression-plane blocks: planes z = A + B lg y + C lg x over a rectangle, drawn as wire
// blocks on the floor of the axonometric box. The point set of one plane as numbers.
#include "draw3d/view.h"

#include <array>

namespace draw3d {

// The G4 values of a picture.
struct PlaneBlock {
    float A1 = 0, B1 = 0, C1 = 0, A2 = 0, B2 = 0, C2 = 0;
    float XMINB = 0, XMAXB = 0, YMINB = 0, YMAXB = 0;
};

// Twelve points of one plane: floor corners 0..3, roof corners 4..7 above them, and the
// points 8, 9 on the wall x = XMIN and 10, 11 on the wall y = YMIN.
struct BlockPoints {
    std::array<float, 12> X{}, Y{}, Z{};
};
BlockPoints BLOCKPUNKTE(float A, float B, float C, const PlaneBlock& g, const ViewSettings& box);

} // namespace draw3d
