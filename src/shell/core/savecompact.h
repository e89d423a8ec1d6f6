#pragma once
// The Save and Compact commands without the window: the working copy written over the
// project database (with the compaction offer for a large copy), and the working copy
// compacted in place with its report. Their boxes are titled with the caption of the
// command's menu item, which the window passes in.
#include "shell/core/changedproject.h"
#include "shell/core/environment.h"
#include "shell/core/runproperties.h"

#include <functional>

namespace shell::core {

// What a command needs of the window: the title of its boxes and the hourglass pointer,
// switched on by busy() and off when the command returns.
struct CommandWindow {
    QString title;
    std::function<void()> busy;
    // The working copy was taken anew from the project: the window shows what it holds now.
    std::function<void()> takenAnew;
};

// What Save did.
enum class Saved {
    No,        // nothing: it failed (after its box) or was left with Cancel
    Written,   // the project database holds the working copy now
    KeptAside, // the project database was changed since the copy and stays so; the run's
               // changes are kept aside, and on the command's road the working copy is the
               // project as it is now
};

// Save. compact runs Compact when the compaction offer is accepted. A project database that
// another run or program changed since the working copy was copied from it (or last saved over
// it) is replaced only when the user says so; road decides what the question offers. A
// failure shows the error box and leaves the project database as it was.
Saved saveProject(const Environment& env, RunProperties& run, const CommandWindow& window,
                  const std::function<void()>& compact, SaveRoad road = SaveRoad::Command);

// Compact, with its report box; the connection stays open.
void compactWorkingCopy(const RunProperties& run, const CommandWindow& window);

} // namespace shell::core
