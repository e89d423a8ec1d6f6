#include "platform/db/filehold.h"

#include "platform/db/connection.h"
#include "platform/db/reach.h"
#include "platform/db/safeopen.h"
#include "platform/vb/files.h"
#include "platform/vb/messages.h"
#include "platform/vb/partfile.h"
#include "platform/vb/rterror.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <memory>

namespace db {

namespace {

// How often a hold tries again when a file was renamed over the path while it took the lock.
constexpr int kAttempts = 10;

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Reads the file of descriptor in whole, from its start, into its stamp; writes each piece to
// out as well unless out is -1. path names the file in errors, outPath the copy.
FileStamp readWhole(int in, const struct stat& status, const QString& path, int out, const QString& outPath)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(in, buffer.data(), buffer.size(), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            vb::raiseSystemError(errno, path);
        if (n == 0)
            break;
        hash.addData(QByteArrayView(buffer.constData(), n));
        for (ssize_t done = 0; out >= 0 && done < n;) {
            const ssize_t w = ::write(out, buffer.constData() + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0)
                vb::raiseSystemError(errno, outPath);
            done += w;
        }
        at += n;
    }
    return {static_cast<quint64>(status.st_ino), hash.result().toHex()};
}

} // namespace

QString FileStamp::toText() const
{
    return QString::number(inode) + QLatin1Char(' ') + QString::fromLatin1(sha256);
}

std::optional<FileStamp> FileStamp::fromText(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() != 2)
        return std::nullopt;
    bool ok = false;
    const quint64 inode = parts[0].toULongLong(&ok);
    const QByteArray hex = parts[1].toLatin1();
    if (!ok || hex.size() != 64 || QByteArray::fromHex(hex).toHex() != hex)
        return std::nullopt;
    return FileStamp{inode, hex};
}

FileStamp stampOfFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        vb::raiseSystemError(errno, path);
    struct stat status {};
    try {
        if (::fstat(fd, &status) != 0)
            vb::raiseSystemError(errno, path);
        const FileStamp s = readWhole(fd, status, path, -1, QString());
        ::close(fd);
        return s;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

FileHold::FileHold(const QString& path, Purpose purpose, int busyMs) : path_(path)
{
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 1;; ++attempt) {
        fd_ = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0)
            vb::raiseSystemError(errno, path);
        try {
            if (::fstat(fd_, &status_) != 0)
                vb::raiseSystemError(errno, path);
            locked_ = lock(purpose, busyMs);
        } catch (...) {
            release();
            throw;
        }
        // The lock is of the file SQLite opened. Another program may have renamed a file over
        // the path meanwhile (a save that waited for the lock does so as soon as it has it):
        // then it is taken again, of the file the path names now.
        struct stat now {};
        if (::stat(name.constData(), &now) == 0 && sameFile(now, status_))
            return;
        release();
        if (attempt == kAttempts) {
            const bool en = vb::messageLanguage() == 1;
            vb::raise(vb::err::PathFileAccess, (en ? QStringLiteral("The file keeps being replaced: ")
                                                   : QStringLiteral("Die Datei wird fortwährend ersetzt: "))
                                                   + path);
        }
    }
}

FileHold::~FileHold()
{
    release();
}

bool FileHold::lock(Purpose purpose, int busyMs)
{
    // Read and write where the file allows it, so that a journal a broken-off write left is
    // rolled back before the file is read, as any program that opens it for writing would.
    if (openSafely(QFile::encodeName(path_).constData(), &db_, SQLITE_OPEN_READWRITE) != SQLITE_OK) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, busyMs);
    // Commits that another program left in a WAL are neither in the file's bytes nor in a
    // file renamed over it, and that WAL would be played into whatever file then has the
    // name: the database goes back to the rollback journal, which writes them into it.
    if (inWalMode()) {
        char* message = nullptr;
        const int rc = sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, &message);
        const QString why = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        if (rc != SQLITE_OK || inWalMode())
            raiseInWal(rc == SQLITE_OK ? QString::fromUtf8(sqlite3_errstr(SQLITE_BUSY)) : why, rc);
    }
    // A file only this user may not write is held with the shared lock: no writer commits
    // while it stands.
    const bool reserve = purpose == Replace && sqlite3_db_readonly(db_, "main") == 0;
    const int rc = sqlite3_exec(db_, reserve ? "BEGIN IMMEDIATE" : "BEGIN; SELECT COUNT(*) FROM sqlite_master",
                                nullptr, nullptr, nullptr);
    // Under the lock no program can turn WAL on again; one that did so just before is met here.
    if (rc == SQLITE_OK && inWalMode())
        raiseInWal(QString::fromUtf8(sqlite3_errstr(SQLITE_BUSY)), SQLITE_BUSY);
    if (rc == SQLITE_OK)
        return true;
    const int primary = sqlite3_extended_errcode(db_) & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        vb::raise(vb::err::Database, QString::fromUtf8(sqlite3_errmsg(db_)) + QStringLiteral(": ") + path_);
    // A file beside it that SQLite may not reach is no sign of a file that is no database.
    if (const QString why = refusalFor(QString::fromUtf8(sqlite3_db_filename(db_, "main"))); !why.isEmpty()) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        vb::raise(vb::err::Database, why);
    }
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool FileHold::inWalMode() const
{
    // The file's header says it: "SQLite format 3", and 2 for both versions at bytes 18 and 19.
    unsigned char head[20] = {};
    return ::pread(fd_, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head)
        && std::memcmp(head, "SQLite format 3", 16) == 0 && head[18] == 2 && head[19] == 2;
}

void FileHold::raiseInWal(const QString& why, int rc) const
{
    const bool en = vb::messageLanguage() == 1;
    const bool held = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
    QString text;
    if (held) {
        text = en ? QStringLiteral("The database is held open in WAL mode by another program and cannot be switched "
                                   "back to the rollback journal (%1); it stays as it was. Please close the other "
                                   "program and do it again: %2")
                  : QStringLiteral("Die Datenbank wird von einem anderen Programm im WAL-Modus offen gehalten und kann "
                                   "nicht auf das Rollback-Journal zurückgestellt werden (%1); sie bleibt, wie sie war. "
                                   "Bitte das andere Programm schließen und den Vorgang wiederholen: %2");
    } else {
        text = en ? QStringLiteral("The database is in WAL mode and cannot be switched back to the rollback journal "
                                   "(%1); it stays as it was: %2")
                  : QStringLiteral("Die Datenbank ist im WAL-Modus und kann nicht auf das Rollback-Journal "
                                   "zurückgestellt werden (%1); sie bleibt, wie sie war: %2");
    }
    vb::raise(vb::err::Database, text.arg(why, path_));
}

void FileHold::release()
{
    if (db_) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    locked_ = false;
    // Only now: its closing gives back every lock of this process on the file.
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

FileStamp FileHold::stamp()
{
    return readWhole(fd_, status_, path_, -1, QString());
}

FileStamp FileHold::copyTo(const QString& path)
{
    const QByteArray to = QFile::encodeName(path);
    struct stat there {};
    // The rename would put a copy in the file's place: refused, the file stays.
    if (::stat(to.constData(), &there) == 0 && sameFile(there, status_))
        vb::raise(vb::err::PermissionDenied);
    // Written beside and renamed into place, so that the path never names half a copy: a
    // program killed while it copies leaves the file that was there, or none.
    QString reason;
    int error = 0;
    std::unique_ptr<vb::PartFile> part = vb::PartFile::create(path, reason, &error);
    if (!part) {
        if (error == ENOENT)
            vb::raise(vb::err::PathNotFound); // the folder is not there
        vb::raiseSystemError(error != 0 ? error : EISDIR, path);
    }
    const FileStamp s = readWhole(fd_, status_, path_, part->handle(), path);
    // As a copy of the file: its mode too, whatever the process's mask took off.
    ::fchmod(part->handle(), status_.st_mode & 0777);
    if (const QString failed = part->finish(); !failed.isEmpty())
        vb::raise(vb::err::PathFileAccess, failed + QStringLiteral(": ") + path);
    if (const int failed = part->place(vb::PartFile::Placing::Over))
        vb::raiseSystemError(failed, path);
    return s;
}

void FileHold::copyInto(Connection& target)
{
    if (!db_)
        vb::raise(vb::err::Database, QStringLiteral("file is not a database: ") + path_);
    target.restoreFrom(db_);
}

} // namespace db
