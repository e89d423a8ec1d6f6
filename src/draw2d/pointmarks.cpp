/*
 * Turns the numeric marking codes of a series into point indices, arrow directions and a colour,
 * and draws the point symbols. The first three functions compute from their arguments alone;
 * pointSymbol is the one that touches a device. It draws in the current fore colour, so a caller
 * that wants the series colour has to set it beforehand.
 */
#include "draw2d/pointmarks.h"

#include "platform/vb/runtime.h"

namespace draw2d {

using surface::OutputSurface;

std::vector<int> selectedPoints(int S, int count)
{
    std::vector<int> out;
    if (S == 0 || count < 1)
        return out;
    const int last = count - 1;
    if (S >= 3) {
        // S is a target, not an exact number of marks: 10 points with S = 4 give k = 3 and 0, 3,
        // 6, 9, but 11 points with S = 5 give 2.5, k = 2 and six marks.
        int k = static_cast<int>(vb::Round(static_cast<double>(last) / (S - 1)));
        // Happens when S far exceeds the points, as 2 / 9 for 3 points and S = 10; a step of 0
        // would never end the loop.
        if (k == 0)
            k = 1;
        for (int i = 0; i <= last; i += k)
            out.push_back(i);
    } else if (S == 1) {
        out.push_back(last);
    } else if (S == 2) {
        out.push_back(0);
        if (last > 0)
            out.push_back(last);
    } else if (S == -1) {
        out.push_back(0);
    } else {
        for (int i = 0; i <= last; ++i)
            out.push_back(i);
    }
    return out;
}

std::vector<std::pair<int, int>> arrowPairs(int N, int16_t LAGEPFEIL)
{
    std::vector<std::pair<int, int>> out;
    // N is the index of the last point, not the number of points.
    if (N < 1)
        return out;
    switch (LAGEPFEIL) {
    case 1: out = {{N - 1, N}}; break;
    case 2: out = {{1, 0}}; break;
    case 3: out = {{N - 1, N}, {1, 0}}; break;
    case 4: for (int i = 1; i <= N; ++i) out.push_back({i - 1, i}); break;
    case 5: for (int i = 1; i <= N; ++i) out.push_back({i, i - 1}); break;
    case 6:
        for (int i = 1; i <= N; ++i) {
            out.push_back({i - 1, i});
            out.push_back({i, i - 1});
        }
        break;
    default: break;
    }
    return out;
}

std::optional<int32_t> seriesColour(int PSTYP)
{
    static constexpr int palette[] = {1, 2, 3, 4, 5, 10, 9, 0};
    if (PSTYP < 0 || PSTYP > 7)
        return std::nullopt;
    return vb::QBColor(palette[PSTYP]);
}

void pointSymbol(OutputSurface& s, int shape, float px, float py)
{
    using surface::BoxKind;
    switch (shape) {
    case 0:
    case 6:
        s.line(px, py, px - 0.75f, py - 0.75f);
        s.line(px, py, px - 0.75f, py + 0.75f);
        s.line(px, py, px + 0.75f, py - 0.75f);
        s.line(px, py, px + 0.75f, py + 0.75f);
        if (shape == 6) {
            s.line(px - 0.75f, py, px + 0.75f, py);
            s.line(px, py - 0.75f, px, py + 0.75f);
        }
        break;
    case 1:
        s.line(px - 0.5f, py - 0.5f, px + 0.5f, py + 0.5f, {}, BoxKind::FilledBox);
        break;
    case 2:
        s.line(px - 0.5f, py - 0.5f, px + 0.5f, py + 0.5f, {}, BoxKind::Box);
        break;
    case 3:
        s.setFillColor(s.foreColor());
        s.setFillStyle(surface::fsSolid);
        s.circle(px, py, 0.7f);
        s.setFillStyle(surface::fsTransparent);
        s.setFillColor(vb::RGB(255, 255, 255));
        break;
    case 4:
        s.circle(px, py, 0.7f);
        break;
    case 5:
        s.line(px - 0.7f, py + 0.33f, px + 0.7f, py + 0.33f);
        // Relative moves from the end of the base line: (px + 0.7, py + 0.33) to the apex (px, py
        // - 0.67), then back to the start of the base, so the order of the three calls matters.
        s.lineTo(-0.7f, -1.0f, {}, BoxKind::None, true);
        s.lineTo(-0.7f, 1.0f, {}, BoxKind::None, true);
        break;
    default:
        break;
    }
}

} // namespace draw2d
