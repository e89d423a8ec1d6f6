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
// or picture. Each output is written to a part file of its own, and all of them are put in
// place together once all are whole. No output may be the database or a file that SQLite
// keeps beside it, be there as anything but a regular file (nor the picture folder as
// anything but a folder), or be named as another output. Every failure line starts with
// "tarno-print: "; the last one names the input set (its KEN and ID), or the database where
// it could not be read, or the output, and the cause.
#include "compute/clsBERECHNEN.h"
#include "compute/resultcheck.h"
#include "pages/headless.h"
#include "pages/input/mdieseite1.h"
#include "platform/vb/partfile.h"
#include "pages/page.h"
#include "pages/result/mdiseite1.h"
#include "platform/vb/command.h"
#include "platform/vb/commandline.h"
#include "platform/vb/consolemessages.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/files.h"
#include "platform/vb/system.h"
#include "platform/vb/rterror.h"
#include "platform/vb/runtime.h"
#include "store/clsdaten.h"
#include "store/setname.h"
#include "store/storedflag.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <sys/stat.h>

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

// A test holds the run at a point (TARNO_PRINT_PAUSE names it): "checked", between the
// results check and the page loads, to change the database from another program; "written",
// once every output is in its part file and none is in place, to kill the run. There the run
// writes the point's name to standard output and goes on at the next line of standard input.
void pauseForTest(const char* point)
{
    if (qEnvironmentVariable("TARNO_PRINT_PAUSE") != QLatin1String(point))
        return;
    std::fprintf(stdout, "%s\n", point);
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

QString cannotWrite(const QString& file, const QString& reason)
{
    return QStringLiteral("cannot write ") + file + QStringLiteral(": ") + reason;
}

// The folder of the pictures, made with the folders above it that are not there; a run that
// fails takes away again what it made.
class ScreenFolder {
public:
    explicit ScreenFolder(QString dir) : dir_(std::move(dir)) {}
    ~ScreenFolder()
    {
        // Innermost first; rmdir takes only empty ones.
        for (const QString& folder : made_)
            QDir().rmdir(folder);
    }
    ScreenFolder(const ScreenFolder&) = delete;
    ScreenFolder& operator=(const ScreenFolder&) = delete;

    // Empty when the folder is there; else why not.
    QString make()
    {
        if (QFileInfo(dir_).isDir())
            return QString();
        for (QString f = QFileInfo(dir_).absoluteFilePath(); !QFileInfo::exists(f); f = QFileInfo(f).path())
            made_ << f;
        std::error_code ec;
        std::filesystem::create_directories(QFileInfo(dir_).filesystemFilePath(), ec);
        if (ec || !QFileInfo(dir_).isDir())
            return QStringLiteral("cannot make the folder ") + dir_ + QStringLiteral(": ")
                   + vb::systemReason(ec ? ec.value() : ENOTDIR);
        return QString();
    }
    // The run succeeded: the folders stay.
    void keep() { made_.clear(); }

private:
    QString dir_;
    QStringList made_;
};

// Draws page as on the screen into a part file of its picture png, added to written; empty
// when the picture is written whole, else why not.
QString writeScreen(pages::Page& page, QSize size, const QString& png,
                    std::vector<std::unique_ptr<vb::PartFile>>& written)
{
    QWidget* w = page.window();
    w->resize(size);
    QString reason;
    std::unique_ptr<vb::PartFile> file = vb::PartFile::create(png, reason);
    if (!file)
        return cannotWrite(png, reason);
    // Made in memory first: the image writer words no failure of the file, and its library
    // would print its own line.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!w->grab().save(&buffer, "PNG"))
        return cannotWrite(png, QStringLiteral("the picture could not be made"));
    file->write(bytes);
    reason = file->finish();
    if (!reason.isEmpty())
        return cannotWrite(png, reason);
    written.push_back(std::move(file));
    return QString();
}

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
    store::clsDATEN e1(c);
    e1.setETABELLE(QStringLiteral("E1"));
    if (e1.lastError())
        return QStringLiteral("the active input set cannot be read: ") + e1.lastError()->description();
    if (e1.ESPIDW() == 0)
        return QStringLiteral("no active input set (no E1 row with AKT true)");
    set = store::setName(*c, e1.ESPIDW(), 1); // its lines are English
    const QString problem = resultsProblem(c, e1.ESPIDW(), console);
    if (!problem.isEmpty())
        return problem;
    pauseForTest("checked");

    // A first build unless the flag says the results were shown before. The accessor is made
    // only now: making it reads the active set once more, and a set it cannot read has been
    // named above.
    store::clsDATEN a1(c);
    a1.setETABELLE(QStringLiteral("A1"));
    vb::Variant boneu;
    a1.DTVV(QStringLiteral("BONEU"), boneu);
    bool firstBuild = true;
    try {
        firstBuild = store::storedFlag(QStringLiteral("A1"), QStringLiteral("BONEU"), boneu).value_or(true);
    } catch (const vb::RtError& e) {
        return QStringLiteral("the first-build flag cannot be read: ") + e.description();
    }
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
    // The part files are removed again unless all of them are put in place, and so are the
    // folders made for them, after them.
    ScreenFolder folder(screenDir);
    std::vector<std::unique_ptr<vb::PartFile>> written;
    written.push_back(printer.takeHeldPdf());
    if (!written.back())
        return notPrinted(printer, out);
    if (!screenDir.isEmpty()) {
        QString failure = folder.make();
        for (auto page = loaded.begin(); failure.isEmpty() && page != loaded.end(); ++page)
            failure = writeScreen(**page, host.pageSize(), screenFile(screenDir, (*page)->pageNumber()), written);
        if (!failure.isEmpty())
            return failure;
    }
    pauseForTest("written");
    if (const std::optional<vb::Unreplaced> f = vb::replaceTargets(written))
        return cannotWrite(f->target, f->reason);
    folder.keep();
    return QString();
}

// Why the outputs cannot be written, before anything is read: one of them is the database or
// a file SQLite keeps beside it, is there as something other than a regular file, or is named
// twice; or the picture folder is there as something other than a folder. Empty when they
// can be. Part files that killed runs left for them go.
QString outputsProblem(const QString& database, const QString& out, const QString& screenDir)
{
    struct Output {
        QString file, what;
    };
    std::vector<Output> outputs{{out, QString()}};
    if (!screenDir.isEmpty())
        for (int page : {int(pages::InputGraphicsPage), int(pages::ResultPage)})
            outputs.push_back({screenFile(screenDir, page), QStringLiteral("the picture of page %1").arg(page)});
    for (const Output& o : outputs)
        if (vb::wouldReplace(o.file, database))
            return isTheDatabase(o.file);
    for (const Output& o : outputs) {
        const QString why = vb::notAFile(o.file);
        if (!why.isEmpty())
            return cannotWrite(o.file, why);
        if (&o != &outputs.front() && vb::sameEntry(out, o.file))
            return cannotWrite(out, QStringLiteral("it is also ") + o.what);
    }
    if (!screenDir.isEmpty() && QFileInfo::exists(screenDir) && !QFileInfo(screenDir).isDir())
        return QStringLiteral("cannot write the pictures into ") + screenDir + QStringLiteral(": ")
               + vb::systemReason(ENOTDIR);
    for (const Output& o : outputs)
        vb::removeLeftPartFiles(o.file);
    return QString();
}

int run(const QString& database, const QString& out, const QString& screenDir)
{
    vb::ConsoleMessages console(vb::ConsoleMessages::Role::Driver, QStringLiteral("tarno-print"));
    // A folder on the way that this user may not enter hides the file: the system's cause says so.
    struct stat st {};
    if (::stat(QFile::encodeName(database).constData(), &st) != 0 && errno != ENOENT && errno != ENOTDIR)
        return fail(QStringLiteral("cannot read ") + database + QStringLiteral(": ") + vb::systemReason(errno));
    if (!QFileInfo(database).isFile())
        return fail(QStringLiteral("no database ") + database);
    if (const QString problem = outputsProblem(database, out, screenDir); !problem.isEmpty())
        return fail(problem);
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

// The pages draw on an offscreen screen of their own, whatever the environment names: no
// display is needed, none is used, and the pictures have the size they are made for.
void drawOffscreen()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char* scaling : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING",
                                "QT_USE_PHYSICAL_DPI", "QT_SCALE_FACTOR_ROUNDING_POLICY"})
        qunsetenv(scaling);
}

} // namespace

// Whatever error escapes, from the start of the application on, ends with its message.
int main(int argc, char** argv)
try {
    vb::nameQtMessages("tarno-print");
    drawOffscreen();
    vb::CommandLine line(argc, argv);
    QApplication app(line.qtArgc(), line.qtArgv());
    vb::useLocaleLanguage();
    QStringList args = line.arguments();
    // --screen takes the next argument as its folder, whatever it is named.
    std::optional<QString> screenDir;
    const qsizetype screen = args.indexOf(QStringLiteral("--screen"));
    if (screen >= 0 && screen + 1 < args.size()) {
        screenDir = args.at(screen + 1);
        args.remove(screen, 2);
    }
    if (args.size() != 2 || (screen >= 0 && !screenDir)) {
        std::fprintf(stderr, "usage: tarno-print DATABASE OUT.pdf [--screen DIR]\n");
        return 1;
    }
    if (args.at(1).isEmpty())
        return fail(QStringLiteral("the name of the output is empty"));
    if (screenDir && screenDir->isEmpty())
        return fail(QStringLiteral("the name of the picture folder is empty"));
    return run(args.at(0), args.at(1), screenDir.value_or(QString()));
} catch (...) {
    return failOnError(std::current_exception());
}
