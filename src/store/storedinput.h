#pragma once
// An input set as it is stored: the rows of E2, E2_1, E2_2, E2_3 and E3 that carry its ID,
// every value as SQLite holds it (Null, an integer, a real or a text) whatever the column's
// type says, and its check against what the input form saves. A foreign tool can store what
// the form never would: a text read in the user's locale ("2,000" is 2000 in English and 2 in
// German), a fraction rounded to a whole count, a second row of one key of which a read takes
// only the first. The computation and both tools take a set only once it passes this check.
#include "store/inputcheck.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace store {

struct StoredRow {
    vb::Variant key;                 // K or I1 as stored; Null for E2
    std::vector<vb::Variant> values; // the table's value columns, in their order
};

struct StoredTable {
    QString name;
    QString key; // "K" or "I1"; empty for E2
    QStringList columns;
    std::vector<StoredRow> rows; // in the order they were stored

    // The first row whose key is k, or nullptr.
    const StoredRow* row(int64_t k) const;
    // Column `column` of row r, Null when there is no such row.
    vb::Variant value(const StoredRow* r, const QString& column) const;
};

struct StoredInput {
    int32_t id = 0;
    StoredTable E2, E2_1, E2_2, E2_3, E3;
};

// Reads the rows of input set id. Raises when a table or column cannot be read.
StoredInput readStoredInput(db::Connection& c, int32_t id);

// The first value of the set that the input form would not save, in the order the
// computation reads them: E2 (one row: BVERF, L, B), then E2_1, E2_2, E2_3 and E3, each with
// its keys first (whole numbers in range, each once) and then the values of the rows the
// method reads (a beam: direction 0, ends 0 and 1, E3's X, P and MX; a plate: both
// directions, four corners, and Y and MY too). A point load lies on the strip: X from 0 to
// E2.L, a plate's Y from 0 to E2.B. A Null, or a value whose row is missing, reads as 0 and
// is tested as 0, except where a value is required (the bending stiffness the method reads):
// there it is missing. A text is no number, whatever it spells. Last, once every value is a
// number, a strip of stiffness 0 under a load that bends it (store/bending.h), named by the
// stiffness and the load. None for a sound set.
std::optional<InputField> checkStoredInput(const StoredInput& s);

// A value of a checked set as the computation takes it: 0 for a Null or a missing row.
float storedNumber(const vb::Variant& v);

} // namespace store
