#pragma once
// The pen and font settings that every drawing class of the toolkit makes on its device in
// the same way; each class passes the prefix and the title of its own error boxes.
#include "draw2d/markup.h"
#include "platform/surface/surface.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace draw2d {

struct PenArgs {
    int16_t LINIENART = 0;
    float LINIENBREITE = 0; // mm in, pixels out
    int32_t FARBE = 0;
};

// Which device step of the pen comes first: the 2D classes set DrawStyle, DrawWidth, DrawMode,
// the 3D object DrawMode, DrawStyle, DrawWidth; ForeColor is last in both.
enum class PenOrder { StyleFirst, ModeFirst };

// DrawStyle = LINIENART, DrawWidth = LINIENBREITE x pixelsPerMm (0 gives one pixel),
// DrawMode 13, ForeColor = FARBE (0 gives black); width and colour are written back.
// Errors show the box "prefix number CR LF description" with the given title.
void setPen(surface::OutputSurface* device, float pixelsPerMm, PenArgs& a, const QString& prefix,
            const QString& title = QStringLiteral("Linieneinstellungen"),
            PenOrder order = PenOrder::StyleFirst);

// Font name (empty: "Arial"), size (below 1: 8), bold, underline, italic, colour (below 1:
// black), then font slots 1..5 rebuilt. Errors: box titled "Schrifteinstellungen".
void setFont(surface::OutputSurface* device, FontSlots& fontSlots, const QString& name, int16_t size,
             bool bold, bool underline, bool italic, int32_t color, const QString& prefix);

// A text too large for its place is written in the largest smaller whole point size that
// fits: sets the sizes below the device font's, one point at a time, through setSize (the
// caller's font setting, so that its font slots follow), until fits() holds or 1 point is
// set. Returns whether a size fits; the caller sets its own size back afterwards.
bool setLargestFittingSize(const surface::OutputSurface& device, const std::function<void(int16_t)>& setSize,
                           const std::function<bool()>& fits);

} // namespace draw2d
