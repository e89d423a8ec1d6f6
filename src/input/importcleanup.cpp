/*
 * Repairs the text of one imported value in small steps that take a text and return a new one;
 * they keep no state, but the number steps depend on the current locale. For a date or time the
 * pattern is first turned into positions, which reordered then uses to pick character pairs out of
 * the text. Check valid() in between, because position 0 means the part is missing.
 */
#include "input/importcleanup.h"

#include "platform/vb/locale.h"
#include "platform/vb/runtime.h"

namespace input {

namespace {

QString decimal() { return QString(vb::currentLocale().decimal); }

// Two characters from position pos (from 1); nothing where the text ends before.
QString twoAt(const QString& t, int pos) { return pos > t.size() ? QString() : t.mid(pos - 1, 2); }

// indexOf gives -1 for a missing part, which the added 1 turns into 0.
int positionOf(const QString& pattern, const char* part)
{
    return int(pattern.indexOf(QLatin1String(part))) + 1;
}

} // namespace

// The suffix is measured against what the prefix cut left, so the text is not cut down to nothing:
// "AB12" with two-character affixes becomes "12" and stays so.
QString stripAffixes(const QString& t, const QString& PRAEFIX, const QString& SUFFIX)
{
    QString r = t;
    if (!PRAEFIX.isEmpty() && r.size() > PRAEFIX.size())
        r.remove(0, PRAEFIX.size());
    if (!SUFFIX.isEmpty() && r.size() > SUFFIX.size())
        r.chop(SUFFIX.size());
    return r;
}

QString withLeadingZero(const QString& t)
{
    QString r = t;
    if (r.startsWith(QLatin1String("-.")) || r.startsWith(QLatin1String("-,")))
        r = QStringLiteral("-0") + decimal() + r.mid(2);
    if (r.startsWith(QLatin1Char('.')) || r.startsWith(QLatin1Char(',')))
        r = QStringLiteral("0") + decimal() + r.mid(1);
    return r;
}

QString withLocaleDecimal(const QString& t)
{
    const qsizetype points = t.count(QLatin1Char('.'));
    const qsizetype commas = t.count(QLatin1Char(','));
    if (points + commas != 1)
        return t;
    QString r = t;
    r.replace(points ? QLatin1Char('.') : QLatin1Char(','), vb::currentLocale().decimal);
    // The exchange is a trial: a text that is still no number, such as "a.b", comes back
    // unchanged.
    return vb::IsNumeric(vb::Variant(r)) ? r : t;
}

QString timesFactor(const QString& t, float FAKTOR)
{
    const float v = vb::CSng(vb::Variant(t));
    const float product = vb::checkedSingle(double(v * FAKTOR));
    return vb::CStr(vb::Variant(vb::Round(product, 3)));
}

PatternPositions datePattern(const QString& DATUM)
{
    PatternPositions p;
    p.first = positionOf(DATUM, "TT");
    p.second = positionOf(DATUM, "MM");
    // The long year is sought first, since "JJ" also matches inside "JJJJ". In "TT.MM.JJJJ" it
    // stands at 7, so third is 9 and "24.12.2003" yields "03".
    const int year4 = positionOf(DATUM, "JJJJ");
    p.third = year4 > 0 ? year4 + 2 : positionOf(DATUM, "JJ");
    return p;
}

PatternPositions timePattern(const QString& UHRZEIT)
{
    return {positionOf(UHRZEIT, "hh"), positionOf(UHRZEIT, "mm"), positionOf(UHRZEIT, "ss")};
}

QString reordered(const QString& t, const PatternPositions& p, QChar sep)
{
    return twoAt(t, p.first) + sep + twoAt(t, p.second) + sep + twoAt(t, p.third);
}

} // namespace input
