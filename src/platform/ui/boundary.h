#pragma once
// The outer edge of every Qt entry point (slot, connected lambda, event override, timer
// callback). An exception that unwound through Qt's frames would end the program, so
// whatever escapes the handler ends here as a box instead: "Laufzeit-Fehler: " + number
// + CR LF + description, OK only, titled "TARNO". Numbers and descriptions are those of
// the procedures' own error scopes (RtError as it is, out of range 9, no memory 7, anything
// else 5). Nothing is rethrown. The handler is one command of the user: an error that ended
// it and was shown already ends here without a second box (platform/vb/command.h).
#include "platform/vb/command.h"
#include "platform/vb/rterror.h"

#include <QString>
#include <concepts>
#include <exception>
#include <utility>

namespace ui {

// The box text for the error in p.
QString boundaryText(std::exception_ptr p);

// Shows the box for p; where names the entry point for the error output only.
void reportAtBoundary(const char* where, std::exception_ptr p) noexcept;

// Runs f; returns true when it returned normally, false when it raised (the box was shown).
template <class F>
bool guarded(const char* where, F&& f) noexcept
{
    vb::CommandScope command;
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        reportAtBoundary(where, std::current_exception());
        return false;
    }
}

// A callable that runs f under guarded(); for connect(), QTimer::singleShot and
// QMetaObject::invokeMethod.
template <class F>
auto guard(const char* where, F f)
{
    // Constrained, so that connect() passes only the arguments f takes.
    return [where, f = std::move(f)](auto&&... args) mutable
               requires std::invocable<F&, decltype(args)...>
    {
        guarded(where, [&] { f(std::forward<decltype(args)>(args)...); });
    };
}

} // namespace ui
