#include "shell/core/workingcopy.h"

#include "platform/db/connection.h"
#include "platform/vb/files.h"
#include "platform/vb/rterror.h"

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

void saveWorkingCopy(db::Connection& workingCopy, const QString& projectDatabase,
                     const std::function<void(const char*)>& probe)
{
    const QFileInfo target(projectDatabase);
    if (!vb::FileSystem::FolderExists(target.absolutePath()))
        vb::raise(vb::err::PathNotFound);
    const QString temp = target.absolutePath() + QStringLiteral("/.") + target.fileName()
                       + QStringLiteral(".saving");
    std::error_code ec;
    fs::remove(toPath(temp), ec); // a leftover of an earlier failed save
    try {
        if (probe)
            probe("backup");
        workingCopy.backupTo(temp);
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
