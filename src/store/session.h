#pragma once
// The session a main window runs: the working-copy connection cnnX, the presets connection
// cnnX_V, the project folder and the program folder. The main window owns it and hands it
// to whatever creates table accessors, drawing engines and pages; tests and tools make
// their own.
#include "platform/db/connection.h"
#include "platform/vb/handle.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace store {

struct Session {
    vb::SharedHandle<db::Connection> cnnX;   // working copy
    vb::SharedHandle<db::Connection> cnnX_V; // presets (VORGABE.mdb), unopened in developer mode
    QString PROJEKTSPFAD;                   // project folder
    QString PROJEKT;                        // project (sub-folder)
    QString programFolder;                  // developer mode when it contains "SOURCE"

    bool developerMode() const
    {
        return programFolder.contains(QLatin1String("SOURCE"), Qt::CaseInsensitive);
    }

    // The ID of the first active input set on the working copy; 0 when there is none or no
    // working copy is open. A failing query raises.
    int32_t activeSet() const;
};

} // namespace store
