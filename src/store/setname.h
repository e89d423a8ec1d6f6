#pragma once
// How the headless tools name an input set in their messages.
#include <QString>
#include <cstdint>

namespace db {
class Connection;
}

namespace store {

// input set "KEN" (ID n), from the set's first E1 row; input set ID n where the KEN cannot be
// read (no row, no text, a damaged table). In German (any language but 1) Datensatz "KEN"
// (ID n). Never raises.
QString setName(db::Connection& c, int32_t id, int sprache);

} // namespace store
