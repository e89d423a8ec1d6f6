#include "pages/metreaxis.h"

namespace pages {

std::vector<double> metreBounds()
{
    std::vector<double> v;
    for (int m = 0; m <= 40; m += 2)
        v.push_back(m);
    for (int m : {50, 60, 70, 80})
        v.push_back(m);
    return v;
}

} // namespace pages
