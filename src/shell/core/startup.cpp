#include "shell/core/startup.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/files.h"
#include "platform/vb/messages.h"
#include "platform/vb/system.h"
#include "platform/vb/runtime.h"
#include "shell/core/changedproject.h"
#include "shell/core/keptcopy.h"
#include "shell/core/rules.h"
#include "shell/core/shared.h"
#include "shell/core/userfolder.h"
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

    // The fatal box of a working copy that cannot be had: what failed and the error's reason.
    void noWorkingCopyBecause(const vb::RtError& e, const QString& de, const QString& en)
    {
        const QString why = QString::number(e.number()) + QLatin1Char(' ') + e.description();
        fatal(de + kCrLf + QStringLiteral("Fehler ") + why, en + kCrLf + QStringLiteral("Error ") + why);
    }
    // The same, inside a catch block, for the error being handled.
    void noWorkingCopy(const QString& de, const QString& en)
    {
        noWorkingCopyBecause(vb::ErrorScope::toRtError(std::current_exception()), de, en);
    }

    // The working copy. Without it there is nothing to work on: a folder, a copy or an open
    // that fails ends the program with one box that names the file and the reason.
    bool workingCopy()
    {
        QString xm;
        QString p;
        bool keep = false;
        if (!s_.step([&] { p = projectDatabasePath(session_); }))
            return false;
        xm = workingCopyFile(env_);
        const QString folder = vb::FileSystem::GetParentFolderName(xm);
        try {
            makeUsersFolder(xm);
        } catch (...) {
            const QString users = vb::FileSystem::GetParentFolderName(folder);
            noWorkingCopy(QStringLiteral("Der Ordner ") + users + QStringLiteral(" der Arbeitskopien kann nicht angelegt werden!"),
                          QStringLiteral("The folder ") + users + QStringLiteral(" of the working copies cannot be created!"));
            return false;
        }
        // Only a folder of this user's alone, and only what this user put there: anything else
        // is left exactly as it is.
        vb::FolderFault fault;
        auto own = vb::OwnFolder::take(folder, fault);
        if (own && !(fault = own->foreignEntry()))
            run_.folder = std::move(own);
        if (fault) {
            fatal(folderFaultText(fault, folder, 3), folderFaultText(fault, folder, 1));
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
        if (!interruptedRun(xm, p, keep))
            return false;
        if (!keep) {
            try {
                // Named first: a run killed while it copies leaves a copy that says whose it is
                // (and, with no stamp yet, that what its project then was is not known).
                requireOwnFolder(run_);
                writeOrigin(xm, {session_.PROJEKTSPFAD, session_.PROJEKT, {}});
                removeJournals(xm);
                run_.copied = copyToWorkingCopy(p, xm);
                writeOrigin(xm, {session_.PROJEKTSPFAD, session_.PROJEKT, run_.copied});
            } catch (...) {
                noWorkingCopy(QStringLiteral("Die Projektdatenbank ") + p + QStringLiteral(" kann nicht nach ") + xm
                                  + QStringLiteral(" kopiert werden!"),
                              QStringLiteral("The project database ") + p + QStringLiteral(" cannot be copied to ") + xm
                                  + QStringLiteral("!"));
                return false;
            }
        }
        try {
            requireOwnFolder(run_);
            run_.guard = std::make_unique<db::FolderGuard>(xm, [&run = run_](const vb::FolderFault& found) {
                vb::FolderFault f = run.folder->check();
                if (!f)
                    f = found; // the path names the folder, but SQLite reached another one
                return f ? folderFaultText(f, run.folder->path(), run.sprache, static_cast<bool>(run.session.cnnX))
                         : QString();
            });
            if (keep)
                makeOwnFile(xm);
            session_.cnnX = db::Connection::open(xm);
        } catch (...) {
            noWorkingCopy(QStringLiteral("Die Arbeitskopie ") + xm + QStringLiteral(" der Projektdatenbank ") + p
                              + QStringLiteral(" kann nicht geöffnet werden!"),
                          QStringLiteral("The working copy ") + xm + QStringLiteral(" of the project database ") + p
                              + QStringLiteral(" cannot be opened!"));
            // A fresh copy holds nothing of the user's; a kept one stays for the next start.
            if (!keep && !run_.folder->check()) {
                QFile::remove(xm);
                removeOrigin(xm);
            }
            return false;
        }
        out_.keptCopy = keep;
        run_.lock = std::move(lock);
        return true;
    }

    // A working copy that an interrupted run left (xm exists): kept (keep) only when it is a
    // whole project database of this project (p) and the user says so. Another project's is
    // saved into that project or kept aside, as the user chooses; one of no known project, or
    // damaged, is kept aside. The start-up then copies this project's database. False when
    // the start-up ends.
    bool interruptedRun(const QString& xm, const QString& p, bool& keep)
    {
        if (!vb::FileSystem::FileExists(xm))
            return true;
        const bool en = run_.sprache == 1;
        const QString head = en ? QStringLiteral("Program was interrupted during the execution!")
                                : QStringLiteral("Programm wurde während der Ausführung unterbrochen!");
        const std::optional<CopyOrigin> origin = readOrigin(xm);
        // Named after the copy's last change by the interrupted run, before the check may
        // roll back a journal that run left.
        const QString aside = asidePath(xm, origin ? origin->projekt : QString());
        try {
            makeOwnFile(xm); // so that the check can roll back such a journal
        } catch (const vb::RtError&) {
        }
        const store::DatabaseFault fault = store::projectDatabaseFault(xm);
        const QString theirs = origin ? projectDatabasePath(origin->projektsPfad, origin->projekt) : QString();
        if (!fault && origin && sameDatabase(theirs, p)) {
            return s_.step([&] {
                const int a = vb::MsgBox(
                    en ? QStringLiteral("Program was interuped during the execution!") + kCrLf
                             + QStringLiteral("Do you want to save the changes till the interuption?")
                       : QStringLiteral("Programm wurde während der Ausführung unterbrochen!") + kCrLf
                             + QStringLiteral("Soll die bis zum Abbruch vorhandenen Daten gepeichert werden?"),
                    vb::vbYesNo + vb::vbQuestion, kTitle);
                keep = a == vb::vbYes;
                // Its save replaces the project silently only while the project is still what
                // the interrupted run copied.
                if (keep)
                    run_.copied = origin->copied;
            });
        }
        const QString& here = session_.PROJEKT;
        // The copy goes aside. When it cannot be moved the program ends, so that it goes into
        // no project and is asked for again at the next start.
        const auto moveAside = [&] {
            try {
                requireOwnFolder(run_);
                setAside(xm, aside);
                return true;
            } catch (...) {
                noWorkingCopy(QStringLiteral("Die Arbeitskopie ") + xm
                                  + QStringLiteral(" eines unterbrochenen Programmlaufs kann nicht nach ") + aside
                                  + QStringLiteral(" verschoben werden!"),
                              QStringLiteral("The working copy ") + xm
                                  + QStringLiteral(" of an interrupted run cannot be moved to ") + aside
                                  + QStringLiteral("!"));
                return false;
            }
        };
        // The same, and one box that says why and where it went.
        const auto keepAside = [&](const QString& de, const QString& eng) {
            return moveAside()
                && s_.step([&] { vb::MsgBox(head + kCrLf + (en ? eng : de), vb::vbOKOnly + vb::vbExclamation, kTitle); });
        };
        if (fault) {
            const QString why = faultText(fault, run_.sprache);
            return keepAside(QStringLiteral("Die Arbeitskopie ist keine vollständige Projektdatenbank (") + why
                                 + QStringLiteral(") und wird nicht übernommen. Sie wurde unter ") + aside
                                 + QStringLiteral(" aufbewahrt; das Projekt ") + here
                                 + QStringLiteral(" wird aus seiner Datenbank geöffnet."),
                             QStringLiteral("The working copy is not a whole project database (") + why
                                 + QStringLiteral(") and is not taken. It was kept as ") + aside + QStringLiteral("; project ")
                                 + here + QStringLiteral(" is opened from its database."));
        }
        if (!origin) {
            return keepAside(QStringLiteral("Zu welchem Projekt die bis zum Abbruch vorhandenen Daten gehören, ist nicht bekannt. "
                                            "Sie werden nicht in das Projekt ")
                                 + here + QStringLiteral(" übernommen, sondern unter ") + aside
                                 + QStringLiteral(" aufbewahrt."),
                             QStringLiteral("It is not known which project the changes till the interruption belong to. "
                                            "They are not taken into project ")
                                 + here + QStringLiteral(" but kept as ") + aside + QStringLiteral("."));
        }
        const QString& there = origin->projekt;
        int answer = vb::vbNo;
        if (!s_.step([&] {
                answer = vb::MsgBox(
                    head + kCrLf
                        + (en ? QStringLiteral("The changes till the interruption belong to project ") + there
                                    + QStringLiteral(" (") + theirs + QStringLiteral("), not to project ") + here
                                    + QStringLiteral(".") + kCrLf + QStringLiteral("Do you want to save them in project ")
                                    + there + QStringLiteral("? No keeps them as ") + aside + QStringLiteral(".")
                              : QStringLiteral("Die bis zum Abbruch vorhandenen Daten gehören zum Projekt ") + there
                                    + QStringLiteral(" (") + theirs + QStringLiteral("), nicht zum Projekt ") + here
                                    + QStringLiteral(".") + kCrLf + QStringLiteral("Sollen sie im Projekt ") + there
                                    + QStringLiteral(" gespeichert werden? Bei Nein werden sie unter ") + aside
                                    + QStringLiteral(" aufbewahrt.")),
                    vb::vbYesNo + vb::vbQuestion, kTitle);
            }))
            return false;
        if (answer != vb::vbYes)
            return moveAside(); // the question said where
        try {
            if (saveInto(xm, theirs, *origin, aside, head))
                return true;
            return moveAside(); // the question said where
        } catch (const vb::RtError& e) {
            const QString why = QString::number(e.number()) + QLatin1Char(' ') + e.description();
            return keepAside(QStringLiteral("Die Daten konnten nicht im Projekt ") + there
                                 + QStringLiteral(" gespeichert werden (Fehler ") + why + QStringLiteral("). Sie wurden unter ")
                                 + aside + QStringLiteral(" aufbewahrt."),
                             QStringLiteral("The changes could not be saved in project ") + there + QStringLiteral(" (Error ")
                                 + why + QStringLiteral("). They were kept as ") + aside + QStringLiteral("."));
        }
    }

    // Saves the working copy of an interrupted run into its own project's database, as Save
    // does, and removes it: its changes are where they belong. A project database changed
    // since that run copied it is replaced only when the user says so; false when the copy
    // is to go aside instead.
    bool saveInto(const QString& xm, const QString& projectDatabase, const CopyOrigin& origin, const QString& aside,
                  const QString& head)
    {
        {
            auto copy = db::Connection::open(xm);
            if (!saveWorkingCopy(*copy, projectDatabase, origin.copied).written) {
                const int a = askChangedProject(
                    changedProject(origin.projekt, projectDatabase, aside, origin.copied.known()), SaveRoad::StartUp,
                    run_.sprache, kTitle, head);
                if (a != vb::vbYes)
                    return false;
                saveWorkingCopy(*copy, projectDatabase, std::nullopt);
            }
        }
        requireOwnFolder(run_);
        QFile::remove(xm);
        removeOrigin(xm);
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
