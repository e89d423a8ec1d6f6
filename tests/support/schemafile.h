#pragma once
// The schema file (data/schema.sql) as the tests read it to make their databases.
#include "platform/db/connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <memory>

namespace testsupport {

// The whole file; empty when it cannot be read.
inline QString schemaFileText()
{
    QFile f(QStringLiteral(TARNO_SCHEMA_SQL));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// The part for one kind of database ("project", "archive", "presets"): the lines after its
// "-- database: <kind>" line up to the next such line. Empty when the kind is missing.
inline QString schemaFilePart(const QString& kind)
{
    const QString all = schemaFileText();
    const QString marker = QStringLiteral("-- database: ");
    const qsizetype start = all.indexOf(marker + kind);
    if (start < 0)
        return {};
    const qsizetype body = all.indexOf(QLatin1Char('\n'), start) + 1;
    const qsizetype end = all.indexOf(marker, body);
    return all.mid(body, end < 0 ? -1 : end - body);
}

// A new database at path (its folder made, a file there replaced) with the tables of one
// kind of database, or of every kind when kind is empty.
inline std::shared_ptr<db::Connection> makeSchemaDatabase(const QString& path, const QString& kind = QString())
{
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    auto c = db::Connection::open(path, db::Connection::Mode::Create);
    const QString script = kind.isEmpty() ? schemaFileText() : schemaFilePart(kind);
    c->executeScript(QStringLiteral("BEGIN;\n") + script + QStringLiteral("\nCOMMIT;"));
    return c;
}

} // namespace testsupport
