/*
 * Prepares the 3D engine for the view of a plate and draws the loads and moments on its four
 * edges. The view row, the load scales and the engine settings are each made by a function of
 * their own. edgeLoads then draws with the scale RM and the z factor its caller passes in. Each
 * drawing call runs as a step of the error scope, and a step that returns false ends the drawing
 * at once.
 */
#include "pages/input/plateview.h"

#include "draw3d/grafik3d.h"
#include "pages/metreaxis.h"
#include "pages/picturerow.h"
#include "pages/plate/figures.h"
#include "pages/viewchecks.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/runtime.h"
#include "store/clsdaten.h"

#include <algorithm>
#include <cmath>

namespace pages::input {

namespace {

std::vector<double> repeat(size_t n, double v) { return std::vector<double>(n, v); }

std::vector<float> firstElements(const std::vector<float>& v, int n)
{
    // Always returns n elements: a shorter array is filled up with zeros by at(), a longer one is
    // cut.
    std::vector<float> out;
    for (int i = 0; i < n; ++i)
        out.push_back(at(v, i));
    return out;
}

} // namespace

void writePlateViewDefaults(store::clsDATEN& G0, float L, float B)
{
    const store::Selection row = pictureRow(111);
    G0.DVTI(QStringLiteral("OX"), 30, row);
    G0.DVTI(QStringLiteral("OY"), 155, row);
    G0.DVTI(QStringLiteral("OZ"), -90, row);
    for (const char* margin : {"RL", "RR", "RO", "RU"})
        G0.DVTS(QString::fromLatin1(margin), 10, row);
    // As far as the view options take a ratio.
    const float ratio = vb::divideSingle(std::max(L, B), std::min(L, B));
    G0.DVTS(QStringLiteral("MX"), withinLimits(viewFieldRule(ViewField::MX), ratio), row);
    G0.DVTS(QStringLiteral("MY"), withinLimits(viewFieldRule(ViewField::MY), ratio), row);
}

void setPlateEngine(draw3d::cls3DGRAFIK& g, int32_t ID)
{
    g.setETYP3D(0);
    g.setEID(ID);
    g.setEBOXMIN(true);
    g.setEBOXMAX(true);
    g.setEBOYMIN(true);
    g.setEBOYMAX(true);
    g.setEBOZMIN(true);
    g.setEBOZMAX(true);
    g.setESKTX(0);
    g.setESKTY(0);
    g.setESKTZ(0);
    // The x tables are completed before the y tables, which are copied from them further down. A
    // change to an x table has to stay above those copies to reach y.
    g.setELXMIN(pages::metreBounds());
    // The engine's ranges, continued so that the longest plate is drawn whole.
    g.setELXDIFF(pages::continuedTo(g.ELXDIFF(), pages::kLongestLength));
    // One entry per range or per gap between bounds, whichever are more, so that no class lacks
    // one: 30 bounds leave 29 gaps. The subtraction is unsigned and needs at least one bound.
    const size_t classes = std::max(g.ELXDIFF().size(), g.ELXMIN().size() - 1);
    g.setELXIT(repeat(classes, 4));
    g.setELXGIT(g.ELXIT());
    g.setELXZL(repeat(classes, 2));
    g.setELYMIN(g.ELXMIN());
    g.setELYDIFF(g.ELXDIFF());
    g.setELYIT(g.ELXIT());
    g.setELYGIT(g.ELXGIT());
    g.setELYZL(g.ELXZL());
    // From -90 to 90 in steps of 10 this makes 19 bounds, the number of entries the two z tables
    // below are given. Change them together.
    std::vector<double> zBounds;
    for (int v = -90; v <= 90; v += 10)
        zBounds.push_back(v);
    g.setELZMIN(zBounds);
    g.setELZIT(repeat(19, 1));
    g.setELZGIT(repeat(19, 1));
    g.setETEXTX(QStringLiteral("x [m]"));
    g.setETEXTY(QStringLiteral("y [m]"));
    g.setETEXTZ(QString());
    g.setESKZX(QStringLiteral("###0.00"));
    g.setESKZY(QStringLiteral("###0.00"));
    g.setESKZZ(QStringLiteral("###0.0"));
}

Scales firstPlateScales(const PageData& p)
{
    store::ScaledLoads l;
    l.plate = true;
    // The corner count comes from KM, and P is cut or filled to the same length.
    const int corners = static_cast<int>(p.KM.size());
    l.KM = firstElements(p.KM, corners);
    l.P = firstElements(p.P, corners);
    l.pointLoads = firstElements(p.PE3, p.MAXI + 1);
    // Edge forces count by size, so a lifting edge load is scaled like one pushing down. The order
    // is Q0 and QN of K 0, then Q0 and QN of K 1.
    for (int k = 0; k < 2; ++k)
        l.edgeForces.insert(l.edgeForces.end(), {std::fabs(at(p.Q0, k)), std::fabs(at(p.QN, k))});
    return store::firstDrawingScales(l);
}

bool edgeLoads(vb::ErrorScope& s, draw3d::cls3DGRAFIK& g, const PageData& p, float RM, float ZFAKTOR)
{
    const float L = p.L, B = p.B;
    struct Edge {
        float x, y;
        EdgePoint e;   // the point load and moment the edge value is
        int16_t plane; // of its moment: 0 x-z (the x strip's), 1 y-z (the y strip's)
    };
    // K 0 holds the edges x = 0 and x = L, K 1 the edges y = 0 and y = B. Q0 and M0 belong to the
    // edge at coordinate 0, QN and MN to the opposite one.
    const Edge edges[] = {
        {0, B / 2, startEdgePoint(at(p.Q0, 0), at(p.M0, 0)), 0},
        {L / 2, 0, startEdgePoint(at(p.Q0, 1), at(p.M0, 1)), 1},
        {L, B / 2, endEdgePoint(at(p.QN, 0), at(p.MN, 0)), 0},
        {L / 2, B, endEdgePoint(at(p.QN, 1), at(p.MN, 1)), 1},
    };
    // Set once for both loops below, so arrows and moments share this pen.
    if (!s.step([&] { g.LINIENEINSTELLUNGEN(0, 0.4f, vb::QBColor(11)); }))
        return false;
    // A point load's arrow: from −P · scale above the plate (z grows downwards) onto it.
    for (const Edge& e : edges)
        if (!s.step([&] {
                // A Q0 of -20 becomes P = 20. With RM 0.5 the far end lies at z = -10 · ZFAKTOR,
                // which is 10 mm above the plate. A lifting load gives a positive z and so starts
                // below.
                if (e.e.P != 0)
                    g.POLYGON3D({e.x, e.x}, {e.y, e.y}, {0, -e.e.P * RM * ZFAKTOR}, 0, 0, 0, QString(), 0, 2);
            }))
            return false;
    for (const Edge& e : edges)
        if (!s.step([&] {
                if (e.e.M != 0)
                    g.KREIS3D(e.plane, e.x, e.y, 0, 5, 25, pages::plate::momentHead(e.e.M));
            }))
            return false;
    return true;
}

} // namespace pages::input
