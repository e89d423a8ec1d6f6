#pragma once
// The lock of a run beside its working copy: while one run of the program holds it, a second
// run of the same user leaves the working copy alone. The lock is the system's lock of an
// open file, so a run that was killed holds none, and its file is taken over.
#include <QString>

namespace shell::core {

class RunLock {
public:
    enum Result {
        Taken,
        HeldByAnotherRun,
        Failed, // the lock file cannot be made
    };

    // The lock of the working copy at workingCopy: a file beside it.
    explicit RunLock(const QString& workingCopy);
    // Gives the lock back and removes its file, where the path still names that file: in a
    // folder that took the run's folder's place, nothing is removed.
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    Result take();
    const QString& path() const { return path_; }

    static QString pathFor(const QString& workingCopy);

private:
    QString path_;
    int fd_ = -1;
};

} // namespace shell::core
