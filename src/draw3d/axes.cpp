// The axes that SKALEN3D draws: the axonometric box with its end values, titles and ticks,
// or the frames, ticks, grid lines and numbers of the three orthographic views.
#include "draw3d/grafik3d.h"

#include "platform/vb/errorscope.h"
#include "platform/vb/runtime.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace draw3d {

namespace {

// Draws the axes of a picture either as an axonometric box or as three framed views, with ticks,
// numbers and titles. Both drawing methods take their ticks from the division of each axis and
// project a point on the axis and a second one beside it, from which tickEnd gets the direction of
// the tick. Their texts go through axisText, which moves or shrinks a text until it lies inside
// the picture. The axonometric method also changes shared state: it replaces the bounds of a
// logarithmic axis in v_ by their logarithms, so it must run on the raw bounds, once.
struct Point {
    float x, y;
};

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(float k, Point a) { return {k * a.x, k * a.y}; }

// A tick of 1.5 mm from p towards q.
Point tickEnd(Point p, Point q)
{
    const Point d = q - p;
    const float len = static_cast<float>(std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y));
    // Only the direction of q counts, not its distance: an offset of (3, 4) has length 5 and gives
    // a tick of (0.9, 1.2).
    return {p.x + vb::divideSingle(1.5f * d.x, len), p.y + vb::divideSingle(1.5f * d.y, len)};
}

constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kRed = 4;

} // namespace

TextPlacement axisTextPlacement(int16_t reference, int16_t own)
{
    TextPlacement t;
    t.AL = static_cast<int16_t>(reference % 180); // the remainder keeps the sign of r
    // ARX names the end of the text that sits at the anchor, so that the text runs away from the
    // axis. A reference of 30 gives AL 30 and ARX 2, while 210 gives AL 30 and ARX 0.
    t.ARX = t.AL == reference ? 2 : 0;
    // Above 90 degrees the text would stand on its head, so it is turned by half a turn and
    // anchored at its other end: 120 becomes AL -60 with ARX 0.
    if (t.AL > 90) {
        t.AL = static_cast<int16_t>(t.AL - 180);
        t.ARX = static_cast<int16_t>(2 - t.ARX);
    }
    t.ARY = own > 0 ? 2 : 0;
    return t;
}

void cls3DGRAFIK::axisText(float X, float Y, const QString& text, int16_t AL, int16_t ARX, int16_t ARY)
{
    // Without a device nothing can be measured, so the text is passed on where it is.
    if (!device_ || text.isEmpty()) {
        TEXT3D(X, Y, 0, text, 0, AL, ARX, ARY);
        return;
    }
    // Clear of the picture's edge, which cuts off on the screen and on paper.
    constexpr float kMargin = 0.3f;
    const draw2d::geo::ClipBox picture{EXDL_ + kMargin, EYDO_ + kMargin, EXDL_ + ELX_ - kMargin,
                                       EYDO_ + ELY_ - kMargin};
    const float a = static_cast<float>(AL) * 0.017453292f;
    const float c = static_cast<float>(std::cos(static_cast<double>(a)));
    const float s = static_cast<float>(std::sin(static_cast<double>(a)));
    // The markup takes no room on the drawing, so the size is measured without it.
    const QString plain = draw2d::stripMarkup(text);
    surface::OutputSurface& d = *device_;
    std::optional<draw2d::geo::Point> at;
    // Measures with the font that is set at the moment of the call, so it can be repeated after
    // each change of size; it leaves its result in at.
    const auto place = [&] {
        at = draw2d::geo::anchorInside(picture, X, Y, d.textWidth(plain), d.textHeight(plain), c, s, ARX, ARY);
        return at.has_value();
    };
    if (place()) {
        TEXT3D(at->x, at->y, 0, text, 0, AL, ARX, ARY);
        return;
    }
    // Through the font settings, so that the font slots of the markup follow the size.
    const surface::Font font = d.font();
    const int32_t colour = d.foreColor();
    const auto sized = [&](int16_t points) {
        // The clamp keeps the size within what the cast to uint8_t can hold.
        SCHRIFTEINSTELLUNGEN(font.name, static_cast<uint8_t>(std::clamp<int16_t>(points, 1, 255)), font.bold,
                             font.underline, font.italic, colour);
    };
    if (!draw2d::setLargestFittingSize(d, sized, place))
        at = draw2d::geo::Point{X, Y}; // smaller than a point: where it was, at 1 point
    TEXT3D(at->x, at->y, 0, text, 0, AL, ARX, ARY);
    // The old size comes back only after the text is drawn, in whole points, for the texts that
    // follow.
    sized(static_cast<int16_t>(std::lround(font.size)));
}

void cls3DGRAFIK::drawAxonometricAxes(vb::ErrorScope& scope)
{
    const AxisVectors& a = fit_.axes;
    const Point O{fit_.X0, fit_.Y0};
    // The vertical parts are negated because y grows downwards on the drawing.
    const Point vx{a.hx, -a.vx}, vy{a.hy, -a.vy}, vz{a.hz, -a.vz};
    struct AxisDraw {
        Axis* axis;
        float* MIN;
        float* MAX;
        int16_t own, reference;
        Point vec;
        Point shifts[3];
        int index; // 0 x, 1 y, 2 z
    };
    // Each axis has three parallel edges, shifted by the other two vectors and by their sum; with
    // the axes themselves that makes the twelve edges of the box.
    const AxisDraw draws[] = {
        {&x_, &v_.XMIN, &v_.XMAX, v_.OX, v_.OY, vx, {vz, vy, vy + vz}, 0},
        {&y_, &v_.YMIN, &v_.YMAX, v_.OY, v_.OX, vy, {vx, vz, vx + vz}, 1},
        {&z_, &v_.ZMIN, &v_.ZMAX, v_.OZ, v_.OX, vz, {vy, vx, vx + vy}, 2},
    };
    auto line = [&](Point p, Point q) { scope.run([&] { device().line(p.x, p.y, q.x, q.y); }); };
    for (const AxisDraw& d : draws) {
        if (scope.left())
            return;
        pen(0, kBlack);
        line(O, O + d.vec);
        pen(2, kBlack);
        for (const Point& s : d.shifts)
            line(O + s, O + s + d.vec);
        pen(0, kBlack);
        const TextPlacement t = axisTextPlacement(d.reference, d.own);
        const float r = static_cast<float>(d.reference) * 0.017453292f;
        // The unit vector along the reference axis; the texts are set off against it, 2 for the
        // end values and 3 for the title, so they lie outside the box.
        const Point u{static_cast<float>(std::cos(static_cast<double>(r))),
                      -static_cast<float>(std::sin(static_cast<double>(r)))};
        const Point atMin = O - 2.0f * u;
        const Point atMax = O + d.vec - 2.0f * u;
        const Point atTitle = O + 0.5f * d.vec - 3.0f * u;
        axisText(atMin.x, atMin.y, vb::Format(vb::Variant(*d.MIN), d.axis->SKZ), t.AL, t.ARX, t.ARY);
        axisText(atMax.x, atMax.y, vb::Format(vb::Variant(*d.MAX), d.axis->SKZ), t.AL, t.ARX, t.ARY);
        axisText(atTitle.x, atTitle.y, d.axis->TEXT, t.AL, t.ARX, t.ARY);
        // The end values are printed before this, as the bounds now become logarithms like the
        // ticks of such an axis: a minimum of 10 is printed as 10 and then stored as 1.
        if (d.axis->SKT == 1) {
            scope.run([&] { *d.MIN = log10of(*d.MIN); });
            scope.run([&] { *d.MAX = log10of(*d.MAX); });
        }
        for (float tick : d.axis->div.T) {
            float p[3] = {v_.XMIN, v_.YMIN, v_.ZMIN};
            float q[3] = {v_.XMIN, v_.YMIN, v_.ZMIN};
            p[d.index] = q[d.index] = tick;
            const int ref = d.index == 0 ? 1 : 0; // the reference axis' coordinate
            // One unit back along the reference axis, y for the x axis and x for the other two,
            // gives the direction in which the tick leaves the box.
            q[ref] -= 1;
            Point P{}, Q{};
            KOORDTRANSAXO(p[0], p[1], p[2], P.x, P.y);
            KOORDTRANSAXO(q[0], q[1], q[2], Q.x, Q.y);
            scope.run([&] {
                const Point e = tickEnd(P, Q);
                device().line(P.x, P.y, e.x, e.y);
            });
        }
    }
}

void cls3DGRAFIK::drawThreeViewAxes(vb::ErrorScope& scope)
{
    const float s = fit_.scale;
    const float dX = v_.XMAX - v_.XMIN, dY = v_.YMAX - v_.YMIN, dZ = v_.ZMAX - v_.ZMIN;
    const float A = eabstand_;
    const float L = EXDL_ + v_.RL, T = EYDO_ + v_.RO;
    const Window w{EXDL_, EYDO_, ELX_, ELY_};
    pen(0, kBlack);

    struct Pair {
        int index;      // axis: 0 x, 1 y, 2 z
        int view;       // 0 plan, 1 elevation, 2 side view
        int moves;      // the coordinate the tick direction comes from
        Point grid;     // grid line from the tick
        Point number;   // number offset from the tick
        int16_t AL, ARX, ARY;
    };
    // Each axis appears in two views, one row for each. The grid line spans the whole view from
    // the axis to the opposite edge, and the number lies on the outer side: in the elevation the x
    // axis is the top edge, so its grid goes down and its numbers stand above.
    const Pair pairs[] = {
        {0, 0, 1, {0, -dY * s}, {0, 2}, 0, 1, 0},
        {0, 1, 2, {0, dZ * s}, {0, -2}, 0, 1, 2},
        {1, 0, 0, {dX * s, 0}, {-2, 0}, 90, 1, 2},
        {1, 2, 2, {dZ * s, 0}, {-2, 0}, 90, 1, 2},
        {2, 1, 0, {dX * s, 0}, {-2, 0}, 90, 1, 2},
        {2, 2, 1, {0, -dY * s}, {0, 2}, 0, 1, 0},
    };
    const Axis* axes[] = {&x_, &y_, &z_};
    const float mins[] = {v_.XMIN, v_.YMIN, v_.ZMIN};
    const float maxs[] = {v_.XMAX, v_.YMAX, v_.ZMAX};
    auto project = [&](const float c[3], int view) {
        const ThreeViews r = projectThreeViews(v_, w, s, eabstand_, c[0], c[1], c[2]);
        return Point{r.XP[static_cast<size_t>(view)], r.YP[static_cast<size_t>(view)]};
    };
    for (const Pair& pr : pairs) {
        const Axis& ax = *axes[pr.index];
        const int n = ax.div.IT;
        int k = 0;
        if (!scope.step([&] {
                // The number of ticks from one grid line to the next: 10 steps with GIT = 5 give
                // 2. A logarithmic axis has GIT = 1, so k equals n and only its first and last
                // ticks get a line and a number.
                k = static_cast<int>(std::nearbyint(vb::divide(n, ax.div.GIT)));
            }))
            return;
        // The second test guards the access to T, should it hold fewer than n + 1 ticks.
        for (int i = 0; i <= n && i < static_cast<int>(ax.div.T.size()); ++i) {
            float p[3] = {mins[0], mins[1], mins[2]};
            p[pr.index] = ax.div.T[static_cast<size_t>(i)];
            float q[3] = {p[0], p[1], p[2]};
            q[pr.moves] = mins[pr.moves] - 1;
            const Point P = project(p, pr.view);
            const Point Q = project(q, pr.view);
            scope.run([&] {
                const Point e = tickEnd(P, Q);
                device().line(P.x, P.y, e.x, e.y);
            });
            // With k = 0, as for a division without steps, the remainder would divide by zero; the
            // first tick alone is then numbered.
            const bool atGrid = k == 0 ? i == 0 : i % k == 0;
            if (!atGrid)
                continue;
            const Point g = P + pr.grid;
            scope.run([&] { device().line(P.x, P.y, g.x, g.y); });
            float value = 0;
            // Ticks of a logarithmic axis are stored as logarithms, so a tick of 2 is printed as
            // 100. A linear value is worked out from the bounds: 0 to 50 in 10 steps gives 20 for
            // i = 4.
            if (ax.SKT == 1)
                value = static_cast<float>(std::pow(10.0, static_cast<double>(ax.div.T[static_cast<size_t>(i)])));
            else
                value = (maxs[pr.index] - mins[pr.index]) / static_cast<float>(n) * static_cast<float>(i) + mins[pr.index];
            const Point at = P + pr.number;
            axisText(at.x, at.y, vb::Format(vb::Variant(value), ax.SKZ), pr.AL, pr.ARX, pr.ARY);
        }
    }

    // Frames and titles: first coloured axis, its title, second coloured axis, its title,
    // then the two black edges.
    const float pL = L + dZ * s + 2.5f * A, pR = pL + dX * s;
    const float pT = T + dZ * s + A, pB = pT + dY * s;
    const float eB = T + dZ * s, sR = L + dZ * s;
    struct Side {
        int colour;
        float x1, y1, x2, y2;
        const QString& title;
        float tx, ty; // centre of the title, 6 mm outside the edge
        int16_t AL, ARY;
    };
    struct Frame {
        Side first, second;
        float black[2][4];
    };
    // An axis has the same colour in both of its views: x red, y blue, z green. The coloured sides
    // are those on which the ticks stand.
    const Frame frames[] = {
        {{kRed, pL, pB, pR, pB, x_.TEXT, (pL + pR) / 2, pB + 6, 0, 0},
         {kBlue, pL, pB, pL, pT, y_.TEXT, pL - 6, (pT + pB) / 2, 90, 2},
         {{pL, pT, pR, pT}, {pR, pT, pR, pB}}}, // plan
        {{kRed, pL, T, pR, T, x_.TEXT, (pL + pR) / 2, T - 6, 0, 2},
         {kGreen, pL, T, pL, eB, z_.TEXT, pL - 6, (T + eB) / 2, 90, 2},
         {{pL, eB, pR, eB}, {pR, T, pR, eB}}}, // elevation
        {{kGreen, L, pB, sR, pB, z_.TEXT, (L + sR) / 2, pB + 6, 0, 0},
         {kBlue, L, pB, L, pT, y_.TEXT, L - 6, (pT + pB) / 2, 90, 2},
         {{L, pT, sR, pT}, {sR, pT, sR, pB}}}, // side view
    };
    auto edge = [&](int colour, const float* e) {
        pen(0, colour);
        scope.run([&] { device().line(e[0], e[1], e[2], e[3]); });
    };
    for (const Frame& f : frames) {
        for (const Side* side : {&f.first, &f.second}) {
            const float e[] = {side->x1, side->y1, side->x2, side->y2};
            edge(side->colour, e);
            axisText(side->tx, side->ty, side->title, side->AL, 1, side->ARY);
        }
        for (const auto& e : f.black)
            edge(kBlack, e);
    }
    pen(0, kBlack);
}

} // namespace draw3d
