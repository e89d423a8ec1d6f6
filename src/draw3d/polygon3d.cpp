// Point series on the fitted view: POLYGON3D with its symbols, numbers, label and
// arrowheads, the arrowhead PFEIL and the moment symbol KREIS3D.
#include "draw3d/grafik3d.h"
#include "platform/vb/boxtexts.h"
#include "draw3d/polyline.h"

#include "draw2d/pointmarks.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/runtime.h"

#include <cmath>

namespace draw3d {

// Projects the whole series first, then draws in layers over all views: lines, symbols, numbers,
// label, arrowheads. Later layers therefore lie on top of earlier ones.
void cls3DGRAFIK::POLYGON3D(const std::vector<float>& X, const std::vector<float>& Y,
                            const std::vector<float>& Z, int16_t PSIT, int16_t PSTYP, int16_t PNR,
                            const QString& TEXT, int16_t LAGETEXT, int16_t LAGEPFEIL, bool FARBEN)
{
    if (!fitValid_ || (etyp3d_ != 0 && etyp3d_ != 1))
        return; // no view to draw in
    vb::ErrorScope scope((vb::kLaufzeitFehler + QStringLiteral(": ")), QStringLiteral("Polygon 3D"));
    // N is the last index, not the count: 5 points give N = 4 and 4 segments, and an empty series
    // gives -1. Y and Z may be longer than X; their surplus is ignored.
    const int N = static_cast<int>(X.size()) - 1;
    if (N < 0 || Y.size() < X.size() || Z.size() < X.size()) {
        scope.show(vb::RtError(vb::err::Subscript));
        return;
    }
    // Read before FARBEN can change it, so that the last step can put it back.
    int32_t colour = 0;
    if (!scope.step([&] { colour = device().foreColor(); }))
        return;
    // The logarithms go into a copy: the caller's series stays as it was.
    std::vector<float> x = X, y = Y, z = Z;
    for (auto [values, skt] : {std::pair{&x, x_.SKT}, std::pair{&y, y_.SKT}, std::pair{&z, z_.SKT}}) {
        if (skt != 1)
            continue;
        // All logarithms are taken before the first line is drawn, so giving up here leaves no
        // partial polyline.
        for (int i = 0; i <= N; ++i)
            if (!scope.step([&] { (*values)[i] = log10of((*values)[i]); }))
                return;
    }
    // A PSTYP without a series colour keeps the current one.
    if (FARBEN && !scope.step([&] {
            device().setForeColor(draw2d::seriesColour(PSTYP).value_or(device().foreColor()));
        }))
        return;

    const int views = etyp3d_ == 0 ? 1 : 3;
    std::vector<ViewPoints> P(static_cast<size_t>(views));
    for (auto& v : P) {
        // The projection writes through references into these elements, so they must exist
        // beforehand.
        v.x.assign(static_cast<size_t>(N) + 1, 0.0f);
        v.y.assign(static_cast<size_t>(N) + 1, 0.0f);
    }
    for (int i = 0; i <= N; ++i) {
        if (etyp3d_ == 0) {
            KOORDTRANSAXO(x[i], y[i], z[i], P[0].x[i], P[0].y[i]);
        } else {
            // KOORDTRANSRISSE sizes both vectors to 3 even when it fails, so the indices 0..2
            // below hold.
            std::vector<float> xp, yp;
            KOORDTRANSRISSE(x[i], y[i], z[i], xp, yp);
            for (int k = 0; k < 3; ++k) {
                P[k].x[i] = xp[k];
                P[k].y[i] = yp[k];
            }
        }
    }
    for (const ViewPoints& v : P)
        for (int i = 0; i < N; ++i)
            if (!scope.step([&] { device().line(v.x[i], v.y[i], v.x[i + 1], v.y[i + 1]); }))
                return;
    for (const ViewPoints& v : P)
        for (int i : draw2d::selectedPoints(PSIT, N + 1))
            if (!scope.step([&] { draw2d::pointSymbol(device(), PSTYP, v.x[i], v.y[i]); }))
                return;
    // The positions are already device mm, hence KO 0. The number, counted from 0, starts 1 mm
    // right of and 1 mm above its point, since y grows downwards.
    for (const ViewPoints& v : P)
        for (int i : draw2d::selectedPoints(PNR, N + 1))
            TEXT3D(v.x[i] + 1, v.y[i] - 1, 0, QString::number(i), 0, 0, 0, 0);
    // An empty label draws nothing; measuring it for every line of a large plate would cost
    // more than the lines.
    for (const ViewPoints& v : P)
        if (const auto l = TEXT.isEmpty() ? std::nullopt : labelPlace(v, N, LAGETEXT))
            TEXT3D(l->x, l->y, 0, TEXT, 0, l->AL, l->ARX, l->ARY);
    // The head sits at b and points away from a.
    for (const ViewPoints& v : P)
        for (auto [a, b] : draw2d::arrowPairs(N, LAGEPFEIL))
            PFEIL(v.x[a], v.y[a], v.x[b], v.y[b]);
    scope.run([&] { device().setForeColor(colour); });
}

void cls3DGRAFIK::PFEIL(float XP1, float YP1, float XP2, float YP2)
{
    vb::ErrorScope scope((vb::kLaufzeitError + QStringLiteral(" ")),
                         QStringLiteral("Sub PFEIL, Klassenmodul cls3DGRAFIK"));
    // The ends are swapped to get the direction from the tip back to the tail; the two sides open
    // 15 degrees to either side of it. For a tail at (0, 0) and a tip at (10, 0) the direction is
    // 180 degrees, and the corners lie at about x 7.59, y -0.65 and 0.65.
    const double a = static_cast<float>(WINKEL(XP2, YP2, XP1, YP1) * 0.017453292f);
    const double b = static_cast<float>(15 * 0.017453292f);
    const float s = 2.5f;
    const float e1x = static_cast<float>(XP2 + s * std::cos(a + b));
    const float e1y = static_cast<float>(YP2 + s * std::sin(a + b));
    const float e2x = static_cast<float>(XP2 + s * std::cos(a - b));
    const float e2y = static_cast<float>(YP2 + s * std::sin(a - b));
    scope.run({
        [&] { device().line(XP2, YP2, e1x, e1y); },
        [&] { device().line(XP2, YP2, e2x, e2y); },
        [&] { device().line(e1x, e1y, e2x, e2y); },
    });
}

void cls3DGRAFIK::KREIS3D(int16_t I, float XM, float YM, float ZM, float R, int IT,
                          int16_t LAGEPFEIL)
{
    // The count is narrowed into a local, so the 10 that replaces a 0 does not reach this caller.
    int16_t steps = vb::checkedInt(IT);
    KREIS3D(I, XM, YM, ZM, R, steps, LAGEPFEIL);
}

void cls3DGRAFIK::KREIS3D(int16_t I, float XM, float YM, float ZM, float R, int16_t& IT,
                          int16_t LAGEPFEIL)
{
    // Done before the check for a view, so the caller's variable becomes 10 even when nothing is
    // drawn.
    if (IT == 0)
        IT = 10;
    if (!fitValid_)
        return; // no view to draw in
    if (IT < 0)
        vb::raise(vb::err::Subscript);
    const AxisVectors& a = fit_.axes;
    auto length = [](float h, float v) {
        return static_cast<float>(std::sqrt(static_cast<double>(h) * h + static_cast<double>(v) * v));
    };
    // Data units per mm along the projected axis, so that R keeps its length on paper: a range of
    // 200 on a 50 mm axis gives 4, and an R of 3 mm rises 12 units.
    const float FZ = vb::divideSingle(v_.ZMAX - v_.ZMIN, length(a.hz, a.vz));
    const float F = I == 0 ? vb::divideSingle(v_.XMAX - v_.XMIN, length(a.hx, a.vx))
                           : vb::divideSingle(v_.YMAX - v_.YMIN, length(a.hy, a.vy));
    const float sgn = static_cast<float>((v_.OZ > 0) - (v_.OZ < 0));
    std::vector<float> x, y, z;
    float w = 0;
    // IT steps need IT + 1 points. With 10 steps w runs from 0 to 180 by 18: it starts at XM - R *
    // F, reaches its full height over XM at 90 and ends at XM + R * F.
    for (int j = 0; j <= IT; ++j) {
        const double rad = static_cast<double>(w * 0.017453292f);
        const float c = static_cast<float>(std::cos(rad)), s = static_cast<float>(std::sin(rad));
        x.push_back(I == 0 ? XM - R * F * c : XM);
        y.push_back(I == 0 ? YM : YM - R * F * c);
        z.push_back(ZM + R * FZ * s * sgn);
        w += 180.0f / IT;
    }
    POLYGON3D(x, y, z, 0, 0, 0, QString(), 0, LAGEPFEIL, false);
}

} // namespace draw3d
