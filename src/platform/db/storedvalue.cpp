/*
 * Turns one column of a statement's current row into a Variant, choosing by the storage type
 * SQLite reports and not by the declared type.
 */
#include "platform/db/storedvalue.h"

#include <QString>
#include <cstdint>
#include <sqlite3.h>

namespace db {

vb::Variant storedValue(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return vb::Variant::null();
    case SQLITE_INTEGER: {
        const sqlite3_int64 x = sqlite3_column_int64(stmt, column);
        // 2147483647 still becomes a Long; 2147483648 becomes a Double.
        if (x >= INT32_MIN && x <= INT32_MAX)
            return vb::Variant(int32_t(x));
        return vb::Variant(double(x));
    }
    case SQLITE_FLOAT:
        return vb::Variant(sqlite3_column_double(stmt, column));
    case SQLITE_BLOB:
        return vb::Variant::blob(sqlite3_column_bytes(stmt, column));
    default:
        return textValue(stmt, column);
    }
}

vb::Variant textValue(sqlite3_stmt* stmt, int column)
{
    // The text is fetched before its length: the fetch may convert the value, and the byte count
    // must be that of the converted text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return vb::Variant(QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)));
}

} // namespace db
