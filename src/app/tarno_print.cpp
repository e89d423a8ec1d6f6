// tarno-print DATABASE OUT.pdf [--screen DIR]: loads the report pages of the active input
// set of a project database (the input graphics page, and the result page from its stored
// results as the program does right after a computation), and prints each loaded page with
// its own DRUCKEN into one PDF, one A4-landscape sheet per page in page order. --screen DIR
// also writes each page as drawn on the screen (1600 x 1000 pixels) as DIR/page-N.png.
//
// The run reads the database once, opened read-only, into a copy in memory (one read
// transaction: what the last commit left; a writer that holds the file is waited for the
// busy time), and works on that copy alone: the database is never written, so a read-only
// project prints, and a journal that a broken-off write left (which only a writer can roll
// back) ends the run with that reason.
//
// The stored results are printed only when they are complete and are what computing the
// input set as it is stored now gives; otherwise exit 1 with the reason and "compute it
// first". With BONEU True, or without an A1 flag, the load is a first build that writes the
// picture defaults, and BONEU is then set False as the compute command does; with BONEU
// False it is the load of the stored results. Both happen in the copy, as the program
// does them in its working copy.
//
// Every message box is printed to standard error as one line and answered Cancel (OK where
// that is its only button). Exit 0 when every page loaded and printed without a box and
// every file is in place; 1 otherwise: then the run has written nothing over an earlier PDF
// or picture. No output may be the database or a file that SQLite keeps beside it. Every
// failure line starts with "tarno-print: "; the last one names the input set (its KEN and
// ID), or the database where it could not be read, and the cause.
#include "compute/clsBERECHNEN.h"
#include "compute/resultcheck.h"
#include "pages/headless.h"
#include "pages/input/mdieseite1.h"
#include "pages/outputfile.h"
#include "pages/page.h"
#include "pages/result/mdiseite1.h"
#include "platform/vb/command.h"
#include "platform/vb/consolemessages.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/system.h"
#include "platform/vb/rterror.h"
#include "platform/vb/runtime.h"
#include "store/clsdaten.h"
#include "store/setname.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

namespace {

int fail(const QString& text)
{
    std::fprintf(stderr, "tarno-print: %s\n", qUtf8Printable(text));
    return 1;
}

// Whatever error ends the run ends it with its number, description and status 1.
int failOnError(std::exception_ptr error)
{
    const vb::RtError e = vb::ErrorScope::toRtError(error);
    return fail(QStringLiteral("%1 %2").arg(e.number()).arg(e.description()));
}

// Why the report is not in the PDF.
QString notPrinted(const pages::Printer& printer, const QString& out)
{
    if (!printer.failed())
        return QStringLiteral("the report was not printed");
    QString text = QStringLiteral("cannot write ") + out;
    if (!printer.failure().isEmpty())
        text += QStringLiteral(": ") + printer.failure();
    return text;
}

// One fault of the stored results in words: its table, how many rows, the first of them.
QString faultText(const compute::ResultFault& f, const compute::InputSet& in)
{
    using F = compute::ResultFault;
    if (f.kind == F::Uncomputable) {
        const std::optional<compute::InputField> field = compute::unfitField(in);
        QString why = field ? compute::describe(*field) : f.cause;
        why.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        return QStringLiteral("the input cannot be computed") + (why.isEmpty() ? QString() : QStringLiteral(": ") + why);
    }
    if (f.kind == F::NoHeader)
        return QStringLiteral("no A1 row");
    static const char* const kinds[] = {"", "", "missing", "duplicate", "without a value", "different from the input's results",
                                        "without a place in the input"};
    QString text = f.table + QStringLiteral(": %1 row(s) %2").arg(f.rows).arg(QLatin1String(kinds[f.kind]));
    if (f.table != QLatin1String("A1") && (f.k1 >= 0 || f.k2 >= 0 || f.kind != F::Missing)) {
        const bool grid = f.table == QLatin1String("A3");
        text += QStringLiteral(", first at %1 %2, %3 %4")
                    .arg(grid ? QStringLiteral("I1") : QStringLiteral("K")).arg(f.k1)
                    .arg(grid ? QStringLiteral("I2") : QStringLiteral("I1")).arg(f.k2);
    }
    if (!f.column.isEmpty())
        text += QStringLiteral(" (") + f.column + QLatin1Char(')');
    return text;
}

// Why the stored results of the active set id cannot be printed: none are stored, or they
// are not the results of its input as it is stored now (missing, duplicate or empty rows, or
// an input changed since). Empty when they can be printed. An input that cannot be read, or
// that the computation refuses, has said why in its box: that is the reason.
QString resultsProblem(const std::shared_ptr<db::Connection>& c, int32_t id, const vb::ConsoleMessages& console)
{
    store::Session session;
    session.cnnX = c;
    compute::InputSet in;
    if (!compute::readInput(session, in)) {
        const QString why = console.firstBox();
        return QStringLiteral("the active input set cannot be computed") + (why.isEmpty() ? QString() : QStringLiteral(": ") + why);
    }
    std::vector<compute::ResultFault> faults;
    try {
        faults = compute::checkResults(in, compute::readStoredResults(*c, id));
    } catch (const vb::RtError& e) {
        return QStringLiteral("the stored results of the active input set cannot be read: ") + e.description();
    }
    if (faults.empty())
        return QString();
    if (faults.front().kind == compute::ResultFault::NoHeader)
        return QStringLiteral("no stored results for the active input set; compute it first");
    QStringList what;
    for (const compute::ResultFault& f : faults)
        what << faultText(f, in);
    return QStringLiteral("the stored results of the active input set are incomplete or out of date (")
           + what.join(QStringLiteral("; ")) + QStringLiteral("); compute it first");
}

// A test holds the run here, between the results check and the page loads, to change the
// database from another program: with TARNO_PRINT_PAUSE set the run writes "checked" to
// standard output and goes on at the next line of standard input.
void pauseForTest()
{
    if (qEnvironmentVariableIsEmpty("TARNO_PRINT_PAUSE"))
        return;
    std::fputs("checked\n", stdout);
    std::fflush(stdout);
    char line[16];
    // Whatever the line holds, or at the end of the input: the run goes on.
    if (std::fgets(line, sizeof line, stdin) == nullptr)
        std::clearerr(stdin);
}

QString screenFile(const QString& screenDir, int page)
{
    return QDir(screenDir).filePath(QStringLiteral("page-%1.png").arg(page));
}

QString isTheDatabase(const QString& out)
{
    return QStringLiteral("the output ") + out + QStringLiteral(" is the database or a file SQLite keeps beside it");
}

// The pictures of the pages as drawn on the screen, each in its part file until the run has
// succeeded; whatever is not put in place goes with the object.
class ScreenFiles {
public:
    ScreenFiles(QString dir, QString database) : dir_(std::move(dir)), database_(std::move(database)) {}
    ~ScreenFiles()
    {
        for (const auto& f : files_)
            f->discard();
        // The folders made for the pictures, innermost first; rmdir takes only empty ones.
        for (const QString& folder : made_)
            QDir().rmdir(folder);
    }
    ScreenFiles(const ScreenFiles&) = delete;
    ScreenFiles& operator=(const ScreenFiles&) = delete;

    // Empty when the page's picture is written whole; else why not.
    QString write(pages::Page& page, QSize size)
    {
        const QString png = screenFile(dir_, page.pageNumber());
        if (pages::wouldReplace(png, database_))
            return isTheDatabase(png);
        if (!QFileInfo(dir_).isDir()) {
            for (QString f = QFileInfo(dir_).absoluteFilePath(); !QFileInfo::exists(f); f = QFileInfo(f).path())
                made_ << f;
            if (!QDir().mkpath(dir_))
                return QStringLiteral("cannot make the folder ") + dir_;
        }
        QWidget* w = page.window();
        w->resize(size);
        QString reason;
        std::unique_ptr<pages::PartFile> file = pages::PartFile::create(png, reason);
        if (file && !w->grab().save(file.get(), "PNG"))
            reason = file->errorString();
        if (file && reason.isEmpty())
            reason = file->finish();
        if (file)
            files_.push_back(std::move(file));
        return reason.isEmpty() ? QString() : QStringLiteral("cannot write ") + png + QStringLiteral(": ") + reason;
    }

    // Puts every picture in place; empty, or why one could not be.
    QString replaceTargets()
    {
        QString failure;
        for (auto& f : files_) {
            const QString reason = f->replaceTarget();
            if (!reason.isEmpty() && failure.isEmpty())
                failure = QStringLiteral("cannot write ") + f->target() + QStringLiteral(": ") + reason;
        }
        files_.clear();
        made_.clear();
        return failure;
    }

private:
    QString dir_, database_;
    QStringList made_;
    std::vector<std::unique_ptr<pages::PartFile>> files_;
};

QString shownBoxes(const vb::ConsoleMessages& console)
{
    return QStringLiteral("%1 message box(es) were shown, the first: %2").arg(console.shown()).arg(console.firstBox());
}

// Loads, prints and (with a screen folder) draws the pages of the active input set of c,
// the copy of database. Empty when all of it succeeded and is in place; else the reason,
// and the run has changed no file.
QString printReport(const std::shared_ptr<db::Connection>& c, const QString& database, const QString& out,
                    const QString& screenDir, const vb::ConsoleMessages& console, QString& set)
{
    store::clsDATEN e1(c), a1(c);
    e1.setETABELLE(QStringLiteral("E1"));
    a1.setETABELLE(QStringLiteral("A1"));
    if (e1.lastError())
        return QStringLiteral("the active input set cannot be read: ") + e1.lastError()->description();
    if (e1.ESPIDW() == 0)
        return QStringLiteral("no active input set (no E1 row with AKT true)");
    set = store::setName(*c, e1.ESPIDW());
    const QString problem = resultsProblem(c, e1.ESPIDW(), console);
    if (!problem.isEmpty())
        return problem;
    pauseForTest();

    // A first build unless the flag says the results were shown before.
    vb::Variant boneu;
    a1.DTVV(QStringLiteral("BONEU"), boneu);
    const bool firstBuild = boneu.isEmpty() || boneu.isNull() || vb::CBool(boneu);
    if (firstBuild && !a1.DVTB(QStringLiteral("BONEU"), true))
        return QStringLiteral("cannot write the first-build flag");

    // Without the frame program the engineer is the user, as in developer mode; the project
    // is the database's folder.
    pages::HeadlessHost host(c, vb::userName(), QFileInfo(QFileInfo(database).absolutePath()).fileName());
    auto input = std::make_unique<pages::input::mdiESEITE1>(host);
    try {
        input->Form_Load();
    } catch (const vb::RtError& e) {
        return QStringLiteral("the input graphics page did not load: %1 %2").arg(e.number()).arg(e.description());
    }
    auto result = std::make_unique<pages::result::mdiSEITE1>(host);
    try {
        result->Form_Load();
    } catch (const vb::RtError& e) {
        return QStringLiteral("the result page did not load: %1 %2").arg(e.number()).arg(e.description());
    }
    if (firstBuild && !a1.DVTB(QStringLiteral("BONEU"), false))
        return QStringLiteral("cannot write the first-build flag");
    // A page that loaded with a box fails the run: printing would only show its boxes again.
    if (console.shown() > 0)
        return shownBoxes(console);

    // Everything is written to part files first; only a run without a fault puts them in place.
    pages::Printer& printer = host.printer();
    printer.setPdfFile(out);
    printer.holdPdf();
    printer.beginJob();
    const std::vector<pages::Page*> loaded = host.registry().pages();
    for (pages::Page* page : loaded)
        page->DRUCKEN();
    const bool printed = printer.endJob() && printer.sheets() == int(loaded.size());
    // The file's own reason first: its boxes only say that it could not be written.
    if (printer.failed())
        return notPrinted(printer, out);
    if (console.shown() > 0)
        return shownBoxes(console);
    if (!printed)
        return notPrinted(printer, out);
    ScreenFiles screens(screenDir, database);
    if (!screenDir.isEmpty()) {
        for (pages::Page* page : loaded) {
            const QString failure = screens.write(*page, host.pageSize());
            if (!failure.isEmpty())
                return failure;
        }
    }

    if (!printer.replaceHeldPdf())
        return notPrinted(printer, out);
    return screens.replaceTargets();
}

int run(const QString& database, const QString& out, const QString& screenDir)
{
    vb::ConsoleMessages console(vb::ConsoleMessages::Role::Driver, QStringLiteral("tarno-print"));
    if (!QFileInfo(database).isFile())
        return fail(QStringLiteral("no database ") + database);
    QStringList outputs{out};
    if (!screenDir.isEmpty())
        outputs << screenFile(screenDir, pages::InputGraphicsPage) << screenFile(screenDir, pages::ResultPage);
    for (const QString& o : outputs)
        if (pages::wouldReplace(o, database))
            return fail(isTheDatabase(o));
    QString set;
    QString failure;
    // The run is one command: a database that another program holds locked is waited for
    // once, and every later statement of the run fails at once with the same cause.
    vb::CommandScope command;
    std::shared_ptr<db::Connection> copy;
    try {
        copy = db::Connection::open(database, db::Connection::Mode::ReadOnly)->copyToMemory();
    } catch (...) {
        const vb::RtError e = vb::ErrorScope::toRtError(std::current_exception());
        return fail(QStringLiteral("cannot read %1: %2 %3").arg(database).arg(e.number()).arg(e.description()));
    }
    try {
        failure = printReport(copy, database, out, screenDir, console, set);
    } catch (...) {
        const vb::RtError e = vb::ErrorScope::toRtError(std::current_exception());
        failure = QStringLiteral("%1 %2").arg(e.number()).arg(e.description());
    }
    if (failure.isEmpty())
        return 0;
    return fail(set.isEmpty() ? failure : set + QStringLiteral(": ") + failure);
}

} // namespace

// Whatever error escapes, from the start of the application on, ends with its message.
int main(int argc, char** argv)
try {
    vb::nameQtMessages("tarno-print");
    // No display is needed: the pages draw on their own images.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString screenDir;
    const qsizetype screen = args.indexOf(QStringLiteral("--screen"));
    if (screen >= 0 && screen + 1 < args.size()) {
        screenDir = args.at(screen + 1);
        args.remove(screen, 2);
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: tarno-print DATABASE OUT.pdf [--screen DIR]\n");
        return 1;
    }
    return run(args.at(0), args.at(1), screenDir);
} catch (...) {
    return failOnError(std::current_exception());
}
