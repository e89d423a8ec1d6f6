#pragma once
// Where a recorded text lies on its surface, in millimetres, by the recording surface's own
// metrics: the corners of its turned box and whether they lie inside a rectangle.
#include "platform/surface/recording.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace testsupport {

struct TextBox {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// A Print call (level, from its current point) or a TextOut call (turned, from its pixel
// start on the surface s, in its user units).
inline TextBox textBox(const surface::RecordedCall& c, const surface::OutputSurface& s)
{
    const float W = float(surface::RecordingSurface::widthTwipsFor(c.font.size, c.text.size()) / surface::kTwipsPerMm);
    const float H = float(surface::RecordingSurface::heightTwipsFor(c.font.size) / surface::kTwipsPerMm);
    float x = c.x1, y = c.y1, a = 0;
    if (c.kind == surface::RecordedCall::TextOut) {
        x = float(s.scaleLeft() + c.pixelX / s.pixelsPerUnitX());
        y = float(s.scaleTop() + c.pixelY / s.pixelsPerUnitY());
        a = float(c.logFont.escapement / 10.0 * M_PI / 180.0);
    }
    const float co = std::cos(a), si = std::sin(a);
    const float xs[] = {x, x + W * co, x + H * si, x + W * co + H * si};
    const float ys[] = {y, y - W * si, y + H * co, y - W * si + H * co};
    return {*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4),
            *std::max_element(ys, ys + 4)};
}

inline bool inside(const TextBox& b, const surface::ClipRect& r, float tolerance = 1e-3f)
{
    return b.left >= r.left - tolerance && b.top >= r.top - tolerance && b.right <= r.left + r.width + tolerance
           && b.bottom <= r.top + r.height + tolerance;
}

} // namespace testsupport
