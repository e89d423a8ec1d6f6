#pragma once
// The lock of a run beside its working copy: while one run of the program holds it, a second
// run of the same user leaves the working copy alone. A lock whose process is gone (a run
// that was killed) is taken over.
#include <QString>
#include <memory>

class QLockFile;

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
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    Result take();
    const QString& path() const { return path_; }

    static QString pathFor(const QString& workingCopy);

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace shell::core
