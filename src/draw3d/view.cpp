/*
 * Works out where a 3D data box lands on a flat device, either as one axonometric picture or as
 * three orthographic views. Fitting comes first: angles, margins and window give scaled axis
 * vectors with an origin, or one scale shared by the three views. Projection then takes that
 * result together with the same settings for each point and does not recompute it. Nothing is kept
 * between calls, so changed settings need a new fit before the next projection.
 */
#include "draw3d/view.h"

#include "platform/vb/rterror.h"
#include "platform/vb/runtime.h"

#include <algorithm>
#include <cmath>

namespace draw3d {

namespace {

float sinOf(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }
float cosOf(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
float radians(int16_t degrees) { return static_cast<float>(degrees) * 0.017453292f; }

// The extent of the seven corner sums of three components, always holding 0.
std::pair<float, float> extent(float a, float b, float c)
{
    // Together with the zero corner these are the eight corners of the projected box: 3, -1 and 2
    // span -1 to 5.
    const float sums[] = {a, b, c, a + b, a + c, b + c, a + b + c};
    float lo = *std::min_element(std::begin(sums), std::end(sums));
    float hi = *std::max_element(std::begin(sums), std::end(sums));
    return {std::min(lo, 0.0f), std::max(hi, 0.0f)};
}

// The part of an axis' range that a value lies at.
float share(float v, float lo, float hi) { return vb::divideSingle(v - lo, hi - lo); }

} // namespace

float log10of(double v)
{
    // The negated test also rejects NaN, which v <= 0 would let through.
    if (!(v > 0.0))
        vb::raise(vb::err::InvalidCall);
    return static_cast<float>(std::log(v) * 0.43429);
}

Fit fitAxonometric(const ViewSettings& v, const Window& w)
{
    const float ax = radians(v.OX), ay = radians(v.OY), az = radians(v.OZ);
    const float W = w.ELX - v.RL - v.RR;
    const float H = w.ELY - v.RO - v.RU;
    AxisVectors a;
    a.vx = v.MX * sinOf(ax);
    a.vy = v.MY * sinOf(ay);
    a.vz = sinOf(az);
    a.hx = v.MX * cosOf(ax);
    a.hy = v.MY * cosOf(ay);
    a.hz = cosOf(az);
    const auto [vmin, vmax] = extent(a.vx, a.vy, a.vz);
    const auto [hmin, hmax] = extent(a.hx, a.hy, a.hz);
    // As vmin <= 0 <= vmax, the sum of the magnitudes is the full span.
    const float vspan = std::fabs(vmin) + std::fabs(vmax);
    const float hspan = std::fabs(hmin) + std::fabs(hmax);
    const float sv = vb::divideSingle(H, vspan);
    const float sh = vb::divideSingle(W, hspan);
    Fit f;
    // The smaller scale lets both directions fit: with 50 vertically and 40 horizontally, 40 is
    // taken and the spare height is split in Y0.
    f.scale = sv < sh ? sv : sh;
    const float s = f.scale;
    f.axes = {a.hx * s, a.vx * s, a.hy * s, a.vy * s, a.hz * s, a.vz * s};
    f.X0 = w.EXDL + v.RL + (W - s * hspan) / 2 + s * std::fabs(hmin);
    // Device Y grows downwards, so the origin lies below the top of the box by its upward reach.
    f.Y0 = w.EYDO + v.RO + (H - s * vspan) / 2 + s * std::fabs(vmax);
    return f;
}

float threeViewScale(const ViewSettings& v, const Window& w, int16_t EABSTAND)
{
    const float A = EABSTAND;
    const float W = w.ELX - v.RL - v.RR;
    const float H = w.ELY - v.RO - v.RU;
    const float dX = v.XMAX - v.XMIN, dY = v.YMAX - v.YMIN, dZ = v.ZMAX - v.ZMIN;
    // Across lie the side view, a gap of 2.5 A and the plan; downwards the elevation, a gap of A
    // and the plan.
    const float s1 = vb::divideSingle(W - 2.5f * A, dX + dZ);
    const float s2 = vb::divideSingle(H - A, dY + dZ);
    return s2 < s1 ? s2 : s1;
}

std::array<float, 2> projectAxonometric(const ViewSettings& v, const Fit& f, float X, float Y,
                                        float Z)
{
    const float fx = share(X, v.XMIN, v.XMAX);
    const float fy = share(Y, v.YMIN, v.YMAX);
    const float fz = share(Z, v.ZMIN, v.ZMAX);
    const AxisVectors& a = f.axes;
    return {f.X0 + a.hx * fx + a.hy * fy + a.hz * fz, f.Y0 - a.vx * fx - a.vy * fy - a.vz * fz};
}

ThreeViews projectThreeViews(const ViewSettings& v, const Window& w, float s, int16_t EABSTAND,
                             float X, float Y, float Z)
{
    const float A = EABSTAND;
    const float L = w.EXDL + v.RL;
    const float T = w.EYDO + v.RO;
    const float dZ = v.ZMAX - v.ZMIN;
    ThreeViews r;
    r.XP[0] = L + dZ * s + 2.5f * A + (X - v.XMIN) * s;
    // Y is flipped so that YMAX lies at the plan's upper edge.
    r.YP[0] = T + dZ * s + A + (v.YMAX - Y) * s;
    r.XP[1] = r.XP[0];
    r.YP[1] = T + (Z - v.ZMIN) * s;
    r.XP[2] = L + (Z - v.ZMIN) * s;
    r.YP[2] = r.YP[0];
    return r;
}

} // namespace draw3d
