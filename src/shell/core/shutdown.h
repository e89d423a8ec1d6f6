#pragma once
// The close sequence without the window: the save question and the restart of the frame
// program (the close query), then handing the ADMIN row back, closing the connections and
// deleting the working copy (the unload).
#include "shell/core/environment.h"
#include "shell/core/runproperties.h"

#include <functional>

namespace shell::core {

// Close modes given to the close query.
enum CloseMode : int { CloseByUser = 0, CloseByProgram = 1, CloseBySession = 2, CloseByTaskManager = 3 };

class Shutdown {
public:
    Shutdown(const Environment& env, RunProperties& run) : env_(env), run_(run) {}

    struct Query {
        int closeMode = CloseByUser;
        bool changed = false;     // the working copy may differ from the project database
        bool backToFrame = false; // Close (not Quit) was chosen: start the frame program again
        QString title;            // of the save question: the caption of Quit
    };
    // The close query: returns the cancel flag (non-zero keeps the program running). save runs
    // Save and returns whether changes are still unsaved.
    int queryUnload(const Query& q, const std::function<bool()>& save);

    // The unload. unloadWindows runs first, as a step of the error box; changed is asked when
    // the working copy is to be deleted (as in Query). A Cancel in the error box leaves the
    // rest, the working copy too. The caller ends the program afterwards.
    void unload(const std::function<void()>& unloadWindows, const std::function<bool()>& changed);

private:
    const Environment& env_;
    RunProperties& run_;
    bool changesDeclined_ = false; // the save question was answered No
};

} // namespace shell::core
