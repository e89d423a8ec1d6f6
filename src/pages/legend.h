#pragma once
// The scale legend that both report pages draw in a picture of their own: its G0 row, in
// millimetres of the picture, and its heading.
#include <QString>
#include <cstdint>

namespace draw2d { class clsGRAFIK; }
namespace store { class clsDATEN; }
namespace vb { class ErrorScope; }

namespace pages {

// Rewrites the G0 row of the legend picture so that world units are millimetres from the
// picture's top-left corner, y downwards (width and height: the picture's size in mm).
void writeLegendRow(store::clsDATEN& G0, int16_t picture, float width, float height);

// The legend's axes off, its scales from that row and the heading "Maßstabsverhältnis
// (für 10 mm Länge)" on the bound drawing object g, each statement a step of s (a g that
// is Nothing raises 91 in each); false once a box was answered Cancel.
bool legendHeading(vb::ErrorScope& s, draw2d::clsGRAFIK* g);

// A legend row's value, its text's left end at (x, y) in the picture's millimetres, middle
// height. The drawing object leaves out a text that runs past its picture, so a value too long
// for the legend (the scale of a very large load) is written in the largest smaller size that
// fits, in whole points, and the font is as before afterwards.
void writeLegendValue(draw2d::clsGRAFIK& g, float x, float y, const QString& text);

// The legend picture's width in whole pixels of a screen of dpi: its width in mm rounded,
// but never narrower than the heading, whose second text ends 34 mm + its width from the
// picture's left edge (the picture box cuts off what lies beyond it).
int legendPixelWidth(float widthMm, double dpi);

} // namespace pages
