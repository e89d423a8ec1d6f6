/*
 * Makes pen and font settings step by step inside an error scope, so that after a failed step the
 * remaining ones can still be made. The search for a fitting size works through the caller's two
 * functions and does not set the device font itself.
 */
#include "draw2d/devicesettings.h"

#include "platform/vb/errorscope.h"
#include "platform/vb/runtime.h"

#include <cmath>

namespace draw2d {

void setPen(surface::OutputSurface* device, float pixelsPerMm, PenArgs& a, const QString& prefix,
            const QString& title, PenOrder order)
{
    vb::ErrorScope scope(prefix, title);
    const bool modeFirst = order == PenOrder::ModeFirst;
    auto mode = [&] { vb::object(device).setDrawMode(surface::dmCopyPen); };
    scope.run({
        [&] {
            // Converted in place, so a PenArgs must be filled anew before it is used again: 0.5 mm
            // at 4 pixels per mm becomes 2, and a second call would make it 8.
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
        [&] { vb::object(device).setDrawStyle(a.LINIENART); },
        [&] { vb::object(device).setDrawWidth(a.LINIENBREITE); },
        [&] {
            if (!modeFirst)
                mode();
        },
        [&] { vb::object(device).setForeColor(a.FARBE); },
    });
}

void setFont(surface::OutputSurface* device, FontSlots& fontSlots, const QString& name, int16_t size,
             bool bold, bool underline, bool italic, int32_t color, const QString& prefix)
{
    vb::ErrorScope scope(prefix, QStringLiteral("Schrifteinstellungen"));
    // The slots come last because they are rebuilt from the font that the steps before them set on
    // the device.
    scope.run({
        [&] { vb::object(device).setFontName(name.isEmpty() ? QStringLiteral("Arial") : name); },
        [&] { vb::object(device).setFontSize(size < 1 ? 8 : size); },
        [&] { vb::object(device).setFontBold(bold); },
        [&] { vb::object(device).setFontItalic(italic); },
        [&] { vb::object(device).setFontUnderline(underline); },
        [&] { vb::object(device).setForeColor(color < 1 ? vb::QBColor(0) : color); },
        [&] { fontSlots.rebuild(vb::object(device).font()); },
    });
}

bool setLargestFittingSize(const surface::OutputSurface& device, const std::function<void(int16_t)>& setSize,
                           const std::function<bool()>& fits)
{
    // Read once, before setSize changes the font. A size of 9.6 rounds to 10, so 9 is tried first.
    const auto points = static_cast<int16_t>(std::lround(device.fontSize()));
    for (int16_t smaller = static_cast<int16_t>(points - 1); smaller >= 1; --smaller) {
        setSize(smaller);
        if (fits())
            return true;
    }
    // The font is now at 1 point, or unchanged if its size already rounded to 1 or less.
    return false;
}

} // namespace draw2d
