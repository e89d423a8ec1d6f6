#include "shell/frmmain.h"
#include "shell/frmmain_internal.h"
#include "shell/frmmain_links.h"

#include "pages/input/frmkontext111.h"
#include "pages/input/mdieseite1.h"
#include "pages/result/frmkontext11.h"
#include "pages/result/mdiseite1.h"
#include "platform/boxtexts.h"
#include "platform/ui/boundary.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/errorscope.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/system.h"
#include "platform/ui/hourglass.h"
#include "platform/vb/runtime.h"
#include "shell/help.h"
#include "shell/mdiautostart.h"
#include "shell/pagecommands.h"
#include "shell/rules.h"
#include "shell/sets/frmauswahl.h"
#include "shell/sets/mainlink.h"
#include "shell/stbmain.h"
#include "shell/workingcopy.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <filesystem>

namespace shell {

using namespace detail;
using vb::joinPath;

namespace {

QPointer<frmMAIN> g_instance;

} // namespace

pages::PageHost& frmMAIN::pageHost()
{
    return *pageLink_;
}

frmMAIN::frmMAIN(Environment env, QWidget* parent) : QMainWindow(parent), env_(std::move(env))
{
    session_.programFolder = env_.programFolder;
    g_instance = this;
    setObjectName(QStringLiteral("frmMAIN"));
    setWindowTitle(kFamily);
    setProperty(kHelpProperty, 0);
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    mdi_->setBackground(QColor(128, 128, 128));
    setCentralWidget(mdi_);
    setsLink_ = std::make_unique<SetsLink>(*this);
    stb_ = new StatusBar(this);
    setStatusBar(stb_);
    inputLink_ = std::make_unique<InputLink>(*this);
    input_ = std::make_unique<inputform::InputCommands>(*inputLink_);
    pageLink_ = std::make_unique<PageLink>(*this);
    evaluate_ = std::make_unique<EvaluateCommands>(*this);
    pageCommands_ = new PageCommands(*this);
    connect(stb_, &StatusBar::panelClick, this,
            vb::guard("stbMAIN_PanelClick", [this](int panel) { stbMAIN_PanelClick(panel); }));
    buildMenus();
    qApp->installEventFilter(this);
    // The Help button of a question shows its topic in this window's help viewer.
    vb::setHelpHandler([this](const QString& helpFile, int helpContext) {
        showHelpFile(helpFile, helpContext, 1);
    });
}

frmMAIN::~frmMAIN()
{
    qApp->removeEventFilter(this);
    // The pages unload while the registry and the printer they use still exist.
    for (QMdiSubWindow* w : mdi_->subWindowList())
        delete w;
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
    QString u;
    try {
        u = env_.userName ? env_.userName() : QString();
    } catch (...) {
        u.clear();
    }
    return u.isEmpty() ? QStringLiteral("UNBEK.") : u.toUpper();
}

QString frmMAIN::DATENBANKPFAD() const
{
    return env_.databaseFolder ? env_.databaseFolder() : QString();
}

QString frmMAIN::XMDBPFAD() const
{
    return workingCopyPath(parentFolder(env_.programFolder), BENUTZER(), kTitle);
}

QString frmMAIN::workingCopyFile() const
{
    return joinPath(parentFolder(env_.programFolder), QStringLiteral("BENUTZER"), BENUTZER(),
                    kTitle + QStringLiteral(".mdb"));
}

QString frmMAIN::projectDatabasePath() const
{
    return joinPath(joinPath(session_.PROJEKTSPFAD, session_.PROJEKT), kTitle + QStringLiteral(".mdb"));
}

QString frmMAIN::frameProgramPath() const
{
    return joinPath(parentFolder(env_.programFolder), kFrameProgram);
}
// ---- input sets ----------------------------------------------------------------------

void frmMAIN::mnuAUSWAHL_Click()
{
    sets::mnuAUSWAHL_Click(*setsLink_);
}

void frmMAIN::mnuLOESCHEN_Click()
{
    sets::mnuLOESCHEN_Click(*setsLink_);
}

void frmMAIN::mnuEXPIMP_Click()
{
    sets::mnuEXPIMP_Click(*setsLink_);
}

void frmMAIN::mnuNEU_Click()
{
    input_->mnuNEU_Click();
}

void frmMAIN::mnuOEFFNEN_Click()
{
    input_->mnuOEFFNEN_Click();
}

void frmMAIN::stbMAIN_PanelClick(int panel)
{
    // Clicked, or handed over by a page's key.
    vb::guarded("panelClick", [&] { emit panelClicked(panel); });
    // Errors never reach the event loop; the commands report their own, the rest end here.
    vb::guarded("stbMAIN_PanelClick", [&] {
        if (!input_->panelClick(panel))
            pageCommands_->panelClick(panel);
    });
    pageCommands_->endPanelClick(panel);
}

// ---- Save and Compact -----------------------------------------------------------------

void frmMAIN::mnuSPEICHERN_Click()
{
    const QString title = items_.value(QStringLiteral("mnuSPEICHERN"))->text();
    vb::ErrorScope s(kErrPrefix, title, vb::vbExclamation);
    float size = 0;
    if (!s.step([&] { size = sizeInMB(vb::FileSystem::FileSize(XMDBPFAD())); }))
        return;
    if (!s.step([&] {
            if (size > 10.0f) {
                const QString text =
                    sprache_ == 1 ? QStringLiteral("Database reaches ") + vb::CStr(vb::Variant(size))
                                        + QStringLiteral(" MB! ") + kCrLf
                                        + QStringLiteral("Do you want to compact the file?")
                                  : QStringLiteral("Datenbank hat ") + vb::CStr(vb::Variant(size))
                                        + QStringLiteral(" MB erreicht! ") + kCrLf
                                        + QStringLiteral("Soll die Datei komprimiert werden?");
                // Its Help button opens the topic of Compact.
                if (vb::MsgBox(text, vb::vbYesNo + vb::vbQuestion + kMsgBoxHelpButton, title,
                               joinPath(env_.programFolder, kHelpFile), 34)
                    == vb::vbYes)
                    mnuKOMPRIMIEREN_Click();
            }
        }))
        return;
    vb::Hourglass wait;
    bool written = false;
    if (!s.step([&] {
            if (!session_.cnnX)
                vb::raise(vb::err::ObjectVariable);
            saveWorkingCopy(*session_.cnnX, projectDatabasePath(), env_.saveProbe);
            written = true;
        }))
        return;
    // The flag is cleared only when the project database was written.
    if (written)
        setBOGEAENDERT(false);
}

void frmMAIN::mnuKOMPRIMIEREN_Click()
{
    const QString title = items_.value(QStringLiteral("mnuKOMPRIMIEREN"))->text();
    vb::ErrorScope s(kErrPrefix, title, vb::vbExclamation);
    vb::Hourglass wait;
    QString xm;
    float before = 0, after = 0, saving = 0;
    s.run({
        [&] { xm = XMDBPFAD(); },
        [&] { before = sizeInMB(vb::FileSystem::FileSize(xm)); },
        [&] {
            if (!session_.cnnX)
                vb::raise(vb::err::ObjectVariable);
            compactInPlace(*session_.cnnX);
        },
        [&] { after = sizeInMB(vb::FileSystem::FileSize(xm)); },
        [&] { saving = compactSaving(before, after); },
        [&] {
            const QString pc = vb::CStr(vb::Variant(saving));
            const QString mb = vb::CStr(vb::Variant(after));
            vb::MsgBox(sprache_ == 1 ? QStringLiteral("Database was compact about ") + pc + QStringLiteral(" % to ")
                                           + mb + QStringLiteral(" MB!")
                                     : QStringLiteral("Datenbank wurde um ") + pc + QStringLiteral(" % auf ") + mb
                                           + QStringLiteral(" MB komprimiert !"),
                       vb::vbOKOnly + vb::vbInformation, title);
        },
    });
}
// ---- help and about -------------------------------------------------------------------

void frmMAIN::mnuFRAGEZEICHEN_Click()
{
    const QString base = joinPath(env_.programFolder, kTitle);
    items_.value(QStringLiteral("mnuHILFE"))->setEnabled(vb::FileSystem::FileExists(base + QStringLiteral(".hlp")));
    items_.value(QStringLiteral("mnuREADME"))->setEnabled(vb::FileSystem::FileExists(base + QStringLiteral(".doc")));
    items_.value(QStringLiteral("mnuHINWEISE"))->setEnabled(vb::FileSystem::FileExists(base + QStringLiteral("_H.doc")));
}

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
    if (!help_)
        help_ = new HelpViewer(this);
    HelpRequest r;
    r.helpFile = helpFile;
    r.helpContext = context;
    r.helpCommand = command;
    r.dialogTitle = QStringLiteral("?/Hilfe");
    help_->show(r);
}

void frmMAIN::mnuHILFE_Click()
{
    vb::Hourglass wait;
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
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1
        && (qobject_cast<QMenu*>(watched) || (watched->isWidgetType() && (watched == this
                                                                          || isAncestorOf(static_cast<QWidget*>(watched)))))) {
        vb::guarded("F1", [this] { contextHelp(); });
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

void frmMAIN::openDocument(const QString& fileName, const QString& title)
{
    vb::ErrorScope s(kErrPrefix, title, vb::vbExclamation);
    vb::Hourglass wait;
    const QString path = joinPath(env_.programFolder, fileName);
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
    if (autostart_) {
        title = autostart_->lblTITEL()->text();
        subtitle = autostart_->lblUNTERTITEL()->text();
        version = autostart_->lblVERSION()->text();
    }
    frmINFO box(sprache_, title, subtitle, version, this);
    box.exec();
}

} // namespace shell
