// Colour values as the runtime packs them.
#include "platform/vb/runtime.h"
#include "platform/vb/runtime_detail.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace vb {

// Negative parts raise InvalidCall, while parts above 255 are cut to 255 so that they cannot spill
// into the next byte. Red is lowest: RGB(1, 2, 3) is 1 + 512 + 196608 = 197121.
int32_t RGB(int r, int g, int b)
{
    if (r < 0 || g < 0 || b < 0)
        raise(err::InvalidCall);
    r = std::min(r, 255);
    g = std::min(g, 255);
    b = std::min(b, 255);
    return r + g * 256 + b * 65536;
}

int32_t QBColor(int index)
{
    // Packed as RGB packs them, blue highest: entry 1 is dark blue, entry 4 dark red.
    static const int32_t colours[16] = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    if (index < 0 || index > 15)
        raise(err::InvalidCall);
    return colours[index];
}

} // namespace vb
