#pragma once
// One command of the user, from its handler's entry to its end. Two things that a step
// learns concern the whole command, not only its own procedure:
// - an error that ends the command (RtError::endsCommand, a database locked by another
//   program): once it was raised, every later database statement of the command raises it
//   again at once instead of waiting out the lock again, and its box is shown only once;
// - that a box was shown: an object that a failed step left unset then leaves its procedure
//   without a box of its own, since error 91 is the consequence and not the cause.
// The boundary of every Qt handler runs a CommandScope; where no command runs (a tool's
// main, a test), the outermost error scope stands for one.
#include "platform/vb/rterror.h"

#include <optional>

namespace vb {

class CommandScope {
public:
    CommandScope();
    ~CommandScope();
    // A moved scope hands its command on: the command ends once, with the new owner.
    CommandScope(CommandScope&& other) noexcept;
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;
    CommandScope& operator=(CommandScope&&) = delete;

private:
    bool owns_ = true;
};

namespace command {

// Whether a command runs on this thread.
bool active();

// A box was shown in the running command / whether one was.
void noteBox();
bool boxShown();

// Records e as the error that ends the running command (the first one stays) and raises it.
[[noreturn]] void end(const RtError& e);
// Raises the error that ended the running command, if one did.
void raiseIfEnded();
// The ending error's box: whether it was shown, and that it now was.
bool endingShown();
void noteEndingShown();

} // namespace command

} // namespace vb
