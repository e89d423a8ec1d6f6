#pragma once
// Whether a point load lies on a section boundary when its position and the strip's length
// are read as the decimals they were typed as. Both are stored as Singles, and a position
// typed as j·ℓ/IT often lies a rounding off every Single the sections give for that
// boundary; in decimal arithmetic it lies on it exactly.

namespace compute {

// The boundary j (1 .. IT−1) whose decimal j·length/IT, typed into the input form, is stored
// as the Single position; 0 when the position is no such boundary. The length is read as the
// shortest decimal that reads back as its Single, or any decimal of at most three places
// that does (a length of a million metres keeps no three places in a Single).
int decimalBoundary(float position, float length, int IT);

} // namespace compute
