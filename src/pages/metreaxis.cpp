/*
 * Lists the fixed lower bounds, lets continuedTo carry them on to the longest length, and drops
 * the leading 0 for the ranges.
 */
#include "pages/metreaxis.h"

namespace pages {

std::vector<double> metreBounds()
{
    std::vector<double> v;
    for (int m = 0; m <= 40; m += 2)
        v.push_back(m);
    for (int m : {50, 60, 70, 80})
        v.push_back(m);
    return continuedTo(std::move(v), kLongestLength);
}

std::vector<double> metreRanges()
{
    const std::vector<double> b = metreBounds();
    return {b.begin() + 1, b.end()};
}

} // namespace pages
