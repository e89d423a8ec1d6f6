// Format and the number-to-text rules it shares with CStr and Round.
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
#include <limits>
#include <string>

namespace vb {

namespace detail {

// Writes v with at most sig significant digits and no trailing zeros, and goes over to an exponent
// when the number is too large or too small for that. At 15 digits, 1234.5 keeps its plain form
// while 1e15 becomes 1E+15.
QString generalNumber(double v, int sig)
{
    // Negative zero compares equal to 0 too, so it loses its sign here instead of coming out as
    // -0.
    if (v == 0)
        return QStringLiteral("0");
    if (!std::isfinite(v))
        raise(err::Overflow);
    // to_chars writes as printf's %G does, but always with a point: the C library's
    // locale follows LANG and must not decide the separator.
    char buf[64];
    // to_chars writes no terminating null, so the length of the text must come from the returned
    // end pointer.
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, sig).ptr;
    QString s = QString::fromLatin1(buf, end - buf).toUpper();
    s.replace(QLatin1Char('.'), currentLocale().decimal);
    return s;
}

// The decimal digits of |a| at `sig` significant digits: digits D (sig long) and the
// exponent E of the first digit (a = 0.D * 10^(E+1)). A value without digits (infinite or
// NaN) overflows, as turning such a number into text does everywhere.
void decimalDigits(double a, int sig, std::string& digits, int& exp)
{
    if (!std::isfinite(a))
        raise(err::Overflow);
    char buf[64];
    // Scientific form has one digit before the point, so sig - 1 decimals make sig digits in all.
    // 1234.5 at sig 7 is written as 1.234500e+03, which gives the digits 1234500 and the exponent
    // 3.
    const auto end =
        std::to_chars(buf, buf + sizeof buf, std::fabs(a), std::chars_format::scientific, sig - 1).ptr;
    const std::string s(buf, end);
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
    // Nothing is cut off here. Zeros fill the result up to exactly k digits, so "12" with k = 4
    // gives "1200".
    if (k >= static_cast<int>(d.size()))
        return d + std::string(static_cast<size_t>(k) - d.size(), '0');
    // With k below 0 even the first digit lies more than one place under the last kept place, so
    // the value is less than a tenth of a unit and cannot round up. The empty result stands for
    // zero.
    if (k < 0)
        return std::string();
    // With k = 0 nothing is kept, yet d[0] still decides the rounding: "7" comes back as "1", and
    // "3" as an empty string.
    std::string kept = d.substr(0, static_cast<size_t>(k));
    const int next = d[static_cast<size_t>(k)] - '0';
    bool restNonZero = false;
    for (size_t i = static_cast<size_t>(k) + 1; i < d.size(); ++i)
        if (d[i] != '0')
            restNonZero = true;
    bool up;
    if (halfEven) {
        const int last = kept.empty() ? 0 : kept.back() - '0';
        // restNonZero separates an exact half from anything above it, and only the exact half
        // looks at the last kept digit. With k = 1, "25" gives "2", "35" gives "4" and "251" gives
        // "3". With nothing kept, the last digit counts as an even 0.
        up = next > 5 || (next == 5 && (restNonZero || last % 2 == 1));
    } else {
        up = next >= 5;
    }
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        // The carry turns each trailing 9 into 0 and moves left. "996" with k = 2 goes from "99"
        // to "00" and then gains a leading 1, giving "100", one digit longer than k.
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

// Rounds x to `digits` decimals with halves to even, working on its decimal digits at sig places
// and not on the binary value. 2.345 is stored slightly off, but its digits read 2345 followed by
// zeros, so two decimals see an exact half and give 2.34.
double roundHalfEven(double x, int digits, int sig)
{
    if (digits < 0)
        raise(err::InvalidCall);
    // Infinities, NaN and zero go back unchanged. This test must precede decimalDigits, which
    // raises Overflow for a value without digits.
    if (!std::isfinite(x) || x == 0)
        return x;
    std::string d;
    int e = 0;
    decimalDigits(x, sig, d, e);
    // k counts the digits to keep: e + 1 of them stand before the decimal point and `digits` after
    // it. For 123.456 and one decimal, e is 2 and k is 4.
    const int k = e + 1 + digits;
    // When k reaches sig there is no digit left to drop, so x stays exactly as it was. 10^22 is
    // the largest power of ten that a double holds exactly, which limits the division below.
    if (k >= sig || digits > 22)
        return x;
    const std::string kept = roundDigits(d, k, true);
    // No digit survived, so the result is plain zero, and a negative x loses its sign.
    if (kept.empty())
        return 0.0;
    double v = 0;
    toDouble(kept, v);
    // kept holds the value times 10^digits
    v = v / std::pow(10.0, digits);
    // decimalDigits worked on the absolute value, so the sign is put back here.
    return x < 0 ? -v : v;
}

// Integer and fraction digits of |a| with `frac` decimals, halves away from zero.
void fixedDigits(double a, int sig, int frac, std::string& intPart, std::string& fracPart)
{
    // These values stand if a is zero or rounds to nothing. fracPart has exactly frac characters
    // on every normal return, and intPart has at least one.
    intPart = "0";
    fracPart = std::string(static_cast<size_t>(frac), '0');
    if (a == 0)
        return;
    std::string d;
    int e = 0;
    decimalDigits(a, sig, d, e);
    // The digits before the point plus the wanted decimals. For 0.05 with one decimal, e is -2 and
    // k is 0, so the 5 itself is rounded and kept becomes "1".
    const int k = e + 1 + frac;
    std::string kept = roundDigits(d, k, false);
    if (kept.empty())
        return;
    // kept = a * 10^frac as an integer's digits
    if (static_cast<int>(kept.size()) <= frac)
        kept.insert(0, static_cast<size_t>(frac) - kept.size() + 1, '0');
    // The padding has made kept at least one digit longer than frac, so both parts can be cut from
    // it. The "1" from 0.05 with one decimal has become "01" and splits into "0" and "1".
    intPart = kept.substr(0, kept.size() - static_cast<size_t>(frac));
    fracPart = kept.substr(kept.size() - static_cast<size_t>(frac));
    // Leading zeros go, but a part made only of zeros shrinks to a single "0", which
    // formatMagnitude compares against.
    const auto nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
}

// The number of significant decimal digits used for text: 7 for a Single and 15 for the rest. More
// digits would bring out the binary error of the stored value.
int sigOf(const Variant& v) { return v.type() == VarType::Single ? 7 : 15; }

// Reads a Variant as a number for Format. Empty counts as 0, True as -1 and a Date as its day
// count. Null raises InvalidNull, and a type or text that gives no number raises TypeMismatch.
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
            // A text can be a well-formed number and still be too large for a double, so the
            // parsed value is checked as well.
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
    // Literal text shown before and after the number, already free of quotes and backslashes.
    QString prefix, suffix;
    int minInt = 0, intPlaces = 0;
    bool point = false;
    // Fraction places: digits up to maxFrac are shown, and trailing zeros are dropped down to
    // minFrac. "0.0##" gives 1 and 3.
    int minFrac = 0, maxFrac = 0;
    bool group = false, percent = false;
    int scale = 0; // thousands dividers
    bool sci = false, sciPlus = false;
    QChar expChar = QLatin1Char('E');
    // The least number of exponent digits; a shorter exponent is filled with zeros on the left.
    int expMin = 0;
};

// Reads one section of a number pattern from left to right. The phase moves only forward and
// decides what a character means: text before the first placeholder goes to the prefix, later text
// to the suffix, and 0 or # counts for the integer, the fraction or the exponent.
NumSection parseNumSection(const QString& p)
{
    NumSection s;
    int phase = 0; // 0 prefix, 1 integer, 2 fraction, 3 exponent, 4 suffix
    // A comma can mean grouping or scaling, and only what follows it tells which. Another integer
    // place makes it grouping, as in "#,##0". A point, an exponent or the end of the section makes
    // it a division by 1000, as in "0,,", which shows millions.
    int pendingCommas = 0;
    auto literal = [&](const QString& t) {
        if (phase == 0)
            s.prefix += t;
        else
            s.suffix += t;
    };
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        // The exponent ends at the first other character. From then on 0 and # are ordinary text,
        // so they cannot change the number any more.
        if (phase == 3 && c != QLatin1Char('0') && c != QLatin1Char('#'))
            phase = 4;
        if (c == QLatin1Char('"')) {
            const int j = p.indexOf(QLatin1Char('"'), i + 1);
            literal(p.mid(i + 1, (j < 0 ? p.size() : j) - i - 1));
            // Without a closing quote the rest of the pattern is literal, and i moves to the end
            // to stop the loop.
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
                // A 0 makes every fraction place up to it mandatory, including a # before it:
                // "0.#0" always shows two decimals.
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
            s.sci = true;
            s.expChar = c;
            s.sciPlus = p[i + 1] == QLatin1Char('+');
            ++i;
            s.scale += pendingCommas;
            pendingCommas = 0;
            phase = 3;
        } else {
            // The sign is both an instruction and visible text: it sets the factor of 100 and
            // stays where it stood. A quoted or escaped one is taken by the branches above and
            // does not scale.
            if (c == QLatin1Char('%'))
                s.percent = true;
            literal(QString(c));
        }
    }
    s.scale += pendingCommas;
    return s;
}

// Puts sep before each group of three counted from the right. In "1234567" that falls at i = 1 and
// i = 4, giving 1.234.567 with a point as separator; i > 0 keeps one from leading the text.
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
    // Scaling and percent come before any rounding, so the digits are rounded for the value that
    // is really shown. 0.12345 under "0.00%" becomes 12.345 first and then 12.35%.
    for (int i = 0; i < s.scale; ++i)
        a /= 1000.0;
    if (s.percent)
        a *= 100.0;
    if (s.sci) {
        // The exponent form needs at least one integer digit, even when the pattern has only #
        // before the point.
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
            // The exponent shrinks by each extra integer digit. 12345 under "00.0E+0" has e = 4
            // and lead = 2, so it shows the digits 12 and 3 with the exponent 3.
            exp10 = e - (lead - 1);
            // A carry such as 9.999 under "0.00E+00" turns 999 into 1000. Dropping the last zero
            // and raising the exponent by one keeps the digit count, for 1.00E+01.
            if (static_cast<int>(kept.size()) > lead + s.maxFrac) {
                kept.pop_back();
                ++exp10;
            }
        }
        QString ip = QString::fromStdString(kept.substr(0, static_cast<size_t>(lead)));
        QString fp = QString::fromStdString(kept.substr(static_cast<size_t>(lead)));
        while (fp.size() > s.minFrac && fp.endsWith(QLatin1Char('0')))
            fp.chop(1);
        // A nonzero value keeps a nonzero first digit in this form, so only a itself can make the
        // result zero.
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
    // Judged on the rounded digits and before any trimming, so -0.001 under "0.00" counts as zero
    // and formatNumber leaves out its minus sign.
    zero = ip == "0" && fp.find_first_not_of('0') == std::string::npos;
    QString i = QString::fromStdString(ip);
    QString f = QString::fromStdString(fp);
    while (f.size() > s.minFrac && f.endsWith(QLatin1Char('0')))
        f.chop(1);
    // Without a 0 before the point a lone zero is not shown: 0.5 under "#.00" starts with the
    // decimal character, and 0 under "#" gives an empty text.
    if (i == QLatin1String("0") && s.minInt == 0)
        i.clear();
    // Padding must come before grouping so that the added zeros are grouped too: 5 under "0,000"
    // is padded to 0005 and then gets its separator after the first zero.
    while (i.size() < s.minInt)
        i.prepend(QLatin1Char('0'));
    if (s.group)
        i = groupDigits(i, loc.group);
    // The decimal character depends on the pattern alone, so 5 under "0.##" still ends with it
    // although no fraction digit is left.
    return s.prefix + i + (s.point ? QString(loc.decimal) : QString()) + f + s.suffix;
}

// Cuts a pattern at its semicolons, except those that are quoted or escaped. Quotes and
// backslashes stay in the pieces because the section parsers read them again. The result has at
// least one entry, even for an empty pattern.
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

// Picks the section by sign: the first for positive values, the second for negative ones, the
// third for zero. A missing or empty section falls back to the first.
QString formatNumber(double v, int sig, const QString& pattern)
{
    if (!std::isfinite(v))
        raise(err::Overflow);
    const QStringList sec = splitSections(pattern);
    if (v < 0 && sec.size() >= 2 && !sec[1].isEmpty()) {
        bool zero = false;
        // The second section gets the magnitude and no automatic minus; its own text has to mark
        // the sign. -1.5 under "0.00;(0.00)" is shown in parentheses only.
        return formatMagnitude(-v, sig, parseNumSection(sec[1]), zero);
    }
    if (v == 0 && sec.size() >= 3 && !sec[2].isEmpty()) {
        bool zero = false;
        return formatMagnitude(0, sig, parseNumSection(sec[2]), zero);
    }
    bool zero = false;
    const QString body = formatMagnitude(std::fabs(v), sig, parseNumSection(sec[0]), zero);
    // The minus goes before the whole body, prefix included, and only if some shown digit is not
    // zero.
    return (v < 0 && !zero) ? QStringLiteral("-") + body : body;
}

// ---------------------------------------------------------------- Format: dates

enum class Tk {
    Lit, D, DD, DDD, DDDD, DDDDD, DDDDDD, W, WW, M, MM, MMM, MMMM, Q, Y, YY, YYYY,
    H, HH, N, NN, S, SS, AmPm, AP, C, TTTTT, DateSep, TimeSep
};

struct Token {
    Tk k;
    QString text; // literal, or the AM/PM spelling
};

// Turns a date pattern into tokens, ignoring the case of its letters. The first pass goes by
// letter and run length; the second decides which m tokens mean minutes, since that depends on
// their neighbours.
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
            // A run longer than the longest known form counts as that form, and the whole run is
            // consumed.
            t.push_back({ds[std::min(n, 6) - 1], {}});
            i += n - 1;
        } else if (lc == QLatin1Char('m')) {
            const int n = run(i, lc);
            static const Tk ms[] = {Tk::M, Tk::MM, Tk::MMM, Tk::MMMM};
            t.push_back({ms[std::min(n, 4) - 1], {}});
            i += n - 1;
        } else if (lc == QLatin1Char('y')) {
            const int n = run(i, lc);
            // Two or three letters give the two-digit year; four or more give the full year.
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
            // At most two letters are consumed here, so "hhh" gives HH and then H, unlike the runs
            // of d, m and y.
            i += std::min(n, 2) - 1;
        } else if (lc == QLatin1Char('q')) {
            t.push_back({Tk::Q, {}});
        } else if (lc == QLatin1Char('c')) {
            t.push_back({Tk::C, {}});
        } else if (lc == QLatin1Char('t') && run(i, lc) >= 5) {
            t.push_back({Tk::TTTTT, {}});
            i += run(i, lc) - 1;
        } else if (lc == QLatin1Char('a') && p.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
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
    // Literals and separators are skipped on both sides to find the nearest real fields. In
    // "hh:mm" the left neighbour is the hour and in "mm:ss" the right one is the second, so both
    // mean minutes; in "dd/mm/yyyy" m stays the month.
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

// True if the pattern has at least one date or time field. Separators alone do not count, so a
// pattern of plain text and slashes is no date pattern.
bool isDatePattern(const QString& p)
{
    for (const Token& t : tokenizeDate(p))
        if (t.k != Tk::Lit && t.k != Tk::DateSep && t.k != Tk::TimeSep)
            return true;
    return false;
}

// True if a 0 or # stands outside quotes and is not escaped. The skipping matches parseNumSection,
// so a quoted digit does not turn a date pattern into a number pattern.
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

// Day and month names follow the locale set for the conversions, not the one of the system.
QLocale qlocale()
{
    return QLocale(currentLocale().name);
}

QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// Declared ahead because timeText and formatDate call each other.
QString formatDate(double days, const QString& pattern);

// Shows seconds since midnight in the locale's long form by passing them on as a fraction of a
// day. longTime must not contain "ttttt" itself, or the two functions would call each other
// without end.
QString timeText(int secs)
{
    return formatDate(secs / 86400.0, currentLocale().longTime);
}

QString formatDate(double days, const QString& pattern)
{
    const Locale& loc = currentLocale();
    const DateParts p = split(checkedDate(days));
    const QList<Token> toks = tokenizeDate(pattern);
    // The whole token list is searched before any output, since the AM/PM marker usually follows
    // the hour it changes.
    bool twelve = false;
    for (const Token& t : toks)
        if (t.k == Tk::AmPm || t.k == Tk::AP)
            twelve = true;
    const int h24 = p.secs / 3600;
    const int mi = (p.secs / 60) % 60;
    const int se = p.secs % 60;
    // On the 12-hour clock both midnight and noon show 12: 0 becomes 12, 13 becomes 1.
    const int h = twelve ? (h24 % 12 == 0 ? 12 : h24 % 12) : h24;
    const QDate& d = p.date;
    // Qt counts Monday as 1 and Sunday as 7. The remainder turns Sunday into 0, so the sum gives
    // Sunday 1, Monday 2 and Saturday 7.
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
        // The time of day is cut off before the short date is built. As with the long time,
        // shortDate must not contain "ddddd" itself.
        case Tk::DDDDD: out += formatDate(std::trunc(days), loc.shortDate); break;
        case Tk::DDDDDD: out += qlocale().toString(d, QLocale::LongFormat); break;
        case Tk::W: out += QString::number(weekday); break;
        // Weeks start on Sunday and January 1 lies in week 1. If it is a Saturday, (1 - 7 + 13) /
        // 7 gives 1, and the Sunday after it gives (2 - 1 + 13) / 7 = 2.
        case Tk::WW: out += QString::number((d.dayOfYear() - weekday + 13) / 7); break;
        case Tk::M: out += QString::number(d.month()); break;
        case Tk::MM: out += two(d.month()); break;
        case Tk::MMM: out += qlocale().monthName(d.month(), QLocale::ShortFormat); break;
        case Tk::MMMM: out += qlocale().monthName(d.month(), QLocale::LongFormat); break;
        // Integer division groups the months by three: August gives 7 / 3 + 1 = 3.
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
            // The first letter of the marker in the pattern sets the case of the whole output.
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

// The words stay English in every locale.
QString boolName(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace detail

using namespace detail;

// Resolves a named format to a pattern or a direct result, then lets the first section decide
// between number and date. A text that cannot be read as the pattern needs comes back unchanged
// instead of raising an error.
QString Format(const Variant& v, const QString& patternIn)
{
    // Handled before any conversion, because numberOf would turn Empty into 0 and raise an error
    // for Null. Only Null has a section of its own, the fourth.
    if (v.isEmpty() || v.isNull()) {
        const QStringList sec = splitSections(patternIn);
        if (v.isNull() && sec.size() >= 4)
            return sec[3];
        return QString();
    }
    QString pattern = patternIn;
    // Names are compared in lower case, but pattern keeps its spelling, since the case of literals
    // and of AM/PM matters.
    const QString named = pattern.toLower();
    if (named == QLatin1String("general number")) {
        if (v.type() == VarType::String && !IsNumeric(v))
            return v.asString();
        return generalNumber(CDbl(v), sigOf(v));
    }
    // In these patterns the point and comma are placeholders, so the same text serves every locale
    // and the output takes the locale's own characters.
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
        // Any nonzero number counts as true, not only the -1 of a Boolean.
        const bool b = CDbl(v) != 0;
        if (named == QLatin1String("yes/no"))
            return b ? QStringLiteral("Yes") : QStringLiteral("No");
        if (named == QLatin1String("on/off"))
            return b ? QStringLiteral("On") : QStringLiteral("Off");
        return boolName(b);
    }

    // Without a pattern the value gets its ordinary text. Boolean is taken out first so that it
    // reads True or False here.
    if (pattern.isEmpty()) {
        if (v.type() == VarType::Boolean)
            return boolName(v.asBool());
        return CStr(v);
    }

    const QString first = splitSections(pattern).value(0);
    // The number test comes first, so a pattern holding both digit places and date letters is
    // treated as a number.
    if (isNumberPattern(first)) {
        double d = 0;
        int sig = sigOf(v);
        if (v.type() == VarType::String) {
            DateValue dv;
            // A number is tried before a date. A text that is only a date is formatted by its day
            // count.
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
        // The whole pattern goes on, because formatNumber still has to choose a section by sign.
        return formatNumber(d, sig, pattern);
    }
    if (isDatePattern(first)) {
        double days = 0;
        if (v.type() == VarType::String) {
            DateValue dv;
            double d = 0;
            // The order is reversed here: under a date pattern, a text that can be read both ways
            // is taken as a date.
            if (parseDate(v.asString(), dv))
                days = dv.days;
            else if (parseNumber(v.asString(), d))
                days = d;
            else
                return v.asString();
        } else {
            days = numberOf(v);
        }
        // Dates know no sections, so whatever follows the first semicolon is dropped.
        return formatDate(days, first);
    }
    // Only literals: a text stays as it is, a number shows the literals.
    if (v.type() == VarType::String)
        return v.asString();
    return formatNumber(numberOf(v), sigOf(v), pattern);
}

} // namespace vb
