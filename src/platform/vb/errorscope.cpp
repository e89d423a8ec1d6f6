#include "platform/vb/errorscope.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace vb {

namespace {

// Steps of work owners that are running on this thread.
thread_local int ownersRunning = 0;

struct OwnerRunning {
    explicit OwnerRunning(bool owner) : owner_(owner) { ownersRunning += owner_ ? 1 : 0; }
    ~OwnerRunning() { ownersRunning -= owner_ ? 1 : 0; }
    OwnerRunning(const OwnerRunning&) = delete;
    OwnerRunning& operator=(const OwnerRunning&) = delete;
    bool owner_;
};

} // namespace

ErrorScope::ErrorScope(QString prefix, QString title, int icon, MessageService* service)
    : prefix_(std::move(prefix)), title_(std::move(title)), icon_(icon), service_(service)
{
    if (!command::active())
        command_.emplace();
}

QString ErrorScope::boxText(const QString& prefix, const RtError& e)
{
    return prefix + QString::number(e.number()) + QStringLiteral("\r\n") + e.description();
}

ErrorScope& ErrorScope::okOnly()
{
    okOnly_ = true;
    return *this;
}

ErrorScope& ErrorScope::silentOn(std::initializer_list<int> numbers)
{
    silent_.insert(silent_.end(), numbers.begin(), numbers.end());
    return *this;
}

ErrorScope& ErrorScope::beforeBox(std::function<void()> f)
{
    beforeBox_ = std::move(f);
    return *this;
}

ErrorScope& ErrorScope::fixedText(QString text)
{
    fixedText_ = std::move(text);
    return *this;
}

ErrorScope& ErrorScope::ownsWork()
{
    ownsWork_ = true;
    return *this;
}

bool ErrorScope::report(const RtError& e)
{
    last_ = e;
    const bool ending = e.endsCommand();
    if (ending && command::endingShown())
        throw e;
    if (beforeBox_)
        beforeBox_();
    MessageService& boxes = service_ ? *service_ : messages();
    // The cause that ends the command is shown whatever text the procedure gives its boxes.
    const QString text = fixedText_ && !ending ? *fixedText_ : boxText(prefix_, e);
    // OK cannot go on after an error that ends the command: the box offers OK alone.
    const int answer = boxes.msgBox(text, (okOnly_ || ending ? vbOKOnly : vbOKCancel) | icon_, title_);
    command::noteBox();
    if (ending) {
        command::noteEndingShown();
        throw e;
    }
    return !okOnly_ && answer == vbOK;
}

void ErrorScope::show(const RtError& e)
{
    // The answer changes nothing: the caller ends the procedure either way.
    [[maybe_unused]] const bool ok = report(e);
}

RtError ErrorScope::toRtError(std::exception_ptr p)
{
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
    return test([&] {
        f();
        return true;
    });
}

bool ErrorScope::test(const std::function<bool()>& cond)
{
    if (left_)
        return false;
    const OwnerRunning running(ownsWork_);
    try {
        return cond();
    } catch (...) {
        const RtError e = toRtError(std::current_exception());
        const bool endsWork = e.reach() == Reach::Work;
        if (endsWork && !ownsWork_ && ownersRunning > 0)
            throw; // the owner of the work boxes it
        ++errors_;
        if (e.endsCommand()) {
            left_ = true;
            [[maybe_unused]] const bool ok = report(e); // raises it on
        }
        if (endsWork && ownsWork_) {
            show(e);
            left_ = true;
            return false;
        }
        // An object that a failed step left unset: its failure was shown already.
        if (e.number() == err::ObjectVariable && command::boxShown()) {
            left_ = true;
            return false;
        }
        const bool silent = std::find(silent_.begin(), silent_.end(), e.number()) != silent_.end();
        if (silent || !report(e)) {
            left_ = true;
            return false;
        }
        // The runtime resumes inside the guarded block.
        return true;
    }
}

bool ErrorScope::run(std::initializer_list<std::function<void()>> steps)
{
    for (const auto& s : steps)
        if (!step(s))
            return false;
    return true;
}

} // namespace vb
