/*
 * Handles the files of a working database: its path in a per-user folder, copying, deleting,
 * measuring and saving it back over the project's database. File system failures are collected as
 * std::error_code and leave through raiseFs as runtime errors that name the path. saveWorkingCopy
 * writes a complete temporary file beside the target and then renames it, so the project's file is
 * replaced in one step or stays as it was.
 */
#include "shell/workingcopy.h"

#include "platform/db/connection.h"
#include "platform/vb/rterror.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace shell {

namespace {

fs::path toPath(const QString& s)
{
    return fs::path(s.toStdString());
}

[[noreturn]] void raiseFs(const std::error_code& ec, const QString& path)
{
    const int number = ec == std::errc::no_such_file_or_directory ? vb::err::FileNotFound
                     : ec == std::errc::permission_denied          ? vb::err::PermissionDenied
                                                                   : vb::err::PathNotFound;
    vb::raise(number, vb::RtError::standardDescription(number) + QStringLiteral(" (")
                          + QDir::toNativeSeparators(path) + QStringLiteral(")"));
}

void ensureFolder(const QString& f)
{
    std::error_code ec;
    if (!fs::is_directory(toPath(f), ec)) {
        // create_directory makes just the last folder of the path, so its parent must exist;
        // workingCopyPath therefore asks for BENUTZER before the user's folder.
        fs::create_directory(toPath(f), ec);
        if (ec)
            raiseFs(ec, f);
    }
}

} // namespace

QString workingCopyPath(const QString& base, const QString& user, const QString& title)
{
    QString f = base + QStringLiteral("/BENUTZER");
    ensureFolder(f);
    f += QLatin1Char('/') + user;
    ensureFolder(f);
    return f + QLatin1Char('/') + title + QStringLiteral(".mdb");
}

std::uintmax_t fileSize(const QString& path)
{
    std::error_code ec;
    const auto n = fs::file_size(toPath(path), ec);
    if (ec)
        raiseFs(ec, path);
    return n;
}

void copyFileOver(const QString& from, const QString& to)
{
    std::error_code ec;
    if (!fs::is_regular_file(toPath(from), ec))
        raiseFs(std::make_error_code(std::errc::no_such_file_or_directory), from);
    fs::copy_file(toPath(from), toPath(to), fs::copy_options::overwrite_existing, ec);
    if (ec)
        raiseFs(ec, to);
}

void deleteFile(const QString& path)
{
    std::error_code ec;
    const auto st = fs::status(toPath(path), ec);
    if (ec || !fs::exists(st))
        raiseFs(std::make_error_code(std::errc::no_such_file_or_directory), path);
    // On POSIX systems removing a file depends on its folder's rights, not on its own, so a
    // write-protected file would go without this test.
    if ((st.permissions() & fs::perms::owner_write) == fs::perms::none)
        raiseFs(std::make_error_code(std::errc::permission_denied), path);
    fs::remove(toPath(path), ec);
    if (ec)
        raiseFs(ec, path);
}

void saveWorkingCopy(db::Connection& workingCopy, const QString& projectDatabase,
                     const std::function<void(const char*)>& probe)
{
    const QFileInfo target(projectDatabase);
    if (!target.dir().exists())
        raiseFs(std::make_error_code(std::errc::no_such_file_or_directory), target.absolutePath());
    // For P.mdb the temporary file is .P.mdb.saving in the same folder: a rename within one file
    // system needs no copying.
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
        fs::rename(toPath(temp), toPath(projectDatabase), ec);
        if (ec)
            raiseFs(ec, projectDatabase);
    } catch (...) {
        // This remove reports through ec instead of throwing, so the first error is the one passed
        // on.
        fs::remove(toPath(temp), ec);
        throw;
    }
}

void compactInPlace(db::Connection& c)
{
    // SQLite refuses VACUUM inside an open transaction.
    c.execute(QStringLiteral("VACUUM"));
}

} // namespace shell
