/*
 * Cuts the built-in schema text into the parts for the three kinds of database and makes new
 * database files from them. createDatabase runs its part in a file under another name, closes
 * that, puts it in place and only then opens the final path for the caller. writeAdminRow works on
 * an archive that is already open.
 */
#include "store/schema.h"

#include "platform/db/connection.h"
#include "platform/vb/files.h"
#include "platform/vb/partfile.h"
#include "platform/vb/rterror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <memory>

// Defined outside the namespace. It is read up to its terminating zero, as UTF-8.
extern const char* const tarnoSchemaText;

namespace store {

QString schemaText()
{
    return QString::fromUtf8(tarnoSchemaText);
}

QString schemaText(DatabaseKind kind)
{
    const char* name = kind == DatabaseKind::Project   ? "project"
                       : kind == DatabaseKind::Archive ? "archive"
                                                       : "presets";
    const QString marker = QStringLiteral("-- database: ");
    QString out;
    bool inside = false;
    const QStringList lines = schemaText().split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // A marker line switches the section and is itself left out. For Archive, "-- database:
        // archive" starts the copying and a marker with another name ends it. Lines before the
        // first marker belong to no kind, and a name that comes up again adds to the same text.
        if (line.startsWith(marker)) {
            inside = line.mid(marker.size()).trimmed() == QLatin1String(name);
            continue;
        }
        if (inside)
            out += line + QLatin1Char('\n');
    }
    return out;
}

std::shared_ptr<db::Connection> createDatabase(const QString& path, DatabaseKind kind, bool replace)
{
    // An early answer before any work is done. It is no guarantee, since a file can still appear
    // at path later; place() covers that case.
    if (QFileInfo::exists(path) && !replace)
        vb::raise(vb::err::FileExists, vb::fileFailure(vb::err::FileExists, path));
    // Made whole under a name of its own, then put in place in one step: a program that has
    // the old file open, or reads the path meanwhile, never meets half a database.
    QString reason;
    int error = 0;
    const std::unique_ptr<vb::PartFile> part = vb::PartFile::create(path, reason, &error);
    if (!part)
        vb::raise(vb::err::PathNotFound, vb::fileFailure(vb::FileDeed::CreateFile, path, reason));
    {
        // The connection must be closed before finish() and place() deal with the file, hence the
        // block of its own.
        auto c = db::Connection::open(part->fileName(), db::Connection::Mode::Create);
        // A part file needs no journal file beside it, which a killed run would leave.
        c->executeScript(QStringLiteral("PRAGMA journal_mode=MEMORY;\nBEGIN;\n") + schemaText(kind)
                         + QStringLiteral("COMMIT;\n"));
        c->close();
    }
    if (const QString failed = part->finish(); !failed.isEmpty())
        vb::raise(vb::err::PathFileAccess, failed + QStringLiteral(": ") + path);
    // Without replace, a file that has turned up since the first test gives EEXIST and the same
    // error as there.
    const int placed = part->place(replace ? vb::PartFile::Placing::Over : vb::PartFile::Placing::New);
    if (placed == EEXIST)
        vb::raise(vb::err::FileExists, vb::fileFailure(vb::err::FileExists, path));
    if (placed != 0)
        vb::raise(vb::err::PermissionDenied, vb::fileFailure(vb::FileDeed::ReplaceFile, path, vb::systemReason(placed)));
    // The first connection belonged to the part file's name, so the caller gets a fresh one on the
    // final path.
    return db::Connection::open(path);
}

void writeAdminRow(db::Connection& archive, const AdminRow& row)
{
    // Deletion and insertion form one transaction: without it, a failing INSERT would leave the
    // user with no row at all. NOCASE makes "MEIER" replace "meier", and the new spelling is the
    // one stored.
    db::Transaction t(archive);
    archive.execute(QStringLiteral("DELETE FROM [ADMIN] WHERE [BENUTZER]=? COLLATE NOCASE"),
                    {vb::Variant(row.BENUTZER)});
    archive.execute(QStringLiteral("INSERT INTO [ADMIN] ([BENUTZER],[PROG],[PROJEKTSPFAD],[PROJEKT],[BEARBEITER]) "
                                   "VALUES (?,?,?,?,?)"),
                    {vb::Variant(row.BENUTZER), vb::Variant(row.PROG), vb::Variant(row.PROJEKTSPFAD),
                     vb::Variant(row.PROJEKT), vb::Variant(row.BEARBEITER)});
    t.commit();
}

} // namespace store
