#include "support/realinput.h"

#include <QApplication>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace testsupport {

namespace {

Display* display()
{
    static Display* d = [] {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return static_cast<Display*>(nullptr);
        Display* x = XOpenDisplay(nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        if (x && !XTestQueryExtension(x, &event, &error, &major, &minor)) {
            XCloseDisplay(x);
            x = nullptr;
        }
        return x;
    }();
    return d;
}

// The server has taken the events; the program reads and handles what they caused.
void handled()
{
    XSync(display(), False);
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
}

} // namespace

bool handledUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 500 && !done(); ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    return done();
}

bool realInputAvailable()
{
    return display() != nullptr;
}

void realClick(const QWidget* widget, QPoint at)
{
    Display* d = display();
    const QPoint g = widget->mapToGlobal(at);
    XTestFakeMotionEvent(d, -1, g.x(), g.y(), CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    handled();
}

void realKeys(const QStringList& names)
{
    Display* d = display();
    for (const QString& name : names) {
        const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(name.toLatin1().constData()));
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
        handled();
    }
}

} // namespace testsupport
