#pragma once
// The bounds of an axis in metres, as both report pages set them on their drawing objects
// (a beam's length, a plate's x and y): even numbers up to 40, then tens up to 80.
#include <vector>

namespace pages {

std::vector<double> metreBounds();

} // namespace pages
