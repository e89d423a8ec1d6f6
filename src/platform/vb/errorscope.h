#pragma once
// The error boxes of the program's procedures: a procedure runs step by step; when a
// step raises RtError the box "prefix + number + CR LF + description" is shown with OK
// and Cancel. OK goes on with the next step, Cancel leaves the procedure.
//
// Two errors do not follow OK: one that ends the command (RtError::endsCommand) shows its
// box once and leaves every procedure up to the command's end; and error 91, an object that
// a failed step left unset, leaves the procedure without a box once the command has shown a
// box, so that the cause is shown and not a chain of its consequences (see command.h).
//
// step(), test() and report() say whether the procedure goes on: their results must be
// read. run() is for steps whose outcome the caller leaves to the scope: once the
// procedure was left every later step is skipped anyway, and left() tells afterwards.
#include "platform/vb/command.h"
#include "platform/vb/messages.h"
#include "platform/vb/rterror.h"

#include <QString>
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <vector>

namespace vb {

class ErrorScope {
public:
    // prefix as the procedure spells it, e.g. "Laufzeit-Fehler: " or "Laufzeit-Error ".
    // The boxes go to service, or to the program's message service when it is null.
    ErrorScope(QString prefix, QString title, int icon = vbExclamation, MessageService* service = nullptr);
    ErrorScope(ErrorScope&&) = default;
    ErrorScope(const ErrorScope&) = delete;
    ErrorScope& operator=(const ErrorScope&) = delete;

    // The box offers OK only, and an error leaves the procedure.
    ErrorScope& okOnly();
    // Errors with these numbers leave the procedure without a box.
    ErrorScope& silentOn(std::initializer_list<int> numbers);
    // Runs before each box, e.g. to give back the normal pointer.
    ErrorScope& beforeBox(std::function<void()> f);
    // Every box shows text instead of the error's number and description, but for an error
    // that ends the command.
    ErrorScope& fixedText(QString text);
    // An error of Reach::Work raised in a step, or in any scope nested in it, ends here: one
    // box, then the procedure is left. Where no owner runs it is an ordinary error.
    ErrorScope& ownsWork();

    // Runs one step unless the procedure was left. Returns false once the procedure
    // must be left (this or an earlier step answered Cancel).
    [[nodiscard]] bool step(const std::function<void()>& f);

    // A guarded test: returns the condition; when evaluating it raised and the box was
    // answered OK, the statements it guards run (returns true), as the runtime did.
    // Returns false after Cancel, and left() is then true.
    [[nodiscard]] bool test(const std::function<bool()>& cond);

    // A step that gives back a value: nothing when it raised or the procedure was left.
    template <class F>
    [[nodiscard]] std::optional<std::invoke_result_t<F&>> value(F f)
    {
        std::optional<std::invoke_result_t<F&>> r;
        run([&] { r.emplace(f()); });
        return r;
    }

    // Runs the steps in order until one is cancelled; false when left. The result may be
    // ignored: the scope skips every later step itself.
    bool run(std::initializer_list<std::function<void()>> steps);
    bool run(const std::function<void()>& f) { return step(f); }

    bool left() const { return left_; }
    bool failed() const { return errors_ > 0; } // any step raised
    int errors() const { return errors_; }
    // The error of the last box this scope showed.
    const std::optional<RtError>& lastError() const { return last_; }

    // Shows the box for e; returns true when answered OK (never with an OK-only box). An
    // error that ends the command is raised again after its box, which comes only once.
    [[nodiscard]] bool report(const RtError& e);
    // Shows the box for e where the answer changes nothing: the procedure ends here.
    void show(const RtError& e);

    // The error a step raised, as an RtError: RtError itself, std::out_of_range as 9,
    // std::bad_alloc as 7, any other std::exception as 5 (no C++ error escapes a step).
    static RtError toRtError(std::exception_ptr p);

    static QString boxText(const QString& prefix, const RtError& e);

private:
    QString prefix_;
    QString title_;
    int icon_;
    MessageService* service_;
    bool okOnly_ = false;
    std::vector<int> silent_;
    std::function<void()> beforeBox_;
    std::optional<QString> fixedText_;
    bool ownsWork_ = false;
    bool left_ = false;
    int errors_ = 0;
    std::optional<RtError> last_;
    std::optional<CommandScope> command_; // where no command runs, this procedure is one
};

} // namespace vb
