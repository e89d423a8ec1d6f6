#pragma once
// A forward-only walk over the rows of a SELECT, for reading many rows as numbers: no
// snapshot and no variant per value. For large result tables, where a recordset would hold
// every value of the table at once.
//
//   db::Cursor rows(c, "SELECT I1, X FROM A3 WHERE ID = ?", {vb::Variant(id)});
//   while (rows.next())
//       use(rows.integer(0), rows.single(1));
#include "platform/db/connection.h"

#include <cstdint>
#include <optional>

namespace db {

class Cursor {
public:
    // Prepares and binds the statement; raises like Connection::execute.
    Cursor(Connection& c, const QString& sql, const std::vector<vb::Variant>& params = {});
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // Moves to the next row; false after the last one.
    bool next();

    // Values of the current row by position.
    bool isNull(int column) const;
    // A number; a Null reads 0. Text is converted by the runtime's rules (and raises when
    // it is no number), as a recordset's value would be.
    double number(int column) const;
    int64_t integer(int column) const;
    // A number, none for a Null: one look at the value where isNull and number take two.
    std::optional<double> value(int column) const;
    // A Single: none for a Null. A number beyond a Single raises overflow (error 6).
    std::optional<float> single(int column) const;
    // The value as stored, of its own type whatever the column says (db::storedValue): Null,
    // an integer as Long (Double beyond a Long), a real as Double, a text as String, a blob
    // named by its size.
    vb::Variant stored(int column) const;

private:
    Connection& c_;
    QString sql_;
    sqlite3_stmt* stmt_ = nullptr;
    bool row_ = false;
};

} // namespace db
