#pragma once
// The command panels of the pages: 10 the page chooser, 11 print the loaded pages, 12 the
// screenshot, 13 the page for the word processor, 14 nothing, 15 close the pages; and the
// pressed look of a command panel while the mouse goes down on it.
#include "shell/frmanzeigen.h"
#include "shell/frmkontext.h"

#include <QObject>
#include <QPointer>
#include <QPrinter>
#include <QString>
#include <functional>
#include <utility>

class QPrintDialog;

namespace pages {
class Page;
}

namespace shell {

class frmMAIN;

// The pages to print, first .. last (1-based; last < first: none), as the print dialog left
// the printer's range; count pages are loaded and current is the active one (0: none).
std::pair<int, int> pagesToPrint(QPrinter::PrintRange range, int from, int to, int current, int count);

// The box text of a print that could not be written, by the language code: into the PDF
// file pdfFile, or (pdfFile empty) on the printer printerName; reason is the system's.
QString printFailureText(int sprache, const QString& pdfFile, const QString& printerName, const QString& reason);

// The screenshot's file name from what the user typed: a name in the folder, never a path.
QString screenshotFileName(const QString& answer);

// The first number, from first on, whose name in a numbered series (nameOf) is not taken.
int firstFreeNumber(int first, const std::function<QString(int n)>& nameOf,
                    const std::function<bool(const QString&)>& taken);

// The screenshot's proposed name: the input set (status panel 6), "-" and the first number
// whose bitmap is not taken ("Balken 1-1", then "Balken 1-2" ...); taken is asked with a
// file name.
QString screenshotName(const QString& set, const std::function<bool(const QString&)>& taken);

// The question before a screenshot replaces the bitmap fileName, by the language code.
QString replaceFileQuestion(int sprache, const QString& fileName);

// What is at an output's name: nothing, a regular file (also behind a link), or anything
// else: a folder, FIFO, socket or device, or a link to one of those or to nothing. A dialog
// that opens such a name to check it may hang on a FIFO or make a file where a link points.
enum class OutputEntry { None, File, Other };
OutputEntry outputEntry(const QString& path);

// The PDF file that the print dialog proposes, in the project's folder: named after the
// input set (status panel 6), "TARNO.pdf" without one. Where that name is there as anything
// but a regular file (entryOf is asked with a file name), the first free numbered name
// ("Balken 1-1.pdf", then "Balken 1-2.pdf" ...).
QString printFileName(const QString& set, const std::function<OutputEntry(const QString&)>& entryOf = {});

// The word-processor document of a page: named after the input set and the page
// ("Balken 1 - Seite 2.odt", in English "... - Page 2.odt"); while that name is taken (taken
// is asked with a file name), the first free number follows ("Balken 1 - Seite 2 (2).odt").
QString pageDocumentName(const QString& set, int page, int sprache,
                         const std::function<bool(const QString&)>& taken);

// The print dialog of the program's printer: pages 1 .. maxPage, all of them preset, the
// current page (0: none in front, and then not offered) as From and To.
void setUpPrintDialog(QPrintDialog& d, int maxPage, int current);

class PageCommands : public QObject {
    Q_OBJECT
public:
    explicit PageCommands(frmMAIN& main);
    ~PageCommands() override;

    // Runs panels 10 to 15; false for every other panel.
    bool panelClick(int panel);
    // The end of every panel command: a command panel (8 to 15) is raised again.
    void endPanelClick(int panel);

    // The print dialog on the program's printer: pages 1 .. maxPage, the current one preset.
    // Returns false when it was cancelled. Tests replace it.
    using PrintDialog = std::function<bool(QPrinter& printer, int maxPage, int current)>;
    void setPrintDialog(PrintDialog d) { printDialog_ = std::move(d); }
    // Called with the path the page document is about to be placed at, before each try;
    // tests put there what another run places meanwhile.
    void setBeforePlacing(std::function<void(const QString& path)> f) { beforePlacing_ = std::move(f); }

    // The page that is the main window's active child, nullptr when it is no page.
    pages::Page* activePage() const;
    // The page the page commands act on: the active page when it is shown; else a loaded
    // page, the first shown one or the first, is brought in front. nullptr without pages.
    pages::Page* frontPage();

    // The open page chooser and page options dialog (nullptr when not open).
    frmANZEIGEN* chooser() const { return chooser_; }
    frmKONTEXT* options() const { return options_; }
    // Presets the page options dialog from the page and shows it (loading it when needed).
    void showPageOptions(pages::Page& page);

    void showChooser();   // 10
    void printPages();    // 11
    void screenshot();    // 12
    void pageToDocument(); // 13
    void closePages();    // 15

    // A page's child window was closed by its close box or its window menu: the page leaves
    // the loaded pages at once (its window is deleted only later), the page still loaded
    // comes in front, and with the last page the page commands go as after Close.
    void pageClosed(const QWidget* window);
    // No page is left: the page command panels go, File and Extras are offered again.
    void pagesGone();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void stbMAIN_MouseDown(int x);
    QString jpgFolder();

    frmMAIN& main_;
    PrintDialog printDialog_;
    std::function<void(const QString& path)> beforePlacing_;
    QPointer<frmANZEIGEN> chooser_;
    QPointer<frmKONTEXT> options_;
};

} // namespace shell
