/*
 * Sends each yield to the hook held in two file-wide variables, or to vb::DoEvents when none is
 * set.
 */
#include "store/yield.h"

#include "platform/vb/system.h"

namespace store {

namespace {
YieldHook g_hook = nullptr;
void* g_hookData = nullptr;
}

void yieldToEventLoop()
{
    if (g_hook) {
        g_hook(g_hookData);
        return;
    }
    vb::DoEvents();
}

void setYieldHook(YieldHook hook, void* data)
{
    g_hook = hook;
    g_hookData = data;
}

} // namespace store
