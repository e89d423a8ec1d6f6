/*
 * Turns the drawing calls that reach a backend into plain records in one list, so that a test can
 * compare numbers instead of pixels. The base class has by then resolved relative points, filled
 * in default colours and refused positions out of reach. Each do-method starts from a snapshot of
 * the surface's settings, adds the values of its own call and appends the result, so later changes
 * of pen or font leave earlier records as they were.
 */
#include "platform/surface/recording.h"

#include <cmath>

namespace surface {

RecordingSurface::RecordingSurface(double widthTwips, double heightTwips, double dpi, bool printer)
    : OutputSurface(static_cast<int>(std::lround(widthTwips * dpi / kTwipsPerInch)),
                    static_cast<int>(std::lround(heightTwips * dpi / kTwipsPerInch)), dpi, dpi),
      printer_(printer)
{
    // The base constructor derives the twips from whole pixels, so the exact size is put back
    // here: 1000 twips at 96 dpi make 67 pixels, which would read back as 1005. The scale still
    // follows the pixels.
    widthTwips_ = widthTwips;
    heightTwips_ = heightTwips;
    if (printer)
        name_ = QStringLiteral("Printer");
}

std::vector<RecordedCall> RecordingSurface::calls(RecordedCall::Kind kind) const
{
    std::vector<RecordedCall> out;
    for (const auto& c : calls_)
        if (c.kind == kind)
            out.push_back(c);
    return out;
}

RecordedCall RecordingSurface::base(RecordedCall::Kind k) const
{
    RecordedCall c;
    c.kind = k;
    // A default that stays for Print, TextOut and Cls; lines, circles and points overwrite it with
    // the colour of the call.
    c.color = foreColor();
    c.drawWidth = drawWidth();
    c.drawStyle = drawStyle();
    c.fillStyle = fillStyle();
    c.fillColor = fillColor();
    c.font = font();
    c.clip = clip();
    return c;
}

void RecordingSurface::doLine(const LineCall& l)
{
    RecordedCall c = base(RecordedCall::Line);
    c.x1 = l.x1;
    c.y1 = l.y1;
    c.x2 = l.x2;
    c.y2 = l.y2;
    c.color = l.color;
    c.box = l.box;
    calls_.push_back(c);
}

void RecordingSurface::doCircle(const CircleCall& k)
{
    RecordedCall c = base(RecordedCall::Circle);
    c.x1 = k.x;
    c.y1 = k.y;
    c.radius = k.radius;
    c.color = k.color;
    c.start = k.start;
    c.end = k.end;
    c.aspect = k.aspect;
    calls_.push_back(c);
}

void RecordingSurface::doPSet(float x, float y, int32_t color)
{
    RecordedCall c = base(RecordedCall::PSet);
    c.x1 = x;
    c.y1 = y;
    c.color = color;
    calls_.push_back(c);
}

void RecordingSurface::doPrint(float x, float y, const QString& text)
{
    RecordedCall c = base(RecordedCall::Print);
    c.x1 = x;
    c.y1 = y;
    c.text = text;
    calls_.push_back(c);
}

void RecordingSurface::doTextOut(int px, int py, const QString& text, const LogFont& font)
{
    RecordedCall c = base(RecordedCall::TextOut);
    c.pixelX = px;
    c.pixelY = py;
    c.text = text;
    c.logFont = font;
    calls_.push_back(c);
}

void RecordingSurface::doCls()
{
    calls_.push_back(base(RecordedCall::Cls));
}

double RecordingSurface::measureWidthTwips(const Font& font, const QString& text) const
{
    // Size 8.25 and four characters give 12 x 8.25 x 4 = 396 twips.
    return widthTwipsFor(font.size, text.size());
}

double RecordingSurface::measureHeightTwips(const Font& font, const QString&) const
{
    return heightTwipsFor(font.size);
}

} // namespace surface
