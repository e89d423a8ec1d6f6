#pragma once
// A flag of a project table as it is read (A1.BONEU): the program stores True and False as
// numbers, and a typed read takes any number, and a text that spells a truth value, as one.
// A text or blob that no read takes (a foreign tool's) is refused naming table, column and
// value, e.g. "A1.BONEU = BLOB (1 Byte) ist keine Zahl", not with a bare type mismatch.
#include "platform/vb/variant.h"

#include <QString>
#include <optional>

namespace store {

// The flag a read value holds; none for Null or Empty, whose meaning is the reader's.
std::optional<bool> storedFlag(const QString& table, const QString& column, const vb::Variant& read);

} // namespace store
