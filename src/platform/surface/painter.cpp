/*
 * Draws lines, boxes, circles, points and text with QPainter, on an image for the screen or on a
 * paged device for paper. Each drawing method gets its painter from clippedPaint, which calls the
 * subclass's startPaint, and reports back through finishPaint. On paper, solid lines collect in a
 * pending path, so whatever else is drawn, and each page or document end, must call flushLines
 * first to keep the order. An image surface keeps one painter open between calls and ends it
 * before its image is read or replaced; PictureBox shows that image and keeps its own size equal
 * to the surface's.
 */
#include "platform/surface/painter.h"
#include "platform/ui/boundary.h"

#include "platform/surface/charmap.h"
#include "platform/vb/rterror.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QResizeEvent>
#include <cmath>
#include <numbers>

namespace surface {

namespace {

QColor qcolor(int32_t c)
{
    Rgb rgb = toRgb(c);
    return QColor(rgb.r, rgb.g, rgb.b);
}

QString qtFamily(const QString& face)
{
    // The Liberation faces have the same character widths as the faces they stand for, so line
    // lengths hold. Symbol text needs no font of its own, since shownText has already turned it
    // into Unicode Greek.
    if (face.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0 || isSymbolFace(face)
        || face.isEmpty())
        return QStringLiteral("Liberation Sans");
    if (face.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (face.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    return face;
}

QFont makeFont(const QString& face, int pixelSize, int weight, bool italic, bool underline,
               bool strikeOut)
{
    QFont f(qtFamily(face));
    // Qt rejects a pixel size of 0 or less, which a tiny font on a coarse device could round to.
    f.setPixelSize(std::max(1, pixelSize));
    // Only two weights are drawn: 400 gives normal, 700 gives bold, and the change comes at 600.
    f.setWeight(weight >= 600 ? QFont::Bold : QFont::Normal);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeOut);
    // Without kerning or hinting, widths follow the plain character advances, so measured and
    // drawn text agree better across resolutions.
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

Qt::BrushStyle brushStyle(int fillStyle)
{
    switch (fillStyle) {
    case fsSolid: return Qt::SolidPattern;
    case fsHorizontal: return Qt::HorPattern;
    case fsVertical: return Qt::VerPattern;
    case fsUpwardDiagonal: return Qt::BDiagPattern;
    case fsDownwardDiagonal: return Qt::FDiagPattern;
    case fsCross: return Qt::CrossPattern;
    case fsDiagonalCross: return Qt::DiagCrossPattern;
    // Transparent and unknown styles both fill nothing.
    default: return Qt::NoBrush;
    }
}

QBrush fillBrush(int32_t color, int fillStyle, double scale)
{
    QBrush b(qcolor(color), brushStyle(fillStyle));
    // Qt's hatch patterns are a fixed number of device pixels, so on a fine device they would
    // shrink to a grey tone. A solid fill has no pattern to scale.
    if (scale > 1 && fillStyle != fsSolid)
        b.setTransform(QTransform::fromScale(scale, scale));
    return b;
}

QString shownText(const QString& face, const QString& text)
{
    return isSymbolFace(face) ? symbolToUnicode(text) : text;
}

} // namespace

PainterSurface::PainterSurface(int pixelWidth, int pixelHeight, double dpiX, double dpiY,
                               bool snapToPixels)
    : OutputSurface(pixelWidth, pixelHeight, dpiX, dpiY), snap_(snapToPixels)
{
}

double PainterSurface::patternScale() const
{
    // 1 on a 96-dpi screen, 6.25 on a 600-dpi printer.
    return dpiX() / 96.0;
}

double PainterSurface::px(double x) const
{
    double v = toPixelX(x);
    // Snapping moves a coordinate to the centre of its pixel, 12.3 to 12.5, so thin lines cover
    // whole pixels. Surfaces that do not snap keep the fraction.
    return snap_ ? std::floor(v) + 0.5 : v;
}

double PainterSurface::py(double y) const
{
    double v = toPixelY(y);
    return snap_ ? std::floor(v) + 0.5 : v;
}

QFont PainterSurface::qtFont(const Font& f) const
{
    // A point is 1/72 inch: 10 points give 13 pixels at 96 dpi and 83 at 600.
    int pixels = static_cast<int>(std::lround(f.size * dpiY() / 72.0));
    return makeFont(f.name, pixels, f.weight, f.italic, f.underline, f.strikethrough);
}

// The reference points into the one-entry cache and holds only until a call with another key
// replaces the entry.
const QPen& PainterSurface::penFor(const PenKey& key) const
{
    // The pen of the last call again (a polyline's next segment) is not built anew.
    if (lastPen_ && lastPen_->first == key)
        return lastPen_->second;
    QPen pen(qcolor(key.color));
    pen.setWidth(key.width);
    Qt::PenStyle style = Qt::SolidLine;
    if (key.width == 1) { // the dashed styles exist only for one-pixel pens
        switch (key.style) {
        case dsDash: style = Qt::DashLine; break;
        case dsDot: style = Qt::DotLine; break;
        case dsDashDot: style = Qt::DashDotLine; break;
        case dsDashDotDot: style = Qt::DashDotDotLine; break;
        default: break;
        }
    }
    pen.setStyle(style);
    const double k = patternScale();
    if (style != Qt::SolidLine && k > 1) {
        // Dashes keep the length they have on a 96-dpi screen on a finer device.
        QList<qreal> pattern = pen.dashPattern();
        // Dash lengths count in pen widths, here 1 pixel, so a dash of 4 becomes 25 at 600 dpi.
        // The style must be set before the pattern is read, because the style supplies it.
        for (qreal& v : pattern)
            v *= k;
        pen.setDashPattern(pattern);
    }
    // Flat caps keep one-pixel dashes from growing into their gaps.
    pen.setCapStyle(key.width > 1 ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    lastPen_.emplace(key, pen);
    return lastPen_->second;
}

void PainterSurface::applyPen(QPainter& p, int32_t color) const
{
    // No outline, but a box or circle may still get its fill.
    if (drawStyle() == dsTransparent) {
        p.setPen(Qt::NoPen);
        return;
    }
    p.setPen(penFor({color, drawWidth(), drawStyle()}));
}

QPainter& PainterSurface::clippedPaint()
{
    // The painter may outlive a single call, so the clip an earlier call left must be replaced or
    // switched off each time.
    QPainter& p = startPaint();
    if (clipPixels())
        p.setClipRect(*clipPixels());
    else if (p.hasClipping())
        p.setClipping(false);
    return p;
}

void PainterSurface::flushLines()
{
    // Returns before asking for a painter, so an empty flush does not open a print document.
    if (pendingLines_.isEmpty())
        return;
    QPainter& p = clippedPaint();
    p.setBrush(Qt::NoBrush);
    // Uses the pen stored with the lines; the current colour and width may already belong to the
    // next call.
    p.setPen(penFor(pendingPen_));
    p.drawPath(pendingLines_);
    pendingLines_.clear();
    finishPaint();
}

void PainterSurface::doLine(const LineCall& c)
{
    // On paper, lines of one solid pen go out together as one path: a plate's million strip
    // segments and marks made the document's drawing and writing take many times longer.
    // Their order among themselves does not show; anything else drawn first ends the path.
    if (batchLines_ && c.box == BoxKind::None && drawStyle() == dsSolid) {
        const PenKey key{c.color, drawWidth(), drawStyle()};
        // One path can have only one pen, so a change of colour or width ends it.
        if (!pendingLines_.isEmpty() && !(pendingPen_ == key))
            flushLines();
        const QPointF a(px(c.x1), py(c.y1)), b(px(c.x2), py(c.y2));
        if (pendingLines_.isEmpty() || pendingLines_.currentPosition() != a)
            pendingLines_.moveTo(a);
        pendingLines_.lineTo(b);
        pendingPen_ = key;
        // Bounds the path's size in a long run of lines; moves count as elements too.
        if (pendingLines_.elementCount() >= kLinesPerPath)
            flushLines();
        return;
    }
    flushLines();
    QPainter& p = clippedPaint();
    p.setBrush(Qt::NoBrush);
    QPointF a(px(c.x1), py(c.y1));
    QPointF b(px(c.x2), py(c.y2));
    if (c.box == BoxKind::None) {
        applyPen(p, c.color);
        p.drawLine(a, b);
    } else {
        // The corners may come in any order; widening the box below needs left before right and
        // top before bottom.
        QRectF r = QRectF(a, b).normalized();
        if (c.box == BoxKind::FilledBox) {
            // Both corners belong to the box, as on the original devices: a box of no
            // height or width is still one device pixel thick (also on the printer).
            p.setPen(Qt::NoPen);
            p.setBrush(qcolor(c.color));
            // With corners snapped to 10.5 and 20.5 the fill runs from 10 to 21, which is 11
            // pixels and includes both ends.
            p.drawRect(r.adjusted(-0.5, -0.5, 0.5, 0.5));
        } else {
            // The fill goes first so that the outline lies on top of it.
            if (fillStyle() != fsTransparent) {
                p.setPen(Qt::NoPen);
                p.setBrush(fillBrush(fillColor(), fillStyle(), patternScale()));
                p.drawRect(r);
                p.setBrush(Qt::NoBrush);
            }
            applyPen(p, c.color);
            p.drawRect(r);
        }
    }
    finishPaint();
}

void PainterSurface::doCircle(const CircleCall& c)
{
    flushLines();
    QPainter& p = clippedPaint();
    QPointF centre(px(c.x), py(c.y));
    // The radius is measured in horizontal units for both axes, so a circle stays round even if
    // the vertical scale differs.
    double rx = std::fabs(c.radius) * pixelsPerUnitX();
    double ry = rx;
    if (c.aspect) {
        double a = std::fabs(*c.aspect);
        // The radius is the longer half-axis. With 100 pixels, aspect 0.5 gives 100 by 50 and
        // aspect 2 gives 50 by 100; the sign is ignored.
        if (a < 1)
            ry = rx * a;
        else if (a > 1)
            rx = ry / a;
    }
    QRectF box(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    applyPen(p, c.color);
    QBrush fill = fillStyle() == fsTransparent ? QBrush(Qt::NoBrush)
                                               : fillBrush(fillColor(), fillStyle(), patternScale());
    if (!c.start && !c.end) {
        p.setBrush(fill);
        p.drawEllipse(box);
    } else {
        constexpr double toDeg = 180.0 / std::numbers::pi;
        // A minus sign on an angle only asks for a line to the centre; the angle itself is the
        // absolute value. A missing start is 0 and a missing end is a full turn.
        double s = c.start ? std::fabs(*c.start) : 0.0;
        double e = c.end ? std::fabs(*c.end) : 2 * std::numbers::pi;
        double span = e - s;
        // Arcs run counterclockwise, so an end before the start passes through 0: from 3π/2 to π/2
        // the span is -π, corrected to π. Equal angles give a full turn.
        if (span <= 0)
            span += 2 * std::numbers::pi;
        bool fromCentre = c.start && *c.start < 0;
        bool toCentre = c.end && *c.end < 0;
        QPainterPath path;
        // Starting at the centre makes arcTo draw the first radius; otherwise arcMoveTo starts on
        // the curve and draws no radius.
        if (fromCentre) {
            path.moveTo(centre);
            path.arcTo(box, s * toDeg, span * toDeg);
        } else {
            path.arcMoveTo(box, s * toDeg);
            path.arcTo(box, s * toDeg, span * toDeg);
        }
        if (toCentre)
            path.lineTo(centre);
        // Only a pie with both radii encloses an area to fill; an open arc gets just its outline.
        if (fromCentre && toCentre) {
            path.closeSubpath();
            p.setBrush(fill);
        } else {
            p.setBrush(Qt::NoBrush);
        }
        p.drawPath(path);
    }
    p.setBrush(Qt::NoBrush);
    finishPaint();
}

void PainterSurface::doPSet(float x, float y, int32_t color)
{
    flushLines();
    QPainter& p = clippedPaint();
    double w = drawWidth();
    // Converted without the half-pixel snap of px and py, because the floor below must pick the
    // pixel that holds the point: 12.7 fills pixel 12.
    QPointF c(toPixelX(x), toPixelY(y));
    p.setPen(Qt::NoPen);
    p.setBrush(qcolor(color));
    if (w <= 1)
        p.drawRect(QRectF(std::floor(c.x()), std::floor(c.y()), 1, 1));
    else
        p.drawEllipse(c, w / 2, w / 2);
    p.setBrush(Qt::NoBrush);
    finishPaint();
}

void PainterSurface::doPrint(float x, float y, const QString& text)
{
    flushLines();
    QPainter& p = clippedPaint();
    QFont f = qtFont(font());
    QString shown = shownText(font().name, text);
    // Measured against the target device, so its resolution decides the metrics.
    QFontMetricsF fm(f, paintDevice());
    QPointF topLeft(toPixelX(x), toPixelY(y));
    if (!fontTransparent()) {
        p.fillRect(QRectF(topLeft, QSizeF(fm.horizontalAdvance(shown), fm.height())),
                   qcolor(backColor()));
    }
    p.setFont(f);
    p.setPen(qcolor(foreColor()));
    // The given point is the top left corner, while Qt places text by its baseline, hence the
    // ascent.
    p.drawText(QPointF(topLeft.x(), topLeft.y() + fm.ascent()), shown);
    finishPaint();
}

void PainterSurface::doTextOut(int x, int y, const QString& text, const LogFont& lf)
{
    flushLines();
    QPainter& p = clippedPaint();
    // The record asks for a cell height by the drawing objects' own ratio; Qt sizes fonts by
    // the em. Converting back by that same ratio draws a turned text as large as the upright
    // text whose measured width places the segment after it (the face's own, smaller ratio
    // drew it up to a tenth larger, so a raised group ran into what followed).
    int em = static_cast<int>(std::lround(std::abs(lf.height) / kCellPerEm));
    QFont f = makeFont(lf.face, em, lf.weight, lf.italic, lf.underline, lf.strikeOut);
    QString shown = shownText(lf.face, text);
    QFontMetricsF fm(f, paintDevice());
    // The move and rotation must not leak into later calls that use the same painter.
    p.save();
    p.translate(x, y);
    // Escapement is in tenths of a degree counterclockwise, and Qt turns clockwise: 900 becomes
    // -90, text reading upwards. The turn is about x, y, the text's top left corner, given in
    // device pixels.
    p.rotate(-lf.escapement / 10.0);
    if (!fontTransparent())
        p.fillRect(QRectF(0, 0, fm.horizontalAdvance(shown), fm.height()), qcolor(backColor()));
    p.setFont(f);
    p.setPen(qcolor(foreColor()));
    p.drawText(QPointF(0, fm.ascent()), shown);
    p.restore();
    finishPaint();
}

void PainterSurface::doCls()
{
    // Queued lines must go out before the background, or they would appear on top of it
    // afterwards.
    flushLines();
    QPainter& p = clippedPaint();
    // The whole device: an image surface may hold more than it shows after a shrink.
    const QPaintDevice* d = paintDevice();
    p.fillRect(QRect(0, 0, std::max(pixelWidth(), d->width()), std::max(pixelHeight(), d->height())),
               qcolor(backColor()));
    finishPaint();
}

double PainterSurface::measureWidthTwips(const Font& font, const QString& text) const
{
    QFontMetricsF fm(qtFont(font), paintDevice());
    // Pixels become twips through the device's resolution: 96 pixels at 96 dpi are one inch, 1440
    // twips.
    return fm.horizontalAdvance(text) * kTwipsPerInch / dpiX();
}

double PainterSurface::measureHeightTwips(const Font& font, const QString& text) const
{
    QFontMetricsF fm(qtFont(font), paintDevice());
    // An empty text counts as one line, and a trailing line break adds another.
    int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
    return fm.height() * lines * kTwipsPerInch / dpiY();
}

// --- ImageSurface -----------------------------------------------------------------------

namespace {
QImage blankImage(int w, int h, double dpi)
{
    // At least 1 by 1 pixel, since a QPainter cannot open on a null image.
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    img.fill(Qt::white);
    // An inch is 0.0254 m, so 96 dpi becomes 3780 dots per metre. Font metrics taken against the
    // image depend on this.
    int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    return img;
}
} // namespace

ImageSurface::ImageSurface(int pixelWidth, int pixelHeight, double dpi)
    : PainterSurface(pixelWidth, pixelHeight, dpi, dpi, true),
      image_(blankImage(pixelWidth, pixelHeight, dpi))
{
}

ImageSurface::~ImageSurface() = default;

QPainter& ImageSurface::startPaint()
{
    // One painter for a run of calls: opening one per line cost more than the line. It is
    // ended before the image is read or replaced.
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        // Only text is smoothed; lines and boxes keep the sharp edges that snapping gives them.
        painter_->setRenderHint(QPainter::TextAntialiasing, true);
    }
    return *painter_;
}

void ImageSurface::finishPaint()
{
    // The painter stays open; the callback only tells the owner that the picture has changed.
    if (onChanged)
        onChanged();
}

void ImageSurface::endPainting() const
{
    // Destroying the painter ends it; the next startPaint opens a new one on the image as it is
    // then.
    painter_.reset();
}

QPaintDevice* ImageSurface::paintDevice() const
{
    return const_cast<QImage*>(&image_);
}

void ImageSurface::resizeToPixels(int w, int h)
{
    // Also ends the round trip with PictureBox, where a size change of either side resizes the
    // other.
    if (w == pixelWidth() && h == pixelHeight())
        return;
    endPainting();
    // The image only ever grows. Shrinking from 300 to 200 pixels keeps the 300-wide buffer, so
    // what lies beyond the edge shows again after growing back.
    if (w > image_.width() || h > image_.height()) {
        QImage next = blankImage(std::max(w, image_.width()), std::max(h, image_.height()), dpiX());
        next.fill(qcolor(backColor()));
        {
            // The inner block ends this painter before the new image replaces the old one.
            QPainter p(&next);
            p.drawImage(0, 0, image_);
        }
        image_ = next;
    }
    resizePixels(w, h);
    widthTwips_ = w * kTwipsPerInch / dpiX();
    heightTwips_ = h * kTwipsPerInch / dpiY();
    if (onChanged)
        onChanged();
}

void ImageSurface::setWidth(double twips)
{
    resizeToPixels(static_cast<int>(std::lround(twips * dpiX() / kTwipsPerInch)), pixelHeight());
    // Overwrites the size derived from whole pixels with the exact request: at 96 dpi 100 twips
    // round to 7 pixels, which would read back as 105.
    widthTwips_ = twips;
}

void ImageSurface::setHeight(double twips)
{
    resizeToPixels(pixelWidth(), static_cast<int>(std::lround(twips * dpiY() / kTwipsPerInch)));
    heightTwips_ = twips;
}

// --- PictureBox -------------------------------------------------------------------------

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent), surface_(1, 1, logicalDpiY() > 0 ? logicalDpiY() : 96)
{
    // Sized before the callback is set, so construction does not resize or repaint the widget.
    surface_.resizeToPixels(width(), height());
    surface_.onChanged = [this] {
        // Drawing code may set the surface's width or height, and the widget then follows it.
        if (size() != QSize(surface_.pixelWidth(), surface_.pixelHeight()))
            resize(surface_.pixelWidth(), surface_.pixelHeight());
        update();
    };
}

ImageSurface& PictureBox::surface()
{
    // A hidden widget gets no resize events, so the size is matched here before anyone draws.
    surface_.resizeToPixels(width(), height());
    surface_.setName(objectName()); // the picture box's Name, as messages show it
    return surface_;
}

QImage ImageSurface::image() const
{
    // Reading pixels while a painter is open on them is not allowed.
    endPainting();
    if (image_.width() == pixelWidth() && image_.height() == pixelHeight())
        return image_;
    // Cuts off the part of the buffer kept from a larger size.
    return image_.copy(0, 0, pixelWidth(), pixelHeight());
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, surface_.image());
}

void PictureBox::resizeEvent(QResizeEvent* e)
{
    // A size the image cannot take must not end the program.
    ui::guarded("PictureBox resize", [&] { surface_.resizeToPixels(e->size().width(), e->size().height()); });
}

// --- PrinterSurface ---------------------------------------------------------------------

PrinterSurface::PageGeometry PrinterSurface::pageGeometry(QPagedPaintDevice* d)
{
    // The layout must be set before the size is read, as width and height depend on it. Zero
    // margins make the drawing area the whole sheet.
    d->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    return {d->width(), d->height(), double(d->logicalDpiX()), double(d->logicalDpiY())};
}

PrinterSurface::PrinterSurface(std::unique_ptr<QPagedPaintDevice> device)
    : PrinterSurface(device.get(), pageGeometry(device.get()))
{
    // Ownership moves last, after the delegated constructor has used the raw pointer taken from
    // device.
    owned_ = std::move(device);
}

// The device is only borrowed: it must outlive the surface, whose destructor still ends the
// document on it.
PrinterSurface::PrinterSurface(QPagedPaintDevice& device) : PrinterSurface(&device, pageGeometry(&device)) {}

PrinterSurface::PrinterSurface(QPagedPaintDevice* device, const PageGeometry& g)
    : PainterSurface(g.w, g.h, g.dpiX, g.dpiY, false), device_(device)
{
    batchLines_ = true;
    // The paper's size as the printer reports it: A4 landscape is 16838 x 11906 twips.
    widthTwips_ = std::round(297.0 * kTwipsPerInch / 25.4);
    heightTwips_ = std::round(210.0 * kTwipsPerInch / 25.4);
    name_ = QStringLiteral("Printer");
}

PrinterSurface::~PrinterSurface()
{
    endDoc();
}

std::unique_ptr<PrinterSurface> PrinterSurface::pdf(const QString& path, int dpi)
{
    auto writer = std::make_unique<QPdfWriter>(path);
    // Set before the surface is built, since its constructor reads the page size in dots and the
    // resolution.
    writer->setResolution(dpi);
    return std::make_unique<PrinterSurface>(std::move(writer));
}

bool PrinterSurface::begin()
{
    // Opens the document at most once; later calls reuse the painter until endDoc.
    if (painter_)
        return true;
    auto painter = std::make_unique<QPainter>();
    // The painter is stored only after a successful start, so a failed one leaves nothing behind
    // and can be tried again.
    if (!painter->begin(device_))
        return false;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter_ = std::move(painter);
    return true;
}

QPainter& PrinterSurface::startPaint()
{
    if (!begin())
        vb::raise(vb::err::PrinterError);
    return *painter_;
}

QPaintDevice* PrinterSurface::paintDevice() const { return device_; }

void PrinterSurface::newPage()
{
    // Queued lines belong to the page being left, so they go out before the break.
    flushLines();
    // Called for its effect: a page break needs an open document, even when nothing has been drawn
    // yet.
    startPaint();
    device_->newPage();
    ++page_;
}

bool PrinterSurface::endDoc()
{
    bool ended = true;
    // Must come before the painter ends; lines still queued would otherwise miss the document.
    flushLines();
    if (painter_) {
        ended = painter_->end();
        painter_.reset();
    }
    // The next drawing call starts a new document at page 1. With nothing open and no lines
    // queued, the result is true.
    page_ = 1;
    return ended;
}

} // namespace surface
