#pragma once
// The folder of a user's working copy, BENUTZER/<user> beside the program folder: this user's
// alone. BENUTZER is shared by every user of the program, as /tmp is, so a run takes only a
// folder that is its user's own, and makes sure before every write that it still is.
#include "platform/vb/ownfolder.h"

#include <QString>
#include <memory>

namespace shell::core {

struct Environment;
struct RunProperties;

// The folder BENUTZER above the working copy at workingCopy, made for every user (1777, where
// the file system keeps modes) when missing. Raises as the file service does, naming BENUTZER
// and the system's cause.
void makeUsersFolder(const QString& workingCopy);

// The box of a fault of the user's folder, or of an entry in it, in the language sprache:
// what it is, whose, and what to do about it. copyOpen: the run holds its working copy open.
QString folderFaultText(const vb::FolderFault& fault, const QString& folder, int sprache, bool copyOpen = false);

// Raises 70 with that text when the run's folder is no longer its own (renamed away or
// replaced): whatever the caller was about to write there is not written.
void requireOwnFolder(const RunProperties& run);

} // namespace shell::core
