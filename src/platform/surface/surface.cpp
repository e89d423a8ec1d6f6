/*
 * Keeps the state of a drawing surface (scale, current point, pen, font, clip) and turns the
 * public drawing calls into the virtual do-calls of a backend. A call first makes relative points
 * absolute, then checks that the position can be reached, then draws, and moves the current point
 * last. Two sizes run side by side: the outer one in twips and the drawable one in whole pixels,
 * from which the scales are computed. Conversions between units go through pixelsPerUnitX and
 * pixelsPerUnitY, so a changed scale affects the calls that follow, not what is drawn.
 */
#include "platform/surface/surface.h"

#include "platform/surface/charmap.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/rterror.h"

#include <algorithm>
#include <cmath>

namespace surface {

double twipsPerUnit(int scaleMode, bool vertical)
{
    switch (scaleMode) {
    case smTwips: return 1.0;
    case smPoints: return 20.0;
    case smCharacters: return vertical ? 240.0 : 120.0;
    case smInches: return kTwipsPerInch;
    case smMillimeters: return kTwipsPerMm;
    case smCentimeters: return kTwipsPerMm * 10.0;
    // Callers divide by the result, so they must deal with these two modes before they come here.
    default: return 0.0; // pixels and user scale depend on the device
    }
}

float quantiseFontSize(double requested, double dpi)
{
    // 10 points at 96 dpi are 13.33 pixels, so 13, which reads back as 9.75. The floor of one
    // pixel keeps a tiny request from becoming size 0.
    double px = std::nearbyint(requested * dpi / 72.0);
    if (px < 1)
        px = 1;
    return static_cast<float>(px * 72.0 / dpi);
}

Rgb toRgb(int32_t color)
{
    if (color < 0) {
        // System colours: the few the program meets.
        switch (color & 0xFF) {
        case 5: return {255, 255, 255};  // window background
        case 8: return {0, 0, 0};        // window text
        case 15: return {240, 240, 240}; // button face
        case 18: return {0, 0, 0};       // button text
        default: return {0, 0, 0};
        }
    }
    // Red sits in the lowest byte: &H00FF8000 gives r 0, g 128, b 255.
    return {color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF};
}

OutputSurface::OutputSurface(int pixelWidth, int pixelHeight, double dpiX, double dpiY)
    : pixelWidth_(pixelWidth), pixelHeight_(pixelHeight), dpiX_(dpiX), dpiY_(dpiY)
{
    widthTwips_ = pixelWidth * kTwipsPerInch / dpiX;
    heightTwips_ = pixelHeight * kTwipsPerInch / dpiY;
    font_.size = quantiseFontSize(font_.size, dpiY_);
    resetScaleToMode();
}

void OutputSurface::resizePixels(int pixelWidth, int pixelHeight)
{
    pixelWidth_ = std::max(0, pixelWidth);
    pixelHeight_ = std::max(0, pixelHeight);
    // A user scale keeps its corners, so the same units spread over the new pixel count and later
    // drawing stretches with the surface. The other modes keep their unit size and get a new
    // extent instead.
    if (scaleMode_ != smUser)
        resetScaleToMode();
}

void OutputSurface::setWidth(double twips)
{
    widthTwips_ = twips;
    resizePixels(static_cast<int>(std::lround(twips * dpiX_ / kTwipsPerInch)), pixelHeight_);
}

void OutputSurface::setHeight(double twips)
{
    heightTwips_ = twips;
    resizePixels(pixelWidth_, static_cast<int>(std::lround(twips * dpiY_ / kTwipsPerInch)));
}

void OutputSurface::resetScaleToMode()
{
    // Leaving a user scale for a fixed mode drops its offsets. For example, 960 pixels at 96 dpi
    // are 14400 twips, so the width in millimetres becomes 14400 / 56.7 = 253.97.
    scaleLeft_ = 0;
    scaleTop_ = 0;
    if (scaleMode_ == smPixels) {
        scaleWidth_ = static_cast<float>(pixelWidth_);
        scaleHeight_ = static_cast<float>(pixelHeight_);
    } else {
        double tw = pixelWidth_ * kTwipsPerInch / dpiX_;
        double th = pixelHeight_ * kTwipsPerInch / dpiY_;
        scaleWidth_ = static_cast<float>(tw / twipsPerUnit(scaleMode_, false));
        scaleHeight_ = static_cast<float>(th / twipsPerUnit(scaleMode_, true));
    }
}

void OutputSurface::setScaleMode(int mode)
{
    if (mode < smUser || mode > smCentimeters)
        vb::raise(vb::err::InvalidProperty);
    scaleMode_ = mode;
    // Switching to the user mode keeps the present corners as the starting point.
    if (mode != smUser)
        resetScaleToMode();
}

// Changing one value makes the scale a user scale but leaves the other three: a left edge of 10 on
// a width of 254 puts the right edge at 264.
void OutputSurface::setScaleLeft(float v) { scaleLeft_ = v; scaleMode_ = smUser; }
void OutputSurface::setScaleTop(float v) { scaleTop_ = v; scaleMode_ = smUser; }
void OutputSurface::setScaleWidth(float v)
{
    if (v == 0)
        vb::raise(vb::err::InvalidProperty);
    scaleWidth_ = v;
    scaleMode_ = smUser;
}
void OutputSurface::setScaleHeight(float v)
{
    if (v == 0)
        vb::raise(vb::err::InvalidProperty);
    scaleHeight_ = v;
    scaleMode_ = smUser;
}

void OutputSurface::scale(float x1, float y1, float x2, float y2)
{
    // Equal corners would give an extent of zero, by which pixelsPerUnitX and pixelsPerUnitY
    // divide. Reversed corners are allowed and flip the axis: with y from 100 to 0 the height is
    // -100, and y = 100 lies at pixel 0.
    if (x2 == x1 || y2 == y1)
        vb::raise(vb::err::InvalidCall);
    scaleLeft_ = x1;
    scaleTop_ = y1;
    scaleWidth_ = x2 - x1;
    scaleHeight_ = y2 - y1;
    scaleMode_ = smUser;
}

void OutputSurface::scale()
{
    scaleMode_ = smTwips;
    resetScaleToMode();
}

double OutputSurface::pixelsPerUnitX() const
{
    if (scaleMode_ == smPixels)
        return 1.0;
    if (scaleMode_ == smUser)
        return pixelWidth_ / static_cast<double>(scaleWidth_);
    // In millimetres at 96 dpi this is 56.7 x 96 / 1440 = 3.78 pixels.
    return twipsPerUnit(scaleMode_, false) * dpiX_ / kTwipsPerInch;
}

double OutputSurface::pixelsPerUnitY() const
{
    if (scaleMode_ == smPixels)
        return 1.0;
    if (scaleMode_ == smUser)
        return pixelHeight_ / static_cast<double>(scaleHeight_);
    return twipsPerUnit(scaleMode_, true) * dpiY_ / kTwipsPerInch;
}

double OutputSurface::toPixelX(double x) const { return (x - scaleLeft_) * pixelsPerUnitX(); }
double OutputSurface::toPixelY(double y) const { return (y - scaleTop_) * pixelsPerUnitY(); }

namespace {

// Device pixels to millimetres; NaN stays NaN, so that the comparisons below refuse it.
double pixelsToMm(double pixels, double dpi)
{
    return pixels * 25.4 / dpi;
}

void requireWithin(double mm)
{
    // Comparisons with NaN are false, so the negated form refuses it where a plain "greater than"
    // would let it pass. Exactly kFarthestMm is still accepted.
    if (!(std::fabs(mm) <= kFarthestMm))
        throw vb::RtError(vb::err::Overflow).reaching(vb::Reach::Work);
}

} // namespace

void OutputSurface::requireReachable(double x, double y) const
{
    requireWithin(pixelsToMm(toPixelX(x), dpiX_));
    requireWithin(pixelsToMm(toPixelY(y), dpiY_));
}

void OutputSurface::setClip(const ClipRect& r)
{
    // Must come before clip_ and clipPixels_ change, because a backend may draw held-back lines
    // here and they belong to the old clip.
    clipChanging();
    clip_ = r;
    const double x1 = toPixelX(r.left), y1 = toPixelY(r.top);
    const double x2 = toPixelX(double(r.left) + r.width), y2 = toPixelY(double(r.top) + r.height);
    // On a flipped axis the second corner lies before the first; normalizing gives the rectangle a
    // positive size again.
    clipPixels_ = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
}

void OutputSurface::clearClip()
{
    clipChanging();
    clip_.reset();
    clipPixels_.reset();
}

void OutputSurface::setDrawWidth(double pixels)
{
    // With the default rounding mode, halves go to the even number: 2.5 becomes 2, and 0.5 becomes
    // 0, which is refused.
    long w = std::lround(std::nearbyint(pixels));
    if (w < 1 || w > 32767)
        vb::raise(vb::err::InvalidProperty);
    drawWidth_ = static_cast<int>(w);
}

void OutputSurface::setDrawStyle(int v)
{
    if (v < 0 || v > 6)
        vb::raise(vb::err::InvalidProperty);
    drawStyle_ = v;
}

void OutputSurface::setDrawMode(int v)
{
    if (v < 1 || v > 16)
        vb::raise(vb::err::InvalidProperty);
    drawMode_ = v;
}

void OutputSurface::setFillStyle(int v)
{
    if (v < 0 || v > 7)
        vb::raise(vb::err::InvalidProperty);
    fillStyle_ = v;
}

void OutputSurface::setFont(const Font& f)
{
    font_ = f;
    font_.size = quantiseFontSize(f.size, dpiY_);
    // Keeps weight and bold flag in agreement: a bold font of weight 900 stays 900 and one of 400
    // rises to 700, while a font that is not bold is capped at 400 but may be lighter.
    font_.weight = f.bold ? std::max(f.weight, 700) : std::min(f.weight, 400);
}

void OutputSurface::setFontName(const QString& name) { font_.name = name; }
void OutputSurface::setFontSize(double size)
{
    if (size <= 0 || size > 2160)
        vb::raise(vb::err::InvalidProperty);
    font_.size = quantiseFontSize(size, dpiY_);
}
void OutputSurface::setFontBold(bool v)
{
    font_.bold = v;
    font_.weight = v ? 700 : 400;
}
void OutputSurface::setFontItalic(bool v) { font_.italic = v; }
void OutputSurface::setFontUnderline(bool v) { font_.underline = v; }
void OutputSurface::setFontStrikethrough(bool v) { font_.strikethrough = v; }

void OutputSurface::line(float x1, float y1, float x2, float y2, std::optional<int32_t> color,
                         BoxKind box, bool step1, bool step2)
{
    // The first point must be resolved before the second, which builds on it. From (10, 20), steps
    // of (5, 5) and (3, 0) give a line from (15, 25) to (18, 25).
    if (step1) {
        x1 += currentX_;
        y1 += currentY_;
    }
    if (step2) {
        x2 += x1;
        y2 += y1;
    }
    // Both ends are checked before anything is drawn, so an overflow leaves the picture and the
    // current point as they were.
    requireReachable(x1, y1);
    requireReachable(x2, y2);
    doLine({x1, y1, x2, y2, color.value_or(foreColor_), box});
    currentX_ = x2;
    currentY_ = y2;
}

void OutputSurface::lineTo(float x2, float y2, std::optional<int32_t> color, BoxKind box, bool step2)
{
    line(currentX_, currentY_, x2, y2, color, box, false, step2);
}

void OutputSurface::circle(float x, float y, float radius, std::optional<int32_t> color,
                           std::optional<float> start, std::optional<float> end,
                           std::optional<float> aspect, bool step)
{
    if (step) {
        x += currentX_;
        y += currentY_;
    }
    constexpr double twoPi = 6.283185307179586;
    auto checkAngle = [&](const std::optional<float>& a) {
        // The tolerance is needed because 2 pi stored as a float is slightly larger than the
        // double value, and a full circle must pass.
        if (a && !(std::fabs(*a) <= twoPi + 1e-6))
            vb::raise(vb::err::InvalidCall);
    };
    checkAngle(start);
    checkAngle(end);
    requireReachable(x, y);
    // The radius is measured in the x scale and checked apart from the centre.
    requireWithin(pixelsToMm(std::fabs(radius) * pixelsPerUnitX(), dpiX_));
    doCircle({x, y, radius, color.value_or(foreColor_), start, end, aspect});
    currentX_ = x;
    currentY_ = y;
}

void OutputSurface::pset(float x, float y, std::optional<int32_t> color, bool step)
{
    if (step) {
        x += currentX_;
        y += currentY_;
    }
    requireReachable(x, y);
    doPSet(x, y, color.value_or(foreColor_));
    currentX_ = x;
    currentY_ = y;
}

void OutputSurface::print(const QString& text, bool newline)
{
    requireReachable(currentX_, currentY_);
    doPrint(currentX_, currentY_, text);
    if (newline) {
        currentX_ = scaleLeft_;
        // An empty text is measured as a space, so that an empty print still moves down. On a
        // flipped scale textHeight is negative, which moves the point the right way.
        currentY_ += textHeight(text.isEmpty() ? QStringLiteral(" ") : text);
    } else {
        currentX_ += textWidth(text);
    }
}

float OutputSurface::textWidth(const QString& text) const
{
    // The mapping comes before measuring, since the backends expect Symbol text already converted.
    const QString shown = isSymbolFace(font_.name) ? symbolToUnicode(text) : text;
    double twips = measureWidthTwips(font_, shown);
    // From twips to pixels to user units: 396 twips at 96 dpi are 26.4 pixels, or about 6.98 in
    // millimetre mode.
    return static_cast<float>(twips * dpiX_ / kTwipsPerInch / pixelsPerUnitX());
}

float OutputSurface::textHeight(const QString& text) const
{
    const QString shown = isSymbolFace(font_.name) ? symbolToUnicode(text) : text;
    double twips = measureHeightTwips(font_, shown);
    return static_cast<float>(twips * dpiY_ / kTwipsPerInch / pixelsPerUnitY());
}

void OutputSurface::cls()
{
    doCls();
    currentX_ = 0;
    currentY_ = 0;
}

void OutputSurface::textOut(int pixelX, int pixelY, const QString& text, const LogFont& font)
{
    // The position is in device pixels, so neither the scale nor the current point plays a part,
    // and the current point stays where it is.
    requireWithin(pixelsToMm(pixelX, dpiX_));
    requireWithin(pixelsToMm(pixelY, dpiY_));
    doTextOut(pixelX, pixelY, text, font);
}

PixelProbe probePixels(OutputSurface& d)
{
    PixelProbe p;
    const int sm = d.scaleMode();
    // The corners must be read before the switch to pixels, which overwrites them. A fixed mode is
    // restored by recomputing its extent, a user scale only from these saved corners.
    p.left = d.scaleLeft();
    p.top = d.scaleTop();
    p.right = d.scaleWidth() + p.left;
    p.bottom = d.scaleHeight() + p.top;
    d.setScaleMode(smPixels);
    p.pixelWidth = d.scaleWidth();
    p.pixelHeight = d.scaleHeight();
    if (sm != smUser)
        d.setScaleMode(sm);
    else
        d.scale(p.left, p.top, p.right, p.bottom);
    return p;
}

} // namespace surface
