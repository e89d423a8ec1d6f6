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
    // Guards the folder of the file at path, as SQLite names it; stillHeld says whether the
    // folder at that path is still the caller's. It holds for the connections opened after the
    // process's first guard: make it before the connection.
    FolderGuard(const QString& path, std::function<bool()> stillHeld);
    ~FolderGuard();
    FolderGuard(const FolderGuard&) = delete;
    FolderGuard& operator=(const FolderGuard&) = delete;

    // The folder as SQLite names the files in it.
    const QString& folder() const { return folder_; }

private:
    QString folder_;
};

} // namespace db
