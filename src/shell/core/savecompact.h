#pragma once
// The Save and Compact commands without the window: the working copy written over the
// project database (with the compaction offer for a large copy), and the working copy
// compacted in place with its report. Their boxes are titled with the caption of the
// command's menu item, which the window passes in.
#include "shell/core/environment.h"
#include "shell/core/runproperties.h"

#include <functional>

namespace shell::core {

// What a command needs of the window: the title of its boxes and the hourglass pointer,
// switched on by busy() and off when the command returns.
struct CommandWindow {
    QString title;
    std::function<void()> busy;
};

// Save. compact runs Compact when the compaction offer is accepted. Returns true when the
// project database was written; a failure shows the error box and leaves it as it was.
bool saveProject(const Environment& env, const RunProperties& run, const CommandWindow& window,
                 const std::function<void()>& compact);

// Compact, with its report box; the connection stays open.
void compactWorkingCopy(const Environment& env, const RunProperties& run, const CommandWindow& window);

} // namespace shell::core
