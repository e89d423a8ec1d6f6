/*
 * Shows the wait cursor through Qt's stack of override cursors, where every push needs its own
 * restore.
 */
#include "platform/ui/hourglass.h"

#include <QApplication>

namespace ui {

void setHourglass(bool on)
{
    // Two calls with true push one cursor, and a false without a true leaves a guard's cursor in
    // place.
    static bool active = false;
    if (on && !active) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        active = true;
    } else if (!on && active) {
        QApplication::restoreOverrideCursor();
        active = false;
    }
}

Hourglass::Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Hourglass::~Hourglass() { QApplication::restoreOverrideCursor(); }

} // namespace ui
