// Rounding and the overflow-checked arithmetic of the runtime's integer and Single types.
#include "platform/vb/runtime.h"
#include "platform/vb/runtime_detail.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace vb {

using namespace detail;

double Round(double x, int digits) { return roundHalfEven(x, digits, 15); }

// A Single widens to double exactly, so it can share Round's routine, with 7 in place of 15.
float roundSingle(float x, int digits)
{
    return static_cast<float>(roundHalfEven(static_cast<double>(x), digits, 7));
}

// Int goes down and Fix goes towards zero: for -2.5 they give -3 and -2.
double Int(double x) { return std::floor(x); }
double Fix(double x) { return std::trunc(x); }

// Takes a wider type so that the range is tested before narrowing: 32768 raises Overflow instead
// of wrapping to -32768.
int16_t checkedInt(long long x)
{
    if (x < -32768 || x > 32767)
        raise(err::Overflow);
    return static_cast<int16_t>(x);
}

int32_t checkedLong(long long x)
{
    if (x < std::numeric_limits<int32_t>::min() || x > std::numeric_limits<int32_t>::max())
        raise(err::Overflow);
    return static_cast<int32_t>(x);
}

float checkedSingle(double x)
{
    // The finite test is needed for NaN, which compares false with FLT_MAX and would slip through.
    if (!std::isfinite(x) || std::fabs(x) > static_cast<double>(FLT_MAX))
        raise(err::Overflow);
    return static_cast<float>(x);
}

float divideSingle(float a, float b)
{
    // 0/0 raises Overflow, 1/0 DivisionByZero. A quotient too large for a float becomes infinite
    // and is caught by checkedSingle.
    if (b == 0.0f)
        raise(a == 0.0f ? err::Overflow : err::DivisionByZero);
    return checkedSingle(static_cast<double>(a / b));
}

double divide(double a, double b)
{
    if (b == 0)
        raise(a == 0 ? err::Overflow : err::DivisionByZero);
    const double r = a / b;
    // Finite operands can still overflow, as in 1e308 / 1e-10.
    if (!std::isfinite(r))
        raise(err::Overflow);
    return r;
}

// Each operation is done in long long, where these operands cannot overflow, and checked
// afterwards: 30000 + 10000 reaches checkedInt as 40000 and raises Overflow.
int16_t addInt(int16_t a, int16_t b) { return checkedInt(static_cast<long long>(a) + b); }
int16_t subInt(int16_t a, int16_t b) { return checkedInt(static_cast<long long>(a) - b); }
int16_t mulInt(int16_t a, int16_t b) { return checkedInt(static_cast<long long>(a) * b); }
int32_t addLong(int32_t a, int32_t b) { return checkedLong(static_cast<long long>(a) + b); }
int32_t mulLong(int32_t a, int32_t b) { return checkedLong(static_cast<long long>(a) * b); }

} // namespace vb
