#pragma once
// Yields to the event loop once through the platform's vb::DoEvents (no user input, so no
// click can close a window that is still being written). Tests may replace it, e.g. to
// count the yields.

namespace store {

void yieldToEventLoop();
using YieldHook = void (*)(void*);
void setYieldHook(YieldHook hook, void* data); // nullptr restores the event loop

} // namespace store
