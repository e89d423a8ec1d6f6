/*
 * Turns two pairs of date and time texts into one elapsed number. Each text is tested before it is
 * converted, so one that is no date selects another branch instead of reaching the conversion.
 */
#include "input/elapsedtime.h"

#include "platform/vb/runtime.h"

namespace input {

namespace {

bool isDate(const QString& t) { return vb::IsDate(vb::Variant(t)); }
vb::DateValue dateOf(const QString& t) { return vb::CDate(vb::Variant(t)); }

} // namespace

float ZEITDIFFERENZ(const QString& date1, const QString& time1, const QString& date2,
                    const QString& time2)
{
    if (isDate(date1) && isDate(date2)) {
        const long long days = vb::DateDiff(QStringLiteral("d"), dateOf(date1), dateOf(date2));
        if (!(isDate(time1) && isDate(time2)))
            return float(days);
        // Whole days between the dates, the rest of the first day and the start of the last.
        const long long toMidnight =
            vb::DateDiff(QStringLiteral("s"), dateOf(time1), dateOf(QStringLiteral("23:59:59"))) + 1;
        const long long sinceMidnight =
            vb::DateDiff(QStringLiteral("s"), dateOf(QStringLiteral("00:00:00")), dateOf(time2));
        // On the same date days is 0 and the first term takes a day off: 10:00:00 to 11:00:00
        // gives -86400 + 50400 + 39600 = 3600.
        return float((days - 1) * 24 * 60 * 60 + toMidnight + sinceMidnight);
    }
    if (isDate(time1) && isDate(time2))
        return float(vb::DateDiff(QStringLiteral("s"), dateOf(time1), dateOf(time2)));
    return 0.0f;
}

} // namespace input
