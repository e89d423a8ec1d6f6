#pragma once
// The runtime error number a call raises; 0 when it returns normally.
#include "platform/vb/rterror.h"

#include <functional>

namespace testsupport {

inline int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vb::RtError& e) {
        return e.number();
    }
    return 0;
}

} // namespace testsupport
