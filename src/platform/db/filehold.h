#pragma once
// Holds a database file still while the program reads it whole or replaces it. It takes
// SQLite's own lock of the file (shared to read it, reserved to replace it), so that no program
// writing through SQLite commits in between, and reads the file through a descriptor of its
// own that stays open until the lock is given back: closing any descriptor of a file drops
// every lock the process holds on it. A database that another program put in WAL mode is
// first set back to the rollback journal, so that the file holds every commit and no WAL is
// left beside it; where that cannot be done the hold is refused and the file stays as it was.
#include <QByteArray>
#include <QString>
#include <optional>

#include <sys/stat.h>

struct sqlite3;

namespace db {

class Connection;

// Which file a path named, and what it held: a file renamed over the path is another file,
// even with the same bytes.
struct FileStamp {
    quint64 inode = 0;
    QByteArray sha256; // hex; empty: nothing is known of the file

    bool known() const { return !sha256.isEmpty(); }
    bool operator==(const FileStamp&) const = default;

    // One line of text, and back; nullopt for text that no stamp wrote.
    QString toText() const;
    static std::optional<FileStamp> fromText(const QString& text);
};

// The stamp of a file that no other program writes (one this program just made). Raises
// as the file service does when it cannot be read.
FileStamp stampOfFile(const QString& path);

class FileHold {
public:
    enum Purpose { Read, Replace };

    // Opens the file at path and takes SQLite's lock of it, waiting for another program's
    // lock as a statement does. A file SQLite cannot read as a database is held open without
    // the lock. Raises 3000 "database is locked" when the lock is not had within busyMs, 3000
    // naming the WAL mode when the database cannot leave it (another program holds it open
    // so, or this user may not write it), and as the file service does when the file cannot
    // be opened.
    FileHold(const QString& path, Purpose purpose, int busyMs);
    ~FileHold();
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;

    bool locked() const { return locked_; }
    // The file's status as it was opened (mode, owner).
    const struct stat& status() const { return status_; }
    // The file's stamp, read whole through the held descriptor.
    FileStamp stamp();
    // Copies the file byte for byte to path (replaced in one step, never left half-written;
    // with the file's mode) and returns the stamp of what it copied.
    FileStamp copyTo(const QString& path);
    // Replaces the whole content of target with this database's, in place (SQLite's backup).
    void copyInto(Connection& target);

private:
    // Opens SQLite on the file, takes it out of WAL mode and takes the lock; false when the
    // file is no database.
    bool lock(Purpose purpose, int busyMs);
    bool inWalMode() const;
    // Raises 3000: the database stays in WAL mode, for why (SQLite's words, its code rc).
    [[noreturn]] void raiseInWal(const QString& why, int rc) const;
    void release();

    QString path_;
    int fd_ = -1;
    sqlite3* db_ = nullptr;
    bool locked_ = false;
    struct stat status_ {};
};

} // namespace db
