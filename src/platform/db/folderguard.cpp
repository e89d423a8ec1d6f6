#include "platform/db/folderguard.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include <sqlite3.h>
#include <sys/stat.h>

namespace db {

namespace {

// A file as the system holds it, however a path names it.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
};

struct Guard {
    const FolderGuard* owner;
    // The place of the folder: the names it had when the guard was made, and the entry name
    // in the folder above it as the system holds that one.
    std::vector<QByteArray> names;
    FileId above;
    QByteArray entry;
    std::function<QString()> refusal;
};

// SQLite's own VFS, wrapped: every name it is asked to open, remove or look for is checked
// against the guarded folders first.
struct Guarded {
    std::mutex mutex;
    std::vector<Guard> guards;
    sqlite3_vfs* base = nullptr;
    sqlite3_vfs vfs{};
};

Guarded& guarded()
{
    static Guarded g;
    return g;
}

QByteArray folderOf(const char* name)
{
    const char* slash = name ? std::strrchr(name, '/') : nullptr;
    return slash ? QByteArray(name, static_cast<qsizetype>(slash - name)) : QByteArray();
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
    return ::stat(above.constData(), &st) == 0 && FileId{st.st_dev, st.st_ino} == guard.above;
}

// Why SQLite may not reach the file name: it lies in a guarded folder no longer held.
QString refusalOf(const char* name)
{
    const QByteArray folder = folderOf(name);
    std::vector<std::function<QString()>> checks;
    {
        Guarded& g = guarded();
        std::lock_guard lock(g.mutex);
        for (const Guard& guard : g.guards)
            if (names(guard, folder))
                checks.push_back(guard.refusal);
    }
    for (const auto& refusal : checks)
        if (QString why = refusal(); !why.isEmpty())
            return why;
    return QString();
}

bool reachable(const char* name)
{
    return refusalOf(name).isEmpty();
}

int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    // A file without a name is a temporary one of SQLite's own.
    if (name && !reachable(name)) {
        file->pMethods = nullptr;
        return SQLITE_CANTOPEN;
    }
    return guarded().base->xOpen(guarded().base, name, file, flags, outFlags);
}

int remove(sqlite3_vfs*, const char* name, int syncDir)
{
    if (!reachable(name))
        return SQLITE_IOERR_DELETE;
    return guarded().base->xDelete(guarded().base, name, syncDir);
}

int access(sqlite3_vfs*, const char* name, int flags, int* result)
{
    if (!reachable(name)) {
        *result = 0; // no journal is seen there, so none is played back
        return SQLITE_OK;
    }
    return guarded().base->xAccess(guarded().base, name, flags, result);
}

// Installed once, as the default for the connections opened from then on.
sqlite3_vfs* install()
{
    Guarded& g = guarded();
    static std::once_flag once;
    std::call_once(once, [&g] {
        g.base = sqlite3_vfs_find(nullptr);
        g.vfs = *g.base;
        g.vfs.zName = "tarno-guarded";
        g.vfs.xOpen = open;
        g.vfs.xDelete = remove;
        g.vfs.xAccess = access;
        sqlite3_vfs_register(&g.vfs, 1);
    });
    return g.base;
}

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
        guard.above = {st.st_dev, st.st_ino};
    return guard;
}

} // namespace

FolderGuard::FolderGuard(const QString& path, std::function<QString()> refusal)
{
    Guard guard = placeOf(install(), path);
    guard.owner = this;
    guard.refusal = std::move(refusal);
    Guarded& g = guarded();
    std::lock_guard lock(g.mutex);
    g.guards.push_back(std::move(guard));
}

FolderGuard::~FolderGuard()
{
    Guarded& g = guarded();
    std::lock_guard lock(g.mutex);
    std::erase_if(g.guards, [this](const Guard& e) { return e.owner == this; });
}

QString refusalFor(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return refusalOf(QFile::encodeName(absolute).constData());
}

} // namespace db
