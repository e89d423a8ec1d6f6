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

// Writes the open working copy to a temporary file in the project folder with SQLite's
// backup API and renames it over the project database. Until the rename the old project
// database stays whole. probe is called with "backup" and "rename" before each stage.
void saveWorkingCopy(db::Connection& workingCopy, const QString& projectDatabase,
                     const std::function<void(const char*)>& probe = {});

// Compacts the open database in place; the connection stays open.
void compactInPlace(db::Connection& c);

} // namespace shell::core
