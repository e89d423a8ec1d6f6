#include "pages/result/axistables.h"

#include "pages/metreaxis.h"

namespace pages::result {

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
    t.y.GIT = t.y.IT;
    t.y.ZL.assign(t.y.DIFF.size(), 2);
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
    t.GIT = t.IT;
    t.ZL.assign(t.DIFF.size(), 2);
    return t;
}

} // namespace pages::result
