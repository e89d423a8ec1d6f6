#include "platform/vb/partfile.h"

#include "platform/vb/files.h"

#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <utility>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace vb {

namespace fs = std::filesystem;

namespace {

fs::path pathOf(const QString& path)
{
    return QFileInfo(path).filesystemFilePath();
}

fs::path folderOf(const fs::path& p)
{
    return p.has_parent_path() ? p.parent_path() : fs::path(".");
}

// Whether two folders are one, also where one of them is not there (yet).
bool sameFolder(const fs::path& a, const fs::path& b)
{
    std::error_code ec, ecA, ecB;
    if (fs::equivalent(a, b, ec))
        return true;
    const fs::path realA = fs::weakly_canonical(fs::absolute(a, ecA), ecA);
    const fs::path realB = fs::weakly_canonical(fs::absolute(b, ecB), ecB);
    return !ecA && !ecB && realA == realB;
}

bool sameName(const fs::path& a, const fs::path& b)
{
    return !a.filename().empty() && a.filename() == b.filename() && sameFolder(folderOf(a), folderOf(b));
}

// Whether a and b name one file: the same file where both exist; where one of them does not
// exist (yet), the same name in the same folder.
bool sameFile(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    return fs::equivalent(a, b, ec) || sameName(a, b);
}

// Whether file is named as a part file of target (".<target's name>.<pid>-<n>.part" in
// target's folder, whichever folder file is in), pid and n written as a writer writes them:
// decimal, from 1, with no leading zero.
bool isPartFileName(const fs::path& file, const fs::path& target)
{
    const std::string name = file.filename().native();
    const std::string head = "." + target.filename().native() + ".";
    const std::string tail = ".part";
    if (target.filename().empty() || name.size() <= head.size() + tail.size() || name.rfind(head, 0) != 0
        || name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    const std::string middle = name.substr(head.size(), name.size() - head.size() - tail.size());
    const std::size_t dash = middle.find('-');
    const auto number = [](const std::string& s) {
        return !s.empty() && s.size() <= 18 && s.front() != '0' && s.find_first_not_of("0123456789") == std::string::npos;
    };
    return dash != std::string::npos && number(middle.substr(0, dash)) && number(middle.substr(dash + 1));
}

fs::path partFileName(const fs::path& target, pid_t pid, long serial)
{
    return folderOf(target) / ("." + target.filename().native() + "." + std::to_string(pid) + "-"
                               + std::to_string(serial) + ".part");
}

// Whether anything is there under the names SQLite gives the files it keeps beside a
// database at file.
bool hasCompanions(const fs::path& file)
{
    struct stat st {};
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (::lstat((file.native() + suffix).c_str(), &st) == 0)
            return true;
    return false;
}

// The entries of target's folder named as its part files, whatever they are.
std::vector<fs::path> partFiles(const QString& target)
{
    const fs::path t = pathOf(target);
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folderOf(t), ec), end; !ec && it != end; it.increment(ec))
        if (isPartFileName(it->path(), t))
            found.push_back(it->path());
    return found;
}

// Who may remove a part file. A writer makes its part file new (O_EXCL), locks it (flock, on
// the open file, so a writer in another process namespace on this machine holds it too) and
// only then marks it as a part file (an extended attribute); it keeps the lock until the
// file is in place or gone. So a file that carries the mark and whose lock can be had is one
// whose writer is gone. A file without the mark (a user's of such a name, one being made,
// one on a file system without marks) stays: hidden, it harms nothing.
constexpr const char* kMark = "user.tarno.part";

bool sameInode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void removeIfAbandoned(const fs::path& file)
{
    const char* name = file.c_str();
    struct stat seen {}, opened {}, now {};
    // Nothing but a regular file is opened: a device may act on an open.
    if (::lstat(name, &seen) != 0 || !S_ISREG(seen.st_mode))
        return;
    const int fd = ::open(name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    // The lock first, then the name again: the file removed is the one found abandoned.
    if (::fstat(fd, &opened) == 0 && sameInode(seen, opened) && ::fgetxattr(fd, kMark, nullptr, 0) >= 0
        && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(name, &now) == 0 && sameInode(now, opened)) {
        ::unlink(name);
        // The journal an older writer let SQLite keep beside it goes too: its own, a file.
        const std::string journal = file.native() + "-journal";
        struct stat left {};
        if (::lstat(journal.c_str(), &left) == 0 && S_ISREG(left.st_mode) && left.st_uid == opened.st_uid)
            ::unlink(journal.c_str());
    }
    ::close(fd);
}

// The database and the files SQLite keeps beside it, named after the path it was opened by
// and, where that is a link, after the file the link leads to.
std::vector<fs::path> databaseFiles(const QString& database)
{
    std::vector<fs::path> bases{pathOf(database)};
    std::error_code ec;
    const fs::path real = fs::canonical(bases.front(), ec);
    if (!ec)
        bases.push_back(real);
    std::vector<fs::path> files;
    for (const fs::path& base : bases)
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            files.emplace_back(base.native() + suffix);
    return files;
}

} // namespace

QStringList partFilesOf(const QString& target)
{
    QStringList names;
    for (const fs::path& file : partFiles(target))
        names << QFile::decodeName(file.c_str());
    return names;
}

void removeLeftPartFiles(const QString& target)
{
    for (const fs::path& file : partFiles(target))
        removeIfAbandoned(file);
}

QString notAFile(const QString& target)
{
    std::error_code ec;
    const fs::file_type type = fs::status(pathOf(target), ec).type();
    switch (type) {
    case fs::file_type::regular:
    case fs::file_type::not_found:
    case fs::file_type::none:
        return QString();
    case fs::file_type::directory:
        return systemReason(EISDIR);
    default:
        return QStringLiteral("Not a regular file");
    }
}

bool sameEntry(const QString& a, const QString& b)
{
    return sameName(pathOf(a), pathOf(b));
}

bool wouldReplace(const QString& target, const QString& database)
{
    const fs::path written = pathOf(target);
    for (const fs::path& file : databaseFiles(database))
        if (sameFile(written, file) || (isPartFileName(file, written) && sameFolder(folderOf(file), folderOf(written))))
            return true;
    return false;
}

PartFile::PartFile(const QString& part, QString target) : part_(part), target_(std::move(target)) {}

PartFile::~PartFile()
{
    discard();
    release();
}

std::unique_ptr<PartFile> PartFile::create(const QString& target, QString& reason, int* error)
{
    if (error)
        *error = 0;
    reason = notAFile(target);
    if (!reason.isEmpty())
        return nullptr;
    removeLeftPartFiles(target);
    static std::atomic<long> serial{0};
    // A name that is taken (a file or a link of another run) is never opened: the next one is.
    // So is one that has files beside it under SQLite's names for its journal: whoever put them
    // there (the process number is no secret), SQLite would meet them in a database copied there.
    for (int tries = 0; tries < 100; ++tries) {
        const fs::path part = partFileName(pathOf(target), ::getpid(), ++serial);
        if (hasCompanions(part))
            continue;
        const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            if (error)
                *error = errno;
            reason = systemReason(errno);
            return nullptr;
        }
        std::unique_ptr<PartFile> file(new PartFile(QFile::decodeName(part.c_str()), target));
        file->fd_ = fd;
        file->ours_ = true;
        // Unlocked (a file system without locks), it is left unmarked: no one takes it then.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::fsetxattr(fd, kMark, "", 0, 0);
        if (!file->QFile::open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
            reason = file->errorString();
            return nullptr;
        }
        return file;
    }
    if (error)
        *error = EEXIST;
    reason = systemReason(EEXIST);
    return nullptr;
}

QString PartFile::finish()
{
    errno = 0;
    if (reason_.isEmpty() && isOpen() && !flush())
        noteFailure();
    if (reason_.isEmpty() && ::fsync(fd_) != 0)
        note(systemReason(errno));
    close();
    return reason_;
}

void PartFile::close()
{
    if (!isOpen())
        return;
    // The flush of what QFile holds back, whose failure QFile keeps but not in words when
    // the disk took part of it.
    errno = 0;
    QFile::close();
    if (error() != QFileDevice::NoError)
        noteFailure();
}

QString PartFile::replaceTarget()
{
    const int error = place(Placing::Over);
    return error == 0 ? QString() : systemReason(error);
}

int PartFile::place(Placing how, const QString& name)
{
    const QByteArray part = QFile::encodeName(fileName());
    // A bare name is one in the target's folder, not in the current one.
    const QByteArray to =
        QFile::encodeName(name.isEmpty() ? target_ : QFileInfo(target_).dir().filePath(name));
    int rc = 0;
    if (how == Placing::Over) {
        rc = ::rename(part.constData(), to.constData());
    } else {
        rc = ::renameat2(AT_FDCWD, part.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
        // A file system that cannot rename without replacing: a new link fails on a taken name
        // as well, and the part file's own name goes after it.
        if (rc != 0 && (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
            rc = ::link(part.constData(), to.constData());
            if (rc == 0)
                ::unlink(part.constData());
        }
    }
    const int error = rc == 0 ? 0 : errno;
    if (error == 0)
        placed();
    else if (error != EEXIST || how == Placing::Over)
        discard();
    return error;
}

void PartFile::discard() noexcept
{
    if (!std::exchange(ours_, false))
        return;
    try {
        close();
        // Removed while still locked: no one else takes it meanwhile.
        QFile::remove(fileName());
    } catch (...) {
        // Left for the next writing of that target, which removes it first.
    }
    release();
}

void PartFile::placed() noexcept
{
    ours_ = false;
    // An output is no part file: were it swapped out again, it would stay.
    ::fremovexattr(fd_, kMark);
    release();
}

void PartFile::release() noexcept
{
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
}

qint64 PartFile::writeData(const char* data, qint64 len)
{
    errno = 0;
    const qint64 written = QFile::writeData(data, len);
    if (written != len)
        noteFailure();
    return written;
}

// QFile words a short write (a full disk) as an unknown error; the system's word is still
// in errno.
void PartFile::noteFailure()
{
    const int error = errno;
    note(error != 0 ? systemReason(error) : errorString());
}

void PartFile::note(const QString& reason)
{
    if (reason_.isEmpty())
        reason_ = reason.isEmpty() ? systemReason(EIO) : reason;
}

std::optional<Unreplaced> replaceTargets(std::vector<std::unique_ptr<PartFile>>& files)
{
    // How each target was replaced, to put it back: made anew (the new file goes again),
    // swapped with its part file (which then holds the older file, swapped back), or renamed
    // over where the file system cannot swap (that one stays replaced).
    enum class Way { Made, Swapped, Renamed };
    std::vector<std::pair<PartFile*, Way>> done;
    std::optional<Unreplaced> failure;
    for (const std::unique_ptr<PartFile>& f : files) {
        const QByteArray part = QFile::encodeName(f->fileName()), target = QFile::encodeName(f->target());
        QString why = notAFile(f->target());
        Way way = Way::Made;
        if (why.isEmpty()) {
            struct stat there {};
            int rc = 0;
            if (::lstat(target.constData(), &there) != 0) {
                rc = ::rename(part.constData(), target.constData());
            } else {
                way = Way::Swapped;
                rc = ::renameat2(AT_FDCWD, part.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE);
                if (rc != 0 && (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
                    way = Way::Renamed;
                    rc = ::rename(part.constData(), target.constData());
                }
            }
            if (rc != 0)
                why = systemReason(errno);
        }
        if (!why.isEmpty()) {
            failure = Unreplaced{f->target(), why};
            break;
        }
        done.emplace_back(f.get(), way);
    }
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
        const auto& [f, way] = *it;
        const QByteArray part = QFile::encodeName(f->fileName()), target = QFile::encodeName(f->target());
        if (!failure) {
            // In place; a swapped part file holds the older file now.
            if (way == Way::Swapped)
                ::unlink(part.constData());
            f->placed();
        } else if (way == Way::Made) {
            ::unlink(target.constData());
        } else if (way == Way::Swapped) {
            ::renameat2(AT_FDCWD, part.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE);
        } else {
            f->placed(); // it stays replaced
        }
    }
    files.clear();
    return failure;
}

} // namespace vb
