#include "draw2d/arcclip.h"

#include <algorithm>
#include <cmath>

namespace draw2d::geo {

namespace {

constexpr double kTwoPi = 2 * 3.14159265358979323846;

// An angle in [0, 2 pi); within a millionth of a turn's end counts as 0, so that the
// single-precision 2 pi of the callers is a whole turn.
double wrap(double a)
{
    double w = std::fmod(a, kTwoPi);
    if (w < 0)
        w += kTwoPi;
    if (w >= kTwoPi - 1e-6 || w < 1e-6)
        w = 0;
    return w;
}

std::optional<std::pair<float, float>> crossing(float along, float across, float rc, float c)
{
    // The bracket is held in single precision.
    const float bracket = along * along + (c - across) * (c - across) - rc * rc;
    const float D = along * along - bracket;
    if (!(D >= 0))
        return std::nullopt;
    const float root = static_cast<float>(std::sqrt(static_cast<double>(D)));
    return std::make_pair(along - root, along + root);
}

} // namespace

std::optional<std::pair<float, float>> KREISSCHNITTV(float xc, float yc, float rc, float c)
{
    return crossing(yc, xc, rc, c);
}

std::optional<std::pair<float, float>> KREISSCHNITTH(float xc, float yc, float rc, float c)
{
    return crossing(xc, yc, rc, c);
}

std::vector<ArcSpan> visibleArcs(float xm, float ym, double r, const ClipBox& f)
{
    const float rc = static_cast<float>(r);
    std::vector<double> angles;
    auto add = [&](float x, float y) {
        angles.push_back(wrap(static_cast<double>(WINKEL(xm, ym, x, y))));
    };
    for (float c : {f.L, f.R})
        if (auto s = KREISSCHNITTV(xm, ym, rc, c))
            for (float y : {s->first, s->second})
                if (f.T <= y && y <= f.B)
                    add(c, y);
    for (float c : {f.T, f.B})
        if (auto s = KREISSCHNITTH(xm, ym, rc, c))
            for (float x : {s->first, s->second})
                if (f.L <= x && x <= f.R)
                    add(x, c);
    std::sort(angles.begin(), angles.end());
    // A corner is found from both of its edges, a tangent point twice: each counts once.
    std::vector<double> a;
    for (double v : angles)
        if (a.empty() || v - a.back() > 1e-6)
            a.push_back(v);
    if (a.size() > 1 && a.front() + kTwoPi - a.back() <= 1e-6)
        a.pop_back();

    auto inside = [&](double phi) {
        const double x = xm + r * std::cos(phi), y = ym + r * std::sin(phi);
        return f.L <= x && x <= f.R && f.T <= y && y <= f.B;
    };
    std::vector<ArcSpan> out;
    if (a.empty()) {
        if (inside(0))
            out.push_back({0, kTwoPi});
        return out;
    }
    // Parts between neighbouring crossings; the last one runs on through angle 0.
    for (size_t k = 0; k < a.size(); ++k) {
        const double lo = a[k];
        const double hi = k + 1 < a.size() ? a[k + 1] : a[0] + kTwoPi;
        if (!inside((lo + hi) / 2))
            continue;
        if (!out.empty() && out.back().hi == lo)
            out.back().hi = hi; // a tangent point inside joins its neighbours
        else
            out.push_back({lo, hi});
    }
    // The part through angle 0 may join the first one.
    if (out.size() > 1 && std::abs(out.back().hi - kTwoPi - out.front().lo) < 1e-9) {
        out.back().hi = out.front().hi + kTwoPi;
        out.erase(out.begin());
    }
    if (out.size() == 1 && out[0].hi - out[0].lo >= kTwoPi)
        out[0] = {0, kTwoPi};
    std::sort(out.begin(), out.end(), [](const ArcSpan& x, const ArcSpan& y) { return x.lo < y.lo; });
    return out;
}

ArcSpan requestedArc(double H1, double H2)
{
    const double lo = wrap(H2);
    double sweep = wrap(wrap(H1) - lo);
    if (sweep == 0)
        sweep = kTwoPi;
    return {lo, lo + sweep};
}

std::vector<ArcSpan> intersectArcs(const std::vector<ArcSpan>& visible, const ArcSpan& req)
{
    std::vector<ArcSpan> out;
    for (const ArcSpan& v : visible) {
        for (double shift : {-kTwoPi, 0.0, kTwoPi}) {
            const double lo = std::max(v.lo, req.lo + shift);
            const double hi = std::min(v.hi, req.hi + shift);
            if (hi - lo > 1e-9)
                out.push_back({lo, hi});
        }
    }
    return out;
}

} // namespace draw2d::geo
