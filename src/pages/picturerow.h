#pragma once
// The G0 row of a picture of the active set: its view and axes, keyed by the picture's
// number (IDOBJEKT).
#include "platform/vb/variant.h"
#include "store/clsdaten.h"

#include <cstdint>

namespace pages {

inline store::Selection pictureRow(int16_t picture)
{
    return store::Selection(QStringLiteral("IDOBJEKT"), vb::Variant(picture));
}

} // namespace pages
