/*
 * Keeps a stack of Frames for each thread, pushed and popped by CommandScope. The functions below
 * touch only the innermost frame, so a nested command starts clear and its notes vanish with it.
 * Without a frame, notes are dropped and questions answer false.
 */
#include "platform/vb/command.h"

#include <vector>

namespace vb {

namespace {

struct Frame {
    bool boxShown = false;
    std::optional<RtError> ending;
    bool endingShown = false;
};

// Commands nest: a modal dialog's handlers run inside the command that opened it, and end
// on their own.
thread_local std::vector<Frame> frames;

// The pointer must not be kept across a new scope: pushing a frame can move the vector's storage.
Frame* top()
{
    return frames.empty() ? nullptr : &frames.back();
}

} // namespace

CommandScope::CommandScope()
{
    frames.emplace_back();
}

// Pushes nothing: the frame exists already, and only the duty to pop it changes hands.
CommandScope::CommandScope(CommandScope&& other) noexcept
{
    other.owns_ = false;
}

// Pops whatever is on top, so scopes must end in reverse order and on the thread that opened them.
CommandScope::~CommandScope()
{
    if (owns_)
        frames.pop_back();
}

namespace command {

bool active()
{
    return !frames.empty();
}

void noteBox()
{
    if (Frame* f = top())
        f->boxShown = true;
}

bool boxShown()
{
    const Frame* f = top();
    return f && f->boxShown;
}

void end(const RtError& e)
{
    Frame* f = top();
    if (!f)
        throw e;
    // A later error does not replace the first, and the caller then receives the first one instead
    // of e.
    if (!f->ending)
        f->ending = e;
    throw *f->ending;
}

void raiseIfEnded()
{
    if (const Frame* f = top(); f && f->ending)
        throw *f->ending;
}

bool endingShown()
{
    const Frame* f = top();
    return f && f->endingShown;
}

void noteEndingShown()
{
    if (Frame* f = top())
        f->endingShown = true;
}

} // namespace command

} // namespace vb
