#pragma once
// One run of the program's start-up and close, without any window, on a small installation.
#include "../installation.h"

#include "shell/core/savecompact.h"
#include "shell/core/shutdown.h"
#include "shell/core/startup.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace shelltest {

class QuietWindow : public shell::core::StartupWindow {
public:
    void englishCaptions() override {}
    void projectPanels() override {}
    void datasetStatus() override {}
    void showWindow() override {}
    void startScreen() override {}
};

inline shell::core::Environment environment(Installation& inst, const QString& locale = "de")
{
    shell::core::Environment e = inst.environment(locale);
    e.endProgram = [] { ADD_FAILURE() << "the core never ends the program itself"; };
    return e;
}

// One run of the program on the installation, up to its close.
struct ProgramRun {
    ProgramRun(Installation& inst, const QString& locale = "de") : env(environment(inst, locale)) {}
    shell::core::StartupOutcome start()
    {
        run.session.programFolder = env.programFolder;
        return shell::core::startUp(env, run, window);
    }
    void quit()
    {
        shell::core::Shutdown(env, run).unload({}, [] { return false; });
    }

    shell::core::Environment env;
    shell::core::RunProperties run;
    QuietWindow window;
};

// The close query of Quit with changes in the working copy; save is the window's Save and
// returns whether changes are still unsaved.
inline int queryQuitWithChanges(shell::core::Shutdown& down, std::function<bool()> save)
{
    shell::core::Shutdown::Query q;
    q.closeMode = shell::core::CloseByProgram;
    q.changed = true;
    q.title = QStringLiteral("&Beenden");
    shell::core::Shutdown::Services services;
    services.save = std::move(save);
    return down.queryUnload(q, services);
}

// Another user's run on the same project, started and ended while the test's own run works:
// sql changes its working copy, and it saves.
inline void anotherUserSaves(Installation& inst, const QString& sql)
{
    db::Connection::open(inst.archiv())
        ->execute(QStringLiteral("INSERT INTO ADMIN (BENUTZER,PROG,PROJEKTSPFAD,PROJEKT,BEARBEITER) "
                                 "VALUES ('ANDERER','KAVELOR',?,'P-01','Ing. Anders')"),
                  {vb::Variant(inst.projects)});
    ProgramRun other(inst);
    other.env.userName = [] { return QStringLiteral("anderer"); };
    ASSERT_EQ(other.start().state, shell::core::StartupOutcome::Running);
    other.run.session.cnnX->executeScript(sql);
    ASSERT_EQ(shell::core::saveProject(other.env, other.run, {QStringLiteral("&Speichern"), {}, {}}, {}),
              shell::core::Saved::Written);
    other.quit();
}

} // namespace shelltest
