// tarno-compute DATABASE: computes the active input set of a project database (the first
// E1 row with AKT true) without a window. Every message box is printed to standard error
// and answered with Cancel, or OK where that is its only button. Exit 0 when the
// computation succeeded, 1 otherwise.
#include "compute/clsBERECHNEN.h"
#include "compute/feedback.h"
#include "platform/vb/consolemessages.h"
#include "platform/db/connection.h"
#include "platform/vb/rterror.h"
#include "store/session.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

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
    vb::ConsoleMessages console; // the run's and the accessors' boxes
    compute::BoxesOnly feedback; // no progress bar on the console
    int status = 1;
    store::Session session;
    try {
        session.cnnX = db::Connection::open(path, db::Connection::Mode::ReadWrite);
        compute::clsBERECHNEN calc(session, &feedback);
        status = calc.BERECHNUNG() ? 0 : 1;
        session.cnnX->close();
    } catch (const vb::RtError& e) {
        std::fprintf(stderr, "tarno-compute: %d %s\n", e.number(), qPrintable(e.description()));
        status = 1;
    }
    session.cnnX.reset();
    return status;
}
