#pragma once
// The bounds and ranges of an axis in metres, as both report pages set them on their
// drawing objects (a beam's length, a plate's x and y) and the diagram options offer them:
// even numbers up to 40, then tens up to 80, then 1, 2 and 5 times the powers of ten up to
// the longest length the input form takes.
#include "pages/axislist.h"

#include <vector>

namespace pages {

// The longest length, in metres, that the input form takes.
constexpr double kLongestLength = 1e6;

std::vector<double> metreBounds();
// The bounds without the 0: every axis length the bounds allow.
std::vector<double> metreRanges();

} // namespace pages
