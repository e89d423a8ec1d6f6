#pragma once
// Files that are no regular files, made in a test's own folder: a FIFO, a socket and a character
// device like the null device (only the superuser may make one). A test that names them as
// outputs never risks the system's own devices.
#include <QString>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace testsupport {

inline bool makeFifo(const QString& path)
{
    return mkfifo(path.toLocal8Bit().constData(), 0644) == 0;
}

// A socket's entry, left behind by a socket bound there and closed.
inline bool makeSocket(const QString& path)
{
    const QByteArray p = path.toLocal8Bit();
    sockaddr_un at{};
    at.sun_family = AF_UNIX;
    if (std::size_t(p.size()) >= sizeof at.sun_path)
        return false;
    std::memcpy(at.sun_path, p.constData(), std::size_t(p.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool made = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0;
    if (fd >= 0)
        ::close(fd);
    return made;
}

// False where the test may not make devices.
inline bool makeDevice(const QString& path)
{
    return mknod(path.toLocal8Bit().constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

// A reader of a FIFO, opened without waiting for a writer: a program that opens the FIFO to
// write then goes on at once instead of hanging, and the reader tells that it came.
class FifoReader {
public:
    explicit FifoReader(const QString& path)
        : fd_(::open(path.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
    }
    ~FifoReader()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // Whether a writer opened the FIFO since the reader was: one that closed it again leaves a
    // hang-up, which a FIFO no writer opened never shows; bytes it wrote are there to read.
    bool writerCame() const
    {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP)) != 0;
    }

private:
    int fd_;
};

// What path is, in words that change when it is replaced: its kind, device number and, for a
// link, where it leads and what that is. Empty when nothing is there.
inline QString kindOf(const QString& path)
{
    struct stat own {}, led {};
    const QByteArray p = path.toLocal8Bit();
    if (lstat(p.constData(), &own) != 0)
        return QString();
    QString kind = QStringLiteral("%1 %2 %3").arg(own.st_mode).arg(own.st_rdev).arg(own.st_ino);
    if (S_ISLNK(own.st_mode) && stat(p.constData(), &led) == 0)
        kind += QStringLiteral(" -> %1 %2 %3").arg(led.st_mode).arg(led.st_rdev).arg(led.st_ino);
    return kind;
}

} // namespace testsupport
