#pragma once
// Files that are no regular files, made in a test's own folder: a FIFO, and a character
// device like the null device (only the superuser may make one). A test that names them as
// outputs never risks the system's own devices.
#include <QString>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace testsupport {

inline bool makeFifo(const QString& path)
{
    return mkfifo(path.toLocal8Bit().constData(), 0644) == 0;
}

// False where the test may not make devices.
inline bool makeDevice(const QString& path)
{
    return mknod(path.toLocal8Bit().constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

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
