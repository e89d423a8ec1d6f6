#pragma once
// What SQLite may reach on the disk. SQLite finds the files it keeps beside a database (its
// -journal, -wal and -shm) by their names, not through the open database, and plays back or
// writes whatever it finds under them: another user's journal, put beside a database or into a
// folder swapped in for the user's own, would be played into the user's data. So every database
// of the process is opened through one wrapper of SQLite's file layer, which checks each name
// SQLite opens, removes or looks for, at the open and at every later transaction:
// - a file beside a database is read or written only where its owner may write the database
//   itself (root, the database's owner, a member of its group where the group may write it,
//   anyone where others may);
// - in a folder that a FolderGuard holds, the folder at that very name must be the one held
//   (its device and inode), whatever links lead there now, and still the caller's alone.
// A name refused is neither opened nor removed; the statement that needed it fails, and
// refusalFor() gives the words.
#include "platform/vb/ownfolder.h"

#include <QString>
#include <functional>

namespace db {

class FolderGuard {
public:
    // Why the held folder is not the caller's any more, in words: found is what the guard
    // itself found (Replaced, with the folder SQLite reached, where the folder at a name SQLite
    // used is not the one held; None otherwise). Empty while the folder may be used.
    using Refusal = std::function<QString(const vb::FolderFault& found)>;

    // Holds the folder of the file at path, as it is now, in its place, however SQLite names
    // it: through links, relative to the current folder, by what the system holds as the
    // folder above it.
    FolderGuard(const QString& path, Refusal refusal);
    ~FolderGuard();
    FolderGuard(const FolderGuard&) = delete;
    FolderGuard& operator=(const FolderGuard&) = delete;
};

// Why SQLite may not reach the database at path, or a file it keeps beside it: the words of
// a guard of its folder, or of a file beside it whose owner may not write it. Empty where it may.
QString refusalFor(const QString& path);

// Whether the user who may write the database whose status is database: root, its owner, a
// member of its group where the group may write it, anyone where others may.
bool mayWrite(uid_t who, const struct stat& database);

// Makes SQLite reach files only through these checks; called before every open (it is done
// once, before main, as well).
void checkReach();

} // namespace db
