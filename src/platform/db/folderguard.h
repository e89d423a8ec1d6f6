#pragma once
// SQLite finds a database's journal by its name beside the database, not through the open
// file: in a folder that was renamed away and replaced by another one, it would play another
// user's journal into the database, or write its own there. While a guard lives, SQLite
// reaches the files of its folder only while the folder is still the one the caller holds:
// otherwise a journal there is not seen, none is made there, and no database there is opened.
#include <QString>
#include <functional>

namespace db {

class FolderGuard {
public:
    // Guards the folder of the file at path in its place, however SQLite names it: through
    // links, relative to the current folder, by what the system holds as the folder above it.
    // refusal gives the words why the folder there is no longer the caller's (renamed away and
    // perhaps replaced, or no longer the caller's alone); empty while it is. It holds for the
    // connections opened after the process's first guard: make it before them.
    FolderGuard(const QString& path, std::function<QString()> refusal);
    ~FolderGuard();
    FolderGuard(const FolderGuard&) = delete;
    FolderGuard& operator=(const FolderGuard&) = delete;
};

// Why SQLite may not reach the file at path: the refusal of a guard of its folder; empty where
// it may.
QString refusalFor(const QString& path);

} // namespace db
