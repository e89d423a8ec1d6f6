#include "platform/vb/ownfolder.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace vb {

namespace {

constexpr mode_t kOthers = 077;

FolderFault fault(FolderFault::Kind kind, const QString& path, uid_t owner = 0, int error = 0)
{
    return {kind, path, owner, error};
}

// What is wrong with what lstat found at path, where this user's own folder belongs.
FolderFault notOwnFolder(const struct stat& st, const QString& path)
{
    if (S_ISLNK(st.st_mode))
        return fault(FolderFault::Link, path);
    if (!S_ISDIR(st.st_mode))
        return fault(FolderFault::NotAFolder, path);
    if (st.st_uid != ::geteuid())
        return fault(FolderFault::OtherOwner, path, st.st_uid);
    return {};
}

// How the mount of the file system with that device keeps owners and modes, as the system says.
MountModes mountModesOf(dev_t device)
{
    QFile info(QStringLiteral("/proc/self/mountinfo"));
    if (!info.open(QIODevice::ReadOnly))
        return MountModes::Kept;
    return mountModes(info.readAll(), device);
}

// Whether the file system of folder keeps an owner and a mode per file: a file made there for
// this user alone is this user's and gives others nothing. Where none can be made to tell,
// it is taken to keep them.
bool keepsOwnersAndModes(const QString& folder)
{
    const QByteArray probe =
        QFile::encodeName(folder + QStringLiteral("/.tarno-modes.%1").arg(static_cast<qint64>(::getpid())));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return true;
    struct stat st {};
    const bool kept = ::fstat(fd, &st) != 0 || (st.st_uid == ::geteuid() && (st.st_mode & kOthers) == 0);
    ::close(fd);
    ::unlink(probe.constData());
    return kept;
}

// The fault of an entry that could not be narrowed (error as narrowMode gives it); probed
// in folder, where the file system does not say itself that it keeps no modes.
FolderFault unnarrowed(const QString& path, const QString& folder, int error)
{
    const bool noModes = error == kModeIgnored || error == ENOSYS || error == EOPNOTSUPP || !keepsOwnersAndModes(folder);
    return fault(noModes ? FolderFault::NoModes : FolderFault::OpenToOthers, path, 0, error > 0 ? error : 0);
}

// The entries of the folder open at fd, without "." and "..".
std::vector<QByteArray> entriesOf(int fd)
{
    std::vector<QByteArray> names;
    const int own = ::dup(fd);
    if (own < 0)
        return names;
    DIR* dir = ::fdopendir(own);
    if (!dir) {
        ::close(own);
        return names;
    }
    ::rewinddir(dir);
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// The first entry under the folder open at fd (named path) that is a link or another user's;
// this user's are narrowed on the way. Folders in it are looked into as deep as depth says.
FolderFault foreignUnder(int fd, const QString& path, int depth, const ChangeMode& change)
{
    for (const QByteArray& name : entriesOf(fd)) {
        const QString entry = path + QLatin1Char('/') + QFile::decodeName(name);
        struct stat st {};
        if (::fstatat(fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                continue; // gone meanwhile: nothing to take
            return fault(FolderFault::System, entry, 0, errno);
        }
        // A second name of a file is a link too: it may be another folder's file.
        if (S_ISLNK(st.st_mode) || (!S_ISDIR(st.st_mode) && st.st_nlink > 1))
            return fault(FolderFault::Link, entry);
        if (st.st_uid != ::geteuid())
            return fault(FolderFault::OtherOwner, entry, st.st_uid);
        // Only this user may write here, so the entry checked is the one narrowed.
        if (const int error = narrowMode(fd, name.constData(), st, S_ISDIR(st.st_mode) ? 0700 : 0600, change))
            return unnarrowed(entry, path, error);
        if (S_ISDIR(st.st_mode) && depth > 0) {
            const int sub = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0)
                return fault(FolderFault::System, entry, 0, errno);
            const FolderFault f = foreignUnder(sub, entry, depth - 1, change);
            ::close(sub);
            if (f)
                return f;
        }
    }
    return {};
}

} // namespace

MountModes mountModes(const QByteArray& mountinfo, dev_t device)
{
    const QByteArray id = QByteArray::number(major(device)) + ':' + QByteArray::number(minor(device));
    for (const QByteArray& line : mountinfo.split('\n')) {
        // Id, parent, device, root, mount point, mount options, optional fields up to "-", then
        // the file system's type, source and options (where FUSE lists allow_other).
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 10 || fields[2] != id)
            continue;
        const qsizetype dash = fields.indexOf(QByteArray("-"), 6);
        if (dash < 0 || dash + 3 >= fields.size())
            continue;
        const QByteArray& type = fields[dash + 1];
        const QList<QByteArray> options = fields[dash + 3].split(',');
        const bool fuse = type == "fuse" || type.startsWith("fuse.");
        const bool fuseblk = type == "fuseblk" || type.startsWith("fuseblk.");
        // Without default_permissions the kernel leaves every check to the FUSE program, and
        // most check nothing: the modes shown are for show.
        if ((fuse || fuseblk) && options.contains("allow_other") && !options.contains("default_permissions"))
            return MountModes::Unchecked;
        // On a FUSE block device (exFAT, NTFS) the owner is the mount's as a rule.
        if (fuseblk || type == "vfat" || type == "msdos" || type == "exfat" || type == "fuse.fusefat")
            return MountModes::ByMount;
        return MountModes::Kept;
    }
    return MountModes::Kept;
}

int changeModeOnDisk(int fd, const char* name, mode_t mode)
{
    const int rc = name ? ::fchmodat(fd, name, mode, 0) : ::fchmod(fd, mode);
    return rc == 0 ? 0 : errno;
}

int narrowMode(int fd, const char* name, const struct stat& st, mode_t keep, const ChangeMode& change)
{
    const mode_t mode = st.st_mode & 07777;
    if ((mode & 0777 & ~keep) == 0)
        return 0;
    // Where the file system refuses modes, what matters is that others get nothing.
    if (const int error = change(fd, name, mode & (keep | 07000)))
        return (mode & kOthers) == 0 ? 0 : error;
    struct stat now {};
    const int rc = name ? ::fstatat(fd, name, &now, AT_SYMLINK_NOFOLLOW) : ::fstat(fd, &now);
    if (rc != 0)
        return errno;
    return (now.st_mode & kOthers) == 0 ? 0 : kModeIgnored;
}

QString userOfId(uid_t id)
{
    struct passwd pw {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(id, &pw, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(id);
}

std::unique_ptr<OwnFolder> OwnFolder::take(const QString& path, FolderFault& why, ChangeMode change)
{
    const QByteArray name = QFile::encodeName(path);
    const QString above = QFileInfo(path).path();
    why = {};
    bool made = false;
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) {
        if (errno != ENOENT) {
            why = fault(FolderFault::System, path, 0, errno);
            return nullptr;
        }
        // Nothing is made on a disk that every user may enter whatever its modes say.
        struct stat parent {};
        if (::stat(QFile::encodeName(above).constData(), &parent) == 0
            && mountModesOf(parent.st_dev) == MountModes::Unchecked) {
            why = fault(FolderFault::NoModes, path);
            why.option = QStringLiteral("default_permissions");
            return nullptr;
        }
        // Made for this user alone from the first moment; one another run made meanwhile is
        // judged as any found.
        made = ::mkdir(name.constData(), 0700) == 0;
        if (!made && errno != EEXIST) {
            why = fault(FolderFault::System, path, 0, errno);
            return nullptr;
        }
        if (::lstat(name.constData(), &st) != 0) {
            why = fault(FolderFault::System, path, 0, errno);
            return nullptr;
        }
    }
    // Where every user may enter whatever its modes say, nothing there is this user's alone.
    const MountModes modes = mountModesOf(st.st_dev);
    if (modes == MountModes::Unchecked) {
        why = fault(FolderFault::NoModes, path);
        why.option = QStringLiteral("default_permissions");
        return nullptr;
    }
    if ((why = notOwnFolder(st, path))) {
        // Another user's only because the file system gives every file one owner: removing it
        // would not help. So it is with a folder this run just made.
        if (why.kind == FolderFault::OtherOwner
            && (made || modes == MountModes::ByMount || !keepsOwnersAndModes(above)))
            why = fault(FolderFault::NoModes, path);
        return nullptr;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        why = errno == ELOOP || errno == ENOTDIR ? fault(FolderFault::Replaced, path) : fault(FolderFault::System, path, 0, errno);
        return nullptr;
    }
    struct stat held {};
    if (::fstat(fd, &held) != 0 || held.st_dev != st.st_dev || held.st_ino != st.st_ino) {
        ::close(fd);
        why = fault(FolderFault::Replaced, path);
        return nullptr;
    }
    std::unique_ptr<OwnFolder> folder(new OwnFolder(path, fd, std::move(change)));
    if ((why = notOwnFolder(held, path)))
        return nullptr;
    // One an earlier version made for everyone to read: narrowed before anything in it is.
    if (const int error = narrowMode(fd, nullptr, held, 0700, folder->change_)) {
        why = unnarrowed(path, above, error);
        return nullptr;
    }
    if ((why = folder->check()))
        return nullptr;
    return folder;
}

OwnFolder::OwnFolder(QString path, int fd, ChangeMode change)
    : path_(std::move(path)), fd_(fd), change_(std::move(change))
{
}

OwnFolder::~OwnFolder()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FolderFault OwnFolder::check()
{
    struct stat held {};
    if (::fstat(fd_, &held) != 0)
        return fault(FolderFault::System, path_, 0, errno);
    struct stat there {};
    if (::lstat(QFile::encodeName(path_).constData(), &there) != 0 || there.st_dev != held.st_dev
        || there.st_ino != held.st_ino)
        return fault(FolderFault::Replaced, path_);
    if (const FolderFault f = notOwnFolder(held, path_))
        return f;
    if ((held.st_mode & kOthers) == 0)
        return {};
    // Opened to others while the run went on (by its user, say): narrowed again, and what
    // others may have put in it meanwhile is looked at as at the start.
    if (const int error = narrowMode(fd_, nullptr, held, 0700, change_))
        return unnarrowed(path_, QFileInfo(path_).path(), error);
    return foreignEntry();
}

FolderFault OwnFolder::foreignEntry() const
{
    // The working copy's files, and the kept copies in folders of their own.
    return foreignUnder(fd_, path_, 1, change_);
}

} // namespace vb
