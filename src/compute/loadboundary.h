#pragma once
// Where a point load lies against the section boundaries of a strip. Its position and the
// strip's length are Singles of decimals as typed, so a position typed on a boundary is
// stored a rounding off it, and one typed a little beside it may be stored as the same
// Single. Near the end of a strip that rounding is coarser than near its start: a load and
// its mirror image are judged alike only when both are judged at the coarser one.

namespace compute {

struct BoundarySide {
    int j = 0;    // the boundary nearest to the position, 0 .. IT (0 and IT are the ends)
    int side = 0; // -1 left of it, 0 on it, 1 right of it; at an end, towards its section
};

// The boundary nearest to a position in [0, length] on a strip of IT sections, and the
// position's side of it. The position is on boundary j when it is the Single that j·ℓ/IT
// typed as a decimal is stored as (in exact decimals where they end), or when, nearer to
// the start than to the end, its mirror image ℓ − position would be that Single of boundary
// IT − j. So a position is on a boundary within half a rounding of the larger of position
// and ℓ − position, the same for a load and its mirror image; beside it, the side is judged
// against the same Single. The length ℓ is read as the shortest decimal that reads back as
// its Single, or as any decimal of at most three places that does (a length of a million
// metres keeps no three places in a Single).
BoundarySide nearestBoundary(float position, float length, int IT);

} // namespace compute
