// tarno-compute DATABASE: computes the active input set of a project database (the first
// E1 row with AKT true) without a window. Every message box is printed to standard error
// and answered with Cancel, or OK where that is its only button. Exit 0 when the
// computation succeeded, 1 otherwise.
#include "compute/clsBERECHNEN.h"
#include "compute/feedback.h"
#include "platform/db/connection.h"
#include "platform/messages.h"
#include "platform/vb/rterror.h"
#include "store/session.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

// The console: the run's boxes and the accessors' boxes on standard error, progress nowhere.
class ConsoleFeedback : public compute::Feedback {
public:
    void setProgress(int) override {}
    int msgBox(const QString& text, int style, const QString& title) override
    {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(title), qPrintable(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"))));
        switch (style & 0x7) {
        case vb::vbOKOnly: return vb::vbOK;
        case vb::vbYesNo: return vb::vbNo;
        case vb::vbAbortRetryIgnore: return vb::vbAbort;
        default: return vb::vbCancel;
        }
    }
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString&) override
    {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(title), qPrintable(prompt));
        return std::nullopt;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarno-compute DATABASE\n");
        return 1;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (!QFileInfo(path).isFile()) {
        std::fprintf(stderr, "tarno-compute: no database %s\n", argv[1]);
        return 1;
    }
    ConsoleFeedback console;
    vb::setMessages(&console); // the accessors' boxes
    int status = 1;
    store::Session session;
    try {
        session.cnnX = db::Connection::open(path, db::Connection::Mode::ReadWrite);
        compute::clsBERECHNEN calc(session, &console);
        status = calc.BERECHNUNG() ? 0 : 1;
        session.cnnX->close();
    } catch (const vb::RtError& e) {
        std::fprintf(stderr, "tarno-compute: %d %s\n", e.number(), qPrintable(e.description()));
        status = 1;
    }
    session.cnnX.reset();
    vb::setMessages(nullptr);
    return status;
}
