/*
 * Builds an Arial font from a point size, fractions included, and a weight.
 */
#include "platform/ui/fonts.h"

namespace ui {

QFont arialFont(double points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace ui
