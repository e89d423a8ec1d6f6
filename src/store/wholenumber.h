#pragma once
// A whole number of a project table as it is stored: a key (ID, K, I1, I2, IDOBJEKT ...) or
// a count (IT). SQLite keeps a value's own type whatever the column says, so a foreign tool
// can leave a fraction or a text where the program writes whole numbers: compared as
// stored, "10" sorts before "2" and 1.5 matches no row, and a conversion would silently
// round to another row. Readers take such numbers through here, or refuse them naming
// table, column and value, e.g. "E3.I1 = 1.5 ist keine ganze Zahl".
#include "platform/vb/rterror.h"
#include "platform/vb/variant.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace store {

// The whole number a stored value holds: an integer, or a real without a fraction (one
// beyond 64 bits held at the nearest end: beyond every key). None for Null, for a fraction
// and for any text, even "10": the program never stores these as text, and SQLite would
// compare such a text as text.
std::optional<int64_t> wholeNumber(const vb::Variant& stored);

// A stored value as the messages name it: a number as SQL writes it, in its shortest form,
// a text in quotes, Null, a blob by its size.
QString storedText(const vb::Variant& stored);

// The refusal of a stored value that is no whole number: error 94 for Null, 13 otherwise.
vb::RtError notWholeNumber(const QString& table, const QString& column, const vb::Variant& stored);
// The refusal of a whole number outside lo .. hi: error 9.
vb::RtError outOfRange(const QString& table, const QString& column, int64_t value, int64_t lo, int64_t hi);
vb::RtError outOfRange(const QString& table, const QString& column, const vb::Variant& stored, int64_t lo, int64_t hi);

// A stored key of a row that may have none: nothing for a Null, the whole number otherwise;
// raises the refusal of one that is no whole number.
std::optional<int64_t> keyOrNull(const QString& table, const QString& column, const vb::Variant& stored);

// The stored value as a whole number in lo .. hi; raises the refusal otherwise.
int64_t wholeNumberIn(const QString& table, const QString& column, const vb::Variant& stored, int64_t lo, int64_t hi);

// An input set's number E1.ID as stored (read through an expression without a declared type,
// "+[ID]", so that the column's type does not round it); raises the refusal of a fraction and
// of a number below 1, which the program never gives a set.
int32_t setId(const vb::Variant& stored);

} // namespace store
