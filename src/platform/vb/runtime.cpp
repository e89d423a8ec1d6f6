/*
 * Reproduces Visual Basic's conversions, number and date formatting, checked arithmetic and date
 * functions on Variants and plain values. Numeric conversions pass through numberOf, which reads
 * text with parseNumber; dates are doubles counting days, which split takes apart and serial puts
 * together. Format chooses a number or a date path by the first section of its pattern, and each
 * path parses the pattern before writing. The parsers answer false for text they cannot read,
 * while the conversions raise a numbered error. Separators, date order and names come from the
 * current locale, asked for again on each use.
 */
#include "platform/vb/runtime.h"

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

namespace {

// A time on this first day makes the value smaller, not larger: 1 Jan 100 at 06:00 is -657434.25.
// That is why checkedDate allows one day below this limit.
constexpr double kMinDate = -657434.0;          // 1 Jan 100
constexpr double kMaxDate = 2958465.99999999;   // 31 Dec 9999 23:59:59
// Day 0 of the date values, so 1 is 31 Dec 1899 and 2 is 1 Jan 1900.
const QDate kEpoch(1899, 12, 30);

// Includes the no-break space (0xA0), which some locales write between groups of digits. LTrim and
// RTrim further down take off plain spaces alone.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
        || c == QLatin1Char('\n') || c == QChar(0xA0);
}

QString trimBlanks(const QString& s)
{
    int a = 0, b = s.size();
    while (a < b && isBlank(s[a]))
        ++a;
    while (b > a && isBlank(s[b - 1]))
        --b;
    return s.mid(a, b - a);
}

// Takes text already normalised: '.' as the point, no leading '+', which from_chars refuses. The
// whole text must be used up. True can come with an infinite value, so callers have to test for
// that before using it.
bool toDouble(const std::string& s, double& out)
{
    const char* first = s.data();
    const char* last = s.data() + s.size();
    auto [p, ec] = std::from_chars(first, last, out);
    if (ec == std::errc::result_out_of_range) {
        // Too small underflows to zero; too large is an overflow the caller reports.
        const auto e = s.find('e');
        // from_chars leaves out untouched when the value is out of range, so the sign of the
        // exponent picks the result: "1e-400" gives 0 and "1e400" gives infinity.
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
    // A prefix with no digit behind it, such as "&H", is refused.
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
    // The number of hex digits matters, not just the value: "&HFFFF" is -1, but "&H0FFFF" has five
    // digits and is 65535. Octal goes by value alone, so "&O177777" is -1 also with leading zeros.
    if (v <= 0xFFFF && (base == 16 ? digits.size() <= 4 : v <= 0177777))
        out = static_cast<int16_t>(static_cast<uint16_t>(v));
    else
        out = static_cast<int32_t>(static_cast<uint32_t>(v));
    return true;
}

struct DateParts {
    QDate date;
    int secs = 0; // seconds of the day
};

// The runtime keeps the time as the absolute fraction also before 1899: -1.25 is
// 29 Dec 1899 06:00. linear() is the plain time line in days.
double linear(double v)
{
    // For -1.25 the day is -1 and the fraction 0.25, giving -0.75: six hours after the start of
    // day -1. On this line a later moment has the larger number, which the stored form does not
    // offer below zero.
    const double day = std::trunc(v);
    return day + std::fabs(v - day);
}

// The inverse of linear: -0.75 has the floor -1 and the fraction 0.25, and becomes -1.25. Values
// from zero up are the same in both forms.
double fromLinear(double l)
{
    if (l >= 0)
        return l;
    const double day = std::floor(l);
    const double frac = l - day;
    return frac == 0 ? day : day - frac;
}

// Splits a date value into calendar day and whole seconds. It checks no range; callers that need
// one run checkedDate first.
DateParts split(double v)
{
    const double l = linear(v);
    double day = std::floor(l);
    // Rounded, since most times of day have no exact binary fraction and cutting off could show a
    // second too few.
    long long secs = std::llround((l - day) * 86400.0);
    // Rounding can reach the full day: 0.999999 is 86399.91 seconds, rounded to 86400. That
    // becomes 00:00:00 of the next day, so secs stays between 0 and 86399.
    if (secs >= 86400) {
        secs -= 86400;
        day += 1;
    }
    return {kEpoch.addDays(static_cast<qint64>(day)), static_cast<int>(secs)};
}

// Adds day and time on the plain line and converts at the end. For 29 Dec 1899 06:00 that is -1 +
// 0.25 = -0.75, stored as -1.25; adding the time to the stored form directly would give the wrong
// hour.
double serial(const QDate& d, int secs)
{
    const double days = static_cast<double>(kEpoch.daysTo(d));
    return fromLinear(days + secs / 86400.0);
}

// Rounds towards minus infinity where C++ rounds towards zero: floorDiv(-1, 12) is -1, not 0.
// Months before January and moments before day 0 depend on it. b must not be zero.
long long floorDiv(long long a, long long b)
{
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Passes a value in range through unchanged and raises 6 otherwise. The finite test comes first
// because NaN would slip through both comparisons.
double checkedDate(double days)
{
    if (!std::isfinite(days) || days < kMinDate - 1 || days > kMaxDate)
        raise(err::Overflow);
    return days;
}

// Two digits mean 2000 to 2029 for 0 to 29 and 1930 to 1999 for 30 to 99. The count of digits as
// written decides, so "0024" stays the year 24, which parseDatePart then refuses.
int windowYear(int y, int digits)
{
    if (digits <= 2 && y < 100)
        return y < 30 ? 2000 + y : 1900 + y;
    return y;
}

// One to four digits. The upper limit keeps toInt in range, and an empty part fails, so a date
// with a separator at its end ("24.12.") is refused.
bool allDigits(const QString& s)
{
    if (s.isEmpty() || s.size() > 4)
        return false;
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}

// Reads a date of two or three numbers. The point, slash and hyphen separate in every locale,
// along with the locale's own separator. out is written on success alone.
bool parseDatePart(const QString& tok, const Locale& loc, QDate& out)
{
    QStringList parts;
    QString cur;
    for (QChar c : tok) {
        if (c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('-') || c == loc.dateSeparator) {
            parts << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts << cur;
    for (const QString& p : parts)
        if (!allDigits(p))
            return false;
    if (parts.size() == 2) {
        // "24.12" is a day of the current year, "12/2003" the first of a month.
        const int a = parts[0].toInt(), b = parts[1].toInt();
        QDate q;
        // Three or more digits in the second place can only be a year: "12/2003" becomes 1 Dec
        // 2003.
        if (parts[1].size() >= 3)
            q = QDate(b, a, 1);
        else if (loc.dateOrder == Locale::DateOrder::DMY)
            q = QDate(QDate::currentDate().year(), b, a);
        else
            q = QDate(QDate::currentDate().year(), a, b);
        // Day and month are swapped when the locale's order gives no date: "12/24" is 24 December
        // also where the day comes first. The form with a year is not swapped.
        if (!q.isValid() && parts[1].size() <= 2)
            q = loc.dateOrder == Locale::DateOrder::DMY ? QDate(QDate::currentDate().year(), a, b)
                                                        : QDate(QDate::currentDate().year(), b, a);
        if (!q.isValid() || q.year() < 100)
            return false;
        out = q;
        return true;
    }
    // A single number is no date here; CDate takes it as a count of days instead.
    if (parts.size() != 3)
        return false;
    // The locale's order first; a text that is no date in it is tried in the other
    // orders, as the runtime does ("13/1/2024" is 13 January in an English locale).
    using O = Locale::DateOrder;
    // The locale's own order appears twice in this list, which does no harm: an order that failed
    // once fails again.
    const O orders[] = {loc.dateOrder, O::DMY, O::MDY, O::YMD};
    for (O o : orders) {
        // Three or more digits in front mark the year, so "2024-01-13" is tried as year, month,
        // day and in no other order.
        const bool yearFirst = parts[0].size() >= 3;
        if (yearFirst && o != O::YMD)
            continue;
        // A short first number is taken as a year only in a locale that writes the year first, and
        // then only if the last part is no long year itself. Elsewhere "03/04/05" thus cannot turn
        // into a date in 2003.
        if (!yearFirst && o == O::YMD && (loc.dateOrder != O::YMD || parts[2].size() >= 3))
            continue;
        int d = 0, m = 0, y = 0, ydigits = 0;
        if (o == O::YMD) {
            y = parts[0].toInt(); ydigits = parts[0].size();
            m = parts[1].toInt();
            d = parts[2].toInt();
        } else if (o == O::MDY) {
            m = parts[0].toInt();
            d = parts[1].toInt();
            y = parts[2].toInt(); ydigits = parts[2].size();
        } else {
            d = parts[0].toInt();
            m = parts[1].toInt();
            y = parts[2].toInt(); ydigits = parts[2].size();
        }
        y = windowYear(y, ydigits);
        if (y < 100 || y > 9999)
            continue;
        const QDate q(y, m, d);
        if (q.isValid()) {
            out = q;
            return true;
        }
    }
    return false;
}

// 0 none, 1 AM, 2 PM
int ampmOf(const QString& s)
{
    const QString u = s.toUpper();
    if (u == QLatin1String("AM") || u == QLatin1String("A"))
        return 1;
    if (u == QLatin1String("PM") || u == QLatin1String("P"))
        return 2;
    return 0;
}

// Reads hours and minutes with optional seconds. A suffix attached to the time replaces the ampm
// the caller found as a separate word. "8:15PM" gives 20 * 3600 + 15 * 60 = 72900 seconds.
bool parseTimePart(QString tok, int ampm, const Locale& loc, int& secs)
{
    // "8:15PM"
    for (const char* suffix : {"AM", "PM"}) {
        if (tok.size() > 2 && tok.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)) {
            ampm = ampmOf(tok.right(2));
            tok.chop(2);
            break;
        }
    }
    QStringList parts;
    QString cur;
    for (QChar c : tok) {
        if (c == QLatin1Char(':') || c == loc.timeSeparator) {
            parts << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts << cur;
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    for (const QString& p : parts)
        if (!allDigits(p) || p.size() > 2)
            return false;
    int h = parts[0].toInt();
    const int m = parts[1].toInt();
    const int s = parts.size() == 3 ? parts[2].toInt() : 0;
    if (m > 59 || s > 59)
        return false;
    // With AM or PM the hour must be 1 to 12, so "13:00 PM" is refused. 12 AM becomes hour 0, and
    // 12 PM stays 12.
    if (ampm) {
        if (h < 1 || h > 12)
            return false;
        if (ampm == 1 && h == 12)
            h = 0;
        else if (ampm == 2 && h != 12)
            h += 12;
    } else if (h > 23) {
        return false;
    }
    secs = h * 3600 + m * 60 + s;
    return true;
}

// Writes v with at most sig significant digits, switching to an exponent when the number is too
// long for them: at 15 digits, 1e15 becomes "1E+15". Cutting to 15 digits also hides binary noise,
// so 0.1 + 0.2 shows as 0.3.
QString generalNumber(double v, int sig)
{
    // Catches negative zero too, which snprintf would write as "-0".
    if (v == 0)
        return QStringLiteral("0");
    if (!std::isfinite(v))
        raise(err::Overflow);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*G", sig, v);
    QString s = QString::fromLatin1(buf);
    s.replace(QLatin1Char('.'), currentLocale().decimal);
    return s;
}

// The decimal digits of |a| at `sig` significant digits: digits D (sig long) and the
// exponent E of the first digit (a = 0.D * 10^(E+1)).
void decimalDigits(double a, int sig, std::string& digits, int& exp)
{
    char buf[64];
    // 1234.5 at 15 digits is written as "1.23450000000000e+03": the digits are 123450000000000 and
    // the exponent is 3. The point is skipped as '.', so the C library's numeric locale has to be
    // one that writes it so.
    std::snprintf(buf, sizeof buf, "%.*e", sig - 1, std::fabs(a));
    const std::string s(buf);
    const auto e = s.find('e');
    digits.clear();
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.')
            digits += s[i];
    exp = std::stoi(s.substr(e + 1));
}

// Keeps the first k digits of D (k may be <= 0 or beyond D), rounding the rest away:
// halves away from zero when halfEven is false. Returns the kept digits; carry may
// make them one longer than k.
std::string roundDigits(const std::string& d, int k, bool halfEven)
{
    if (k >= static_cast<int>(d.size()))
        return d + std::string(static_cast<size_t>(k) - d.size(), '0');
    // The first digit lies at least one place below the one rounded to, so the value is less than
    // half a unit and nothing is kept. With k at 0 the first digit still decides: 0.7 to no
    // decimals becomes "1".
    if (k < 0)
        return std::string();
    std::string kept = d.substr(0, static_cast<size_t>(k));
    const int next = d[static_cast<size_t>(k)] - '0';
    bool restNonZero = false;
    for (size_t i = static_cast<size_t>(k) + 1; i < d.size(); ++i)
        if (d[i] != '0')
            restNonZero = true;
    bool up;
    // A tie is a 5 with nothing but zeros behind it, and goes to the even neighbour: 2.5 gives 2,
    // 3.5 gives 4, but 2.51 gives 3. With no digit kept, the last one counts as 0, so 0.5 gives 0.
    if (halfEven) {
        const int last = kept.empty() ? 0 : kept.back() - '0';
        up = next > 5 || (next == 5 && (restNonZero || last % 2 == 1));
    } else {
        up = next >= 5;
    }
    if (up) {
        // Carries through trailing nines. When all kept digits were nines, or none was kept, a 1
        // goes in front: "999" becomes "1000".
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<size_t>(i)] == '9') {
            kept[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[static_cast<size_t>(i)];
    }
    return kept;
}

// Rounds the decimal digits, not the binary value. 2.675 is stored slightly below that, yet its 15
// digits are 2675 and zeros: k is 3, "267" is kept, the tie meets an odd 7, and the result is
// 2.68.
double roundHalfEven(double x, int digits, int sig)
{
    if (digits < 0)
        raise(err::InvalidCall);
    if (!std::isfinite(x) || x == 0)
        return x;
    std::string d;
    int e = 0;
    decimalDigits(x, sig, d, e);
    const int k = e + 1 + digits;
    // At k >= sig every significant digit is kept, so x comes back unchanged instead of through a
    // needless round trip.
    if (k >= sig || digits > 22)
        return x;
    const std::string kept = roundDigits(d, k, true);
    if (kept.empty())
        return 0.0;
    double v = 0;
    toDouble(kept, v);
    // kept holds the value times 10^digits
    v = v / std::pow(10.0, digits);
    return x < 0 ? -v : v;
}

// Integer and fraction digits of |a| with `frac` decimals, halves away from zero.
void fixedDigits(double a, int sig, int frac, std::string& intPart, std::string& fracPart)
{
    // The result for zero, and for a value that rounds away completely; the early returns below
    // rely on it.
    intPart = "0";
    fracPart = std::string(static_cast<size_t>(frac), '0');
    if (a == 0)
        return;
    std::string d;
    int e = 0;
    decimalDigits(a, sig, d, e);
    // The count of digits to keep, from the first significant one to the last decimal. For 1.005
    // with two decimals it is 0 + 1 + 2 = 3; "100" is followed by 5, so "101" remains, read as 1
    // and 01.
    const int k = e + 1 + frac;
    std::string kept = roundDigits(d, k, false);
    if (kept.empty())
        return;
    // kept = a * 10^frac as an integer's digits
    if (static_cast<int>(kept.size()) <= frac)
        kept.insert(0, static_cast<size_t>(frac) - kept.size() + 1, '0');
    intPart = kept.substr(0, kept.size() - static_cast<size_t>(frac));
    fracPart = kept.substr(kept.size() - static_cast<size_t>(frac));
    const auto nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
}

// The significant digits a value is shown with: 7 for a Single, 15 for every other type.
int sigOf(const Variant& v) { return v.type() == VarType::Single ? 7 : 15; }

// The common way from a Variant to a number. True counts as -1, Empty as 0 and a date as its days;
// Null raises 94 and unreadable text 13. raise does not return, so its cases need no break.
double numberOf(const Variant& v)
{
    switch (v.type()) {
    case VarType::Empty: return 0;
    case VarType::Null: raise(err::InvalidNull);
    case VarType::Boolean: return v.asBool() ? -1 : 0;
    case VarType::Integer: return v.asInteger();
    case VarType::Long: return v.asLong();
    case VarType::Single: return v.asSingle();
    case VarType::Double: return v.asDouble();
    case VarType::Date: return v.asDate().days;
    case VarType::String: {
        // Only a number is read here; a date text converts through CDate.
        double d = 0;
        if (parseNumber(v.asString(), d)) {
            if (!std::isfinite(d))
                raise(err::Overflow);
            return d;
        }
        raise(err::TypeMismatch);
    }
    }
    raise(err::TypeMismatch);
}

// ---------------------------------------------------------------- Format: numbers

struct NumSection {
    // One section of a number pattern, parsed. "#,##0.00" gives minInt 1, minFrac and maxFrac 2,
    // and group set.
    QString prefix, suffix;
    int minInt = 0, intPlaces = 0;
    bool point = false;
    // Decimals beyond minFrac are dropped where they are zero: "0.0#" has 1 and 2, showing 1.5 as
    // 1.5 and 1.25 in full.
    int minFrac = 0, maxFrac = 0;
    bool group = false, percent = false;
    int scale = 0; // thousands dividers
    bool sci = false, sciPlus = false;
    QChar expChar = QLatin1Char('E');
    int expMin = 0;
};

// Goes through the section once, with a phase that moves forward only. Text before the first digit
// place or point becomes the prefix; all later text is gathered in the suffix.
NumSection parseNumSection(const QString& p)
{
    NumSection s;
    int phase = 0; // 0 prefix, 1 integer, 2 fraction, 3 exponent, 4 suffix
    // What a comma means shows only afterwards. Followed by another integer place it asks for
    // grouping; followed by the point, an exponent or the end it divides by 1000. "#,##0,"
    // therefore does both.
    int pendingCommas = 0;
    auto literal = [&](const QString& t) {
        if (phase == 0)
            s.prefix += t;
        else
            s.suffix += t;
    };
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        // The first character that is no digit place ends the exponent; from then on even 0 and #
        // are plain text.
        if (phase == 3 && c != QLatin1Char('0') && c != QLatin1Char('#'))
            phase = 4;
        if (c == QLatin1Char('"')) {
            // A quote without its partner takes in the rest of the pattern.
            const int j = p.indexOf(QLatin1Char('"'), i + 1);
            literal(p.mid(i + 1, (j < 0 ? p.size() : j) - i - 1));
            i = j < 0 ? p.size() : j;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < p.size())
                literal(QString(p[++i]));
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (phase == 0)
                phase = 1;
            if (phase == 1) {
                if (pendingCommas > 0)
                    s.group = true;
                pendingCommas = 0;
                ++s.intPlaces;
                if (c == QLatin1Char('0'))
                    ++s.minInt;
            } else if (phase == 2) {
                ++s.maxFrac;
                // The last 0 fixes how many decimals are required, including any # before it:
                // "0.#0" needs two.
                if (c == QLatin1Char('0'))
                    s.minFrac = s.maxFrac;
            } else if (phase == 3) {
                if (c == QLatin1Char('0'))
                    ++s.expMin;
            } else {
                literal(QString(c));
            }
        } else if (c == QLatin1Char('.') && phase <= 1 && !s.point) {
            s.point = true;
            s.scale += pendingCommas;
            pendingCommas = 0;
            phase = 2;
        } else if (c == QLatin1Char(',') && phase == 1) {
            ++pendingCommas;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && (phase == 1 || phase == 2)
                   && i + 1 < p.size() && (p[i + 1] == QLatin1Char('+') || p[i + 1] == QLatin1Char('-'))) {
            // An E counts as an exponent only with a sign behind it; otherwise it is text. E+
            // shows a plus for exponents from zero up, E- shows just the minus.
            s.sci = true;
            s.expChar = c;
            s.sciPlus = p[i + 1] == QLatin1Char('+');
            ++i;
            s.scale += pendingCommas;
            pendingCommas = 0;
            phase = 3;
        } else {
            // The percent sign does two things: it multiplies by 100 and stays visible as text.
            if (c == QLatin1Char('%'))
                s.percent = true;
            literal(QString(c));
        }
    }
    s.scale += pendingCommas;
    return s;
}

// A separator goes in where a multiple of three digits is left: 1234567 becomes 1, 234, 567. Empty
// text stays empty.
QString groupDigits(const QString& digits, QChar sep)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += sep;
        out += digits[i];
    }
    return out;
}

// |a| in the section's form; `zero` tells whether every shown digit is 0.
QString formatMagnitude(double a, int sig, const NumSection& s, bool& zero)
{
    const Locale& loc = currentLocale();
    // Scaling and percent come before the digits are taken, so rounding applies to the number that
    // is shown.
    for (int i = 0; i < s.scale; ++i)
        a /= 1000.0;
    if (s.percent)
        a *= 100.0;
    if (s.sci) {
        // As many digits stand before the point as the pattern has zeros there, at least one.
        // "00.0E+00" turns 1234 into the digits 123 with exponent 3 - 1 = 2, shown as 12.3E+02.
        const int lead = std::max(1, s.minInt);
        std::string d;
        int e = 0;
        int exp10 = 0;
        std::string kept;
        if (a == 0) {
            kept = std::string(static_cast<size_t>(lead + s.maxFrac), '0');
        } else {
            decimalDigits(a, sig, d, e);
            kept = roundDigits(d, lead + s.maxFrac, false);
            exp10 = e - (lead - 1);
            // A carry made the digits one longer: 9.996 in "0.00E+00" rounds to "1000". The last
            // zero goes and the exponent rises by one, giving 1.00E+01.
            if (static_cast<int>(kept.size()) > lead + s.maxFrac) {
                kept.pop_back();
                ++exp10;
            }
        }
        QString ip = QString::fromStdString(kept.substr(0, static_cast<size_t>(lead)));
        QString fp = QString::fromStdString(kept.substr(static_cast<size_t>(lead)));
        while (fp.size() > s.minFrac && fp.endsWith(QLatin1Char('0')))
            fp.chop(1);
        zero = a == 0;
        QString es = QString::number(std::abs(exp10));
        while (es.size() < s.expMin)
            es.prepend(QLatin1Char('0'));
        QString sign = exp10 < 0 ? QStringLiteral("-") : (s.sciPlus ? QStringLiteral("+") : QString());
        return s.prefix + ip + (s.point ? QString(loc.decimal) : QString()) + fp + s.expChar + sign + es
            + s.suffix;
    }
    std::string ip, fp;
    fixedDigits(a, sig, s.maxFrac, ip, fp);
    // Tested after rounding, on all decimals, so formatNumber can leave out the minus of a value
    // that shows as zero.
    zero = ip == "0" && fp.find_first_not_of('0') == std::string::npos;
    QString i = QString::fromStdString(ip);
    QString f = QString::fromStdString(fp);
    // Removes zeros that stand in optional places. The decimal sign itself stays, so 5 in "0.##"
    // is shown with the sign and nothing behind it.
    while (f.size() > s.minFrac && f.endsWith(QLatin1Char('0')))
        f.chop(1);
    if (i == QLatin1String("0") && s.minInt == 0)
        i.clear();
    // Filled up before grouping, so that added zeros are grouped as well: 5 in "0,000" becomes 0,
    // 005.
    while (i.size() < s.minInt)
        i.prepend(QLatin1Char('0'));
    if (s.group)
        i = groupDigits(i, loc.group);
    return s.prefix + i + (s.point ? QString(loc.decimal) : QString()) + f + s.suffix;
}

// Splits a pattern at its semicolons, but not at those in quotes or behind a backslash. Quotes and
// backslashes stay in the pieces, because the section parser reads them again. There is at least
// one piece, also for an empty pattern, so callers may use the first unchecked.
QStringList splitSections(const QString& p)
{
    QStringList out;
    QString cur;
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == QLatin1Char('"')) {
            const int j = p.indexOf(QLatin1Char('"'), i + 1);
            const int end = j < 0 ? p.size() - 1 : j;
            cur += p.mid(i, end - i + 1);
            i = end;
        } else if (c == QLatin1Char('\\') && i + 1 < p.size()) {
            cur += c;
            cur += p[++i];
        } else if (c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

// The sections are for positive, negative and zero values; a missing or empty one falls back to
// the first. The negative section gets the value without its sign and must show that itself: -3 in
// "0;(0)" is (3).
QString formatNumber(double v, int sig, const QString& pattern)
{
    const QStringList sec = splitSections(pattern);
    if (v < 0 && sec.size() >= 2 && !sec[1].isEmpty()) {
        bool zero = false;
        return formatMagnitude(-v, sig, parseNumSection(sec[1]), zero);
    }
    if (v == 0 && sec.size() >= 3 && !sec[2].isEmpty()) {
        bool zero = false;
        return formatMagnitude(0, sig, parseNumSection(sec[2]), zero);
    }
    bool zero = false;
    const QString body = formatMagnitude(std::fabs(v), sig, parseNumSection(sec[0]), zero);
    // The minus goes before everything, the prefix included. -0.001 in "0.00" shows as zero and
    // gets none.
    return (v < 0 && !zero) ? QStringLiteral("-") + body : body;
}

// ---------------------------------------------------------------- Format: dates

enum class Tk {
    // Each kind is one field of a date pattern, named after its letters. N and NN are minutes; M
    // and MM are months until tokenizeDate decides otherwise.
    Lit, D, DD, DDD, DDDD, DDDDD, DDDDDD, W, WW, M, MM, MMM, MMMM, Q, Y, YY, YYYY,
    H, HH, N, NN, S, SS, AmPm, AP, C, TTTTT, DateSep, TimeSep
};

struct Token {
    Tk k;
    QString text; // literal, or the AM/PM spelling
};

// Works in two passes: the first cuts the pattern into fields and literals, the second decides
// which m fields are minutes, since that depends on their neighbours.
QList<Token> tokenizeDate(const QString& p)
{
    QList<Token> t;
    auto run = [&](int i, QChar lc) {
        int n = 0;
        while (i + n < p.size() && p[i + n].toLower() == lc)
            ++n;
        return n;
    };
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        const QChar lc = c.toLower();
        if (c == QLatin1Char('"')) {
            const int j = p.indexOf(QLatin1Char('"'), i + 1);
            t.push_back({Tk::Lit, p.mid(i + 1, (j < 0 ? p.size() : j) - i - 1)});
            i = j < 0 ? p.size() : j;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < p.size())
                t.push_back({Tk::Lit, QString(p[++i])});
        } else if (lc == QLatin1Char('d')) {
            const int n = run(i, lc);
            static const Tk ds[] = {Tk::D, Tk::DD, Tk::DDD, Tk::DDDD, Tk::DDDDD, Tk::DDDDDD};
            // Runs of d, m and y are consumed whole, and extra letters add nothing: seven d count
            // as six.
            t.push_back({ds[std::min(n, 6) - 1], {}});
            i += n - 1;
        } else if (lc == QLatin1Char('m')) {
            const int n = run(i, lc);
            static const Tk ms[] = {Tk::M, Tk::MM, Tk::MMM, Tk::MMMM};
            t.push_back({ms[std::min(n, 4) - 1], {}});
            i += n - 1;
        } else if (lc == QLatin1Char('y')) {
            const int n = run(i, lc);
            // One y is the day of the year, two or three the year in two digits, four or more the
            // full year.
            t.push_back({n == 1 ? Tk::Y : n <= 3 ? Tk::YY : Tk::YYYY, {}});
            i += n - 1;
        } else if (lc == QLatin1Char('h') || lc == QLatin1Char('n') || lc == QLatin1Char('s')
                   || lc == QLatin1Char('w')) {
            const int n = run(i, lc);
            const bool two = n >= 2;
            Tk k = lc == QLatin1Char('h') ? (two ? Tk::HH : Tk::H)
                 : lc == QLatin1Char('n') ? (two ? Tk::NN : Tk::N)
                 : lc == QLatin1Char('s') ? (two ? Tk::SS : Tk::S)
                                          : (two ? Tk::WW : Tk::W);
            t.push_back({k, {}});
            // These letters are taken two at a time, so "hhh" is HH followed by H.
            i += std::min(n, 2) - 1;
        } else if (lc == QLatin1Char('q')) {
            t.push_back({Tk::Q, {}});
        } else if (lc == QLatin1Char('c')) {
            t.push_back({Tk::C, {}});
        } else if (lc == QLatin1Char('t') && run(i, lc) >= 5) {
            t.push_back({Tk::TTTTT, {}});
            i += run(i, lc) - 1;
        } else if (lc == QLatin1Char('a') && p.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            // The spelling is kept because its first letter decides whether the output is in
            // capitals.
            t.push_back({Tk::AmPm, p.mid(i, 5)});
            i += 4;
        } else if (lc == QLatin1Char('a') && p.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            t.push_back({Tk::AP, p.mid(i, 3)});
            i += 2;
        } else if (lc == QLatin1Char('a') && p.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0) {
            t.push_back({Tk::AmPm, QStringLiteral("AM/PM")});
            i += 3;
        } else if (c == QLatin1Char('/')) {
            t.push_back({Tk::DateSep, {}});
        } else if (c == QLatin1Char(':')) {
            t.push_back({Tk::TimeSep, {}});
        } else {
            t.push_back({Tk::Lit, QString(c)});
        }
    }
    // m after an hour, or before a second, is the minute.
    auto isSep = [](Tk k) { return k == Tk::Lit || k == Tk::DateSep || k == Tk::TimeSep; };
    // In "hh:mm" the m follows an hour and in "mm:ss" it precedes a second, so both become
    // minutes; in "dd.mm.yyyy" it stays the month. Literals and separators in between are skipped,
    // and MMM and MMMM are left alone.
    for (int i = 0; i < t.size(); ++i) {
        if (t[i].k != Tk::M && t[i].k != Tk::MM)
            continue;
        int j = i - 1;
        while (j >= 0 && isSep(t[j].k))
            --j;
        int k = i + 1;
        while (k < t.size() && isSep(t[k].k))
            ++k;
        const bool afterHour = j >= 0 && (t[j].k == Tk::H || t[j].k == Tk::HH);
        const bool beforeSecond = k < t.size() && (t[k].k == Tk::S || t[k].k == Tk::SS);
        if (afterHour || beforeSecond)
            t[i].k = t[i].k == Tk::M ? Tk::N : Tk::NN;
    }
    return t;
}

bool isDatePattern(const QString& p)
{
    for (const Token& t : tokenizeDate(p))
        if (t.k != Tk::Lit && t.k != Tk::DateSep && t.k != Tk::TimeSep)
            return true;
    return false;
}

// True when a 0 or # stands outside quotes and not behind a backslash. Format asks this before
// isDatePattern, so a pattern with both digit places and date letters is a number pattern.
bool isNumberPattern(const QString& p)
{
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == QLatin1Char('"')) {
            const int j = p.indexOf(QLatin1Char('"'), i + 1);
            i = j < 0 ? p.size() : j;
        } else if (c == QLatin1Char('\\')) {
            ++i;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            return true;
        }
    }
    return false;
}

QLocale qlocale()
{
    return QLocale(currentLocale().name);
}

QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// Declared ahead because timeText calls it and it calls timeText in turn. The locale's longTime
// must therefore not contain ttttt or c, nor its shortDate ddddd or c, or the calls would not end.
QString formatDate(double days, const QString& pattern);

QString timeText(int secs)
{
    return formatDate(secs / 86400.0, currentLocale().longTime);
}

QString formatDate(double days, const QString& pattern)
{
    const Locale& loc = currentLocale();
    // Raises 6 for a day outside the calendar range before anything is written.
    const DateParts p = split(checkedDate(days));
    const QList<Token> toks = tokenizeDate(pattern);
    // One AM/PM field anywhere, even behind the hour, switches every hour to the 12-hour clock, so
    // it has to be known before the output starts.
    bool twelve = false;
    for (const Token& t : toks)
        if (t.k == Tk::AmPm || t.k == Tk::AP)
            twelve = true;
    const int h24 = p.secs / 3600;
    const int mi = (p.secs / 60) % 60;
    const int se = p.secs % 60;
    // Hours 0 and 12 both show as 12, and 13 as 1.
    const int h = twelve ? (h24 % 12 == 0 ? 12 : h24 % 12) : h24;
    const QDate& d = p.date;
    // Qt counts Monday as 1 and Sunday as 7; the remainder turns that into Sunday 1 to Saturday 7.
    const int weekday = d.dayOfWeek() % 7 + 1; // 1 Sunday
    QString out;
    for (const Token& t : toks) {
        switch (t.k) {
        case Tk::Lit: out += t.text; break;
        case Tk::DateSep: out += loc.dateSeparator; break;
        case Tk::TimeSep: out += loc.timeSeparator; break;
        case Tk::D: out += QString::number(d.day()); break;
        case Tk::DD: out += two(d.day()); break;
        case Tk::DDD: out += qlocale().dayName(d.dayOfWeek(), QLocale::ShortFormat); break;
        case Tk::DDDD: out += qlocale().dayName(d.dayOfWeek(), QLocale::LongFormat); break;
        case Tk::DDDDD: out += formatDate(std::trunc(days), loc.shortDate); break;
        case Tk::DDDDDD: out += qlocale().toString(d, QLocale::LongFormat); break;
        case Tk::W: out += QString::number(weekday); break;
        // Weeks start on Sunday, and week 1 is the one with 1 January. If that is a Saturday, it
        // gives (1 - 7 + 13) / 7 = 1, and the Sunday after it (2 - 1 + 13) / 7 = 2.
        case Tk::WW: out += QString::number((d.dayOfYear() - weekday + 13) / 7); break;
        case Tk::M: out += QString::number(d.month()); break;
        case Tk::MM: out += two(d.month()); break;
        case Tk::MMM: out += qlocale().monthName(d.month(), QLocale::ShortFormat); break;
        case Tk::MMMM: out += qlocale().monthName(d.month(), QLocale::LongFormat); break;
        case Tk::Q: out += QString::number((d.month() - 1) / 3 + 1); break;
        case Tk::Y: out += QString::number(d.dayOfYear()); break;
        case Tk::YY: out += two(d.year() % 100); break;
        case Tk::YYYY: out += QString::number(d.year()); break;
        case Tk::H: out += QString::number(h); break;
        case Tk::HH: out += two(h); break;
        case Tk::N: out += QString::number(mi); break;
        case Tk::NN: out += two(mi); break;
        case Tk::S: out += QString::number(se); break;
        case Tk::SS: out += two(se); break;
        case Tk::AmPm: {
            const bool upper = t.text.isEmpty() || t.text[0].isUpper();
            const QString s = h24 < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            out += upper ? s : s.toLower();
            break;
        }
        case Tk::AP: {
            const bool upper = t.text[0].isUpper();
            const QString s = h24 < 12 ? QStringLiteral("A") : QStringLiteral("P");
            out += upper ? s : s.toLower();
            break;
        }
        case Tk::C: out += dateText(DateValue{days}); break;
        case Tk::TTTTT: out += timeText(p.secs); break;
        }
    }
    return out;
}

QString boolName(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace

// ---------------------------------------------------------------- parsing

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
        // A plus is dropped rather than copied, since from_chars does not accept one. Blanks may
        // follow the sign: "- 5" is -5.
        ++i;
        while (i < n && isBlank(s[i]))
            ++i;
    }
    int digits = 0;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = s[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            norm += static_cast<char>(c.unicode());
            ++digits;
        } else if (c == loc.decimal && !point) {
            point = true;
            // Group separators are skipped wherever they stand between the first digit and the
            // decimal sign; their spacing is not checked. With '.' as group separator "1.5" is
            // therefore 15.
            norm += '.';
        } else if (c == loc.group && c != loc.decimal && digits > 0 && !point) {
            continue;
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;
    if (i < n) {
        const QChar e = s[i].toLower();
        // D marks an exponent as well as E. Any other character behind the digits makes the text
        // no number.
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
        // An exponent needs at least one digit and must end the text.
        if (ed == 0 || i < n)
            return false;
    }
    return toDouble(norm, out);
}

// Accepts a date, a time or both, in either order, parted by spaces; AM or PM may follow the time
// as a word of its own. Each part may occur once.
bool parseDate(const QString& text, DateValue& out)
{
    const Locale& loc = currentLocale();
    const QStringList toks = trimBlanks(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (toks.isEmpty() || toks.size() > 3)
        return false;
    QDate date;
    bool haveDate = false, haveTime = false;
    int secs = 0;
    QString timeTok;
    int ampm = 0;
    for (const QString& t : toks) {
        if (const int a = ampmOf(t); a && haveTime && !ampm) {
            ampm = a;
        } else if (t.contains(QLatin1Char(':')) || t.contains(loc.timeSeparator)) {
            if (haveTime)
                return false;
            haveTime = true;
            timeTok = t;
        } else {
            if (haveDate)
                return false;
            if (!parseDatePart(t, loc, date))
                return false;
            haveDate = true;
        }
    }
    // The time is read after the loop because its AM or PM may be a later word.
    if (haveTime && !parseTimePart(timeTok, ampm, loc, secs))
        return false;
    if (!haveDate && !haveTime)
        return false;
    // A time without a date is just the fraction of a day: "06:00" gives 0.25.
    out.days = haveDate ? serial(date, secs) : secs / 86400.0;
    return true;
}

QString dateText(DateValue d)
{
    const Locale& loc = currentLocale();
    const DateParts p = split(checkedDate(d.days));
    const double day = std::trunc(d.days);
    // Day 0 with a time shows the time alone, and midnight shows the date alone. The value 0 is
    // both; it shows its date, so the text is not empty.
    const bool showDate = day != 0 || p.secs == 0;
    QString out;
    if (showDate)
        out = formatDate(day, loc.shortDate);
    if (p.secs != 0) {
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        out += timeText(p.secs);
    }
    return out;
}

// ---------------------------------------------------------------- coercions

bool CBool(const Variant& v)
{
    // The English and German words are understood in every locale. Other text must be a number,
    // and anything but 0 is true; an empty text raises 13.
    if (v.type() == VarType::String) {
        const QString s = trimBlanks(v.asString());
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
            || s.compare(QLatin1String("Wahr"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0
            || s.compare(QLatin1String("Falsch"), Qt::CaseInsensitive) == 0)
            return false;
        double d = 0;
        if (!parseNumber(s, d))
            raise(err::TypeMismatch);
        return d != 0;
    }
    if (v.type() == VarType::Boolean)
        return v.asBool();
    return numberOf(v) != 0;
}

// Halves go to the even neighbour under the default rounding mode: 2.5 becomes 2, 3.5 becomes 4.
// The range is tested after rounding, so 32767.4 passes and 32767.5 raises 6. The negated test
// also stops NaN.
int16_t CInt(const Variant& v)
{
    const double r = std::nearbyint(numberOf(v));
    if (!(r >= -32768.0 && r <= 32767.0))
        raise(err::Overflow);
    return static_cast<int16_t>(r);
}

int32_t CLng(const Variant& v)
{
    const double r = std::nearbyint(numberOf(v));
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        raise(err::Overflow);
    return static_cast<int32_t>(r);
}

float CSng(const Variant& v)
{
    if (v.type() == VarType::Single)
        return v.asSingle();
    const double d = numberOf(v);
    // Tested before the cast, because converting a double beyond the range of float is undefined
    // in C++.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX))
        raise(err::Overflow);
    return static_cast<float>(d);
}

double CDbl(const Variant& v)
{
    const double d = numberOf(v);
    if (!std::isfinite(d))
        raise(err::Overflow);
    return d;
}

// For places where Null should simply show nothing; CStr raises 94 for it.
QString textOf(const Variant& v)
{
    return v.isNull() ? QString() : CStr(v);
}

// The text form depends on the locale for Single, Double and Date; True and False are English in
// every locale.
QString CStr(const Variant& v)
{
    switch (v.type()) {
    case VarType::Empty: return QString();
    case VarType::Null: raise(err::InvalidNull);
    case VarType::Boolean: return boolName(v.asBool());
    case VarType::Integer: return QString::number(v.asInteger());
    case VarType::Long: return QString::number(v.asLong());
    case VarType::Single: return generalNumber(v.asSingle(), 7);
    case VarType::Double: return generalNumber(v.asDouble(), 15);
    case VarType::Date: return dateText(v.asDate());
    case VarType::String: return v.asString();
    }
    return QString();
}

DateValue CDate(const Variant& v)
{
    switch (v.type()) {
    case VarType::Null: raise(err::InvalidNull);
    case VarType::Date: return v.asDate();
    case VarType::String: {
        DateValue d;
        // The date reading comes first, so "1.5" is a day and a month and not one and a half.
        // "37000" is no date text and becomes the day of that number.
        if (parseDate(v.asString(), d))
            return d;
        double n = 0;
        if (parseNumber(v.asString(), n))
            return DateValue{checkedDate(n)};
        raise(err::TypeMismatch);
    }
    default:
        return DateValue{checkedDate(numberOf(v))};
    }
}

// Null stays Null whatever the target type, where the single conversions would raise 94. Other
// failures are raised by the conversion called.
Variant convert(const Variant& v, VarType to)
{
    if (v.isNull())
        return v;
    switch (to) {
    case VarType::Empty: return Variant();
    case VarType::Null: return Variant::null();
    case VarType::Boolean: return Variant(CBool(v));
    case VarType::Integer: return Variant(CInt(v));
    case VarType::Long: return Variant(CLng(v));
    case VarType::Single: return Variant(CSng(v));
    case VarType::Double: return Variant(CDbl(v));
    case VarType::Date: return Variant(CDate(v));
    case VarType::String: return Variant(CStr(v));
    }
    return v;
}

// ---------------------------------------------------------------- numbers

double Round(double x, int digits) { return roundHalfEven(x, digits, 15); }

// Widening a Single to Double exposes digits that were not meant: 2.675 becomes 2.67499995. At 7
// digits it is 2.675 again, a proper tie, and gives 2.68.
float roundSingle(float x, int digits)
{
    return static_cast<float>(roundHalfEven(static_cast<double>(x), digits, 7));
}

// They differ below zero: Int(-8.4) is -9, Fix(-8.4) is -8.
double Int(double x) { return std::floor(x); }
double Fix(double x) { return std::trunc(x); }

// Reads the number at the start of a text and ignores what follows; no number gives 0. The decimal
// sign is '.' in every locale, so "12,5" is 12. Only a number too large raises an error.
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
            int j = 2;
            // Takes the digits valid in the base and stops at the first other character: "&HFFxy"
            // is 255. No digits, or more than 32 bits, give 0.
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
    if (i + 1 < n && (s[i].toLower() == QLatin1Char('e') || s[i].toLower() == QLatin1Char('d'))) {
        // The exponent is gathered apart and added only if it has a digit; "2e+" is thus 2 and not
        // an error.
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
    if (norm.back() == '.')
        norm.pop_back();
    double d = 0;
    if (!toDouble(norm, d) || !std::isfinite(d))
        raise(err::Overflow);
    return d;
}

// Null and dates are not numeric, although CDbl accepts a date. Empty is, as it converts to 0.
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

// Numbers are no dates here, even though CDate would convert them.
bool IsDate(const Variant& v)
{
    if (v.type() == VarType::Date)
        return true;
    if (v.type() != VarType::String)
        return false;
    DateValue d;
    return parseDate(v.asString(), d);
}

// The callers calculate in 64 bits, so the true result arrives here and can be tested: 30000 +
// 10000 comes in as 40000 and raises 6 instead of wrapping round.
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
    if (!std::isfinite(x) || std::fabs(x) > static_cast<double>(FLT_MAX))
        raise(err::Overflow);
    return static_cast<float>(x);
}

// Zero divided by zero raises 6, anything else divided by zero 11. The quotient is formed in
// float, so one that is too large turns infinite and is caught by checkedSingle.
float divideSingle(float a, float b)
{
    if (b == 0.0f)
        raise(a == 0.0f ? err::Overflow : err::DivisionByZero);
    return checkedSingle(static_cast<double>(a / b));
}

double divide(double a, double b)
{
    if (b == 0)
        raise(a == 0 ? err::Overflow : err::DivisionByZero);
    const double r = a / b;
    if (!std::isfinite(r))
        raise(err::Overflow);
    return r;
}

int16_t addInt(int16_t a, int16_t b) { return checkedInt(static_cast<long long>(a) + b); }
int16_t subInt(int16_t a, int16_t b) { return checkedInt(static_cast<long long>(a) - b); }
int16_t mulInt(int16_t a, int16_t b) { return checkedInt(static_cast<long long>(a) * b); }
int32_t addLong(int32_t a, int32_t b) { return checkedLong(static_cast<long long>(a) + b); }
int32_t mulLong(int32_t a, int32_t b) { return checkedLong(static_cast<long long>(a) * b); }

// ---------------------------------------------------------------- text

QString LTrim(const QString& s)
{
    // Takes off spaces alone; tabs, line ends and no-break spaces stay, unlike in trimBlanks.
    int a = 0;
    while (a < s.size() && s[a] == QLatin1Char(' '))
        ++a;
    return s.mid(a);
}

QString RTrim(const QString& s)
{
    int b = s.size();
    while (b > 0 && s[b - 1] == QLatin1Char(' '))
        --b;
    return s.left(b);
}

QString Trim(const QString& s) { return LTrim(RTrim(s)); }
QString UCase(const QString& s) { return s.toUpper(); }
QString LCase(const QString& s) { return s.toLower(); }

// ---------------------------------------------------------------- Format

QString Format(const Variant& v, const QString& patternIn)
{
    // Null shows the fourth section exactly as written, with any quotes in it; without a fourth
    // section Null gives an empty text. Empty gives an empty text whatever the pattern.
    if (v.isEmpty() || v.isNull()) {
        const QStringList sec = splitSections(patternIn);
        if (v.isNull() && sec.size() >= 4)
            return sec[3];
        return QString();
    }
    QString pattern = patternIn;
    // Names are compared without regard to case. Most are replaced by an ordinary pattern and take
    // the common path below; those whose result no pattern can express return at once.
    const QString named = pattern.toLower();
    if (named == QLatin1String("general number")) {
        if (v.type() == VarType::String && !IsNumeric(v))
            return v.asString();
        return generalNumber(CDbl(v), sigOf(v));
    }
    if (named == QLatin1String("fixed"))
        pattern = QStringLiteral("0.00");
    else if (named == QLatin1String("standard"))
        pattern = QStringLiteral("#,##0.00");
    else if (named == QLatin1String("percent"))
        pattern = QStringLiteral("0.00%");
    else if (named == QLatin1String("scientific"))
        pattern = QStringLiteral("0.00E+00");
    else if (named == QLatin1String("short date"))
        pattern = currentLocale().shortDate;
    else if (named == QLatin1String("long time") || named == QLatin1String("medium time"))
        pattern = currentLocale().longTime;
    else if (named == QLatin1String("short time"))
        pattern = QStringLiteral("hh:nn");
    else if (named == QLatin1String("general date"))
        pattern = QStringLiteral("c");
    else if (named == QLatin1String("yes/no") || named == QLatin1String("true/false")
             || named == QLatin1String("on/off")) {
        if (v.type() == VarType::String && !IsNumeric(v))
            return v.asString();
        const bool b = CDbl(v) != 0;
        if (named == QLatin1String("yes/no"))
            return b ? QStringLiteral("Yes") : QStringLiteral("No");
        if (named == QLatin1String("on/off"))
            return b ? QStringLiteral("On") : QStringLiteral("Off");
        return boolName(b);
    }

    if (pattern.isEmpty()) {
        if (v.type() == VarType::Boolean)
            return boolName(v.asBool());
        return CStr(v);
    }

    // The first section alone decides between number and date.
    const QString first = splitSections(pattern).value(0);
    if (isNumberPattern(first)) {
        double d = 0;
        int sig = sigOf(v);
        if (v.type() == VarType::String) {
            DateValue dv;
            // For a number pattern a text is tried as a number first and then as a date; the date
            // branch below does it the other way round. Where '.' groups digits, "1.5" is 15 here
            // and a day there. Text that is neither comes back unchanged.
            if (parseNumber(v.asString(), d)) {
                if (!std::isfinite(d))
                    raise(err::Overflow);
            } else if (parseDate(v.asString(), dv)) {
                d = dv.days;
            } else {
                return v.asString();
            }
        } else {
            d = numberOf(v);
        }
        return formatNumber(d, sig, pattern);
    }
    if (isDatePattern(first)) {
        double days = 0;
        if (v.type() == VarType::String) {
            DateValue dv;
            double d = 0;
            if (parseDate(v.asString(), dv))
                days = dv.days;
            else if (parseNumber(v.asString(), d))
                days = d;
            else
                return v.asString();
        } else {
            days = numberOf(v);
        }
        // Date patterns have one section; whatever follows a semicolon is not shown.
        return formatDate(days, first);
    }
    // Only literals: a text stays as it is, a number shows the literals.
    if (v.type() == VarType::String)
        return v.asString();
    return formatNumber(numberOf(v), sigOf(v), pattern);
}

// ---------------------------------------------------------------- dates

DateValue Now()
{
    const QDateTime now = QDateTime::currentDateTime();
    // The division drops the milliseconds, so the value falls on a whole second.
    return DateValue{serial(now.date(), now.time().msecsSinceStartOfDay() / 1000)};
}

DateValue Date() { return DateValue{serial(QDate::currentDate(), 0)}; }

DateValue DateSerial(int year, int month, int day)
{
    // Years 0 to 99 are widened before the months are carried over, so year 29 with month 13 is
    // January 2030.
    int y = windowYear(year, year < 100 && year >= 0 ? 2 : 4);
    const long long m0 = static_cast<long long>(month) - 1;
    // Months outside 1 to 12 move the year: month 14 has m0 13, one year on and February; month 0
    // has m0 -1, one year back and December.
    y += static_cast<int>(floorDiv(m0, 12));
    const int m = static_cast<int>(m0 - floorDiv(m0, 12) * 12) + 1;
    const QDate first(y, m, 1);
    if (!first.isValid())
        raise(err::InvalidCall);
    // The day is counted from the first of the month and may lie outside it: day 0 of March 2004
    // is 29 Feb 2004.
    const double days = checkedDate(static_cast<double>(kEpoch.daysTo(first)) + day - 1);
    return DateValue{days};
}

DateValue TimeSerial(int hour, int minute, int second)
{
    // Each part may be negative or beyond its usual range, for just the sum counts. Minus 15
    // minutes is -900 seconds, which fromLinear turns into 23:45 of 29 Dec 1899.
    const long long secs = hour * 3600LL + minute * 60LL + second;
    return DateValue{checkedDate(fromLinear(secs / 86400.0))};
}

// Counts the boundaries crossed from d1 to d2, not the time elapsed: 31 December to 1 January is
// one year. The exception is "w", which counts full spans of seven days. The result is negative
// when d2 is earlier; an unknown interval raises 5.
long long DateDiff(const QString& interval, DateValue d1, DateValue d2)
{
    const QString iv = interval.toLower();
    const DateParts a = split(d1.days);
    const DateParts b = split(d2.days);
    if (iv == QLatin1String("yyyy"))
        return b.date.year() - a.date.year();
    // Numbers the quarters through all years, so that the difference also holds across a new year.
    if (iv == QLatin1String("q"))
        return (b.date.year() * 4LL + (b.date.month() - 1) / 3) - (a.date.year() * 4LL + (a.date.month() - 1) / 3);
    if (iv == QLatin1String("m"))
        return (b.date.year() * 12LL + b.date.month()) - (a.date.year() * 12LL + a.date.month());
    const long long da = kEpoch.daysTo(a.date);
    const long long db = kEpoch.daysTo(b.date);
    if (iv == QLatin1String("d") || iv == QLatin1String("y"))
        return db - da;
    if (iv == QLatin1String("w"))
        return (db - da) / 7;
    if (iv == QLatin1String("ww")) {
        // Sundays crossed: weeks start on Sunday.
        const long long sa = da - (a.date.dayOfWeek() % 7);
        const long long sb = db - (b.date.dayOfWeek() % 7);
        // Both numbers are the Sunday on or before their date, so the difference divides by 7
        // exactly. From a Saturday to the next day it is one week.
        return (sb - sa) / 7;
    }
    // Seconds since day 0 on the plain line; split has already undone the stored form of times
    // before 1899.
    const long long la = da * 86400LL + a.secs;
    const long long lb = db * 86400LL + b.secs;
    // Each side is rounded down to its hour before subtracting: 10:59 to 11:00 counts as one hour.
    // Rounding down rather than towards zero keeps this right before day 0.
    if (iv == QLatin1String("h"))
        return floorDiv(lb, 3600) - floorDiv(la, 3600);
    if (iv == QLatin1String("n"))
        return floorDiv(lb, 60) - floorDiv(la, 60);
    if (iv == QLatin1String("s"))
        return lb - la;
    raise(err::InvalidCall);
}

// These parts all come from split, so they agree when rounding to the second carries over:
// 0.999999 is hour 0 of day 1.
int Year(DateValue d) { return split(d.days).date.year(); }
int Month(DateValue d) { return split(d.days).date.month(); }
int Day(DateValue d) { return split(d.days).date.day(); }
int Hour(DateValue d) { return split(d.days).secs / 3600; }
int Minute(DateValue d) { return (split(d.days).secs / 60) % 60; }
int Second(DateValue d) { return split(d.days).secs % 60; }
int Weekday(DateValue d) { return split(d.days).date.dayOfWeek() % 7 + 1; }

// ---------------------------------------------------------------- colours

int32_t RGB(int r, int g, int b)
{
    // Negative parts raise 5, while those above 255 are cut to 255. Red takes the lowest byte:
    // RGB(255, 0, 0) is 255 and RGB(0, 0, 255) is 16711680.
    if (r < 0 || g < 0 || b < 0)
        raise(err::InvalidCall);
    r = std::min(r, 255);
    g = std::min(g, 255);
    b = std::min(b, 255);
    return r + g * 256 + b * 65536;
}

int32_t QBColor(int index)
{
    // Laid out as RGB returns them, with blue in the highest of the three bytes: index 9,
    // 0xFF0000, is bright blue and index 12, 0x0000FF, bright red.
    static const int32_t colours[16] = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    if (index < 0 || index > 15)
        raise(err::InvalidCall);
    return colours[index];
}

} // namespace vb
