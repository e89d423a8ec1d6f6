// The console message service: a headless driver's, installed for its lifetime, declines
// every question; the fallback without an installed service gives the unattended answer.
// Both write each box to the error output.
#include "platform/vb/consolemessages.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <unistd.h>

using namespace vb;

namespace {

// What f writes to the error output.
QString errorOutput(const std::function<void()>& f)
{
    QTemporaryFile capture;
    if (!capture.open())
        return QStringLiteral("<no capture file>");
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(capture.handle(), 2);
    f();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    capture.seek(0);
    return QString::fromUtf8(capture.readAll());
}

} // namespace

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
