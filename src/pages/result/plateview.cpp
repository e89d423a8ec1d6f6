#include "pages/result/plateview.h"

#include "pages/finitedata.h"
#include "pages/axislist.h"
#include "pages/plate/figures.h"
#include "pages/viewchecks.h"
#include "platform/vb/runtime.h"

#include <algorithm>
#include <cmath>

namespace pages::result {

std::optional<PlateQuantity> plateQuantity(int16_t BOA1)
{
    switch (BOA1) {
    case 0:
        return PlateQuantity{QStringLiteral("Q{t,1}x [kN/m]"), QStringLiteral("Querkraft Q{t,1}x in x-Richtung"),
                             QStringLiteral("Querkraft Q{t,1}x "), QStringLiteral(" kN/m"), false, 12};
    case 1:
        return PlateQuantity{QStringLiteral("Q{t,1}y [kN/m]"), QStringLiteral("Querkraft Q{t,1}y in y-Richtung"),
                             QStringLiteral("Querkraft Q{t,1}y "), QStringLiteral(" kN/m"), true, 12};
    case 2:
        return PlateQuantity{QStringLiteral("M{t,1}x [kNm/m]"), QStringLiteral("Moment M{t,1}x in x-Richtung"),
                             QStringLiteral("Moment M{t,1}x"), QStringLiteral(" kNm/m"), false, 12};
    case 3:
        return PlateQuantity{QStringLiteral("M{t,1}y [kNm/m]"), QStringLiteral("Moment M{t,1}y in y-Richtung"),
                             QStringLiteral("Moment M{t,1}y"), QStringLiteral(" kNm/m"), true, 12};
    case 4:
        return PlateQuantity{QStringLiteral("q [kN/m²]"), QStringLiteral("Sohldruck q"), QStringLiteral("Sohldruck q"),
                             QStringLiteral(" kN/m²"), false, 9};
    case 5:
        return PlateQuantity{QStringLiteral("s [mm]"), QStringLiteral("Setzung s"), QStringLiteral("Setzung s"),
                             QStringLiteral(" mm"), false, 12};
    default:
        return std::nullopt;
    }
}

const Grid* shownGrid(const PageFields& f, int16_t BOA1)
{
    switch (BOA1) {
    case 0: return &f.QX;
    case 1: return &f.QY;
    case 2: return &f.MXR;
    case 3: return &f.MYR;
    case 4: return &f.SG;
    case 5: return &f.FG;
    default: return nullptr;
    }
}

QString shownColumn(int16_t BOA1)
{
    static const char* const columns[] = {"QX", "QY", "MX", "MY", "S", "F"};
    return BOA1 >= 0 && BOA1 <= 5 ? QString::fromLatin1(columns[BOA1]) : QString();
}

float largestMagnitude(const Grid& g)
{
    float m = 0;
    for (float v : g.values())
        if (std::fabs(v) > m)
            m = std::fabs(v);
    return m;
}

void requirePlateViewData(const PageFields& f)
{
    requireFinite({f.L, f.B});
    for (const std::vector<float>* v : {&f.KM, &f.PV, &f.X, &f.Y, &f.P, &f.MX, &f.MY})
        requireFinite(*v);
    requireFinite(f.XR.values());
    requireFinite(f.YR.values());
    if (const Grid* shown = shownGrid(f, f.BOA1))
        requireFinite(shown->values());
}

void writeFirstPlateScales(Accessors& a, const PageFields& f)
{
    // Within what the view options write: the input graphics page refuses any other.
    a.E4.DVTS(QStringLiteral("BM"), scaleWithinLimits(plate::firstBuildScale(f.KM)));
    a.E4.DVTS(QStringLiteral("SPMP"), scaleWithinLimits(plate::firstBuildScale(f.PV)));
    // Every entry up to the largest number: loads numbered with gaps count too.
    a.E4.DVTS(QStringLiteral("KMAL"), scaleWithinLimits(plate::firstBuildScale(f.P)));
}

void readPlateScales(Accessors& a, PageFields& f)
{
    a.E4.DTVS(QStringLiteral("BM"), f.BM);
    a.E4.DTVS(QStringLiteral("KMAL"), f.KMAL);
    a.E4.DTVS(QStringLiteral("SPMP"), f.SPMP);
}

AxisTables plateXTables(const AxisTables& pageX)
{
    // The plate's metres take the bounds, ranges, intervals and label steps of the page's
    // x axis (the metre axis; 4 intervals, a label every 2), and its grid steps.
    return pageX;
}

namespace {
constexpr double kLargestZRange = 1e30;
} // namespace

std::optional<AxisTables> plateZTables(int16_t BOA1)
{
    std::vector<double> ranges;
    double intervals = 4, labels = 2;
    if (BOA1 >= 0 && BOA1 <= 3) {
        ranges = {0.1, 0.2, 0.5, 1, 2, 3, 4, 5, 6, 7, 8, 10, 50, 100, 150, 200, 250, 500, 750, 1000};
    } else if (BOA1 == 4) {
        ranges = {0.25, 0.5, 1, 2.5, 5, 10, 20, 50, 100, 200, 300, 400, 500, 600, 700, 800, 1000, 5000};
        labels = 4;
    } else if (BOA1 == 5) {
        ranges = {1,    5,    10,   25,   50,   75,   100,  150,  200,  250,  300,  400,
                  500,  600,  700,  800,  900,  1000, 2000, 3000, 4000, 5000, 1e4, 5e4,
                  1e5,  5e5,  1e6,  5e6,  1e7,  5e7,  1e8,  5e8,  1e9,  5e9,  1e10};
        intervals = 5;
    } else {
        return std::nullopt;
    }
    AxisTables t;
    // The bounds mirror the presets about 0.
    for (auto r = ranges.rbegin(); r != ranges.rend(); ++r)
        t.MIN.push_back(-*r);
    t.MIN.push_back(0);
    // Past the presets the ranges go on, so that what a computation stores finds an axis
    // that holds it (a load of 10^16 kN gives strip forces near 10^15). They end at 10^30, where
    // the view's z factor and its legend's value, up to some hundred times the range in the
    // smallest view the options allow, are still Singles. The view's data start at 0: only
    // the upper bounds go on, after the presets.
    ranges = continuedTo(std::move(ranges), kLargestZRange);
    t.MIN.insert(t.MIN.end(), ranges.begin(), ranges.end());
    t.DIFF = ranges;
    t.IT.assign(ranges.size(), intervals);
    t.GIT = t.IT;
    t.ZL.assign(ranges.size(), labels);
    return t;
}

int16_t stripStep(int16_t n, int16_t lastIndex)
{
    if (n == 0)
        return 1;
    const double t = vb::Round(double(lastIndex) / double(n));
    return t < 1 ? int16_t(1) : int16_t(t);
}

Strip plateStrip(const PageFields& f, int16_t BOA1, int index)
{
    Strip s;
    const Grid* v = shownGrid(f, BOA1);
    const std::optional<PlateQuantity> q = plateQuantity(BOA1);
    if (!v || !q)
        return s;
    // The grid as it was read: every array holds the same (I1MAX + 1) x (I2MAX + 1) points.
    const int n1 = std::min({v->n1(), f.XR.n1(), f.YR.n1()});
    const int n2 = std::min({v->n2(), f.XR.n2(), f.YR.n2()});
    const int count = q->alongY ? n2 : n1;
    if (index < 0 || index >= (q->alongY ? n1 : n2) || count < 1)
        return s;
    // Grid point k of the strip.
    auto at = [&](const Grid& g, int k) { return q->alongY ? g(index, k) : g(k, index); };
    auto add = [&](float x, float y, float z) {
        s.x.push_back(x);
        s.y.push_back(y);
        s.z.push_back(z);
    };
    const int last = count - 1;
    add(at(f.XR, 0), at(f.YR, 0), 0);
    if (BOA1 <= 1) {
        // A staircase: each value holds up to the next grid point, with a step there.
        for (int k = 0; k < last; ++k) {
            add(at(f.XR, k), at(f.YR, k), at(*v, k));
            if (q->alongY) {
                add(at(f.XR, k), at(f.YR, k + 1), at(*v, k));
                add(at(f.XR, k), at(f.YR, k + 1), at(*v, k + 1));
            } else {
                add(at(f.XR, k + 1), at(f.YR, k), at(*v, k));
                add(at(f.XR, k + 1), at(f.YR, k), at(*v, k + 1));
            }
        }
        add(s.x.back(), s.y.back(), 0);
    } else {
        for (int k = 0; k <= last; ++k)
            add(at(f.XR, k), at(f.YR, k), at(*v, k));
        add(at(f.XR, last), at(f.YR, last), 0);
    }
    return s;
}

} // namespace pages::result
