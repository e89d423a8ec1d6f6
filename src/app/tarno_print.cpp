// tarno-print DATABASE OUT.pdf [--screen DIR]: loads the report pages of the active input
// set of a project database (the input graphics page, and the result page from its stored
// results as the program does right after a computation), and prints each loaded page with
// its own DRUCKEN into one PDF, one A4-landscape sheet per page in page order. --screen DIR also writes each page as drawn on
// the screen (1600 x 1000 pixels) as DIR/page-N.png.
//
// The stored results are printed only when they are complete and are what computing the
// input set as it is stored now gives; otherwise exit 1 with the reason and "compute it
// first", and nothing is written. With BONEU True, or without an A1 flag, the load is a
// first build that writes the picture defaults, and BONEU is then set False as the compute
// command does; with BONEU False it is the load of the stored results. Every message box is printed to standard
// error and answered Cancel (OK where that is its only button). Exit 0 when every page
// loaded and printed without a box, 1 otherwise: also when the PDF could not be written
// (no file is left then), when it would be the database itself, and on any error.
#include "compute/clsBERECHNEN.h"
#include "compute/resultcheck.h"
#include "pages/headless.h"
#include "pages/input/mdieseite1.h"
#include "pages/page.h"
#include "pages/result/mdiseite1.h"
#include "platform/vb/consolemessages.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/system.h"
#include "platform/vb/rterror.h"
#include "platform/vb/runtime.h"
#include "store/clsdaten.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <exception>
#include <memory>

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
QString faultText(const compute::ResultFault& f)
{
    using F = compute::ResultFault;
    if (f.kind == F::Uncomputable)
        return QStringLiteral("the input cannot be computed");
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
// an input changed since). Empty when they can be printed.
QString resultsProblem(const std::shared_ptr<db::Connection>& c, int32_t id)
{
    store::Session session;
    session.cnnX = c;
    compute::InputSet in;
    if (!compute::readInput(session, in))
        return QStringLiteral("the active input set cannot be read");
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
        what << faultText(f);
    return QStringLiteral("the stored results of the active input set are incomplete or out of date (")
           + what.join(QStringLiteral("; ")) + QStringLiteral("); compute it first");
}

int run(const QString& database, const QString& out, const QString& screenDir)
{
    vb::ConsoleMessages console;
    if (!QFileInfo(database).isFile())
        return fail(QStringLiteral("no database ") + database);
    if (pages::Printer::wouldReplace(out, database))
        return fail(QStringLiteral("the output ") + out + QStringLiteral(" is the database"));
    std::shared_ptr<db::Connection> c = db::Connection::open(database, db::Connection::Mode::ReadWrite);

    store::clsDATEN e1(c), a1(c);
    e1.setETABELLE(QStringLiteral("E1"));
    a1.setETABELLE(QStringLiteral("A1"));
    if (e1.lastError())
        return fail(QStringLiteral("the active input set cannot be read: ") + e1.lastError()->description());
    if (e1.ESPIDW() == 0)
        return fail(QStringLiteral("no active input set"));
    const QString problem = resultsProblem(c, e1.ESPIDW());
    if (!problem.isEmpty())
        return fail(problem);

    // A first build unless the flag says the results were shown before.
    vb::Variant boneu;
    a1.DTVV(QStringLiteral("BONEU"), boneu);
    const bool firstBuild = boneu.isEmpty() || boneu.isNull() || vb::CBool(boneu);
    if (firstBuild && !a1.DVTB(QStringLiteral("BONEU"), true))
        return fail(QStringLiteral("cannot write the first-build flag"));

    // Without the frame program the engineer is the user, as in developer mode; the project
    // is the database's folder.
    pages::HeadlessHost host(c, vb::userName(), QFileInfo(QFileInfo(database).absolutePath()).fileName());
    auto input = std::make_unique<pages::input::mdiESEITE1>(host);
    try {
        input->Form_Load();
    } catch (const vb::RtError& e) {
        return fail(QStringLiteral("the input graphics page did not load: %1 %2").arg(e.number()).arg(e.description()));
    }
    auto result = std::make_unique<pages::result::mdiSEITE1>(host);
    try {
        result->Form_Load();
    } catch (const vb::RtError& e) {
        return fail(QStringLiteral("the result page did not load: %1 %2").arg(e.number()).arg(e.description()));
    }
    if (firstBuild)
        a1.DVTB(QStringLiteral("BONEU"), false);

    pages::Printer& printer = host.printer();
    printer.setPdfFile(out);
    printer.beginJob();
    const std::vector<pages::Page*> loaded = host.registry().pages();
    for (pages::Page* page : loaded)
        page->DRUCKEN();
    const bool printed = printer.endJob() && printer.sheets() == int(loaded.size());

    if (!screenDir.isEmpty()) {
        if (!QDir().mkpath(screenDir))
            return fail(QStringLiteral("cannot make the folder ") + screenDir);
        for (pages::Page* page : loaded) {
            QWidget* w = page->window();
            w->resize(host.pageSize());
            const QString png = QDir(screenDir).filePath(QStringLiteral("page-%1.png").arg(page->pageNumber()));
            if (!w->grab().save(png))
                return fail(QStringLiteral("cannot write ") + png);
        }
    }
    if (!printed)
        return fail(notPrinted(printer, out));
    if (console.shown() > 0)
        return fail(QStringLiteral("%1 message box(es) were shown").arg(console.shown()));
    return 0;
}

} // namespace

// Whatever error escapes, from the start of the application on, ends with its message.
int main(int argc, char** argv)
try {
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
