#pragma once
// The close sequence without the window: the questions for an unsaved input set and for the
// project's changes, and the restart of the frame program (the close query), then handing the
// ADMIN row back, closing the connections and deleting the working copy (the unload).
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
        bool changed = false;      // the working copy may differ from the project database
        bool inputUnsaved = false; // the input form holds a set that was not saved
        bool backToFrame = false;  // Close (not Quit) was chosen: start the frame program again
        QString title;             // of the questions: the caption of Quit
    };
    // What the windows do for the close query.
    struct Services {
        std::function<bool()> save;      // Save; returns whether changes are still unsaved
        std::function<void()> showInput; // brings the input form to the front
        // Saves the input form's set with all its checks; false when a field was refused,
        // the save was declined or it failed (the form stays open).
        std::function<bool()> saveInput;
    };
    // The close query: returns the cancel flag (non-zero keeps the program running). An
    // unsaved input set is asked for first (Yes saves it, No leaves it to the unload), then
    // the project's changes.
    int queryUnload(const Query& q, const Services& w);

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
