/*
 * Builds the main window and routes its commands: input sets, saving, compacting, pages and help.
 * The constructor creates the link objects and the command objects that work through them; most
 * menu handlers then only forward to these, sharing the environment in env_ and the state of the
 * run in run_. Status bar clicks are offered to the input commands first and then to the page
 * commands. Help requests, whether from the menu, F1 or a message box, all meet in showHelpFile.
 * The window also registers an application-wide event filter and a help handler, which its
 * destructor must remove.
 */
#include "shell/frmmain.h"
#include "shell/core/shared.h"
#include "shell/frmmain_links.h"

#include "platform/ui/boundary.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/files.h"
#include "platform/vb/messages.h"
#include "platform/ui/hourglass.h"
#include "shell/mdiautostart.h"
#include "shell/pagecommands.h"
#include "shell/core/savecompact.h"
#include "shell/sets/mainlink.h"
#include "shell/stbmain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include <optional>

namespace shell {

using namespace core;
using namespace core::detail;
using vb::joinPath;

namespace {

// A guarded pointer: it turns null by itself when the window is destroyed, so instance() returns
// nullptr rather than a stale address.
QPointer<frmMAIN> g_instance;

} // namespace

// Valid only once the constructor has created pageLink_; code that runs earlier during
// construction must not call it.
pages::PageHost& frmMAIN::pageHost()
{
    return *pageLink_;
}

frmMAIN::frmMAIN(Environment env, QWidget* parent) : QMainWindow(parent), env_(std::move(env))
{
    // Reads env_, not env: the parameter was moved from in the initialiser list and no longer
    // holds reliable values.
    run_.session.programFolder = env_.programFolder;
    g_instance = this;
    setObjectName(QStringLiteral("frmMAIN"));
    setWindowTitle(kFamily);
    setWindowIcon(programIcon());
    setProperty(kHelpProperty, 0);
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    mdi_->setBackground(QColor(128, 128, 128));
    setCentralWidget(mdi_);
    setsLink_ = std::make_unique<SetsLink>(*this);
    stb_ = new StatusBar(this);
    setStatusBar(stb_);
    // The link must exist before the line below, which dereferences it to build the input
    // commands.
    inputLink_ = std::make_unique<InputLink>(*this);
    input_ = std::make_unique<input::form::InputCommands>(*inputLink_);
    pageLink_ = std::make_unique<PageLink>(*this);
    evaluate_ = std::make_unique<EvaluateCommands>(*this);
    pageCommands_ = new PageCommands(*this);
    connect(stb_, &StatusBar::panelClick, this,
            ui::guard("stbMAIN_PanelClick", [this](int panel) { stbMAIN_PanelClick(panel); }));
    buildMenus();
    // Installed on the application because an open menu receives its own key presses, and a filter
    // on this window alone would miss them.
    qApp->installEventFilter(this);
    // The Help button of a question shows its topic in this window's help viewer.
    vb::setHelpHandler([this](const QString& helpFile, int helpContext) {
        showHelpFile(helpFile, helpContext, 1);
    });
}

// The order matters: the filter goes first so that no event reaches a half-destroyed window, then
// the child windows, while the members they rely on are still alive.
frmMAIN::~frmMAIN()
{
    qApp->removeEventFilter(this);
    // The pages unload while the registry and the printer they use still exist; a page
    // window closed by its close box is no longer listed but may still wait to be deleted.
    for (QMdiSubWindow* w : mdi_->viewport()->findChildren<QMdiSubWindow*>(Qt::FindDirectChildrenOnly))
        delete w;
    // If a newer main window has taken over, its instance pointer and help handler stay in place.
    // Otherwise the handler must go, as it captured this window.
    if (g_instance == this) {
        g_instance = nullptr;
        vb::setHelpHandler({});
    }
}

frmMAIN* frmMAIN::instance()
{
    return g_instance.data();
}

// ---- run properties -------------------------------------------------------------------

QString frmMAIN::BENUTZER() const
{
    return userName(env_);
}

QString frmMAIN::DATENBANKPFAD() const
{
    return sharedDatabaseFolder(env_);
}

QString frmMAIN::XMDBPFAD() const
{
    return workingCopyFile(env_);
}

// ---- input sets ----------------------------------------------------------------------

void frmMAIN::mnuAUSWAHL_Click()
{
    shell::sets::mnuAUSWAHL_Click(*setsLink_);
}

void frmMAIN::mnuLOESCHEN_Click()
{
    shell::sets::mnuLOESCHEN_Click(*setsLink_);
}

void frmMAIN::mnuEXPIMP_Click()
{
    shell::sets::mnuEXPIMP_Click(*setsLink_);
}

void frmMAIN::mnuNEU_Click()
{
    input_->mnuNEU_Click();
}

void frmMAIN::mnuOEFFNEN_Click()
{
    input_->mnuOEFFNEN_Click();
}

// The signal has a guard of its own, so an error in a listener does not keep the command from
// running. endPanelClick stands outside both guards and so follows even when a command failed.
void frmMAIN::stbMAIN_PanelClick(int panel)
{
    // Clicked, or handed over by a page's key.
    ui::guarded("panelClick", [&] { emit panelClicked(panel); });
    // Errors never reach the event loop; the commands report their own, the rest end here.
    ui::guarded("stbMAIN_PanelClick", [&] {
        // The page commands get the click only when the input commands return false, so one click
        // is not carried out twice.
        if (!input_->panelClick(panel))
            pageCommands_->panelClick(panel);
    });
    pageCommands_->endPanelClick(panel);
}

// ---- Save and Compact -----------------------------------------------------------------

void frmMAIN::mnuSPEICHERN_Click()
{
    save(SaveRoad::Command);
}

void frmMAIN::save(SaveRoad road)
{
    // Starts empty: the callback below creates the hourglass when saveProject calls it, and it
    // lives until this method returns. It is declared before the callback that refers to it.
    std::optional<ui::Hourglass> wait;
    const CommandWindow window{items_.value(QStringLiteral("mnuSPEICHERN"))->text(), [&] { wait.emplace(); },
                               [this] { DATENSATZSTATUS(); }};
    // The flag is cleared only when the project database was written, or the changes were
    // kept aside: then the working copy holds what the project holds, or goes with the run.
    if (saveProject(env_, run_, window, [this] { mnuKOMPRIMIEREN_Click(); }, road) != Saved::No)
        setBOGEAENDERT(false);
}

void frmMAIN::mnuKOMPRIMIEREN_Click()
{
    // Works as in save(), with the hourglass started by callback, but the last member is left
    // empty, so no status refresh is handed over.
    std::optional<ui::Hourglass> wait;
    compactWorkingCopy(run_, {items_.value(QStringLiteral("mnuKOMPRIMIEREN"))->text(), [&] { wait.emplace(); }, {}});
}

// ---- help and about -------------------------------------------------------------------

void frmMAIN::mnuFRAGEZEICHEN_Click()
{
    const QString base = joinPath(env_.programFolder, kTitle);
    items_.value(QStringLiteral("mnuHILFE"))->setEnabled(vb::FileSystem::FileExists(base + QStringLiteral(".hlp")));
    items_.value(QStringLiteral("mnuREADME"))->setEnabled(vb::FileSystem::FileExists(base + QStringLiteral(".doc")));
    items_.value(QStringLiteral("mnuHINWEISE"))->setEnabled(vb::FileSystem::FileExists(base + QStringLiteral("_H.doc")));
}

// 0 stands for no topic. It is the result for a null object and for one without the property,
// since an invalid QVariant converts to 0.
int frmMAIN::helpContextOf(const QObject* o)
{
    return o ? o->property(kHelpProperty).toInt() : 0;
}

void frmMAIN::showHelp(int context, int command)
{
    showHelpFile(joinPath(env_.programFolder, kHelpFile), context, command);
}

void frmMAIN::showHelpFile(const QString& helpFile, int context, int command)
{
    // The viewer is created at the first request and reused for later ones.
    if (!help_)
        help_ = new HelpViewer(this);
    HelpRequest r;
    r.helpFile = helpFile;
    r.helpContext = context;
    r.helpCommand = command;
    r.dialogTitle = QStringLiteral("?/Hilfe");
    help_->show(r);
}

// Starts with this window's own topic and replaces it when a child window is active: by the topic
// of the control with the focus inside the form, else by that of the form. A control without a
// topic gives 0 and its parents are not tried, unlike in contextHelp. Help is shown even for 0.
void frmMAIN::mnuHILFE_Click()
{
    ui::Hourglass wait;
    int context = helpContextOf(this);
    if (QMdiSubWindow* child = mdi_->activeSubWindow()) {
        QWidget* form = child->widget();
        QWidget* control = form ? form->focusWidget() : nullptr;
        if (control && control != form && form->isAncestorOf(control))
            context = helpContextOf(control);
        else
            context = helpContextOf(form);
    }
    showHelp(context, 3);
}

// With a menu open, the highlighted item's topic counts, then that of the menu itself. Otherwise
// the search climbs from the focused widget through its parents to the first topic that is not 0:
// a field with 0 in a form with 12 gives 12. If nothing is found, no help opens.
void frmMAIN::contextHelp()
{
    int context = 0;
    if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        if (QAction* a = m->activeAction())
            context = helpContextOf(a);
        if (context == 0)
            context = helpContextOf(m->menuAction());
    } else {
        for (QObject* o = QApplication::focusWidget(); o && context == 0; o = o->parent())
            context = helpContextOf(o);
    }
    if (context != 0)
        showHelp(context, 1);
}

bool frmMAIN::eventFilter(QObject* watched, QEvent* e)
{
    // Acts on F1 in menus and in widgets of this window. isAncestorOf is false across window
    // borders, so separate dialogs keep their F1. isWidgetType must be tested before the cast, as
    // an application filter also sees objects that are no widgets. Returning true consumes the
    // key, so the widget does not handle it as well.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1
        && (qobject_cast<QMenu*>(watched) || (watched->isWidgetType() && (watched == this
                                                                          || isAncestorOf(static_cast<QWidget*>(watched)))))) {
        ui::guarded("F1", [this] { contextHelp(); });
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

void frmMAIN::openDocument(const QString& fileName, const QString& title)
{
    vb::ErrorScope s(kErrPrefix, title, vb::vbExclamation);
    ui::Hourglass wait;
    const QString path = joinPath(env_.programFolder, fileName);
    // Both failures are raised inside run, under the title given to the scope: a missing file
    // first, then a failed opening. An environment without an openDocument function counts as a
    // failed opening and does not crash on an empty call.
    s.run([&] {
        if (!vb::FileSystem::FileExists(path))
            vb::raise(vb::err::FileNotFound);
        if (!env_.openDocument || !env_.openDocument(path))
            vb::raise(vb::err::CannotCreateObject, QStringLiteral("Das Dokument kann nicht geöffnet werden: ")
                               + QDir::toNativeSeparators(path));
    });
}

void frmMAIN::mnuREADME_Click()
{
    openDocument(kTitle + QStringLiteral(".doc"), QStringLiteral("?/ReadMe"));
}

void frmMAIN::mnuHINWEISE_Click()
{
    openDocument(kTitle + QStringLiteral("_H.doc"), QStringLiteral("?/Hinweise"));
}

void frmMAIN::mnuINFO_Click()
{
    QString title, subtitle, version;
    // The texts are read from the start screen's labels. Without a start screen the three strings
    // stay empty and the box is still shown.
    if (autostart_) {
        title = autostart_->lblTITEL()->text();
        subtitle = autostart_->lblUNTERTITEL()->text();
        version = autostart_->lblVERSION()->text();
    }
    frmINFO box(run_.sprache, title, subtitle, version, this);
    box.exec();
}

} // namespace shell
