#pragma once
// The per-user working copy of the project database: its path, copies, saving it back
// to the project folder and compacting it. Failures raise vb::RtError.
#include "platform/db/filehold.h"

#include <QString>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace shell::core {

// The message box style bit that adds a Help button.
constexpr int kMsgBoxHelpButton = 16384;

// Copies the project database over the working copy, holding it still meanwhile, and returns
// the stamp of what it copied. The copy is its owner's alone (600) whatever the mode of the
// project database: the run writes into it and deletes it at the end, and no other user
// reads it.
db::FileStamp copyToWorkingCopy(const QString& projectDatabase, const QString& workingCopy);

// Replaces the content of the open working copy with the project database as it is now, in
// place, so that whatever holds the connection reads it; returns the stamp of what it read.
db::FileStamp takeProjectAnew(db::Connection& workingCopy, const QString& projectDatabase);

// Makes the file its owner's alone, to read and write (600): a working copy kept from an
// earlier run may lack the write permission, or give others the read one. Raises 70 when the
// mode cannot be changed.
void makeOwnFile(const QString& path);

// What a save did: written, or nothing, since the project database is no longer the one the
// working copy was copied from.
struct SaveResult {
    bool written = false;
    db::FileStamp stamp; // written: what the project database holds now
};

// Writes the open working copy to a part file of this save's own in the project folder with
// SQLite's backup API and renames it over the project database, keeping its mode (and its
// owner where the system lets it). Until the rename the old project database stays whole; a
// project database this user may not write is not replaced (70, naming the cause), nor by a
// copy that is no whole project database (3000, naming what it lacks); a project folder this
// user may not write is named with the system's cause (70). With unlessChangedFrom, a project
// database that is there and is no longer that file (an unknown stamp matches none), or one
// that another save put there meanwhile, is left as it is: the check and the rename run under
// the database's write lock, so no program writing through SQLite commits in between. A
// database in WAL mode is first set back to the rollback journal (see db::FileHold); where it
// cannot be, the save is refused. probe is called with "backup" and "rename" before each stage.
SaveResult saveWorkingCopy(db::Connection& workingCopy, const QString& projectDatabase,
                           const std::optional<db::FileStamp>& unlessChangedFrom,
                           const std::function<void(const char*)>& probe = {});

// Compacts the open database in place; the connection stays open.
void compactInPlace(db::Connection& c);

} // namespace shell::core
