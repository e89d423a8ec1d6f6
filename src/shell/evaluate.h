#pragma once
// The Evaluate menu: its opening decides which items are enabled (and gives the only active
// set its result header row); its commands show the input graphics page, the result page
// from the stored results (only when they are those of the input as stored), or compute the
// active set first and then show its result page.
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class QAction;
class QMdiSubWindow;

namespace pages {
class Page;
class PageHost;
} // namespace pages

namespace shell {

class frmMAIN;

// Makes and loads a page (it draws its pictures and adds itself to the host's registry).
// Raises when the load fails.
using PageLoader = std::function<pages::Page*(pages::PageHost& host)>;

// Unloads a page: its window (and the child window around it) is deleted.
void unloadPage(pages::Page& page);

class EvaluateCommands {
public:
    // The loaders of the program's pages are set.
    explicit EvaluateCommands(frmMAIN& main);

    // The loader of page 1 (input graphics) or page 2 (result).
    void setLoader(int pageNumber, PageLoader loader) { loaders_[pageNumber] = std::move(loader); }

    void mnuAUSWERTEN_Click();     // the menu opens
    void mnuEINGABEGRAFIK_Click(); // page 1
    void mnuBERECHNEN_Click();     // page 2 from the stored results
    void mnuNEUBERECHNEN_Click();  // compute the active set, then page 2

private:
    // Unloads a loaded page of that number and loads it afresh; nullptr when the load failed.
    pages::Page* loadPage(int pageNumber);
    void showPage(int pageNumber);
    void showPagePanels();
    void startPageCommand();
    void enableMain();
    void holdFullBar();
    void pagesShown();
    void endPageCommand();

    frmMAIN& main_;
    std::map<int, PageLoader> loaders_;
    // The menus' enabled states from before the main window was disabled.
    std::vector<std::pair<QPointer<QAction>, bool>> menuStates_;
    // The child window in front before the main window was disabled.
    QPointer<QMdiSubWindow> front_;
};

} // namespace shell
