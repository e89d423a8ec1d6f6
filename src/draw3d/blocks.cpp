// Regression-plane blocks from G4: BLOCK1 draws one plane's block, BLOCK2 two planes with
// the line where they meet.
#include "draw3d/blocks.h"
#include "draw3d/grafik3d.h"

#include "platform/vb/runtime.h"
#include "store/clsdaten.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace draw3d {

// Turns the stored coefficients and rectangle of a regression plane into corner points, projects
// them and joins them to a wire block. readBlock fills block_ and tells whether a block can be
// drawn, BLOCKPUNKTE computes the points of one plane in logarithms, and KOORDTRANSAXO takes them
// to the drawing. BLOCK2 does this for both planes, looks for the line where they meet inside the
// rectangle and cuts the first plane's roof along it. The points on the walls use the box bounds
// as they stand, so on logarithmic axes drawAxonometricAxes must have converted these first.
BlockPoints BLOCKPUNKTE(float A, float B, float C, const PlaneBlock& g, const ViewSettings& box)
{
    BlockPoints p;
    // The corners go round the rectangle, so corner c and the next one bound edge c + 1 of BLOCK2,
    // and corner 3 closes the ring to corner 0.
    const float cx[] = {g.XMINB, g.XMINB, g.XMAXB, g.XMAXB};
    const float cy[] = {g.YMINB, g.YMAXB, g.YMAXB, g.YMINB};
    for (int c = 0; c < 4; ++c) {
        p.X[c] = cx[c];
        p.Y[c] = cy[c];
    }
    p.X[8] = box.XMIN;
    p.Y[8] = g.YMINB;
    p.X[9] = box.XMIN;
    p.Y[9] = g.YMAXB;
    p.X[10] = g.XMINB;
    p.Y[10] = box.YMIN;
    p.X[11] = g.XMAXB;
    p.Y[11] = box.YMIN;
    // Everything starts on the floor; only the roof corners 4 to 7 are raised further down.
    p.Z.fill(box.ZMIN);
    for (int i = 4; i < 8; ++i) {
        p.X[i] = p.X[i - 4];
        p.Y[i] = p.Y[i - 4];
    }
    // X of points 8 and 9, and below Y of points 10 and 11, are left out: they are bounds of the
    // box and not values of the rectangle, and a second logarithm would move them off the walls.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11})
        p.X[i] = log10of(p.X[i]);
    for (int i = 0; i <= 9; ++i)
        p.Y[i] = log10of(p.Y[i]);
    // X and Y are logarithms by now: A = 1, B = 2, C = 3 at x = 10 and y = 100 give 1 + 4 + 3 = 8.
    for (int i = 4; i < 8; ++i)
        p.Z[i] = (B * p.Y[i] + A) + C * p.X[i];
    return p;
}

namespace {

struct Projected {
    std::array<float, 12> x{}, y{};
};

} // namespace

bool cls3DGRAFIK::readBlock(bool second)
{
    store::clsDATEN d(session_);
    d.setETABELLE(QStringLiteral("G4"));
    d.setESPIDW(eid_);
    const store::Selection key(QStringLiteral("IDOBJEKT"), vb::Variant(eidObjekt_));
    PlaneBlock& g = block_;
    const std::pair<const char*, float*> one[] = {
        {"A1", &g.A1}, {"B1", &g.B1}, {"C1", &g.C1}, {"XMINB", &g.XMINB}, {"XMAXB", &g.XMAXB},
        {"YMINB", &g.YMINB}, {"YMAXB", &g.YMAXB}};
    const std::pair<const char*, float*> two[] = {
        {"A1", &g.A1}, {"A2", &g.A2}, {"B1", &g.B1}, {"B2", &g.B2}, {"C1", &g.C1}, {"C2", &g.C2},
        {"XMINB", &g.XMINB}, {"XMAXB", &g.XMAXB}, {"YMINB", &g.YMINB}, {"YMAXB", &g.YMAXB}};
    // For a single plane A2, B2 and C2 are not read and keep what they held before.
    if (second) {
        for (auto [name, field] : two)
            d.DTVS(QString::fromLatin1(name), *field, key);
    } else {
        for (auto [name, field] : one)
            d.DTVS(QString::fromLatin1(name), *field, key);
    }
    // Without a sound rectangle (no row reads as zeros) there is nothing to take the
    // logarithm of: no block.
    return fitValid_ && g.XMINB > 0 && g.XMAXB > 0 && g.YMINB > 0 && g.YMAXB > 0;
}

void cls3DGRAFIK::BLOCK1()
{
    if (!readBlock(false))
        return;
    const BlockPoints p = BLOCKPUNKTE(block_.A1, block_.B1, block_.C1, block_, v_);
    Projected P;
    for (int i = 0; i < 12; ++i)
        KOORDTRANSAXO(p.X[i], p.Y[i], p.Z[i], P.x[i], P.y[i]);
    auto line = [&](int a, int b) { device().line(P.x[a], P.y[a], P.x[b], P.y[b]); };
    // Three floor edges and three uprights; the list below adds the last of each, the roof and the
    // lines to the walls.
    for (int c = 0; c < 3; ++c) {
        line(c, c + 1);
        line(c, c + 4);
    }
    const int rest[][2] = {{3, 0}, {3, 7}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {8, 0}, {9, 1}, {10, 0}, {11, 3}};
    for (const auto& r : rest)
        line(r[0], r[1]);
}

void cls3DGRAFIK::BLOCK2()
{
    if (!readBlock(true))
        return;
    const PlaneBlock& g = block_;
    const BlockPoints p = BLOCKPUNKTE(g.A1, g.B1, g.C1, g, v_);
    const BlockPoints q = BLOCKPUNKTE(g.A2, g.B2, g.C2, g, v_);
    Projected P, Q;
    for (int i = 0; i < 12; ++i) {
        KOORDTRANSAXO(p.X[i], p.Y[i], p.Z[i], P.x[i], P.y[i]);
        KOORDTRANSAXO(q.X[i], q.Y[i], q.Z[i], Q.x[i], Q.y[i]);
    }
    const float X0 = x_.SKT == 1 ? log10of(g.XMINB) : g.XMINB;
    const float X1 = x_.SKT == 1 ? log10of(g.XMAXB) : g.XMAXB;
    const float Y0 = y_.SKT == 1 ? log10of(g.YMINB) : g.YMINB;
    const float Y1 = y_.SKT == 1 ? log10of(g.YMAXB) : g.YMAXB;

    // Where the planes meet on the rectangle's edges 1 (x = X0), 2 (y = Y1), 3 (x = X1) and
    // 4 (y = Y0): the first two crossings, lower bounds exclusive.
    struct Crossing {
        float x, y, z;
        int edge;
    };
    std::vector<Crossing> found;
    // The difference of the B values divides on the edges with fixed x, that of the C values on
    // those with fixed y. Below 0.001 the planes count as parallel in that direction and the edge
    // has no crossing.
    const bool acrossX = std::fabs(g.B1 - g.B2) >= 0.001f;
    const bool acrossY = std::fabs(g.C1 - g.C2) >= 0.001f;
    for (int edge = 1; edge <= 4 && found.size() < 2; ++edge) {
        std::optional<Crossing> c;
        if ((edge == 1 || edge == 3) && acrossX) {
            const float x = edge == 1 ? X0 : X1;
            // Both plane equations set equal and solved for y: A1 = 0, A2 = 1, B1 = 1, B2 = 0 and
            // equal C values give y = 1.
            const float y = ((g.A2 - g.A1) + (g.C2 - g.C1) * x) / (g.B1 - g.B2);
            // A crossing at the corner X0, Y1 counts for edge 1 here and is left out on edge 2,
            // where x must exceed X0.
            if (Y0 < y && y <= Y1)
                c = Crossing{x, y, 0, edge};
        } else if ((edge == 2 || edge == 4) && acrossY) {
            const float y = edge == 2 ? Y1 : Y0;
            const float x = ((g.A2 - g.A1) + (g.B2 - g.B1) * y) / (g.C1 - g.C2);
            if (X0 < x && x <= X1)
                c = Crossing{x, y, 0, edge};
        }
        // A first crossing on the last edge can find no partner, so it is dropped and the planes
        // count as not meeting.
        if (!c || (edge == 4 && found.empty()))
            continue;
        // Either plane would do, as both have the same height here.
        c->z = (g.B1 * c->y + g.A1) + g.C1 * c->x;
        found.push_back(*c);
    }

    auto line = [&](float x1, float y1, float x2, float y2) { device().line(x1, y1, x2, y2); };
    auto lineP = [&](int a, int b) { line(P.x[a], P.y[a], P.x[b], P.y[b]); };
    for (int c = 0; c < 3; ++c) {
        lineP(c, c + 1);
        lineP(c, c + 4);
    }
    lineP(3, 0);
    const int roof[][2] = {{4, 5}, {5, 6}, {6, 7}, {7, 4}};
    for (const auto& r : roof)
        line(Q.x[r[0]], Q.y[r[0]], Q.x[r[1]], Q.y[r[1]]);
    // Without a crossing both roofs are drawn whole, the second one above and the first one here.
    if (found.empty()) {
        lineP(3, 7);
        for (const auto& r : roof)
            lineP(r[0], r[1]);
    } else if (found.size() == 2) {
        float sx[2], sy[2];
        for (int i = 0; i < 2; ++i)
            KOORDTRANSAXO(found[i].x, found[i].y, found[i].z, sx[i], sy[i]);
        // Per pair of edges: the corners the second plane governs, and the first plane's
        // roof after S0, S1.
        struct Case {
            int first, second;
            std::vector<int> governed, polygon;
        };
        // Crossings are found in rising order of edges, so six pairs suffice. For edges 1 and 2
        // the line cuts off corner 1: its upright ends on the second plane, and the first plane's
        // roof runs S0, S1, 6, 7, 4.
        static const Case cases[] = {
            {1, 2, {1}, {6, 7, 4}}, {1, 3, {1, 2}, {7, 4}}, {1, 4, {1, 2, 3}, {4}},
            {2, 3, {2}, {7, 4, 5}}, {2, 4, {2, 3}, {4, 5}}, {3, 4, {3}, {4, 5, 6}},
        };
        for (const Case& c : cases) {
            if (c.first != found[0].edge || c.second != found[1].edge)
                continue;
            for (int corner = 0; corner < 4; ++corner) {
                const bool second = std::find(c.governed.begin(), c.governed.end(), corner) != c.governed.end();
                const Projected& top = second ? Q : P;
                // The floor corners are the same for both planes, so only the upper end of the
                // upright depends on the choice.
                line(P.x[corner], P.y[corner], top.x[corner + 4], top.y[corner + 4]);
            }
            std::vector<std::pair<float, float>> ring = {{sx[0], sy[0]}, {sx[1], sy[1]}};
            for (int i : c.polygon)
                ring.push_back({P.x[i], P.y[i]});
            for (size_t i = 0; i < ring.size(); ++i) {
                const auto& a = ring[i];
                // The remainder leads from the last point back to S0; the first side of the ring
                // is the line where the planes meet.
                const auto& b = ring[(i + 1) % ring.size()];
                line(a.first, a.second, b.first, b.second);
            }
        }
    }
    const int references[][2] = {{8, 0}, {9, 1}, {10, 0}, {11, 3}};
    for (const auto& r : references)
        lineP(r[0], r[1]);
}

} // namespace draw3d
