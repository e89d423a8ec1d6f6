#pragma once
// An object variable: it owns its object, or is Nothing. Using a Nothing, through -> or *,
// raises error 91 as the runtime did, so a step that goes on after the step that should
// have set it failed cannot reach a null object.
#include "platform/vb/rterror.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace vb {

template <class T, class Owner = std::unique_ptr<T>>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(Owner p) : p_(std::move(p)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(std::unique_ptr<U> p) : p_(std::move(p))
    {
    }

    Handle& operator=(Owner p)
    {
        p_ = std::move(p);
        return *this;
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle& operator=(std::unique_ptr<U> p)
    {
        p_ = std::move(p);
        return *this;
    }
    Handle& operator=(std::nullptr_t)
    {
        p_.reset();
        return *this;
    }

    T* operator->() const { return &object(p_); }
    T& operator*() const { return object(p_); }

    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(std::nullptr_t) const { return p_ == nullptr; }
    bool operator==(const Handle& other) const { return p_ == other.p_; }

    // The object or nullptr, for callers that test before they use.
    T* get() const { return p_.get(); }
    void reset() { p_.reset(); }
    // The owner itself, to share or hand over.
    const Owner& owner() const { return p_; }
    operator const Owner&() const { return p_; }
    Owner release() { return std::move(p_); }

private:
    Owner p_;
};

// An object variable that shares its object (a connection that several owners hold).
template <class T>
using SharedHandle = Handle<T, std::shared_ptr<T>>;

} // namespace vb
