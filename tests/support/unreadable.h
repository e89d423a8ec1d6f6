#pragma once
// A project table one of whose columns cannot be read, though it is there: every read of it
// fails with a database error of its own, not with the one of a missing table or column
// (which ends the whole command).
#include "platform/db/connection.h"

#include <QString>
#include <QStringList>

namespace testsupport {

// Makes table, for the connection c, a view of its rows in which every value of column fails
// to compute (an integer overflow); the other columns read as before. A read that selects on
// the column (ID) fails for every row. The view is c's own: a view stored in the file is not
// run by the program.
inline void makeUnreadable(db::Connection& c, const QString& table, const QString& column)
{
    QStringList select;
    for (const db::ColumnInfo& col : c.columns(table))
        select << (col.name.compare(column, Qt::CaseInsensitive) == 0
                       ? QStringLiteral("abs(-9223372036854775807 - 1) AS [%1]").arg(col.name)
                       : QStringLiteral("[%1]").arg(col.name));
    c.executeScript(QStringLiteral("ALTER TABLE [%1] RENAME TO [%1_rows]; CREATE TEMP VIEW [%1] AS SELECT %2 FROM main.[%1_rows];")
                        .arg(table, select.join(QStringLiteral(", "))));
}

} // namespace testsupport
