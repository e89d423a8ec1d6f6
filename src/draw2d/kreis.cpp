// KREIS: a circle or an arc, the part inside the frame, with arrowheads or dots at its ends.
#include "platform/vb/boxtexts.h"
#include "draw2d/arcclip.h"
#include "draw2d/grafik.h"

#include "platform/vb/errorscope.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"

#include <cmath>

namespace draw2d {

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 2 * kPi; // 6.2831855
constexpr double kTwoPiD = 2 * 3.14159265358979323846;
} // namespace

// Brings centre, end points and radius into device values, turns AL1 and AL2 into device angles,
// then draws chords (BOKREISP) or arcs cut to the frame, and last the marks at the ends. Each exit
// returns AL2, with 0 already replaced by a full turn; a failing step ends the drawing early.
float clsGRAFIK::KREIS(float XM, float YM, float R, float AL1, float AL2, int16_t LAGEPFEIL,
                       bool BOKREISP, double KO)
{
    // An end angle of 0 stands for 2 pi, so AL1 0 with AL2 0 asks for a full circle.
    if (AL2 == 0.0f)
        AL2 = kTwoPi;
    if (KO != 0 && KO != 1 && KO != 2)
        return AL2;
    vb::ErrorScope scope(vb::kLaufzeitFehler + QStringLiteral(": \r\nFehlerNr. "), QStringLiteral("KREIS"));
    float xm = 0, ym = 0, Ax = 0, Ay = 0, Ex = 0, Ey = 0;
    double r = 0;
    geo::ClipBox frame{};
    float H1 = 0, H2 = 0;
    bool exchanged = false;
    // Chords and arrowheads are cut where the circle is: at the diagram's frame for world
    // values, at the picture's for millimetres.
    const int16_t bosk = KO == 1 ? 0 : 1;

    if (!scope.step([&] {
            const double c1 = std::cos(static_cast<double>(AL1)), s1 = std::sin(static_cast<double>(AL1));
            const double c2 = std::cos(static_cast<double>(AL2)), s2 = std::sin(static_cast<double>(AL2));
            if (KO == 1) {
                float x = XM, y = YM;
                KOORDTRANS(x, y, xm, ym);
                x = static_cast<float>(XM + R * c1);
                y = static_cast<float>(YM + R * s1);
                KOORDTRANS(x, y, Ax, Ay);
                x = static_cast<float>(XM + R * c2);
                y = static_cast<float>(YM + R * s2);
                KOORDTRANS(x, y, Ex, Ey);
                // The radius is measured after the transformation, from the centre to the start
                // point, so it carries the scale of KOORDTRANS.
                r = std::hypot(static_cast<double>(Ax - xm), static_cast<double>(Ay - ym));
                frame = geo::clipBox(d_, false);
            } else {
                xm = KO == 2 ? XM + d_.XVERSCHIEBUNG + d_.EXDL : XM;
                ym = KO == 2 ? YM + d_.YVERSCHIEBUNG + d_.EYDO : YM;
                Ax = static_cast<float>(xm + R * c1);
                Ay = static_cast<float>(ym + R * s1);
                Ex = static_cast<float>(xm + R * c2);
                Ey = static_cast<float>(ym + R * s2);
                r = R;
                frame = geo::clipBox(d_, true);
            }
        }))
        return AL2;

    // No part of a circle can be seen when the frame lies inside it.
    {
        auto dist = [&](float x, float y) { return std::hypot(static_cast<double>(x - xm), static_cast<double>(y - ym)); };
        // With the centre in the middle of a 100 by 60 frame the corners are about 58.3 away, so a
        // radius of 60 draws nothing, marks included.
        if (frame.L <= xm && xm <= frame.R && frame.T <= ym && ym <= frame.B &&
            r >= dist(frame.L, frame.T) && r >= dist(frame.R, frame.T) && r >= dist(frame.L, frame.B) &&
            r >= dist(frame.R, frame.B))
            return AL2;
    }

    // Device angles of the start and the end by the axis directions (any value but 1 reverses).
    const bool xNormal = d_.OX == 1, yNormal = d_.OY == 1;
    // For AL1 0 and AL2 pi/2 the normal axes give 2 pi and 3 pi/2, falling from H1 to H2. Where
    // one axis alone is reversed the device angle rises with AL instead, so the arc form exchanges
    // the ends: reversed x gives H1 3 pi/2 and H2 pi. The chord chain can run in either direction
    // and needs no exchange.
    if (xNormal && yNormal) {
        H1 = kTwoPi - AL1;
        H2 = kTwoPi - AL2;
    } else if (!xNormal && yNormal) {
        exchanged = !BOKREISP;
        H1 = kPi + (exchanged ? AL2 : AL1);
        H2 = kPi + (exchanged ? AL1 : AL2);
    } else if (xNormal && !yNormal) {
        exchanged = !BOKREISP;
        H1 = exchanged ? AL2 : AL1;
        H2 = exchanged ? AL1 : AL2;
    } else {
        H1 = kPi - AL1;
        H2 = kPi - AL2;
    }
    if (H1 > kTwoPi)
        H1 -= kTwoPi;
    if (H2 > kTwoPi)
        H2 -= kTwoPi;
    // NaN or infinite angles stop here; the turn loops below would never end on an infinite one.
    if (!std::isfinite(H1) || !std::isfinite(H2)) {
        vb::MsgBox(QStringLiteral("Kriterium für Berechnung der Winkel  H1 bzw. H2 fehlt"),
                   vb::vbOKOnly | vb::vbExclamation, QStringLiteral("KREIS"));
        return AL2;
    }

    auto point = [&](double w, float& x, float& y) {
        x = static_cast<float>(xm + r * std::cos(w));
        y = static_cast<float>(ym + r * std::sin(w));
    };
    float M1 = H1, M2 = H2; // the ends the marks take
    if (BOKREISP) {
        // Angles several turns out come back to within one turn; the chain runs the direct way.
        for (float* h : {&H1, &H2}) {
            while (*h > kTwoPi)
                *h -= kTwoPi;
            while (*h < -kTwoPi)
                *h += kTwoPi;
        }
        M1 = H1;
        M2 = H2;
        if (H1 == H2)
            return AL2;
        const float step = H2 > H1 ? 10 * 0.017453292f : -10 * 0.017453292f;
        // The tolerance keeps float rounding from adding a sliver at the end. From 0 to 25 degrees
        // the chords run 0 to 10, 10 to 20 and 20 to 25, the last one cut to meet H2.
        auto before = [&](float w) { return step < 0 ? w - H2 > 1e-5f : H2 - w > 1e-5f; };
        for (float w = H1; before(w); w += step) {
            float w2 = w + step;
            if (!before(w2))
                w2 = H2;
            if (!scope.step([&] {
                    float x1, y1, x2, y2;
                    point(w, x1, y1);
                    point(w2, x2, y2);
                    LINIE(x1, y1, x2, y2, std::nullopt, bosk);
                }))
                return AL2;
        }
    } else {
        const float left = xm - static_cast<float>(r), right = xm + static_cast<float>(r);
        const float upper = ym - static_cast<float>(r), lower = ym + static_cast<float>(r);
        if (!(right > frame.L && left < frame.R && lower >= frame.T && upper <= frame.B))
            return AL2;
        const geo::ArcSpan req = geo::requestedArc(H1, H2);
        // The marks of an arc step inward from these two ends, so M1 has to be the upper one.
        M1 = static_cast<float>(req.hi);
        M2 = static_cast<float>(req.lo);
        std::vector<geo::ArcSpan> pieces;
        const bool wholeInside = left >= frame.L && right <= frame.R && upper >= frame.T && lower <= frame.B;
        if (!scope.step([&] {
                pieces = wholeInside ? std::vector<geo::ArcSpan>{req}
                                     : geo::intersectArcs(geo::visibleArcs(xm, ym, r, frame), req);
            }))
            return AL2;
        for (const geo::ArcSpan& p : pieces) {
            if (!scope.step([&] {
                    surface::OutputSurface& d = device();
                    // Start and end of a full turn are the same point, so the circle is drawn
                    // without angles.
                    if (p.hi - p.lo >= kTwoPiD - 1e-6) {
                        d.circle(xm, ym, static_cast<float>(r), d.foreColor());
                        return;
                    }
                    // Page angles run counter-clockwise: the piece goes from 2 pi - hi to 2 pi - lo.
                    double p1 = kTwoPiD - p.hi, p2 = kTwoPiD - p.lo;
                    // A piece with lo 6 and hi 7 gives p2 0.283 and p1 -0.717; p1 becomes 5.566,
                    // and the arc runs from there through 0 to 0.283.
                    for (double* a : {&p1, &p2}) {
                        if (*a > kTwoPiD)
                            *a -= kTwoPiD;
                        if (*a < 0)
                            *a += kTwoPiD;
                    }
                    d.circle(xm, ym, static_cast<float>(r), d.foreColor(), static_cast<float>(p1),
                             static_cast<float>(p2));
                }))
                return AL2;
        }
    }

    if (LAGEPFEIL <= 0)
        return AL2;
    if (r > 0) {
        // Ax, Ay were computed from AL1 and Ex, Ey from AL2; after an exchange M1 stands for AL2,
        // so the points must change places too.
        if (exchanged) {
            std::swap(Ax, Ex);
            std::swap(Ay, Ey);
        }
        // A short arc leaves a mark half its length at most: for s 4, L drops from 2.5 to 2, so
        // that two heads can share the arc.
        float L = 2.5f;
        const float s = static_cast<float>(std::abs(M1 - M2) * r);
        if (2 * L > s)
            L = s / 2;
        const double w1 = M1 - L / r, w2 = M2 + L / r;
        // Half the width of a head's base, for 15 degrees on either side of its axis: about 0.67
        // at L 2.5.
        const double b = L * std::tan(static_cast<double>(15 * 0.017453292f));
        // The base is centred on the circle at w and spreads along the radius, b to each side;
        // three lines join it to the tip at the end point.
        auto head = [&](double w, float tx, float ty) {
            return scope.step([&] {
                const double cx = xm + r * std::cos(w), cy = ym + r * std::sin(w);
                const double ux = std::cos(w), uy = std::sin(w);
                const float b1x = static_cast<float>(cx - b * ux), b1y = static_cast<float>(cy - b * uy);
                const float b2x = static_cast<float>(cx + b * ux), b2y = static_cast<float>(cy + b * uy);
                LINIE(tx, ty, b1x, b1y, std::nullopt, bosk);
                LINIE(b1x, b1y, b2x, b2y, std::nullopt, bosk);
                LINIE(b2x, b2y, tx, ty, std::nullopt, bosk);
            });
        };
        auto dot = [&](float x, float y) {
            return scope.step([&] { device().circle(x, y, 0.5f, device().foreColor()); });
        };
        if (!scope.step([&] {
                device().setFillColor(device().foreColor());
                device().setFillStyle(surface::fsSolid);
            }))
            return AL2;
        bool ok = true;
        // A is the end at M1 and E the end at M2. Values above 5 draw no mark, and a failed first
        // mark stops the second.
        switch (LAGEPFEIL) {
        case 1: ok = head(w2, Ex, Ey); break;
        case 2: ok = head(w1, Ax, Ay); break;
        case 3: ok = head(w2, Ex, Ey) && head(w1, Ax, Ay); break;
        case 4: ok = dot(Ax, Ay) && head(w2, Ex, Ey); break;
        case 5: ok = head(w1, Ax, Ay) && dot(Ex, Ey); break;
        default: break;
        }
        if (!ok)
            return AL2;
    }
    // Sets a transparent white fill, not the one found on entry, so a caller with a fill of its
    // own has to set it again.
    scope.run([&] {
        device().setFillStyle(surface::fsTransparent);
        device().setFillColor(vb::RGB(255, 255, 255));
    });
    return AL2;
}

} // namespace draw2d
