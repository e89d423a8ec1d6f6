#include "pages/outputfile.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <vector>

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

// Whether a and b name one file: the same file where both exist; where one of them does not
// exist (yet), the same name in the same folder.
bool sameFile(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    if (fs::equivalent(a, b, ec))
        return true;
    if (a.filename().empty() || a.filename() != b.filename())
        return false;
    return fs::equivalent(folderOf(a), folderOf(b), ec);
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

QString partFileOf(const QString& target)
{
    return target + QStringLiteral(".part");
}

bool wouldReplace(const QString& target, const QString& database)
{
    const std::vector<fs::path> kept = databaseFiles(database);
    for (const QString& written : {target, partFileOf(target)})
        for (const fs::path& file : kept)
            if (sameFile(pathOf(written), file))
                return true;
    return false;
}

PartFile::PartFile(const QString& part, QString target) : QFile(part), target_(std::move(target)) {}

std::unique_ptr<PartFile> PartFile::create(const QString& target, QString& reason)
{
    const QString part = partFileOf(target);
    QFile::remove(part);
    if (QFileInfo(target).isDir()) {
        reason = systemReason(EISDIR);
        return nullptr;
    }
    std::unique_ptr<PartFile> file(new PartFile(part, target));
    if (!file->QFile::open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        reason = file->errorString();
        return nullptr;
    }
    return file;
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
    if (!ec)
        return QString();
    discard();
    return QString::fromStdString(ec.message());
}

void PartFile::discard() noexcept
{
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

} // namespace pages
