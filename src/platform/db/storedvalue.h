#pragma once
// A value of a statement's current row as SQLite holds it, of its own type whatever its
// column says: the one reading of raw values that recordsets and cursors share.
#include "platform/vb/variant.h"

struct sqlite3_stmt;

namespace db {

// Null; an integer as Long (Double beyond a Long); a real as Double; a text as String; a
// blob, which the program never stores, named by its size (vb::Variant::blob).
vb::Variant storedValue(sqlite3_stmt* stmt, int column);

// A text, or a blob's bytes read as UTF-8 text, as SQLite's own cast to text reads them.
vb::Variant textValue(sqlite3_stmt* stmt, int column);

} // namespace db
