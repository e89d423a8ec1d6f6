#pragma once
// The geometric core of the 2D drawing object as pure functions, in single precision as
// the drawing object computes: world <-> device millimetres, line clipping, arrowheads,
// directions, the axis division and the scale fitting. Errors raise vb::RtError.
#include <cstdint>
#include <optional>
#include <vector>

namespace draw2d {

// What places a diagram on its device (all mm unless world values are named).
struct Diagram {
    float EXDL = 0, EYDO = 0;       // picture offset on the device
    float ELX = 0, ELY = 0;         // picture size
    int16_t OX = 0, OY = 0;         // 1: x to the right / y upwards; else reversed
    float RL = 0, RR = 0, RO = 0, RU = 0; // margins of the diagram area
    float XMIN = 0, XMAX = 0, YMIN = 0, YMAX = 0; // world bounds
    float MX = 0, MY = 0;           // world units per mm
    float MYMX = 0;                 // required MY / MX, 0 or less: none
    float XVERSCHIEBUNG = 0, YVERSCHIEBUNG = 0; // scroll offsets
};

namespace geo {

// World to device mm, one coordinate each (a scale of 0 raises a division error).
float koordX(const Diagram& d, float X);
float koordY(const Diagram& d, float Y);
// Device mm to world (linear values; the caller raises to the power of ten).
float koordInvX(const Diagram& d, float XP);
float koordInvY(const Diagram& d, float YP);

// Linear interpolation Y2 - (Y2 - Y1) * (X2 - X) / (X2 - X1); with X1 = X2 it shows
// "Division durch Null!" (title "LININT", OK only) and returns 0.
float LININT(float X1, float X2, float X, float Y1, float Y2);
// B when A >= B, else A.
inline float MINIMUM(float A, float B) { return A >= B ? B : A; }

// Direction of the vector (X1, Y1) -> (X2, Y2) in radians, [0, 2 pi).
float WINKEL(float X1, float Y1, float X2, float Y2);

struct ClipBox {
    float L, T, R, B; // T above B (smaller y)
};
// The clip box of a picture: the diagram area, or with wholePicture the picture.
ClipBox clipBox(const Diagram& d, bool wholePicture);

struct Segment {
    float x1, y1, x2, y2;
    bool filledBox = false; // a filled rectangle with these corners (colour given)
    bool operator==(const Segment&) const = default;
};
// The part of the segment that LINIE draws; nothing when it lies outside. With a colour
// the ends are only clamped and the result is a filled box.
std::optional<Segment> clipLine(const ClipBox& box, float XP1, float YP1, float XP2, float YP2,
                                bool withColour);

// The three strokes of the arrowhead at (XP2, YP2) of the segment from (XP1, YP1):
// tip-A, tip-C, A-C (not yet clipped).
struct Arrowhead {
    float tipX, tipY, ax, ay, cx, cy;
};
Arrowhead PFEIL(float XP1, float YP1, float XP2, float YP2);

// Where a text of width W and height H, turned by an angle with cosine c and sine s, starts
// so that ARX 0, 1, 2 puts its start, middle or end and ARY 0, 1, 2 its top, middle or
// bottom at (X, Y), y growing downwards.
struct Point {
    float x, y;
};
Point textStart(float X, float Y, float W, float H, float c, float s, int16_t ARX, int16_t ARY);
// Whether the anchor (X, Y) of such a text lies strictly inside the box shrunk on each side
// by the part of the text beyond the anchor there; both directions shrink by the cosine, as
// text has always been kept inside its picture.
bool textFits(const ClipBox& box, float X, float Y, float W, float H, float c, int16_t ARX, int16_t ARY);
// Where the anchor of such a text must go for the whole turned text to lie inside the box:
// where it is when it does; else slid along the text's own direction, so that it stays beside
// what it labels; else moved the least way across. None when the text is wider or higher on
// the page than the box.
std::optional<Point> anchorInside(const ClipBox& box, float X, float Y, float W, float H, float c,
                                  float s, int16_t ARX, int16_t ARY);

// Base-10 logarithm for x > 0, else 0.
float LOG10(float x);

// The five axis tables of one axis (numbers as the page hands them over).
struct AxisTables {
    std::vector<double> MIN, DIFF, IT, GIT, ZL;
};

// The result of dividing one axis.
struct AxisDivision {
    std::vector<float> T; // ticks (logarithms on a logarithmic axis)
    std::vector<float> G; // grid values, logarithmic axis only
    int16_t IT = 0;       // interval count
    int16_t NG = 0;       // last grid index, logarithmic axis only
    int16_t GIT = 0;      // grid step in ticks
    int16_t ZL = 0;       // label step in ticks
};

// Divides one axis: SKT 0 linear, 1 logarithmic, other: only the data bounds. MIN and MAX
// are read and replaced; data holds at least one value.
void ACHSTEILUNG(int16_t NR, bool BOMIN, bool BOMAX, int16_t SKT, const std::vector<float>& data,
                 float& MIN, float& MAX, AxisDivision& out, const AxisTables& tables);

// Fits the scales that are 0 and couples them by MYMX.
void MASSSTAB(float& XMIN, float& XMAX, float& YMIN, float& YMAX, float& ELX, float& ELY,
              float& RL, float& RR, float& RU, float& RO, float& MYMX, float& MX, float& MY);

// Element i of an array, raising the runtime's error 9 outside it.
float element(const std::vector<float>& v, int i);

// Single-precision division with the runtime's errors (11, or 6 for 0 / 0 and overflow).
float divide(float a, float b);

} // namespace geo
} // namespace draw2d
