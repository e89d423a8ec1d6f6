#pragma once
// A full disk as SQLite sees it, for the connections opened while it lives (it is the default
// file layer then): a write that would make a file larger than the limit fails with
// SQLITE_FULL, as on a file system with no room left, while writes within a file's size still
// succeed. A broken disk refuses every write once it refused one, the journal's playing back
// too. Close the connections before it goes.
#include <sqlite3.h>

#include <array>
#include <cstddef>

namespace testsupport {

class FullDisk {
public:
    enum class After { Full, Broken };

    explicit FullDisk(sqlite3_int64 limit, After after = After::Full) : limit_(limit), after_(after)
    {
        real() = sqlite3_vfs_find(nullptr);
        vfs_ = *real();
        vfs_.zName = "full-disk";
        vfs_.xOpen = &open;
        active() = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDisk()
    {
        sqlite3_vfs_register(real(), 1);
        sqlite3_vfs_unregister(&vfs_);
        active() = nullptr;
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Room again, and no longer broken.
    void clear()
    {
        limit_ = sqlite3_int64(1) << 62;
        broken_ = false;
    }
    bool refused() const { return refused_; }

private:
    struct Methods {
        const sqlite3_io_methods* real = nullptr;
        sqlite3_io_methods wrapped{};
    };

    static sqlite3_vfs*& real()
    {
        static sqlite3_vfs* v = nullptr;
        return v;
    }
    static FullDisk*& active()
    {
        static FullDisk* d = nullptr;
        return d;
    }
    // One wrapped table per table of the real layer; kept for good, so that a file that
    // outlives the disk still closes.
    static Methods* methodsOf(const sqlite3_io_methods* m)
    {
        static std::array<Methods, 8> table;
        for (Methods& t : table) {
            if (t.real == m || &t.wrapped == m)
                return &t;
            if (!t.real) {
                t.real = m;
                t.wrapped = *m;
                t.wrapped.xWrite = &write;
                return &t;
            }
        }
        return nullptr;
    }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
    {
        const int rc = real()->xOpen(real(), name, f, flags, outFlags);
        if (rc == SQLITE_OK && f->pMethods)
            if (Methods* m = methodsOf(f->pMethods))
                f->pMethods = &m->wrapped;
        return rc;
    }

    static int write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset)
    {
        const sqlite3_io_methods* real = methodsOf(f->pMethods)->real;
        if (FullDisk* d = active()) {
            sqlite3_int64 size = 0;
            real->xFileSize(f, &size);
            const sqlite3_int64 end = offset + amount;
            if (d->broken_ || (end > size && end > d->limit_)) {
                d->refused_ = true;
                d->broken_ = d->after_ == After::Broken;
                return SQLITE_FULL;
            }
        }
        return real->xWrite(f, data, amount, offset);
    }

    sqlite3_vfs vfs_{};
    sqlite3_int64 limit_;
    After after_;
    bool broken_ = false;
    bool refused_ = false;
};

} // namespace testsupport
