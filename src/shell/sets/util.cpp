#include "shell/sets/util.h"

#include <QApplication>
#include <QWidget>
#include <cmath>

namespace sets {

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
