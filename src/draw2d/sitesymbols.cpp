// The site and load symbols of the drawing object: ground hatching, level triangle, load
// areas and section-force arrows. They draw only through the transforms, clipped lines,
// arrowheads and POLYGON, so everything stays inside the diagram area.
#include "platform/vb/boxtexts.h"
#include "draw2d/grafik.h"

#include "platform/vb/errorscope.h"
#include "platform/vb/runtime.h"
#include "store/clsdaten.h"

#include <cmath>

namespace draw2d {

namespace {

const QString kFehler = vb::kLaufzeitFehler + QStringLiteral(": ");
constexpr double kPi = 3.14159265358979;
constexpr double kGrad = 0.017453292;

struct P2 {
    float x = 0, y = 0;
};
P2 operator+(P2 a, P2 b) { return {a.x + b.x, a.y + b.y}; }
P2 operator-(P2 a, P2 b) { return {a.x - b.x, a.y - b.y}; }
P2 operator*(double k, P2 a) { return {static_cast<float>(k * a.x), static_cast<float>(k * a.y)}; }
P2 polar(double length, double angle)
{
    return {static_cast<float>(length * std::cos(angle)), static_cast<float>(length * std::sin(angle))};
}

// Checks both indices before reading, so that a missing row or a row with too few columns becomes
// a subscript error instead of a read outside the vector.
float load(const clsGRAFIK::Lasten& P, int e, int c)
{
    if (e < 0 || static_cast<size_t>(e) >= P.size() || c < 0
        || static_cast<size_t>(c) >= P[static_cast<size_t>(e)].size())
        vb::raise(vb::err::Subscript);
    return P[static_cast<size_t>(e)][static_cast<size_t>(c)];
}

} // namespace

// Builds the hatching from two step vectors, D1 and D2, at right angles before scaling. Each of
// the ANS rounds draws six strokes and moves P on by 2 x D1 + 2 x D2: with b = 0, H1 = 1 and KO
// other than 2 that is 2.83 in x and 0 in y. ANS of 0 or less draws nothing.
void clsGRAFIK::GELAENDESCHRAFFUR(float X1, float Y1, float H1, int16_t ANS, float BE, int16_t KO)
{
    vb::ErrorScope scope(kFehler, QStringLiteral("Geländeschraffur"));
    // Preset because a failed step can be passed over, and what follows then works with these
    // values.
    float fx = 1, fy = 1, s = 1, b = 0;
    P2 D1, D2;
    scope.run({
        [&] {
            // With KO 2 the stroke lengths are turned into axis units, x and y each by its own
            // scale; otherwise H1 is used as given.
            if (KO == 2) {
                fx = d_.MX;
                fy = d_.MY;
            }
            s = d_.OY == 1 ? 1.0f : -1.0f;
        },
        [&] { b = static_cast<float>(BE * kGrad * vb::divideSingle(d_.MX, d_.MY)); },
        [&] {
            // D1 points at b - 45 degrees, D2 at b + 45 degrees.
            const double q = 0.7853982;
            D1 = {static_cast<float>(H1 * std::cos(b - q) * fx),
                  static_cast<float>(H1 * std::sin(b - q) * s * fy)};
            D2 = {static_cast<float>(-H1 * std::cos(b - 3 * q) * fx),
                  static_cast<float>(-H1 * std::sin(b - 3 * q) * s * fy)};
        },
    });
    if (scope.left())
        return;
    // Each stroke is a step of its own, so the loop can end at the first one that leaves the
    // scope.
    const auto strich = [&](P2 a, P2 e) {
        return scope.step([&] { POLYGON({a.x, e.x}, {a.y, e.y}); });
    };
    P2 P{X1, Y1};
    for (int16_t n = 0; n < ANS; ++n) {
        const P2 A = P + D1, B = A + D1, A2 = A + D2, B2 = B + D2;
        if (!strich(P, A) || !strich(A, B) || !strich(A, A2) || !strich(B, B2)
            || !strich(B2, B2 + D1) || !strich(B2, B2 + D2))
            return;
        P = B2 + D2;
    }
}

// Derives every point from the tip T and the height h, turned by RIWI. DH is the caller's variable
// and comes back divided by MY, so passing the same variable to a second call divides it again.
void clsGRAFIK::KOTENDREIECK(float X, float Y, float& DH, float RIWI, int16_t GW, int16_t VOLL)
{
    vb::ErrorScope scope(kFehler, QStringLiteral("Kotendreieck"));
    double a = 0;
    P2 T;
    float h = 0;
    const auto linie = [&](P2 p, P2 q) { return scope.step([&] { LINIE(p.x, p.y, q.x, q.y); }); };
    if (!scope.run({
            [&] { a = RIWI * kGrad; },
            [&] {
                float x = X, y = Y;
                KOORDTRANS(x, y, T.x, T.y);
            },
            [&] {
                DH = vb::divideSingle(DH, d_.MY);
                h = DH;
            },
        }))
        return;
    // Level line through the tip, 2h long.
    if (!linie(T, T + polar(h, a)) || !linie(T, T + polar(h, a - kPi)))
        return;
    // The triangle standing on its tip, its upper edge 2h long and h above the tip.
    const double c45 = std::cos(kPi / 4);
    // With a = 0 and h = 2, C1 is T + (-2, -2), C2 is T + (2, -2), and C3 falls back on T, which
    // closes the triangle. Negative y is up here.
    const P2 C1 = T + polar(h / c45, a + kPi + kPi / 4);
    const P2 C2 = C1 + polar(2 * h * std::tan(kPi / 4), a);
    const P2 C3 = C2 + polar(h / c45, a + kPi / 2 + kPi / 4);
    if (!linie(T, C1) || !linie(C1, C2) || !linie(C2, C3))
        return;
    if (GW == 1) {
        // Two shorter lines under the level line, each drawn from its middle to both sides. For h
        // = 4 they lie 1 and 2 below the tip and reach 3 and 1 to each side.
        for (int i = 2; i <= 3; ++i) {
            const P2 M = T + polar((i - 1) / 2.0 * (h / 2.0), a + kPi / 2);
            const P2 w = polar((3.5 - i) * h / 2.0, a + kPi);
            if (!linie(M, M + w) || !linie(M, M - w))
                return;
        }
    }
    if (VOLL > 0) {
        // Fills the triangle with a fan of lines from the tip, 34 for each half. phi runs from
        // about 88.7 down to 46.3 degrees, and l = h / sin(phi) lets each line end on the upper
        // edge. With RIWI 0, VOLL 1 fills the right half, 2 the left and 3 both.
        for (int j = 1; j <= 34; ++j) {
            const double phi = (1 - j / 70.0) * kPi / 2;
            const double l = h / std::sin(phi);
            if ((VOLL == 2 || VOLL == 3) && !linie(T, T + polar(l, a + kPi + phi)))
                return;
            if ((VOLL == 1 || VOLL == 3) && !linie(T, T + polar(l, a - phi)))
                return;
        }
    }
}

// Stacks two load layers on the line between the first two points of X and Y. Row e of P belongs
// to end e: columns 0 and 1 are the vertical and horizontal part of the first layer, columns 2 and
// 3 those of the second. MSP, the load per mm of arrow, comes from G0 or is worked out from P and
// stored there.
void clsGRAFIK::LASTFLAECHEN(const std::vector<float>& X, const std::vector<float>& Y,
                             const Lasten& P, int16_t IT)
{
    vb::ErrorScope scope(kFehler, QStringLiteral("Lastflächen"));
    float MSP = 0;
    P2 E0, E1;
    const store::Selection key(QStringLiteral("IDOBJEKT"), vb::Variant(eidObjekt_));
    const auto at = [](const std::vector<float>& v, size_t i) {
        if (i >= v.size())
            vb::raise(vb::err::Subscript);
        return v[i];
    };
    const auto linie = [&](P2 p, P2 q) { return scope.step([&] { LINIE(p.x, p.y, q.x, q.y); }); };
    // The vertical part of a load is drawn upwards, the horizontal part to the right (mm).
    const auto teil = [&](int e, int vertical) {
        return P2{vb::divideSingle(load(P, e, vertical + 1), MSP),
                  -vb::divideSingle(load(P, e, vertical), MSP)};
    };
    if (!scope.run({
            [&] {
                store::clsDATEN G0(session_);
                G0.setETABELLE(QStringLiteral("G0"));
                G0.DTVS(QStringLiteral("MSP"), MSP, key);
                // A stored scale wins over the loads. The return leaves this step only, not the
                // method.
                if (MSP != 0)
                    return;
                // The largest total load at an end becomes 15 mm long.
                float r[2];
                for (int e = 0; e < 2; ++e) {
                    // Both layers are summed because they are drawn on top of each other. v = 30
                    // and hz = 40 give 50 / 15 = 3.33 per mm, so that end becomes 15 mm long.
                    const double v = load(P, e, 0) + load(P, e, 2);
                    const double hz = load(P, e, 1) + load(P, e, 3);
                    r[e] = static_cast<float>(std::sqrt(v * v + hz * hz) / 15);
                }
                MSP = r[0] > r[1] ? r[0] : r[1];
                if (MSP != 0) // no load at all: nothing is chosen, nothing written
                    G0.DVTS(QStringLiteral("MSP"), MSP, key);
            },
            [&] { LINIENEINSTELLUNGEN(0, 0, vb::QBColor(12)); },
            [&] {
                float x = at(X, 0), y = at(Y, 0);
                KOORDTRANS(x, y, E0.x, E0.y);
                x = at(X, 1);
                y = at(Y, 1);
                KOORDTRANS(x, y, E1.x, E1.y);
            },
        }))
        return;
    // The base line is drawn even without a load; the layers are not, since teil divides by MSP.
    if (!linie(E0, E1) || MSP == 0)
        return;
    P2 d;
    for (int layer = 0; layer < 2; ++layer) {
        if (layer == 1 && !scope.step([&] { LINIENEINSTELLUNGEN(0, 0, vb::QBColor(4)); }))
            return;
        const int v = 2 * layer; // vertical component of the layer
        P2 a0, a1, q;
        if (!scope.step([&] {
                a0 = teil(0, v);
                a1 = teil(1, v);
                if (layer == 0)
                    d = vb::divide(1, IT) * (E1 - E0);
                // Spacing of the arrow tails along the layer's top. Feet and tails advance by
                // different steps, so a load that differs between the ends gets a sloping top. IT
                // intervals make IT + 1 arrows.
                q = vb::divide(1, IT) * ((E1 + a1) - (E0 + a0));
            }))
            return;
        for (int j = 0; j <= IT; ++j) {
            const P2 B = E0 + j * d;
            const P2 U = E0 + a0 + j * q;
            if (!linie(B, U) || !scope.step([&] { PFEIL(U.x, U.y, B.x, B.y); }))
                return;
        }
        // Moved only after the arrows are drawn, since they are placed from the old base line.
        E0 = E0 + a0;
        E1 = E1 + a1;
        if (!linie(E0, E1))
            return;
        d = q; // the next layer stands on this layer's top
    }
}

// Draws the section line and, with SY 1, a double arrow of length SHHH about its midpoint M:
// across the line for TYP 1, along it for TYP 2 and 3. Any other TYP leaves the line alone.
void clsGRAFIK::SCHNITTKRAFT(float X1, float Y1, float X2, float Y2, float SHHH, int16_t TYP,
                             int16_t SY)
{
    vb::ErrorScope scope(kFehler, QStringLiteral("Schnittkraft"));
    P2 P1, P2_, M;
    double w = 0;
    if (!scope.run({
            [&] { LINIENEINSTELLUNGEN(0, 0.2f, vb::QBColor(2)); },
            [&] {
                KOORDTRANS(X1, Y1, P1.x, P1.y);
                KOORDTRANS(X2, Y2, P2_.x, P2_.y);
            },
            [&] { LINIE(P1.x, P1.y, P2_.x, P2_.y); },
            [&] {
                w = WINKEL(P1.x, P1.y, P2_.x, P2_.y);
                const P2 v = P2_ - P1;
                const double l = std::sqrt(double(v.x) * v.x + double(v.y) * v.y) / 2;
                M = P1 + polar(l, w);
            },
        }))
        return;
    if (SY != 1)
        return;
    P2 Q1, Q2;
    if (TYP == 1) {
        Q1 = M - polar(SHHH / 2.0, w + kPi / 2);
        Q2 = M + polar(SHHH / 2.0, w + kPi / 2);
    } else if (TYP == 2 || TYP == 3) {
        // Shifted sideways so that the arrow does not lie on the line: for w = 0, M2 is M + (0,
        // -1.25), above it.
        const P2 M2 = M + polar(1.25, w - kPi / 2);
        Q1 = M2 - polar(SHHH / 2.0, w);
        Q2 = M2 + polar(SHHH / 2.0, w);
    } else {
        return;
    }
    // PFEIL gets the two ends in both orders, which gives each end its own head.
    scope.run({
        [&] { LINIE(Q1.x, Q1.y, Q2.x, Q2.y); },
        [&] { PFEIL(Q1.x, Q1.y, Q2.x, Q2.y); },
        [&] { PFEIL(Q2.x, Q2.y, Q1.x, Q1.y); },
    });
}

} // namespace draw2d
