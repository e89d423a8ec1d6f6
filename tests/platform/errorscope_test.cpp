#include "platform/vb/errorscope.h"
#include "platform/vb/handle.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace vb;

TEST(ErrorScope, OkGoesOnCancelLeaves)
{
    ScriptedMessages msgs;
    msgs.answer(vbOK);
    msgs.answer(vbCancel);
    std::vector<int> ran;
    ErrorScope scope(QStringLiteral("Laufzeit-Fehler: "), QStringLiteral("Speichern"));
    const bool completed = scope.run({
        [&] { ran.push_back(1); vb::raise(err::Overflow); },
        [&] { ran.push_back(2); divide(1, 0); },
        [&] { ran.push_back(3); },
    });
    EXPECT_FALSE(completed);
    EXPECT_TRUE(scope.left());
    EXPECT_EQ(scope.errors(), 2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    ASSERT_EQ(msgs.boxes().size(), 2u);
    EXPECT_EQ(msgs.boxes()[0].text, QStringLiteral("Laufzeit-Fehler: 6\r\nÜberlauf"));
    EXPECT_EQ(msgs.boxes()[1].text, QStringLiteral("Laufzeit-Fehler: 11\r\nDivision durch Null"));
    EXPECT_EQ(msgs.boxes()[1].title, QStringLiteral("Speichern"));
    EXPECT_EQ(msgs.boxes()[1].style, vbOKCancel | vbExclamation);
    EXPECT_EQ(msgs.unanswered(), 0);
    // Once left, later steps do not run.
    EXPECT_FALSE(scope.step([&] { ran.push_back(4); }));
    EXPECT_EQ(ran.size(), 2u);
}

TEST(ErrorScope, FailingTestLetsTheGuardedStatementsRunAfterOk)
{
    ScriptedMessages msgs;
    msgs.answer(vbOK);
    ErrorScope scope(QStringLiteral("Laufzeit-Error "), QStringLiteral("Tabelle"), vbCritical);
    EXPECT_TRUE(scope.test([] { return CInt(Variant("x")) > 0; }));
    EXPECT_FALSE(scope.test([] { return false; }));
    EXPECT_EQ(msgs.boxes().at(0).text, QStringLiteral("Laufzeit-Error 13\r\nTypen unverträglich"));
    EXPECT_EQ(msgs.boxes().at(0).style, vbOKCancel | vbCritical);

    // With the queue empty the recorder answers Cancel: the procedure is left.
    EXPECT_FALSE(scope.test([]() -> bool { vb::raise(err::Subscript); }));
    EXPECT_TRUE(scope.left());
    EXPECT_EQ(msgs.unanswered(), 1);
}

TEST(ErrorScope, StandardExceptionsBecomeRuntimeErrors)
{
    ScriptedMessages msgs;
    msgs.answer(vbOK);
    msgs.answer(vbOK);
    ErrorScope scope(QStringLiteral("Laufzeit-Fehler: "), QStringLiteral("T"));
    EXPECT_TRUE(scope.step([] { throw std::out_of_range("x"); }));
    EXPECT_TRUE(scope.step([] { throw std::runtime_error("y"); }));
    EXPECT_EQ(msgs.boxes().at(0).text,
              QStringLiteral("Laufzeit-Fehler: 9\r\nIndex außerhalb des gültigen Bereichs"));
    EXPECT_TRUE(msgs.boxes().at(1).text.startsWith(QStringLiteral("Laufzeit-Fehler: 5\r\n")));
}

TEST(ErrorScope, ScopeVariants)
{
    // Each case: how the scope is set up, the error its first step raises, the answer given
    // to a box; then whether the step says go on, whether a box came, with which buttons,
    // and whether the hook before the box ran.
    struct Case {
        const char* name;
        bool okOnly;
        int raised;
        int answer;
        bool goesOn;
        bool boxShown;
        int buttons;
        const char* fixed = nullptr; // a text that every box shows instead of the error
    };
    const Case cases[] = {
        {"OK goes on", false, err::Overflow, vbOK, true, true, vbOKCancel},
        {"Cancel leaves", false, err::Overflow, vbCancel, false, true, vbOKCancel},
        {"OK only leaves after its box", true, err::Overflow, vbOK, false, true, vbOKOnly},
        {"silent number leaves without a box", false, err::InvalidProperty, vbOK, false, false, vbOKCancel},
        {"silent number with OK only", true, err::DialogCancelled, vbOK, false, false, vbOKOnly},
        {"fixed text", false, err::Overflow, vbCancel, false, true, vbOKCancel, "Werte eingelesen werden!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages msgs;
        msgs.answer(c.answer);
        int hooked = 0;
        bool boxSeenByHook = false;
        ErrorScope scope(QStringLiteral("Laufzeit-Error: "), QStringLiteral("T"));
        scope.silentOn({err::InvalidProperty, err::DialogCancelled})
            .beforeBox([&] {
                ++hooked;
                boxSeenByHook = !msgs.boxes().empty();
            });
        if (c.okOnly)
            scope.okOnly();
        if (c.fixed)
            scope.fixedText(QString::fromUtf8(c.fixed));
        bool later = false;
        EXPECT_EQ(scope.step([&] { vb::raise(c.raised); }), c.goesOn);
        EXPECT_EQ(scope.left(), !c.goesOn);
        EXPECT_EQ(scope.step([&] { later = true; }), c.goesOn);
        EXPECT_EQ(later, c.goesOn);
        ASSERT_EQ(msgs.boxes().size(), c.boxShown ? 1u : 0u);
        EXPECT_EQ(hooked, c.boxShown ? 1 : 0);
        EXPECT_FALSE(boxSeenByHook); // the hook runs before the box, not after
        if (c.boxShown) {
            EXPECT_EQ(msgs.boxes()[0].style, c.buttons | vbExclamation);
            EXPECT_EQ(msgs.boxes()[0].text,
                      c.fixed ? QString::fromUtf8(c.fixed)
                              : ErrorScope::boxText(QStringLiteral("Laufzeit-Error: "), RtError(c.raised)));
        }
    }
}

TEST(ErrorScope, ValueStepsAndBoxesWhoseAnswerIsNotNeeded)
{
    ScriptedMessages msgs;
    msgs.answer(vbOK);
    ErrorScope scope(QStringLiteral("Laufzeit-Fehler: "), QStringLiteral("T"));
    EXPECT_EQ(scope.value([] { return 42; }), std::optional<int>(42));
    // A step that raised gives back nothing, and the procedure goes on after OK.
    EXPECT_EQ(scope.value([]() -> int { vb::raise(err::Overflow); }), std::nullopt);
    EXPECT_FALSE(scope.left());
    EXPECT_EQ(scope.value([] { return QStringLiteral("x"); }), std::optional<QString>(QStringLiteral("x")));

    // show(): the box, whatever the answer (the empty queue answers Cancel), and the scope
    // is not left by it; the caller ends the procedure itself.
    scope.show(RtError(err::NoNumber, QString()));
    ASSERT_EQ(msgs.boxes().size(), 2u);
    EXPECT_EQ(msgs.boxes()[1].text, QStringLiteral("Laufzeit-Fehler: 0\r\n"));
    EXPECT_FALSE(scope.left());

    // Once left, a value step runs nothing.
    msgs.answer(vbCancel);
    bool ran = false;
    EXPECT_EQ(scope.value([]() -> int { vb::raise(err::Overflow); }), std::nullopt);
    EXPECT_TRUE(scope.left());
    EXPECT_EQ(scope.value([&] { ran = true; return 1; }), std::nullopt);
    EXPECT_FALSE(ran);
}

// An error that ends the work (Reach::Work) passes the scopes between the raise and the owner of the work
// without a box; the owner shows the one box and is left, whatever the answer. The work's
// further calls, which would meet the error again, do not run. With no owner running it is
// an ordinary error of the scope it happens in.
TEST(ErrorScope, AnErrorThatEndsTheWorkEndsItAtItsOwnerWithOneBox)
{
    struct Case {
        const char* what;
        bool owner;
        int answer;
        std::vector<QString> titles; // of the boxes shown
        int innerCalls;              // calls of the drawing procedure that ran
        bool ownerLeft;
    } cases[] = {
        {"an owner, answered OK", true, vbOK, {QStringLiteral("Bild12")}, 1, true},
        {"an owner, answered Cancel", true, vbCancel, {QStringLiteral("Bild12")}, 1, true},
        // Each call shows its own box and leaves its own scope; the picture goes on.
        {"no owner", false, vbCancel, {QStringLiteral("LINIE"), QStringLiteral("LINIE"), QStringLiteral("LINIE")}, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessages msgs;
        for (int i = 0; i < 3; ++i)
            msgs.answer(c.answer);
        int calls = 0;
        // A drawing procedure with its own box, as the engines' are.
        auto line = [&] {
            ErrorScope inner(QStringLiteral("Laufzeit-Fehler: "), QStringLiteral("LINIE"));
            inner.run([&] {
                ++calls;
                throw RtError(err::Overflow).reaching(Reach::Work);
            });
        };
        ErrorScope picture(QStringLiteral("Laufzeit-Fehler: "), QStringLiteral("Bild12"));
        if (c.owner)
            picture.ownsWork();
        picture.run({line, line, line});
        std::vector<QString> titles;
        for (const auto& b : msgs.boxes())
            titles.push_back(b.title);
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(msgs.boxes().front().text, QStringLiteral("Laufzeit-Fehler: 6\r\nÜberlauf"));
        EXPECT_EQ(calls, c.innerCalls);
        EXPECT_EQ(picture.left(), c.ownerLeft);
        EXPECT_EQ(picture.failed(), c.owner);
    }

    // Ordinary errors inside an owner's work keep their own boxes, and an owner's work that
    // has ended lets later procedures box their own errors again.
    ScriptedMessages msgs;
    {
        ErrorScope picture(QStringLiteral("Laufzeit-Fehler: "), QStringLiteral("Bild12"));
        picture.ownsWork();
        picture.run([] {
            ErrorScope inner(QStringLiteral("Laufzeit-Fehler: "), QStringLiteral("Skalen"));
            inner.run([] { vb::raise(err::DivisionByZero); });
        });
        EXPECT_FALSE(picture.failed());
    }
    ErrorScope later(QStringLiteral("Laufzeit-Fehler: "), QStringLiteral("Text"));
    later.run([] { throw RtError(err::Overflow).reaching(Reach::Work); });
    ASSERT_EQ(msgs.boxes().size(), 2u);
    EXPECT_EQ(msgs.boxes()[0].title, QStringLiteral("Skalen"));
    EXPECT_EQ(msgs.boxes()[1].title, QStringLiteral("Text"));
}

TEST(ScriptedMessages, DefaultAnswersAndNesting)
{
    ScriptedMessages outer;
    {
        ScriptedMessages inner;
        EXPECT_EQ(MsgBox(QStringLiteral("a"), vbYesNoCancel), vbCancel);
        EXPECT_EQ(MsgBox(QStringLiteral("b"), vbYesNo), vbYes);
        EXPECT_EQ(MsgBox(QStringLiteral("c")), vbOK);
        EXPECT_EQ(MsgBox(QStringLiteral("d"), vbAbortRetryIgnore), vbAbort);
        EXPECT_EQ(inner.unanswered(), 4);
        inner.answerInput(QStringLiteral("Bild1"));
        EXPECT_EQ(InputBox(QStringLiteral("Name?"), QStringLiteral("Speichern"), QStringLiteral("x")),
                  QStringLiteral("Bild1"));
        EXPECT_EQ(InputBox(QStringLiteral("Name?")), QString()); // cancelled
        EXPECT_TRUE(inner.boxes().back().input);
        EXPECT_EQ(inner.boxes().size(), 6u);
    }
    // The outer recorder is active again.
    MsgBox(QStringLiteral("e"), vbOKOnly, QStringLiteral("t"));
    ASSERT_EQ(outer.boxes().size(), 1u);
    EXPECT_EQ(outer.boxes()[0].text, QStringLiteral("e"));
}

namespace {

const RtError kLocked = RtError(err::Database, QStringLiteral("database is locked (SELECT [ID] FROM [E1])")).reaching(Reach::Command);

} // namespace

// An error that ends the command: one OK-only box from the procedure that met it, whatever
// the answer; every procedure around it is left, also one that reports it through report().
TEST(ErrorScope, AnErrorThatEndsTheCommandShowsOneBoxAndLeavesEveryProcedure)
{
    ScriptedMessages msgs;
    msgs.answer(vbOK);
    std::vector<int> ran;
    bool caught = false;
    {
        CommandScope command;
        ErrorScope outer(QStringLiteral("Laufzeit-Error: "), QStringLiteral("Auswerten"));
        try {
            outer.run({
                [&] {
                    ErrorScope inner(QStringLiteral("Laufzeit-Fehler: "), QStringLiteral("Bild"));
                    inner.run({
                        [&] { ran.push_back(1); throw kLocked; },
                        [&] { ran.push_back(2); },
                    });
                    ran.push_back(3);
                },
                [&] { ran.push_back(4); },
            });
        } catch (const RtError& e) {
            caught = e.endsCommand();
        }
        EXPECT_TRUE(outer.left());
        // A procedure that catches it and shows it itself adds no box and does not go on.
        ErrorScope later(QStringLiteral("Laufzeit-Error: "), QStringLiteral("Datenfehler"));
        EXPECT_THROW(later.show(kLocked), RtError);
    }
    EXPECT_TRUE(caught);
    EXPECT_EQ(ran, std::vector<int>{1});
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text,
              QStringLiteral("Laufzeit-Fehler: 3000\r\ndatabase is locked (SELECT [ID] FROM [E1])"));
    EXPECT_EQ(msgs.boxes()[0].title, QStringLiteral("Bild"));
    EXPECT_EQ(msgs.boxes()[0].style, vbOKOnly | vbExclamation);

    // The next command shows its own box again.
    {
        CommandScope command;
        ErrorScope next(QStringLiteral("Laufzeit-Error: "), QStringLiteral("T"));
        EXPECT_THROW((void)next.step([] { throw kLocked; }), RtError);
    }
    EXPECT_EQ(msgs.boxes().size(), 2u);
}

// Error 91 is the consequence of a failed step that left its object unset: once the command
// showed a box, it leaves its procedure without a box of its own; as the first box of a
// command it is shown as any other error.
TEST(ErrorScope, AnUnsetObjectAfterABoxLeavesWithoutABoxOfItsOwn)
{
    struct Case {
        const char* name;
        int first;      // the error of the step that should have set the object; 0: none
        bool inner;     // the object is used in a procedure of its own
        int boxes;
        bool laterRan;  // the step after the use
    } cases[] = {
        {"after a failed open in the same procedure", err::Database, false, 1, false},
        {"after a failed open, in a called procedure", err::Database, true, 1, true},
        {"as the first error of the command", 0, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages msgs;
        for (int i = 0; i < 3; ++i)
            msgs.answer(vbOK);
        Handle<std::vector<int>> object;
        bool laterRan = false;
        ErrorScope s(QStringLiteral("Laufzeit-Error: "), QStringLiteral("T"));
        s.run({
            [&] {
                if (c.first)
                    vb::raise(c.first);
            },
            [&] {
                if (!c.inner) {
                    object->push_back(1);
                    return;
                }
                ErrorScope inner(QStringLiteral("Laufzeit-Fehler "), QStringLiteral("U"));
                inner.run([&] { object->push_back(1); });
                EXPECT_EQ(inner.left(), c.first != 0);
            },
            [&] { laterRan = true; },
        });
        EXPECT_EQ(int(msgs.boxes().size()), c.boxes);
        EXPECT_EQ(laterRan, c.laterRan);
        if (!c.first) {
            EXPECT_EQ(msgs.boxes().at(0).text,
                      QStringLiteral("Laufzeit-Error: 91\r\nObjektvariable oder With-Blockvariable nicht festgelegt"));
        }
    }
}

TEST(Handle, UsingNothingRaises91)
{
    Handle<std::vector<int>> empty;
    SharedHandle<std::vector<int>> shared;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_EQ(empty.get(), nullptr);
    for (const auto& use : std::vector<std::function<void()>>{
             [&] { (void)empty->size(); },
             [&] { (void)(*empty).size(); },
             [&] { (void)shared->size(); },
         }) {
        try {
            use();
            ADD_FAILURE() << "no error";
        } catch (const RtError& e) {
            EXPECT_EQ(e.number(), err::ObjectVariable);
        }
    }
    empty = std::make_unique<std::vector<int>>(2, 7);
    shared = std::make_shared<std::vector<int>>(3, 1);
    EXPECT_EQ(empty->size(), 2u);
    const std::shared_ptr<std::vector<int>>& owner = shared;
    EXPECT_EQ(owner.use_count(), 1);
    empty.reset();
    EXPECT_FALSE(empty);
}
