#include "pages/input/layout.h"

#include "pages/generaldata.h"

namespace pages::input {

std::array<Rect, 5> pictureLayout()
{
    Rect b111{15, 30, 120, 130};
    // The general-data picture is as wide as its table; the edge and point-load pictures
    // follow it.
    Rect b112{b111.width + 15, 30, pages::kGeneralDataPictureWidth, 90};
    Rect b113{b112.left, b112.top + b112.height, 57.5f, 25};
    Rect b114{b112.left + b112.width, b112.top, 65, 40};
    Rect b115{b114.left, b114.top + b114.height, 70, 90};
    return {b111, b112, b113, b114, b115};
}

std::optional<std::array<Shift, 5>> printShifts(int16_t BVERF)
{
    if (BVERF == 0)
        return std::array<Shift, 5>{{{-9, 10}, {0, 10}, {-9, 10}, {0, 10}, {0, 10}}};
    if (BVERF == 1)
        return std::array<Shift, 5>{{{0, 10}, {0, 10}, {0, 10}, {5, 10}, {5, 10}}};
    return std::nullopt;
}

} // namespace pages::input
