#pragma once
// What start-up fixes for the whole run (language, decimal separator, mode, project,
// engineer, the connections) and the names and paths that follow from it and from the
// machine. Needs no window.
#include "platform/db/filehold.h"
#include "platform/db/reach.h"
#include "platform/vb/boxtexts.h"
#include "platform/vb/ownfolder.h"
#include "shell/core/environment.h"
#include "shell/core/runlock.h"
#include "store/session.h"
#include "platform/vb/handle.h"

#include <QString>
#include <memory>

namespace db {
class Connection;
}

namespace shell::core {

// The program's title and names.
inline const QString& kTitle = vb::kProgramTitle;
inline const QString kProduct = QStringLiteral("Tarno");
inline const QString kFamily = QStringLiteral("Kavelor");
inline const QString kFrameProgram = QStringLiteral("KAVELOR");
inline const QString kHelpFile = QStringLiteral("TARNO.hlp");

struct RunProperties {
    int sprache = 3; // 1 English, 3 German
    QString dezimalpunkt = QStringLiteral(",");
    bool developer = false;
    QString bearbeiter;
    // The working copy cnnX, the presets cnnX_V (normal mode only) and the folders.
    store::Session session;
    vb::SharedHandle<db::Connection> archive; // ARCHIV.mdb (cnnX_A); normal mode only
    // The project database as the working copy was copied from it or last saved over it (by
    // this run, or by the interrupted run whose copy it kept); unknown where that run recorded
    // nothing. A save replaces the project database silently only while it is still this.
    db::FileStamp copied;
    // The folder of the working copy, this user's alone, held open from before anything in it
    // is read until the run ends: every write there checks first that it is still the one.
    std::unique_ptr<vb::OwnFolder> folder;
    // SQLite's own files there (the working copy's journal) follow the same rule.
    std::unique_ptr<db::FolderGuard> guard;
    // Held from before the working copy is looked at until the unload ends.
    std::unique_ptr<RunLock> lock;
};

// The user name in upper case, "UNBEK." when it cannot be read; asked anew at every call.
QString userName(const Environment& env);
// Folder of ARCHIV.mdb and VORGABE.mdb from the settings store; empty when missing.
QString sharedDatabaseFolder(const Environment& env);
// <parent of the program folder>/BENUTZER/<user>/TARNO.mdb; the start-up takes its folder.
QString workingCopyFile(const Environment& env);
// PROJEKTSPFAD/PROJEKT/TARNO.mdb
QString projectDatabasePath(const store::Session& session);
QString projectDatabasePath(const QString& projektsPfad, const QString& projekt);
// The frame program beside the program folder.
QString frameProgramPath(const Environment& env);

} // namespace shell::core
