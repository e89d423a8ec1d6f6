// tarno-print DATABASE OUT.pdf [--screen DIR]: loads the report pages of the active input
// set of a project database (the input graphics page, and the result page from its stored
// results as the program does right after a computation), and prints each loaded page with
// its own DRUCKEN into one PDF, one A4-landscape sheet per page in page order. --screen DIR also writes each page as drawn on
// the screen (1600 x 1000 pixels) as DIR/page-N.png.
//
// With BONEU True, or without an A1 flag, the load is a first build that writes the
// picture defaults, and BONEU is then set False as the compute command does; with BONEU
// False it is the load of the stored results. Every message box is printed to standard
// error and answered Cancel (OK where that is its only button). Exit 0 when every page
// loaded and printed without a box, 1 otherwise: also when the PDF could not be written
// (no file is left then), when it would be the database itself, and on any error.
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
#include <filesystem>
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

// The PDF replaces the file of its name and the part file beside it is removed first, so
// neither may be the database, under whatever name (a link, another spelling of its path).
bool isTheDatabase(const QString& database, const QString& out)
{
    const std::filesystem::path db = QFileInfo(database).filesystemFilePath();
    for (const QString& path : {out, pages::Printer::partFileOf(out)}) {
        std::error_code ec;
        if (std::filesystem::equivalent(db, QFileInfo(path).filesystemFilePath(), ec))
            return true;
    }
    return false;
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

// Rows of the active set's results: a beam's sections or a plate's grid points.
int storedResults(db::Connection& c, int32_t id, int16_t bverf)
{
    const QString table = bverf == 1 ? QStringLiteral("A3") : QStringLiteral("A2_1");
    auto rs = c.openRecordset(QStringLiteral("SELECT COUNT(*) FROM [") + table + QStringLiteral("] WHERE [ID]=?"),
                              {vb::Variant(id)});
    return rs->eof() ? 0 : vb::CInt(rs->value(0));
}

int run(const QString& database, const QString& out, const QString& screenDir)
{
    vb::ConsoleMessages console;
    if (!QFileInfo(database).isFile())
        return fail(QStringLiteral("no database ") + database);
    if (isTheDatabase(database, out))
        return fail(QStringLiteral("the output ") + out + QStringLiteral(" is the database"));
    std::shared_ptr<db::Connection> c = db::Connection::open(database, db::Connection::Mode::ReadWrite);

    store::clsDATEN e1(c), e2(c), a1(c);
    e1.setETABELLE(QStringLiteral("E1"));
    e2.setETABELLE(QStringLiteral("E2"));
    a1.setETABELLE(QStringLiteral("A1"));
    if (e1.ESPIDW() == 0)
        return fail(QStringLiteral("no active input set"));
    int16_t bverf = 0;
    e2.DTVI(QStringLiteral("BVERF"), bverf);
    if ((bverf != 0 && bverf != 1) || storedResults(*c, e1.ESPIDW(), bverf) == 0)
        return fail(QStringLiteral("no stored results for the active input set"));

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
