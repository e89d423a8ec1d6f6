#pragma once
// The 3D view as numbers: the picture settings of G0, the axonometric fit of the data box
// into the drawing area, the three orthographic views and the projections of a point, in
// single precision. Pure functions; a zero range divides by zero (vb::RtError 11).
#include "draw2d/geometry.h"

#include <array>
#include <cstdint>

namespace draw3d {

// The picture settings of a G0 row as the 3D engine holds them; the bounds are exponents
// on a logarithmic axis once the axes are drawn.
struct ViewSettings {
    int16_t OX = 0, OY = 110, OZ = 0; // axis angles to the horizontal, degrees
    float RL = 5, RR = 5, RO = 5, RU = 5;
    float XMIN = 0, XMAX = 0, YMIN = 0, YMAX = 0, ZMIN = 0, ZMAX = 0;
    float MX = 1, MY = 1; // drawn lengths of x and y relative to z
};

// Horizontal and vertical device-mm components of the full x, y and z axis; vertical
// components are positive upwards.
struct AxisVectors {
    float hx = 0, vx = 0, hy = 0, vy = 0, hz = 0, vz = 0;
};

// The fitted view: the axes, the device position of the corner (XMIN, YMIN, ZMIN), and the
// scale (drawn length of the z axis in the axonometric view, mm per unit in three views).
struct Fit {
    AxisVectors axes;
    float X0 = 0, Y0 = 0;
    float scale = 0;
};

using Division = draw2d::geo::AxisDivision;

// Where the picture lies on the device.
struct Window {
    float EXDL = 0, EYDO = 0, ELX = 0, ELY = 0;
};

// The axonometric fit: the box's extent touches the margins on one pair of sides and is
// centred between the other.
Fit fitAxonometric(const ViewSettings& v, const Window& w);
// The scale of the three views (plan, elevation above it, side view left of it).
float threeViewScale(const ViewSettings& v, const Window& w, int16_t EABSTAND);

// A point in axis coordinates to device mm in the axonometric view.
std::array<float, 2> projectAxonometric(const ViewSettings& v, const Fit& f, float X, float Y,
                                        float Z);
// A point to device mm in the plan (0), the elevation (1) and the side view (2).
struct ThreeViews {
    std::array<float, 3> XP{}, YP{};
};
ThreeViews projectThreeViews(const ViewSettings& v, const Window& w, float scale,
                             int16_t EABSTAND, float X, float Y, float Z);

// Base-10 logarithm as the 3D engine takes it: ln v x 0.43429 (a shortened factor), in
// double precision and stored as a Single; v <= 0 raises 5.
float log10of(double v);

} // namespace draw3d
