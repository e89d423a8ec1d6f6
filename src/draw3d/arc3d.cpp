// KREISBOGEN3D: an arc on the drawing about a projected centre, through a projected start
// point, with heads or dots at its ends.
#include "draw3d/grafik3d.h"
#include "platform/vb/boxtexts.h"

#include "platform/vb/errorscope.h"
#include "platform/vb/runtime.h"

#include <cmath>

namespace draw3d {

namespace {

// Works out the arc in each view that the drawing mode has, picks one of them by RISS and draws
// it, then adds the heads or dots that LAGEPFEIL asks for. The lambdas of KREISBOGEN3D share the
// list of views, the index k and the head length L, so the views come first, then the arc, then L
// and last the ends. A wrong index raises inside the error scope, because view() is called from
// the steps given to scope.run.
constexpr float kTwoPi = 6.2831855f; // 2 x 3.1415927 in single precision

float cosf1(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
float sinf1(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }

// The arc of one view: centre, start point, radius and angles (radians, counter-clockwise).
struct ArcView {
    float xc = 0, yc = 0, xs = 0, ys = 0, r = 0, alpha = 0, e = 0;
};

} // namespace

void cls3DGRAFIK::KREISBOGEN3D(float MPX, float MPY, float MPZ, float WI, float X1, float Y1,
                               float Z1, const QString& RISS, int16_t LAGEPFEIL)
{
    if (!fitValid_)
        return; // no view to draw in
    vb::ErrorScope scope((vb::kLaufzeitError + QStringLiteral(" ")),
                         QStringLiteral("Sub KREISBOGEN3D, Klassenmodul cls3DGRAFIK"));
    std::vector<ArcView> views;
    auto addView = [&](float xc, float yc, float xs, float ys) {
        ArcView v{xc, yc, xs, ys};
        const double dx = xs - xc, dy = ys - yc;
        v.r = static_cast<float>(std::sqrt(dx * dx + dy * dy));
        // The y values are negated because y grows downwards on the drawing while the angles count
        // counter-clockwise.
        v.alpha = WINKEL(xc, -yc, xs, -ys) * 0.017453292f;
        // Not reduced to one turn: a start at 350 degrees with WI = 30 gives 380, so e - alpha
        // stays the true sweep for the arc length below.
        v.e = v.alpha + WI * 0.017453292f;
        views.push_back(v);
    };
    if (etyp3d_ == 0) {
        float xc = 0, yc = 0, xs = 0, ys = 0;
        KOORDTRANSAXO(MPX, MPY, MPZ, xc, yc);
        KOORDTRANSAXO(X1, Y1, Z1, xs, ys);
        addView(xc, yc, xs, ys);
    } else if (etyp3d_ == 1) {
        std::vector<float> cx, cy, sx, sy;
        KOORDTRANSRISSE(MPX, MPY, MPZ, cx, cy);
        KOORDTRANSRISSE(X1, Y1, Z1, sx, sy);
        for (size_t k = 0; k < 3; ++k)
            addView(cx[k], cy[k], sx[k], sy[k]);
    }
    // With another RISS k stays 3 and view() raises; AR and SR raise too in the axonometric mode,
    // which has one view.
    size_t k = 3; // a view the mode does not have
    if (RISS.isEmpty() || RISS == QLatin1String("GR"))
        k = 0;
    if (RISS == QLatin1String("AR"))
        k = 1;
    if (RISS == QLatin1String("SR"))
        k = 2;
    auto view = [&]() -> const ArcView& {
        if (k >= views.size())
            vb::raise(vb::err::Subscript);
        return views[k];
    };

    // A negative sweep runs clockwise; the device takes both angles within one turn.
    const float sense = WI < 0 ? -1.0f : 1.0f;
    auto withinTurn = [](float a) {
        // Exactly one turn is kept, so a full circle from angle 0 still ends at a different angle.
        // For -90 degrees the floor is -1 and the result 270.
        if (a > kTwoPi)
            a -= kTwoPi;
        if (a > kTwoPi || a < 0)
            a -= kTwoPi * std::floor(a / kTwoPi);
        return a;
    };
    scope.run([&] {
        const ArcView& v = view();
        const float end = withinTurn(v.e);
        // Swapping the angles turns a clockwise arc into a counter-clockwise one: from 90 degrees
        // with WI = -60 the device gets 30 to 90.
        if (sense > 0)
            device().circle(v.xc, v.yc, v.r, device().foreColor(), v.alpha, end);
        else
            device().circle(v.xc, v.yc, v.r, device().foreColor(), end, v.alpha);
    });
    scope.run([&] { device().setFillColor(device().foreColor()); });
    scope.run([&] { device().setFillStyle(surface::fsSolid); });
    const float b = 15 * 0.017453292f;
    float L = 0;
    scope.run([&] {
        const ArcView& v = view();
        L = 2.5f;
        const float B = std::fabs((v.e - v.alpha) * v.r);
        // Leaves room for a head at both ends: radius 4 and a sweep of 1 radian give B = 4, so L
        // drops from 2.5 to 2. With no sweep or radius L is 0, which skips the ends and their
        // division by v.r.
        if (2 * L > B)
            L = B / 2;
    });
    if (L != 0 && !scope.left()) {
        auto head = [&](float g, float tipX, float tipY) {
            const ArcView& v = view();
            const float fx = v.xc + v.r * cosf1(g), fy = v.yc - v.r * sinf1(g);
            const float w = static_cast<float>(L * std::tan(static_cast<double>(b)));
            const float k1x = fx + w * cosf1(g), k1y = fy - w * sinf1(g);
            const float k2x = fx - w * cosf1(g), k2y = fy + w * sinf1(g);
            device().line(tipX, tipY, k1x, k1y);
            device().line(k1x, k1y, k2x, k2y);
            device().line(k2x, k2y, tipX, tipY);
        };
        auto atEnd = [&] {
            const ArcView& v = view();
            // L / v.r is the angle that spans an arc of length L, so the base of the head lies
            // that far back from its tip.
            head(v.e - sense * L / v.r, v.xc + v.r * cosf1(v.e), v.yc - v.r * sinf1(v.e));
        };
        auto atStart = [&] {
            const ArcView& v = view();
            head(v.alpha + sense * L / v.r, v.xs, v.ys);
        };
        auto dotAtStart = [&] { device().circle(view().xs, view().ys, 0.5f); };
        auto dotAtEnd = [&] {
            const ArcView& v = view();
            device().circle(v.xc + v.r * cosf1(v.e), v.yc - v.r * sinf1(v.e), 0.5f);
        };
        switch (LAGEPFEIL) {
        case 1: scope.run(atEnd); break;
        case 2: scope.run(atStart); break;
        case 3: scope.run({atEnd, atStart}); break;
        case 4: scope.run({dotAtStart, atEnd}); break;
        case 5: scope.run({atStart, dotAtEnd}); break;
        default: break;
        }
    }
    if (scope.left())
        return;
    scope.run([&] { device().setFillStyle(surface::fsTransparent); });
    scope.run([&] { device().setFillColor(vb::RGB(255, 255, 255)); });
}

} // namespace draw3d
