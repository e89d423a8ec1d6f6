#pragma once
// A full disk, two ways. A file size limit: the files of a process cannot grow beyond a
// given size, and a write past it fails (EFBIG) instead of ending the process by signal;
// it holds for every file of the process, the databases too. A small file system of its
// own (ENOSPC), where the process may mount one.
#include <QString>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

// For this process from now on; async-signal-safe, so it serves a child process before exec
// (QProcess::setChildProcessModifier).
inline void limitFileSize(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit l{};
    getrlimit(RLIMIT_FSIZE, &l);
    l.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &l);
}

// The limit while it lives; the old limit and signal handling come back after.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        limitFileSize(bytes);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

// A file system of kb kilobytes on the folder folder, seen by this thread and the programs
// it starts, in a mount namespace of their own; unmounted when it goes. mounted() is false
// where mounting is not allowed.
class SmallDisk {
public:
    SmallDisk(const QString& folder, int kb) : folder_(folder.toLocal8Bit())
    {
        const QByteArray size = "size=" + QByteArray::number(kb) + "k";
        mounted_ = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                   && mount("tmpfs", folder_.constData(), "tmpfs", 0, size.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            umount2(folder_.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    // Fills the file system but for room for bytes, rounded down to whole pages: a file one
    // byte longer finds no room for its end. False where that much is not free.
    bool fillLeaving(long bytes)
    {
        const int fd = mounted_ ? ::open((folder_ + "/fill").constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600) : -1;
        if (fd < 0)
            return false;
        const long page = sysconf(_SC_PAGESIZE);
        const std::vector<char> zeros(std::size_t(page), 0);
        off_t filled = 0;
        for (ssize_t n; (n = ::write(fd, zeros.data(), zeros.size())) > 0;)
            filled += n;
        const off_t room = bytes / page * page;
        const bool left = filled >= room && ::ftruncate(fd, filled - room) == 0;
        ::close(fd);
        return left;
    }
    // From now on nothing can be written there (an unwritable folder, for the superuser too).
    bool makeReadOnly()
    {
        return mounted_ && mount(nullptr, folder_.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

} // namespace testsupport
