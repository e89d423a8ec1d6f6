#include "platform/db/filehold.h"

#include "platform/db/connection.h"
#include "platform/vb/files.h"
#include "platform/vb/rterror.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>
#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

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
        if (attempt == kAttempts)
            vb::raise(vb::err::PathFileAccess, QStringLiteral("Die Datei wird fortwährend ersetzt: ") + path);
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
    if (sqlite3_open_v2(QFile::encodeName(path_).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, busyMs);
    // A file only this user may not write is held with the shared lock: no writer commits
    // while it stands.
    const bool reserve = purpose == Replace && sqlite3_db_readonly(db_, "main") == 0;
    const int rc = sqlite3_exec(db_, reserve ? "BEGIN IMMEDIATE" : "BEGIN; SELECT COUNT(*) FROM sqlite_master",
                                nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return true;
    const int primary = sqlite3_extended_errcode(db_) & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        vb::raise(vb::err::Database, QString::fromUtf8(sqlite3_errmsg(db_)) + QStringLiteral(": ") + path_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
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
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString temp = path.left(slash + 1) + QLatin1Char('.') + path.mid(slash + 1) + QStringLiteral(".copying");
    const QByteArray tempName = QFile::encodeName(temp);
    const mode_t mode = status_.st_mode & 0777;
    ::unlink(tempName.constData()); // a leftover of a copy that was cut off
    int out = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (out < 0) {
        if (errno == ENOENT)
            vb::raise(vb::err::PathNotFound); // the folder is not there
        vb::raiseSystemError(errno, path);
    }
    FileStamp s;
    try {
        s = readWhole(fd_, status_, path_, out, path);
        // As a copy of the file: its mode too, whatever the process's mask took off.
        ::fchmod(out, mode);
        const int closed = ::close(std::exchange(out, -1));
        if (closed != 0)
            vb::raiseSystemError(errno, path);
    } catch (...) {
        if (out >= 0)
            ::close(out);
        ::unlink(tempName.constData());
        throw;
    }
    if (::rename(tempName.constData(), to.constData()) != 0) {
        const int error = errno;
        ::unlink(tempName.constData());
        vb::raiseSystemError(error, path);
    }
    return s;
}

void FileHold::copyInto(Connection& target)
{
    if (!db_)
        vb::raise(vb::err::Database, QStringLiteral("file is not a database: ") + path_);
    target.restoreFrom(db_);
}

} // namespace db
