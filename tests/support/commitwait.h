#pragma once
// Whether another process's SQLite waits to commit into a database file: before it waits for
// the readers to go, the writer locks the file's pending byte, and keeps it while it waits. A
// reader in a process of its own sees that lock, so that a test orders its steps by it and not
// by a time.
#include <QFile>
#include <QString>
#include <QThread>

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

} // namespace testsupport
