#include "pages/plate/figures.h"

#include "draw3d/grafik3d.h"
#include "platform/surface/surface.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/runtime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace pages::plate {

namespace {

const QString kArial = QStringLiteral("Arial");
constexpr float kWide = 0.4f;

std::array<float, 2> corner(const Plate& p, int k)
{
    switch (k) {
    case 1: return {p.L, 0};
    case 2: return {p.L, p.B};
    case 3: return {0, p.B};
    default: return {0, 0};
    }
}

// A list read as the page holds it: an entry it lacks is error 9.
float at(std::span<const float> v, size_t i)
{
    if (i >= v.size())
        vb::raise(vb::err::Subscript);
    return v[i];
}

// A corner that the input set does not hold (a structure with two ends read as a plate)
// stands at 0, as a missing row reads.
float cornerValue(std::span<const float> v, int k)
{
    return size_t(k) < v.size() ? v[size_t(k)] : 0.0f;
}

// A load as the input set stores it (table.column, key and index) and the E4 scale it is
// drawn with.
struct LoadName {
    const char *column, *key, *scale;
};

// Runs draw, a figure of the load value(index) standing on the plate at (x, y). An overflow
// while that foot lies within the surface's reach comes from the figure's length, value ·
// scale mm (a large load at a fine scale): it is raised again naming the load and the scale.
void namingTheLoad(draw3d::cls3DGRAFIK& g, float x, float y, const LoadName& n, int index, float value, float scale,
                   const std::function<void()>& draw)
{
    try {
        draw();
    } catch (const vb::RtError& e) {
        float xp = 0, yp = 0;
        g.KOORDTRANSAXO(x, y, 0, xp, yp);
        const bool footReached = std::fabs(xp) <= surface::kFarthestMm && std::fabs(yp) <= surface::kFarthestMm;
        if (e.number() != vb::err::Overflow || !footReached)
            throw;
        const auto number = [](float v) { return QString::number(double(v), 'g', 7); };
        throw vb::RtError(vb::err::Overflow, vb::RtError::standardDescription(vb::err::Overflow)
                                                 + QStringLiteral(" (%1, %2 %3: %4, E4.%5: %6)")
                                                       .arg(QString::fromLatin1(n.column), QString::fromLatin1(n.key))
                                                       .arg(index)
                                                       .arg(number(value), QString::fromLatin1(n.scale), number(scale)))
            .reaching(e.reach());
    }
}

// A surface through the four corners at z = sign · value(k) · scale · ZFAKTOR and a post
// from the plate up or down to each of its corners.
bool cornerSurface(vb::ErrorScope& s, draw3d::cls3DGRAFIK& g, const Plate& p, std::span<const float> value,
                   float scale, float ZFAKTOR, float sign, int colour, const FigurePens& pens, const LoadName& name)
{
    auto z = [&](int k) { return sign * cornerValue(value, k) * scale * ZFAKTOR; };
    // The surface reaches farthest at its largest corner: that one is named.
    int largest = 0;
    for (int k = 1; k < 4; ++k)
        if (std::fabs(cornerValue(value, k)) > std::fabs(cornerValue(value, largest)))
            largest = k;
    const auto named = [&](int k, const std::function<void()>& draw) {
        const auto c = corner(p, k);
        namingTheLoad(g, c[0], c[1], name, k, cornerValue(value, k), scale, draw);
    };
    if (!s.run({[&] { g.SCHRIFTEINSTELLUNGEN(kArial, 9); },
                [&] { g.LINIENEINSTELLUNGEN(0, kWide, vb::QBColor(colour)); },
                [&] {
                    std::vector<float> x, y, zs;
                    for (int k : {0, 1, 2, 3, 0}) {
                        const auto c = corner(p, k);
                        x.push_back(c[0]);
                        y.push_back(c[1]);
                        zs.push_back(z(k));
                    }
                    named(largest, [&] { g.POLYGON3D(x, y, zs); });
                },
                [&] {
                    if (pens.posts != kWide)
                        g.LINIENEINSTELLUNGEN(0, pens.posts, vb::QBColor(colour));
                }}))
        return false;
    for (int k = 0; k < 4; ++k) {
        if (!s.step([&] {
                const auto c = corner(p, k);
                named(k, [&] { g.POLYGON3D({c[0], c[0]}, {c[1], c[1]}, {0, z(k)}); });
            }))
            return false;
    }
    return true;
}

// A load placed so far off the plate that its drawing would leave any page raises the
// overflow, naming the position; drawing it would fail on every figure of the load.
void requireReachable(draw3d::cls3DGRAFIK& g, const Plate& p, const PointLoads& loads, size_t i)
{
    const float x = at(loads.X, i), y = at(loads.Y, i);
    float xp = 0, yp = 0;
    g.KOORDTRANSAXO(x, y, 0, xp, yp);
    // Half the reach: the load's arrow, moments and cross lie around the point.
    const double reach = surface::kFarthestMm / 2;
    if (std::fabs(double(xp)) <= reach && std::fabs(double(yp)) <= reach)
        return;
    const auto off = [](float v, float length) { return std::fabs(double(v) - length / 2.0) / std::max(1.0f, length); };
    const bool alongX = off(x, p.L) >= off(y, p.B);
    throw vb::RtError(vb::err::Overflow,
                      vb::RtError::standardDescription(vb::err::Overflow)
                          + QStringLiteral(" (E3.%1, I1 %2: %3)")
                                .arg(alongX ? QStringLiteral("X") : QStringLiteral("Y"))
                                .arg(i)
                                .arg(QString::number(double(alongX ? x : y), 'g', 7)));
}

} // namespace

bool outline(vb::ErrorScope& s, draw3d::cls3DGRAFIK& g, const Plate& p)
{
    return s.run({[&] { g.SCHRIFTEINSTELLUNGEN(kArial, 9); },
                  [&] { g.LINIENEINSTELLUNGEN(0, kWide, vb::QBColor(0)); },
                  [&] { g.POLYGON3D({0, p.L, p.L, 0, 0}, {0, 0, p.B, p.B, 0}, {0, 0, 0, 0, 0}); }});
}

bool distributedLoad(vb::ErrorScope& s, draw3d::cls3DGRAFIK& g, const Plate& p, std::span<const float> PV,
                     float SPMP, float ZFAKTOR, const FigurePens& pens)
{
    return cornerSurface(s, g, p, PV, SPMP, ZFAKTOR, -1, 9, pens, {"E2_2.P", "K", "SPMP"});
}

bool bedding(vb::ErrorScope& s, draw3d::cls3DGRAFIK& g, const Plate& p, std::span<const float> KM, float BM,
             float ZFAKTOR, const FigurePens& pens)
{
    return cornerSurface(s, g, p, KM, BM, ZFAKTOR, 1, 2, pens, {"E2_2.KM", "K", "BM"});
}

bool pointLoads(vb::ErrorScope& s, draw3d::cls3DGRAFIK& g, const Plate& p, const PointLoads& loads, float KMAL,
                float ZFAKTOR)
{
    if (!s.step([&] { g.SCHRIFTEINSTELLUNGEN(kArial, 9); }))
        return false;
    for (int n = 0; n < loads.count; ++n) {
        const size_t i = size_t(n);
        // One box for such a load, and the picture's figures end.
        try {
            requireReachable(g, p, loads, i);
        } catch (const vb::RtError& e) {
            s.show(e);
            return false;
        }
        // The head of a moment shows its sense: at the end of the arc for a positive one.
        auto moment = [&](int16_t plane, std::span<const float> m) {
            const float v = at(m, i);
            if (v != 0)
                g.KREIS3D(plane, at(loads.X, i), at(loads.Y, i), -2.5f * ZFAKTOR, 5, 25, momentHead(v));
        };
        const bool ok = s.run({
            [&] {
                const float P = at(loads.P, i);
                if (P > 0) {
                    g.LINIENEINSTELLUNGEN(0, kWide, vb::QBColor(12));
                    const float x = at(loads.X, i), y = at(loads.Y, i);
                    namingTheLoad(g, x, y, {"E3.P", "I1", "KMAL"}, n, P, KMAL, [&] {
                        g.POLYGON3D({x, x}, {y, y}, {0, -P * KMAL * ZFAKTOR}, 0, 0, 0, QString(), 0, 2);
                    });
                }
            },
            [&] { g.LINIENEINSTELLUNGEN(0, kWide, vb::QBColor(12)); },
            [&] { moment(0, loads.MX); },
            [&] { moment(1, loads.MY); },
            [&] { g.LINIENEINSTELLUNGEN(0, 0, vb::QBColor(0)); },
            [&] {
                const float x = at(loads.X, i), y = at(loads.Y, i);
                g.POLYGON3D({x - p.L / 20, x + p.L / 20}, {y, y}, {0, 0});
            },
            [&] {
                const float x = at(loads.X, i), y = at(loads.Y, i);
                g.POLYGON3D({x, x}, {y - p.B / 20, y + p.B / 20}, {0, 0});
            },
        });
        if (!ok)
            return false;
    }
    return true;
}

int16_t momentHead(float M) { return M < 0 ? 2 : 1; }

bool sectionGrid(vb::ErrorScope& s, draw3d::cls3DGRAFIK& g, const Plate& p, int sectionsX, int sectionsY)
{
    if (!s.step([&] { g.LINIENEINSTELLUNGEN(0, 0, vb::QBColor(0)); }))
        return false;
    for (int i = 0; sectionsX >= 1 && i <= sectionsX; ++i) {
        const float x = float(i) * p.L / float(sectionsX);
        if (!s.step([&] { g.POLYGON3D({x, x}, {0, p.B}, {0, 0}); }))
            return false;
    }
    for (int j = 0; sectionsY >= 1 && j <= sectionsY; ++j) {
        const float y = float(j) * p.B / float(sectionsY);
        if (!s.step([&] { g.POLYGON3D({0, p.L}, {y, y}, {0, 0}); }))
            return false;
    }
    return true;
}

float zFactor(draw3d::cls3DGRAFIK& g, float ZMIN, float ZMAX)
{
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    g.KOORDTRANSAXO(0, 0, ZMIN, x1, y1);
    g.KOORDTRANSAXO(0, 0, ZMAX, x2, y2);
    return vb::divideSingle(ZMAX - ZMIN, y2 - y1);
}

float firstBuildScale(std::span<const float> values)
{
    float m = 0;
    for (float v : values)
        if (v > m)
            m = v;
    if (m == 0)
        m = 10;
    return 10 / m;
}

} // namespace pages::plate
