#pragma once
// The section model of one strip: a beam, or the x or y strip of a plate. The strip of
// length ℓ is cut into IT equal sections, each with one spring, one lumped load and one
// lumped moment at its midpoint; shears and moments act at the section boundaries.
// Unknowns per section: spring force R_i, deflection w_i, and at the inner boundaries
// shear Q_i and moment M_i; equations per section: spring law, vertical forces,
// moments, and for the inner sections the curvature condition.
#include "compute/gauss.h"

#include <cstdint>
#include <vector>

namespace compute {

struct PointLoad {
    float P = 0;        // vertical force
    float position = 0; // along the strip
    float moment = 0;   // the strip's own point moment (MX for x, MY for y)
};

struct StripInput {
    int16_t IT = 0;
    float length = 0;  // ℓ: L for a beam and the x strip, B for the y strip
    float width = 0;   // the strip's width: B for a beam and the x strip, L for the y strip
    float EI = 0;      // bending stiffness as entered
    float ks = 0, ke = 0; // bedding at start and end, times 1000 and the width
    float ps = 0, pe = 0; // distributed load at start and end, times the width
    float Q0 = 0, M0 = 0, QN = 0, MN = 0; // edge loads per metre as entered
    int K = 0;            // the strip's direction (0 beam or x strip, 1 y strip), naming its values
    bool plate = false;
    float Q0other = 0, QNother = 0; // plate: the other direction's edge forces per metre
    std::vector<PointLoad> loads;
};

// Lower and upper bandwidth of the strip's matrix.
constexpr int kLower = 5;
constexpr int kUpper = 3;

// The sections a point load at position p reaches on a strip of length ℓ cut into IT
// sections: inside a section, that section; on the boundary between two sections
// (loadboundary.h), both, each with half of the load; at either end of the strip, the end
// section; none outside [0, ℓ].
struct LoadSections {
    int first = -1;  // the section that takes the load, -1 for none
    int second = -1; // on a boundary: the section to the right, taking half as first does
};
LoadSections sectionsOf(float position, float length, int IT);

class Strip {
public:
    // Sections, midpoints, lumped loads, springs and the total load SP.
    // Boxes go to boxes, else to the message service. A value that no Single holds is
    // Unresolved (unresolved.h), named as the results name it.
    explicit Strip(const StripInput& input, vb::MessageService* boxes = nullptr);

    // The equations of the strip, 4·IT − 2 of them.
    void assemble(BandMatrix& A, std::vector<double>& rhs) const;

    // Assembles, solves and unpacks. False when the solver failed; the
    // "Fehler in der Prozedur GAUSS" box has then been shown. A result that no Single holds
    // is Unresolved.
    bool solve();

    int16_t IT = 0;
    float dx = 0;
    float EI = 0;        // times 1000
    float Q0 = 0, QN = 0, M0 = 0, MN = 0; // scaled by the edge length
    float SP = 0;
    double magnitude = 0; // the loads' magnitudes summed, each edge force on its own
    double summed = 0;    // the magnitudes of the terms SP sums, the scale of its roundings
    double carried = 0;   // SP without the point loads that reach no section
    std::vector<float> x, F, Mp, s; // per section
    std::vector<float> R, w;        // results per section
    std::vector<float> Q, M;        // results per boundary 0..IT

    int N() const { return 4 * IT - 2; }

private:
    int K_;
    vb::MessageService* boxes_;
};

} // namespace compute
