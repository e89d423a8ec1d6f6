/*
 * Finds the place of a series label and, for a label on a segment, the angle that lets the text
 * follow the line.
 */
#include "draw3d/polyline.h"

#include <cmath>

namespace draw3d {

int16_t segmentAngle(const ViewPoints& v, int a, int b)
{
    const float run = v.x[b] - v.x[a];
    // With y downwards, start minus end makes a climb positive: (0, 10) to (10, 0) gives 45
    // degrees.
    const float rise = v.y[a] - v.y[b];
    if (run == 0.0f)
        return 90;
    const double deg = static_cast<float>(std::atan(static_cast<double>(rise / run))) / 0.017453292;
    return static_cast<int16_t>(std::nearbyint(deg));
}

std::optional<Label> labelPlace(const ViewPoints& v, int N, int16_t LAGETEXT)
{
    auto onSegment = [&](int a) -> std::optional<Label> {
        if (N < 1)
            return std::nullopt;
        return Label{(v.x[a] + v.x[a + 1]) / 2, (v.y[a] + v.y[a + 1]) / 2, 1, 2, segmentAngle(v, a, a + 1)};
    };
    // 0 to 4 refer to the last segment or point, 5 to 9 repeat them for the first; 10 takes the
    // middle segment, for N = 3 the one from point 1 to 2.
    switch (LAGETEXT) {
    case 0: return onSegment(N - 1);
    case 1: return Label{v.x[N], v.y[N], 1, 2, 0};
    case 2: return Label{v.x[N], v.y[N], 1, 0, 0};
    case 3: return Label{v.x[N] + 1.5f, v.y[N], 0, 1, 0};
    case 4: return Label{v.x[N] - 1, v.y[N], 2, 1, 0};
    case 5: return onSegment(0);
    case 6: return Label{v.x[0], v.y[0], 1, 2, 0};
    case 7: return Label{v.x[0], v.y[0], 1, 0, 0};
    case 8: return Label{v.x[0] + 1.5f, v.y[0], 0, 1, 0};
    case 9: return Label{v.x[0] - 1, v.y[0], 2, 1, 0};
    case 10: return onSegment(N / 2);
    default: return std::nullopt;
    }
}

} // namespace draw3d
