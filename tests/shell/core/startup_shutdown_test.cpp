// Start-up and the close sequence without any window: they run in a QCoreApplication, the
// window's own steps are recorded at their places, and a failing window step gets the
// start-up's error box like any other step.
#include "../installation.h"

#include "platform/vb/messages.h"
#include "platform/vb/rterror.h"
#include "shell/core/shutdown.h"
#include "shell/core/startup.h"
#include "support/qstring_print.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace shell;
using namespace shell::core;

namespace {

using shelltest::Installation;

// The shared installation's environment; the core never ends the program itself.
Environment environment(Installation& inst, const QString& locale = "de")
{
    Environment e = inst.environment(locale);
    e.endProgram = [] { ADD_FAILURE() << "the core never ends the program itself"; };
    return e;
}

QString prog(const Installation& inst)
{
    return shelltest::adminProg(inst.archiv(), "TESTER");
}

// Records the window's steps; the step named failAt raises.
class RecordingWindow : public StartupWindow {
public:
    QStringList steps;
    QString failAt;
    QString panel6;
    const RunProperties* run = nullptr;

    void englishCaptions() override { record("captions"); }
    void projectPanels() override
    {
        record("panels");
        ASSERT_TRUE(run);
        // The project is known by now, the working copy is not made yet.
        EXPECT_EQ(run->session.PROJEKT, "P-01");
        EXPECT_FALSE(run->session.cnnX);
    }
    void datasetStatus() override
    {
        record("status");
        panel6 = activeSetsStatus(run->session).text;
    }
    void showWindow() override { record("show"); }
    void startScreen() override { record("start screen"); }

private:
    void record(const QString& step)
    {
        steps << step;
        if (step == failAt)
            vb::raise(vb::err::Subscript);
    }
};

} // namespace

TEST(StartupCore, RunsWithoutAnyWidget)
{
    ASSERT_TRUE(QCoreApplication::instance());
    EXPECT_FALSE(QCoreApplication::instance()->inherits("QGuiApplication"));
}

TEST(StartupCore, WindowStepsRunAtTheirPlacesInTheErrorBox)
{
    const QStringList all = {"panels", "status", "show", "start screen"};
    struct Case {
        const char* name;
        const char* locale;
        QString failAt;
        int answer; // to the error box of the failing step
        StartupOutcome::State state;
        QStringList steps;
        bool workingCopy; // open after the start-up
        const char* prog; // of the ADMIN row afterwards
    };
    const Case cases[] = {
        {"German", "de", "", 0, StartupOutcome::Running, all, true, "TARNO"},
        {"English", "en", "", 0, StartupOutcome::Running, QStringList{"captions"} + all, true, "TARNO"},
        {"captions fail, OK", "en", "captions", vb::vbOK, StartupOutcome::Running, QStringList{"captions"} + all,
         true, "TARNO"},
        {"captions fail, Cancel", "en", "captions", vb::vbCancel, StartupOutcome::Left, {"captions"}, false,
         "KAVELOR"},
        {"panels fail, Cancel", "de", "panels", vb::vbCancel, StartupOutcome::Left, {"panels"}, false, "TARNO"},
        {"status fails, OK", "de", "status", vb::vbOK, StartupOutcome::Running, all, true, "TARNO"},
        {"show fails, Cancel", "de", "show", vb::vbCancel, StartupOutcome::Left, {"panels", "status", "show"}, true,
         "TARNO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst;
        vb::ScriptedMessages msgs;
        if (c.answer)
            msgs.answer(c.answer);
        RunProperties run;
        run.session.programFolder = inst.programFolder;
        RecordingWindow w;
        w.run = &run;
        w.failAt = c.failAt;
        const StartupOutcome r = startUp(environment(inst, c.locale), run, w);
        EXPECT_EQ(r.state, c.state);
        EXPECT_EQ(r.exitStatus(), c.state == StartupOutcome::Running ? std::nullopt : std::optional<int>(1));
        EXPECT_EQ(w.steps, c.steps);
        EXPECT_EQ(bool(run.session.cnnX), c.workingCopy);
        EXPECT_EQ(QFileInfo::exists(inst.workingCopy()), c.workingCopy);
        if (c.state == StartupOutcome::Running && c.failAt != "status") {
            EXPECT_EQ(w.panel6, "Balken 1");
        }
        ASSERT_EQ(msgs.boxes().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_TRUE(msgs.boxes()[0].text.startsWith("Laufzeit-Error: 9\r\n")) << msgs.boxes()[0].text.toStdString();
            EXPECT_EQ(msgs.boxes()[0].title, "TARNO");
        }
        EXPECT_EQ(prog(inst), c.prog);
    }
}

TEST(StartupCore, AFatalBoxEndsBeforeAnyWindowStep)
{
    Installation inst;
    QFile::remove(inst.programFolder + "/TARNO.mdb");
    vb::ScriptedMessages msgs;
    msgs.answer(vb::vbOK);
    RunProperties run;
    RecordingWindow w;
    w.run = &run;
    const StartupOutcome r = startUp(environment(inst), run, w);
    EXPECT_EQ(r.state, StartupOutcome::Ended);
    EXPECT_EQ(r.exitStatus(), std::optional<int>(1));
    EXPECT_TRUE(w.steps.isEmpty());
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(msgs.boxes()[0].text.startsWith("Die leere Datenbank TARNO.mdb"));
    EXPECT_FALSE(QFileInfo::exists(inst.workingCopy()));
}

// The close sequence on what the start-up yielded, with the windows unloaded by a callback:
// the changes are asked for after the windows are gone, so that what their unload saved
// counts.
TEST(ShutdownCore, CloseSequenceOnTheStartedSession)
{
    struct Case {
        const char* name;
        bool changedBefore, changedAfterWindows;
        bool workingCopyStays;
    };
    const Case cases[] = {
        {"no changes", false, false, false},
        {"the windows' unload saved them", true, false, false},
        {"changes stay unsaved", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst;
        vb::ScriptedMessages msgs;
        RunProperties run;
        run.session.programFolder = inst.programFolder;
        RecordingWindow w;
        w.run = &run;
        const Environment env = environment(inst);
        ASSERT_EQ(startUp(env, run, w).state, StartupOutcome::Running);

        Shutdown down(env, run);
        bool changed = c.changedBefore;
        // The session ends the program: no save question, no frame program.
        Shutdown::Query q;
        q.closeMode = CloseBySession;
        q.changed = changed;
        Shutdown::Services never;
        never.save = never.saveInput = [] {
            ADD_FAILURE() << "no save without a question";
            return false;
        };
        EXPECT_EQ(down.queryUnload(q, never), 0);
        EXPECT_TRUE(inst.rec.started.isEmpty());
        bool windowsGone = false;
        down.unload(
            [&] {
                windowsGone = true;
                changed = c.changedAfterWindows;
            },
            [&] {
                EXPECT_TRUE(windowsGone);
                return changed;
            });
        EXPECT_TRUE(windowsGone);
        EXPECT_TRUE(msgs.boxes().empty());
        EXPECT_EQ(prog(inst), "KAVELOR");
        EXPECT_FALSE(run.session.cnnX || run.session.cnnX_V || run.archive);
        EXPECT_EQ(QFileInfo::exists(inst.workingCopy()), c.workingCopyStays);
    }
}

// An input set that was typed but not saved is asked for before the project: its Yes saves
// it (and so changes the project), a refused or failed save keeps the program running, its
// No leaves it to the unload. Windows ending the session ask nothing.
TEST(ShutdownCore, AnUnsavedInputSetIsAskedForBeforeTheProject)
{
    const QString input = "Sollen die Eingabedaten gespeichert werden?";
    const QString project = "Sollen die Änderungen in Projekt P-01 gespeichert werden?";
    struct Case {
        const char* name;
        int mode;
        bool changed;        // the project before
        QList<int> answers;  // to the questions, in order
        bool inputSaves;     // what the input form's save returns
        QStringList asked;   // the questions' texts
        QStringList windows; // what the windows were asked to do, in order
        int cancel;
    };
    const Case cases[] = {
        {"Yes, Yes", CloseByProgram, false, {vb::vbYes, vb::vbYes}, true, {input, project},
         {"show", "save input", "save"}, 0},
        {"Yes, No", CloseByProgram, false, {vb::vbYes, vb::vbNo}, true, {input, project}, {"show", "save input"}, 0},
        {"Yes, Cancel", CloseByUser, false, {vb::vbYes, vb::vbCancel}, true, {input, project},
         {"show", "save input"}, 1},
        {"Yes refused", CloseByProgram, true, {vb::vbYes}, false, {input}, {"show", "save input"}, 1},
        {"No", CloseByProgram, false, {vb::vbNo}, true, {input}, {"show"}, 0},
        {"No, project Yes", CloseByUser, true, {vb::vbNo, vb::vbYes}, true, {input, project}, {"show", "save"}, 0},
        {"Cancel", CloseByProgram, true, {vb::vbCancel}, true, {input}, {"show"}, 1},
        {"session end", CloseBySession, true, {}, true, {}, {}, 0},
        {"task manager", CloseByTaskManager, false, {}, true, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst;
        vb::ScriptedMessages msgs;
        for (int a : c.answers)
            msgs.answer(a);
        RunProperties run;
        run.session.programFolder = inst.programFolder;
        run.session.PROJEKT = "P-01";
        const Environment env = environment(inst);
        Shutdown down(env, run);
        QStringList windows;
        Shutdown::Services w;
        w.showInput = [&] { windows << "show"; };
        w.saveInput = [&] {
            windows << "save input";
            return c.inputSaves;
        };
        w.save = [&] {
            windows << "save";
            return false; // saved
        };
        Shutdown::Query q;
        q.closeMode = c.mode;
        q.changed = c.changed;
        q.inputUnsaved = true;
        q.title = "&Beenden";
        EXPECT_EQ(down.queryUnload(q, w), c.cancel);
        QStringList asked;
        for (const vb::RecordedBox& b : msgs.boxes()) {
            asked << b.text;
            EXPECT_EQ(b.title, "&Beenden");
            EXPECT_EQ(b.style, vb::vbYesNoCancel + vb::vbQuestion);
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(windows, c.windows);
        EXPECT_EQ(msgs.pending(), 0);
    }
}

TEST(ShutdownCore, TheInputSetsQuestionInEnglish)
{
    Installation inst;
    vb::ScriptedMessages msgs;
    msgs.answer(vb::vbCancel);
    RunProperties run;
    run.sprache = 1;
    const Environment env = environment(inst, "en");
    Shutdown down(env, run);
    Shutdown::Query q;
    q.closeMode = CloseByProgram;
    q.inputUnsaved = true;
    q.title = "&Quit";
    EXPECT_EQ(down.queryUnload(q, {}), 1);
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, "Do you want to save the input-data?");
    EXPECT_EQ(msgs.boxes()[0].title, "&Quit");
}
