#include "shell/core/runlock.h"

#include <QFile>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shell::core {

namespace {

bool sameFile(int fd, const QByteArray& path)
{
    struct stat held {};
    struct stat there {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.constData(), &there) == 0 && held.st_dev == there.st_dev
        && held.st_ino == there.st_ino;
}

} // namespace

RunLock::RunLock(const QString& workingCopy) : path_(pathFor(workingCopy)) {}

RunLock::~RunLock()
{
    if (fd_ < 0)
        return;
    const QByteArray name = QFile::encodeName(path_);
    if (sameFile(fd_, name))
        ::unlink(name.constData());
    ::close(fd_); // gives the lock back
}

RunLock::Result RunLock::take()
{
    const QByteArray name = QFile::encodeName(path_);
    // A run that ends removes its file while holding the lock; one that opened that file just
    // before holds a lock of no file, and tries the one at the path again.
    for (int tries = 0; tries < 100; ++tries) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return Failed;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int e = errno;
            ::close(fd);
            return e == EWOULDBLOCK ? HeldByAnotherRun : Failed;
        }
        if (sameFile(fd, name)) {
            fd_ = fd;
            return Taken;
        }
        ::close(fd);
    }
    return Failed;
}

QString RunLock::pathFor(const QString& workingCopy)
{
    return workingCopy + QStringLiteral(".lock");
}

} // namespace shell::core
