#pragma once
// The load scales of a set's structure view (E4 KMAL, SPMP, BM, RM: millimetres of drawing
// per kN of point load, per kN/m² of distributed load, per MN/m³ of bedding modulus and per
// kN/m of edge load) as the program sets them itself from the loads. The structure view's
// first drawing takes them, and so does every save of the set from the input form: loads
// changed there are never drawn at the scales of earlier ones, which could put a point load
// far off its picture or shrink it to a dot.
#include <span>
#include <vector>

namespace store {

class clsDATEN;
struct StoredInput;

struct LoadScales {
    float KMAL = 0; // per kN of point load
    float SPMP = 0; // per kN/m² of distributed load
    float BM = 0;   // per MN/m³ of bedding modulus
    float RM = 0;   // per kN/m of edge load
};

// What the scales are taken from: the bedding moduli and distributed loads of the beam's
// two ends or the plate's four corners, every point load, and the size of each edge force
// (a beam's start and end, a plate's of both directions).
struct ScaledLoads {
    bool plate = false;
    std::vector<float> KM, P, pointLoads, edgeForces;
};

// A beam draws its largest distributed load and bedding modulus 15 mm long, its largest
// point and edge load 20 mm; a plate each largest value 10 mm. Only a positive value is a
// largest one; without one, 10 counts. Each scale within the limits of scaleFits.
LoadScales firstDrawingScales(const ScaledLoads& loads);

// The loads of a stored set as the scales take them (the set as the computation reads it).
ScaledLoads scaledLoads(const StoredInput& s);

LoadScales readLoadScales(clsDATEN& E4);
// False after the accessor's box when a scale cannot be written.
bool writeLoadScales(clsDATEN& E4, const LoadScales& s);

// A load scale as E4 holds it, of either sign: its size from 10 / 1e38 up to 10 / 0.01 mm
// per unit. 0.01 is the finest value the legend states with its two decimals (a finer one
// shows as 0); beyond these limits a scale either draws the loads far off the picture or
// states no number.
bool scaleFits(float scale);
// A scale the program sets itself, brought within the limits.
float scaleWithinLimits(float scale);

} // namespace store
