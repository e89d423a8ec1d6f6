// The value tests shared by the grid editor and the input form.
#include "input/valuecheck.h"

#include "platform/vb/messages.h"
#include "platform/vb/locale.h"
#include "platform/vb/rterror.h"
#include "support/errorof.h"

#include <gtest/gtest.h>

using input::ValueFault;

// A blank text passes before any other test. After that come the type, the limits and last the
// whole number, and the first failure is the one reported.
TEST(ValueCheck, FirstFailedTestInOrder)
{
    // The decimal comma in "2,5" and "5,5" needs a locale that reads it as such.
    vb::LocaleScope german{vb::Locale::german()};
    struct Case {
        const char* text;
        float min, max;
        bool integer, date;
        ValueFault expected;
        const char* trimmed;
    };
    // The limits do not apply to dates: "12.05.2024" passes with 0 to 4. "2,5" lies within them,
    // so it gets as far as the whole-number test and fails only there.
    const Case cases[] = {
        {"  ", 0, 1, true, false, ValueFault::None, ""},
        {" 3 ", 0, 4, true, false, ValueFault::None, "3"},
        {"4", 0, 4, true, false, ValueFault::None, "4"}, // limits are inclusive
        {"abc", 0, 4, false, false, ValueFault::NoNumber, "abc"},
        {"abc", 0, 4, false, true, ValueFault::NoDate, "abc"},
        {"12.05.2024", 0, 4, false, true, ValueFault::None, "12.05.2024"},
        {"5", 0, 4, true, false, ValueFault::OutOfRange, "5"},
        {"5,5", 0, 4, true, false, ValueFault::OutOfRange, "5,5"}, // range before whole number
        {"2,5", 0, 4, true, false, ValueFault::NoInteger, "2,5"},
        {"2,5", 0, 4, false, false, ValueFault::None, "2,5"},
        {"1E40", 0, 4, false, false, ValueFault::OutOfRange, "1E40"},
    };
    for (const Case& c : cases) {
        // checkValue trims its argument in place, so each case gets its own string, which is
        // compared afterwards even when a fault was found.
        QString t = QString::fromUtf8(c.text);
        // The last argument turns a number too large for a single, such as 1E40, into OutOfRange
        // instead of a run-time error.
        EXPECT_EQ(input::checkValue(t, c.min, c.max, c.integer, c.date, true), c.expected) << c.text;
        EXPECT_EQ(t, QString::fromUtf8(c.trimmed)) << c.text;
    }
}

TEST(ValueCheck, NumberBeyondASingleRaisesUnlessTakenForOutOfRange)
{
    QString t = QStringLiteral("1E40");
    EXPECT_EQ(testsupport::errorOf([&] { input::checkValue(t, 0, 4, false, false, false); }), vb::err::Overflow);
}

// One message set: the form and the option dialogs word a fault in the dialog's language,
// the grid editor in German, every box with the exclamation mark.
TEST(ValueCheck, FaultMessagesOfTheFormAndOfTheGridEditor)
{
    // The limits are formatted by the locale and not by the message language, which is why the
    // English text also shows 0.1 as "0,1".
    vb::LocaleScope german{vb::Locale::german()};
    enum Wording { English, German, Grid };
    struct Case {
        Wording wording;
        ValueFault fault;
        const char* text;
        int style;
    };
    // The same fault can differ in style: faultMessage gives the exclamation mark to NoDate alone,
    // gridFaultMessage to all four faults.
    const Case cases[] = {
        {English, ValueFault::NoDate, "Type of value is neither date nor time!", vb::vbExclamation},
        {English, ValueFault::NoNumber, "Type of value is not numeric!", vb::vbOKOnly},
        {English, ValueFault::OutOfRange, "Numeric value out of preset limits:\r\nMinimum: 0,1, Maximum: 4",
         vb::vbOKOnly},
        {English, ValueFault::NoInteger, "Type of value is not an integer!", vb::vbOKOnly},
        {German, ValueFault::NoDate, "Eingegeber Wert ist kein gültiges Datums- oder Zeitformat!", vb::vbExclamation},
        {German, ValueFault::NoNumber, "Eingegeber Wert ist kein gültiges Zahlenformat!", vb::vbOKOnly},
        {German, ValueFault::OutOfRange,
         "Zahlenwert außerhalb der vorgegeben Schranken:\r\nMinimum: 0,1, Maximum: 4", vb::vbOKOnly},
        {German, ValueFault::NoInteger, "Eingegeber Wert ist keine ganze Zahl!", vb::vbOKOnly},
        {Grid, ValueFault::NoDate, "Eingegeber Wert ist kein gültiges Datums- oder Zeitformat!", vb::vbExclamation},
        {Grid, ValueFault::NoNumber, "Eingegeber Wert ist kein gültiges Zahlenformat!", vb::vbExclamation},
        {Grid, ValueFault::OutOfRange,
         "Zahlenwert außerhalb der vorgegeben Schranken:\r\nMinimum: 0,1, Maximum: 4", vb::vbExclamation},
        {Grid, ValueFault::NoInteger, "Eingegeber Wert ist keine ganze Zahl!", vb::vbExclamation},
    };
    for (const Case& c : cases) {
        // Language 1 is English and 3 is German; gridFaultMessage takes no language, as its
        // wording is fixed.
        const auto m = c.wording == Grid ? input::gridFaultMessage(c.fault, 0.1f, 4)
                                         : input::faultMessage(c.fault, 0.1f, 4, c.wording == English ? 1 : 3);
        // This must be an ASSERT, because the next lines dereference the result and an empty one
        // has to end the test first.
        ASSERT_TRUE(m) << c.text;
        EXPECT_EQ(m->text, QString::fromUtf8(c.text));
        EXPECT_EQ(m->style, c.style) << c.text;
    }
    // No fault, or a language the messages do not know: no box.
    EXPECT_FALSE(input::faultMessage(ValueFault::None, 0, 4, 3));
    EXPECT_FALSE(input::gridFaultMessage(ValueFault::None, 0, 4));
    // Language 2 yields an empty result even for a real fault, so a caller has to test the result
    // before using it.
    EXPECT_FALSE(input::faultMessage(ValueFault::NoNumber, 0, 4, 2));
}
