/*
 * Interpolates between two points and solves linear systems held in banded or dense storage. Both
 * solver entries check the sizes, then hand one shared elimination an accessor and two reach
 * functions, so only the storage differs. The arithmetic helpers return a fault code and leave
 * their target untouched; the trap turns that code into a box and remembers it for the final
 * result. Matrix and right side are overwritten, so a caller that needs them again must copy them
 * first.
 */
#include "compute/gauss.h"

#include "platform/vb/messages.h"
#include "platform/vb/rterror.h"
#include "platform/vb/runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace compute {

float LININT(float x1, float x2, float x, float y1, float y2, vb::MessageService* boxes)
{
    if (x2 == x1) {
        (boxes ? *boxes : vb::messages()).msgBox(QStringLiteral("Division durch Null!"), vb::vbOKOnly,
                                                 QStringLiteral("LININT"));
        return 0.0f;
    }
    // Measured back from the second point in Double, so x = x2 gives exactly y2. From (0, 10) to
    // (4, 20) at x = 1: 20 - 10 * 3 / 4 = 12.5.
    const double y = double(y2) - (double(y2) - y1) * (double(x2) - x) / (double(x2) - x1);
    return vb::checkedSingle(y);
}

BandMatrix::BandMatrix(int n, int ml, int mu)
    : n_(n), ml_(ml), mu_(mu), w_(2 * ml + mu + 1), a_(std::size_t(n) * std::size_t(w_), 0.0)
{
}

double BandMatrix::get(int r, int c) const
{
    // The window test must come first: at() checks nothing, and a column outside the window would
    // address a neighbouring row's slot.
    return inWindow(r, c) ? at(r, c) : 0.0;
}

std::vector<double> BandMatrix::dense() const
{
    std::vector<double> d(std::size_t(n_) * n_, 0.0);
    for (int r = 0; r < n_; ++r)
        for (int c = std::max(0, r - ml_); c <= std::min(n_ - 1, r + mu_ + ml_); ++c)
            d[std::size_t(r) * n_ + c] = at(r, c);
    return d;
}

namespace {

// The runtime's faults of a Double division: 0/0 overflows, x/0 divides by zero.
inline int divide(double a, double b, double& q)
{
    if (b == 0.0)
        return a == 0.0 ? vb::err::Overflow : vb::err::DivisionByZero;
    const double r = a / b;
    if (!std::isfinite(r))
        return vb::err::Overflow;
    q = r;
    return 0;
}

// The result is formed before out is written, so out may be the same element as a; on overflow
// that element keeps its old value.
inline int mulSub(double a, double f, double b, double& out)
{
    const double r = a - f * b;
    if (!std::isfinite(r))
        return vb::err::Overflow;
    out = r;
    return 0;
}

// The solver's error handler: X(counter) = 0, then the box; true when answered OK.
struct Trap {
    std::vector<double>& X;
    vb::MessageService& boxes;
    // Set by a fault whatever the answer, so a run continued with OK still ends in false.
    bool faulted = false;

    bool operator()(int number, int counter)
    {
        faulted = true;
        if (counter >= 0 && std::size_t(counter) < X.size())
            X[std::size_t(counter)] = 0.0;
        const vb::RtError e(number);
        const QString text = QStringLiteral("FehlerNr.:") + QString::number(number)
                             + QStringLiteral("\r\n") + e.description();
        return boxes.msgBox(text, vb::vbOKCancel | vb::vbExclamation, QStringLiteral("Gauß-Jordan"))
               != vb::vbCancel;
    }
};

// One solver for both storages: Access gives A(r, c), the reach functions the last row
// and column that can hold a non-zero entry.
template <class At, class LastRow, class LastCol>
bool eliminate(int N, At&& A, LastRow&& lastRow, LastCol&& lastCol, std::vector<double>& B,
               std::vector<double>& X, vb::MessageService& boxes)
{
    Trap trap{X, boxes};
    // Lives outside the loops: when a division fails and is answered OK, the row is updated with
    // the factor left from the last successful one, or 0.
    double f = 0.0;
    for (int k = 0; k <= N - 2; ++k) {
        const int stepNo = k + 1;
        const int rEnd = lastRow(k);
        const int cEnd = lastCol(k);
        int p = k;
        // Strictly greater keeps the upper row: of 2, -5, 5 the row with -5 becomes the pivot.
        for (int r = k + 1; r <= rEnd; ++r)
            if (std::fabs(A(r, k)) > std::fabs(A(p, k)))
                p = r;
        if (p != k)
            for (int c = k; c <= cEnd; ++c)
                std::swap(A(k, c), A(p, c));
        std::swap(B[k], B[p]);
        for (int r = k + 1; r <= rEnd; ++r) {
            if (int e = divide(A(r, k), A(k, k), f); e && !trap(e, stepNo))
                return false;
            for (int c = k + 1; c <= cEnd; ++c)
                if (int e = mulSub(A(r, c), f, A(k, c), A(r, c)); e && !trap(e, stepNo))
                    return false;
            if (int e = mulSub(B[r], f, B[k], B[r]); e && !trap(e, stepNo))
                return false;
        }
    }
    // Runs upwards because row r needs the X of the rows below it. Entries under the diagonal
    // still hold old values, but only columns right of it are read.
    for (int r = N - 1; r >= 0; --r) {
        double s = B[r];
        const int cEnd = lastCol(r);
        for (int c = r + 1; c <= cEnd; ++c)
            if (int e = mulSub(s, A(r, c), X[c], s); e && !trap(e, r))
                return false;
        if (int e = divide(s, A(r, r), X[r]); e && !trap(e, r))
            return false;
    }
    return !trap.faulted;
}

bool sizesFit(int N, const std::vector<double>& B, const std::vector<double>& X)
{
    return N >= 0 && B.size() >= std::size_t(N) && X.size() >= std::size_t(N);
}

} // namespace

bool GAUSS(BandMatrix& A, int16_t N, std::vector<double>& B, std::vector<double>& X,
           vb::MessageService* boxes)
{
    if (!sizesFit(N, B, X) || N > A.n())
        vb::raise(vb::err::Subscript);
    const int n = N, ml = A.lower(), reach = A.upper() + A.lower();
    const int w = A.width();
    double* const store = A.data();
    auto at = [store, w, ml](int r, int c) -> double& {
        // With ml = 2 and mu = 3 a row has 8 slots: the diagonal is slot 2 and column r + 5, the
        // furthest a pivot swap can fill, is slot 7.
        return store[std::ptrdiff_t(r) * w + (c - r + ml)];
    };
    return eliminate(
        n, at, [n, ml](int k) { return std::min(n - 1, k + ml); },
        [n, reach](int k) { return std::min(n - 1, k + reach); }, B, X, boxes ? *boxes : vb::messages());
}

bool GAUSS_DENSE(std::vector<double>& A, int16_t N, std::vector<double>& B, std::vector<double>& X)
{
    // sizesFit goes first, as it rejects a negative N before the conversion to size_t.
    if (!sizesFit(N, B, X) || A.size() < std::size_t(N) * std::size_t(N))
        vb::raise(vb::err::Subscript);
    const int n = N;
    double* const a = A.data();
    auto at = [a, n](int r, int c) -> double& { return a[std::size_t(r) * n + c]; };
    return eliminate(
        n, at, [n](int) { return n - 1; }, [n](int) { return n - 1; }, B, X, vb::messages());
}

} // namespace compute
