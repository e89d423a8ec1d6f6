#pragma once
// The figures that both report pages draw into the 3D view of a plate: the outline, the
// distributed load above the plate and the bedding below it, the point loads with their
// moment symbols and position crosses, and the section grid; and the two numbers they are
// drawn with, the z factor of the fitted view and the load scales of a first build.
//
// Every statement is one step of the caller's error scope, so a failing one shows the
// picture's own box; each function returns false once that box was answered Cancel.
#include <cstdint>
#include <span>
#include <vector>

namespace draw3d {
class cls3DGRAFIK;
}
namespace vb {
class ErrorScope;
}

namespace pages::plate {

// The plate in the x-y plane: length L along x, width B along y (m). Corner k of the
// corner lists: 0 (0, 0), 1 (L, 0), 2 (L, B), 3 (0, B).
struct Plate {
    float L = 0, B = 0;
};

// The point loads: the first count entries of the lists (position, load, moments).
struct PointLoads {
    std::span<const float> X, Y, P, MX, MY;
    int count = 0;
};

// Pen width (mm, 0 one pixel) of the corner posts under the load and bedding surfaces;
// the surfaces themselves are 0.4 mm wide on both pages.
struct FigurePens {
    float posts = 0.4f;
};

// The plate's edges at z 0, black, 0.4 mm, after the figures' font.
bool outline(vb::ErrorScope& s, draw3d::cls3DGRAFIK& g, const Plate& p);
// The distributed load PV(k) of the corners drawn PV · SPMP mm above the plate: the surface
// through the four corners and a post at each (light blue). A corner the list lacks is 0.
bool distributedLoad(vb::ErrorScope& s, draw3d::cls3DGRAFIK& g, const Plate& p,
                     std::span<const float> PV, float SPMP, float ZFAKTOR, const FigurePens& pens);
// The bedding modulus KM(k) drawn KM · BM mm below the plate (green).
bool bedding(vb::ErrorScope& s, draw3d::cls3DGRAFIK& g, const Plate& p, std::span<const float> KM,
             float BM, float ZFAKTOR, const FigurePens& pens);
// Each point load: an arrow of P · KMAL mm coming down onto the plate when P > 0, half
// circles for its moments (head by the sign) 2.5 mm above it, and a thin cross on the plate.
bool pointLoads(vb::ErrorScope& s, draw3d::cls3DGRAFIK& g, const Plate& p, const PointLoads& loads,
                float KMAL, float ZFAKTOR);
// The arrowhead (KREIS3D's LAGEPFEIL) of a moment's half circle: at its end (1) for a
// positive moment, at its start (2) for a negative one, in either plane.
int16_t momentHead(float M);

// The section boundaries on the plate, edges included; a direction with fewer than one
// section draws none.
bool sectionGrid(vb::ErrorScope& s, draw3d::cls3DGRAFIK& g, const Plate& p, int sectionsX, int sectionsY);

// Units of z per millimetre of vertical drawing distance in the fitted view, from the z
// bounds in use; a view where they lie level raises error 11.
float zFactor(draw3d::cls3DGRAFIK& g, float ZMIN, float ZMAX);
// The first build's scale (mm per unit) that draws the largest value 10 mm long; negative
// values do not count, and a largest value of 0 counts as 10.
float firstBuildScale(std::span<const float> values);

} // namespace pages::plate
