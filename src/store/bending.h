#pragma once
// Which loads need the bending stiffness of their strip. A strip of stiffness 0 keeps of its
// curvature conditions only the moments at its section boundaries, which they make alternate
// in sign: a moment brought onto the strip is passed on to its far end as shears and soil
// pressures of alternating sign, and no sound result exists. A moment is brought by a point
// moment of the strip's direction and by the edge moments and edge forces of the strip's own
// edge row (an edge force acts on the end section with a lever of half a section). Vertical
// point loads, distributed loads and a plate's edge forces of the other direction are loads
// per section: each spring carries its own, with or without stiffness.
// The input form tests what is typed with this, the stored input's check what is stored.
#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

namespace store {

// What the rule reads of an input set, as the computation takes it (blank is 0).
struct BendingInput {
    bool plate = false;
    float EI[2] = {0, 0}; // per strip: K 0 a beam or a plate's x strip, K 1 a plate's y strip
    struct Edge {
        float Q0 = 0, M0 = 0, QN = 0, MN = 0;
    } edge[2]; // per strip, its own edge row; a beam reads that of K 0 only
    struct Point {
        float MX = 0, MY = 0;
    };
    std::vector<Point> points; // the point moments, in the order the caller names them
};

// A load that bends a strip of stiffness 0.
struct UnbentLoad {
    enum Kind { PointMoment, Q0, M0, QN, MN };
    int K = 0; // the strip, the row of its stiffness
    Kind kind = PointMoment;
    std::size_t point = 0; // PointMoment: its place in BendingInput::points
    float value = 0;

    // The column that holds the load: "MX" (K 0) or "MY" (K 1) of a point load, else the
    // edge row's "Q0", "M0", "QN" or "MN".
    QString column() const;
};

// The first load, strip by strip (a beam's one, a plate's x strip then its y strip), its
// edge row before its point moments, that is not 0 on a strip whose stiffness is 0. None
// when every strip without stiffness carries only loads per section.
std::optional<UnbentLoad> loadWithoutStiffness(const BendingInput& in);

} // namespace store
