#pragma once
// The columns of the general-data table that both report pages draw, and the width of a
// picture that holds it.
#include <vector>

namespace pages {

// Label, value and unit column (mm). The labels and units are measured in Arial 8 as the
// screen draws it: "    Schnitt in y-Richtung" is 29.9 mm wide and "MN/m³" 8.7 mm, each
// after the drawer's 1.5 mm inset, so the label and unit columns are wider than the 25 and
// 10 mm that would keep the table at 50 mm.
inline std::vector<float> generalDataColumns()
{
    return {32, 15, 11};
}

// A picture that holds the table: the drawer's 4 mm left margin, the 58 mm of columns and
// the outer frame 0.5 mm outside them.
inline constexpr float kGeneralDataPictureWidth = 63;

} // namespace pages
