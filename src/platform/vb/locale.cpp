/*
 * Builds the sets of separators, date order and default patterns that number and date conversion
 * work with, and keeps the one in force. A set is either fixed, as German or English, or
 * translated from a QLocale, whose patterns are rewritten into the letters that Format
 * understands. The set in force is created from the system locale at the first request, unless one
 * was set before. After that it changes only through setCurrentLocale.
 */
#include "platform/vb/locale.h"

#include <QLocale>
#include <optional>

namespace vb {

// The slash in shortDate is a placeholder that Format replaces with dateSeparator, so the date is
// shown with points.
Locale Locale::german()
{
    Locale l;
    l.name = QStringLiteral("de");
    l.decimal = QLatin1Char(',');
    l.group = QLatin1Char('.');
    l.dateSeparator = QLatin1Char('.');
    l.dateOrder = DateOrder::DMY;
    l.timeSeparator = QLatin1Char(':');
    l.shortDate = QStringLiteral("dd/mm/yyyy");
    l.longTime = QStringLiteral("hh:nn:ss");
    return l;
}

// The AM/PM marker in longTime is what switches Format to the 12-hour clock.
Locale Locale::english()
{
    Locale l;
    l.name = QStringLiteral("en");
    l.decimal = QLatin1Char('.');
    l.group = QLatin1Char(',');
    l.dateSeparator = QLatin1Char('/');
    l.dateOrder = DateOrder::MDY;
    l.timeSeparator = QLatin1Char(':');
    l.shortDate = QStringLiteral("m/d/yyyy");
    l.longTime = QStringLiteral("h:nn:ss AM/PM");
    return l;
}

namespace {

// Qt's date/time format letters to the runtime's Format letters; separators become
// the runtime's placeholders "/" and ":".
QString datePattern(const QString& qt, QChar dateSep)
{
    QString out;
    for (int i = 0; i < qt.size(); ++i) {
        const QChar c = qt[i];
        if (c == QLatin1Char('d')) {
            out += c;
        } else if (c == QLatin1Char('M')) {
            out += QLatin1Char('m');
        } else if (c == QLatin1Char('y')) {
            out += c;
        } else if (c == dateSep) {
            out += QLatin1Char('/');
        } else if (c == QLatin1Char('\'')) {
            continue;
        } else {
            out += c;
        }
    }
    // A two-digit year in the locale would lose the century in every stored text.
    if (!out.contains(QLatin1String("yyyy")))
        out.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return out;
}

// Rewrites Qt's time letters for Format. "h:mm:ss AP t" becomes "h:nn:ss AM/PM".
QString timePattern(const QString& qt)
{
    QString out;
    bool ampm = false;
    for (int i = 0; i < qt.size(); ++i) {
        const QChar c = qt[i];
        if (c == QLatin1Char('H') || c == QLatin1Char('h')) {
            // Both hour letters become h, because Format takes the 12 or 24 hour clock from the
            // AM/PM marker alone.
            out += QLatin1Char('h');
        } else if (c == QLatin1Char('m')) {
            // Format reads m as a month unless an hour or second is next to it; n always means
            // minutes.
            out += QLatin1Char('n');
        } else if (c == QLatin1Char('s')) {
            out += QLatin1Char('s');
        } else if (c == QLatin1Char('a') || c == QLatin1Char('A')) {
            if (i + 1 < qt.size() && (qt[i + 1] == QLatin1Char('p') || qt[i + 1] == QLatin1Char('P')))
                ++i;
            if (!ampm)
                out += QStringLiteral("AM/PM");
            ampm = true;
        } else if (c == QLatin1Char('t') || c == QLatin1Char('\'')) {
            continue; // time zone, quotes
        } else if (c == QChar(0x202F) || c == QChar(0xA0)) {
            // No-break spaces become plain ones, so the time text holds only ordinary spaces.
            out += QLatin1Char(' ');
        } else {
            out += c;
        }
    }
    // Dropping the time zone can leave a space at the end.
    return out.trimmed();
}

} // namespace

Locale Locale::fromQLocale(const QLocale& q)
{
    if (q.language() == QLocale::C)
        return english();
    Locale l;
    l.name = QLocale::languageToCode(q.language(), QLocale::ISO639Part1);
    if (l.name.isEmpty())
        l.name = q.name().section(QLatin1Char('_'), 0, 0);
    const QString dp = q.decimalPoint();
    l.decimal = dp.isEmpty() ? QLatin1Char('.') : dp[0];
    const QString gs = q.groupSeparator();
    // The fallback is chosen to differ from the decimal character, so grouped numbers stay
    // readable.
    l.group = gs.isEmpty() ? (l.decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',')) : gs[0];

    const QString sd = q.dateFormat(QLocale::ShortFormat);
    const int d = sd.indexOf(QLatin1Char('d'));
    const int m = sd.indexOf(QLatin1Char('M'));
    const int y = sd.indexOf(QLatin1Char('y'));
    if (y >= 0 && d >= 0 && m >= 0) {
        // The year-first test must come first, because "yyyy-MM-dd" also has its month before its
        // day. If a letter is missing, the default order stays.
        if (y < m && m < d)
            l.dateOrder = DateOrder::YMD;
        else if (m < d)
            l.dateOrder = DateOrder::MDY;
        else
            l.dateOrder = DateOrder::DMY;
    }
    for (QChar c : sd) {
        if (!c.isLetter()) {
            l.dateSeparator = c;
            break;
        }
    }
    const QString st = q.timeFormat(QLocale::LongFormat);
    for (QChar c : st) {
        // Spaces are passed over, since one may stand between an AM/PM marker and the hour.
        if (!c.isLetter() && c != QLatin1Char(' ')) {
            l.timeSeparator = c;
            break;
        }
    }
    // dateSeparator must be known by now, because datePattern turns that character into the slash
    // placeholder.
    l.shortDate = datePattern(sd, l.dateSeparator);
    l.longTime = timePattern(st);
    return l;
}

Locale Locale::fromSystem() { return fromQLocale(QLocale::system()); }

namespace {
// Empty until first used, so the system locale is not read during program start.
std::optional<Locale>& current()
{
    static std::optional<Locale> l;
    return l;
}
} // namespace

const Locale& currentLocale()
{
    auto& l = current();
    if (!l)
        l = Locale::fromSystem();
    return *l;
}

// Assigning changes the stored object itself, so a reference from currentLocale shows the new
// values. Whoever wants to restore the old set must copy it first.
void setCurrentLocale(const Locale& l) { current() = l; }

} // namespace vb
