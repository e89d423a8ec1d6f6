#include "compute/decimalboundary.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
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
    d.exponent = (p != end ? std::atoi(p + 1) : 0) - places;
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

// j·length/IT typed as a decimal, as the form stores it; none when it has no decimal.
std::optional<float> typedBoundary(int j, Decimal length, int IT)
{
    // Long division of j·digits by IT, which ends within a few places when it ends at all:
    // IT is no more than 2^15.
    const int64_t n = int64_t(j) * length.digits;
    std::string text = std::to_string(n / IT) + '.';
    int64_t rest = n % IT;
    int places = 0;
    for (; rest != 0 && places < 20; ++places) {
        rest *= 10;
        text += char('0' + rest / IT);
        rest %= IT;
    }
    if (rest != 0)
        return std::nullopt;
    text += 'e' + std::to_string(length.exponent);
    // Read as the form reads a number, as a Double, whatever the locale.
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return float(value);
}

} // namespace

int decimalBoundary(float position, float length, int IT)
{
    if (IT < 2 || !std::isfinite(length) || !(position > 0.0f) || !(position < length))
        return 0;
    // Every length the Single may have been typed as is within a rounding of it: the
    // boundary, if any, is the one nearest to the position.
    const auto j = int(std::lround(double(position) * IT / double(length)));
    if (j < 1 || j > IT - 1)
        return 0;
    for (const Decimal& l : typedAs(length))
        if (typedBoundary(j, l, IT) == position)
            return j;
    return 0;
}

} // namespace compute
