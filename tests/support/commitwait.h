#pragma once
// Whether another process's SQLite waits to commit into a database file: before it waits for
// the readers to go, the writer locks the file's pending byte, and keeps it while it waits. A
// reader in a process of its own sees that lock, so that a test orders its steps by it and not
// by a time.
#include "platform/db/connection.h"
#include "support/childprocess.h"

#include <QFile>
#include <QString>
#include <QThread>
#include <memory>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

class CommitWait {
public:
    // Where SQLite puts its pending lock, unless a build moves it.
    static constexpr off_t kPendingByte = 0x40000000;

    // Closing this descriptor gives up every lock this process holds on the file (POSIX
    // locks are the process's): keep it until this process's own connection to the file has
    // ended its transaction.
    explicit CommitWait(const QString& path) : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY)) {}
    ~CommitWait()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    CommitWait(const CommitWait&) = delete;
    CommitWait& operator=(const CommitWait&) = delete;

    // Whether another process holds the pending byte for writing now.
    bool held() const
    {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = kPendingByte;
        lock.l_len = 1;
        return fd_ >= 0 && ::fcntl(fd_, F_GETLK, &lock) == 0 && lock.l_type == F_WRLCK;
    }

    // Looks until a writer waits, at most about a minute; false when none came.
    bool awaited() const
    {
        for (int look = 0; look < 60000; ++look) {
            if (held())
                return true;
            QThread::msleep(1);
        }
        return false;
    }

private:
    int fd_;
};

// Another program that reads the database at path in a transaction of its own and, once a
// writer waits for it to commit, renames next over path and then ends its transaction: the
// writer's commit goes into the file renamed away. It tells "reading" once its read holds the
// file; its exit code is 0 when it renamed, 1 when no writer came, 2 when the rename failed.
inline std::unique_ptr<ChildProcess> readerThatReplaces(const QString& path, const QString& next)
{
    return std::make_unique<ChildProcess>([path, next](ChildProcess& p) {
        auto r = db::Connection::open(path, db::Connection::Mode::ReadOnly);
        const CommitWait writer(path);
        r->begin();
        r->openRecordset(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
        p.tell("reading");
        if (!writer.awaited())
            return 1;
        if (std::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()) != 0)
            return 2;
        r->commit();
        return 0;
    });
}

} // namespace testsupport
