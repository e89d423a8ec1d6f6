#include "shell/sets/util.h"

#include <QApplication>
#include <QWidget>
#include <cmath>

namespace sets {

void setHourglass(bool on)
{
    static bool active = false;
    if (on && !active) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        active = true;
    } else if (!on && active) {
        QApplication::restoreOverrideCursor();
        active = false;
    }
}

int twipsToPixels(const QWidget* w, double twips)
{
    const int dpi = w ? w->logicalDpiX() : 96;
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

QFont arialFont(double points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace sets
