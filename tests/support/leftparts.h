#pragma once
// Part files as a run that was killed leaves them beside its outputs, and names of part files
// for processes that have ended.
#include "platform/vb/partfile.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// The id of a process that has ended (a child that did nothing).
inline pid_t endedProcess()
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

// The name of a part file of target that the run of process pid made.
inline QString partFileName(const QString& target, pid_t pid)
{
    const QFileInfo t(target);
    return t.dir().filePath(QStringLiteral(".%1.%2-1.part").arg(t.fileName()).arg(pid));
}

// A part file of target as a run that was killed leaves it: a process writes bytes into it
// and ends before it puts it in place. Its name; empty when it could not be made.
inline QString leftPartFile(const QString& target, const QByteArray& bytes)
{
    const QStringList before = vb::partFilesOf(target);
    const pid_t pid = fork();
    if (pid == 0) {
        QString reason;
        std::unique_ptr<vb::PartFile> f = vb::PartFile::create(target, reason);
        // Ends without letting go of it.
        _exit(f && f->write(bytes) == bytes.size() && f->finish().isEmpty() ? 0 : 1);
    }
    int status = 1;
    waitpid(pid, &status, 0);
    for (const QString& part : vb::partFilesOf(target))
        if (status == 0 && !before.contains(part))
            return part;
    return QString();
}

// The part files in folder, of whichever target.
inline QStringList partFilesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace testsupport
