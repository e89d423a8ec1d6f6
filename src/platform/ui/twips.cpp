/*
 * Converts between twips and pixels using the logical DPI of the primary screen or of a given
 * widget.
 */
#include "platform/ui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace ui {

double twipsPerPixel()
{
    // Kept when there is no GUI application, no screen or no positive DPI, so the division below
    // is defined.
    double dpi = 96.0;
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QScreen* s = app->primaryScreen(); s && s->logicalDotsPerInchX() > 0)
            dpi = s->logicalDotsPerInchX();
    }
    return 1440.0 / dpi;
}

int twipsToPixels(double twips) { return int(std::lround(twips / twipsPerPixel())); }

int twipsToPixels(const QWidget* w, double twips)
{
    const int dpi = w ? w->logicalDpiX() : 96;
    // At 120 DPI, 100 twips are 8.33 and give 8 pixels.
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

} // namespace ui
