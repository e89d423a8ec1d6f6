#pragma once
// Lists of nice axis values continued past their last entry by 1, 2 and 5 times the powers
// of ten, so that an axis fitted from such a list reaches any value up to a given end. The
// entries a list had keep their places: a dialog may have stored an index into it.
#include <vector>

namespace pages {

// Ascending values continued up to upTo inclusive.
std::vector<double> continuedTo(std::vector<double> values, double upTo);

// A list of bounds about 0 (negatives, maybe 0, positives) continued at both ends, so that
// its magnitudes reach upTo. Ascending, so the negative continuation stands before the
// list's entries, which keep their order.
std::vector<double> continuedBothWaysTo(const std::vector<double>& values, double upTo);

} // namespace pages
