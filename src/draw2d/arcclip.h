#pragma once
// The geometry of a circle cut at a rectangular frame, in device millimetres (y downwards).
// A device angle phi names the point (xm + r cos phi, ym + r sin phi); it grows clockwise on
// the page. An arc is held as the device angles from `lo` up to `hi` (hi - lo <= 2 pi,
// lo in [0, 2 pi)); drawn on the page it runs counter-clockwise from hi down to lo.
#include "draw2d/geometry.h"

#include <optional>
#include <vector>

namespace draw2d::geo {

// Where the circle (xc, yc, rc) meets the vertical line x = c: the y values yc -/+ sqrt(D),
// a tangent giving two equal values; nothing when it misses.
std::optional<std::pair<float, float>> KREISSCHNITTV(float xc, float yc, float rc, float c);
// The same for the horizontal line y = c (x values).
std::optional<std::pair<float, float>> KREISSCHNITTH(float xc, float yc, float rc, float c);

struct ArcSpan {
    double lo = 0, hi = 0;
    bool operator==(const ArcSpan&) const = default;
};

// The parts of the circle that lie inside the frame (edges included), found from the
// crossings with the four edges sorted by angle: every part between two neighbouring
// crossings is kept when its middle lies inside. Corner crossings and tangent points
// count once. Ascending by lo; a circle wholly inside gives one span of 2 pi.
std::vector<ArcSpan> visibleArcs(float xm, float ym, double r, const ClipBox& frame);

// The pieces of `visible` that the requested arc covers, in the order of `visible`.
std::vector<ArcSpan> intersectArcs(const std::vector<ArcSpan>& visible, const ArcSpan& requested);

// The requested arc in device angles from the start H1 (drawn first) down to the end H2,
// each taken modulo 2 pi; equal ends and a sweep of a whole turn give the full circle.
ArcSpan requestedArc(double H1, double H2);

} // namespace draw2d::geo
