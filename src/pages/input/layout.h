#pragma once
// Where the input graphics page puts its five pictures (mm from the page's top-left
// corner) and where each lands on the printed sheet.
#include <array>
#include <cstdint>
#include <optional>

namespace pages::input {

struct Rect {
    float left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

// Pictures 111 to 115 in picture order; 112 to 115 are placed from those before them.
std::array<Rect, 5> pictureLayout();

// The shift (XDL, YDO) of each picture on paper, in picture order; none for a method
// that is neither beam nor plate (the sheet then holds only the header and footer).
struct Shift {
    float XDL = 0, YDO = 0;
    bool operator==(const Shift&) const = default;
};
std::optional<std::array<Shift, 5>> printShifts(int16_t BVERF);

} // namespace pages::input
