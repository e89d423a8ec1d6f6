/*
 * Checks LININT and the two equation solvers, GAUSS for a band matrix and GAUSS_DENSE for a full
 * one. Small systems with known answers cover pivoting and singular matrices; larger ones go
 * through both solvers, which must agree bit for bit. Both solvers work in place on the matrix and
 * right side, so the helpers take their arguments by value or copy them first. A
 * vb::ScriptedMessages must exist before the call that may show a box: it supplies the answers and
 * records the boxes.
 */
#include "compute/gauss.h"
#include "compute/strip.h"
#include "platform/vb/messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

using namespace compute;

TEST(LININT, InterpolatesAndExtrapolatesAlongTheLine)
{
    // Outside x1 to x2 the line goes on unclamped: with slope (3 - 1) / 10 = 0.2, x = 15 gives 1 +
    // 0.2 * 15 = 4 and x = -5 gives 0.
    struct Case {
        float x1, x2, x, y1, y2, expected;
    } cases[] = {
        {0, 10, 0, 1, 3, 1},    // at x1
        {0, 10, 10, 1, 3, 3},   // at x2
        {0, 10, 5, 1, 3, 2},    // between
        {0, 10, 15, 1, 3, 4},   // beyond x2
        {0, 10, -5, 1, 3, 0},   // before x1
        {2, 4, 3, -6, 6, 0},
    };
    vb::ScriptedMessages boxes;
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(LININT(c.x1, c.x2, c.x, c.y1, c.y2), c.expected) << c.x;
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(LININT, EqualAbscissasShowOneBoxAndGiveZero)
{
    vb::ScriptedMessages boxes;
    EXPECT_EQ(LININT(3, 3, 3, 7, 9), 0.0f);
    // The count is asserted, not just expected, because indexing an empty list below would be
    // undefined.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Division durch Null!"));
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("LININT"));
    EXPECT_EQ(boxes.boxes()[0].style, vb::vbOKOnly);
}

namespace {

struct System {
    int n;
    std::vector<double> A; // dense, row-major
    std::vector<double> b;
};

// Solves a copy, so the caller's system stays usable. X is returned even when the solver fails;
// only `ok` tells whether it is a solution.
std::vector<double> solveDense(System s, bool* ok = nullptr)
{
    std::vector<double> X(std::size_t(s.n), 0.0);
    const bool r = GAUSS_DENSE(s.A, int16_t(s.n), s.b, X);
    if (ok)
        *ok = r;
    return X;
}

} // namespace

TEST(GAUSS, SolvesSmallSystems)
{
    vb::ScriptedMessages boxes;
    {
        // One unknown: no elimination step.
        System s{1, {4.0}, {10.0}};
        EXPECT_EQ(solveDense(s)[0], 2.5);
    }
    {
        // A zero in the corner needs a row exchange; B goes with its row.
        System s{2, {0, 2, 3, 1}, {4, 5}};
        // The rows read 2y = 4 and 3x + y = 5, so y = 2 and x = 1.
        bool ok = false;
        const auto X = solveDense(s, &ok);
        EXPECT_TRUE(ok);
        EXPECT_DOUBLE_EQ(X[0], 1.0);
        EXPECT_DOUBLE_EQ(X[1], 2.0);
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(GAUSS, KeepsTheUpperRowOnEqualMagnitudes)
{
    // |1| = |-1| in column 0: row 0 stays the pivot, so its row is not exchanged.
    std::vector<double> A{1, 2, -1, 3}, B{5, 5}, X(2);
    ASSERT_TRUE(GAUSS_DENSE(A, 2, B, X));
    // The matrix is inspected after the solve: an exchange would have put the lower row's 3 here.
    EXPECT_EQ(A[1], 2.0);
    EXPECT_DOUBLE_EQ(X[0], 1.0);
    EXPECT_DOUBLE_EQ(X[1], 2.0);

    BandMatrix band(2, 1, 1);
    band.at(0, 0) = 1, band.at(0, 1) = 2, band.at(1, 0) = -1, band.at(1, 1) = 3;
    std::vector<double> B2{5, 5}, X2(2);
    ASSERT_TRUE(GAUSS(band, 2, B2, X2));
    EXPECT_EQ(band.at(0, 1), 2.0);
}

TEST(GAUSS, SingularSystemCancelledReturnsFalseAtOnce)
{
    vb::ScriptedMessages boxes;
    boxes.answer(vb::vbCancel);
    // Column 1 is zero from row 1 down.
    System s{3, {1, 1, 1, 2, 2, 1, 3, 3, 1}, {1, 2, 3}};
    // Starts as true, so the false below must come from the solver.
    bool ok = true;
    solveDense(s, &ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    const vb::RecordedBox& box = boxes.boxes()[0];
    EXPECT_EQ(box.title, QStringLiteral("Gauß-Jordan"));
    EXPECT_EQ(box.style, vb::vbOKCancel | vb::vbExclamation);
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("FehlerNr.:6\r\n"))) << box.text.toStdString();
}

TEST(GAUSS, SingularSystemAnsweredOkStillFails)
{
    vb::ScriptedMessages boxes;
    // The number of boxes is left open: twenty answers are queued and at least one box is
    // required.
    for (int i = 0; i < 20; ++i)
        boxes.answer(vb::vbOK);
    // Columns 0 and 1 are equal, so eliminating column 0 clears column 1 too and leaves no pivot.
    System s{3, {1, 1, 1, 2, 2, 1, 3, 3, 1}, {1, 2, 3}};
    bool ok = true;
    const auto X = solveDense(s, &ok);
    EXPECT_FALSE(ok); // no meaningless solution counts as one
    EXPECT_GE(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.unanswered(), 0);

    // The banded solver fails the same way.
    BandMatrix band(3, 2, 2);
    // Two diagonals on either side cover the whole 3 x 3 matrix, and s.A still holds the original
    // values.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            band.at(r, c) = s.A[std::size_t(r) * 3 + std::size_t(c)];
    std::vector<double> B{1, 2, 3}, X2(3);
    EXPECT_FALSE(GAUSS(band, 3, B, X2));
}

namespace {

// The system of a strip as the run builds it.
struct StripSystem {
    BandMatrix A;
    std::vector<double> b;
};

StripSystem stripSystem(const StripInput& input)
{
    Strip strip(input);
    StripSystem s{BandMatrix(strip.N(), kLower, kUpper), std::vector<double>(std::size_t(strip.N()), 0.0)};
    strip.assemble(s.A, s.b);
    return s;
}

// Stricter than ==, which takes 0.0 and -0.0 as equal.
void expectSameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(std::memcmp(&a[i], &b[i], sizeof(double)), 0) << "unknown " << i << ": " << a[i] << " vs " << b[i];
}

void expectBandEqualsDense(BandMatrix A, std::vector<double> b)
{
    const int n = A.n();
    // The dense copies must be taken before GAUSS changes A and b.
    std::vector<double> dense = A.dense(), bd = b;
    std::vector<double> Xb(static_cast<std::size_t>(n)), Xd(static_cast<std::size_t>(n));
    ASSERT_TRUE(GAUSS(A, int16_t(n), b, Xb));
    ASSERT_TRUE(GAUSS_DENSE(dense, int16_t(n), bd, Xd));
    expectSameBits(Xb, Xd);
    // The reduced right sides must match as well, which ties the elimination steps together and
    // not just the solutions.
    expectSameBits(b, bd);
}

} // namespace

TEST(GAUSS, BandedSolverGivesTheDenseSolversBits)
{
    vb::ScriptedMessages boxes;
    StripInput beam;
    beam.IT = 200;
    beam.length = 30;
    beam.width = 1.5f;
    beam.EI = 2500;
    beam.ks = 40000 * 1.5f;
    beam.ke = 90000 * 1.5f;
    beam.ps = 10;
    beam.pe = 25;
    beam.Q0 = 3, beam.M0 = -7, beam.QN = -4, beam.MN = 11;
    beam.loads = {{100, 15, 0}, {-40, 3.3f, 12}, {75, 29.99f, -5}};
    expectBandEqualsDense(stripSystem(beam).A, stripSystem(beam).b);

    StripInput plate = beam;
    plate.IT = 3;
    plate.plate = true;
    plate.Q0other = 5, plate.QNother = -2;
    expectBandEqualsDense(stripSystem(plate).A, stripSystem(plate).b);

    StripInput soft = beam; // nearly no bedding: pivoting across the band
    soft.IT = 60;
    soft.ks = soft.ke = 1e-3f;
    soft.EI = 1e5f;
    expectBandEqualsDense(stripSystem(soft).A, stripSystem(soft).b);

    // A random banded system whose pivots move rows all over the lower band.
    std::mt19937 rng(7);
    // The fixed seed gives the same matrix on each run.
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    BandMatrix A(300, kLower, kUpper);
    std::vector<double> b(300);
    for (int r = 0; r < 300; ++r) {
        // Columns are clipped to the band and to the matrix: row 0 starts at column 0, row 299
        // ends at column 299.
        for (int c = std::max(0, r - kLower); c <= std::min(299, r + kUpper); ++c)
            A.at(r, c) = u(rng);
        b[std::size_t(r)] = u(rng);
    }
    expectBandEqualsDense(A, b);
    EXPECT_TRUE(boxes.boxes().empty());
}
