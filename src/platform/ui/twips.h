#pragma once
// Twips (1/1440 inch) and screen pixels, at the logical resolution of a screen.

class QWidget;

namespace ui {

// Screen twips per pixel from the primary screen's logical DPI (15 at 96 DPI).
double twipsPerPixel();
// Twips to whole pixels at that resolution (halves away from zero).
int twipsToPixels(double twips);
// Twips to whole pixels of w's screen (96 DPI without a widget).
int twipsToPixels(const QWidget* w, double twips);

} // namespace ui
