#include "pages/result/axistables.h"

#include "pages/axislist.h"
#include "pages/metreaxis.h"

#include <cmath>

namespace pages::result {

namespace {

// Bounds and ranges continued past their presets; a range class that is added gets 4
// intervals, a grid step of its intervals and a label every 2 ticks. The presets' ranges,
// intervals and steps keep their places. The bounds are ascending, as the drawing reads
// them, so the negative continuation stands before the presets' bounds: what a dialog or
// a drawing stores is the bound's value, never its place.
void continuePastPresets(AxisTables& t)
{
    t.MIN = continuedBothWaysTo(t.MIN, kLargestDiagramBound);
    t.DIFF = continuedTo(std::move(t.DIFF), 2 * kLargestDiagramBound);
    t.IT.resize(t.DIFF.size(), 4);
    t.GIT = t.IT;
    t.ZL.assign(t.DIFF.size(), 2);
}

} // namespace

PageAxisTables buildPageAxisTables()
{
    PageAxisTables t;
    // x: metres along the beam.
    t.x.MIN = metreBounds();
    t.x.DIFF.assign(t.x.MIN.begin() + 1, t.x.MIN.end());
    t.x.IT.assign(t.x.DIFF.size(), 4);
    t.x.GIT = t.x.IT;
    t.x.ZL.assign(t.x.DIFF.size(), 2);

    t.y.MIN = {-5000, -1000, -800, -700, -600, -500, -400, -300, -200, -100, -50, -20, -10, 0,
               10,    20,    50,   100,  200,  300,  400,  500,  600,  700,  800, 1000, 5000};
    t.y.DIFF = {20, 30, 40, 50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1200, 1400, 1600, 2000, 10000};
    t.y.IT.assign(t.y.DIFF.size(), 4);
    t.y.IT[1] = 2; // 30
    t.y.IT[3] = 2; // 50
    continuePastPresets(t.y);
    return t;
}

AxisTables settlementYTables()
{
    AxisTables t;
    const std::vector<double> positive = {0.01, 0.05, 0.1, 0.25, 0.5, 1,    5,    10,   20,   50,   100,
                                          200,  500,  1000, 5000, 1e4, 5e4,  1e5,  5e5,  1e6,  5e6,  1e7,
                                          5e7,  1e8,  5e8,  1e9,  5e9, 1e10};
    for (auto it = positive.rbegin(); it != positive.rend(); ++it)
        t.MIN.push_back(-*it);
    t.MIN.push_back(0);
    t.MIN.insert(t.MIN.end(), positive.begin(), positive.end());
    t.DIFF = {0.01, 0.05, 0.1,  0.25, 0.5,  1,    2,    5,    10,   20,   50,   100,  200,  400,  500,
              1000, 2000, 5000, 1e4,  2e4,  5e4,  1e5,  5e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e15, 1e20};
    t.IT.assign(t.DIFF.size(), 4);
    continuePastPresets(t);
    return t;
}

std::optional<float> valueBeyond(const AxisTables& t, const std::vector<float>& values)
{
    if (t.MIN.empty())
        return std::nullopt;
    // The drawing moves the data's ends onto bounds, as Singles, and holds them at the
    // outermost; the ranges span any two bounds.
    const float lowest = float(t.MIN.front()), highest = float(t.MIN.back());
    for (float v : values)
        if (v < lowest || v > highest)
            return v;
    return std::nullopt;
}

std::pair<float, float> fittedAxis(const AxisTables& t, float lo, float hi)
{
    float MIN = 0, MAX = 0;
    draw2d::geo::AxisDivision division;
    draw2d::geo::ACHSTEILUNG(-1, true, true, 0, {lo, hi}, MIN, MAX, division, t);
    return {MIN, MAX};
}

QString yLabelFormat(const QString& pattern, float lo, float hi)
{
    constexpr float kSevenDigits = 1e7f;
    return std::fabs(lo) < kSevenDigits && std::fabs(hi) < kSevenDigits ? pattern : QString();
}

} // namespace pages::result
