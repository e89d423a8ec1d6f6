#pragma once
// The structure view of a beam (picture 111): what a first drawing stores, the load
// scales, and the figures of the view in world units (metres), in drawing order. The
// drawing onto an engine lives in the page; everything here is plain data.
#include "draw2d/geometry.h"
#include "pages/input/pagedata.h"
#include "store/loadscales.h"

#include <cstdint>
#include <vector>

namespace store { class clsDATEN; }

namespace pages::input {

// Millimetres of drawing per unit of each load (E4).
using Scales = store::LoadScales;

// The layer switches E4.BO0..BO4; a layer is drawn only at exactly 1.
struct Layers {
    int16_t BO0 = 0; // distributed load
    int16_t BO1 = 0; // point loads and moments
    int16_t BO2 = 0; // bedding modulus
    int16_t BO3 = 0; // section boundaries
    int16_t BO4 = 0; // edge loads and moments
};

Layers readLayers(store::clsDATEN& E4);

// The scales of a first drawing (store::firstDrawingScales) from the page's copy of the set:
// a beam's two ends K 0 and 1, a plate's corners.
Scales firstBeamScales(const PageData& p);

// The stored view of a beam's first drawing (G0 row 111), written through the page's
// G0 accessor: both axes normal, margins 10/10/10/60 mm, free scales computed by the
// engine, and OZ 0 so that the row is recognised as a beam's from then on.
void writeBeamViewDefaults(store::clsDATEN& G0);

// The scales of the beam view left to the engine (MX, MY 0), as on a first drawing: they
// follow the bounds, which every drawing takes from the beam as stored then.
void freeBeamViewScales(store::clsDATEN& G0);

// The engine's axis tables of the beam view.
draw2d::geo::AxisTables beamAxisX();
draw2d::geo::AxisTables beamAxisY();

// A straight stroke; LAGEPFEIL 1 puts an arrowhead at (x1, y1).
struct Stroke {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int16_t LAGEPFEIL = 0;
    bool operator==(const Stroke&) const = default;
};

// TRAPEZLAST: the trapezoid of a load or bedding between the base line (y0, y1) and the
// ordinates s0, s1 times F: its top line, then n + 1 evenly spaced arrows from the top
// down (or up) to the base. n 0 raises division by zero.
std::vector<Stroke> TRAPEZLAST(float x0, float x1, float y0, float y1, float s0, float s1, float F,
                               int16_t n);

// One figure of the beam view with its pen (colour, width in mm; 0 the thinnest).
struct Figure {
    enum Kind { Line, Arc } kind = Line;
    int32_t colour = 0;
    float width = 0;
    Stroke line;                                  // Line
    float XM = 0, YM = 0, R = 0, AL1 = 0, AL2 = 0; // Arc, world units, radians
    bool BOKREISP = false;                        // Arc as clipped chords
    int16_t LAGEPFEIL = 0;                        // Arc: 1 head at AL2, 2 at AL1
};

// What an edge value is in the computation (compute/strip.cpp), per metre of the edge: a
// point load P (positive downwards, as E3.P) and a point moment M (in the sense of E3.MX) at
// that edge. A positive Q0 lifts the start edge, a positive QN pushes the end edge down; M0
// turns as a point moment of its own sign, MN as one of the opposite sign. Both views draw
// each edge value as the symbol of this point load and point moment.
struct EdgePoint {
    float P = 0, M = 0;
};
EdgePoint startEdgePoint(float Q0, float M0);
EdgePoint endEdgePoint(float QN, float MN);

// The arrowhead (KREIS's LAGEPFEIL) of a point moment's upper half circle in the beam view:
// at its 0 end (2) for a positive moment, at its 180° end (1) for a negative one.
int16_t pointMomentHead(float M);

// The beam axis and the switched-on layers in drawing order. Load ordinates are value ·
// scale · MY (MY: the view's world units per millimetre of height), so a load is drawn
// value · scale millimetres high, as the legend states.
std::vector<Figure> beamFigures(const PageData& p, const Layers& bo, const Scales& s, float MY);

} // namespace pages::input
