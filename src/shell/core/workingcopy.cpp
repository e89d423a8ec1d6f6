#include "shell/core/workingcopy.h"

#include "platform/db/connection.h"
#include "platform/vb/files.h"
#include "platform/vb/rterror.h"
#include "shell/core/keptcopy.h"
#include "store/wholedatabase.h"

#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace shell::core {

namespace {

fs::path toPath(const QString& s)
{
    return fs::path(s.toStdString());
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

void copyToWorkingCopy(const QString& projectDatabase, const QString& workingCopy)
{
    // A read-only copy left behind is replaced like any other.
    if (vb::FileSystem::FileExists(workingCopy))
        makeWritable(workingCopy);
    vb::FileSystem::CopyFile(projectDatabase, workingCopy, true);
    // The copy takes the project database's mode along.
    makeWritable(workingCopy);
}

void makeWritable(const QString& path)
{
    std::error_code ec;
    fs::permissions(toPath(path), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    if (ec)
        vb::raise(vb::err::PermissionDenied);
}

void saveWorkingCopy(db::Connection& workingCopy, const QString& projectDatabase,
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
        if (probe)
            probe("rename");
        // rename() replaces the old file in one step: it is never left half-written.
        fs::rename(toPath(temp), toPath(projectDatabase), ec);
        if (ec)
            vb::raise(ec == std::errc::permission_denied ? vb::err::PermissionDenied : vb::err::PathNotFound);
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
