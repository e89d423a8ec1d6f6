#include "platform/db/folderguard.h"

#include <QByteArray>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include <sqlite3.h>

namespace db {

namespace {

// SQLite's own VFS, wrapped: every name it is asked to open, remove or look for is checked
// against the guarded folders first.
struct Guarded {
    std::mutex mutex;
    std::map<QByteArray, std::vector<std::pair<const FolderGuard*, std::function<bool()>>>> folders;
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

// Whether SQLite may reach name: it lies in no guarded folder, or in one still held.
bool reachable(const char* name)
{
    Guarded& g = guarded();
    std::function<bool()> check;
    {
        std::lock_guard lock(g.mutex);
        const auto it = g.folders.find(folderOf(name));
        if (it == g.folders.end() || it->second.empty())
            return true;
        check = it->second.back().second;
    }
    return check();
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

} // namespace

FolderGuard::FolderGuard(const QString& path, std::function<bool()> stillHeld)
{
    sqlite3_vfs* base = install();
    std::vector<char> full(static_cast<size_t>(base->mxPathname) + 1);
    const QByteArray name = path.toUtf8();
    if (base->xFullPathname(base, name.constData(), static_cast<int>(full.size()), full.data()) != SQLITE_OK)
        std::strncpy(full.data(), name.constData(), full.size() - 1);
    const QByteArray folder = folderOf(full.data());
    folder_ = QString::fromUtf8(folder);
    Guarded& g = guarded();
    std::lock_guard lock(g.mutex);
    g.folders[folder].emplace_back(this, std::move(stillHeld));
}

FolderGuard::~FolderGuard()
{
    Guarded& g = guarded();
    std::lock_guard lock(g.mutex);
    auto& list = g.folders[folder_.toUtf8()];
    std::erase_if(list, [this](const auto& e) { return e.first == this; });
}

} // namespace db
