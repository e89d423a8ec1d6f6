#pragma once
// The dialogs' Arial; where it is missing, the system's font configuration puts its
// stand-in (Liberation Sans) in its place.
#include <QFont>

namespace ui {

QFont arialFont(double points, bool bold = false);

} // namespace ui
