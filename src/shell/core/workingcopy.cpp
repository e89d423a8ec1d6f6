#include "shell/core/workingcopy.h"

#include "platform/db/connection.h"
#include "platform/vb/files.h"
#include "platform/vb/partfile.h"
#include "platform/vb/rterror.h"
#include "shell/core/keptcopy.h"
#include "store/wholedatabase.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shell::core {

namespace {

// The file that replaces another keeps its owner, where the system lets this user give it,
// and its mode: another user's run or tool that could write the old one can write it.
void keepOwnerAndMode(const QString& file, const struct stat& of)
{
    const QByteArray name = QFile::encodeName(file);
    // Where the owner cannot be given, the group perhaps can; the mode says the rest.
    if (::chown(name.constData(), of.st_uid, of.st_gid) != 0)
        static_cast<void>(::chown(name.constData(), static_cast<uid_t>(-1), of.st_gid) == 0);
    ::chmod(name.constData(), of.st_mode & 07777);
}

// A file this user may not write is not replaced either: the rename into its folder would go
// around its permission. 70, naming the system's cause.
void refuseUnwritable(const QString& file)
{
    if (vb::FileSystem::IsReadOnly(file))
        vb::raise(vb::err::PermissionDenied);
    if (::faccessat(AT_FDCWD, QFile::encodeName(file).constData(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
        vb::raiseSystemError(errno, file);
}

} // namespace

db::FileStamp copyToWorkingCopy(const QString& projectDatabase, const QString& workingCopy)
{
    // A read-only copy left behind is replaced like any other.
    if (vb::FileSystem::FileExists(workingCopy))
        makeOwnFile(workingCopy);
    if (!vb::FileSystem::FileExists(projectDatabase))
        vb::raise(vb::err::FileNotFound);
    db::FileHold held(projectDatabase, db::FileHold::Read, db::Connection::kBusyTimeoutMs);
    const db::FileStamp copied = held.copyTo(workingCopy);
    // The copy took the project database's mode along.
    makeOwnFile(workingCopy);
    return copied;
}

db::FileStamp takeProjectAnew(db::Connection& workingCopy, const QString& projectDatabase)
{
    db::FileHold held(projectDatabase, db::FileHold::Read, db::Connection::kBusyTimeoutMs);
    const db::FileStamp read = held.stamp();
    held.copyInto(workingCopy);
    return read;
}

void makeOwnFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        vb::raise(vb::err::PermissionDenied);
    if ((st.st_mode & 0777) == 0600)
        return;
    // A file system without modes refuses the change; a file already so is taken as it is.
    if (::chmod(name.constData(), 0600) != 0 && ((st.st_mode & 077) != 0 || (st.st_mode & 0600) != 0600))
        vb::raise(vb::err::PermissionDenied);
}

SaveResult saveWorkingCopy(db::Connection& workingCopy, const QString& projectDatabase,
                           const std::optional<db::FileStamp>& unlessChangedFrom,
                           const std::function<void(const char*)>& probe)
{
    const QString folder = QFileInfo(projectDatabase).absolutePath();
    if (!vb::FileSystem::FolderExists(folder))
        vb::raise(vb::err::PathNotFound);
    refuseUnwritable(projectDatabase);
    // This save's own file: another run's save, which may be waiting for the lock with its
    // own, never takes it, and one a killed save left goes.
    QString reason;
    int error = 0;
    const std::unique_ptr<vb::PartFile> part = vb::PartFile::create(projectDatabase, reason, &error);
    if (!part) // a folder this user may not write, named with the system's cause; every part-file name taken
        vb::raiseSystemError(error != 0 ? error : EISDIR, error != 0 && error != EEXIST ? folder : projectDatabase);
    if (probe)
        probe("backup");
    workingCopy.backupTo(part->fileName());
    // What replaces the project database must be one: never a copy that lost its tables.
    if (const store::DatabaseFault fault = store::projectDatabaseFault(part->fileName()))
        vb::raise(vb::err::Database, QStringLiteral("Die Arbeitskopie ist keine vollständige Projektdatenbank (")
                                         + faultText(fault, 3)
                                         + QStringLiteral("); die Projektdatenbank bleibt, wie sie war."));
    if (const QString failed = part->finish(); !failed.isEmpty())
        vb::raise(vb::err::PathFileAccess, failed + QStringLiteral(": ") + projectDatabase);
    const SaveResult saved{true, db::stampOfFile(part->fileName())};
    // Held from the check to the rename; a project database that is not there has nothing
    // to lose, unless another save puts one there first.
    std::optional<db::FileHold> held;
    if (vb::FileSystem::FileExists(projectDatabase)) {
        held.emplace(projectDatabase, db::FileHold::Replace, db::Connection::kBusyTimeoutMs);
        if (unlessChangedFrom && held->stamp() != *unlessChangedFrom)
            return {};
        // Its mode may have changed while the save waited for the lock.
        refuseUnwritable(projectDatabase);
        keepOwnerAndMode(part->fileName(), held->status());
    }
    if (probe)
        probe("rename");
    // The rename replaces the old file in one step: it is never left half-written.
    using Placing = vb::PartFile::Placing;
    const int failed = part->place(held || !unlessChangedFrom ? Placing::Over : Placing::New);
    if (failed == EEXIST && unlessChangedFrom)
        return {};
    if (failed != 0)
        vb::raiseSystemError(failed, projectDatabase, vb::err::PathNotFound);
    return saved;
}

void compactInPlace(db::Connection& c)
{
    c.execute(QStringLiteral("VACUUM"));
}

} // namespace shell::core
