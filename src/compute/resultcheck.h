#pragma once
// Whether the stored results of an input set are the results of that input as it is stored
// now: the set's totals row, one row per section, strip boundary, line point and grid point,
// each holding what a run of the input gives. Plain data in, the faults found out; the
// caller words them.
#include "compute/run.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace compute {

// The rows of one result table, keyed (K, I1) for the strip tables and (I1, I2) for the
// grid, each with the table's value columns in the order of its Row type; a Null is NaN.
struct ResultRows {
    explicit ResultRows(int columns) : columns(columns) {}
    int columns;
    std::vector<std::array<int32_t, 2>> keys;
    std::vector<float> values; // columns per row

    size_t size() const { return keys.size(); }
    void add(int32_t k1, int32_t k2, std::initializer_list<float> row);
    float value(size_t row, int column) const { return values[row * size_t(columns) + size_t(column)]; }
};

// The results of one input set: its A1 totals and the four result tables.
struct ResultSet {
    int headers = 0; // rows of A1
    float SP = kUnset, SPS = kUnset;
    ResultRows A2_1{6}, A2_2{3}, A2_3{3}, A3{9};
};

struct ResultFault {
    enum Kind {
        NoHeader,     // no A1 row: the set was never computed, or its computation failed
        Uncomputable, // the input as stored cannot be computed
        Missing,      // a row the results need is not there
        Duplicate,    // more than one row for one key
        Empty,        // a Null where the run gives a value
        Differs,      // a value other than the run gives (the input changed since)
        Stray,        // a row at a key the input has no place for
    };
    Kind kind;
    QString table;      // "A1", "A2_1", "A2_2", "A2_3", "A3"; empty for Uncomputable
    int32_t k1 = 0, k2 = 0; // the first row concerned (-1 -1: not known)
    QString column;     // Empty, Differs: the first column concerned
    int64_t rows = 1;   // rows of the table with this fault
    QString cause = {}; // Uncomputable: the first box of the run that refused it, if any
};

// The results a run of the input gives, computed in memory; each box of the run is taken
// as answered OK, as for results that were stored. None when the input cannot be computed;
// then *cause, when given, holds the first box's text (the run's refusal in words).
std::optional<ResultSet> resultsOf(const InputSet& in, QString* cause = nullptr);

// The stored results against those expected, one fault per table and kind. Rows beyond the
// last section of a direction, or beyond the grid, are left over from a computation with
// more sections; no page reads them, and they are not counted as faults.
std::vector<ResultFault> compareResults(const ResultSet& expected, const ResultSet& stored);

// Both in one: the faults of the stored results of input in. A plate's grid of more than a
// million points beyond the rows stored gives one Missing fault at once.
std::vector<ResultFault> checkResults(const InputSet& in, const ResultSet& stored);

// The stored results of input set id. Raises when a table cannot be read, for a key that is
// no whole number (a fraction, any text) and for a value held as text (a run stores none,
// even "&HA" or "10d0" that the program's own reading takes for a number), naming its table,
// column and value, e.g. "A2_3.Q = "abc" (K = 0, I1 = 2) ist keine Zahl".
ResultSet readStoredResults(db::Connection& c, int32_t id);

} // namespace compute
