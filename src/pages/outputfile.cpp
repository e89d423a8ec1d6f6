#include "pages/outputfile.h"

#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace pages {

namespace fs = std::filesystem;

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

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

// The process that made file as a part file of target (".<target's name>.<pid>-<n>.part"
// in target's folder, whichever folder file is in); 0 when file is no such part file.
pid_t partFileOwner(const fs::path& file, const fs::path& target)
{
    const std::string name = file.filename().native();
    const std::string head = "." + target.filename().native() + ".";
    const std::string tail = ".part";
    if (target.filename().empty() || name.size() <= head.size() + tail.size() || name.rfind(head, 0) != 0
        || name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return 0;
    // "<pid>-<n>", both in digits.
    const std::string middle = name.substr(head.size(), name.size() - head.size() - tail.size());
    const std::size_t dash = middle.find('-');
    const auto digits = [](const std::string& s) {
        return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string::npos;
    };
    if (dash == std::string::npos || !digits(middle.substr(0, dash)) || !digits(middle.substr(dash + 1)))
        return 0;
    return pid_t(std::stol(middle.substr(0, dash)));
}

fs::path partFileName(const fs::path& target, pid_t pid, long serial)
{
    return folderOf(target) / ("." + target.filename().native() + "." + std::to_string(pid) + "-"
                               + std::to_string(serial) + ".part");
}

// The part files of target in its folder, with the processes that made them.
std::vector<std::pair<fs::path, pid_t>> partFiles(const QString& target)
{
    const fs::path t = pathOf(target);
    std::vector<std::pair<fs::path, pid_t>> found;
    std::error_code ec;
    for (fs::directory_iterator it(folderOf(t), ec), end; !ec && it != end; it.increment(ec))
        if (const pid_t owner = partFileOwner(it->path(), t))
            found.emplace_back(it->path(), owner);
    return found;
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
    for (const auto& [file, owner] : partFiles(target))
        names << QFile::decodeName(file.c_str());
    return names;
}

void removeLeftPartFiles(const QString& target)
{
    for (const auto& [file, owner] : partFiles(target)) {
        // A process that is gone put nothing in place; one that runs (of whichever user) may still.
        if (owner == ::getpid() || ::kill(owner, 0) == 0 || errno != ESRCH)
            continue;
        std::error_code ec;
        fs::remove(file, ec);
    }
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
        if (sameFile(written, file) || (partFileOwner(file, written) && sameFolder(folderOf(file), folderOf(written))))
            return true;
    return false;
}

PartFile::PartFile(const QString& part, QString target) : QFile(part), target_(std::move(target)) {}

PartFile::~PartFile()
{
    discard();
}

std::unique_ptr<PartFile> PartFile::create(const QString& target, QString& reason)
{
    reason = notAFile(target);
    if (!reason.isEmpty())
        return nullptr;
    removeLeftPartFiles(target);
    static std::atomic<long> serial{0};
    // A name that is taken (a file or a link of another run) is never opened: the next one is.
    for (int tries = 0; tries < 100; ++tries) {
        const QString part = QFile::decodeName(partFileName(pathOf(target), ::getpid(), ++serial).c_str());
        std::unique_ptr<PartFile> file(new PartFile(part, target));
        if (file->QFile::open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            file->ours_ = true;
            return file;
        }
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(pathOf(part), ec))) {
            reason = file->errorString();
            return nullptr;
        }
    }
    reason = systemReason(EEXIST);
    return nullptr;
}

QString PartFile::finish()
{
    errno = 0;
    if (reason_.isEmpty() && !flush())
        noteFailure();
    if (reason_.isEmpty() && ::fsync(handle()) != 0)
        note(systemReason(errno));
    errno = 0;
    close();
    if (reason_.isEmpty() && error() != QFileDevice::NoError)
        noteFailure();
    return reason_;
}

QString PartFile::replaceTarget()
{
    std::error_code ec;
    fs::rename(pathOf(fileName()), pathOf(target_), ec);
    if (!ec) {
        ours_ = false;
        return QString();
    }
    discard();
    return QString::fromStdString(ec.message());
}

void PartFile::discard() noexcept
{
    if (!std::exchange(ours_, false))
        return;
    try {
        close();
        QFile::remove(fileName());
    } catch (...) {
        // Left for the next writing of that target, which removes it first.
    }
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
            f->ours_ = false;
        } else if (way == Way::Made) {
            ::unlink(target.constData());
        } else if (way == Way::Swapped) {
            ::renameat2(AT_FDCWD, part.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE);
        }
    }
    files.clear();
    return failure;
}

} // namespace pages
