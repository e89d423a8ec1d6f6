#pragma once
// Where the result page puts its six pictures (millimetres from the page's top-left corner).
#include <array>

namespace pages::result {

struct PicturePlace {
    int number = 0;
    double left = 0, top = 0, width = 0, height = 0; // mm
    bool visible = true;
};

// Pictures 11 to 16, in picture order.
using PageLayout = std::array<PicturePlace, 6>;

// A beam: three columns and two rows, the pictures touching.
PageLayout beamLayout();
// A plate: the 3D view, its legend in the view's lower right corner, the two tables right
// of the view; pictures 14 and 15 hidden.
PageLayout plateLayout();
// The places the pictures have before any layout (a method other than beam or plate).
PageLayout designLayout();

} // namespace pages::result
