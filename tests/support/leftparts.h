#pragma once
// Part files as a run that was killed leaves them beside its outputs: named for a process that
// has ended.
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

// The part files in folder, of whichever target.
inline QStringList partFilesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace testsupport
