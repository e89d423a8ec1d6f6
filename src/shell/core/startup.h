#pragma once
// The start-up without the window: the warning beep, the language and decimal separator,
// developer or normal mode, the project from the archive's ADMIN row, the checks that end
// the program, and the working copy with its connection. The window's own steps (captions,
// status panels, showing itself, the start screen) run at their places in the same error
// box, through StartupWindow.
#include "shell/core/environment.h"
#include "shell/core/rules.h"
#include "shell/core/runproperties.h"

#include <optional>

namespace shell::core {

// The window's steps of the start-up; each runs as one step of the start-up's error box.
class StartupWindow {
public:
    virtual void englishCaptions() = 0; // only when the language is English
    virtual void projectPanels() = 0;   // status panels 1, 2 and 4 from the run properties
    virtual void datasetStatus() = 0;   // status panel 6 from the working copy
    virtual void showWindow() = 0;
    virtual void startScreen() = 0;

protected:
    ~StartupWindow() = default;
};

struct StartupOutcome {
    enum State {
        Running, // the working copy is open: the program goes on
        Left,    // an error box was answered Cancel
        Ended,   // a fatal box was shown: the program ends at once with status 1
    };
    State state = Left;
    // The working copy of an interrupted run was kept: its changes are offered for saving at
    // the close.
    bool keptCopy = false;

    // nullopt while the program goes on, else its exit status: 1 after a fatal box and after
    // a start-up left by Cancel, which has no working copy to show either.
    std::optional<int> exitStatus() const { return state == Running ? std::nullopt : std::optional<int>(1); }
};

// Runs the start-up, filling run. Its boxes go through the program's message service.
StartupOutcome startUp(const Environment& env, RunProperties& run, StartupWindow& window);

// Status panel 6: the active sets of the working copy (KEN, KOM) in KEN order, as text and
// tooltip. Raises when cnnX is not open or the query fails.
PanelText activeSetsStatus(const store::Session& session);

} // namespace shell::core
