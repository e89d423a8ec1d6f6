/*
 * Works out a series colour and the indices of the points to mark, both from the arguments alone.
 */
#include "draw2d/series.h"

#include "platform/vb/runtime.h"

#include <cmath>

namespace draw2d {

int32_t seriesColour(int PSTYP, int32_t current)
{
    static const int console[] = {1, 2, 3, 4, 5, 10, 9, 0};
    if (PSTYP < 0 || PSTYP > 7)
        return current;
    return vb::QBColor(console[PSTYP]);
}

std::vector<int> selectedPoints(int N, int PSIT)
{
    std::vector<int> out;
    if (PSIT == 0 || N < 0)
        return out;
    int K = 1;
    if (PSIT > 2)
        K = static_cast<int>(std::nearbyint(static_cast<double>(N) / (PSIT - 1)));
    // A step of 0 would never end the loop.
    if (K == 0)
        K = 1;
    for (int i = 0; i <= N; i += K) {
        if (PSIT == -1 && i >= 1)
            break;
        // Jumping to N makes this entry the last point and also ends the loop.
        if (PSIT == 1 || (PSIT == 2 && i >= 1))
            i = N;
        out.push_back(i);
    }
    return out;
}

} // namespace draw2d
