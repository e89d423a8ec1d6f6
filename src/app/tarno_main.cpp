// TARNO: the main window runs the start-up; the program ends when the main window's
// unload ends it, or at once with status 1 after a fatal start-up message.
#include "platform/ui/qtmessages.h"
#include "platform/ui/toolkitlanguage.h"
#include "shell/core/rules.h"
#include "shell/environment.h"
#include "shell/frmmain.h"
#include "shell/mdiautostart.h"

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// SIGTERM (what a task manager sends) reaches the event loop through a socket pair: the
// handler only writes one byte.
int g_termFds[2] = {-1, -1};

void onTerminate(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_termFds[0], &c, 1);
}

// Run the close sequence when it cannot pull a window from under a command: not while a
// modal box is open or the main window is disabled (a computation runs).
void closeWhenIdle(shell::frmMAIN& w)
{
    if (w.ended())
        return;
    if (!w.isEnabled() || QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        QTimer::singleShot(250, &w, [&w] { closeWhenIdle(w); });
        return;
    }
    // No question; the frame program only when Close asked for it.
    try {
        w.closeMain(shell::core::CloseByTaskManager);
    } catch (const std::exception& e) {
        qWarning("terminate: %s", e.what());
    } catch (...) {
        qWarning("terminate: unknown error");
    }
}

// The signal is caught from the start, so that it is not lost; it is acted on once the
// start-up is over.
bool catchTerminate()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_termFds) != 0)
        return false;
    struct sigaction sa {};
    sa.sa_handler = onTerminate;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &sa, nullptr) == 0;
}

void closeOnTerminate(QApplication& app, shell::frmMAIN& w)
{
    auto* notifier = new QSocketNotifier(g_termFds[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &w, [&w, notifier] {
        char c = 0;
        [[maybe_unused]] const ssize_t n = ::read(g_termFds[1], &c, 1);
        notifier->setEnabled(false);
        closeWhenIdle(w);
    });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::useQtMessages();
    QApplication::setApplicationName(shell::core::kTitle);
    QApplication::setWindowIcon(shell::programIcon()); // also of the dialogs without an owner
    QApplication::setQuitOnLastWindowClosed(false); // the unload ends the program

    const shell::core::Environment env = shell::systemEnvironment();
    // Qt's own dialogs take the language the start-up will choose, before any window is made.
    ui::useToolkitLanguage(shell::core::spracheFromLocaleName(env.localeName ? env.localeName() : QString()));
    shell::frmMAIN w(env);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &w, [&w](QSessionManager&) {
        // The session ends: no question; the frame program only when Close asked for it.
        try {
            w.closeMain(shell::core::CloseBySession);
        } catch (const std::exception& e) {
            qWarning("session end: %s", e.what());
        } catch (...) {
            qWarning("session end: unknown error");
        }
    });
    const bool terminateCaught = catchTerminate();
    try {
        // No main window without a working copy: a start-up that did not reach its end
        // ends the program.
        if (const std::optional<int> status = w.startUp())
            return *status;
    } catch (const std::exception& e) {
        qWarning("start-up: %s", e.what());
        return 1;
    }
    if (terminateCaught)
        closeOnTerminate(app, w);
    if (!w.isVisible())
        w.show();
    return app.exec();
}
