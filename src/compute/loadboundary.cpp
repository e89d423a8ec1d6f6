#include "compute/loadboundary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace compute {

namespace {

// digits·10^exponent, digits > 0.
struct Decimal {
    int64_t digits;
    int exponent;
};

// The shortest decimal that reads back as f (f > 0).
Decimal shortest(float f)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, f, std::chars_format::scientific).ptr;
    Decimal d{0, 0};
    const char* p = text;
    int places = 0;
    bool fraction = false;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.') {
            fraction = true;
            continue;
        }
        d.digits = d.digits * 10 + (*p - '0');
        places += fraction;
    }
    // The text is not terminated: the exponent is read up to its end, an explicit plus
    // sign skipped.
    int exponent = 0;
    if (p != end && ++p != end && *p == '+')
        ++p;
    std::from_chars(p, end, exponent);
    d.exponent = exponent - places;
    return d;
}

// Beyond this a Single holds too many decimals of three places to try them all; no length
// the input form takes comes near.
constexpr double kMostTyped = 2.0e6;

// The decimals a length typed into the input form may have been before it became the Single
// f (f > 0): the shortest one that reads back as f, and every one of at most three places
// that the form would have stored as f.
std::vector<Decimal> typedAs(float f)
{
    std::vector<Decimal> all{shortest(f)};
    if (double(f) > kMostTyped)
        return all;
    // The form reads a number as a Double and stores it as a Single.
    const double low = std::nextafter(f, 0.0f), high = std::nextafter(f, 2.0f * f);
    for (auto m = int64_t(std::floor(low * 1000.0)); m <= int64_t(std::ceil(high * 1000.0)); ++m)
        if (m > 0 && float(double(m) / 1000.0) == f)
            all.push_back({m, -3});
    return all;
}

// d as a Double.
double valueOf(Decimal d)
{
    const double scale = std::pow(10.0, std::abs(d.exponent)); // exact up to 10^22
    return d.exponent < 0 ? double(d.digits) / scale : double(d.digits) * scale;
}

// The Single that j·length/IT typed as a decimal is stored as: in exact decimals where they
// end, else to twenty places, about all that a Double holds.
float typedBoundary(int j, Decimal length, int IT)
{
    // Long division of j·digits by IT, which ends within a few places when it ends at all:
    // IT is no more than 2^15.
    const int64_t n = int64_t(j) * length.digits;
    std::string text = std::to_string(n / IT) + '.';
    int64_t rest = n % IT;
    for (int places = 0; rest != 0 && places < 20; ++places) {
        rest *= 10;
        text += char('0' + rest / IT);
        rest %= IT;
    }
    text += 'e' + std::to_string(length.exponent);
    // Read as the form reads a number, as a Double, whatever the locale.
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return float(value);
}

// The side of boundary j that the Single q is on: 0 when q is that boundary as typed for a
// reading of the length, else the side of the Single of the shortest reading's.
int sideOf(float q, int j, const std::vector<Decimal>& readings, int IT)
{
    for (const Decimal& l : readings)
        if (typedBoundary(j, l, IT) == q)
            return 0;
    return q < typedBoundary(j, readings.front(), IT) ? -1 : 1;
}

} // namespace

BoundarySide nearestBoundary(float position, float length, int IT)
{
    const int j = std::clamp(int(std::lround(double(position) * IT / double(length))), 0, IT);
    if (j == 0)
        return {0, 1};
    if (j == IT)
        return {IT, -1};
    const std::vector<Decimal> readings = typedAs(length);
    const int side = sideOf(position, j, readings, IT);
    const double typed = valueOf(readings.front());
    if (side == 0 || double(position) >= typed - double(position))
        return {j, side};
    // Nearer to the start than to the end, the position is judged as its mirror image near
    // the end would be stored: that Single cannot tell a boundary from half a rounding
    // beside it, so neither may this one.
    return {j, -sideOf(float(typed - double(position)), IT - j, readings, IT)};
}

} // namespace compute
