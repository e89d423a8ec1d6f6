#pragma once
// A 200 x 100 mm picture box at 96 dpi in millimetres, with a drawing object bound to it.
#include "draw2d/grafik.h"
#include "platform/surface/recording.h"

#include <vector>

namespace draw2dtest {

struct Picture {
    surface::RecordingSurface s{200 * 56.7, 100 * 56.7};
    draw2d::clsGRAFIK g{store::Session{}};
    Picture()
    {
        s.setScaleMode(surface::smMillimeters);
        g.setEOBJEKT(&s);
        s.clear();
    }
    std::vector<surface::RecordedCall> prints() const { return s.calls(surface::RecordedCall::Print); }
};

} // namespace draw2dtest
