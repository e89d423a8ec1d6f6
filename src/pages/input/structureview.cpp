/*
 * Turns the page's copy of a beam set into a list of strokes and arcs for the structure view, and
 * supplies the stored view, load scales and axis tables that go with it. beamFigures is the
 * centre: it takes the layer switches, the scales and the world units per millimetre, and adds the
 * figures layer by layer. Distributed loads and bedding pass through TRAPEZLAST, edge values
 * through startEdgePoint and endEdgePoint. The latter two hold the sign rules, which the plate
 * view uses as well. Only the functions given an accessor touch the store.
 */
#include "pages/input/structureview.h"

#include "pages/metreaxis.h"
#include "pages/picturerow.h"
#include "pages/viewchecks.h"
#include "platform/vb/runtime.h"
#include "store/clsdaten.h"

#include <algorithm>
#include <cmath>

namespace pages::input {

namespace {

constexpr float kHalfTurn = 3.1415926f;
// Ten intervals give eleven arrows, so with its top line an area consists of twelve strokes.
constexpr int16_t kIntervals = 10;

std::vector<double> repeat(size_t n, double v) { return std::vector<double>(n, v); }

} // namespace

Layers readLayers(store::clsDATEN& E4)
{
    Layers l;
    E4.DTVI(QStringLiteral("BO0"), l.BO0);
    E4.DTVI(QStringLiteral("BO1"), l.BO1);
    E4.DTVI(QStringLiteral("BO2"), l.BO2);
    E4.DTVI(QStringLiteral("BO3"), l.BO3);
    E4.DTVI(QStringLiteral("BO4"), l.BO4);
    return l;
}

Scales firstBeamScales(const PageData& p)
{
    store::ScaledLoads l;
    l.KM = {at(p.KM, 0), at(p.KM, 1)};
    l.P = {at(p.P, 0), at(p.P, 1)};
    // Runs at least once, since MAXI is 0 for a set without point loads; the single zero then
    // stands in the list.
    for (int i = 0; i <= p.MAXI; ++i)
        l.pointLoads.push_back(at(p.PE3, i));
    // Sizes without sign, so that a lifting edge load also counts towards the largest value.
    l.edgeForces = {std::fabs(at(p.Q0, 0)), std::fabs(at(p.QN, 0))};
    return store::firstDrawingScales(l);
}

void writeBeamViewDefaults(store::clsDATEN& G0)
{
    const store::Selection row = pictureRow(111);
    G0.DVTI(QStringLiteral("OX"), 1, row);
    G0.DVTI(QStringLiteral("OY"), 1, row);
    G0.DVTS(QStringLiteral("RL"), 10, row);
    G0.DVTS(QStringLiteral("RR"), 10, row);
    G0.DVTS(QStringLiteral("RO"), 10, row);
    G0.DVTS(QStringLiteral("RU"), 60, row);
    G0.DVTS(QStringLiteral("MYMX"), 0, row);
    G0.DVTS(QStringLiteral("MX"), 0, row);
    G0.DVTS(QStringLiteral("MY"), 0, row);
    G0.DVTI(QStringLiteral("OZ"), 0, row);
}

void freeBeamViewScales(store::clsDATEN& G0)
{
    // Only the two scales are reset; margins, axis directions and OZ stay as stored, so the row is
    // still recognised as a beam's.
    const store::Selection row = pictureRow(111);
    G0.DVTS(QStringLiteral("MX"), 0, row);
    G0.DVTS(QStringLiteral("MY"), 0, row);
}

draw2d::geo::AxisTables beamAxisX()
{
    draw2d::geo::AxisTables t;
    t.MIN = pages::metreBounds();
    t.DIFF = pages::metreRanges();
    // The three tables take their length from DIFF and so keep one entry per range when ranges are
    // added.
    t.IT = repeat(t.DIFF.size(), 4);
    t.GIT = repeat(t.DIFF.size(), 0);
    t.ZL = repeat(t.DIFF.size(), 2);
    return t;
}

draw2d::geo::AxisTables beamAxisY()
{
    draw2d::geo::AxisTables t;
    // The view spans half the length above and below the beam, the longest beam included.
    t.MIN = pages::continuedBothWaysTo({-2500, -500, -400, -350, -300, -250, -200, -150, -100, -50, -25, -10, -5,
                                        0, 5, 10, 25, 50, 100, 150, 200, 250, 300, 350, 400, 500, 2500},
                                       pages::kLongestLength / 2);
    // The bounds need to reach only half the longest length, but the differences the whole of it:
    // a beam of 100 m spans y from -50 to 50, a difference of 100.
    t.DIFF = pages::continuedTo({10, 20, 50, 100, 200, 300, 500, 600, 700, 800, 1000, 5000}, pages::kLongestLength);
    t.IT = repeat(t.DIFF.size(), 4);
    t.GIT = repeat(t.DIFF.size(), 0);
    t.ZL = repeat(t.DIFF.size(), 4);
    return t;
}

std::vector<Stroke> TRAPEZLAST(float x0, float x1, float y0, float y1, float s0, float s1, float F,
                               int16_t n)
{
    std::vector<Stroke> out;
    // With x from 0 to 5, ordinates 10 and 20, F 0.1 and the base at 0, the top line runs from (0,
    // 1) to (5, 2). For n = 10 the arrow i = 5 stands at x = 2.5 and runs from 1.5 down to 0.
    out.push_back({x0, y0 + s0 * F, x1, y1 + s1 * F, 0});
    for (int i = 0; i <= n; ++i) {
        const float t = vb::divideSingle(static_cast<float>(i), static_cast<float>(n));
        const float xi = x0 + (x1 - x0) * t;
        out.push_back({xi, (s0 + (s1 - s0) * t) * F, xi, y0, 1});
    }
    return out;
}

EdgePoint startEdgePoint(float Q0, float M0) { return {-Q0, M0}; }

EdgePoint endEdgePoint(float QN, float MN) { return {QN, -MN}; }

// A moment of 0 would get head 2, but beamFigures leaves zero moments out before asking.
int16_t pointMomentHead(float M) { return M < 0 ? 1 : 2; }

std::vector<Figure> beamFigures(const PageData& p, const Layers& bo, const Scales& s, float MY)
{
    const float L = p.L;
    std::vector<Figure> out;
    auto line = [&](int qb, float width, Stroke st) {
        Figure f;
        f.kind = Figure::Line;
        f.colour = vb::QBColor(qb);
        f.width = width;
        f.line = st;
        out.push_back(f);
    };
    // The symbol's size follows the beam's length, not the moment's value. For L = 30 the centre
    // lies 1 above the axis and the radius is 1.2, so the top reaches 2.2.
    auto moment = [&](int qb, float x, int16_t arrow, bool chords) {
        Figure f;
        f.kind = Figure::Arc;
        f.colour = vb::QBColor(qb);
        f.XM = x;
        f.YM = L / 30;
        f.R = L / 25;
        f.AL1 = 0;
        f.AL2 = kHalfTurn;
        f.LAGEPFEIL = arrow;
        f.BOKREISP = chords;
        out.push_back(f);
    };
    auto area = [&](int qb, float s0, float s1, float F) {
        for (const Stroke& st : TRAPEZLAST(0, L, 0, 0, s0, s1, F, kIntervals))
            line(qb, 0, st);
    };

    line(0, 0.5f, {0, 0, L, 0, 0});

    // One loaded end is enough, so a triangular load with 0 at the other end is drawn too.
    if (bo.BO0 == 1 && (at(p.P, 0) > 0 || at(p.P, 1) > 0))
        area(9, at(p.P, 0), at(p.P, 1), s.SPMP * MY);

    if (bo.BO1 == 1)
        for (int i = 0; i <= p.MAXI; ++i) {
            const float P = at(p.PE3, i), X = at(p.X, i), M = at(p.MX, i);
            // The head sits on the axis, and the sign decides the side: P = 50 with KMAL 0.2 and
            // MY 0.1 starts at y = 1, which is 10 mm above; P = -50 starts as far below.
            if (P != 0)
                line(12, 0, {X, P * s.KMAL * MY, X, 0, 1});
            if (M != 0)
                moment(12, X, pointMomentHead(M), false);
        }

    // Each edge value as the point load and point moment it is at its end, drawn at the edge
    // load scale with the edge symbols' pen.
    if (bo.BO4 == 1) {
        const struct {
            float x;
            EdgePoint e;
        } ends[] = {{0, startEdgePoint(at(p.Q0, 0), at(p.M0, 0))}, {L, endEdgePoint(at(p.QN, 0), at(p.MN, 0))}};
        for (const auto& [x, e] : ends) {
            if (e.P != 0)
                line(11, 0, {x, e.P * s.RM * MY, x, 0, 1});
            if (e.M != 0)
                moment(11, x, pointMomentHead(e.M), true);
        }
    }

    // Unlike the load, bedding needs a value above 0 at both ends. The minus signs put its area
    // below the axis, opposite a positive load.
    if (bo.BO2 == 1 && at(p.KM, 0) > 0 && at(p.KM, 1) > 0)
        area(2, -at(p.KM, 0), -at(p.KM, 1), s.BM * MY);

    const int16_t it = at(p.IT, 0);
    // The test for it > 0 also guards the division below. Both beam ends get a mark, so 4 sections
    // of a 10 m beam give five lines at 0, 2.5, 5, 7.5 and 10.
    if (bo.BO3 == 1 && it > 0)
        for (int i = 0; i <= it; ++i) {
            const float x = i * L / it;
            line(0, 0, {x, -L / 25, x, L / 25, 0});
        }
    return out;
}

} // namespace pages::input
