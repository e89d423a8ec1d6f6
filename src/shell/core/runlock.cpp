#include "shell/core/runlock.h"

#include <QLockFile>

namespace shell::core {

RunLock::RunLock(const QString& workingCopy) : path_(pathFor(workingCopy)), lock_(std::make_unique<QLockFile>(path_))
{
    // A run may last for days: only a lock whose process is gone counts as stale.
    lock_->setStaleLockTime(0);
}

RunLock::~RunLock() = default; // QLockFile removes the file it holds

RunLock::Result RunLock::take()
{
    if (lock_->tryLock(0))
        return Taken;
    return lock_->error() == QLockFile::LockFailedError ? HeldByAnotherRun : Failed;
}

QString RunLock::pathFor(const QString& workingCopy)
{
    return workingCopy + QStringLiteral(".lock");
}

} // namespace shell::core
