#pragma once
// What a new table accessor takes from the main window: the working-copy connection cnnX,
// the presets connection cnnX_V, the project folder and the program folder. The shell
// keeps it current; tests set it directly.
#include "platform/db/connection.h"

#include <QString>
#include <memory>

namespace store {

struct RunContext {
    std::shared_ptr<db::Connection> cnnX;   // working copy
    std::shared_ptr<db::Connection> cnnX_V; // presets (VORGABE.mdb), unopened in developer mode
    QString PROJEKTSPFAD;                   // project folder
    QString PROJEKT;                        // project (sub-folder)
    QString programFolder;                  // developer mode when it contains "SOURCE"

    bool developerMode() const
    {
        return programFolder.contains(QLatin1String("SOURCE"), Qt::CaseInsensitive);
    }
};

RunContext& runContext();

// Yields to the event loop once through the platform's vb::DoEvents (no user input, so no
// click can close a window that is still being written). Tests may replace it, e.g. to
// count the yields.
void yieldToEventLoop();
using YieldHook = void (*)(void*);
void setYieldHook(YieldHook hook, void* data); // nullptr restores the event loop

} // namespace store
