#include "platform/ui/boundary.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/messages.h"

#include <QTimer>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

using namespace vb;
using namespace ui;

// Whatever a handler throws ends as one OK box titled "TARNO"; nothing escapes.
TEST(Boundary, EveryErrorEndsAsOneOkBox)
{
    struct Case {
        void (*raise)();
        QString text;
    };
    const Case cases[] = {
        {[] { vb::raise(err::Overflow); }, QStringLiteral("Laufzeit-Fehler: 6\r\nÜberlauf")},
        {[] { throw std::out_of_range("index 7"); }, QStringLiteral("Laufzeit-Fehler: 9\r\nIndex außerhalb des gültigen Bereichs")},
        {[] { throw std::bad_alloc(); }, QStringLiteral("Laufzeit-Fehler: 7\r\nNicht genügend Speicher")},
        {[] { throw 42; }, QStringLiteral("Laufzeit-Fehler: 5\r\nUnzulässiger Prozeduraufruf oder unzulässiges Argument")},
    };
    for (const Case& c : cases) {
        ScriptedMessages msgs;
        bool ok = true;
        EXPECT_NO_THROW(ok = guarded("test", c.raise));
        EXPECT_FALSE(ok);
        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_EQ(msgs.boxes()[0].text, c.text);
        EXPECT_EQ(msgs.boxes()[0].style, vbOKOnly | vbExclamation);
        EXPECT_EQ(msgs.boxes()[0].title, QStringLiteral("TARNO"));
    }
}

TEST(Boundary, NormalReturnShowsNothing)
{
    ScriptedMessages msgs;
    int ran = 0;
    EXPECT_TRUE(guarded("test", [&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(msgs.boxes().empty());
}

// A throwing timer callback, wrapped, leaves the event loop running.
TEST(Boundary, GuardedTimerCallbackDoesNotEndTheEventLoop)
{
    ScriptedMessages msgs;
    int after = 0;
    QTimer::singleShot(0, guard("timer", [] { throw std::runtime_error("late"); }));
    QTimer::singleShot(0, [&] { ++after; });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(after, 1);
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, QStringLiteral("Laufzeit-Fehler: 5\r\nUnzulässiger Prozeduraufruf oder unzulässiges Argument"));
}

// A handler is one command: an error that ended it and was shown by a procedure ends at the
// boundary without a second box; one that no procedure showed gets the boundary's box; the
// next handler starts afresh.
TEST(Boundary, AnErrorThatEndedTheCommandIsShownOnce)
{
    const RtError locked = RtError(err::Database, QStringLiteral("database is locked")).reaching(Reach::Command);
    ScriptedMessages msgs;
    EXPECT_FALSE(guarded("test", [&] {
        ErrorScope s(QStringLiteral("Laufzeit-Error: "), QStringLiteral("Auswerten"));
        s.run([&] { throw locked; });
    }));
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].title, QStringLiteral("Auswerten"));

    EXPECT_FALSE(guarded("test", [&] { throw locked; }));
    ASSERT_EQ(msgs.boxes().size(), 2u);
    EXPECT_EQ(msgs.boxes()[1].text, QStringLiteral("Laufzeit-Fehler: 3000\r\ndatabase is locked"));
    EXPECT_FALSE(command::active());
}
