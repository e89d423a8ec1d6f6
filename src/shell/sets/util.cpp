/*
 * Makes an Arial font of a given point size, fractions included, regular or bold.
 */
#include "shell/sets/util.h"

#include <QApplication>
#include <QWidget>
#include <cmath>

namespace shell::sets {

QFont arialFont(double points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace shell::sets
