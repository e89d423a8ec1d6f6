/*
 * Models one strip of the beam or plate as a row of equal sections on springs and solves it for
 * spring forces, deflections, shears and moments. The constructor turns the input into section
 * midpoints, section loads and spring stiffnesses and keeps the load sums computeRun tests;
 * solve() then has assemble() fill a banded system, runs GAUSS on it and unpacks the solution.
 * Results are empty until solve() returns true. Runtime errors leave as vb::RtError, while values
 * beyond the Single's range leave as Unresolved, which ends the run.
 */
#include "compute/strip.h"

#include "compute/loadboundary.h"
#include "compute/unresolved.h"
#include "platform/vb/messages.h"
#include "platform/vb/rterror.h"
#include "platform/vb/runtime.h"

#include <cmath>
#include <limits>

namespace compute {

namespace {

// f() of section i, whose overflow is the A2_1 value of that column overflowing.
template <class F>
float overflowNamed(F&& f, int K, const char* column, int i)
{
    try {
        return f();
    } catch (const vb::RtError& e) {
        // Other runtime errors pass through unchanged, so the run's guard still shows its error
        // box for them.
        if (e.number() != vb::err::Overflow)
            throw;
        throw Unresolved{resultName("A2_1", column, K, i)};
    }
}

} // namespace

// Maps a load position to the one section holding it, or to both neighbours when it lies on their
// boundary. With length 10 and IT 5, position 4 gives {1, 2} and 4.5 gives {2, -1}. The
// constructor reads a negative first as a load off the strip.
LoadSections sectionsOf(float position, float length, int IT)
{
    // The negated comparisons also turn away NaN, which a plain < would let through.
    if (IT < 1 || !(length > 0) || !std::isfinite(length) || !(position >= 0) || position > length)
        return {};
    const BoundarySide at = nearestBoundary(position, length, IT);
    if (at.side == 0)
        return {at.j - 1, at.j};
    return {at.side < 0 ? at.j - 1 : at.j, -1};
}

Strip::Strip(const StripInput& input, vb::MessageService* boxes)
    : IT(input.IT), K_(input.K), boxes_(boxes)
{
    // The first and last section have their own equations, so fewer than two cannot be assembled.
    if (IT < 2)
        vb::raise(vb::err::Subscript);
    const std::size_t n = std::size_t(IT);
    x.assign(n, 0.0f);
    F.assign(n, 0.0f);
    Mp.assign(n, 0.0f);
    s.assign(n, 0.0f);

    dx = input.length / float(IT);
    // Midpoints, not boundaries: length 10 with IT 5 gives dx 2 and x = 1, 3, 5, 7, 9.
    x[0] = dx / 2.0f;
    for (std::size_t i = 1; i < n; ++i)
        x[i] = x[i - 1] + dx;
    EI = 1000.0f * input.EI;

    // The strip's own edge forces, then (plate) the other direction's per section.
    SP = (input.QN - input.Q0) * input.width;
    // SP is the signed sum, summed adds the size of each net term, and magnitude the size of each
    // force before netting. Equal edge forces of 5 on width 2 give SP 0, summed 0 and magnitude
    // 20. computeRun scales its zero-load test by summed and its balance test by magnitude.
    magnitude = std::fabs(double(input.QN) * input.width) + std::fabs(double(input.Q0) * input.width);
    summed = std::fabs(double(SP));
    double off = 0; // point loads that reach no section
    if (input.plate) {
        for (std::size_t i = 0; i < n; ++i) {
            const float t = (input.QNother - input.Q0other) * dx;
            SP += t;
            F[i] += t;
            magnitude += std::fabs(double(input.QNother) * dx) + std::fabs(double(input.Q0other) * dx);
            summed += std::fabs(double(t));
        }
    }
    for (const PointLoad& load : input.loads) {
        SP += load.P;
        magnitude += std::fabs(double(load.P));
        summed += std::fabs(double(load.P));
        const LoadSections at = sectionsOf(load.position, input.length, IT);
        // Such a load stays in SP but loads no section, so it is taken out of carried below.
        if (at.first < 0)
            off += load.P;
        if (at.second >= 0) {
            // On a boundary: half to either side, so that mirrored input mirrors.
            for (int j : {at.first, at.second}) {
                F[std::size_t(j)] += load.P / 2.0f;
                Mp[std::size_t(j)] += load.moment / 2.0f;
            }
        } else if (at.first >= 0) {
            F[std::size_t(at.first)] += load.P;
            Mp[std::size_t(at.first)] += load.moment;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        // An interpolation beyond the Single's range is a section load or spring that no
        // Single holds.
        const int I1 = int(i);
        // The line load at the midpoint times dx: ps 10 and pe 20 over length 10 in 5 sections
        // give 22, 26, 30, 34, 38, together 150, the area of the trapezoid.
        const float t =
            overflowNamed([&] { return LININT(0.0f, input.length, x[i], input.ps, input.pe, boxes_); }, K_, "P", I1) * dx;
        SP += t;
        F[i] += t;
        magnitude += std::fabs(double(t));
        summed += std::fabs(double(t));
        s[i] = -overflowNamed([&] { return LININT(0.0f, input.length, x[i], input.ks, input.ke, boxes_); }, K_, "KM", I1) * dx;
    }
    carried = double(SP) - off;
    // Edge forces and edge moments are per metre of the edge.
    Q0 = input.Q0 * input.width;
    QN = input.QN * input.width;
    M0 = input.M0 * input.width;
    MN = input.MN * input.width;

    // Sums of Singles that left the Single's range.
    auto check = [](float v, auto name) { resolved(v, name); };
    for (int i = 0; i < IT; ++i) {
        check(F[std::size_t(i)], [&] { return resultName("A2_1", "P", K_, i); });
        check(Mp[std::size_t(i)], [&] { return resultName("A2_1", "M", K_, i); });
        check(s[std::size_t(i)], [&] { return resultName("A2_1", "KM", K_, i); });
    }
    check(SP, [] { return resultName("A1", "SP"); });
    // Edge values are named as boundaries 0 and IT of A2_2, where solve() puts them.
    check(Q0, [&] { return resultName("A2_2", "Q", K_, 0); });
    check(M0, [&] { return resultName("A2_2", "M", K_, 0); });
    check(QN, [&] { return resultName("A2_2", "Q", K_, IT); });
    check(MN, [&] { return resultName("A2_2", "M", K_, IT); });
}

// Unknowns are R and w for section 0, then R, Q, M, w for each section i from index 4i - 2, with Q
// and M at its left boundary. Rows without a load term leave rhs untouched, so it must arrive
// zeroed.
void Strip::assemble(BandMatrix& A, std::vector<double>& rhs) const
{
    const int c = 4 * IT;
    const float half = dx / 2.0f;
    const float h = float(double(dx) * double(dx) / 2.0);
    const std::size_t last = std::size_t(IT) - 1;

    // First section: spring, vertical forces, moments.
    A.at(0, 0) = -1;
    // Reads R = s * w; s is negative, so a positive deflection gives a negative R, and computeRun
    // flips the sign of their sum.
    A.at(0, 1) = s[0];
    A.at(1, 0) = -1;
    A.at(1, 3) = -1;
    rhs[1] = double(F[0]) - Q0;
    A.at(2, 3) = half;
    A.at(2, 4) = -1;
    rhs[2] = -double(M0) - Mp[0] - double(Q0) * half;

    // Last section.
    A.at(c - 5, c - 6) = -1;
    A.at(c - 5, c - 3) = s[last];
    A.at(c - 4, c - 6) = -1;
    A.at(c - 4, c - 5) = 1;
    rhs[std::size_t(c - 4)] = double(QN) + F[last];
    A.at(c - 3, c - 5) = half;
    A.at(c - 3, c - 4) = 1;
    rhs[std::size_t(c - 3)] = double(MN) - Mp[last] - double(QN) * half;

    // With IT = 2 this loop does not run, and the six rows above are the whole system.
    for (int i = 1; i <= IT - 2; ++i) {
        const int b = 4 * i;
        A.at(b - 1, b - 2) = -1;
        A.at(b - 1, b + 1) = s[std::size_t(i)];
        A.at(b, b - 2) = -1;
        A.at(b, b - 1) = 1;
        A.at(b, b + 3) = -1;
        rhs[std::size_t(b)] = F[std::size_t(i)];
        A.at(b + 1, b - 1) = half;
        A.at(b + 1, b) = 1;
        A.at(b + 1, b + 3) = half;
        A.at(b + 1, b + 4) = -1;
        rhs[std::size_t(b + 1)] = -double(Mp[std::size_t(i)]);
        // Curvature at section i, balanced by the mean moment of its own two
        // boundaries M_i and M_{i+1}.
        A.at(b + 2, b - 3) = EI;
        A.at(b + 2, b) = h;
        A.at(b + 2, b + 1) = -2.0 * double(EI);
        A.at(b + 2, b + 4) = h;
        A.at(b + 2, b + 5) = EI;
    }
}

bool Strip::solve()
{
    const int n = N();
    // GAUSS takes the size as int16_t, so a larger system has to stop before the cast.
    if (n > std::numeric_limits<int16_t>::max())
        vb::raise(vb::err::Overflow);
    BandMatrix A(n, kLower, kUpper);
    std::vector<double> rhs(std::size_t(n), 0.0), X(std::size_t(n), 0.0);
    assemble(A, rhs);
    if (!GAUSS(A, int16_t(n), rhs, X, boxes_)) {
        (boxes_ ? *boxes_ : vb::messages()).msgBox(QStringLiteral("Fehler in der Prozedur GAUSS"), vb::vbOKOnly, QString());
        return false;
    }
    const std::size_t m = std::size_t(IT);
    R.assign(m, 0.0f);
    w.assign(m, 0.0f);
    Q.assign(m + 1, 0.0f);
    M.assign(m + 1, 0.0f);
    // Edge shears and moments are given, not solved for; they entered the system through rhs.
    Q[0] = Q0;
    Q[m] = QN;
    M[0] = M0;
    M[m] = MN;
    // The spring force is what A2_1.S holds per area, the deflection what A2_1.F holds.
    auto named = [this](const char* table, const char* column, std::size_t i) {
        return [=, this] { return resultName(table, column, K_, int(i)); };
    };
    R[0] = resolved(X[0], named("A2_1", "S", 0));
    w[0] = resolved(X[1], named("A2_1", "F", 0));
    for (std::size_t i = 1; i < m; ++i) {
        R[i] = resolved(X[4 * i - 2], named("A2_1", "S", i));
        w[i] = resolved(X[4 * i + 1], named("A2_1", "F", i));
        Q[i] = resolved(X[4 * i - 1], named("A2_2", "Q", i));
        M[i] = resolved(X[4 * i], named("A2_2", "M", i));
    }
    return true;
}

} // namespace compute
