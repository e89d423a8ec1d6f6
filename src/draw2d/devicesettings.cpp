#include "draw2d/devicesettings.h"

#include "platform/vb/errorscope.h"
#include "platform/vb/runtime.h"

namespace draw2d {

surface::OutputSurface& boundDevice(surface::OutputSurface* d)
{
    return vb::object(d);
}

void setPen(surface::OutputSurface* device, float pixelsPerMm, PenArgs& a, const QString& prefix,
            const QString& title, PenOrder order)
{
    vb::ErrorScope scope(prefix, title);
    const bool modeFirst = order == PenOrder::ModeFirst;
    auto mode = [&] { boundDevice(device).setDrawMode(surface::dmCopyPen); };
    scope.run({
        [&] {
            if (a.LINIENBREITE != 0)
                a.LINIENBREITE = a.LINIENBREITE * pixelsPerMm;
            else
                a.LINIENBREITE = 1;
        },
        [&] {
            if (a.FARBE == 0)
                a.FARBE = vb::QBColor(0);
        },
        [&] {
            if (modeFirst)
                mode();
        },
        [&] { boundDevice(device).setDrawStyle(a.LINIENART); },
        [&] { boundDevice(device).setDrawWidth(a.LINIENBREITE); },
        [&] {
            if (!modeFirst)
                mode();
        },
        [&] { boundDevice(device).setForeColor(a.FARBE); },
    });
}

void setFont(surface::OutputSurface* device, FontSlots& fontSlots, const QString& name, int16_t size,
             bool bold, bool underline, bool italic, int32_t color, const QString& prefix)
{
    vb::ErrorScope scope(prefix, QStringLiteral("Schrifteinstellungen"));
    scope.run({
        [&] { boundDevice(device).setFontName(name.isEmpty() ? QStringLiteral("Arial") : name); },
        [&] { boundDevice(device).setFontSize(size < 1 ? 8 : size); },
        [&] { boundDevice(device).setFontBold(bold); },
        [&] { boundDevice(device).setFontItalic(italic); },
        [&] { boundDevice(device).setFontUnderline(underline); },
        [&] { boundDevice(device).setForeColor(color < 1 ? vb::QBColor(0) : color); },
        [&] { fontSlots.rebuild(boundDevice(device).font()); },
    });
}

} // namespace draw2d
