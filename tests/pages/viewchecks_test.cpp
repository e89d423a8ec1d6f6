// The check of the view fields (axis ratios and angles) that both option dialogs share:
// limits inclusive at single precision, the range test before the whole-number test, the
// text trimmed, an empty field accepted, the messages in English and German.
#include "pages/viewchecks.h"
#include "platform/vb/messages.h"
#include "platform/vb/locale.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using pages::ViewField;

// Each row runs through WERTPRUEFUNG and pins both the verdict and the box it raises. The rows fix
// the order of the checks: "-30.5" for OZ is neither whole nor within -135 to -45 and must be
// reported as out of range, while "-50.5" lies inside the limits and so reaches the whole-number
// test.
TEST(ViewFieldCheck, TableOfEntries)
{
    // The common part stops before the first limit because the numbers follow the locale: rows
    // append "0,1" in German and "0.1" in English notation.
    const QString range_de = QStringLiteral("Zahlenwert außerhalb der vorgegeben Schranken:\r\nMinimum: ");
    const QString range_en = QStringLiteral("Numeric value out of preset limits:\r\nMinimum: ");
    struct Case {
        ViewField field;
        const char* text;
        // Selects the message language (1 English, 3 German in these rows), separately from the
        // locale, which decides how the number is read and printed.
        int sprache;
        bool english; // locale
        bool accepted;
        QString message; // empty: no box
        int style;
    } cases[] = {
        {ViewField::MX, "0,1", 3, false, true, {}, 0},
        {ViewField::MX, "0,09", 3, false, false, range_de + QStringLiteral("0,1, Maximum: 100"), 0},
        {ViewField::MX, "0.09", 1, true, false, range_en + QStringLiteral("0.1, Maximum: 100"), 0},
        {ViewField::MY, "100", 1, true, true, {}, 0},
        {ViewField::MY, "100.01", 1, true, false, range_en + QStringLiteral("0.1, Maximum: 100"), 0},
        {ViewField::OZ, "-30.5", 1, true, false, range_en + QStringLiteral("-135, Maximum: -45"), 0},
        {ViewField::OZ, "-50.5", 1, true, false, QStringLiteral("Type of value is not an integer!"), 0},
        {ViewField::OZ, "-50,5", 3, false, false, QStringLiteral("Eingegeber Wert ist keine ganze Zahl!"), 0},
        {ViewField::OZ, "-90", 3, false, true, {}, 0},
        {ViewField::OX, "  45  ", 3, false, true, {}, 0},
        {ViewField::OY, "180", 3, false, true, {}, 0},
        {ViewField::OY, "-181", 3, false, false, range_de + QStringLiteral("-180, Maximum: 180"), 0},
        {ViewField::OX, "", 1, true, true, {}, 0},
        {ViewField::OX, "   ", 1, true, true, {}, 0},
        {ViewField::OX, "abc", 1, true, false, QStringLiteral("Type of value is not numeric!"), 0},
        {ViewField::OX, "abc", 3, false, false, QStringLiteral("Eingegeber Wert ist kein gültiges Zahlenformat!"), 0},
        {ViewField::MX, "1E+40", 1, true, false, range_en + QStringLiteral("0.1, Maximum: 100"), 0},
        {ViewField::MX, "0,09", 2, false, false, {}, 0}, // no language: refused without a box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Must be in force before the check, since "0,09" and "0.09" are each written for one
        // notation.
        vb::LocaleScope locale(c.english ? vb::Locale::english() : vb::Locale::german());
        // Created anew for each row, so the box count below starts at zero.
        vb::ScriptedMessages msgs;
        EXPECT_EQ(pages::WERTPRUEFUNG(c.field, QString::fromUtf8(c.text), c.sprache), c.accepted);
        // An empty message covers accepted entries and also the refusal with sprache 2; the
        // verdict above tells them apart.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(msgs.boxes().empty());
            continue;
        }
        // Fatal on purpose: without a box, the index 0 below would be out of bounds.
        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_EQ(msgs.boxes()[0].text, c.message);
        EXPECT_EQ(msgs.boxes()[0].style, c.style);
        // The rule is looked up by field alone, so the same title is expected whatever the message
        // language.
        EXPECT_EQ(msgs.boxes()[0].title, pages::viewFieldRule(c.field).title);
    }
}

TEST(ViewFieldCheck, TitlesAndTrimmedCopy)
{
    EXPECT_EQ(pages::viewFieldRule(ViewField::MX).title, QStringLiteral("Längenverhältnis LXLY"));
    EXPECT_EQ(pages::viewFieldRule(ViewField::MY).title, QStringLiteral("Längenverhältnis LXLZ"));
    EXPECT_EQ(pages::viewFieldRule(ViewField::OZ).title, QStringLiteral("Winkel zur Horizontalen z-Achse"));
    QString text = QStringLiteral(" 45 ");
    // The text is passed by reference and trimmed in place, so the caller's copy changes from " 45
    // " to "45".
    EXPECT_EQ(pages::checkViewField(ViewField::OX, text), input::ValueFault::None);
    EXPECT_EQ(text, QStringLiteral("45"));
}

} // namespace

namespace {

// The margins of a 185 x 125 mm picture and a scale field: the form's messages, limits
// inclusive; the same limits on a stored value, which is read as a Single.
TEST(SettingRules, MarginsScalesAndStoredValues)
{
    using pages::Margin;
    using input::ValueFault;
    // Holds for the whole test: the comma entries and the "57,5" in the message below depend on
    // it, and "1.5" is refused as no number.
    vb::LocaleScope locale(vb::Locale::german());
    // The upper limits asserted below fit half of the side less 10 mm: (185 - 10) / 2 = 87.5
    // across and (125 - 10) / 2 = 57.5 down.
    const pages::ViewFieldRule left = pages::marginRule(Margin::RL, 185), top = pages::marginRule(Margin::RO, 125);
    EXPECT_EQ(left.title, QStringLiteral("Rand links"));
    EXPECT_EQ(pages::marginRule(Margin::RU, 125).title, QStringLiteral("Rand unten"));
    EXPECT_TRUE(pages::acrossWidth(Margin::RR));
    EXPECT_FALSE(pages::acrossWidth(Margin::RU));
    struct Case {
        // Points at the local rules, which therefore have to be declared before the table and
        // outlive it.
        const pages::ViewFieldRule* rule;
        const char* text;
        ValueFault fault;
    };
    // Accepts negative and fractional values; what the rows still refuse is 1E+40, which exceeds
    // the largest Single, about 3.4E+38.
    const pages::ViewFieldRule scale = pages::scaleFieldRule(QStringLiteral("Punktlasten"));
    const Case cases[] = {
        {&left, "0", ValueFault::None},         {&left, "87,5", ValueFault::None},
        {&left, "87,51", ValueFault::OutOfRange}, {&left, "-0,1", ValueFault::OutOfRange},
        {&top, "57,5", ValueFault::None},       {&top, "58", ValueFault::OutOfRange},
        {&left, "1.5", ValueFault::NoNumber},   {&scale, "-2,5", ValueFault::None},
        {&scale, "1.5", ValueFault::NoNumber},  {&scale, "1E+40", ValueFault::OutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh modifiable string per row, because checkField may trim its argument.
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(pages::checkField(*c.rule, text), c.fault);
    }
    vb::ScriptedMessages msgs;
    // The overload taking a rule instead of a field: 60 exceeds 57.5, so one box with the margin's
    // own limits and title is expected.
    EXPECT_FALSE(pages::WERTPRUEFUNG(top, QStringLiteral("60"), 3));
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text,
              QStringLiteral("Zahlenwert außerhalb der vorgegeben Schranken:\r\nMinimum: 0, Maximum: 57,5"));
    EXPECT_EQ(msgs.boxes()[0].title, QStringLiteral("Rand oben"));

    const pages::ViewFieldRule& oz = pages::viewFieldRule(ViewField::OZ);
    EXPECT_EQ(pages::checkStored(oz, -90), ValueFault::None);
    // Within -135 to -45 but not whole, so the range test passes and the whole-number test refuses
    // it.
    EXPECT_EQ(pages::checkStored(oz, -90.5), ValueFault::NoInteger);
    EXPECT_EQ(pages::checkStored(oz, -1e20), ValueFault::OutOfRange);
    EXPECT_EQ(pages::checkStored(scale, 1e39), ValueFault::OutOfRange); // no Single
    // NaN compares false with any limit, so it needs an outcome of its own; it counts as out of
    // range.
    EXPECT_EQ(pages::checkStored(scale, std::nan("")), ValueFault::OutOfRange);
    // 0.1 stored exactly is read as the Single nearest to it, the limit itself.
    EXPECT_EQ(pages::checkStored(pages::viewFieldRule(ViewField::MX), 0.1), ValueFault::None);
    // A value below the minimum is raised to the limit, here from 0.08 to 0.1, rather than
    // reported.
    EXPECT_EQ(pages::withinLimits(pages::viewFieldRule(ViewField::MX), 0.08f), 0.1f);
}

} // namespace
