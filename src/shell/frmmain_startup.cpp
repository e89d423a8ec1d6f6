// The main window's parts of start-up and shutdown: its status panels, showing itself, the
// start screen, unloading its children and its close event. The rest needs no window and
// is in core/startup.cpp and core/shutdown.cpp.
#include "shell/frmmain.h"

#include "platform/vb/system.h"
#include "platform/ui/boundary.h"
#include "shell/mdiautostart.h"
#include "shell/core/rules.h"
#include "shell/stbmain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace shell {

using namespace core;

// ---- start-up -------------------------------------------------------------------------

void frmMAIN::endProgram(int status)
{
    ended_ = true;
    exitCode_ = status;
    if (env_.endProgram)
        env_.endProgram();
}

StartupOutcome frmMAIN::load()
{
    const StartupOutcome r = shell::startUp(env_, run_, *this);
    // Kept changes of an interrupted run are offered for saving at the close.
    if (r.keptCopy)
        setBOGEAENDERT(true);
    if (r.state == StartupOutcome::Ended)
        endProgram(*r.exitStatus());
    return r;
}

std::optional<int> frmMAIN::startUp()
{
    return load().exitStatus();
}

bool frmMAIN::MDIForm_Load()
{
    return load().state == StartupOutcome::Running;
}

void frmMAIN::projectPanels()
{
    const store::Session& session = run_.session;
    StatusPanel* p1 = stb_->panel(1);
    p1->setText(shortenProjectPath(session.PROJEKTSPFAD) + QStringLiteral("/"));
    p1->setToolTip(session.PROJEKTSPFAD);
    stb_->panel(2)->setText(session.PROJEKT);
    stb_->panel(2)->setToolTip(run_.bearbeiter);
    stb_->panel(4)->setText(kTitle);
    stb_->panel(4)->setToolTip(kProduct);
}

void frmMAIN::DATENSATZSTATUS()
{
    const PanelText t = activeSetsStatus(run_.session);
    stb_->panel(6)->setText(t.text);
    stb_->panel(6)->setToolTip(t.tip);
}

void frmMAIN::showWindow()
{
    // Without a window manager "maximized" means nothing: take the screen too.
    if (QScreen* sc = screen())
        setGeometry(sc->availableGeometry());
    showMaximized();
}

void frmMAIN::startScreen()
{
    auto* screen = new mdiAUTOSTART(run_.sprache, [this] { return mdi_->viewport()->size(); });
    QMdiSubWindow* sub = mdi_->addSubWindow(screen, Qt::FramelessWindowHint);
    sub->setObjectName(QStringLiteral("mdiAUTOSTART_window"));
    autostart_ = screen;
    // Another maximised window restores it to its (empty) normal size: when it is in front
    // again, it fills the window again.
    connect(mdi_, &QMdiArea::subWindowActivated, sub, [sub](QMdiSubWindow* active) {
        if (active == sub && !sub->isMaximized())
            sub->showMaximized();
    });
    screen->Form_Load();
    vb::DoEvents();
    sub->showMaximized();
    screen->layoutControls();
}

// ---- close sequence -------------------------------------------------------------------

int frmMAIN::MDIForm_QueryUnload(int closeMode)
{
    Shutdown::Query q;
    q.closeMode = closeMode;
    q.changed = BOGEAENDERT();
    q.inputUnsaved = input_->unsavedInput();
    q.backToFrame = BORAHMEN();
    q.title = items_.value(QStringLiteral("mnuBEENDEN"))->text();
    Shutdown::Services w;
    w.save = [this] {
        save(SaveRoad::Closing);
        return BOGEAENDERT();
    };
    w.showInput = [this] {
        if (input::form::mdiEINGABE* f = input_->form())
            f->bringToFront();
    };
    // The save's checks put the focus into a refused field: the form is in front for it.
    w.saveInput = [this] {
        input::form::mdiEINGABE* f = input_->form();
        if (!f)
            return false;
        f->bringToFront();
        return input_->saveInput() != 0;
    };
    return shutdown_.queryUnload(q, w);
}

void frmMAIN::unloadChildren()
{
    for (QMdiSubWindow* w : mdi_->subWindowList())
        delete w;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this && w->isWindow() && qobject_cast<QDialog*>(w) && w->parent() == this)
            w->close();
    }
    autostart_ = nullptr;
}

void frmMAIN::MDIForm_Unload()
{
    unloading_ = true;
    shutdown_.unload([this] { unloadChildren(); }, [this] { return BOGEAENDERT(); });
    // Every window is gone either way: the program ends.
    endProgram();
}

bool frmMAIN::closeMain(int closeMode)
{
    if (MDIForm_QueryUnload(closeMode) != 0)
        return false;
    MDIForm_Unload();
    return true;
}

void frmMAIN::closeEvent(QCloseEvent* e)
{
    if (unloading_ || ended_) {
        e->accept();
        return;
    }
    // A failed close keeps the window and its work.
    e->ignore();
    ui::guarded("closeEvent", [&] {
        if (closeMain(CloseByUser))
            e->accept();
    });
}

void frmMAIN::mnuSCHLIESSEN_Click()
{
    setBORAHMEN(true);
    if (closeMain(CloseByProgram))
        hide();
}

void frmMAIN::mnuBEENDEN_Click()
{
    setBORAHMEN(false);
    if (closeMain(CloseByProgram))
        hide();
}

} // namespace shell
