/*
 * Prints a text at an angle. setDevice keeps the surface and its measured scale; Label copies the
 * surface's font into a font record, turns the current point into pixels with that scale and hands
 * both over. setDevice must come before Label, and again after a change of scale, because PixelX
 * and PixelY use the numbers measured then.
 */
#include "draw2d/rotator.h"

#include "platform/vb/rterror.h"

#include <cmath>

namespace draw2d {

void clsROTATOR::setDevice(surface::OutputSurface& d)
{
    device_ = &d;
    const surface::PixelProbe p = surface::probePixels(d);
    scaleLeft_ = p.left;
    scaleTop_ = p.top;
    pixelsX_ = p.pixelWidth / (p.right - p.left);
    pixelsY_ = p.pixelHeight / (p.bottom - p.top);
}

int clsROTATOR::cellHeight(int logPixelsY, float size)
{
    const double product = std::nearbyint(static_cast<double>(logPixelsY) * size);
    // The integer division drops the fraction before the last factor: 96 dpi and size 10 give 960,
    // then 13, and 13 x 1.175 = 15.275 becomes 15.
    const long h = static_cast<long>(product) / 72;
    return static_cast<int>(std::nearbyint(h * surface::kCellPerEm));
}

int32_t clsROTATOR::PixelX(float x) const
{
    return static_cast<int32_t>(std::nearbyint(static_cast<double>((x - scaleLeft_) * pixelsX_)));
}

int32_t clsROTATOR::PixelY(float y) const
{
    return static_cast<int32_t>(std::nearbyint(static_cast<double>((y - scaleTop_) * pixelsY_)));
}

void clsROTATOR::Label(QString& sText)
{
    if (!device_)
        vb::raise(vb::err::ObjectVariable);
    surface::OutputSurface& d = *device_;
    const surface::Font& f = d.font();
    if (f.name.toLatin1().size() > 32)
        vb::raise(vb::err::Subscript); // the face-name field holds 32 bytes
    font_ = surface::LogFont{};
    font_.face = f.name;
    font_.height = cellHeight(d.logPixelsY(), f.size);
    font_.italic = f.italic;
    font_.underline = f.underline;
    font_.strikeOut = f.strikethrough;
    font_.weight = f.weight;
    font_.escapement = angle_ * 10;
    font_.orientation = angle_ * 10;
    d.requireReachable(d.currentX(), d.currentY()); // before it becomes a whole pixel number
    d.textOut(PixelX(d.currentX()), PixelY(d.currentY()), sText, font_);
}

} // namespace draw2d
