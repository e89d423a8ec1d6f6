// The 3D axis division: a linear axis is divided as in the 2D engine; a logarithmic axis
// takes its ticks from the bound table alone, one per entry between the snapped bounds.
#include "draw3d/grafik3d.h"
#include "draw3d/view.h"

#include "platform/vb/rterror.h"

namespace draw3d {

namespace {

// The index of the table bound at or below the minimum (clamped to the first entry when
// asked to); a minimum outside the table keeps its value and takes the nearest end.
long snapMinimum(float& minimum, const std::vector<double>& t, bool clamp)
{
    const long U = static_cast<long>(t.size()) - 1;
    if (clamp && minimum < t[0]) {
        minimum = static_cast<float>(t[0]);
        return 0;
    }
    for (long i = 1; i <= U; ++i) {
        if (t[i - 1] <= minimum && minimum < t[i]) {
            minimum = static_cast<float>(t[i - 1]);
            return i - 1;
        }
    }
    return minimum < t[0] ? 0 : U;
}

// The index of the table bound at or above the maximum (clamped to the last entry when
// asked to); a maximum outside the table keeps its value and takes the nearest end.
long snapMaximum(float& maximum, const std::vector<double>& t, bool clamp)
{
    const long U = static_cast<long>(t.size()) - 1;
    if (clamp && maximum > t[U]) {
        maximum = static_cast<float>(t[U]);
        return U;
    }
    for (long i = 1; i <= U; ++i) {
        if (t[i - 1] < maximum && maximum <= t[i]) {
            maximum = static_cast<float>(t[i]);
            return i;
        }
    }
    return maximum > t[U] ? U : 0;
}

} // namespace

void cls3DGRAFIK::ACHSTEILUNG(int16_t NR, bool BOMIN, bool BOMAX, int16_t SKT,
                              const std::vector<float>& data, float& MIN, float& MAX,
                              Division& out, const draw2d::geo::AxisTables& tables)
{
    if (SKT != 1) {
        draw2d::geo::ACHSTEILUNG(NR, BOMIN, BOMAX, SKT, data, MIN, MAX, out, tables);
        return;
    }
    // The data bounds alone (the 2D division does only that for a type other than 0 and 1).
    draw2d::geo::ACHSTEILUNG(NR, BOMIN, BOMAX, -1, data, MIN, MAX, out, tables);
    if (tables.MIN.empty())
        vb::raise(vb::err::Subscript);
    const long j1 = snapMinimum(MIN, tables.MIN, BOMIN);
    const long j2 = snapMaximum(MAX, tables.MIN, BOMAX);
    const long n = j2 > j1 ? j2 - j1 : 0; // at least one tick
    out.IT = static_cast<int16_t>(n);
    out.T.assign(static_cast<size_t>(n) + 1, 0.0f);
    for (long i = 0; i <= n; ++i)
        out.T[static_cast<size_t>(i)] = log10of(tables.MIN[static_cast<size_t>(j1 + i)]);
    out.GIT = 1;
    out.ZL = 1;
}

} // namespace draw3d
