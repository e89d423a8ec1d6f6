/*
 * Turns diagram values into page positions and back, cuts lines at a frame, divides axes and
 * places text in a box. MASSSTAB yields the scales in value units per page unit; koordX and koordY
 * divide by them, their inverses multiply. ACHSTEILUNG first settles the bounds from the data and
 * the tables, then derives marks and grid from them. No state is kept between calls: results come
 * back as return values or through reference parameters, and a bad table index or an overflow is
 * raised to the caller.
 */
#include "draw2d/geometry.h"

#include "platform/vb/messages.h"
#include "platform/vb/rterror.h"
#include "platform/vb/runtime.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace draw2d::geo {

namespace {

double entry(const std::vector<double>& table, long i)
{
    if (i < 0 || i >= static_cast<long>(table.size()))
        vb::raise(vb::err::Subscript);
    return table[static_cast<size_t>(i)];
}

int16_t toInteger(double v)
{
    // 2.5 gives 2 and 3.5 gives 4; 32767.5 rounds to 32768 and so overflows.
    double r = std::nearbyint(v); // halves to even
    if (!(r >= -32768 && r <= 32767)) // NaN overflows too
        vb::raise(vb::err::Overflow);
    return static_cast<int16_t>(r);
}

long upper(const std::vector<double>& table)
{
    if (table.empty())
        vb::raise(vb::err::Subscript);
    return static_cast<long>(table.size()) - 1;
}

// Powers of ten as the division compares them: computed in double, compared as Single.
float pow10f(int e) { return static_cast<float>(std::pow(10.0, e)); }

// The smallest e from -10 to 10 with 10^e > minimum, 11 when there is none.
int firstDecadeAbove(float minimum)
{
    // Strictly above: a minimum of 0.5 gives 0, but a minimum of 1 gives 1, so that the mark for
    // log MIN is not repeated as a decade.
    for (int e = -10; e <= 10; ++e)
        if (pow10f(e) > minimum)
            return e;
    return 11;
}

// The number of consecutive e = e1, e1 + 1, ... up to 10 with 10^e <= maximum.
int decadesUpTo(int e1, float maximum)
{
    // With e1 = 11 the loop does not run, and the axis keeps just its two end marks.
    int count = 0;
    for (int e = e1; e <= 10 && pow10f(e) <= maximum; ++e)
        ++count;
    return count;
}

// Marks in decades: log MIN, every whole decade from e1 that MAX reaches, log MAX. Gives
// the index of the last mark.
int16_t decadeMarks(std::vector<float>& marks, float MIN, float MAX, int e1)
{
    // MIN 2 and MAX 300 give e1 = 1 and two decades, so n = 3 and the marks are log 2, 1, 2, log
    // 300.
    const int n = 1 + decadesUpTo(e1, MAX);
    marks.assign(static_cast<size_t>(n) + 1, 0.0f);
    marks[0] = LOG10(MIN);
    for (int j = 1; j <= n - 1; ++j)
        marks[j] = static_cast<float>(e1 + j - 1);
    marks[n] = LOG10(MAX);
    return static_cast<int16_t>(n);
}

// A table entry as the bounds and ranges it gives are held: a Single. A bound or range
// read back from the Singles it was stored as then compares equal to its entry, also where
// the entry has no exact Single (0.1, 5E+15), so a redrawn axis keeps its range class.
float entryAt(const std::vector<double>& table, long i)
{
    // Unlike entry(), this does not check the index. Callers take upper() first, which raises on
    // an empty table, and stay between 0 and its result.
    return static_cast<float>(table[static_cast<size_t>(i)]);
}

void roundMinDown(float& minimum, const std::vector<double>& MIN, bool clamp)
{
    long U = upper(MIN);
    if (clamp && minimum < entryAt(MIN, 0)) {
        minimum = entryAt(MIN, 0);
        return;
    }
    // Intervals are closed below and open above, so a bound that is already an entry stays: with
    // entries 0, 5, 10 both 5 and 7 give 5. A value outside the table is left alone here.
    for (long i = 1; i <= U; ++i) {
        if (entryAt(MIN, i - 1) <= minimum && minimum < entryAt(MIN, i)) {
            minimum = entryAt(MIN, i - 1);
            return;
        }
    }
}

void roundMaxUp(float& maximum, const std::vector<double>& MIN, bool clamp)
{
    long U = upper(MIN);
    if (clamp && maximum > entryAt(MIN, U)) {
        maximum = entryAt(MIN, U);
        return;
    }
    // The mirror image, open below and closed above: with entries 0, 5, 10 a maximum of 5 stays
    // and 7 gives 10.
    for (long i = 1; i <= U; ++i) {
        if (entryAt(MIN, i - 1) < maximum && maximum <= entryAt(MIN, i)) {
            maximum = entryAt(MIN, i);
            return;
        }
    }
}

} // namespace

float element(const std::vector<float>& v, int i)
{
    if (i < 0 || i >= static_cast<int>(v.size()))
        vb::raise(vb::err::Subscript);
    return v[static_cast<size_t>(i)];
}

float divide(float a, float b)
{
    return vb::divideSingle(a, b);
}

float koordX(const Diagram& d, float X)
{
    // With a base of 10, XMIN 0 and MX 2, X = 6 lies at 10 + 6 / 2 = 13. For an OX other than 1
    // the axis runs the other way, with XMAX at the base.
    float base = d.EXDL + d.XVERSCHIEBUNG + d.RL;
    if (d.OX == 1)
        return vb::checkedSingle(base + divide(X - d.XMIN, d.MX));
    return vb::checkedSingle(base + divide(d.XMAX - X, d.MX));
}

float koordY(const Diagram& d, float Y)
{
    // Page y grows downwards, so OY = 1 puts YMAX at the base and smaller values below it.
    float base = d.EYDO + d.YVERSCHIEBUNG + d.RO;
    if (d.OY == 1)
        return vb::checkedSingle(base + divide(d.YMAX - Y, d.MY));
    return vb::checkedSingle(base + divide(Y - d.YMIN, d.MY));
}

float koordInvX(const Diagram& d, float XP)
{
    // Solves the same branch of koordX for X: 13 gives 2 * (13 - 10) + 0 = 6. Multiplying means
    // that a scale of 0 raises no division error here.
    if (d.OX == 1)
        return vb::checkedSingle(d.MX * (XP - d.EXDL - d.XVERSCHIEBUNG - d.RL) + d.XMIN);
    return vb::checkedSingle((d.EXDL + d.XVERSCHIEBUNG + d.RL - XP) * d.MX + d.XMAX);
}

float koordInvY(const Diagram& d, float YP)
{
    // The test on OY must stay the same as in koordY, or a value taken to the page and back comes
    // out mirrored.
    if (d.OY == 1)
        return vb::checkedSingle((d.EYDO + d.YVERSCHIEBUNG + d.RO - YP) * d.MY + d.YMAX);
    return vb::checkedSingle((YP - d.EYDO - d.YVERSCHIEBUNG - d.RO) * d.MY + d.YMIN);
}

float LININT(float X1, float X2, float X, float Y1, float Y2)
{
    if (X1 == X2) {
        vb::MsgBox(QStringLiteral("Division durch Null!"), vb::vbOKOnly, QStringLiteral("LININT"));
        return 0.0f;
    }
    // Counted back from the second point, so X = X2 gives exactly Y2. From (0, 0) to (10, 20), X =
    // 4 gives 20 - 20 * 6 / 10 = 8. X may lie outside the two points, which extends the line.
    return vb::checkedSingle(Y2 - (Y2 - Y1) * (X2 - X) / (X2 - X1));
}

float WINKEL(float X1, float Y1, float X2, float Y2)
{
    // These are the Single values of pi / 2 and pi written out as doubles, so the right angles
    // returned are the nearest Singles.
    constexpr double halfPi = 1.5707963705062866;
    constexpr double pi = 3.1415927410125732;
    float dx = X2 - X1;
    float dy = Y2 - Y1;
    // Handled apart because the quotient below would divide by 0. With y downwards, straight down
    // the page is pi / 2; two equal points give 0.
    if (dx == 0.0f) {
        if (dy > 0.0f)
            return static_cast<float>(halfPi);
        if (dy < 0.0f)
            return static_cast<float>(3 * halfPi);
        return 0.0f;
    }
    if (dy == 0.0f)
        return dx > 0.0f ? 0.0f : static_cast<float>(pi);
    // atan covers just the half turn with dx > 0. Towards (1, -1) it gives -pi / 4, which 2 pi
    // lifts to 7/4 pi; towards (-1, 1) it gives -pi / 4 too, and adding pi makes 3/4 pi.
    double a = std::atan(static_cast<double>(dy / dx));
    if (dx > 0.0f)
        return static_cast<float>(dy > 0.0f ? a : a + 2 * pi);
    return static_cast<float>(a + pi);
}

ClipBox clipBox(const Diagram& d, bool wholePicture)
{
    if (wholePicture)
        return {d.EXDL, d.EYDO, d.EXDL + d.ELX, d.EYDO + d.ELY};
    // The shifts XVERSCHIEBUNG and YVERSCHIEBUNG are left out on purpose of position: they move
    // the values under a frame that stays where it is.
    return {d.EXDL + d.RL, d.EYDO + d.RO, d.EXDL + d.ELX - d.RR, d.EYDO + d.ELY - d.RU};
}

std::optional<Segment> clipLine(const ClipBox& b, float XP1, float YP1, float XP2, float YP2,
                                bool withColour)
{
    const float L = b.L, R = b.R, T = b.T, B = b.B;
    float x1 = XP1, y1 = YP1, x2 = XP2, y2 = YP2;
    // The cases below rely on x1 <= x2, while y may still run either way. The result can therefore
    // run opposite to the line passed in, and callers must not take its first end for their start.
    if (x2 <= x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // With both ends beyond the same edge nothing can be visible. A line passing outside a corner
    // gets through this test and falls out at the end.
    if ((x1 < L && x2 < L) || (x1 > R && x2 > R) || (y1 < T && y2 < T) || (y1 > B && y2 > B))
        return std::nullopt;

    if (withColour) {
        Segment s{x1, y1, x2, y2, true};
        // One test per end is enough: x1 is the left end, and if it lay beyond R, x2 would too and
        // the line would be gone already. The y values below follow the same reasoning.
        if (s.x1 < L)
            s.x1 = L;
        if (s.x2 > R)
            s.x2 = R;
        if (y1 < y2) {
            if (s.y1 < T)
                s.y1 = T;
            if (s.y2 > B)
                s.y2 = B;
        } else {
            if (s.y1 > B)
                s.y1 = B;
            if (s.y2 < T)
                s.y2 = T;
        }
        return s;
    }

    auto inX = [&](float v) { return L <= v && v <= R; };
    auto inY = [&](float v) { return T <= v && v <= B; };

    if (x1 >= L && x2 <= R && inY(y1) && inY(y2))
        return Segment{x1, y1, x2, y2};

    if (x1 == x2) {
        float x = x1;
        // The case that crosses both edges must come first, since the tests for a single edge
        // would match it too. In a frame from 0 to 100, a line from -20 to 30 is cut to 0 to 30.
        if ((y1 <= T && y2 >= B) || (y1 >= B && y2 <= T))
            return Segment{x, T, x, B};
        if (y1 <= T && y2 >= T)
            return Segment{x, T, x, y2};
        if (y1 >= T && y2 <= T)
            return Segment{x, T, x, y1};
        if (y1 <= B && y2 >= B)
            return Segment{x, B, x, y1};
        if (y1 >= B && y2 <= B)
            return Segment{x, B, x, y2};
        return std::nullopt;
    }

    if (y1 == y2) {
        float y = y1;
        if (x1 <= L && x2 >= R)
            return Segment{L, y, R, y};
        if (x1 <= L)
            return Segment{L, y, x2, y};
        // The left end is inside here, and a line with both ends inside has already returned, so
        // the right end lies beyond R.
        return Segment{x1, y, R, y};
    }

    // Oblique: the crossings with the four edge lines, each computed when first needed.
    std::optional<float> cyL, cyR, cxT, cxB;
    // Crossings are kept because several cases ask for the same one. For T and B the roles of x
    // and y are exchanged. LININT gets no equal ends here, as vertical and horizontal lines have
    // returned.
    auto yL = [&] { if (!cyL) cyL = LININT(x1, x2, L, y1, y2); return *cyL; };
    auto yR = [&] { if (!cyR) cyR = LININT(x1, x2, R, y1, y2); return *cyR; };
    auto xT = [&] { if (!cxT) cxT = LININT(y1, y2, T, x1, x2); return *cxT; };
    auto xB = [&] { if (!cxB) cxB = LININT(y1, y2, B, x1, x2); return *cxB; };

    // Left entry.
    if (x1 <= L && L < x2 && inY(yL())) {
        // The other edge whose crossing lies on the frame is the exit, unless the line ends before
        // it. In a frame from 0 to 100 both ways, (-50, 0) to (150, 200) enters at (0, 50) and
        // leaves at (50, 100).
        const float sx = L, sy = yL();
        if (inX(xB()))
            return y2 >= B ? Segment{sx, sy, xB(), B} : Segment{sx, sy, x2, y2};
        if (inY(yR()))
            return x2 >= R ? Segment{sx, sy, R, yR()} : Segment{sx, sy, x2, y2};
        if (inX(xT()))
            return y2 <= T ? Segment{sx, sy, xT(), T} : Segment{sx, sy, x2, y2};
    }
    // Lower entry.
    if (((y1 < B && y2 >= B) || (y1 > B && y2 < B)) && inX(xB())) {
        const float sx = xB(), sy = B;
        if (inY(yR()))
            return x2 >= R ? Segment{sx, sy, R, yR()} : Segment{sx, sy, x2, y2};
        if (inX(xT())) {
            // The end with the smaller y is the upper one on the page; it closes the segment when
            // the line stops short of T.
            float ux = y1 < y2 ? x1 : x2, uy = y1 < y2 ? y1 : y2;
            return uy <= T ? Segment{sx, sy, xT(), T} : Segment{sx, sy, ux, uy};
        }
        // Lines entering through the left edge were taken by the first block, so here x1 is the
        // end inside the frame.
        if (inY(yL()))
            return Segment{sx, sy, x1, y1};
    }
    // Right entry.
    if (x1 < R && R <= x2 && inY(yR())) {
        const float sx = R, sy = yR();
        if (inX(xT()))
            return y1 <= T ? Segment{sx, sy, xT(), T} : Segment{sx, sy, x1, y1};
        // Lines that really cross the left or lower edge were handled above; these crossings lie
        // on the extension beyond x1, so the segment ends at x1.
        if (inY(yL()))
            return Segment{sx, sy, x1, y1};
        if (inX(xB()))
            return Segment{sx, sy, x1, y1};
    }
    // Upper entry.
    if (((y1 < T && y2 > T) || (y1 > T && y2 < T)) && inX(xT())) {
        const float sx = xT(), sy = T;
        if (inY(yL()))
            return Segment{sx, sy, x1, y1};
        if (inX(xB())) {
            // The end with the larger y is the lower one; had it passed B, the block for the lower
            // edge would have taken the line.
            float lx = y1 > y2 ? x1 : x2, ly = y1 > y2 ? y1 : y2;
            return Segment{sx, sy, lx, ly};
        }
        if (inY(yR()))
            return Segment{sx, sy, x2, y2};
    }
    // Reached by a line that passes a corner outside: its ends lie beyond different edges, but no
    // crossing is on the frame.
    return std::nullopt;
}

Arrowhead PFEIL(float XP1, float YP1, float XP2, float YP2)
{
    float s = 2.5f;
    const float beta = static_cast<float>(15 * 0.017453292); // 0.2617994
    // The angle looks from the tip back to the start, so that both strokes of the head, 15 degrees
    // to either side, lie along the shaft.
    float w = WINKEL(XP2, YP2, XP1, YP1);
    float dx = XP2 - XP1;
    float dy = YP2 - YP1;
    float d = static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
    // A short shaft gets a smaller head: a length of 3 gives strokes of 1.5, and at length 0 the
    // three points coincide.
    if (2 * s > d)
        s = d / 2;
    float wp = w + beta;
    float wm = w - beta;
    Arrowhead a;
    a.tipX = XP2;
    a.tipY = YP2;
    a.ax = static_cast<float>(XP2 + s * std::cos(static_cast<double>(wp)));
    a.ay = static_cast<float>(YP2 + s * std::sin(static_cast<double>(wp)));
    a.cx = static_cast<float>(XP2 + s * std::cos(static_cast<double>(wm)));
    a.cy = static_cast<float>(YP2 + s * std::sin(static_cast<double>(wm)));
    return a;
}

float LOG10(float x)
{
    if (x > 0.0f)
        return static_cast<float>(std::log(static_cast<double>(x)) / std::log(10.0));
    // Zero and negative values give 0 instead of an error; the marks with m = 0 in ACHSTEILUNG
    // depend on this.
    return 0.0f;
}

void ACHSTEILUNG(int16_t NR, bool BOMIN, bool BOMAX, int16_t SKT, const std::vector<float>& data,
                 float& MIN, float& MAX, AxisDivision& out, const AxisTables& t)
{
    if (data.empty())
        vb::raise(vb::err::Subscript);
    // With NR 1 or -1 the search starts afresh from the data. Otherwise it starts from the bounds
    // passed in and can only widen them, so a call with further data extends the same range.
    const bool fromData = NR == 1 || NR == -1;
    if (BOMIN) {
        if (fromData)
            MIN = data[0];
        for (float v : data)
            if (v < MIN)
                MIN = v;
    }
    if (BOMAX) {
        if (fromData)
            MAX = data[0];
        for (float v : data)
            if (v > MAX)
                MAX = v;
    }

    if (SKT == 0) {
        if (BOMIN)
            roundMinDown(MIN, t.MIN, true);
        if (BOMAX)
            roundMaxUp(MAX, t.MIN, true);
        long V = upper(t.DIFF);
        // The range in Single, as its bounds are held, against the entries as Singles.
        float d = MAX - MIN;
        // Limiting d to the first and last entries guarantees that the search below finds a range.
        if (d <= entryAt(t.DIFF, 0))
            d = entryAt(t.DIFF, 0);
        if (d >= entryAt(t.DIFF, V))
            d = entryAt(t.DIFF, V);
        long k = 0;
        // Stops at the smallest range that holds d: with entries 10, 20, 50 a d of 30 gives k = 2
        // and becomes 50.
        while (k < V && !(d <= entryAt(t.DIFF, k)))
            ++k;
        d = entryAt(t.DIFF, k);
        // MAX follows the chosen range: MIN 0 with d = 50 makes it 50. For NR 1 and 2 it keeps its
        // value, although the marks still span d from MIN.
        if (NR != 1 && NR != 2)
            MAX = vb::checkedSingle(MIN + d);
        out.GIT = toInteger(entry(t.GIT, k));
        out.ZL = toInteger(entry(t.ZL, k));
        out.IT = toInteger(entry(t.IT, k));
        // An IT of 0 raises here, before out.T is touched; GIT, ZL and IT have been written by
        // then.
        float step = divide(d, static_cast<float>(out.IT));
        if (out.IT < 0)
            vb::raise(vb::err::Subscript); // ReDim with a negative bound
        out.T.assign(static_cast<size_t>(out.IT) + 1, 0.0f);
        out.T[0] = MIN;
        for (int j = 1; j <= out.IT; ++j)
            out.T[j] = out.T[j - 1] + step;
        return;
    }
    if (SKT != 1)
        return;

    // Logarithmic axis.
    roundMinDown(MIN, t.MIN, BOMIN);
    // On a logarithmic axis given bounds are rounded to the table as well; BOMIN and BOMAX just
    // decide whether a value outside the table is pulled to its end.
    roundMaxUp(MAX, t.MIN, BOMAX);
    const int n0 = toInteger(entry(t.IT, 0));
    const int e1 = firstDecadeAbove(MIN);
    // n0 sets the density of the marks: none between the ends, whole decades, or the steps within
    // decades. Another value leaves out.T and out.IT as they came in.
    if (n0 == 0) {
        out.T.assign(1, LOG10(MIN));
        out.IT = 0;
    } else if (n0 == 1) {
        out.IT = decadeMarks(out.T, MIN, MAX, e1);
    } else if (n0 == 10) {
        // MIN 30 has e1 = 2 and k1 = 3, the step it lies on, so the marks after log MIN begin with
        // 40.
        int k1 = 0;
        for (int k = 1; k <= 9; ++k) {
            if (static_cast<float>(k * std::pow(10.0, e1 - 1)) >= MIN) {
                k1 = k;
                break;
            }
        }
        // The decade that MAX lies in, 2 for a MAX of 300; it stays 11 when no power up to 10^10
        // exceeds MAX.
        int e2 = 11;
        for (int e = e1; e <= 10; ++e) {
            if (pow10f(e) > MAX) {
                e2 = e > e1 ? e - 1 : e1;
                break;
            }
        }
        // For MAX 300 this becomes 3, so the last decade adds 100 and 200 before log MAX closes
        // the marks.
        int k2 = 0;
        for (int k = 1; k <= 9; ++k) {
            if (static_cast<float>(k * std::pow(10.0, e2)) >= MAX) {
                k2 = k;
                break;
            }
        }
        std::vector<float> T;
        T.push_back(LOG10(MIN));
        for (int k = k1 + 1; k <= 9; ++k)
            T.push_back(static_cast<float>(e1 - 1) + LOG10(static_cast<float>(k)));
        // m = 0 and m = 1 both give e, because LOG10(0) is 0. The ten marks per decade in the
        // count below include both.
        for (int e = e1; e <= e2 - 1; ++e)
            for (int m = 0; m <= 9; ++m)
                T.push_back(static_cast<float>(e) + LOG10(static_cast<float>(m)));
        for (int k = 1; k <= k2 - 1; ++k)
            T.push_back(static_cast<float>(e2) + LOG10(static_cast<float>(k)));
        T.push_back(LOG10(MAX));
        out.T = std::move(T);
        // The index of the last mark: MIN 30 and MAX 3000 give k1 = 3, e1 = 2, e2 = 3, k2 = 3 and
        // 6 + 10 + 3 = 19, for 20 marks.
        out.IT = toInteger(9 - k1 + 10 * (e2 - e1) + k2);
    }

    // A logarithmic axis reads entry 0 of these tables, where a linear one reads the entry of its
    // range k.
    out.GIT = toInteger(entry(t.GIT, 0));
    // Equal densities let the grid copy the marks, cut to the length of out.T. Fine marks with a
    // decade grid get their own list; other pairs leave out.G and out.NG unchanged.
    if (n0 == out.GIT) {
        out.G.assign(out.T.begin(), out.T.begin() + std::min<size_t>(out.T.size(), size_t(out.IT) + 1));
        out.NG = out.IT;
    } else if (n0 == 10 && out.GIT == 1) {
        out.NG = decadeMarks(out.G, MIN, MAX, e1);
    }
    out.ZL = toInteger(entry(t.ZL, 0));
}

Point textStart(float X, float Y, float W, float H, float c, float s, int16_t ARX, int16_t ARY)
{
    float x = X, y = Y;
    // The text runs along (c, -s), so going back by its width lowers x and raises y. Level text 40
    // wide, centred on 100, starts at 80.
    if (ARX == 1) {
        x = X - W * c / 2;
        y = Y + W * s / 2;
    } else if (ARX == 2) {
        x = X - W * c;
        y = Y + W * s;
    }
    if (ARY == 1) {
        x = x - H * s / 2;
        y = y - H * c / 2;
    } else if (ARY == 2) {
        x = x - H * s;
        y = y - H * c;
    }
    return {x, y};
}

bool textFits(const ClipBox& box, float X, float Y, float W, float H, float c, int16_t ARX, int16_t ARY)
{
    // The box is shrunk by the text's extent so that testing the anchor is enough: level text 40
    // wide starting at X in a box from 0 to 100 needs 0 < X < 60. Touching an edge does not count
    // as fitting.
    float left = box.L, upper = box.T, right = box.R, lower = box.B;
    switch (ARX) {
    case 0: right = right - W * c; break;
    case 1: left = left + W * c / 2; right = right - W * c / 2; break;
    case 2: left = left + W * c; break;
    default: break;
    }
    switch (ARY) {
    case 0: lower = lower - H * c; break;
    case 1: upper = upper + H * c / 2; lower = lower - H * c / 2; break;
    case 2: upper = upper + H * c; break;
    default: break;
    }
    return left < X && X < right && upper < Y && Y < lower;
}

std::optional<Point> anchorInside(const ClipBox& box, float X, float Y, float W, float H, float c,
                                  float s, int16_t ARX, int16_t ARY)
{
    // The text's corners: along it by (c, -s), across it (downwards when level) by (s, c).
    const Point p = textStart(X, Y, W, H, c, s, ARX, ARY);
    const float xs[] = {p.x, p.x + W * c, p.x + H * s, p.x + W * c + H * s};
    const float ys[] = {p.y, p.y - W * s, p.y + H * c, p.y - W * s + H * c};
    const float left = *std::min_element(std::begin(xs), std::end(xs));
    const float right = *std::max_element(std::begin(xs), std::end(xs));
    const float upper = *std::min_element(std::begin(ys), std::end(ys));
    const float lower = *std::max_element(std::begin(ys), std::end(ys));
    if (left >= box.L && right <= box.R && upper >= box.T && lower <= box.B)
        return Point{X, Y};
    // Larger than the box in one direction, so no shift can bring it inside.
    if (right - left > box.R - box.L || lower - upper > box.B - box.T)
        return std::nullopt;
    // Sliding by d along the text moves it by (d c, -d s): each edge bounds d.
    double lo = -HUGE_VAL, hi = HUGE_VAL;
    // Narrows the range of slides d that keep one direction inside. A negative k swaps the limits;
    // with k = 0 sliding does not help, so a text outside in that direction empties the range.
    const auto bound = [&](double k, double least, double most) {
        // least <= k d <= most
        if (k > 0) {
            lo = std::max(lo, least / k);
            hi = std::min(hi, most / k);
        } else if (k < 0) {
            lo = std::max(lo, most / k);
            hi = std::min(hi, least / k);
        } else if (least > 0 || most < 0) {
            lo = HUGE_VAL;
        }
    };
    // Level text from -5 to 35 in a box from 0 to 100 gives 5 <= d <= 65, and the slide nearest to
    // 0, here 5, is taken.
    bound(c, box.L - left, box.R - right);
    bound(-s, box.T - upper, box.B - lower);
    if (lo <= hi) {
        const double d = std::clamp(0.0, lo, hi);
        return Point{static_cast<float>(X + d * c), static_cast<float>(Y - d * s)};
    }
    const auto across = [](float low, float high, float boxLow, float boxHigh) {
        return low < boxLow ? boxLow - low : high > boxHigh ? boxHigh - high : 0.0f;
    };
    // Sliding along the text does not suffice, so it is moved straight in x and y, in each by the
    // amount it sticks out.
    return Point{X + across(left, right, box.L, box.R), Y + across(upper, lower, box.T, box.B)};
}

void MASSSTAB(float& XMIN, float& XMAX, float& YMIN, float& YMAX, float& ELX, float& ELY,
              float& RL, float& RR, float& RU, float& RO, float& MYMX, float& MX, float& MY)
{
    // A scale of 0 asks for one that fills the space between the margins: a range of 200 on a
    // width of 120 with margins of 10 gives 2. Another value is taken as given.
    if (MX == 0.0f)
        MX = divide(XMAX - XMIN, ELX - RL - RR);
    if (MY == 0.0f)
        MY = divide(YMAX - YMIN, ELY - RO - RU);
    // A positive MYMX fixes the ratio MY / MX. The larger scale stays and the other is derived,
    // even if the caller had set it: MX 2, MY 1 and MYMX 1 give MY 2.
    if (MYMX > 0.0f) {
        if (MX > MY)
            MY = vb::checkedSingle(static_cast<double>(MX * MYMX));
        else
            MX = divide(MY, MYMX);
    }
}

} // namespace draw2d::geo
