#pragma once
// Where a projected point series puts its label, on the device positions of its points
// 0..N in one view (its arrowheads follow draw2d::arrowPairs).
#include <cstdint>
#include <optional>
#include <vector>

namespace draw3d {

// One view of a projected series: device mm of points 0..N (y downwards).
struct ViewPoints {
    std::vector<float> x, y;
};

// The angle of the segment a -> b in whole degrees (halves to even), upwards positive,
// within -90..90; 90 for a vertical segment.
int16_t segmentAngle(const ViewPoints& v, int a, int b);

struct Label {
    float x, y;
    int16_t ARX, ARY, AL;
};
// Where LAGETEXT 0..10 puts the label; nothing for another value or, on a single point,
// for a position on a segment (0, 5, 10).
std::optional<Label> labelPlace(const ViewPoints& v, int N, int16_t LAGETEXT);

} // namespace draw3d
