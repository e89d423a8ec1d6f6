#pragma once
// The running program's environment: folder of the executable, system user and locale, the
// KAVELOR settings store, the desktop's programs; endProgram leaves the event loop.
#include "shell/core/environment.h"

namespace shell {

core::Environment systemEnvironment();

} // namespace shell
