// The console message service: a headless driver's, installed for its lifetime, declines
// every question; the fallback without an installed service gives the unattended answer.
// Both write each box to the error output.
#include "platform/vb/consolemessages.h"
#include "support/erroroutput.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace vb;
using testsupport::errorOutput;

TEST(ConsoleMessages, DriverDeclinesFallbackGivesTheUnattendedAnswer)
{
    struct Case {
        int style;
        int driver, fallback;
    };
    const Case cases[] = {
        {vbOKOnly | vbExclamation, vbOK, vbOK},
        {vbOKCancel | vbCritical, vbCancel, vbCancel},
        {vbAbortRetryIgnore, vbAbort, vbAbort},
        {vbYesNoCancel | vbQuestion, vbCancel, vbCancel},
        {vbYesNo | vbQuestion, vbNo, vbYes},
        {vbRetryCancel, vbCancel, vbCancel},
    };
    ASSERT_EQ(installedMessages(), nullptr);
    ConsoleMessages fallback(ConsoleMessages::Role::Fallback);
    EXPECT_EQ(installedMessages(), nullptr);
    {
        ConsoleMessages driver;
        EXPECT_EQ(installedMessages(), &driver);
        for (const Case& c : cases) {
            EXPECT_EQ(MsgBox(QStringLiteral("t"), c.style, QStringLiteral("T")), c.driver) << c.style;
            EXPECT_EQ(fallback.msgBox(QStringLiteral("t"), c.style, QStringLiteral("T")), c.fallback) << c.style;
        }
        EXPECT_EQ(driver.shown(), int(std::size(cases)));
        EXPECT_FALSE(driver.inputBox(QStringLiteral("Name"), QStringLiteral("Bild"), QStringLiteral("x")));
    }
    EXPECT_EQ(installedMessages(), nullptr);
}

TEST(ConsoleMessages, EachBoxGoesToTheErrorOutputWithPlainLineBreaks)
{
    for (auto role : {ConsoleMessages::Role::Driver, ConsoleMessages::Role::Fallback}) {
        ConsoleMessages console(role);
        const QString err = errorOutput([&] {
            console.msgBox(QStringLiteral("Die Arbeitskopie kann nicht geöffnet werden!\r\nFehler 3000\rEnde"),
                           vbOKOnly, QStringLiteral("TARNO"));
            console.inputBox(QStringLiteral("Dateiname:\r\nVorgabe"), QStringLiteral("Bild"), QString());
        });
        EXPECT_EQ(err, QStringLiteral("[TARNO] Die Arbeitskopie kann nicht geöffnet werden!\nFehler 3000\nEnde\n"
                                      "[Bild] Dateiname:\nVorgabe\n"));
    }
}

// A tool's boxes: each one line that starts with the tool's name, whatever line breaks and
// control characters the text brings from a database; the first box is kept for the tool's
// last word.
TEST(ConsoleMessages, AToolsBoxIsOneLineStartingWithItsName)
{
    ConsoleMessages console(ConsoleMessages::Role::Driver, QStringLiteral("tarno-print"));
    const QString err = errorOutput([&] {
        console.msgBox(QStringLiteral("Laufzeit-Fehler: 6\r\nÜberlauf"), vbOKCancel, QStringLiteral("Bild12"));
        console.msgBox(QStringLiteral("Wert \x1b[2J\tx\r\n\r\nkann nicht"), vbOKOnly, QStringLiteral("Datenfehler"));
    });
    EXPECT_EQ(err, QStringLiteral("tarno-print: [Bild12] Laufzeit-Fehler: 6 Überlauf\n"
                                  "tarno-print: [Datenfehler] Wert ?[2J x kann nicht\n"));
    EXPECT_EQ(console.firstBox(), QStringLiteral("[Bild12] Laufzeit-Fehler: 6 Überlauf"));
    EXPECT_EQ(console.shown(), 2);
}
