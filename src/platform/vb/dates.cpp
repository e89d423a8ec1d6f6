// Date values: the serial day line, reading dates and times from text, the date functions.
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

// checkedDate() lets a value go one day below this bound, because a time before 1899 pulls the
// stored number down: 1 Jan 100 18:00 is kept as -657434.75.
constexpr double kMinDate = -657434.0;          // 1 Jan 100
constexpr double kMaxDate = 2958465.99999999;   // 31 Dec 9999 23:59:59

// The runtime keeps the time as the absolute fraction also before 1899: -1.25 is
// 29 Dec 1899 06:00. linear() is the plain time line in days.
double linear(double v)
{
    // trunc() rounds toward zero, so -1.25 gives day -1 and fraction 0.25, which is -0.75 on the
    // plain line. Values from 0 up come back unchanged, and -0.25 means the same moment as 0.25.
    const double day = std::trunc(v);
    return day + std::fabs(v - day);
}

// Inverse of linear() for whole days and times: -0.75 has floor -1 and fraction 0.25, so it is
// stored as -1.25.
double fromLinear(double l)
{
    if (l >= 0)
        return l;
    const double day = std::floor(l);
    const double frac = l - day;
    return frac == 0 ? day : day - frac;
}

// Cuts a stored value into a calendar day and whole seconds from 0 to 86399. It works on the plain
// line, where floor() finds the day before 1899 too, and rounds to the nearest second because most
// times have no exact binary fraction.
DateParts split(double v)
{
    const double l = linear(v);
    double day = std::floor(l);
    long long secs = std::llround((l - day) * 86400.0);
    // Less than half a second before midnight the rounding reaches 86400; the carry turns 1.999999
    // into day 2 with 0 seconds instead of an hour 24.
    if (secs >= 86400) {
        secs -= 86400;
        day += 1;
    }
    return {kEpoch.addDays(static_cast<qint64>(day)), static_cast<int>(secs)};
}

// Day and time are added on the plain line and only then folded into the stored form: 29 Dec 1899
// with 21600 seconds is -0.75, stored as -1.25.
double serial(const QDate& d, int secs)
{
    const double days = static_cast<double>(kEpoch.daysTo(d));
    return fromLinear(days + secs / 86400.0);
}

// Rounds toward minus infinity where C++ division rounds toward zero: -1 by 12 gives -1, not 0.
// Month shifts and times before the epoch depend on it.
long long floorDiv(long long a, long long b)
{
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

double checkedDate(double days)
{
    // NaN has to be caught by isfinite(): both comparisons are false for it and would let it pass.
    if (!std::isfinite(days) || days < kMinDate - 1 || days > kMaxDate)
        raise(err::Overflow);
    return days;
}

// Two-digit years up to 29 fall in 2000 to 2029, 30 to 99 in 1930 to 1999. digits is the typed
// length, so "0024" stays year 24, which parseDatePart() then refuses.
int windowYear(int y, int digits)
{
    if (digits <= 2 && y < 100)
        return y < 30 ? 2000 + y : 1900 + y;
    return y;
}

bool allDigits(const QString& s)
{
    // The empty part of "1..2" is refused here, and the limit of four digits keeps the later
    // toInt() calls far from overflow.
    if (s.isEmpty() || s.size() > 4)
        return false;
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}

// Reads one token without blanks as a date of two or three parts. out is written only on success.
bool parseDatePart(const QString& tok, const Locale& loc, QDate& out)
{
    QStringList parts;
    QString cur;
    for (QChar c : tok) {
        // These separators are accepted in any locale, so a minus is never a sign: "-5" has an
        // empty first part and fails.
        if (c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('-') || c == loc.dateSeparator) {
            parts << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last part has no separator behind it. After a closing separator it is empty, so "24.12."
    // is refused.
    parts << cur;
    for (const QString& p : parts)
        if (!allDigits(p))
            return false;
    if (parts.size() == 2) {
        // "24.12" is a day of the current year, "12/2003" the first of a month.
        const int a = parts[0].toInt(), b = parts[1].toInt();
        QDate q;
        // Three or more digits in the second part can only be a year, whatever the locale's order.
        if (parts[1].size() >= 3)
            q = QDate(b, a, 1);
        else if (loc.dateOrder == Locale::DateOrder::DMY)
            q = QDate(QDate::currentDate().year(), b, a);
        else
            q = QDate(QDate::currentDate().year(), a, b);
        // The swapped order is a second chance: "12.24" has no month 24 in a day-first locale and
        // becomes 24 December.
        if (!q.isValid() && parts[1].size() <= 2)
            q = loc.dateOrder == Locale::DateOrder::DMY ? QDate(QDate::currentDate().year(), a, b)
                                                        : QDate(QDate::currentDate().year(), b, a);
        if (!q.isValid() || q.year() < 100)
            return false;
        out = q;
        return true;
    }
    if (parts.size() != 3)
        return false;
    // The locale's order first; a text that is no date in it is tried in the other
    // orders, as the runtime does ("13/1/2024" is 13 January in an English locale).
    using O = Locale::DateOrder;
    // The locale's own order occurs twice in this list; its second turn can only repeat the first
    // failure.
    const O orders[] = {loc.dateOrder, O::DMY, O::MDY, O::YMD};
    for (O o : orders) {
        const bool yearFirst = parts[0].size() >= 3;
        // A long first part must be the year, so "2024-3-5" is tried as year, month, day alone.
        if (yearFirst && o != O::YMD)
            continue;
        // A short first part counts as a year only in a year-first locale, and not when the last
        // part is long enough to be the year itself.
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
        // The window uses the typed length: "99" becomes 1999, while "050" stays 50 and fails the
        // range test below.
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

// tok is a copy because an attached marker is cut off it; that marker replaces the ampm passed in.
// secs is set only on success.
bool parseTimePart(QString tok, int ampm, const Locale& loc, int& secs)
{
    // "8:15PM"
    for (const char* suffix : {"AM", "PM"}) {
        // Only the two-letter markers may be attached: "8:15 P" is read, but "8:15P" leaves "15P"
        // as the minutes and fails.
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
    // With a marker the hour must be 1 to 12: 12:05 AM becomes hour 0, 12:05 PM stays 12, 3:00 PM
    // becomes 15.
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

} // namespace detail

using namespace detail;

// Sorts up to three blank-separated tokens into a date, a time and an AM/PM marker; date and time
// may come in either order. out is untouched on failure.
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
        // A marker counts only after a time. In "PM 8:15" the first token is taken for a date and
        // the text is refused.
        if (const int a = ampmOf(t); a && haveTime && !ampm) {
            ampm = a;
        } else if (t.contains(QLatin1Char(':')) || t.contains(loc.timeSeparator)) {
            if (haveTime)
                return false;
            haveTime = true;
            // The time is read after the loop, since its marker may still follow as a token of its
            // own.
            timeTok = t;
        } else {
            if (haveDate)
                return false;
            if (!parseDatePart(t, loc, date))
                return false;
            haveDate = true;
        }
    }
    if (haveTime && !parseTimePart(timeTok, ampm, loc, secs))
        return false;
    if (!haveDate && !haveTime)
        return false;
    // A time without a date lies on day 0: "18:00" gives 0.75.
    out.days = haveDate ? serial(date, secs) : secs / 86400.0;
    return true;
}

QString dateText(DateValue d)
{
    const Locale& loc = currentLocale();
    const DateParts p = split(checkedDate(d.days));
    const double day = std::trunc(d.days);
    // On day 0 a value with a time, such as 0.75, shows the time alone. Plain 0 shows its date, or
    // the text would be empty.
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

// Numbers are no dates here, even where they could be a serial day.
bool IsDate(const Variant& v)
{
    if (v.type() == VarType::Date)
        return true;
    if (v.type() != VarType::String)
        return false;
    DateValue d;
    return parseDate(v.asString(), d);
}

DateValue Now()
{
    const QDateTime now = QDateTime::currentDateTime();
    // The integer division drops the milliseconds, so the value stands on a whole second.
    return DateValue{serial(now.date(), now.time().msecsSinceStartOfDay() / 1000)};
}

DateValue Date() { return DateValue{serial(QDate::currentDate(), 0)}; }

DateValue DateSerial(int year, int month, int day)
{
    // Years 0 to 99 go through the two-digit window, so 5 means 2005; negative years bypass it.
    int y = windowYear(year, year < 100 && year >= 0 ? 2 : 4);
    const long long m0 = static_cast<long long>(month) - 1;
    // Months outside 1 to 12 shift the year: month 14 is February of the next year, month 0
    // December of the one before.
    y += static_cast<int>(floorDiv(m0, 12));
    const int m = static_cast<int>(m0 - floorDiv(m0, 12) * 12) + 1;
    const QDate first(y, m, 1);
    if (!first.isValid())
        raise(err::InvalidCall);
    // The day is an offset from the first of the month, so day 0 of March 2024 is 29 February and
    // 31 February 2023 is 3 March.
    const double days = checkedDate(static_cast<double>(kEpoch.daysTo(first)) + day - 1);
    return DateValue{days};
}

DateValue TimeSerial(int hour, int minute, int second)
{
    // The sum is 64-bit, so large arguments do not overflow int. Hours past 23 run into following
    // days, and -6 hours becomes -1.75, 18:00 on 29 Dec 1899.
    const long long secs = hour * 3600LL + minute * 60LL + second;
    return DateValue{checkedDate(fromLinear(secs / 86400.0))};
}

// The result is positive when d2 is the later one. Except for "w", intervals longer than a day
// count boundaries crossed, not time elapsed: 31 December to 1 January is one "yyyy".
long long DateDiff(const QString& interval, DateValue d1, DateValue d2)
{
    const QString iv = interval.toLower();
    const DateParts a = split(d1.days);
    const DateParts b = split(d2.days);
    if (iv == QLatin1String("yyyy"))
        return b.date.year() - a.date.year();
    if (iv == QLatin1String("q"))
        return (b.date.year() * 4LL + (b.date.month() - 1) / 3) - (a.date.year() * 4LL + (a.date.month() - 1) / 3);
    if (iv == QLatin1String("m"))
        return (b.date.year() * 12LL + b.date.month()) - (a.date.year() * 12LL + a.date.month());
    const long long da = kEpoch.daysTo(a.date);
    const long long db = kEpoch.daysTo(b.date);
    if (iv == QLatin1String("d") || iv == QLatin1String("y"))
        return db - da;
    // Full weeks between the two days, cut toward zero: 13 days give 1.
    if (iv == QLatin1String("w"))
        return (db - da) / 7;
    if (iv == QLatin1String("ww")) {
        // Sundays crossed: weeks start on Sunday.
        const long long sa = da - (a.date.dayOfWeek() % 7);
        // Both days are moved back to the Sunday of their week, so the difference divides by 7
        // exactly; Saturday to the next day counts 1.
        const long long sb = db - (b.date.dayOfWeek() % 7);
        return (sb - sa) / 7;
    }
    const long long la = da * 86400LL + a.secs;
    const long long lb = db * 86400LL + b.secs;
    // Full hours crossed, so 8:59 to 9:01 gives 1; floorDiv() keeps this true before the epoch.
    if (iv == QLatin1String("h"))
        return floorDiv(lb, 3600) - floorDiv(la, 3600);
    if (iv == QLatin1String("n"))
        return floorDiv(lb, 60) - floorDiv(la, 60);
    if (iv == QLatin1String("s"))
        return lb - la;
    raise(err::InvalidCall);
}

int Year(DateValue d) { return split(d.days).date.year(); }
int Month(DateValue d) { return split(d.days).date.month(); }
int Day(DateValue d) { return split(d.days).date.day(); }
int Hour(DateValue d) { return split(d.days).secs / 3600; }
int Minute(DateValue d) { return (split(d.days).secs / 60) % 60; }
int Second(DateValue d) { return split(d.days).secs % 60; }
// Qt counts Monday 1 to Sunday 7; this turns it into Sunday 1 to Saturday 7.
int Weekday(DateValue d) { return split(d.days).date.dayOfWeek() % 7 + 1; }

} // namespace vb
