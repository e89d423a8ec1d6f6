// Names cut to their place: what is shown fits as the text is drawn, and the end that tells
// names apart stays.
#include "shell/sets/elided.h"
#include "shell/sets/util.h"
#include "support/qstring_print.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

using shell::sets::elideKeepingEnd;

namespace {

const QString kEllipsis(QChar(0x2026));

bool brokenPair(const QString& s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i).isHighSurrogate() && (i + 1 == s.size() || !s.at(i + 1).isLowSurrogate()))
            return true;
        if (s.at(i).isLowSurrogate() && (i == 0 || !s.at(i - 1).isHighSurrogate()))
            return true;
    }
    return false;
}

TEST(ElideKeepingEnd, AtEveryWidthTheCutNameFitsAsDrawnAndKeepsItsEnd)
{
    const struct Case {
        const char* text;
        QFont font;
        // Both shown whole once there is room for start, "…" and the end with a third more:
        // the end takes at least three quarters of what the cut word has.
        const char* start;
        const char* end;
    } cases[] = {
        {"TARNO Fundamentplatte-Ostseekueste-Bauabschnitt-Nord-Los-7 2026-12-13 23.17 (2).kopie",
         shell::sets::arialFont(9), "TARNO ", " 2026-12-13 23.17 (2).kopie"},
        {"Aktuelles Projekt: Fundamentplatte-Ostseekueste-Bauabschnitt-Nord-Los-7",
         shell::sets::arialFont(11.25, true), "Aktuelles Projekt: ", "Los-7"},
        {"Projekt TARNO Fundamentplatte Ostseekueste Bauabschnitt Nord Los 7 2026-12-13 23.17",
         shell::sets::arialFont(11.25, true), "", "2026-12-13 23.17"},
        // One word alone keeps more of its end than of its start.
        {"Fundamentplatte-Ostseekueste-Bauabschnitt-Nord-Los-7", shell::sets::arialFont(9), "", "Los-7"},
        {"Projekt \U0001F3D7\U0001F3D7\U0001F3D7\U0001F3D7\U0001F3D7\U0001F3D7\U0001F3D7\U0001F3D7 Los 7",
         shell::sets::arialFont(9), "Projekt ", " Los 7"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text), start = QString::fromUtf8(c.start),
                      end = QString::fromUtf8(c.end);
        SCOPED_TRACE(c.text);
        const QFontMetrics fm(c.font);
        const QFontMetricsF exact(c.font);
        const int whole = int(std::ceil(exact.horizontalAdvance(text)));
        const qreal keeps = exact.horizontalAdvance(start + kEllipsis) + exact.horizontalAdvance(end) * 4 / 3;
        EXPECT_EQ(elideKeepingEnd(text, fm, whole), text);
        for (int width = 1; width < whole; ++width) {
            const QString shown = elideKeepingEnd(text, fm, width);
            SCOPED_TRACE(width);
            // A name that fits in whole pixels only is cut once more by the style as it is drawn.
            ASSERT_LE(exact.horizontalAdvance(shown), width) << shown.toStdString();
            ASSERT_LE(shown.count(kEllipsis), 1) << shown.toStdString();
            ASSERT_FALSE(brokenPair(shown)) << shown.toStdString();
            if (width >= keeps + 1) {
                ASSERT_TRUE(shown.startsWith(start) && shown.endsWith(end)) << shown.toStdString();
                ASSERT_EQ(shown.count(kEllipsis), 1) << shown.toStdString();
            }
        }
    }
}

} // namespace
