#include "draw2d/devicesettings.h"

#include "platform/errorscope.h"
#include "platform/vb/runtime.h"

namespace draw2d {

namespace {
surface::OutputSurface& bound(surface::OutputSurface* d)
{
    if (!d)
        vb::raise(vb::err::ObjectVariable);
    return *d;
}
} // namespace

void setPen(surface::OutputSurface* device, float pixelsPerMm, PenArgs& a, const QString& prefix)
{
    vb::ErrorScope scope(prefix, QStringLiteral("Linieneinstellungen"));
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
        [&] { bound(device).setDrawStyle(a.LINIENART); },
        [&] { bound(device).setDrawWidth(a.LINIENBREITE); },
        [&] { bound(device).setDrawMode(surface::dmCopyPen); },
        [&] { bound(device).setForeColor(a.FARBE); },
    });
}

void setFont(surface::OutputSurface* device, FontSlots& fontSlots, const QString& name, int16_t size,
             bool bold, bool underline, bool italic, int32_t color, const QString& prefix)
{
    vb::ErrorScope scope(prefix, QStringLiteral("Schrifteinstellungen"));
    scope.run({
        [&] { bound(device).setFontName(name.isEmpty() ? QStringLiteral("Arial") : name); },
        [&] { bound(device).setFontSize(size < 1 ? 8 : size); },
        [&] { bound(device).setFontBold(bold); },
        [&] { bound(device).setFontItalic(italic); },
        [&] { bound(device).setFontUnderline(underline); },
        [&] { bound(device).setForeColor(color < 1 ? vb::QBColor(0) : color); },
        [&] { fontSlots.rebuild(bound(device).font()); },
    });
}

} // namespace draw2d
