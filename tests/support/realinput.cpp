/*
 * Sends mouse and key events to the X server over a connection of its own, then runs Qt's event
 * loop so that the program can react. That connection is opened on first use and shared; realClick
 * and realKeys need it open, so ask realInputAvailable first. Boxes are answered from timers,
 * which still fire inside a modal box's own event loop while its caller is blocked.
 */
#include "support/realinput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace testsupport {

namespace {

Display* display()
{
    // Decided once, null included, so the application object must exist before the first call.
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
    // Twenty rounds of 5 ms give the events at least 100 ms to come back over Qt's own connection.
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
    // Asked once more, so that a condition met in the last round counts.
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

namespace {

// The boxes after previous, which has been answered already.
void answerBoxesAfter(const QStringList& answers, QStringList& said, QPointer<QWidget> previous)
{
    if (answers.isEmpty())
        return;
    auto* timer = new QTimer;
    timer->setInterval(10);
    // said is held by reference and must outlive the last answer.
    QObject::connect(timer, &QTimer::timeout, [timer, answers, &said, previous] {
        QWidget* w = QApplication::activeModalWidget();
        // The answered box may still be active; once it is deleted, previous turns null.
        if (!w || w == previous)
            return;
        // Stopped before events run below, or it could fire again for the same box.
        timer->stop();
        timer->deleteLater();
        auto* box = qobject_cast<QMessageBox*>(w);
        said << (box ? box->text() : QStringLiteral("<no message box>"));
        handledUntil([w] { return w->windowHandle() && w->windowHandle()->isExposed() && w->isActiveWindow(); });
        // The next box comes while this one's answer is handled.
        answerBoxesAfter(answers.mid(1), said, w);
        const QString& a = answers.first();
        if (a == QLatin1String("Return")) {
            realKeys({a});
            return;
        }
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            // The mnemonic mark is dropped from a copy of the text: "&Yes" matches "Yes".
            if (b->isVisible() && b->text().remove(QLatin1Char('&')) == a) {
                realClick(b, b->rect().center());
                return;
            }
        }
        said << QStringLiteral("<no button %1>").arg(a);
        w->close();
    });
    timer->start();
}

} // namespace

void answerBoxes(const QStringList& answers, QStringList& said)
{
    answerBoxesAfter(answers, said, nullptr);
}

} // namespace testsupport
