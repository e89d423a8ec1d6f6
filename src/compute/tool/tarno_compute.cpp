// tarno-compute DATABASE: computes the active input set of a project database (the first
// E1 row with AKT true) without a window, with a new result header as the compute command
// gives it (a set that is not computed keeps the one it had). Every message box is printed
// to standard error as one line and answered with Cancel, or OK where that is its only
// button. Exit 0 when the computation succeeded, 1 otherwise. Every failure line starts with
// "tarno-compute: "; the last one names the input set (its KEN and ID) and why it was not
// computed: the first box, which names the table, column and value of an input the input
// form would not save, or says that the set has no bedding, that a plate's loads sum to 0,
// or that its values are beyond what the computation can resolve. The lines are worded in the
// user's language, the run's boxes too.
#include "compute/clsBERECHNEN.h"
#include "compute/feedback.h"
#include "platform/db/connection.h"
#include "platform/vb/command.h"
#include "platform/vb/commandline.h"
#include "platform/vb/consolemessages.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/files.h"
#include "platform/vb/messages.h"
#include "platform/vb/rterror.h"
#include "platform/vb/system.h"
#include "store/session.h"
#include "store/setname.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <exception>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kTool = QStringLiteral("tarno-compute");

// The tool's own words follow the user's language, as the causes it names do.
bool english()
{
    return vb::messageLanguage() == 1;
}

int fail(const QString& text)
{
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(kTool), qUtf8Printable(text));
    return 1;
}

// A test holds the run here, once the input is read and the first strip solved and before
// anything is stored, to save the input from another program: with TARNO_COMPUTE_PAUSE set
// the run writes "computed" to standard output and goes on at the next line of standard
// input.
class Progress : public compute::BoxesOnly {
public:
    // A box is one of the tool's lines.
    bool boxesInItsLanguage() const override { return true; }

    void setProgress(int value) override
    {
        if (value != 75 || paused_ || qEnvironmentVariableIsEmpty("TARNO_COMPUTE_PAUSE"))
            return;
        paused_ = true;
        std::fputs("computed\n", stdout);
        std::fflush(stdout);
        char line[16];
        // Whatever the line holds, or at the end of the input: the run goes on.
        if (std::fgets(line, sizeof line, stdin) == nullptr)
            std::clearerr(stdin);
    }

private:
    bool paused_ = false;
};

// Why the run did not succeed, as far as it is known.
QString cause(const vb::ConsoleMessages& console)
{
    if (!console.firstBox().isEmpty())
        return console.firstBox();
    return english() ? QStringLiteral("the computation did not reach its end")
                     : QStringLiteral("die Berechnung kam nicht an ihr Ende");
}

QString notComputed(const QString& set)
{
    return set + (english() ? QStringLiteral(" was not computed: ") : QStringLiteral(" wurde nicht berechnet: "));
}

// Raises, with the system's own words, when it refuses this user the database at path: a
// folder on its way the user may not enter, a file the user may not read and write. SQLite
// would name no cause, and a file not reached would read as no file at all.
void requireReach(const QString& path)
{
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK | W_OK, AT_EACCESS) != 0 && errno != ENOENT
        && errno != ENOTDIR)
        vb::raiseSystemError(errno, path);
}

int run(const QString& path)
{
    vb::ConsoleMessages console(vb::ConsoleMessages::Role::Driver, kTool); // the run's and the accessors' boxes
    Progress feedback; // no progress bar on the console
    store::Session session;
    QString set;
    // The run is one command: a locked database is waited for once (see tarno-print).
    vb::CommandScope command;
    try {
        requireReach(path);
        if (!QFileInfo(path).isFile())
            return fail((english() ? QStringLiteral("no database ") : QStringLiteral("keine Datenbank ")) + path);
        session.cnnX = db::Connection::open(path, db::Connection::Mode::ReadWrite);
        const int32_t id = session.activeSet();
        if (id == 0)
            return fail((english() ? QStringLiteral("no active input set (no E1 row with AKT true) in ")
                                   : QStringLiteral("kein aktiver Datensatz (keine E1-Zeile mit AKT wahr) in "))
                        + path);
        set = store::setName(*session.cnnX, id, vb::messageLanguage());
        compute::clsBERECHNEN calc(session, &feedback);
        if (!calc.BERECHNUNG(true))
            return fail(notComputed(set) + cause(console));
        session.cnnX->close();
        return 0;
    } catch (...) {
        const vb::RtError e = vb::ErrorScope::toRtError(std::current_exception());
        const QString what = QStringLiteral("%1 %2").arg(e.number()).arg(e.description());
        if (set.isEmpty())
            return fail(what);
        // An error that ended the run (a locked database, a missing table) after its box.
        return fail(notComputed(set) + (console.firstBox().isEmpty() ? what : console.firstBox()));
    }
}

} // namespace

int main(int argc, char** argv)
{
    vb::nameQtMessages("tarno-compute");
    vb::CommandLine line(argc, argv);
    QCoreApplication app(line.qtArgc(), line.qtArgv());
    vb::useLocaleLanguage(); // the causes it names, such as a replaced project, as the program words them
    if (line.arguments().size() != 1) {
        std::fputs(english() ? "usage: tarno-compute DATABASE\n" : "Aufruf: tarno-compute DATENBANK\n", stderr);
        return 1;
    }
    return run(line.arguments().front());
}
