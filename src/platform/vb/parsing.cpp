// Reading numbers from text: the locale's separators, &H/&O, Val's lenient rules.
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

namespace detail {

// The no-break space (0xA0) counts as blank too. parseNumber skips blanks only around the text and
// after a sign, so one between digits makes it fail unless it is the locale's separator.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
        || c == QLatin1Char('\n') || c == QChar(0xA0);
}

// An all-blank text ends with a == b and gives an empty string, which parseNumber refuses.
QString trimBlanks(const QString& s)
{
    int a = 0, b = s.size();
    while (a < b && isBlank(s[a]))
        ++a;
    while (b > a && isBlank(s[b - 1]))
        --b;
    return s.mid(a, b - a);
}

// Expects '.' as decimal point and a lower-case 'e', which both callers write, because
// std::from_chars ignores the locale. The whole string must be consumed. Out of range, from_chars
// leaves out untouched, so the value is set here: "1e-999" gives 0 and "-1e999" gives minus
// infinity, both with true.
bool toDouble(const std::string& s, double& out)
{
    const char* first = s.data();
    const char* last = s.data() + s.size();
    auto [p, ec] = std::from_chars(first, last, out);
    if (ec == std::errc::result_out_of_range) {
        // Too small underflows to zero; too large is an overflow the caller reports.
        const auto e = s.find('e');
        const bool negExp = e != std::string::npos && e + 1 < s.size() && s[e + 1] == '-';
        out = negExp ? 0.0 : std::numeric_limits<double>::infinity();
        if (!s.empty() && s[0] == '-')
            out = -out;
        return true;
    }
    return ec == std::errc() && p == last;
}

// "&H1F", "&O17": 16-bit two's complement up to four hex digits, 32-bit beyond.
bool parseRadix(const QString& s, double& out)
{
    if (s.size() < 3 || s[0] != QLatin1Char('&'))
        return false;
    const QChar r = s[1].toUpper();
    const int base = r == QLatin1Char('H') ? 16 : r == QLatin1Char('O') ? 8 : 0;
    if (base == 0)
        return false;
    bool ok = false;
    const QString digits = s.mid(2);
    const qulonglong v = digits.toULongLong(&ok, base);
    if (!ok || v > 0xFFFFFFFFull)
        return false;
    // Hex goes by the number of digits typed, octal by value: "&HFFFF" is -1, but "&H0FFFF" has
    // five digits and is 65535, while "&O177777" is -1. In the 32-bit branch "&HFFFFFFFF" is -1
    // again.
    if (v <= 0xFFFF && (base == 16 ? digits.size() <= 4 : v <= 0177777))
        out = static_cast<int16_t>(static_cast<uint16_t>(v));
    else
        out = static_cast<int32_t>(static_cast<uint32_t>(v));
    return true;
}

} // namespace detail

using namespace detail;

bool parseNumber(const QString& text, double& out)
{
    const Locale& loc = currentLocale();
    const QString s = trimBlanks(text);
    if (s.isEmpty())
        return false;
    if (s[0] == QLatin1Char('&'))
        return parseRadix(s, out);
    std::string norm;
    int i = 0;
    const int n = s.size();
    if (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')) {
        if (s[i] == QLatin1Char('-'))
            norm += '-';
        ++i;
        // Blanks may stand between the sign and the first digit: "- 5" reads as -5.
        while (i < n && isBlank(s[i]))
            ++i;
    }
    // A group separator counts only between groups of three digits ahead of the decimal
    // separator, after a first group of one to three that does not start with 0: in German
    // "1.234.567,5" is a number, while "1.5", "0.75" or "1234.567" (a decimal point typed
    // by habit) are none rather than 15, 75 or 1234567.
    int digits = 0;
    int run = 0;    // digits of the integer part since the last group separator
    int groups = 0; // group separators read
    bool point = false;
    bool leadingZero = false;
    // Once a group separator was read, the group before the decimal separator needs exactly three
    // digits: German "1.23,5" has run == 2 and is refused.
    auto groupsComplete = [&] { return groups == 0 || run == 3; };
    for (; i < n; ++i) {
        const QChar c = s[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            if (!point && digits == 0)
                leadingZero = c == QLatin1Char('0');
            norm += static_cast<char>(c.unicode());
            ++digits;
            ++run;
        } else if (c == loc.decimal && !point) {
            if (!groupsComplete())
                return false;
            point = true;
            norm += '.';
        } else if (c == loc.group && c != loc.decimal && !point) {
            // The first group may be short, as in German "12.345" with run == 2; later ones may
            // not. In "1..234" the second separator finds run == 0 and fails.
            const bool fits = groups == 0 ? run >= 1 && run <= 3 && !leadingZero : run == 3;
            if (!fits)
                return false;
            ++groups;
            run = 0;
        } else {
            break;
        }
    }
    // Refuses a lone sign or separator, and an integer whose last group is short, such as German
    // "1.23", which no decimal separator has checked yet. After a decimal separator run also
    // counts fraction digits, so it is not tested again.
    if (digits == 0 || (!point && !groupsComplete()))
        return false;
    if (i < n) {
        // Both exponent letters are accepted and written as 'e', the one from_chars knows: "1d3"
        // is 1000.
        const QChar e = s[i].toLower();
        if (e != QLatin1Char('e') && e != QLatin1Char('d'))
            return false;
        norm += 'e';
        ++i;
        if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
            if (s[i] == QLatin1Char('-'))
                norm += '-';
            ++i;
        }
        int ed = 0;
        for (; i < n && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9'); ++i, ++ed)
            norm += static_cast<char>(s[i].unicode());
        // An exponent without digits ("1e") or with text behind it ("1e5x") spoils the whole
        // number here, where Val would keep what it had read.
        if (ed == 0 || i < n)
            return false;
    }
    return toDouble(norm, out);
}

// Reads the longest number at the start and ignores the rest: "12abc" gives 12 and "abc" gives 0.
// The decimal point is '.' whatever the locale, and group separators end the number.
double Val(const QString& text)
{
    // The runtime reads past blanks, tabs and line feeds anywhere in the number.
    QString s;
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            s += c;
    if (s.startsWith(QLatin1Char('&')) && s.size() > 2) {
        const QChar r = s[1].toUpper();
        const int base = r == QLatin1Char('H') ? 16 : r == QLatin1Char('O') ? 8 : 0;
        if (base) {
            auto valid = [base](QChar c) {
                const char l = static_cast<char>(c.toLower().unicode());
                const int v = (l >= '0' && l <= '9') ? l - '0' : (l >= 'a' && l <= 'f') ? l - 'a' + 10 : 99;
                return v < base;
            };
            // Only the valid digits go to parseRadix, so "&H1FZ" gives 31. No valid digit, or a
            // value beyond 32 bits, gives 0 rather than an error.
            int j = 2;
            while (j < s.size() && valid(s[j]))
                ++j;
            double d = 0;
            if (j > 2 && parseRadix(s.left(j), d))
                return d;
            return 0;
        }
    }
    std::string norm;
    int i = 0;
    const int n = s.size();
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        if (s[i] == QLatin1Char('-'))
            norm += '-';
        ++i;
    }
    int digits = 0;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = s[i];
        if (c.isDigit() && c.unicode() < 128) {
            norm += static_cast<char>(c.unicode());
            ++digits;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            norm += '.';
        } else {
            break;
        }
    }
    if (digits == 0)
        return 0;
    // The exponent is collected apart and joined only once it has a digit, so "5e+" stays 5.
    // Requiring a character after the letter keeps s[j] within the text.
    if (i + 1 < n && (s[i].toLower() == QLatin1Char('e') || s[i].toLower() == QLatin1Char('d'))) {
        std::string ex = "e";
        int j = i + 1;
        if (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')) {
            if (s[j] == QLatin1Char('-'))
                ex += '-';
            ++j;
        }
        int ed = 0;
        for (; j < n && s[j].isDigit() && s[j].unicode() < 128; ++j, ++ed)
            ex += static_cast<char>(s[j].unicode());
        if (ed > 0)
            norm += ex;
    }
    // norm holds at least one digit by now, so back() is valid; "5." becomes "5".
    if (norm.back() == '.')
        norm.pop_back();
    double d = 0;
    if (!toDouble(norm, d) || !std::isfinite(d))
        raise(err::Overflow);
    return d;
}

// Goes by the type alone except for strings, which must parse as a whole under the current locale:
// "12abc" is not numeric although Val reads 12 from it. An Empty value counts as numeric, an empty
// string does not.
bool IsNumeric(const Variant& v)
{
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
        return true;
    case VarType::String: {
        // A number beyond the range of a Double is no number: converting it would overflow.
        double d = 0;
        return parseNumber(v.asString(), d) && std::isfinite(d);
    }
    default:
        return false;
    }
}

} // namespace vb
