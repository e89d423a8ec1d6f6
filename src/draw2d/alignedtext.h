#pragma once
// One horizontal line of marked-up text placed by its alignment, as the table drawer and
// the header and footer block write their texts (their reduced copies of the drawing
// object's text output: no coordinate kinds, no angle, no clipping).
#include "draw2d/markup.h"
#include "platform/surface/surface.h"

#include <QString>
#include <cstdint>

namespace draw2d {

// Writes text at (x, y) in the surface's units: ARX 0, 1, 2 starts, centres, ends it at x,
// ARY 0, 1, 2 puts its top, middle, bottom at y, on its width and height measured without
// the markup groups. Errors show the box titled "Sub TEXT, Klassenmodul clsGRAFIK"; OK goes
// on, Cancel ends the output. Slot 0 is the surface's font at the start and stays set.
void alignedText(surface::OutputSurface* device, FontSlots& fontSlots, float x, float y,
                 const QString& text, int16_t ARX, int16_t ARY, const MarkupOptions& options);

} // namespace draw2d
