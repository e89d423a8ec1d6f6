/*
 * Pins down how Variant values turn into numbers, text, dates and colours, and which error number
 * each refused input raises. Most tests walk a table of cases and run them under the German
 * locale, the English one, or both. A LocaleScope has to be in place before a locale-dependent
 * call, since conversions and formatting read the current locale instead of taking it as an
 * argument. Expected failures run inside errorOf, which gives the error number raised, or 0 when
 * the call completes, so success and failure can share one table.
 */
#include "platform/vb/runtime.h"
#include "support/errorof.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace vb;

namespace {

using testsupport::errorOf;

// Switches the C library's number formatting to a locale whose decimal point is a comma,
// as QApplication's start-up does under a German LANG; restores it when it ends.
class CommaNumericLocale {
public:
    // Looks for an installed locale that really uses a comma. If none of the names fits, active_
    // stays false and the test must check active() before relying on the switch.
    CommaNumericLocale()
    {
        // A null locale name only queries the current setting. The result is copied into a string
        // because later setlocale calls may overwrite the buffer it points to.
        if (const char* cur = std::setlocale(LC_NUMERIC, nullptr))
            saved_ = cur;
        // Locale names differ between systems, so several spellings are tried. The decimal point
        // is checked as well, because setlocale succeeding says nothing about which separator the
        // locale uses.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"})
            if (std::setlocale(LC_NUMERIC, name) && *std::localeconv()->decimal_point == ',') {
                active_ = true;
                return;
            }
        // A candidate may have been set and then turned down for its decimal point, so the earlier
        // locale is put back before giving up.
        std::setlocale(LC_NUMERIC, saved_.c_str());
    }
    ~CommaNumericLocale() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    // A copy would restore the locale in its own destructor and so end the switch while the
    // original object is still in use.
    CommaNumericLocale(const CommaNumericLocale&) = delete;
    CommaNumericLocale& operator=(const CommaNumericLocale&) = delete;
    bool active() const { return active_; }

private:
    // "C" is the locale a C program starts in, and serves as the fallback if the query returns
    // null.
    std::string saved_ = "C";
    bool active_ = false;
};

} // namespace

TEST(Round, HalvesToEven)
{
    // A half goes to the even neighbour of the last kept digit, judged on the decimal digits and
    // not on the binary value: 2.675 is 267.5 hundredths and gives 2.68, though the stored double
    // lies slightly below the half. In the same way 1.005 is 100.5 hundredths and gives 1.0.
    struct Case { double x; int digits; double expected; };
    const Case cases[] = {
        {2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {-3.5, 0, -4}, {0.5, 0, 0}, {1.5, 0, 2},
        {0.125, 2, 0.12}, {0.135, 2, 0.14}, {2.675, 2, 2.68}, {1.005, 2, 1.0},
        {2.4999, 0, 2}, {2.5001, 0, 3}, {123.456, 1, 123.5}, {0.0049, 2, 0.0}, {99.995, 2, 100.0},
        {1e20, 2, 1e20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Round(c.x, c.digits), c.expected) << c.x << " digits " << c.digits;
    // A negative digit count is refused as an invalid call; it does not round to tens or hundreds.
    EXPECT_EQ(errorOf([] { Round(1.0, -1); }), err::InvalidCall);
}

TEST(Round, SingleRoundsOnItsSevenDigits)
{
    // As doubles these lie just below the half and would round down.
    EXPECT_EQ(Round(1.015f, 2), 1.02f);
    // 28.5 hundredths go down to the even 28, while 101.5 above go up to the even 102.
    EXPECT_EQ(Round(0.285f, 2), 0.28f);
    EXPECT_EQ(Round(2.5f), 2.0f);
}

TEST(Coercion, IntegerAndLongRoundHalvesToEvenAndOverflow)
{
    LocaleScope de(Locale::german());
    // error is 0 for a case that must succeed; expected counts only then.
    struct Case { Variant v; int expected; int error; };
    // The range is checked after rounding: 32767.5 rounds to 32768 and overflows, while -32768.5
    // rounds to the even -32768 and still fits. An empty Variant counts as 0, but an empty string
    // is a type mismatch and Null has an error of its own.
    const Case cases[] = {
        {Variant(2.5), 2, 0}, {Variant(3.5), 4, 0}, {Variant(-0.5), 0, 0},
        {Variant(32767.4), 32767, 0}, {Variant(32767.5), 0, err::Overflow},
        {Variant(-32768.5), -32768, 0}, {Variant(-32769.0), 0, err::Overflow},
        {Variant(true), -1, 0}, {Variant(false), 0, 0}, {Variant(), 0, 0},
        {Variant("2,5"), 2, 0}, {Variant(" 7 "), 7, 0}, {Variant("1e3"), 1000, 0},
        {Variant("abc"), 0, err::TypeMismatch}, {Variant(""), 0, err::TypeMismatch},
        {Variant("08:15"), 0, err::TypeMismatch},
        {Variant::null(), 0, err::InvalidNull}, {Variant(1e300), 0, err::Overflow},
    };
    for (const Case& c : cases) {
        int got = 0;
        // The pointer difference is the index of the case, which identifies the row when a check
        // fails.
        EXPECT_EQ(errorOf([&] { got = CInt(c.v); }), c.error) << &c - cases;
        if (!c.error) {
            EXPECT_EQ(got, c.expected) << &c - cases;
        }
    }
    EXPECT_EQ(CLng(Variant(2147483647.4)), 2147483647);
    // The half rounds to the even 2147483648, one past the largest Long; 2147483647.4 above rounds
    // down and fits.
    EXPECT_EQ(errorOf([] { CLng(Variant(2147483647.5)); }), err::Overflow);
    EXPECT_EQ(CLng(Variant("-1.234.567")), -1234567); // German group separators
}

TEST(Coercion, TextToNumberFollowsTheLocale)
{
    // Each locale's decimal separator, and its group separator only between groups of three
    // digits ahead of the decimal separator: a number in the other locale's notation is no
    // number rather than a value a thousand times too large.
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    // A NaN in de or en means the text must be refused in that locale. NaN is unequal even to
    // itself, so the loop has to test for it with std::isnan and not with a comparison.
    struct Case { const char* text; double de; double en; };
    // The same text can be valid in both locales with different values: "1.500" is 1500 in German
    // and 1.5 in English. "&HFFFF" is -1 and not 65535, because four hex digits are read as a
    // signed 16-bit number.
    const Case cases[] = {
        {"1,5", 1.5, none}, {"1.5", none, 1.5}, {"0,75", 0.75, none}, {"0.75", none, 0.75},
        {"-0,25", -0.25, none}, {"+ 2,5", 2.5, none}, {" 1e3 ", 1000, 1000}, {"&H10", 16, 16}, {"&HFFFF", -1, -1},
        // whole groups of three
        {"1.500", 1500, 1.5}, {"1,500", 1.5, 1500}, {"1.234.567,5", 1234567.5, none},
        {"1,234,567.5", none, 1234567.5}, {"-1.000.000", -1e6, none}, {" + 12.345 ", 12345, 12.345},
        {"999.999,25", 999999.25, none}, {"1234,567", 1234.567, none}, {"1234.567", none, 1234.567},
        // exponents
        {"1,5E3", 1500, none}, {"2,5E-2", 0.025, none}, {"1.500E3", 1.5e6, 1500}, {"1,500.5e1", none, 15005},
        {"1.500d2", 150000, 150},
        // groups of other sizes, a first group of four or starting with 0
        {"1.50", none, 1.5}, {"12.3456", none, 12.3456}, {"1234.567,5", none, none}, {"1.5000", none, 1.5},
        {"12.34.567", none, none}, {"0.500", none, 0.5}, {"0,500", 0.5, none}, {"01.500", none, 1.5},
        // separators leading, trailing, doubled, or a group after the decimal separator
        {",500", 0.5, none}, {".500", none, 0.5}, {"1.500.", none, none}, {"1,", 1, none}, {"1.", none, 1},
        {"1..500", none, none}, {"1,500.5", none, 1500.5}, {"1.500,5", 1500.5, none}, {"1,5.000", none, none},
        {"-.5", none, -0.5}, {"1.500,", 1500, none}, {"1.500 ", 1500, 1.5}, {"1 500", none, none},
        {"1.500E", none, none},
    };
    for (const Case& c : cases) {
        for (const bool german : {true, false}) {
            LocaleScope s(german ? Locale::german() : Locale::english());
            const double expected = german ? c.de : c.en;
            SCOPED_TRACE(std::string(c.text) + (german ? " de" : " en"));
            // IsNumeric has to agree with the conversions below: it says yes exactly for the texts
            // in this table that CDbl and CSng accept.
            EXPECT_EQ(IsNumeric(Variant(c.text)), !std::isnan(expected));
            if (std::isnan(expected)) {
                EXPECT_EQ(errorOf([&] { CDbl(Variant(c.text)); }), err::TypeMismatch);
                EXPECT_EQ(errorOf([&] { CSng(Variant(c.text)); }), err::TypeMismatch);
                // what the database layer does with text for a number column
                EXPECT_EQ(errorOf([&] { convert(Variant(c.text), VarType::Single); }), err::TypeMismatch);
            } else {
                EXPECT_DOUBLE_EQ(CDbl(Variant(c.text)), expected);
                // Compared exactly: reading text as a Single must give the same float as narrowing
                // the expected double.
                EXPECT_EQ(CSng(Variant(c.text)), static_cast<float>(expected));
            }
        }
    }
    LocaleScope de(Locale::german());
    // 1e39 fits a Double but exceeds the largest Single, about 3.4e38.
    EXPECT_EQ(errorOf([] { CSng(Variant(1e39)); }), err::Overflow);
    EXPECT_EQ(errorOf([] { CDbl(Variant("1e400")); }), err::Overflow);
    EXPECT_EQ(errorOf([] { CDbl(Variant("1.000e400")); }), err::Overflow);
    // A value too small for a Double becomes 0 without an error; only results that are too large
    // overflow.
    EXPECT_EQ(CDbl(Variant("1e-400")), 0.0);
    EXPECT_EQ(Val("1.500"), 1.5); // Val reads only the point, whatever the locale
    EXPECT_EQ(Val("1,500"), 1);
}

TEST(Coercion, BooleanAndConvert)
{
    LocaleScope de(Locale::german());
    EXPECT_TRUE(CBool(Variant("True")));
    EXPECT_TRUE(CBool(Variant("wahr")));
    EXPECT_FALSE(CBool(Variant("Falsch")));
    // Text that is no truth word is read as a number, and any nonzero value is True. Rounding to
    // an Integer first would turn 0.5 into 0 and the answer into False.
    EXPECT_TRUE(CBool(Variant("0,5")));
    EXPECT_FALSE(CBool(Variant(int16_t(0))));
    EXPECT_EQ(errorOf([] { CBool(Variant("ja")); }), err::TypeMismatch);

    // The database layer relies on these: Null passes, text becomes the column's type.
    EXPECT_TRUE(convert(Variant::null(), VarType::Integer).isNull());
    // Conversion to an Integer rounds halves to even, so 2.5 gives 2, not 3.
    EXPECT_EQ(convert(Variant("2,5"), VarType::Integer), Variant(int16_t(2)));
    // True is -1 as a number, so a stored truth value must not be compared with 1.
    EXPECT_EQ(convert(Variant(true), VarType::Double), Variant(-1.0));
    EXPECT_EQ(convert(Variant(0.1), VarType::Single), Variant(0.1f));
    EXPECT_EQ(convert(Variant(), VarType::String), Variant(""));
    EXPECT_EQ(convert(Variant(1.5f), VarType::String), Variant("1,5"));
    EXPECT_EQ(errorOf([] { convert(Variant("x"), VarType::Long); }), err::TypeMismatch);
    // 40000 lies above 32767, the largest Integer, and must raise instead of wrapping to a
    // negative number.
    EXPECT_EQ(errorOf([] { convert(Variant(40000), VarType::Integer); }), err::Overflow);
}

TEST(CStr, SingleSevenDigitsDoubleFifteenInBothLocales)
{
    struct Case { Variant v; const char* de; const char* en; };
    // Numbers needing more whole digits than their type keeps switch to exponent form: 12345678 as
    // a Single has eight, so it is rounded to seven and shown as 1.234568E+07, and 1e15 as a
    // Double has sixteen. On the small side 0.0001 stays plain and 0.00001 becomes 1E-05. The
    // exponent has at least two digits.
    const Case cases[] = {
        {Variant(0.1f), "0,1", "0.1"},
        {Variant(1e7f), "1E+07", "1E+07"},
        {Variant(1.234568e-5f), "1,234568E-05", "1.234568E-05"},
        {Variant(1234567.0f), "1234567", "1234567"},
        {Variant(12345678.0f), "1,234568E+07", "1.234568E+07"},
        {Variant(0.0001f), "0,0001", "0.0001"},
        {Variant(0.00001f), "1E-05", "1E-05"},
        {Variant(-2.5f), "-2,5", "-2.5"},
        {Variant(0.1), "0,1", "0.1"},
        {Variant(1.0 / 3.0), "0,333333333333333", "0.333333333333333"},
        {Variant(123456789012345.0), "123456789012345", "123456789012345"},
        {Variant(1e15), "1E+15", "1E+15"},
        {Variant(11.0), "11", "11"},
        {Variant(int16_t(-7)), "-7", "-7"},
        {Variant(true), "True", "True"},
        {Variant(), "", ""},
    };
    for (const Case& c : cases) {
        {
            LocaleScope s(Locale::german());
            EXPECT_EQ(CStr(c.v), QString::fromUtf8(c.de));
        }
        {
            LocaleScope s(Locale::english());
            EXPECT_EQ(CStr(c.v), QString::fromUtf8(c.en));
        }
    }
    EXPECT_EQ(errorOf([] { CStr(Variant::null()); }), err::InvalidNull);
    // textOf: the same text, but Null reads as empty.
    LocaleScope s(Locale::german());
    EXPECT_EQ(textOf(Variant::null()), QString());
    EXPECT_EQ(textOf(Variant()), QString());
    EXPECT_EQ(textOf(Variant(-2.5f)), QStringLiteral("-2,5"));
}

TEST(Format, NumberPatternsInBothLocales)
{
    struct Case { Variant v; const char* pattern; const char* de; const char* en; };
    // Some rows guard less obvious rules. A negative that rounds to zero loses its sign, so -0.001
    // gives 0.00. A # place prints no leading zero, so 0.25 gives .25. A second section receives
    // the value without its minus, so -5 gives (5). In exponent form 9.999 rounds to 10.00 and has
    // to be normalised again to 1.00E+01. Text that is no number passes through unchanged.
    const Case cases[] = {
        {Variant(12.5), "#0.00", "12,50", "12.50"},
        {Variant("abc"), "#0.00", "abc", "abc"},
        {Variant(0.5), "#0", "1", "1"}, // Format, unlike Round, rounds halves away from zero
        {Variant(2.5), "0", "3", "3"},
        {Variant(1234.5), "####0", "1235", "1235"},
        {Variant(0.125), "0.00", "0,13", "0.13"},
        {Variant(-0.001), "0.00", "0,00", "0.00"},
        {Variant(-3.14159), "##0.0", "-3,1", "-3.1"},
        {Variant(7.0), "###0.00", "7,00", "7.00"},
        {Variant(0.25), "#.##", ",25", ".25"},
        {Variant(100.0), "0.", "100,", "100."},
        {Variant(1234567.891), "#,##0.00", "1.234.567,89", "1,234,567.89"},
        {Variant(0.256), "0.0%", "25,6%", "25.6%"},
        {Variant(12345.0), "0.00E+00", "1,23E+04", "1.23E+04"},
        {Variant(0.000123), "0.0E-0", "1,2E-4", "1.2E-4"},
        {Variant(9.999), "0.00E+00", "1,00E+01", "1.00E+01"},
        {Variant(-5.0), "0;(0)", "(5)", "(5)"},
        {Variant(0.0), "0;-0;\"null\"", "null", "null"},
        {Variant(1.005f), "0.00", "1,01", "1.01"}, // a Single keeps its 7 digits
        {Variant(true), "#0", "-1", "-1"},
        {Variant(int16_t(42)), "000", "042", "042"},
    };
    for (const Case& c : cases) {
        {
            LocaleScope s(Locale::german());
            EXPECT_EQ(Format(c.v, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.de)) << c.pattern;
        }
        {
            LocaleScope s(Locale::english());
            EXPECT_EQ(Format(c.v, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.en)) << c.pattern;
        }
    }
}

TEST(Format, TextThatIsANumberIsFormattedAsOne)
{
    LocaleScope de(Locale::german());
    // The text is first read by the current locale's rules, so the comma here is a decimal
    // separator.
    EXPECT_EQ(Format(Variant("12,5"), "#0.00"), QStringLiteral("12,50"));
    EXPECT_EQ(Format(Variant(" 3 "), "#0.00"), QStringLiteral("3,00"));
    // Empty and Null give empty text and not 0,00, although Empty counts as 0 in the numeric
    // conversions.
    EXPECT_EQ(Format(Variant(), "#0.00"), QString());
    EXPECT_EQ(Format(Variant::null(), "#0.00"), QString());
    EXPECT_EQ(Format(Variant(0.1f)), QStringLiteral("0,1"));
    EXPECT_EQ(Format(Variant(0.5), "Fixed"), QStringLiteral("0,50"));
}

TEST(Format, NumbersWithoutDigitsOverflowWhateverThePattern)
{
    // Infinity and NaN reach Format from stored results; they raise the overflow error that
    // the pictures report, never read past the digits.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Both widths are listed because Single and Double values keep different numbers of digits;
    // each must be refused in either type.
    const Variant values[] = {Variant(inf), Variant(-inf), Variant(nan),
                              Variant(float(inf)), Variant(float(-inf)), Variant(float(nan))};
    // The patterns of the axes, tables, legends and header, the named formats, and forms
    // that scale the value or have a section of their own for negatives and zero.
    const char* patterns[] = {"", "#0", "#0.00", "0", "0.0", "0.00", "###0.00", "#.##", "#,##0.00",
                              "0.0%", "0.00E+00", "0.0E-0", "0;(0)", "0;-0;\"null\"", "#,##0,",
                              "\"x\"", "General Number", "Fixed", "Standard", "Percent",
                              "Scientific", "Yes/No", "hh:mm", "dd.mm.yyyy", "Short Date", "c"};
    // Every value meets every pattern in both locales. That includes patterns without a digit
    // place, such as a quoted literal, and the date patterns, which must raise the same error.
    for (const Locale& loc : {Locale::german(), Locale::english()}) {
        LocaleScope s(loc);
        for (const Variant& v : values)
            for (const char* p : patterns)
                EXPECT_EQ(errorOf([&] { Format(v, QString::fromUtf8(p)); }), err::Overflow)
                    << "value " << (v.type() == VarType::Single ? v.asSingle() : v.asDouble())
                    << " pattern " << p;
    }
    // A finite value that the pattern's scaling makes infinite overflows too.
    EXPECT_EQ(errorOf([] { Format(Variant(1e308), "0%"); }), err::Overflow);
    // The percent sign multiplies by 100, and 1e310 is beyond the largest Double, about 1.8e308.
    // The value must therefore be checked again after scaling, in exponent form and in a section
    // for negatives too.
    EXPECT_EQ(errorOf([] { Format(Variant(1e308), "0.00E+00%"); }), err::Overflow);
    EXPECT_EQ(errorOf([] { Format(Variant(-1e308), "0.0%;(0.0%)"); }), err::Overflow);
}

TEST(Format, NumbersIgnoreTheCLibrarysLocale)
{
    // The program's own locale decides the separators; the C library's, which follows
    // LANG once a QApplication exists, must change neither digits nor rounding.
    CommaNumericLocale comma;
    // scripts/setup generates de_DE.UTF-8; without it the fault cannot be shown here.
    ASSERT_TRUE(comma.active()) << "no locale with a decimal comma is installed (scripts/setup makes de_DE.UTF-8)";
    // Whole numbers such as 200 and 900 are included because their trailing zeros must survive,
    // and an empty pattern covers the general number form.
    struct Case { Variant v; const char* pattern; const char* de; const char* en; };
    const Case cases[] = {
        {Variant(2.5), "0.00", "2,50", "2.50"},
        {Variant(10.0), "0.00", "10,00", "10.00"},
        {Variant(200.0), "0.00", "200,00", "200.00"},
        {Variant(900.0), "0.0", "900,0", "900.0"},
        {Variant(109.0625), "0.00", "109,06", "109.06"},
        {Variant(-31.26f), "0.00", "-31,26", "-31.26"},
        {Variant(-50.0), "#0", "-50", "-50"},
        {Variant(1234567.891), "#,##0.00", "1.234.567,89", "1,234,567.89"},
        {Variant(12345.0), "0.00E+00", "1,23E+04", "1.23E+04"},
        {Variant(33.333333), "", "33,333333", "33.333333"},
        {Variant(12345678.0f), "", "1,234568E+07", "1.234568E+07"},
    };
    for (const Case& c : cases) {
        {
            LocaleScope s(Locale::german());
            EXPECT_EQ(Format(c.v, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.de)) << c.pattern;
        }
        {
            // The telling half: the C library uses a comma here, yet the output must show a point.
            LocaleScope s(Locale::english());
            EXPECT_EQ(Format(c.v, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.en)) << c.pattern;
        }
    }
    LocaleScope de(Locale::german());
    // CStr and Round must be just as independent of the C library's setting as Format, so they are
    // checked while it is still switched.
    EXPECT_EQ(CStr(Variant(-2.5f)), QStringLiteral("-2,5"));
    EXPECT_EQ(CStr(Variant(1.0 / 3.0)), QStringLiteral("0,333333333333333"));
    EXPECT_EQ(Round(2.675, 2), 2.68);
    EXPECT_EQ(Round(123.456, 1), 123.5);
    EXPECT_EQ(Round(2.5), 2.0);
}

TEST(Format, DateAndTimePatterns)
{
    // A DateValue counts days, with the time of day as the fraction, so a date and a time are
    // joined by adding them.
    const DateValue d{DateSerial(2024, 3, 9).days + TimeSerial(8, 5, 30).days};
    struct Case { const char* pattern; const char* de; const char* en; };
    // mm means the month in a date but minutes next to hours or seconds, so "mm:ss" gives 05:30. A
    // slash stands for the locale's date separator and turns into a point in German, while a point
    // or hyphen is printed as written.
    const Case cases[] = {
        {"dd.mm.yyyy", "09.03.2024", "09.03.2024"},
        {"dd/mm/yy", "09.03.24", "09/03/24"},
        {"hh:mm", "08:05", "08:05"},
        {"hh:mm:ss", "08:05:30", "08:05:30"},
        {"HH:MM:SS", "08:05:30", "08:05:30"},
        {"h:nn AM/PM", "8:05 AM", "8:05 AM"},
        {"d.m.yyyy", "9.3.2024", "9.3.2024"},
        {"mm:ss", "05:30", "05:30"},
        {"yyyy-mm-dd", "2024-03-09", "2024-03-09"},
        {"c", "09.03.2024 08:05:30", "3/9/2024 8:05:30 AM"},
    };
    for (const Case& c : cases) {
        {
            LocaleScope s(Locale::german());
            EXPECT_EQ(Format(Variant(d), QString::fromUtf8(c.pattern)), QString::fromUtf8(c.de)) << c.pattern;
        }
        {
            LocaleScope s(Locale::english());
            EXPECT_EQ(Format(Variant(d), QString::fromUtf8(c.pattern)), QString::fromUtf8(c.en)) << c.pattern;
        }
    }
    LocaleScope de(Locale::german());
    // Text that is no number is read as a date or time when the pattern asks for one.
    EXPECT_EQ(Format(Variant("08:15:30"), "hh:mm:ss"), QStringLiteral("08:15:30"));
    EXPECT_EQ(Format(Variant("9.3.2024"), "dd.mm.yyyy"), QStringLiteral("09.03.2024"));
    // A whole day prints without a time, and a bare time, which lies on day 0, prints without a
    // date.
    EXPECT_EQ(CStr(Variant(DateSerial(2024, 3, 9))), QStringLiteral("09.03.2024"));
    EXPECT_EQ(CStr(Variant(TimeSerial(23, 0, 0))), QStringLiteral("23:00:00"));
}

TEST(Numbers, IsNumericValAndInt)
{
    LocaleScope de(Locale::german());
    struct Case { Variant v; bool numeric; };
    // An empty Variant is numeric, but empty or blank text is not; neither is a date, although it
    // is stored as a number of days.
    const Case cases[] = {
        {Variant(" 1e3 "), true}, {Variant(""), false}, {Variant("   "), false},
        {Variant("1,5"), true}, {Variant("-2"), true}, {Variant("+ 2"), true},
        {Variant("1e"), false}, {Variant("e3"), false}, {Variant("4abc"), false},
        {Variant("1,2,3"), false}, {Variant("&H1F"), true}, {Variant(), true},
        {Variant::null(), false}, {Variant(2.5f), true}, {Variant(DateSerial(2020, 1, 1)), false},
        {Variant("1e400"), false}, // beyond a Double: the value check must say "not numeric"
    };
    // CStr raises on Null, so the failure message substitutes a word for it.
    for (const Case& c : cases)
        EXPECT_EQ(IsNumeric(c.v), c.numeric) << CStr(c.v.isNull() ? Variant("Null") : c.v).toStdString();

    // Val reads as far as the text makes a number and ignores the rest, giving 0 if nothing fits.
    // Blanks between digits are skipped, so "1 2 3" gives 123.
    EXPECT_EQ(Val("4abc"), 4);
    EXPECT_EQ(Val("  1 2 3"), 123);
    EXPECT_EQ(Val("1,5"), 1); // Val knows only the point
    EXPECT_EQ(Val("-2.5e2x"), -250);
    EXPECT_EQ(Val("abc"), 0);
    EXPECT_EQ(Val("&HFF"), 255);
    // Int goes down to the next lower whole number while Fix cuts off the fraction; they differ
    // only for negatives.
    EXPECT_EQ(Int(-2.5), -3);
    EXPECT_EQ(Fix(-2.5), -2);
    // Trim removes spaces but not tabs: the last space goes, and the tab before it stays.
    EXPECT_EQ(Trim(QStringLiteral("  a b \t ")), QStringLiteral("a b \t"));
}

TEST(Numbers, CheckedArithmeticRaisesLikeTheRuntime)
{
    EXPECT_EQ(errorOf([] { checkedInt(32768); }), err::Overflow);
    EXPECT_EQ(checkedInt(-32768), -32768);
    EXPECT_EQ(errorOf([] { addInt(32767, 1); }), err::Overflow);
    // The product is 4294967296, beyond the Long range, so it must be detected and not wrap to 0.
    EXPECT_EQ(errorOf([] { mulLong(65536, 65536); }), err::Overflow);
    EXPECT_EQ(errorOf([] { divide(1, 0); }), err::DivisionByZero);
    // Zero divided by zero reports an overflow; division by zero is kept for a nonzero dividend.
    EXPECT_EQ(errorOf([] { divide(0, 0); }), err::Overflow);
    EXPECT_EQ(errorOf([] { divide(1e308, 1e-10); }), err::Overflow);
    EXPECT_EQ(divide(1, 4), 0.25);
    EXPECT_EQ(checkedSingle(-3.0e38), -3.0e38f);
    EXPECT_EQ(errorOf([] { checkedSingle(3.5e38); }), err::Overflow);
    EXPECT_EQ(errorOf([] { checkedSingle(std::nan("")); }), err::Overflow);
    EXPECT_EQ(errorOf([] { divideSingle(1, 0); }), err::DivisionByZero);
    EXPECT_EQ(errorOf([] { divideSingle(0, 0); }), err::Overflow);
    EXPECT_EQ(errorOf([] { divideSingle(3e38f, 0.5f); }), err::Overflow); // fits a Double, not a Single
    EXPECT_EQ(divideSingle(1, 3), 1.0f / 3.0f);
}

TEST(Dates, ParseDiffAndParts)
{
    {
        LocaleScope de(Locale::german());
        EXPECT_TRUE(IsDate(Variant("31.12.2023")));
        EXPECT_TRUE(IsDate(Variant("08:15")));
        EXPECT_TRUE(IsDate(Variant("1.2.24 13:00:05")));
        EXPECT_FALSE(IsDate(Variant("31.02.2023")));
        // Two parts can mean day and month or month and year: "24.12" is a day in December, and
        // "12.2003" is December 2003.
        EXPECT_EQ(Month(CDate(Variant("24.12"))), 12); // the current year
        EXPECT_EQ(Year(CDate(Variant("12.2003"))), 2003);
        EXPECT_FALSE(IsDate(Variant("24.13")));
        EXPECT_FALSE(IsDate(Variant("25:00")));
        EXPECT_FALSE(IsDate(Variant("abc")));
        EXPECT_FALSE(IsDate(Variant("")));
        // A plain number is not taken for a date, although dates are stored as numbers.
        EXPECT_FALSE(IsDate(Variant(45000.0)));
        // Day 1 is 31 December 1899, which makes 30 December 1899 day 0.
        EXPECT_EQ(CDate(Variant("31.12.1899")).days, 1.0);
        EXPECT_EQ(CDate(Variant("06:00")).days, 0.25);
        EXPECT_EQ(errorOf([] { CDate(Variant("x")); }), err::TypeMismatch);
    }
    {
        LocaleScope en(Locale::english());
        // English puts the month first, so this is 3 February read the other way round: February
        // is the 2.
        EXPECT_EQ(Month(CDate(Variant("2/3/2024"))), 2);
        EXPECT_EQ(Hour(CDate(Variant("1:30 PM"))), 13);
        // Not a date in the locale's order: the other orders are tried.
        EXPECT_EQ(Day(CDate(Variant("13/1/2024"))), 13);
        EXPECT_EQ(Month(CDate(Variant("24.12.03"))), 12);
        EXPECT_EQ(Year(CDate(Variant("24.12.03"))), 2003);
        EXPECT_EQ(Day(CDate(Variant("2003-12-24"))), 24);
        EXPECT_FALSE(IsDate(Variant("13/13/2024")));
    }
    // Across midnight: 23:59:50 to 00:00:10 the next day.
    const DateValue a{DateSerial(2024, 1, 1).days + TimeSerial(23, 59, 50).days};
    const DateValue b{DateSerial(2024, 1, 2).days + TimeSerial(0, 0, 10).days};
    // Units are counted by the boundaries crossed, not by full units elapsed: 20 seconds across
    // midnight count as one minute, one hour and one day.
    EXPECT_EQ(DateDiff("s", a, b), 20);
    EXPECT_EQ(DateDiff("n", a, b), 1);
    EXPECT_EQ(DateDiff("h", a, b), 1);
    EXPECT_EQ(DateDiff("d", a, b), 1);
    EXPECT_EQ(DateDiff("s", b, a), -20);
    // Two times alone do not wrap at midnight.
    EXPECT_EQ(DateDiff("s", TimeSerial(23, 0, 0), TimeSerial(1, 0, 0)), -22 * 3600);
    EXPECT_EQ(DateDiff("m", DateSerial(2023, 12, 31), DateSerial(2024, 1, 1)), 1);
    EXPECT_EQ(DateDiff("yyyy", DateSerial(2023, 12, 31), DateSerial(2024, 1, 1)), 1);
    EXPECT_EQ(errorOf([] { DateDiff("x", DateValue{}, DateValue{}); }), err::InvalidCall);

    // Before 1900 the time is kept as a positive fraction of a negative day.
    const DateValue early{-1.25};
    // -1.25 is day -1, 29 December 1899, at a quarter of the day, 06:00.
    EXPECT_EQ(Day(early), 29);
    EXPECT_EQ(Hour(early), 6);
    // From 06:00 to the following midnight is 18 hours; subtracting the raw values would give 1.25
    // days, or 30 hours.
    EXPECT_EQ(DateDiff("h", early, DateValue{0.0}), 18);
    // Parts out of range carry over: month 13 is January of the next year, and day 0 of March is
    // the last day of February, the 29th in 2024.
    EXPECT_EQ(DateSerial(2024, 13, 1).days, DateSerial(2025, 1, 1).days);
    EXPECT_EQ(Day(DateSerial(2024, 3, 0)), 29);
    EXPECT_EQ(Weekday(DateSerial(2024, 3, 10)), 1); // a Sunday
}

TEST(Colours, QBColorAndRGBAreBGR)
{
    // Red sits in the lowest byte and blue in the highest, the reverse of the usual RRGGBB
    // notation: index 12, 0x0000FF, is red and index 9, 0xFF0000, is blue.
    EXPECT_EQ(QBColor(0), 0x000000);
    EXPECT_EQ(QBColor(1), 0x800000);
    EXPECT_EQ(QBColor(4), 0x000080);
    EXPECT_EQ(QBColor(9), 0xFF0000);
    EXPECT_EQ(QBColor(11), 0xFFFF00);
    EXPECT_EQ(QBColor(12), 0x0000FF);
    EXPECT_EQ(QBColor(15), 0xFFFFFF);
    EXPECT_EQ(errorOf([] { QBColor(16); }), err::InvalidCall);
    EXPECT_EQ(RGB(1, 2, 3), 0x030201);
    // A component above 255 is limited to 255, so 300 gives full red, while a negative one is an
    // error.
    EXPECT_EQ(RGB(300, 0, 0), 0x0000FF);
    EXPECT_EQ(errorOf([] { RGB(-1, 0, 0); }), err::InvalidCall);
}
