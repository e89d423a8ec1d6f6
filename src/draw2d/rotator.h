#pragma once
// clsROTATOR: prints one text turned by an angle on a picture box or the printer, with
// the text's top-left corner at the device's current point.
#include "platform/surface/surface.h"

#include <QString>
#include <cstdint>

namespace draw2d {

class clsROTATOR {
public:
    // Binds the device and measures its scale origin and pixels per unit.
    void setDevice(surface::OutputSurface& device);
    void setAngle(int16_t angle) { angle_ = angle; }
    int16_t angle() const { return angle_; }

    // Prints the text once in the device's current font, turned by the angle.
    void Label(QString& sText);

    // The font record the last Label used.
    const surface::LogFont& logFont() const { return font_; }

    // Device pixel of a user position (halves to even).
    int32_t PixelX(float x) const;
    int32_t PixelY(float y) const;

    // Cell height asked for a font size at a vertical resolution: (dpi x size) \ 72 with the
    // operand rounded, then x 1.175 rounded.
    static int cellHeight(int logPixelsY, float size);

private:
    surface::OutputSurface* device_ = nullptr;
    int16_t angle_ = 0;
    float scaleLeft_ = 0, scaleTop_ = 0;
    float pixelsX_ = 0, pixelsY_ = 0;
    surface::LogFont font_;
};

} // namespace draw2d
