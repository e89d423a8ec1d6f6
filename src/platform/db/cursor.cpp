/*
 * Steps a SELECT borrowed from the connection and reads columns straight from SQLite's current
 * row. A read needs a preceding next() that returned true, else it raises NoCurrentRecord.
 * number() and single() go through value(), sharing its conversion of text.
 */
#include "platform/db/cursor.h"
#include "platform/db/storedvalue.h"

#include "platform/vb/runtime.h"

#include <sqlite3.h>

namespace db {

Cursor::Cursor(Connection& c, const QString& sql, const std::vector<vb::Variant>& params) : c_(c), sql_(sql)
{
    stmt_ = c_.acquire(sql);
    // A constructor that throws runs no destructor, so a failed bind must give the statement back
    // here.
    try {
        c_.bind(stmt_, params);
    } catch (...) {
        c_.release(stmt_);
        throw;
    }
}

Cursor::~Cursor()
{
    // The connection is held by reference and must outlive the cursor.
    c_.release(stmt_);
}

bool Cursor::next()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return row_ = true;
    // Cleared before fail() raises, so reads after an error are refused too.
    row_ = false;
    if (rc != SQLITE_DONE)
        c_.fail(sql_);
    return false;
}

bool Cursor::isNull(int column) const
{
    if (!row_)
        vb::raise(err::NoCurrentRecord);
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

double Cursor::number(int column) const
{
    return value(column).value_or(0.0);
}

int64_t Cursor::integer(int column) const
{
    if (!row_)
        vb::raise(err::NoCurrentRecord);
    // Read directly because a double is exact only up to 2^53.
    if (sqlite3_column_type(stmt_, column) == SQLITE_INTEGER)
        return sqlite3_column_int64(stmt_, column);
    return int64_t(vb::CLng(vb::Variant(number(column))));
}

std::optional<double> Cursor::value(int column) const
{
    if (!row_)
        vb::raise(err::NoCurrentRecord);
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt_, column);
    default:
        return vb::CDbl(storedValue(stmt_, column));
    }
}

vb::Variant Cursor::stored(int column) const
{
    if (!row_)
        vb::raise(err::NoCurrentRecord);
    return storedValue(stmt_, column);
}

std::optional<float> Cursor::single(int column) const
{
    const std::optional<double> v = value(column);
    if (!v)
        return std::nullopt;
    return vb::checkedSingle(*v);
}

} // namespace db
