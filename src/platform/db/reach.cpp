#include "platform/db/reach.h"

#include "platform/vb/messages.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <vector>

#include <grp.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

// A file as the system holds it, however a path names it.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
};

FileId idOf(const struct stat& st)
{
    return {st.st_dev, st.st_ino};
}

struct Guard {
    const FolderGuard* owner;
    // The place of the folder: the names it had when the guard was made, and the entry name
    // in the folder above it as the system holds that one.
    std::vector<QByteArray> names;
    FileId above;
    QByteArray entry;
    // The folder itself.
    FileId held;
    FolderGuard::Refusal refusal;
};

// SQLite's own file layer, wrapped.
struct Reach {
    std::mutex mutex;
    std::vector<Guard> guards;
    sqlite3_vfs* base = nullptr;
    sqlite3_vfs vfs{};
    // The system's open, as SQLite calls it for every file it opens (its -shm too).
    int (*systemOpen)(const char*, int, int) = nullptr;
};

Reach& reach()
{
    static Reach r;
    return r;
}

QByteArray folderOf(const char* name)
{
    const char* slash = name ? std::strrchr(name, '/') : nullptr;
    if (!slash)
        return QByteArray();
    return slash == name ? QByteArray("/") : QByteArray(name, static_cast<qsizetype>(slash - name));
}

// Whether folder names the guarded folder's place, whatever folder is there now: by a name it
// had, or as that entry of the folder above it. The held folder reached by another name
// (renamed away) is no other user's, and is not the place.
bool names(const Guard& guard, const QByteArray& folder)
{
    for (const QByteArray& name : guard.names)
        if (name == folder)
            return true;
    const qsizetype slash = folder.lastIndexOf('/');
    if (slash < 0 || folder.mid(slash + 1) != guard.entry)
        return false;
    struct stat st {};
    const QByteArray above = slash == 0 ? QByteArray("/") : folder.left(slash);
    return ::stat(above.constData(), &st) == 0 && idOf(st) == guard.above;
}

QString replacedWords(const QByteArray& folder)
{
    return (vb::messageLanguage() == 1
                ? QStringLiteral("The folder %1 is no longer the one that was opened: it was renamed or replaced. "
                                 "Nothing is read or written there.")
                : QStringLiteral("Der Ordner %1 ist nicht mehr der, der geöffnet wurde: er wurde umbenannt oder "
                                 "ersetzt. Darin wird nichts gelesen oder geschrieben."))
        .arg(QFile::decodeName(folder));
}

// Why SQLite may not reach the file name: it lies in a guarded folder's place, and the folder
// at that name is not the one held (links above it changed), or that folder is no longer the
// caller's alone.
QString folderRefusal(const char* name)
{
    const QByteArray folder = folderOf(name);
    struct Check {
        FileId held;
        FolderGuard::Refusal refusal;
    };
    std::vector<Check> checks;
    {
        Reach& r = reach();
        std::lock_guard lock(r.mutex);
        for (const Guard& guard : r.guards)
            if (names(guard, folder))
                checks.push_back({guard.held, guard.refusal});
    }
    for (const Check& check : checks) {
        struct stat st {};
        vb::FolderFault found;
        if (::stat(folder.constData(), &st) != 0 || idOf(st) != check.held)
            found = {vb::FolderFault::Replaced, QFile::decodeName(folder)};
        if (QString why = check.refusal(found); !why.isEmpty())
            return why;
        if (found)
            return replacedWords(folder); // the caller had no words for it
    }
    return QString();
}

// The database a file SQLite keeps beside it belongs to: its name without the suffix; empty
// for any other file.
QByteArray databaseOf(const char* name)
{
    const std::size_t length = std::strlen(name);
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const std::size_t n = std::strlen(suffix);
        if (length > n && std::strcmp(name + length - n, suffix) == 0)
            return QByteArray(name, static_cast<qsizetype>(length - n));
    }
    return QByteArray();
}

bool inGroup(uid_t who, gid_t group)
{
    if (who == ::geteuid()) {
        // This process's own groups are what the system grants it.
        if (::getegid() == group)
            return true;
        std::vector<gid_t> groups(static_cast<size_t>(std::max(::getgroups(0, nullptr), 0)));
        const int n = ::getgroups(static_cast<int>(groups.size()), groups.data());
        for (int i = 0; i < n; ++i)
            if (groups[static_cast<size_t>(i)] == group)
                return true;
        return false;
    }
    struct passwd pw {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(who, &pw, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false; // a user the system does not know is in no group
    if (found->pw_gid == group)
        return true;
    int n = 64;
    std::vector<gid_t> groups(static_cast<size_t>(n));
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &n) < 0) {
        groups.resize(static_cast<size_t>(n));
        if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &n) < 0)
            return false;
    }
    for (int i = 0; i < n; ++i)
        if (groups[static_cast<size_t>(i)] == group)
            return true;
    return false;
}

QString notPlayed(const QByteArray& file, uid_t owner)
{
    const QString name = QFile::decodeName(file);
    const QString who = vb::userOfId(owner);
    return vb::messageLanguage() == 1
               ? QStringLiteral("The file %1 beside the database belongs to the user %2, who may not write the "
                                "database. It is not played into it, and the database is neither read nor written "
                                "while that file lies there. Please ask an administrator.")
                     .arg(name, who)
               : QStringLiteral("Die Datei %1 neben der Datenbank gehört dem Benutzer %2, der die Datenbank nicht "
                                "schreiben darf. Sie wird nicht eingespielt, und die Datenbank wird nicht gelesen "
                                "oder geschrieben, solange diese Datei dort liegt. Bitte einen Administrator fragen.")
                     .arg(name, who);
}

// Why the file at name, as found (st), may not be used beside its database: its owner may
// not write the database, or it is no regular file (a link, a FIFO). Empty where it may, and
// for a file that is no such companion.
QString companionRefusal(const char* name, const struct stat& st)
{
    const QByteArray database = databaseOf(name);
    if (database.isEmpty())
        return QString();
    struct stat db {};
    const bool known = ::stat(database.constData(), &db) == 0;
    // Without its database only this user's own file, or root's, is one SQLite made.
    const bool may = known ? mayWrite(st.st_uid, db) : st.st_uid == ::geteuid() || st.st_uid == 0;
    return may && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) ? QString() : notPlayed(QByteArray(name), st.st_uid);
}

QString companionRefusal(const char* name)
{
    struct stat st {};
    if (databaseOf(name).isEmpty() || ::lstat(name, &st) != 0)
        return QString();
    return companionRefusal(name, st);
}

QString refusalOf(const char* name)
{
    if (QString why = folderRefusal(name); !why.isEmpty())
        return why;
    return companionRefusal(name);
}

// Every file SQLite opens, the -shm too, is opened here: checked by its name before, and by
// what was opened after, so that a file put under the name meanwhile is not used either.
int open(const char* name, int flags, int mode)
{
    if (!refusalOf(name).isEmpty()) {
        errno = EACCES;
        return -1;
    }
    const int fd = reach().systemOpen(name, flags, mode);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && !companionRefusal(name, st).isEmpty()) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    return fd;
}

int remove(sqlite3_vfs*, const char* name, int syncDir)
{
    if (!refusalOf(name).isEmpty())
        return SQLITE_IOERR_DELETE;
    return reach().base->xDelete(reach().base, name, syncDir);
}

int access(sqlite3_vfs*, const char* name, int flags, int* result)
{
    if (!folderRefusal(name).isEmpty()) {
        *result = 0; // no journal is seen there, so none is played back
        return SQLITE_OK;
    }
    // One that another user put beside the database is seen: opening it is refused.
    return reach().base->xAccess(reach().base, name, flags, result);
}

// Installed once, as the default for every connection; the file layers that tests put above
// it wrap it in turn.
sqlite3_vfs* install()
{
    Reach& r = reach();
    static std::once_flag once;
    std::call_once(once, [&r] {
        r.base = sqlite3_vfs_find("unix");
        r.vfs = *r.base;
        r.vfs.zName = "tarno-reach";
        r.vfs.xDelete = remove;
        r.vfs.xAccess = access;
        r.systemOpen = reinterpret_cast<int (*)(const char*, int, int)>(r.base->xGetSystemCall(r.base, "open"));
        r.base->xSetSystemCall(r.base, "open", reinterpret_cast<sqlite3_syscall_ptr>(&open));
        sqlite3_vfs_register(&r.vfs, 1);
    });
    return r.base;
}

// Before main, so that a file layer made before the first open wraps this one.
[[maybe_unused]] const bool installedAtStart = (install(), true);

// The place of the folder of path, as it is named now: as given, made absolute; as SQLite
// names the files in it (links resolved); as the system resolves it; and as the entry of
// the folder above it.
Guard placeOf(sqlite3_vfs* base, const QString& path)
{
    Guard guard{};
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    guard.names.push_back(folderOf(QFile::encodeName(absolute).constData()));
    std::vector<char> full(static_cast<size_t>(base->mxPathname) + 1);
    const int rc = base->xFullPathname(base, path.toUtf8().constData(), static_cast<int>(full.size()), full.data());
    if (rc == SQLITE_OK || rc == SQLITE_OK_SYMLINK)
        guard.names.push_back(folderOf(full.data()));
    QByteArray real = guard.names.front();
    if (char* resolved = ::realpath(real.constData(), nullptr)) {
        real = resolved;
        std::free(resolved);
        guard.names.push_back(real);
    }
    const qsizetype slash = real.lastIndexOf('/');
    guard.entry = real.mid(slash + 1);
    struct stat st {};
    if (slash >= 0 && ::stat(slash == 0 ? "/" : real.left(slash).constData(), &st) == 0)
        guard.above = idOf(st);
    if (::stat(real.constData(), &st) == 0)
        guard.held = idOf(st);
    return guard;
}

} // namespace

FolderGuard::FolderGuard(const QString& path, Refusal refusal)
{
    Guard guard = placeOf(install(), path);
    guard.owner = this;
    guard.refusal = std::move(refusal);
    Reach& r = reach();
    std::lock_guard lock(r.mutex);
    r.guards.push_back(std::move(guard));
}

FolderGuard::~FolderGuard()
{
    Reach& r = reach();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.guards, [this](const Guard& e) { return e.owner == this; });
}

bool mayWrite(uid_t who, const struct stat& database)
{
    return who == 0 || who == database.st_uid || (database.st_mode & S_IWOTH) != 0
        || ((database.st_mode & S_IWGRP) != 0 && inGroup(who, database.st_gid));
}

QString refusalFor(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QByteArray name = QFile::encodeName(absolute);
    if (QString why = folderRefusal(name.constData()); !why.isEmpty())
        return why;
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (QString why = companionRefusal((name + suffix).constData()); !why.isEmpty())
            return why;
    return QString();
}

void checkReach()
{
    install();
}

} // namespace db
