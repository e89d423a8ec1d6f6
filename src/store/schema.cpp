#include "store/schema.h"

#include "platform/vb/rterror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    if (QFileInfo::exists(path) && !replace)
        vb::raise(vb::err::FileExists, QStringLiteral("Datei existiert bereits: ") + path);
    const QString temp = path + QStringLiteral(".new");
    QFile::remove(temp);
    {
        auto c = db::Connection::open(temp, db::Connection::Mode::Create);
        try {
            c->executeScript(QStringLiteral("BEGIN;\n") + schemaText(kind) + QStringLiteral("COMMIT;\n"));
        } catch (...) {
            c->close();
            QFile::remove(temp);
            throw;
        }
        c->close();
    }
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        QFile::remove(temp);
        vb::raise(vb::err::PermissionDenied, QStringLiteral("Datei kann nicht ersetzt werden: ") + path);
    }
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        vb::raise(vb::err::PathNotFound, QStringLiteral("Datei kann nicht angelegt werden: ") + path);
    }
    return db::Connection::open(path);
}

void writeAdminRow(db::Connection& archive, const AdminRow& row)
{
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
