/*
 * Ties a working copy to the project it came from, and puts it out of the way when its changes
 * must not go there. A small text note beside the copy, written by writeOrigin and read back by
 * readOrigin, carries that tie from one run to the next. To keep a copy, asidePath first picks a
 * free folder name; then setAside moves the files there, or copyAside writes out a database that
 * stays open. Both create the folder themselves, so it must not exist yet, and both report failure
 * by raising.
 */
#include "shell/core/keptcopy.h"

#include "platform/db/connection.h"
#include "platform/vb/files.h"
#include "platform/vb/ownfolder.h"
#include "platform/vb/partfile.h"
#include "platform/vb/rterror.h"
#include "shell/core/runproperties.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <memory>

#include <sys/stat.h>

namespace shell::core {

namespace {

// The endings SQLite adds to a database's full file name for its rollback journal, write-ahead log
// and shared-memory index. It finds these files by name alone, so they have to move or go together
// with the database.
const char* const kJournals[] = {"-journal", "-wal", "-shm"};

// A name part from text of the user's: no separators, no leading dot.
QString nameSafe(QString s)
{
    // Separators become underscores before the leading dots are cut: "../x" turns into ".._x" and
    // then "_x", which can't lead out of the folder.
    for (QChar& c : s) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    while (s.startsWith(QLatin1Char('.')))
        s.remove(0, 1);
    return s.trimmed();
}

// A folder for a kept copy, that only this user may enter.
bool makeOwnFolder(const QString& folder)
{
    // mkdir also fails when the name is already taken, so a folder that appeared after asidePath
    // looked is refused rather than shared.
    return ::mkdir(QFile::encodeName(folder).constData(), 0700) == 0;
}

} // namespace

QString originFile(const QString& workingCopy)
{
    return workingCopy + QStringLiteral(".project");
}

void writeOrigin(const QString& workingCopy, const CopyOrigin& origin)
{
    const QString file = originFile(workingCopy);
    QString lines = origin.projektsPfad + QLatin1Char('\n') + origin.projekt + QLatin1Char('\n');
    // An unknown stamp gets no line at all, which readOrigin takes as unknown again.
    if (origin.copied.known())
        lines += origin.copied.toText() + QLatin1Char('\n');
    const QByteArray text = lines.toUtf8();
    // Whole or not at all: a note cut short by a full disk would leave the changes of a later
    // killed run without their project, so the older note stays.
    QString reason;
    int error = 0;
    const std::unique_ptr<vb::PartFile> part = vb::PartFile::create(file, reason, &error);
    if (part) {
        struct stat st {};
        // It names the project and its stamp: nobody else's business.
        if (::fstat(part->handle(), &st) != 0) {
            // The mode is narrowed before any text is written, so the content is never in a file
            // that others may read.
            reason = vb::systemReason(errno);
        } else if (const int narrowed = vb::narrowMode(part->handle(), nullptr, st, 0600, vb::changeModeOnDisk)) {
            // A positive result is used as an errno; any other failure carries none, so EPERM
            // stands in for it.
            reason = vb::systemReason(narrowed > 0 ? narrowed : EPERM);
        } else {
            // finish runs even after a short write, and its reason goes first; replaceTarget is
            // reached only when both went well, so until then the older note is untouched.
            const bool whole = part->write(text) == text.size();
            reason = part->finish();
            if (reason.isEmpty() && !whole)
                reason = part->errorString();
            if (reason.isEmpty())
                reason = part->replaceTarget();
        }
    } else if (reason.isEmpty()) {
        reason = vb::systemReason(error);
    }
    if (!reason.isEmpty())
        vb::raise(vb::err::PathFileAccess, vb::fileFailure(vb::FileDeed::WriteFile, file, reason));
}

std::optional<CopyOrigin> readOrigin(const QString& workingCopy)
{
    QFile f(originFile(workingCopy));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // Two or three lines and the end of the last: anything else was not written by a run.
    if (lines.size() < 3 || lines.size() > 4 || lines[0].isEmpty() || lines[1].isEmpty() || !lines.last().isEmpty())
        return std::nullopt;
    // The closing line break yields an empty last element: three elements mean path and project,
    // four mean a stamp as well.
    CopyOrigin origin{lines[0], lines[1], {}};
    if (lines.size() == 4) {
        const std::optional<db::FileStamp> copied = db::FileStamp::fromText(lines[2]);
        // An unreadable stamp rejects the whole note, project included, instead of passing as an
        // unknown one.
        if (!copied)
            return std::nullopt;
        origin.copied = *copied;
    }
    return origin;
}

void removeOrigin(const QString& workingCopy)
{
    QFile::remove(originFile(workingCopy));
}

bool sameDatabase(const QString& a, const QString& b)
{
    const auto id = [](const QString& p) {
        const QFileInfo f(p);
        // canonicalFilePath resolves symbolic links but is empty for a file that doesn't exist;
        // then the cleaned absolute path is compared, so "/a/../b" still equals "/b".
        const QString canonical = f.canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(f.absoluteFilePath()) : canonical;
    };
    return id(a) == id(b);
}

QString asidePath(const QString& workingCopy, const QString& projekt)
{
    const QFileInfo copy(workingCopy);
    // The copy's own time of change, not the present time. It is exact to the minute only, so two
    // copies of one project can meet on the same name.
    const QString when = copy.lastModified().toString(QStringLiteral("yyyy-MM-dd HH.mm"));
    const QString project = nameSafe(projekt);
    const QString base = copy.absolutePath() + QLatin1Char('/') + kTitle + QLatin1Char(' ')
                       + (project.isEmpty() ? QString() : project + QLatin1Char(' ')) + when;
    const QString ending = QStringLiteral(".kopie");
    QString folder = base + ending;
    // Counting starts at 2 because the first folder has no number. The result is free only at this
    // moment; nothing is created here.
    for (int n = 2; QFileInfo::exists(folder); ++n)
        folder = base + QStringLiteral(" (%1)").arg(n) + ending;
    return folder + QLatin1Char('/') + copy.fileName();
}

void setAside(const QString& workingCopy, const QString& aside)
{
    const QString folder = QFileInfo(aside).absolutePath();
    if (!makeOwnFolder(folder))
        vb::raise(vb::err::PathFileAccess, vb::fileFailure(vb::FileDeed::CreateFolder, folder));
    // The database moves first: if that fails, the journals and the note are still beside it, and
    // the empty folder is removed again.
    if (!QFile::rename(workingCopy, aside)) {
        QDir().rmdir(folder);
        vb::raise(vb::err::PathFileAccess, vb::fileFailure(vb::FileDeed::MoveFile, workingCopy));
    }
    for (const char* j : kJournals) {
        const QString from = workingCopy + QLatin1String(j);
        if (QFileInfo::exists(from))
            QFile::rename(from, aside + QLatin1String(j));
    }
    // Last, once the copy has left: the note would otherwise claim a project for whatever working
    // copy comes next.
    removeOrigin(workingCopy);
}

void copyAside(db::Connection& workingCopy, const QString& aside)
{
    const QString folder = QFileInfo(aside).absolutePath();
    if (!makeOwnFolder(folder))
        vb::raise(vb::err::PathFileAccess, vb::fileFailure(vb::FileDeed::CreateFolder, folder));
    try {
        // Whole or not at all: a run killed while it copies leaves no half database there.
        QString reason;
        int error = 0;
        const std::unique_ptr<vb::PartFile> part = vb::PartFile::create(aside, reason, &error);
        if (!part)
            vb::raiseSystemError(error != 0 ? error : EISDIR, aside);
        // The backup goes into the part file, and the final name appears only with place, after
        // finish has succeeded.
        workingCopy.backupTo(part->fileName());
        // The project's sets, whatever its mode: this user's alone.
        ::fchmod(part->handle(), 0600);
        if (const QString failed = part->finish(); !failed.isEmpty())
            vb::raise(vb::err::PathFileAccess, failed + QStringLiteral(": ") + aside);
        if (const int failed = part->place(vb::PartFile::Placing::New))
            vb::raiseSystemError(failed, aside);
    } catch (...) {
        // The part file object has already been destroyed by the unwinding when this runs; rmdir
        // removes an empty folder only, so it can't delete a finished copy.
        QDir().rmdir(folder);
        throw;
    }
}

void removeJournals(const QString& database)
{
    for (const char* j : kJournals)
        QFile::remove(database + QLatin1String(j));
}

QString faultText(const store::DatabaseFault& fault, int sprache)
{
    const bool en = sprache == 1;
    switch (fault.kind) {
    case store::DatabaseFault::None:
        return QString();
    case store::DatabaseFault::MissingTable:
        return en ? QStringLiteral("table ") + fault.detail + QStringLiteral(" is missing")
                  : QStringLiteral("die Tabelle ") + fault.detail + QStringLiteral(" fehlt");
    case store::DatabaseFault::Unreadable:
        break;
    }
    // Reached for Unreadable alone: its detail is passed on as it is, in either language.
    return fault.detail;
}

} // namespace shell::core
