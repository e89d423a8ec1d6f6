/*
 * Sets up and fills a picture whose world units are its own millimetres. writeLegendRow has to
 * store the picture's row before legendHeading, whose SKALEN step takes its scales from there;
 * writeLegendValue then adds values at positions in those units. legendPixelWidth stands apart and
 * measures the heading's note on a small image, sharing its text and the 34 mm offset, so that box
 * and drawing agree.
 */
#include "pages/legend.h"

#include "draw2d/devicesettings.h"
#include "draw2d/grafik.h"
#include "pages/picturerow.h"
#include "platform/surface/painter.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/runtime.h"
#include "store/clsdaten.h"

#include <algorithm>
#include <cmath>

namespace pages {

void writeLegendRow(store::clsDATEN& G0, int16_t picture, float width, float height)
{
    const store::Selection row = pictureRow(picture);
    G0.DVTI(QStringLiteral("OX"), 1, row);
    G0.DVTI(QStringLiteral("OY"), -1, row);
    for (const char* margin : {"RL", "RR", "RO", "RU"})
        G0.DVTS(QString::fromLatin1(margin), 0, row);
    G0.DVTS(QStringLiteral("MX"), 1, row);
    G0.DVTS(QStringLiteral("MY"), 1, row);
    G0.DVTS(QStringLiteral("XMAX"), width, row);
    G0.DVTS(QStringLiteral("YMAX"), height, row);
    G0.DVTS(QStringLiteral("MYMX"), 1, row);
}

namespace {

const QString kHeading = QStringLiteral("Maßstabsverhältnis");
const QString kHeadingNote = QStringLiteral("(für 10 mm Länge)");
constexpr float kHeadingNoteX = 34;

} // namespace

bool legendHeading(vb::ErrorScope& s, draw2d::clsGRAFIK* g)
{
    // g is resolved anew inside every step, so a null g raises within the step, where s can handle
    // it, and not before run starts.
    auto obj = [&]() -> draw2d::clsGRAFIK& { return vb::object(g); };
    return s.run({
        [&] {
            obj().setEAXEX(0);
            obj().setEAXEY(0);
        },
        [&] { obj().LINIENEINSTELLUNGEN(0, 0, 0); },
        [&] { obj().SCHRIFTEINSTELLUNGEN(QString(), 0, false, false, false, 0); },
        [&] { obj().SKALEN(0); },
        [&] { obj().SCHRIFTEINSTELLUNGEN(QString(), 0, true); },
        [&] { obj().TEXT(4, 1, kHeading, 2, 0, 0, 0); },
        [&] { obj().SCHRIFTEINSTELLUNGEN(QString(), 0, false); },
        [&] { obj().TEXT(kHeadingNoteX, 1, kHeadingNote, 2, 0, 0, 0); },
    });
}

void writeLegendValue(draw2d::clsGRAFIK& g, float x, float y, const QString& text)
{
    // Clear of the picture's edge, which cuts off on the screen and on paper.
    constexpr float kMargin = 0.3f;
    const float room = g.ELX() - x - kMargin;
    surface::OutputSurface* d = g.EOBJEKT();
    if (!d || d->textWidth(text) <= room) {
        g.TEXT(x, y, text, 2, 0, 0, 1);
        return;
    }
    // Through the font settings, so that the drawing object's font slots follow the size.
    const surface::Font font = d->font();
    // Font and colour are copied before the fitting starts, because each trial through sized
    // changes the surface's font.
    const int32_t colour = d->foreColor();
    const auto sized = [&](int16_t points) {
        g.SCHRIFTEINSTELLUNGEN(font.name, points, font.bold, font.underline, font.italic, colour);
    };
    draw2d::setLargestFittingSize(*d, sized, [&] { return d->textWidth(text) <= room; });
    g.TEXT(x, y, text, 2, 0, 0, 1);
    sized(int16_t(std::lround(font.size)));
}

int legendPixelWidth(float widthMm, double dpi)
{
    const double pxPerMm = dpi / 25.4;
    // The heading's plain font is the drawing object's default (Arial 8) as this screen
    // sets it.
    surface::ImageSurface probe(8, 8, dpi);
    probe.setScaleMode(surface::smMillimeters);
    probe.setFont(surface::Font{});
    const double end = kHeadingNoteX + probe.textWidth(kHeadingNote);
    // At 96 dpi a millimetre is 3.78 pixels: a width of 60 mm gives 227 pixels, but a heading
    // ending at 62 mm needs 234.3, rounded up to 235, and wins. Rounding up keeps the last, partly
    // covered pixel.
    return static_cast<int>(std::max(std::lround(widthMm * pxPerMm), std::lround(std::ceil(end * pxPerMm))));
}

} // namespace pages
