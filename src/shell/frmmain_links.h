#pragma once
// The adapters through which the input-set dialogs, the input form and the report pages
// reach the main window; only the main window's own files include this.
#include "pages/input/frmkontext111.h"
#include "pages/input/mdieseite1.h"
#include "pages/result/frmkontext11.h"
#include "pages/result/mdiseite1.h"
#include "platform/ui/boundary.h"
#include "shell/drawingoptionswatch.h"
#include "shell/frmmain.h"
#include "shell/pagecommands.h"
#include "shell/sets/frmauswahl.h"
#include "shell/sets/mainlink.h"
#include "shell/stbmain.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>

namespace shell {

// What the input-set dialogs and the input form alike take from this window.
template <class Link>
class SharedLink : public Link {
public:
    explicit SharedLink(frmMAIN& m) : m_(m) {}
    int sprache() const override { return m_.SPRACHE(); }
    void datensatzStatus() override { m_.DATENSATZSTATUS(); }
    void setBoGeaendert(bool changed) override { m_.setBOGEAENDERT(changed); }
    QString menuCaption(const QString& name) const override { return m_.menuItem(name)->text(); }
    void setMainMenusEnabled(bool enabled) override
    {
        for (const char* n : {"mnuDATEI", "mnuAUSWERTEN", "mnuEXTRAS"})
            m_.menuItem(QString::fromLatin1(n))->setEnabled(enabled);
    }

protected:
    frmMAIN& m_;
};

// What the input-set dialogs take from this window.
class frmMAIN::SetsLink : public SharedLink<shell::sets::MainLink> {
public:
    using SharedLink::SharedLink;
    QString tag() const override { return m_.Tag(); }
    void setTag(const QString& tag) override { m_.setTag(tag); }
    std::shared_ptr<db::Connection> cnnX() const override { return m_.session().cnnX; }
    QString projektsPfad() const override { return m_.PROJEKTSPFAD(); }
    QString projekt() const override { return m_.PROJEKT(); }
    QString xmdbPfad() const override { return m_.XMDBPFAD(); }
    QWidget* window() override { return &m_; }
    QRect innerArea() override
    {
        QWidget* v = m_.mdiArea()->viewport();
        return QRect(v->mapToGlobal(QPoint(0, 0)), v->size());
    }
};

// What the input form and its commands take from this window.
class frmMAIN::InputLink : public SharedLink<input::form::MainLink> {
public:
    using SharedLink::SharedLink;
    QString dezimalpunkt() const override { return m_.DEZIMALPUNKT(); }
    const store::Session& session() const override { return m_.session(); }
    void quit() override { m_.mnuBEENDEN_Click(); }
    void panelClick(int panel) override { m_.stbMAIN_PanelClick(panel); }
    QString panelText(int panel) const override { return m_.stbMAIN()->panel(panel)->text(); }
    void setPanel(int panel, const QString& text, const QString& toolTip) override
    {
        m_.stbMAIN()->panel(panel)->setText(text);
        m_.stbMAIN()->panel(panel)->setToolTip(toolTip);
    }
    void setPanelVisible(int panel, bool visible) override { m_.stbMAIN()->panel(panel)->setVisible(visible); }
    bool showAuswahl(const QString& mode) override { return shell::sets::showAuswahl(*m_.setsLink_, mode); }
    void showChild(QWidget* form) override
    {
        // No close box: the form is left through the OK and Cancel panels.
        QMdiSubWindow* sub = m_.mdiArea()->addSubWindow(
            form, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
        sub->setObjectName(form->objectName() + QStringLiteral("_window"));
        sub->show();
    }
};

// A page's child window. Closed by its close box or its window menu it tells the page
// commands at once: with WA_DeleteOnClose the window itself is deleted only later.
class PageSubWindow : public QMdiSubWindow {
public:
    // Made inside the area, as the area makes its own: the window takes the program's icon.
    PageSubWindow(QMdiArea& area, std::function<void(const QWidget* page)> closed)
        : QMdiSubWindow(area.viewport()), closed_(std::move(closed))
    {
    }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        QMdiSubWindow::closeEvent(e);
        if (e->isAccepted() && closed_)
            ui::guarded("closeEvent", [this] { closed_(widget()); });
    }

private:
    std::function<void(const QWidget* page)> closed_;
};

// What the report pages take from this window.
class frmMAIN::PageLink : public pages::PageHost {
public:
    explicit PageLink(frmMAIN& m) : m_(m) {}
    int sprache() const override { return m_.SPRACHE(); }
    const store::Session& session() const override { return m_.session(); }
    QString BEARBEITER() const override { return m_.BEARBEITER(); }
    QString PROJEKT() const override { return m_.PROJEKT(); }
    pages::PageRegistry& registry() override { return m_.pages_; }
    pages::Printer& printer() override { return m_.printer_; }
    QProgressBar* progressBar() override
    {
        return m_.autostart() ? m_.autostart()->pgbBERECHNEN() : nullptr;
    }
    void panelClick(int panel) override { m_.stbMAIN_PanelClick(panel); }
    void quit() override { m_.mnuBEENDEN_Click(); }
    void setPanelVisible(int panel, bool visible) override { m_.stbMAIN()->panel(panel)->setVisible(visible); }
    QSize pageSize() const override { return m_.mdiArea()->viewport()->size(); }
    void showPage(pages::Page& page) override
    {
        QMdiSubWindow* sub = subWindowOf(page);
        sub->showMaximized();
        m_.mdiArea()->setActiveSubWindow(sub);
        page.window()->setFocus();
    }
    void showPageOptions(pages::Page& page) override { m_.pageCommands().showPageOptions(page); }
    void hidePage(pages::Page& page) override
    {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(page.window()->parentWidget()))
            sub->hide();
    }
    void showDiagramOptions(pages::Page& page, int picture) override
    {
        // The dialog redraws its own page; the other one shows the load scales and layers too.
        const DrawingOptionsWatch options(m_.session());
        QPointer<QWidget> window = page.window();
        if (auto* result = dynamic_cast<pages::result::mdiSEITE1*>(&page))
            pages::result::showDiagramOptions(*result, picture, m_.SPRACHE(), m_.session().cnnX, &m_);
        else if (auto* input = dynamic_cast<pages::input::mdiESEITE1*>(&page))
            pages::input::showViewOptions(*input, m_.SPRACHE(), m_.session().cnnX, &m_);
        options.redrawOthers(m_.pages_, window ? &page : nullptr);
    }

private:
    // The page's child window of the main window, made on first use.
    QMdiSubWindow* subWindowOf(pages::Page& page)
    {
        QWidget* w = page.window();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            return sub;
        // Closed by the user, the page goes as by the Close panel; Close, the Evaluate
        // commands and the shutdown delete the window instead and never come here.
        auto* sub = new PageSubWindow(*m_.mdiArea(),
                                      [this](const QWidget* page) { m_.pageCommands().pageClosed(page); });
        sub->setWidget(w);
        m_.mdiArea()->addSubWindow(sub);
        sub->setObjectName(w->objectName() + QStringLiteral("_window"));
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // A page restored from maximised (another page maximised over it, or the user)
        // fills the inner area again: never an empty title bar that its redraw lands on.
        fillInnerArea(*sub);
        // Ctrl+W on a page sends it to the word processor: the window menu's Close names no key.
        if (QMenu* menu = sub->systemMenu()) {
            for (QAction* a : menu->actions())
                a->setShortcuts({});
        }
        QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub,
                         [this, sub](Qt::WindowStates before, Qt::WindowStates now) {
                             const Qt::WindowStates sized = Qt::WindowMaximized | Qt::WindowMinimized;
                             if ((before & sized) && !(now & sized))
                                 fillInnerArea(*sub);
                         });
        return sub;
    }
    void fillInnerArea(QMdiSubWindow& sub) { sub.setGeometry(QRect(QPoint(0, 0), pageSize())); }
    frmMAIN& m_;
};

} // namespace shell
