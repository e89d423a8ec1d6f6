#pragma once
// What the pages need of the main window. The main window implements this; a page never
// sees the main window's own class.
#include "store/session.h"

#include <QSize>
#include <QString>
#include <memory>

class QProgressBar;

namespace pages {

class Page;
class PageRegistry;
class Printer;

class PageHost {
public:
    virtual ~PageHost() = default;

    virtual int sprache() const = 0;                          // 1 English, 3 German
    // The main window's session, for the pages' accessors and drawing objects.
    virtual const store::Session& session() const = 0;
    std::shared_ptr<db::Connection> cnnX() const { return session().cnnX; } // the working copy
    virtual QString BEARBEITER() const = 0;                   // the engineer
    virtual QString PROJEKT() const = 0;                      // the project

    // The loaded pages and the program's printer.
    virtual PageRegistry& registry() = 0;
    virtual Printer& printer() = 0;

    // The start screen's progress bar; nullptr when there is none.
    virtual QProgressBar* progressBar() = 0;

    // The status-bar dispatcher, as if panel n had been clicked, and the quit command.
    virtual void panelClick(int panel) = 0;
    virtual void quit() = 0;
    virtual void setPanelVisible(int panel, bool visible) = 0;

    // The size in pixels that a maximised page has: the main window's inner area.
    virtual QSize pageSize() const = 0;
    // Shows a loaded page maximised and in front; hides one without unloading it.
    virtual void showPage(Page& page) = 0;
    virtual void hidePage(Page& page) = 0;

    // The page options dialog, modeless, preset from the page (a click on the page's
    // background), and the diagram options dialog of a picture, modal (a right click).
    // Both come with their own dialogs; until then they do nothing.
    virtual void showPageOptions(Page& page) { (void)page; }
    virtual void showDiagramOptions(Page& page, int picture) { (void)page, (void)picture; }
};

} // namespace pages
