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
