// Trimming and case of text.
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

QString LTrim(const QString& s)
{
    int a = 0;
    // Only the plain space is cut; a tab or a no-break space ends the loop and stays in the text.
    while (a < s.size() && s[a] == QLatin1Char(' '))
        ++a;
    return s.mid(a);
}

QString RTrim(const QString& s)
{
    // b counts the characters kept: "ab  " goes from 4 to 2, and a text of blanks goes to 0 and
    // gives "".
    int b = s.size();
    while (b > 0 && s[b - 1] == QLatin1Char(' '))
        --b;
    return s.left(b);
}

QString Trim(const QString& s) { return LTrim(RTrim(s)); }
QString UCase(const QString& s) { return s.toUpper(); }
QString LCase(const QString& s) { return s.toLower(); }

} // namespace vb
