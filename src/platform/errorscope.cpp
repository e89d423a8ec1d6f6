/*
 * Runs pieces of code under an error handler that asks the user: an exception becomes an RtError,
 * is shown in a box, and OK goes on while Cancel leaves. Leaving sets left_, after which step(),
 * test() and run() execute nothing more.
 */
#include "platform/errorscope.h"

#include <new>
#include <stdexcept>

namespace vb {

ErrorScope::ErrorScope(QString prefix, QString title, int icon, MessageService* service)
    : prefix_(std::move(prefix)), title_(std::move(title)), icon_(icon), service_(service)
{
}

QString ErrorScope::boxText(const QString& prefix, const RtError& e)
{
    return prefix + QString::number(e.number()) + QStringLiteral("\r\n") + e.description();
}

bool ErrorScope::report(const RtError& e)
{
    last_ = e;
    MessageService& boxes = service_ ? *service_ : messages();
    return boxes.msgBox(boxText(prefix_, e), vbOKCancel | icon_, title_) == vbOK;
}

RtError ErrorScope::toRtError(std::exception_ptr p)
{
    // Rethrown so that the catch clauses can sort it by type; whatever they do not know becomes
    // InvalidCall.
    try {
        std::rethrow_exception(p);
    } catch (const RtError& e) {
        return e;
    } catch (const std::out_of_range&) {
        return RtError(err::Subscript);
    } catch (const std::bad_alloc&) {
        return RtError(err::OutOfMemory);
    } catch (...) {
        return RtError(err::InvalidCall);
    }
}

bool ErrorScope::step(const std::function<void()>& f)
{
    // The wrapper returns true, so false from step() means that the scope was left, now or
    // earlier.
    return test([&] {
        f();
        return true;
    });
}

bool ErrorScope::test(const std::function<bool()>& cond)
{
    if (left_)
        return false;
    try {
        return cond();
    } catch (...) {
        // Counted before the box, whatever the answer.
        ++errors_;
        if (!report(toRtError(std::current_exception()))) {
            left_ = true;
            return false;
        }
        // The runtime resumes inside the guarded block.
        return true;
    }
}

bool ErrorScope::run(std::initializer_list<std::function<void()>> steps)
{
    // A step that failed but was answered with OK does not end the run; Cancel does, and the
    // remaining steps are skipped.
    for (const auto& s : steps)
        if (!step(s))
            return false;
    return true;
}

} // namespace vb
