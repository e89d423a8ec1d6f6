/*
 * Works on files and folders through std::filesystem and reports failures as numbered RtErrors.
 * Each path first gets forward slashes and then becomes an fs::path. The operations that change
 * something test their preconditions in a fixed order, which decides the error number, and hand
 * what the system still refuses to raiseFor(). A second group turns errno values into texts that
 * name the cause and the path, in the language of the boxes. The rest cuts and joins path strings
 * without touching the disk.
 */
#include "platform/vb/files.h"

#include "platform/vb/messages.h"
#include "platform/vb/rterror.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <locale.h>

namespace fs = std::filesystem;

namespace vb {

namespace {

// A file whose name really contains a backslash cannot be reached through these functions.
QString slashes(const QString& p)
{
    QString s = p;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return s;
}

fs::path toPath(const QString& p) { return fs::path(slashes(p).toStdString()); }

// The caller chooses the fallback, because the same system error means a missing file to one
// operation and a missing folder to another.
[[noreturn]] void raiseFor(const std::error_code& ec, int fallback)
{
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted
        || ec == std::errc::read_only_file_system)
        raise(err::PermissionDenied);
    if (ec == std::errc::file_exists)
        raise(err::FileExists);
    if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
        raise(fallback);
    raise(fallback);
}

QString trimTrailing(const QString& p)
{
    QString s = slashes(p);
    // The length test keeps a lone "/" as the root; "a/b//" becomes "a/b".
    while (s.size() > 1 && s.endsWith(QLatin1Char('/')))
        s.chop(1);
    return s;
}

} // namespace

// The error number comes in as an argument and is not read from errno here, since building the
// text could change errno.
void raiseSystemError(int errnum, const QString& path, int fallback)
{
    int number = fallback;
    if (errnum == EACCES || errnum == EPERM || errnum == EROFS)
        number = err::PermissionDenied;
    else if (errnum == ENOENT)
        number = err::FileNotFound;
    else if (errnum == ENOSPC || errnum == EDQUOT)
        number = err::DiskFull;
    raise(number, fileFailure(number, path, systemReason(errnum)));
}

QString systemReason(int errnum)
{
    if (messageLanguage() == 1) {
        // Created at the first English message and kept until the program ends. If that fails, the
        // null value stays and the run's own locale is used below.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
        if (c)
            return QString::fromLocal8Bit(strerror_l(errnum, c));
    }
    // The words are copied into a QString at once, because a later strerror() call may overwrite
    // its buffer.
    return QString::fromLocal8Bit(std::strerror(errnum));
}

namespace {

// Common form of both fileFailure() overloads, so that errors and failed deeds read alike. The
// system's words are left out when empty or equal to the cause but for case.
QString failureText(const QString& what, const QString& path, const QString& systemWords)
{
    // "Permission denied (Permission denied)" would say it twice.
    const bool adds = !systemWords.isEmpty() && systemWords.compare(what, Qt::CaseInsensitive) != 0;
    return what + (adds ? QStringLiteral(" (") + systemWords + QLatin1Char(')') : QString()) + QStringLiteral(": ")
         + path;
}

} // namespace

QString fileFailure(int number, const QString& path, const QString& systemWords)
{
    return failureText(RtError::boxDescription(number), path, systemWords);
}

QString fileFailure(FileDeed deed, const QString& path, const QString& systemWords)
{
    const bool en = messageLanguage() == 1;
    QString what;
    // A new FileDeed needs a case here, or its message starts without a cause.
    switch (deed) {
    case FileDeed::CreateFile:
        what = en ? QStringLiteral("File cannot be created") : QStringLiteral("Datei kann nicht angelegt werden");
        break;
    case FileDeed::CreateFolder:
        what = en ? QStringLiteral("Folder cannot be created") : QStringLiteral("Ordner kann nicht angelegt werden");
        break;
    case FileDeed::MoveFile:
        what = en ? QStringLiteral("File cannot be moved") : QStringLiteral("Datei kann nicht verschoben werden");
        break;
    case FileDeed::ReplaceFile:
        what = en ? QStringLiteral("File cannot be replaced") : QStringLiteral("Datei kann nicht ersetzt werden");
        break;
    case FileDeed::WriteFile:
        what = en ? QStringLiteral("File cannot be written") : QStringLiteral("Datei kann nicht geschrieben werden");
        break;
    }
    return failureText(what, path, systemWords);
}

bool FileSystem::FileExists(const QString& path)
{
    std::error_code ec;
    // A failed query lands in ec and counts as "no". Links are followed, so one whose target is
    // gone does not exist here.
    return !path.isEmpty() && fs::is_regular_file(toPath(path), ec);
}

bool FileSystem::FolderExists(const QString& path)
{
    std::error_code ec;
    return !path.isEmpty() && fs::is_directory(toPath(path), ec);
}

void FileSystem::CreateFolder(const QString& path)
{
    // Without the trimming, the parent of "a/b/" would be "a/b" itself, which does not exist yet,
    // and the parent test would fail.
    const fs::path p = toPath(trimTrailing(path));
    std::error_code ec;
    if (fs::exists(p, ec))
        raise(err::FileExists);
    // Only the last level is created. A bare name has no parent part and goes into the current
    // folder.
    if (p.has_parent_path() && !fs::is_directory(p.parent_path(), ec))
        raise(err::PathNotFound);
    if (!fs::create_directory(p, ec))
        raiseFor(ec, err::PathNotFound);
}

int64_t FileSystem::FileSize(const QString& path)
{
    std::error_code ec;
    const fs::path p = toPath(path);
    // A folder is refused as a missing file, before its size is asked for.
    if (!fs::is_regular_file(p, ec))
        raise(err::FileNotFound);
    const auto n = fs::file_size(p, ec);
    if (ec)
        raiseFor(ec, err::FileNotFound);
    return static_cast<int64_t>(n);
}

void FileSystem::CopyFile(const QString& source, const QString& destination, bool overwrite)
{
    std::error_code ec;
    const fs::path src = toPath(source);
    if (!fs::is_regular_file(src, ec))
        raise(err::FileNotFound);
    fs::path dst = toPath(destination);
    // Copying "/a/x.txt" to an existing folder "/b" writes "/b/x.txt"; if "/b" does not exist, it
    // becomes the name of the new file.
    if (slashes(destination).endsWith(QLatin1Char('/')) || fs::is_directory(dst, ec))
        dst /= src.filename();
    if (dst.has_parent_path() && !fs::is_directory(dst.parent_path(), ec))
        raise(err::PathNotFound);
    if (fs::exists(dst, ec)) {
        if (!overwrite)
            raise(err::FileExists);
        // equivalent() compares the files themselves and not their spelling, so a link to the
        // source is caught too.
        if (fs::equivalent(src, dst, ec))
            raise(err::PermissionDenied); // a file cannot be copied onto itself
    }
    // With none, a destination that appears after the test above makes copy_file() fail with
    // file_exists, which is still reported as FileExists.
    const auto opt = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
    if (!fs::copy_file(src, dst, opt, ec) || ec)
        raiseFor(ec, err::PathNotFound);
}

void FileSystem::DeleteFile(const QString& path)
{
    std::error_code ec;
    const fs::path p = toPath(path);
    // symlink_status() does not follow links, so a broken link can be deleted, and remove() takes
    // the link and not its target. The read-only test below does follow it. A folder counts as a
    // missing file.
    if (!fs::is_regular_file(fs::symlink_status(p, ec)) && !fs::is_symlink(fs::symlink_status(p, ec)))
        raise(err::FileNotFound);
    // Without force a read-only file is refused, as the file-system object did.
    if (IsReadOnly(path))
        raise(err::PermissionDenied);
    if (!fs::remove(p, ec))
        raiseFor(ec, err::FileNotFound);
}

bool FileSystem::IsReadOnly(const QString& path)
{
    std::error_code ec;
    const fs::file_status st = fs::status(toPath(path), ec);
    // A missing file is not read-only. Only the owner's bit counts: mode 0464 is read-only
    // although the group may write.
    return !ec && fs::exists(st) && (st.permissions() & fs::perms::owner_write) == fs::perms::none;
}

void FileSystem::MoveFile(const QString& source, const QString& destination)
{
    std::error_code ec;
    const fs::path src = toPath(source);
    // Any kind of entry can be moved, folders and broken links included, since the link itself is
    // looked at.
    if (!fs::exists(fs::symlink_status(src, ec)))
        raise(err::FileNotFound);
    fs::path dst = toPath(destination);
    // Unlike CopyFile(), an existing folder is entered only when the destination ends with a
    // separator; otherwise it raises FileExists.
    if (slashes(destination).endsWith(QLatin1Char('/')))
        dst /= src.filename();
    // This test has to come before rename(), which would silently replace an existing file on
    // POSIX systems.
    if (fs::exists(dst, ec))
        raise(err::FileExists);
    if (dst.has_parent_path() && !fs::is_directory(dst.parent_path(), ec))
        raise(err::PathNotFound);
    fs::rename(src, dst, ec);
    if (ec == std::errc::cross_device_link) {
        // Another file system: copy, then remove the source.
        ec.clear();
        // recursive is needed because the source may be a folder.
        fs::copy(src, dst, fs::copy_options::recursive, ec);
        if (ec)
            raiseFor(ec, err::PathNotFound);
        // The source goes only after the copy succeeded. If removing it fails, the error is raised
        // below and the copy stays in place.
        fs::remove_all(src, ec);
    }
    if (ec)
        raiseFor(ec, err::PathNotFound);
}

QString FileSystem::GetParentFolderName(const QString& path)
{
    const QString s = trimTrailing(path);
    const int i = s.lastIndexOf(QLatin1Char('/'));
    // A bare name has no parent. "/a" gives "/", and the root itself gives an empty text.
    if (i < 0)
        return QString();
    if (i == 0)
        return s.size() > 1 ? QStringLiteral("/") : QString();
    return s.left(i);
}

QString FileSystem::GetFileName(const QString& path)
{
    const QString s = trimTrailing(path);
    if (s == QLatin1String("/"))
        return QString();
    // Without a separator lastIndexOf() gives -1, so mid(0) returns the whole name.
    return s.mid(s.lastIndexOf(QLatin1Char('/')) + 1);
}

QString FileSystem::GetBaseName(const QString& path)
{
    const QString name = GetFileName(path);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last extension is cut: "a.tar.gz" gives "a.tar", while ".profile" gives an empty
    // text.
    return dot < 0 ? name : name.left(dot);
}

QString FileSystem::GetDriveName(const QString& path)
{
    // Drive letters are not known here: "C:\x" gives an empty text.
    return slashes(path).startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
}

QString joinPath(const QString& a, const QString& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    QString left = a;
    QString right = b;
    while (left.size() > 1 && (left.endsWith(QLatin1Char('/')) || left.endsWith(QLatin1Char('\\'))))
        left.chop(1);
    // An absolute second part is thus placed below the first: "/a" and "/b" give "/a/b", where
    // fs::path's own operator would give "/b".
    while (right.startsWith(QLatin1Char('/')) || right.startsWith(QLatin1Char('\\')))
        right.remove(0, 1);
    // The root already ends in its separator; the general form below would give "//b".
    if (left == QLatin1String("/"))
        return left + right;
    return left + QLatin1Char('/') + right;
}

} // namespace vb
