#pragma once
// The input set a new drawing object starts on.
#include <cstdint>

namespace draw2d {

// The ID of the first E1 row with AKT true on the working copy, 0 when there is none or no
// working copy is open. A failing query raises to the caller.
int32_t activeInputSet();

} // namespace draw2d
