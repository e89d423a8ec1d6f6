// The clean-up of imported texts, in a German and an English locale, and the time between
// two rows of the elapsed-time column.
#include "input/elapsedtime.h"
#include "input/importcleanup.h"

#include "platform/vb/locale.h"
#include "support/errorof.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>

using namespace input;

// Only the lengths of the prefix and suffix matter: "V=12.5" loses two characters to "U:" although
// they differ. A text no longer than the affix stays whole, so "V=" and "V" survive a
// two-character prefix.
TEST(ImportCleanUp, PrefixAndSuffixCutCharactersWithoutComparing)
{
    const struct {
        const char* t;
        const char* prefix;
        const char* suffix;
        const char* out;
    } cases[] = {
        {"V=12.5", "U:", "", "12.5"},
        {"V=", "U:", "", "V="},
        {"V", "U:", "", "V"},
        {"12.5mV", "", "mV", "12.5"},
        {"P 7,1 kN", "P ", " kN", "7,1"},
        {"ab", "a", "b", "b"}, // the suffix sees what the prefix left: not longer than it
    };
    for (const auto& c : cases)
        EXPECT_EQ(stripAffixes(c.t, c.prefix, c.suffix), c.out) << c.t;
}

// withLeadingZero acts only on a separator that opens the number, after an optional minus, and
// rewrites it in the locale's notation: "-.5" becomes "-0,5" in German. withLocaleDecimal then
// covers numbers that already have digits in front.
TEST(ImportCleanUp, DecimalsComeOutInTheLocalesNotation)
{
    const struct {
        const char* t;
        const char* german;
        const char* english;
    } leading[] = {
        {"-,25", "-0,25", "-0.25"},
        {"-.5", "-0,5", "-0.5"},
        {",5", "0,5", "0.5"},
        {".5", "0,5", "0.5"},
        {"12.5", "12.5", "12.5"}, // no leading separator: left to the decimal step
        {"", "", ""},
    };
    // A mark is exchanged only if it is the single one and the text is a number, whichever of the
    // two signs it is: "12,5" turns into "12.5" under English, while "ab.c" keeps its point.
    const struct {
        const char* t;
        const char* german;
        const char* english;
    } marks[] = {
        {"12,5", "12,5", "12.5"},
        {"12.5", "12,5", "12.5"},
        {"-0.25", "-0,25", "-0.25"},
        {"1.5E3", "1,5E3", "1.5E3"},
        {"12", "12", "12"},
        {"1.234,5", "1.234,5", "1.234,5"}, // two marks: not a logger's number, left alone
        {"24.12.03", "24.12.03", "24.12.03"},
        {"ab.c", "ab.c", "ab.c"},
    };
    for (const vb::Locale& loc : {vb::Locale::german(), vb::Locale::english()}) {
        // The functions under test take no locale argument, so the scope has to live until the end
        // of the pass.
        vb::LocaleScope scope(loc);
        const bool de = loc.decimal == QLatin1Char(',');
        for (const auto& c : leading)
            EXPECT_EQ(withLeadingZero(c.t), de ? c.german : c.english) << c.t << " " << loc.name.toStdString();
        for (const auto& c : marks)
            EXPECT_EQ(withLocaleDecimal(c.t), de ? c.german : c.english) << c.t << " " << loc.name.toStdString();
    }
}

TEST(ImportCleanUp, FactorRoundsToThreePlaces)
{
    for (const vb::Locale& loc : {vb::Locale::german(), vb::Locale::english()}) {
        vb::LocaleScope scope(loc);
        const bool de = loc.decimal == QLatin1Char(',');
        // 12345 times 0.001 is 12.345, which just fits three places; the product is written with
        // the locale's decimal sign.
        EXPECT_EQ(timesFactor("12345", 0.001f), de ? "12,345" : "12.345");
        // The input is read in the locale's notation too, hence the two spellings. A whole result
        // carries neither separator nor trailing zeros.
        EXPECT_EQ(timesFactor(de ? "2,5" : "2.5", 2.0f), "5");
        EXPECT_EQ(timesFactor("1", 0.0004f), "0");
        EXPECT_EQ(timesFactor("5", 0.0005f), de ? "0,002" : "0.002") << "0.0025: halves to even";
        // An empty text is a type mismatch like "n/a", not a zero.
        EXPECT_EQ(testsupport::errorOf([] { timesFactor("", 2.0f); }), vb::err::TypeMismatch);
        EXPECT_EQ(testsupport::errorOf([] { timesFactor("n/a", 2.0f); }), vb::err::TypeMismatch);
    }
}

// Pattern letters are case-sensitive and German for dates: T, M and J in capitals, but h, m and s
// in small letters. A time pattern without seconds is refused as well.
TEST(ImportCleanUp, DateAndTimePatterns)
{
    const struct {
        const char* pattern;
        bool date;
        const char* t;
        const char* out; // nullptr: the pattern is refused
    } cases[] = {
        {"TT.MM.JJJJ", true, "24.12.2003", "24.12.03"},
        {"JJJJ-MM-TT", true, "2003-12-24", "24.12.03"},
        {"TT/MM/JJ", true, "24/12/03", "24.12.03"},
        {"MMTTJJJJ", true, "12242003", "24.12.03"},
        {"TT.MM.JJJJ", true, "24.12", "24.12."}, // a short text gives what it has
        {"TT.MM.YYYY", true, "24.12.2003", nullptr},
        {"DD.MM.JJJJ", true, "24.12.2003", nullptr},
        {"hh:mm:ss", false, "08:15:30", "08:15:30"},
        {"ss-mm-hh", false, "30-15-08", "08:15:30"},
        {"HH:MM:SS", false, "08:15:30", nullptr},
        {"hh:mm", false, "08:15", nullptr},
    };
    for (const auto& c : cases) {
        const PatternPositions p = c.date ? datePattern(c.pattern) : timePattern(c.pattern);
        EXPECT_EQ(p.valid(), c.out != nullptr) << c.pattern;
        if (c.out) {
            // The parts come out as day, month, year or hour, minute, second, whatever their order
            // in the pattern, and a four-digit year keeps its last two digits: "2003-12-24" gives
            // "24.12.03".
            EXPECT_EQ(reordered(c.t, p, c.date ? QLatin1Char('.') : QLatin1Char(':')), c.out) << c.pattern;
        }
    }
}

// The unit depends on what is filled in: seconds when both times are there, days when only the two
// dates can be used, 0 when neither pair is complete. With dates, 23:00 to 01:00 on the next day
// is 7200 s.
TEST(ElapsedTime, SecondsDaysOrNothing)
{
    // The dates are written day first: read month first, 11.01.2003 would be 1 November and the
    // difference no longer 10 days.
    vb::LocaleScope german(vb::Locale::german());
    const struct {
        const char* d1;
        const char* t1;
        const char* d2;
        const char* t2;
        float out;
    } cases[] = {
        {"", "08:00:00", "", "08:15:00", 900},
        {"", "09:00:00", "", "08:00:00", -3600}, // no wrap at midnight
        {"01.01.2003", "23:00:00", "02.01.2003", "01:00:00", 7200},
        {"01.01.2003", "08:00:00", "01.01.2003", "08:00:30", 30},
        {"01.01.2003", "", "11.01.2003", "", 10},           // days
        {"01.01.2003", "08:00:00", "11.01.2003", "", 10},   // one time missing: days
        {"", "", "", "08:00:00", 0},
        {"x", "08:00:00", "01.01.2003", "08:00:10", 10},    // not both dates: the times
        {"", "", "", "", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZEITDIFFERENZ(c.d1, c.t1, c.d2, c.t2), c.out) << c.d1 << " " << c.t1 << " " << c.d2 << " " << c.t2;
}
