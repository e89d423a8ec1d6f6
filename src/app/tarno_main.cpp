// TARNO: the main window runs the start-up; the program ends when the main window's
// unload ends it, or at once after a fatal start-up message.
#include "shell/frmmain.h"

#include <QApplication>
#include <QSessionManager>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(shell::kTitle);
    QApplication::setQuitOnLastWindowClosed(false); // the unload ends the program

    shell::frmMAIN w(shell::Environment::system());
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &w, [&w](QSessionManager&) {
        // The session ends: no question; the frame program only when Close asked for it.
        try {
            w.closeMain(shell::CloseBySession);
        } catch (const std::exception& e) {
            qWarning("session end: %s", e.what());
        }
    });
    try {
        w.MDIForm_Load();
    } catch (const std::exception& e) {
        qWarning("start-up: %s", e.what());
        return 1;
    }
    if (w.ended())
        return 0;
    if (!w.isVisible())
        w.show();
    return app.exec();
}
