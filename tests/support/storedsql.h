#pragma once
// SQL that another user stored in a database that every user of an installation may write
// (a trigger, a view), stored through SQLite itself, as his own tool would. The triggers note
// what fired them in the table SPUR.
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <sqlite3.h>

namespace testsupport {

inline void storeSql(const QString& path, const QString& sql)
{
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(raw, ("CREATE TABLE IF NOT EXISTS SPUR (X TEXT);" + sql).toUtf8().constData(), nullptr,
                                nullptr, &message);
    EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(raw);
}

// A trigger that notes every row written into table (insert and update).
inline void noteWritesInto(const QString& path, const QString& table, const QString& extra = QString())
{
    storeSql(path, QStringLiteral("CREATE TRIGGER %1_NEU AFTER INSERT ON %1 BEGIN INSERT INTO SPUR VALUES ('%1'); %2 END;"
                                  "CREATE TRIGGER %1_AENDERN AFTER UPDATE ON %1 BEGIN INSERT INTO SPUR VALUES ('%1'); END;")
                       .arg(table, extra));
}

// How many writes the triggers noted.
inline int notedWrites(const QString& path)
{
    sqlite3* raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(raw, "SELECT COUNT(*) FROM SPUR", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(raw);
    return n;
}

} // namespace testsupport
