#pragma once
// A project table rebuilt by a foreign tool with one column declared another type: SQLite
// keeps each value's own type whatever the column says, and a TEXT column turns every
// number stored into it into text ("10" sorts before "2").
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/runtime.h"

#include <QRegularExpression>
#include <QString>

namespace testsupport {

// Rebuilds table with column declared as type, its rows copied over (converted by the new
// column's affinity). Its indexes are gone, as after most such rebuilds.
inline void retypeColumn(db::Connection& c, const QString& table, const QString& column, const QString& type)
{
    auto rs = c.openRecordset(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"),
                              {vb::Variant(table)});
    QString sql = vb::CStr(rs->value(0));
    rs->close();
    sql.replace(QRegularExpression(QStringLiteral("\\b%1\\s+\\w+").arg(column)), column + QLatin1Char(' ') + type);
    sql.replace(QRegularExpression(QStringLiteral("CREATE TABLE\\s+\"?%1\"?").arg(table)),
                QStringLiteral("CREATE TABLE retyped"));
    c.executeScript(sql + QStringLiteral(";INSERT INTO retyped SELECT * FROM [%1];DROP TABLE [%1];"
                                         "ALTER TABLE retyped RENAME TO [%1];")
                              .arg(table));
}

} // namespace testsupport
