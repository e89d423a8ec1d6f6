// The value tests shared by the grid editor and the input form.
#include "input/valuecheck.h"

#include "platform/vb/locale.h"
#include "platform/vb/rterror.h"
#include "support/errorof.h"

#include <gtest/gtest.h>

using input::ValueFault;

TEST(ValueCheck, FirstFailedTestInOrder)
{
    vb::LocaleScope german{vb::Locale::german()};
    struct Case {
        const char* text;
        float min, max;
        bool integer, date;
        ValueFault expected;
        const char* trimmed;
    };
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
        QString t = QString::fromUtf8(c.text);
        EXPECT_EQ(input::checkValue(t, c.min, c.max, c.integer, c.date, true), c.expected) << c.text;
        EXPECT_EQ(t, QString::fromUtf8(c.trimmed)) << c.text;
    }
}

TEST(ValueCheck, NumberBeyondASingleRaisesUnlessTakenForOutOfRange)
{
    QString t = QStringLiteral("1E40");
    EXPECT_EQ(testsupport::errorOf([&] { input::checkValue(t, 0, 4, false, false, false); }), vb::err::Overflow);
}
