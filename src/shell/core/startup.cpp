#include "shell/core/startup.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/files.h"
#include "platform/vb/messages.h"
#include "platform/vb/system.h"
#include "platform/vb/runtime.h"
#include "shell/core/rules.h"
#include "shell/core/shared.h"
#include "shell/core/workingcopy.h"

#include <QFile>

namespace shell::core {

using namespace detail;
using vb::joinPath;

namespace {

class StartupRun {
public:
    StartupRun(const Environment& env, RunProperties& run, StartupWindow& window)
        : env_(env), run_(run), session_(run.session), window_(window),
          s_(kErrPrefix, kTitle, vb::vbExclamation)
    {
    }

    StartupOutcome go()
    {
        if (!locale() || !project())
            return out_;
        if (!s_.step([&] { window_.projectPanels(); }))
            return out_;
        if (!workingCopy())
            return out_;
        if (!setsStatus() || !s_.run({
                [&] { window_.showWindow(); },
                [&] { window_.startScreen(); },
            }))
            return out_;
        out_.state = StartupOutcome::Running;
        return out_;
    }

private:
    // The panel of active sets, all the start-up reads of the project's tables, as a command
    // of its own: a table it cannot read (one that is missing) ends that command after its
    // box, and the program starts all the same, as it runs on after any command that ends.
    // False when its box was answered Cancel.
    bool setsStatus()
    {
        vb::CommandScope panel;
        vb::ErrorScope s(kErrPrefix, kTitle, vb::vbExclamation);
        try {
            return s.step([&] { window_.datasetStatus(); });
        } catch (const vb::RtError&) {
            return true; // the error that ended the panel's command, after its box
        }
    }

    void fatal(const QString& de, const QString& en)
    {
        vb::MsgBox(run_.sprache == 1 ? en : de, vb::vbOKOnly + vb::vbExclamation, kTitle);
        out_.state = StartupOutcome::Ended;
    }

    // The warning beep, the language (and with it the buttons of every box from here on),
    // the decimal separator, the English captions.
    bool locale()
    {
        // The warning beep goes off for the run; it is not switched on again at the end.
        return s_.run({
            [&] {
                bool beep = false;
                if (vb::readWarningBeep(beep) && beep)
                    vb::setWarningBeep(false);
            },
            [&] {
                run_.sprache = spracheFromLocaleName(env_.localeName ? env_.localeName() : QString());
                vb::setMessageLanguage(run_.sprache);
            },
            [&] { run_.dezimalpunkt = env_.decimalSeparator ? env_.decimalSeparator() : QString(); },
            [&] {
                if (run_.sprache == 1)
                    window_.englishCaptions();
            },
            [&] { run_.developer = isDeveloperFolder(env_.programFolder); },
        });
    }

    // The project: from the ADMIN row in normal mode, fixed in developer mode.
    bool project()
    {
        if (run_.developer) {
            return s_.step([&] {
                session_.PROJEKTSPFAD = vb::FileSystem::GetParentFolderName(env_.programFolder);
                session_.PROJEKT = QStringLiteral("TE0000.00");
                run_.bearbeiter = userName(env_);
            });
        }
        if (!s_.step([&] {
                run_.archive = db::Connection::open(joinPath(sharedDatabaseFolder(env_), QStringLiteral("ARCHIV.mdb")));
            }))
            return false;
        if (!s_.step([&] {
                session_.cnnX_V = db::Connection::open(joinPath(sharedDatabaseFolder(env_), QStringLiteral("VORGABE.mdb")));
            }))
            return false;

        vb::Handle<db::Recordset> rs;
        const QString user = userName(env_);
        if (!s_.step([&] {
                rs = vb::object(run_.archive).openRecordset(QStringLiteral("SELECT * FROM [ADMIN] WHERE [BENUTZER]=?"),
                                                            {vb::Variant(user)});
            }))
            return false;
        if (s_.test([&] { return vb::object(rs).eof(); })) {
            fatal(QStringLiteral("Programm ") + kTitle
                      + QStringLiteral(" kann nur über das Rahmenprogramm ausgeführt werden!"),
                  QStringLiteral("Program ") + kTitle + QStringLiteral(" can used only via the frame program!"));
            return false;
        }
        if (s_.left())
            return false;
        if (!s_.run({
                [&] { rs->MoveFirst(); },
                [&] { rs->setValue(QStringLiteral("PROG"), vb::Variant(kTitle)); },
                [&] { rs->Update(); },
                [&] { session_.PROJEKTSPFAD = vb::CStr(rs->value(QStringLiteral("PROJEKTSPFAD"))); },
                [&] { session_.PROJEKT = vb::CStr(rs->value(QStringLiteral("PROJEKT"))); },
                [&] { run_.bearbeiter = vb::CStr(rs->value(QStringLiteral("BEARBEITER"))); },
                [&] { rs->close(); },
            }))
            return false;

        // An empty folder or project name names no project folder.
        if (s_.test([&] {
                return session_.PROJEKTSPFAD.isEmpty() || session_.PROJEKT.isEmpty()
                    || !vb::FileSystem::FolderExists(joinPath(session_.PROJEKTSPFAD, session_.PROJEKT));
            })) {
            fatal(QStringLiteral("Projektsverzeichnis ") + session_.PROJEKT + QStringLiteral(" existiert nicht!"),
                  QStringLiteral("Project directory ") + session_.PROJEKT + QStringLiteral(" dosn't exist!"));
            return false;
        }
        if (s_.left())
            return false;
        if (s_.test([&] {
                return !vb::FileSystem::FileExists(joinPath(env_.programFolder, kTitle + QStringLiteral(".mdb")));
            })) {
            fatal(QStringLiteral("Die leere Datenbank ") + kTitle + QStringLiteral(".mdb existiert nicht!") + kCrLf
                      + QStringLiteral("Kavelors muß neu installiert werden!"),
                  QStringLiteral("The empty database ") + kTitle + QStringLiteral(".mdb dosn't exist!") + kCrLf
                      + QStringLiteral("Kavelor has to be installed again!"));
            return false;
        }
        return !s_.left();
    }

    // The working copy. Without it there is nothing to work on: a folder, a copy or an open
    // that fails ends the program with one box that names the file and the reason.
    bool workingCopy()
    {
        QString xm;
        QString p;
        bool keep = false;
        const auto noWorkingCopyBecause = [&](const vb::RtError& e, const QString& de, const QString& en) {
            const QString why = QString::number(e.number()) + QLatin1Char(' ') + e.description();
            fatal(de + kCrLf + QStringLiteral("Fehler ") + why, en + kCrLf + QStringLiteral("Error ") + why);
        };
        const auto noWorkingCopy = [&](const QString& de, const QString& en) {
            noWorkingCopyBecause(vb::ErrorScope::toRtError(std::current_exception()), de, en);
        };
        if (!s_.step([&] { p = projectDatabasePath(session_); }))
            return false;
        try {
            xm = makeWorkingCopyPath(env_);
        } catch (...) {
            const QString folder = vb::FileSystem::GetParentFolderName(workingCopyFile(env_));
            noWorkingCopy(QStringLiteral("Der Ordner ") + folder + QStringLiteral(" der Arbeitskopie kann nicht angelegt werden!"),
                          QStringLiteral("The folder ") + folder + QStringLiteral(" of the working copy cannot be created!"));
            return false;
        }
        // One run per user at a time: a second one would share the first one's working copy.
        auto lock = std::make_unique<RunLock>(xm);
        switch (lock->take()) {
        case RunLock::Taken:
            break;
        case RunLock::HeldByAnotherRun: {
            const QString user = userName(env_);
            fatal(QStringLiteral("Programm ") + kTitle + QStringLiteral(" läuft bereits für den Benutzer ") + user
                      + QStringLiteral("!"),
                  QStringLiteral("Program ") + kTitle + QStringLiteral(" is already running for the user ") + user
                      + QStringLiteral("!"));
            return false;
        }
        case RunLock::Failed:
            noWorkingCopyBecause(vb::RtError(vb::err::PermissionDenied),
                                 QStringLiteral("Die Sperrdatei ") + lock->path()
                                     + QStringLiteral(" der Arbeitskopie kann nicht angelegt werden!"),
                                 QStringLiteral("The lock file ") + lock->path()
                                     + QStringLiteral(" of the working copy cannot be created!"));
            return false;
        }
        if (!s_.step([&] {
                if (vb::FileSystem::FileExists(xm)) {
                    const int a = vb::MsgBox(
                        run_.sprache == 1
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
                copyToWorkingCopy(p, xm);
            } catch (...) {
                noWorkingCopy(QStringLiteral("Die Projektdatenbank ") + p + QStringLiteral(" kann nicht nach ") + xm
                                  + QStringLiteral(" kopiert werden!"),
                              QStringLiteral("The project database ") + p + QStringLiteral(" cannot be copied to ") + xm
                                  + QStringLiteral("!"));
                return false;
            }
        }
        try {
            if (keep)
                makeWritable(xm);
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
        out_.keptCopy = keep;
        run_.lock = std::move(lock);
        return true;
    }

    const Environment& env_;
    RunProperties& run_;
    store::Session& session_;
    StartupWindow& window_;
    vb::ErrorScope s_;
    StartupOutcome out_;
};

} // namespace

StartupOutcome startUp(const Environment& env, RunProperties& run, StartupWindow& window)
{
    return StartupRun(env, run, window).go();
}

PanelText activeSetsStatus(const store::Session& session)
{
    auto rs = vb::object(session.cnnX).openRecordset(
        QStringLiteral("SELECT [KEN],[KOM] FROM [E1] WHERE [AKT]=true ORDER BY [KEN]"));
    std::vector<std::pair<QString, QString>> sets;
    for (; !rs->eof(); rs->MoveNext()) {
        const vb::Variant ken = rs->value(0);
        const vb::Variant kom = rs->value(1);
        sets.emplace_back(vb::textOf(ken), vb::textOf(kom));
    }
    rs->close();
    return datasetStatus(sets);
}

} // namespace shell::core
