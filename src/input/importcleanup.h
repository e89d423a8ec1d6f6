#pragma once
// The clean-up of one imported text: the logger's prefixes and suffixes, decimal numbers
// without a leading zero or with the other decimal mark, dates and times in the logger's
// pattern, raw values that need a factor. Numbers come out with the decimal separator of
// the current locale, so that the grid reads them back as the values they are.
#include <QChar>
#include <QString>

namespace input {

// Cuts as many characters as PRAEFIX has from the front and as SUFFIX has from the end,
// each only when the text is longer; the characters are not compared.
QString stripAffixes(const QString& t, const QString& PRAEFIX, const QString& SUFFIX);

// "-.25" and "-,25" become -0.25, ".5" and ",5" 0.5, with the locale's separator.
QString withLeadingZero(const QString& t);

// A number with one decimal mark, a point or a comma, gets the locale's separator in its
// place; any other text stays as it is.
QString withLocaleDecimal(const QString& t);

// The text read as a Single, times FAKTOR, rounded to 3 places (halves to even) and written
// as the runtime writes a Single. A text that is no number raises 13.
QString timesFactor(const QString& t, float FAKTOR);

// Where day, month and year (or hour, minute and second) stand in a pattern, counted from 1;
// 0 where the pattern lacks one.
struct PatternPositions {
    int first = 0;
    int second = 0;
    int third = 0;
    bool valid() const { return first > 0 && second > 0 && third > 0; }
};

// "TT", "MM" and "JJJJ" or "JJ" (the year's last two digits are taken) in a date pattern.
PatternPositions datePattern(const QString& DATUM);
// "hh", "mm" and "ss" in a time pattern (case-sensitive: "MM" is a month).
PatternPositions timePattern(const QString& UHRZEIT);

// The two characters at each position joined by sep ("24.12.03", "08:15:30"); a text that
// ends early gives fewer characters.
QString reordered(const QString& t, const PatternPositions& p, QChar sep);

} // namespace input
