/*
 * Keeps the process-wide run context, created on first use, and lets long writes yield to Qt's
 * event loop or, when one is set, to a hook instead.
 */
#include "store/context.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace store {

RunContext& runContext()
{
    static RunContext context;
    return context;
}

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
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void setYieldHook(YieldHook hook, void* data)
{
    g_hook = hook;
    g_hookData = data;
}

} // namespace store
