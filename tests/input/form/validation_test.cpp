// The value check and the form's field checks.
#include "formfixture.h"

#include "input/form/wertpruefung.h"
#include "support/keys.h"

#include <functional>
#include <span>

using formtest::FormTest;
using input::form::mdiEINGABE;
using input::form::WERTPRUEFUNG;

namespace {

// Checks input at three levels: WERTPRUEFUNG called directly, the form's _Validate methods, and
// the load grid when Return commits a cell. A refusal shows in the result or the unchanged cell
// and also in a recorded message box, so the tables pair an input with both. The recorded boxes
// pile up in the fixture, which is why the loops clear them before the next input. The language
// number picks the message text, while vb::LocaleScope picks the number notation; the tests that
// cover both notations switch the two together and build a new form afterwards.
struct CheckCase {
    // 3 gives German messages and 1 English ones. It does not change the notation: with 1, "2,5"
    // is still read as a number and refused just for not being whole.
    int sprache;
    const char* text;
    // Both limits are inclusive. They are Singles, and the input has to be compared as a Single
    // too: 0.1f is slightly above the double 0.1, so a comparison in double would refuse "0,1" at
    // a minimum of 0.1f.
    float min, max;
    // integer looks at the value, not the notation, so "1e3" passes as 1000. With date set the
    // limits play no part: "31.12.2020" passes with 0 and 0.
    bool integer, date;
    bool accepted;
    const char* message; // nullptr: no box
    // The date messages carry 48, the exclamation icon; the number messages carry 0.
    int style;
    // The text after the call. WERTPRUEFUNG strips outer blanks in the caller's string, so "  7  "
    // comes back as "7"; a refused text is otherwise left as typed.
    const char* trimmed;
};

} // namespace

TEST_F(FormTest, ValueCheckTestsInOrderWithItsMessages)
{
    // Large enough to show that the message writes the limit as plain digits, without grouping or
    // exponent.
    const float mega = 1000000.0f;
    const CheckCase cases[] = {
        {3, "", 0, 1, false, false, true, nullptr, 0, ""},
        {3, "  7  ", 0, 10, false, false, true, nullptr, 0, "7"},
        {3, "abc", 0, 10, false, false, false, "Eingegeber Wert ist kein gültiges Zahlenformat!", 0, "abc"},
        {1, "abc", 0, 10, false, false, false, "Type of value is not numeric!", 0, "abc"},
        {3, "0,05", 0.1f, mega, false, false, false,
         "Zahlenwert außerhalb der vorgegeben Schranken:\r\nMinimum: 0,1, Maximum: 1000000", 0, "0,05"},
        {3, "0,1", 0.1f, mega, false, false, true, nullptr, 0, "0,1"},
        {3, "1000000", 0.1f, mega, false, false, true, nullptr, 0, "1000000"},
        {3, "1000001", 0.1f, mega, false, false, false,
         "Zahlenwert außerhalb der vorgegeben Schranken:\r\nMinimum: 0,1, Maximum: 1000000", 0, "1000001"},
        {3, "2,5", 1, 1000, true, false, false, "Eingegeber Wert ist keine ganze Zahl!", 0, "2,5"},
        {1, "2,5", 1, 1000, true, false, false, "Type of value is not an integer!", 0, "2,5"},
        {3, "0", 1, 1000, true, false, false,
         "Zahlenwert außerhalb der vorgegeben Schranken:\r\nMinimum: 1, Maximum: 1000", 0, "0"},
        {3, "1e3", 1, 1000, true, false, true, nullptr, 0, "1e3"},
        // Beyond a Single: out of range, not a run-time error.
        {3, "1e40", 0.1f, mega, false, false, false,
         "Zahlenwert außerhalb der vorgegeben Schranken:\r\nMinimum: 0,1, Maximum: 1000000", 0, "1e40"},
        {3, "-1e40", 0, mega, false, false, false,
         "Zahlenwert außerhalb der vorgegeben Schranken:\r\nMinimum: 0, Maximum: 1000000", 0, "-1e40"},
        {3, "31.12.2020", 0, 0, false, true, true, nullptr, 0, "31.12.2020"},
        {3, "xyz", 0, 0, false, true, false, "Eingegeber Wert ist kein gültiges Datums- oder Zeitformat!", 48, "xyz"},
        {1, "xyz", 0, 0, false, true, false, "Type of value is neither date nor time!", 48, "xyz"},
        {2, "abc", 0, 10, false, false, false, nullptr, 0, "abc"}, // other languages: no box
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf8(c.text).toStdString() + " / " + std::to_string(c.sprache));
        boxes.clear();
        // A fresh variable for each case, because the check writes the trimmed text back into it.
        QString txt = QString::fromUtf8(c.text);
        EXPECT_EQ(WERTPRUEFUNG(txt, c.min, c.max, c.integer, c.date, QStringLiteral("Titel"), c.sprache), c.accepted);
        EXPECT_EQ(txt, QString::fromUtf8(c.trimmed));
        if (!c.message) {
            EXPECT_EQ(boxes.boxes().size(), 0u);
            continue;
        }
        // ASSERT rather than EXPECT, since the next lines read element 0 and must not run on an
        // empty list.
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.boxes()[0].style, c.style);
        EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Titel"));
    }
}

TEST_F(FormTest, RangeMessageInAnEnglishLocale)
{
    // Holds until the end of the test. The point in "0.05" is a decimal sign under this locale,
    // and the minimum in the message is written 0.1 instead of 0,1.
    vb::LocaleScope en(vb::Locale::english());
    QString txt = QStringLiteral("0.05");
    EXPECT_FALSE(WERTPRUEFUNG(txt, 0.1f, 1000000.0f, false, false, QStringLiteral("Länge"), 1));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text,
              QStringLiteral("Numeric value out of preset limits:\r\nMinimum: 0.1, Maximum: 1000000"));
}

TEST_F(FormTest, FieldChecksUseTheirLimitsAndTitles)
{
    // The table below holds pointers to this form's fields, so the form has to exist before it and
    // outlive the loop.
    mdiEINGABE& f = newForm();
    struct Case {
        QLineEdit* field;
        const char* text;
        // The _Validate methods answer the opposite way to WERTPRUEFUNG: true means refused.
        bool cancel;
        const char* message;
        const char* title;
    };
    // An identifier made of blanks counts as missing, while an empty stiffness is accepted. The
    // "1000" for txtIT[0] sits exactly on its upper limit.
    const Case cases[] = {
        {f.txtKEN, "   ", true, "Datensatzkennzeichnung fehlt!", "Datenfehler"},
        {f.txtKEN, " A ", false, nullptr, nullptr},
        {f.txtL, "0,05", true, "Zahlenwert außerhalb der vorgegeben Schranken:\r\nMinimum: 0,1, Maximum: 1000000",
         "Länge"},
        {f.txtL, "  5 ", false, nullptr, nullptr},
        {f.txtB, "x", true, "Eingegeber Wert ist kein gültiges Zahlenformat!", "Breite"},
        {f.txtEI[1], "-1", true, "Zahlenwert außerhalb der vorgegeben Schranken:\r\nMinimum: 0, Maximum: 1000000",
         "Biegesteifigkeit"},
        {f.txtEI[0], "", false, nullptr, nullptr},
        {f.txtKM[3], "2000000", true,
         "Zahlenwert außerhalb der vorgegeben Schranken:\r\nMinimum: 0, Maximum: 1000000", "Bettungsmoduln"},
        {f.txtIT[0], "2,5", true, "Eingegeber Wert ist keine ganze Zahl!", "Anzahl der Abschnitte in x-Richtung"},
        {f.txtIT[0], "1000", false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        boxes.clear();
        c.field->setText(QString::fromUtf8(c.text));
        bool cancel = false;
        // The field pointer picks the method, and for the field arrays also the index. A new field
        // in the table needs its own branch, or it ends up in txtIT_Validate(0).
        if (c.field == f.txtKEN)
            cancel = f.txtKEN_Validate();
        else if (c.field == f.txtL)
            cancel = f.txtL_Validate();
        else if (c.field == f.txtB)
            cancel = f.txtB_Validate();
        else if (c.field == f.txtEI[0] || c.field == f.txtEI[1])
            cancel = f.txtEI_Validate(c.field == f.txtEI[1] ? 1 : 0);
        else if (c.field == f.txtKM[3])
            cancel = f.txtKM_Validate(3);
        else
            cancel = f.txtIT_Validate(0);
        EXPECT_EQ(cancel, c.cancel);
        EXPECT_EQ(c.field->text(), QString::fromUtf8(c.text)); // the field keeps its blanks
        if (!c.message) {
            EXPECT_EQ(boxes.boxes().size(), 0u);
            continue;
        }
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.boxes()[0].title, QString::fromUtf8(c.title));
    }
}

TEST_F(FormTest, ANumberInTheOtherLocalesNotationIsNoNumber)
{
    // A decimal point typed in German, or a comma in English, is no number (not 15 m): the
    // length field says so and keeps the focus. Whole groups of three stay numbers.
    const char* range = "Zahlenwert außerhalb der vorgegeben Schranken:\r\nMinimum: 0,1, Maximum: 1000000";
    struct Case {
        const char* text;
        const char* message; // nullptr: accepted
    };
    // Points are accepted as grouping where the groups are whole: "1.500" is 1500. "1234.567"
    // fails because four digits stand before the point. "1.234.567" is read as 1234567, which is
    // above 1000000, so it gets the range message instead of the number message.
    const Case german[] = {
        {"1.5", "Eingegeber Wert ist kein gültiges Zahlenformat!"},
        {"0.75", "Eingegeber Wert ist kein gültiges Zahlenformat!"},
        {"1234.567", "Eingegeber Wert ist kein gültiges Zahlenformat!"},
        {"1,5", nullptr},
        {"1.500", nullptr},
        {"1.234.567", range}, // read as a number, and beyond the limit
    };
    const Case english[] = {
        {"1,5", "Type of value is not numeric!"},
        {"0,75", "Type of value is not numeric!"},
        {"1.5", nullptr},
        {"1,500.5", nullptr},
    };
    for (const bool en : {false, true}) {
        // Notation and language are switched together before the new form is made, so the form and
        // its checks work with the same pair. The scope ends with the pass and gives the locale
        // back.
        vb::LocaleScope locale(en ? vb::Locale::english() : vb::Locale::german());
        main.sprache_ = en ? 1 : 3;
        // The form of the previous pass has to go first, so that newForm() starts from an empty
        // one.
        commands.discardInput();
        settle();
        mdiEINGABE& f = newForm();
        // The two tables differ in length (six and four cases), so they are wrapped in spans to
        // give both branches one type.
        for (const Case& c : en ? std::span<const Case>(english) : std::span<const Case>(german)) {
            SCOPED_TRACE(std::string(c.text) + (en ? " en" : " de"));
            boxes.clear();
            f.txtL->setText(QString::fromUtf8(c.text));
            EXPECT_EQ(f.txtL_Validate(), c.message != nullptr);
            if (!c.message) {
                EXPECT_EQ(boxes.boxes().size(), 0u);
                continue;
            }
            ASSERT_EQ(boxes.boxes().size(), 1u);
            EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Länge"));
        }
    }
}

// The upper limit for y is whatever stands in the x field at that moment: with 8 in x, 8 passes
// and 9 is refused. An empty or non-numeric x counts as 0, which leaves the range 2 to 0, and no
// number fits that.
TEST_F(FormTest, SectionsInYAreLimitedBySectionsInX)
{
    mdiEINGABE& f = newForm();
    struct Case {
        const char* x;
        const char* y;
        bool cancel;
        // The maximum the message should name; nullptr where y is accepted.
        const char* max;
    } cases[] = {{"8", "8", false, nullptr}, {"8", "9", true, "8"}, {"", "1", true, "0"}, {"abc", "1", true, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + "/" + c.y);
        boxes.clear();
        // x is set without being checked itself, which is how "abc" can reach the limit for y.
        f.txtIT[0]->setText(QString::fromUtf8(c.x));
        f.txtIT[1]->setText(QString::fromUtf8(c.y));
        EXPECT_EQ(f.txtIT_Validate(1), c.cancel);
        if (!c.max)
            continue;
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text,
                  QStringLiteral("Zahlenwert außerhalb der vorgegeben Schranken:\r\nMinimum: 2, Maximum: ")
                      + QString::fromLatin1(c.max));
        EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Anzahl der Abschnitte in y-Richtung"));
    }
}

TEST_F(FormTest, EnglishFormShowsEnglishCheckMessagesWithGermanTitles)
{
    // Set before the form is made. The range message follows this language, but the field titles
    // and the message for a missing identifier stay German.
    main.sprache_ = 1;
    mdiEINGABE& f = newForm();
    f.txtIT[0]->setText(QStringLiteral("0"));
    EXPECT_TRUE(f.txtIT_Validate(0));
    f.txtKEN->clear();
    EXPECT_TRUE(f.txtKEN_Validate());
    // The boxes are not cleared between the two checks, so both are kept in call order: element 0
    // is the range message, element 1 the missing identifier.
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text,
              QStringLiteral("Numeric value out of preset limits:\r\nMinimum: 2, Maximum: 1000"));
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Anzahl der Abschnitte in x-Richtung"));
    EXPECT_EQ(boxes.boxes()[1].text, QStringLiteral("Datensatzkennzeichnung fehlt!"));
    EXPECT_EQ(boxes.boxes()[1].style, 48);
}

TEST_F(FormTest, LeavingARejectedFieldKeepsTheFocusThere)
{
    mdiEINGABE& f = newForm();
    f.activateWindow();
    // Qt reports a focus widget just for the active window; without this the focus checks below
    // would have nothing to look at.
    QApplication::setActiveWindow(&f);
    f.txtL->setFocus(Qt::OtherFocusReason);
    settle();
    // Stops here when the platform gives no focus, as the remaining steps would then fail for a
    // reason that has nothing to do with the form.
    ASSERT_EQ(QApplication::focusWidget(), f.txtL) << "no keyboard focus on this platform";
    f.txtL->setText(QStringLiteral("0"));
    // Queued before the focus moves, because leaving the field brings up the box.
    boxes.answer(vb::vbOK);
    // Moving to txtB triggers the check of txtL. Its 0 is below the minimum of 0,1, so after the
    // events are handled the focus is back in txtL.
    f.txtB->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Länge"));
    EXPECT_EQ(QApplication::focusWidget(), f.txtL);
    // Corrected, the field lets the focus go without a word.
    f.txtL->setText(QStringLiteral("0,1"));
    f.txtB->setFocus(Qt::TabFocusReason);
    settle();
    // Still the one box from before, as the list was not cleared: the corrected value raised no
    // second one.
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), f.txtB);

    // A load typed with a decimal point in German, on the other tab.
    f.cboBVERF->setCurrentIndex(0);
    // A field on a hidden tab cannot hold the keyboard focus, so the tab is shown before txtP[0]
    // gets it.
    f.SSTab->setCurrentIndex(1);
    f.txtP[0]->setFocus(Qt::OtherFocusReason);
    settle();
    f.txtP[0]->setText(QStringLiteral("1.5"));
    // Drops the box of the length field, so that the single box counted below belongs to the load.
    boxes.clear();
    boxes.answer(vb::vbOK);
    f.txtP[1]->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Eingegeber Wert ist kein gültiges Zahlenformat!"));
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("links p [kN/m²]"));
    EXPECT_EQ(QApplication::focusWidget(), f.txtP[0]);
    EXPECT_EQ(f.txtP[0]->text(), QStringLiteral("1.5"));
}

TEST_F(FormTest, LoadAndMomentFieldsTakeOnlyNumbers)
{
    // Loads and moments take any sign and size a Single holds. What is no number in the
    // user's locale ("1.5" in German, "1,5" in English) keeps the focus with the number
    // message, titled by the field's label; nothing is replaced by 0 behind the user's back.
    struct Field {
        // Functions instead of pointers, because the table is shared by several forms: each
        // combination of language and kind builds a new one, and the field is looked up there.
        std::function<QLineEdit*(mdiEINGABE&)> box;
        // True means refused, as with the other _Validate methods.
        std::function<bool(mdiEINGABE&)> validate;
        const char* beam;  // title for a beam; nullptr: a plate's field only
        const char* plate; // title for a plate
    };
    const Field fields[] = {
        {[](mdiEINGABE& f) { return f.txtP[0]; }, [](mdiEINGABE& f) { return f.txtP_Validate(0); },
         "links p [kN/m²]", "links vorne p [kN/m²]"},
        {[](mdiEINGABE& f) { return f.txtP[3]; }, [](mdiEINGABE& f) { return f.txtP_Validate(3); }, nullptr,
         "links hinten p [kN/m²]"},
        {[](mdiEINGABE& f) { return f.txtQ0[0]; }, [](mdiEINGABE& f) { return f.txtQ0_Validate(0); },
         "linker Rand (x = 0), Q [kN/m]", "linker Rand (x = 0), Q [kN/m]"},
        {[](mdiEINGABE& f) { return f.txtM0[1]; }, [](mdiEINGABE& f) { return f.txtM0_Validate(1); }, nullptr,
         "vorderer Rand (y = 0), M [kNm/m]"},
        {[](mdiEINGABE& f) { return f.txtQN[0]; }, [](mdiEINGABE& f) { return f.txtQN_Validate(0); },
         "rechter Rand (x = L), Q [kN/m]", "rechter Rand (x = L), Q [kN/m]"},
        {[](mdiEINGABE& f) { return f.txtMN[1]; }, [](mdiEINGABE& f) { return f.txtMN_Validate(1); }, nullptr,
         "hinterer Rand (y = B), M [kNm/m]"},
    };
    struct Case {
        const char* text;
        const char* message; // nullptr: accepted
    };
    const char* deNo = "Eingegeber Wert ist kein gültiges Zahlenformat!";
    const char* enNo = "Type of value is not numeric!";
    // Empty and blank texts pass. "-1.234,5" passes as -1234,5, with the point as grouping. "1e39"
    // is a number but lies beyond the largest Single, about 3,4E+38, so it gets the range message
    // with the limits of the type.
    const Case german[] = {
        {"1.5", deNo}, {"0.75", deNo}, {"abc", deNo}, {"1,5", nullptr}, {"-1.234,5", nullptr}, {"", nullptr},
        {"  ", nullptr}, {"-1e30", nullptr},
        {"1e39", "Zahlenwert außerhalb der vorgegeben Schranken:\r\nMinimum: -3,402823E+38, Maximum: 3,402823E+38"},
    };
    const Case english[] = {
        {"1,5", enNo}, {"0,75", enNo}, {"1.5", nullptr}, {"-1,234.5", nullptr},
        {"1e39", "Numeric value out of preset limits:\r\nMinimum: -3.402823E+38, Maximum: 3.402823E+38"},
    };
    for (const bool en : {false, true}) {
        vb::LocaleScope locale(en ? vb::Locale::english() : vb::Locale::german());
        main.sprache_ = en ? 1 : 3;
        for (const bool plate : {false, true}) {
            commands.discardInput();
            settle();
            mdiEINGABE& f = newForm();
            // The choice between beam and plate comes before the fields are checked because it
            // decides their labels, and the labels become the box titles: txtP[0] is "links p" for
            // a beam and "links vorne p" for a plate.
            f.cboBVERF->setCurrentIndex(plate ? 1 : 0);
            f.SSTab->setCurrentIndex(1);
            for (const Field& field : fields) {
                // Fields without a beam title are skipped in the beam pass; their null title could
                // not be joined to the trace text below either.
                if (!plate && !field.beam)
                    continue;
                QLineEdit* box = field.box(f);
                for (const Case& c : en ? std::span<const Case>(english) : std::span<const Case>(german)) {
                    SCOPED_TRACE(std::string(c.text) + (en ? " en " : " de ") + (plate ? field.plate : field.beam));
                    boxes.clear();
                    box->setText(QString::fromUtf8(c.text));
                    EXPECT_EQ(field.validate(f), c.message != nullptr);
                    // Holds for accepted and refused input alike: the check neither trims nor
                    // reformats the field.
                    EXPECT_EQ(box->text(), QString::fromUtf8(c.text));
                    if (!c.message) {
                        EXPECT_EQ(boxes.boxes().size(), 0u);
                        continue;
                    }
                    ASSERT_EQ(boxes.boxes().size(), 1u);
                    EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(c.message));
                    EXPECT_EQ(boxes.boxes()[0].style, vb::vbOKOnly);
                    EXPECT_EQ(boxes.boxes()[0].title, QString::fromUtf8(plate ? field.plate : field.beam));
                }
                // The last case of both tables leaves a refused "1e39" in the field; it is emptied
                // before the next field is tested.
                box->clear();
            }
        }
    }
}

TEST_F(FormTest, TheLoadGridRefusesWhatIsNoNumberAtCommit)
{
    // Every value column of the point loads tests for a number, with the grid's German box;
    // any sign and size pass. A refused text leaves the cell as it was and the overlay open.
    const QString no = QStringLiteral("Eingegeber Wert ist kein gültiges Zahlenformat!");
    struct Case {
        bool english;
        const char* text;
        // The cell after the commit is formatted with two decimals and without grouping, in the
        // locale of the case: "-2.500" in German becomes "-2500,00".
        const char* cell; // nullptr: refused
    };
    const Case cases[] = {
        {false, "1.5", nullptr}, {false, "1,5", "1,50"}, {false, "-2.500", "-2500,00"}, {false, "x", nullptr},
        {true, "1,5", nullptr},  {true, "1.5", "1.50"},  {true, "-2,500", "-2500.00"},
    };
    for (const bool plate : {false, true}) {
        for (const Case& c : cases) {
            // Opened for each case, since German and English cases share one table, and before the
            // form is made.
            vb::LocaleScope locale(c.english ? vb::Locale::english() : vb::Locale::german());
            main.sprache_ = c.english ? 1 : 3;
            commands.discardInput();
            settle();
            mdiEINGABE& f = newForm();
            f.cboBVERF->setCurrentIndex(plate ? 1 : 0);
            f.SSTab->setCurrentIndex(1);
            grid::GridModel& g = f.msgFLX->model();
            const int r = g.fixedRows();
            // Starts at 1, the first column that takes a value, and reads the column count from
            // the grid so that the loop fits both beam and plate.
            for (int col = 1; col < g.cols(); ++col) {
                // The column's heading, which the refusal box repeats at the end of its title.
                const QString header = vb::CStr(f.FLX().ELST1().at(col));
                SCOPED_TRACE(std::string(c.text) + (c.english ? " en " : " de ") + header.toStdString());
                boxes.clear();
                // A known start value: a refused text must leave this 7, an accepted one must
                // replace it.
                g.setTextMatrix(r, col, QStringLiteral("7"));
                g.setRow(r);
                g.setCol(col);
                f.FLX().BEARBEITEN(0, 0);
                // The key press below is meant for an open overlay, so the test ends here if the
                // cell did not open.
                ASSERT_FALSE(f.txtFLX->isHidden());
                f.txtFLX->setText(QString::fromUtf8(c.text));
                // Return commits the cell: an accepted text is written and hides the overlay, a
                // refused one brings up the box and leaves the overlay open.
                testsupport::key(f.txtFLX, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                if (c.cell) {
                    EXPECT_EQ(boxes.boxes().size(), 0u);
                    EXPECT_EQ(g.textMatrix(r, col), QString::fromUtf8(c.cell));
                    EXPECT_TRUE(f.txtFLX->isHidden());
                    continue;
                }
                ASSERT_EQ(boxes.boxes().size(), 1u);
                EXPECT_EQ(boxes.boxes()[0].text, no);
                EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("MSFlexGrid / Spalte ") + header);
                EXPECT_EQ(boxes.boxes()[0].style, vb::vbExclamation);
                EXPECT_EQ(g.textMatrix(r, col), QStringLiteral("7"));
                EXPECT_FALSE(f.txtFLX->isHidden());
                // Emptied, the overlay lets go; the cell then takes its default (x, y, P) or stays empty.
                f.txtFLX->clear();
                // The overlay has to be closed before the next column can be opened, and an empty
                // text is accepted.
                testsupport::key(f.txtFLX, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                EXPECT_TRUE(f.txtFLX->isHidden());
            }
        }
    }
    // A number beyond a Single: the editor's run-time error box, and the cell keeps its value.
    vb::LocaleScope de(vb::Locale::german());
    // Uses the form that the last pass of the loop left open, a plate on its second tab.
    grid::GridModel& g = commands.form()->msgFLX->model();
    mdiEINGABE& f = *commands.form();
    g.setTextMatrix(g.fixedRows(), 3, QStringLiteral("7"));
    g.setRow(g.fixedRows());
    g.setCol(3);
    f.FLX().BEARBEITEN(0, 0);
    f.txtFLX->setText(QStringLiteral("1e39"));
    boxes.clear();
    // The error box appears while the key is being handled, so its answer is queued first.
    boxes.answer(vb::vbOK);
    testsupport::key(f.txtFLX, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    // 1e39 passes as a number and then overflows when turned into a Single, which is run-time
    // error 6. Just the first line of the box is compared.
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Error: 6\r\n")))
        << boxes.boxes()[0].text.toStdString();
    EXPECT_EQ(g.textMatrix(g.fixedRows(), 3), QStringLiteral("7"));
    // As with a refused text, the overlay stays open so that the entry can be corrected.
    EXPECT_FALSE(f.txtFLX->isHidden());
}
