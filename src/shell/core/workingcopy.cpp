#include "shell/core/workingcopy.h"

#include "platform/db/connection.h"
#include "platform/vb/files.h"
#include "platform/vb/rterror.h"
#include "shell/core/keptcopy.h"
#include "store/wholedatabase.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace shell::core {

namespace {

fs::path toPath(const QString& s)
{
    return fs::path(s.toStdString());
}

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

void ensureFolder(const QString& f)
{
    if (!vb::FileSystem::FolderExists(f))
        vb::FileSystem::CreateFolder(f);
}

} // namespace

void makeWorkingCopyFolders(const QString& path)
{
    const QString user = vb::FileSystem::GetParentFolderName(path);
    ensureFolder(vb::FileSystem::GetParentFolderName(user));
    ensureFolder(user);
}

db::FileStamp copyToWorkingCopy(const QString& projectDatabase, const QString& workingCopy)
{
    // A read-only copy left behind is replaced like any other.
    if (vb::FileSystem::FileExists(workingCopy))
        makeWritable(workingCopy);
    if (!vb::FileSystem::FileExists(projectDatabase))
        vb::raise(vb::err::FileNotFound);
    db::FileHold held(projectDatabase, db::FileHold::Read, db::Connection::kBusyTimeoutMs);
    const db::FileStamp copied = held.copyTo(workingCopy);
    // The copy takes the project database's mode along.
    makeWritable(workingCopy);
    return copied;
}

db::FileStamp takeProjectAnew(db::Connection& workingCopy, const QString& projectDatabase)
{
    db::FileHold held(projectDatabase, db::FileHold::Read, db::Connection::kBusyTimeoutMs);
    const db::FileStamp read = held.stamp();
    held.copyInto(workingCopy);
    return read;
}

void makeWritable(const QString& path)
{
    std::error_code ec;
    fs::permissions(toPath(path), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    if (ec)
        vb::raise(vb::err::PermissionDenied);
}

SaveResult saveWorkingCopy(db::Connection& workingCopy, const QString& projectDatabase,
                           const std::optional<db::FileStamp>& unlessChangedFrom,
                           const std::function<void(const char*)>& probe)
{
    const QFileInfo target(projectDatabase);
    if (!vb::FileSystem::FolderExists(target.absolutePath()))
        vb::raise(vb::err::PathNotFound);
    // The rename would replace a read-only file as well: it keeps its content.
    if (vb::FileSystem::IsReadOnly(projectDatabase))
        vb::raise(vb::err::PermissionDenied);
    const QString temp = target.absolutePath() + QStringLiteral("/.") + target.fileName()
                       + QStringLiteral(".saving");
    std::error_code ec;
    fs::remove(toPath(temp), ec); // a leftover of an earlier failed save
    try {
        if (probe)
            probe("backup");
        workingCopy.backupTo(temp);
        // What replaces the project database must be one: never a copy that lost its tables.
        if (const store::DatabaseFault fault = store::projectDatabaseFault(temp))
            vb::raise(vb::err::Database, QStringLiteral("Die Arbeitskopie ist keine vollständige Projektdatenbank (")
                                             + faultText(fault, 3)
                                             + QStringLiteral("); die Projektdatenbank bleibt, wie sie war."));
        const SaveResult saved{true, db::stampOfFile(temp)};
        // Held from the check to the rename; a project database that is not there has nothing
        // to lose.
        std::optional<db::FileHold> held;
        if (vb::FileSystem::FileExists(projectDatabase)) {
            held.emplace(projectDatabase, db::FileHold::Replace, db::Connection::kBusyTimeoutMs);
            if (unlessChangedFrom && held->stamp() != *unlessChangedFrom) {
                fs::remove(toPath(temp), ec);
                return {};
            }
            keepOwnerAndMode(temp, held->status());
        }
        if (probe)
            probe("rename");
        // rename() replaces the old file in one step: it is never left half-written.
        if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(projectDatabase).constData()) != 0)
            vb::raiseSystemError(errno, projectDatabase, vb::err::PathNotFound);
        return saved;
    } catch (...) {
        fs::remove(toPath(temp), ec);
        throw;
    }
}

void compactInPlace(db::Connection& c)
{
    c.execute(QStringLiteral("VACUUM"));
}

} // namespace shell::core
