#include "pages/axislist.h"

namespace pages {

std::vector<double> continuedTo(std::vector<double> values, double upTo)
{
    const double last = values.empty() ? 0 : values.back();
    // Whole powers of ten by multiplication stay exact up to 10^22, and close enough beyond.
    double decade = 1;
    while (decade * 10 <= last)
        decade *= 10;
    for (; decade <= upTo; decade *= 10)
        for (double m : {1.0, 2.0, 5.0}) {
            const double v = m * decade;
            if (v > last && v <= upTo)
                values.push_back(v);
        }
    return values;
}

std::vector<double> continuedBothWaysTo(const std::vector<double>& values, double upTo)
{
    std::vector<double> positive, out;
    for (double v : values)
        if (v > 0)
            positive.push_back(v);
    positive = continuedTo(positive, upTo);
    // The negative side keeps its own entries and takes the continuation's mirror.
    const double lowest = values.empty() ? 0 : values.front();
    for (auto v = positive.rbegin(); v != positive.rend(); ++v)
        if (-*v < lowest)
            out.push_back(-*v);
    out.insert(out.end(), values.begin(), values.end());
    for (double v : positive)
        if (out.empty() || v > out.back())
            out.push_back(v);
    return out;
}

} // namespace pages
