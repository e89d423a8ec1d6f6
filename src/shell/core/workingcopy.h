#pragma once
// The per-user working copy of the project database: its path, copies, saving it back
// to the project folder and compacting it. Failures raise vb::RtError.
#include <QString>
#include <functional>

namespace db {
class Connection;
}

namespace shell::core {

// The message box style bit that adds a Help button.
constexpr int kMsgBoxHelpButton = 16384;

// Creates the folder of the working copy at path (.../BENUTZER/<user>/<file>) and the
// folder above it when missing.
void makeWorkingCopyFolders(const QString& path);

// Copies the project database over the working copy. The copy is writable by its owner
// whatever the mode of the project database: the run writes into it and deletes it at the
// end.
void copyToWorkingCopy(const QString& projectDatabase, const QString& workingCopy);

// Gives the file write permission for its owner (a working copy kept from an earlier run may
// lack it). Raises 70 when the mode cannot be changed.
void makeWritable(const QString& path);

// Writes the open working copy to a temporary file in the project folder with SQLite's
// backup API and renames it over the project database. Until the rename the old project
// database stays whole; a read-only project database is not replaced (70), nor by a copy
// that is no whole project database (3000, naming what it lacks). probe is called with
// "backup" and "rename" before each stage.
void saveWorkingCopy(db::Connection& workingCopy, const QString& projectDatabase,
                     const std::function<void(const char*)>& probe = {});

// Compacts the open database in place; the connection stays open.
void compactInPlace(db::Connection& c);

} // namespace shell::core
