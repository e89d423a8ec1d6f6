#pragma once
// A picture whose data hold a number without digits (infinite or NaN, as a damaged or
// hand-edited database may store) can draw nothing sound of it, and every drawing step
// would fail on it again, each drawing member with a box of its own. So a picture checks
// the data it draws first: the overflow is reported once, in the picture's own box, and
// the picture is left whatever the answer.
#include "draw2d/tabelle.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace vb { class ErrorScope; }

namespace pages {

// Raise the overflow error when a value is infinite or NaN; cells that hold no number pass.
void requireFinite(std::initializer_list<float> values);
void requireFinite(const std::vector<float>& values);
void requireFinite(const draw2d::TABELLENDATEN& cells);

// Runs check under sc: true when it passes; when it raises, sc's box and false.
[[nodiscard]] bool dataDrawable(vb::ErrorScope& sc, const std::function<void()>& check);

} // namespace pages
