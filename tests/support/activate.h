#pragma once
// Bringing a window in front on a real X server, where activation is asynchronous.
#include <QApplication>
#include <QThread>
#include <QWidget>

namespace testsupport {

// Activates window and waits up to 2 s for the window manager to make it the active one.
inline bool activate(QWidget& window)
{
    window.activateWindow();
    for (int i = 0; i < 200 && QApplication::activeWindow() != &window; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    QApplication::processEvents();
    return QApplication::activeWindow() == &window;
}

} // namespace testsupport
