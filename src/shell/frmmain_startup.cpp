// Start-up and shutdown of the main window.
#include "shell/frmmain.h"
#include "shell/frmmain_internal.h"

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

// ---- start-up -------------------------------------------------------------------------

void frmMAIN::endProgram(int status)
{
    ended_ = true;
    exitCode_ = status;
    if (env_.endProgram)
        env_.endProgram();
}

std::optional<int> frmMAIN::startUp()
{
    if (MDIForm_Load())
        return std::nullopt;
    // A start-up left by Cancel has no working copy to show either.
    return ended_ ? exitCode_ : 1;
}

bool frmMAIN::MDIForm_Load()
{
    vb::ErrorScope s(kErrPrefix, kTitle, vb::vbExclamation);
    const auto fatal = [this](const QString& de, const QString& en) {
        vb::MsgBox(sprache_ == 1 ? en : de, vb::vbOKOnly + vb::vbExclamation, kTitle);
        endProgram(1);
    };

    // The warning beep goes off for the run; it is not switched on again at the end.
    if (!s.step([&] {
            bool beep = false;
            if (vb::readWarningBeep(beep) && beep)
                vb::setWarningBeep(false);
        }))
        return false;
    if (!s.step([&] {
            sprache_ = spracheFromLocaleName(env_.localeName ? env_.localeName() : QString());
            vb::setMessageLanguage(sprache_); // the buttons of every box from here on
        }))
        return false;
    if (!s.step([&] { dezimalpunkt_ = env_.decimalSeparator ? env_.decimalSeparator() : QString(); }))
        return false;
    if (!s.step([&] {
            if (sprache_ == 1)
                applyEnglishCaptions();
        }))
        return false;
    if (!s.step([&] { developer_ = isDeveloperFolder(env_.programFolder); }))
        return false;

    if (!developer_) {
        if (!s.step([&] {
                cnnX_A_ = db::Connection::open(joinPath(DATENBANKPFAD(), QStringLiteral("ARCHIV.mdb")));
            }))
            return false;
        if (!s.step([&] {
                session_.cnnX_V = db::Connection::open(joinPath(DATENBANKPFAD(), QStringLiteral("VORGABE.mdb")));
            }))
            return false;

        std::unique_ptr<db::Recordset> rs;
        const QString user = BENUTZER();
        if (!s.step([&] {
                if (!cnnX_A_)
                    vb::raise(vb::err::ObjectVariable);
                rs = cnnX_A_->openRecordset(QStringLiteral("SELECT * FROM [ADMIN] WHERE [BENUTZER]=?"),
                                            {vb::Variant(user)});
            }))
            return false;
        if (s.test([&] {
                if (!rs)
                    vb::raise(vb::err::ObjectVariable);
                return rs->eof();
            })) {
            fatal(QStringLiteral("Programm ") + kTitle
                      + QStringLiteral(" kann nur über das Rahmenprogramm ausgeführt werden!"),
                  QStringLiteral("Program ") + kTitle + QStringLiteral(" can used only via the frame program!"));
            return false;
        }
        if (s.left())
            return false;
        if (!s.run({
                [&] { rs->MoveFirst(); },
                [&] { rs->setValue(QStringLiteral("PROG"), vb::Variant(kTitle)); },
                [&] { rs->Update(); },
                [&] { session_.PROJEKTSPFAD = vb::CStr(rs->value(QStringLiteral("PROJEKTSPFAD"))); },
                [&] { session_.PROJEKT = vb::CStr(rs->value(QStringLiteral("PROJEKT"))); },
                [&] { bearbeiter_ = vb::CStr(rs->value(QStringLiteral("BEARBEITER"))); },
                [&] { rs->close(); },
            }))
            return false;

        // An empty folder or project name names no project folder.
        if (s.test([&] {
                return session_.PROJEKTSPFAD.isEmpty() || session_.PROJEKT.isEmpty()
                    || !vb::FileSystem::FolderExists(joinPath(session_.PROJEKTSPFAD, session_.PROJEKT));
            })) {
            fatal(QStringLiteral("Projektsverzeichnis ") + session_.PROJEKT + QStringLiteral(" existiert nicht!"),
                  QStringLiteral("Project directory ") + session_.PROJEKT + QStringLiteral(" dosn't exist!"));
            return false;
        }
        if (s.left())
            return false;
        if (s.test([&] {
                return !vb::FileSystem::FileExists(joinPath(env_.programFolder, kTitle + QStringLiteral(".mdb")));
            })) {
            fatal(QStringLiteral("Die leere Datenbank ") + kTitle + QStringLiteral(".mdb existiert nicht!") + kCrLf
                      + QStringLiteral("Kavelors muß neu installiert werden!"),
                  QStringLiteral("The empty database ") + kTitle + QStringLiteral(".mdb dosn't exist!") + kCrLf
                      + QStringLiteral("Kavelor has to be installed again!"));
            return false;
        }
        if (s.left())
            return false;
    } else {
        if (!s.step([&] {
                session_.PROJEKTSPFAD = parentFolder(env_.programFolder);
                session_.PROJEKT = QStringLiteral("TE0000.00");
                bearbeiter_ = BENUTZER();
            }))
            return false;
    }

    if (!s.step([&] { setStatusPanels(); }))
        return false;

    // The working copy. Without it there is nothing to work on: a folder, a copy or an open
    // that fails ends the program with one box that names the file and the reason.
    QString xm;
    QString p;
    bool keep = false;
    const auto noWorkingCopy = [&](const QString& de, const QString& en) {
        const vb::RtError e = vb::ErrorScope::toRtError(std::current_exception());
        const QString why = QString::number(e.number()) + QLatin1Char(' ') + e.description();
        fatal(de + kCrLf + QStringLiteral("Fehler ") + why, en + kCrLf + QStringLiteral("Error ") + why);
    };
    if (!s.step([&] { p = projectDatabasePath(); }))
        return false;
    try {
        xm = XMDBPFAD();
    } catch (...) {
        const QString folder = parentFolder(workingCopyFile());
        noWorkingCopy(QStringLiteral("Der Ordner ") + folder + QStringLiteral(" der Arbeitskopie kann nicht angelegt werden!"),
                      QStringLiteral("The folder ") + folder + QStringLiteral(" of the working copy cannot be created!"));
        return false;
    }
    if (!s.step([&] {
            if (vb::FileSystem::FileExists(xm)) {
                const int a = vb::MsgBox(
                    sprache_ == 1
                        ? QStringLiteral("Program was interuped during the execution!") + kCrLf
                              + QStringLiteral("Do you want to save the changes till the interuption?")
                        : QStringLiteral("Programm wurde während der Ausführung unterbrochen!") + kCrLf
                              + QStringLiteral("Soll die bis zum Abbruch vorhandenen Daten gepeichert werden?"),
                    vb::vbYesNo + vb::vbQuestion, kTitle);
                keep = a == vb::vbYes;
            }
        }))
        return false;
    if (!keep) {
        try {
            vb::FileSystem::CopyFile(p, xm, true);
        } catch (...) {
            noWorkingCopy(QStringLiteral("Die Projektdatenbank ") + p + QStringLiteral(" kann nicht nach ") + xm
                              + QStringLiteral(" kopiert werden!"),
                          QStringLiteral("The project database ") + p + QStringLiteral(" cannot be copied to ") + xm
                              + QStringLiteral("!"));
            return false;
        }
    }
    try {
        session_.cnnX = db::Connection::open(xm);
    } catch (...) {
        noWorkingCopy(QStringLiteral("Die Arbeitskopie ") + xm + QStringLiteral(" der Projektdatenbank ") + p
                          + QStringLiteral(" kann nicht geöffnet werden!"),
                      QStringLiteral("The working copy ") + xm + QStringLiteral(" of the project database ") + p
                          + QStringLiteral(" cannot be opened!"));
        // A fresh copy holds nothing of the user's; a kept one stays for the next start.
        if (!keep)
            QFile::remove(xm);
        return false;
    }
    if (!s.run({
            // Kept changes of an interrupted run are offered for saving at the close.
            [&] { setBOGEAENDERT(keep); },
            [&] { DATENSATZSTATUS(); },
            [&] {
                // Without a window manager "maximized" means nothing: take the screen too.
                if (QScreen* sc = screen())
                    setGeometry(sc->availableGeometry());
                showMaximized();
            },
            [&] { loadStartScreen(); },
        }))
        return false;
    return true;
}

void frmMAIN::setStatusPanels()
{
    StatusPanel* p1 = stb_->panel(1);
    p1->setText(shortenProjectPath(session_.PROJEKTSPFAD) + QStringLiteral("/"));
    p1->setToolTip(session_.PROJEKTSPFAD);
    stb_->panel(2)->setText(session_.PROJEKT);
    stb_->panel(2)->setToolTip(bearbeiter_);
    stb_->panel(4)->setText(kTitle);
    stb_->panel(4)->setToolTip(kProduct);
}

void frmMAIN::DATENSATZSTATUS()
{
    if (!session_.cnnX)
        vb::raise(vb::err::ObjectVariable);
    auto rs = session_.cnnX->openRecordset(
        QStringLiteral("SELECT [KEN],[KOM] FROM [E1] WHERE [AKT]=true ORDER BY [KEN]"));
    std::vector<std::pair<QString, QString>> sets;
    for (; !rs->eof(); rs->MoveNext()) {
        const vb::Variant ken = rs->value(0);
        const vb::Variant kom = rs->value(1);
        sets.emplace_back(vb::textOf(ken), vb::textOf(kom));
    }
    rs->close();
    const PanelText t = datasetStatus(sets);
    stb_->panel(6)->setText(t.text);
    stb_->panel(6)->setToolTip(t.tip);
}

void frmMAIN::loadStartScreen()
{
    auto* screen = new mdiAUTOSTART(sprache_, [this] { return mdi_->viewport()->size(); });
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
    vb::ErrorScope s(kErrPrefix, kTitle, vb::vbExclamation);
    int cancel = 0;
    s.run([&] {
        if ((closeMode == CloseByUser || closeMode == CloseByProgram) && BOGEAENDERT()) {
            const QString title = items_.value(QStringLiteral("mnuBEENDEN"))->text();
            const QString text = sprache_ == 1
                                     ? QStringLiteral("Do you want to save changes to project ") + session_.PROJEKT
                                           + QStringLiteral("?")
                                     : QStringLiteral("Sollen die Änderungen in Projekt ") + session_.PROJEKT
                                           + QStringLiteral(" gespeichert werden?");
            const int a = vb::MsgBox(text, vb::vbYesNoCancel + vb::vbQuestion, title);
            if (a == vb::vbCancel) {
                cancel = 1;
                return;
            }
            changesDeclined_ = a == vb::vbNo;
            if (a == vb::vbYes) {
                mnuSPEICHERN_Click();
                // A Save that did not reach the project database keeps the program
                // running, so that the changes are not deleted with the working copy.
                if (BOGEAENDERT())
                    cancel = 1;
            }
        }
    });
    if (cancel || s.left())
        return cancel;
    s.run([&] {
        if (closeMode == CloseByUser || BORAHMEN()) {
            const QString frame = frameProgramPath();
            if (vb::FileSystem::FileExists(frame) && env_.startProgram)
                env_.startProgram(frame);
        }
    });
    return cancel;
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
    vb::ErrorScope s(kErrPrefix, kTitle, vb::vbExclamation);
    std::unique_ptr<db::Recordset> rs;
    const bool developer = isDeveloperFolder(env_.programFolder);
    const QString user = BENUTZER();
    QString xm;
    std::vector<std::function<void()>> steps;
    steps.push_back([&] { unloadChildren(); });
    if (!developer) {
        steps.push_back([&] {
            if (!cnnX_A_)
                vb::raise(vb::err::ObjectVariable);
            rs = cnnX_A_->openRecordset(QStringLiteral("SELECT [PROG] FROM [ADMIN] WHERE [BENUTZER]=?"),
                                        {vb::Variant(user)});
        });
        steps.push_back([&] {
            if (!rs)
                vb::raise(vb::err::ObjectVariable);
            rs->MoveFirst();
            if (rs->eof())
                vb::raise(vb::err::NoCurrentRecord, QStringLiteral("Kein aktueller Datensatz."));
        });
        steps.push_back([&] { rs->setValue(QStringLiteral("PROG"), vb::Variant(kFrameProgram)); });
        steps.push_back([&] { rs->Update(); });
        steps.push_back([&] { rs->close(); });
        steps.push_back([&] {
            if (cnnX_A_)
                cnnX_A_->close();
            if (session_.cnnX_V)
                session_.cnnX_V->close();
            cnnX_A_.reset();
            session_.cnnX_V.reset();
        });
    }
    steps.push_back([&] { xm = XMDBPFAD(); });
    steps.push_back([&] {
        if (session_.cnnX)
            session_.cnnX->close();
        session_.cnnX.reset();
    });
    steps.push_back([&] {
        // Changes nobody declined to save (the session or the task manager ended the
        // program) stay in the working copy; the next start offers them.
        if (BOGEAENDERT() && !changesDeclined_)
            return;
        vb::FileSystem::DeleteFile(xm);
    });
    for (const auto& f : steps) {
        if (!s.step(f))
            break; // Cancel: the rest stays as it is, the working copy too
    }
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
    vb::guarded("closeEvent", [&] {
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
