#pragma once
// What the input-set dialogs and the input form alike need of the main window.
// In store, beside the Session: both build on store, and the link needs no widget.
#include "platform/vb/rterror.h"

#include <QString>
#include <memory>

namespace db { class Connection; }

namespace store {

class MainLink {
public:
    virtual ~MainLink() = default;

    virtual int sprache() const = 0;                         // 1 English, 3 German
    virtual std::shared_ptr<db::Connection> cnnX() const = 0; // the working copy

    virtual void datensatzStatus() = 0; // refresh status panel 6 from the working copy
    virtual void setBoGeaendert(bool changed) = 0;

    // mnuDATEI, mnuAUSWERTEN and mnuEXTRAS together.
    virtual void setMainMenusEnabled(bool enabled) = 0;
    // Current caption of a menu item by name ("mnuAUSWAHL", "mnuNEU"), ampersand included.
    virtual QString menuCaption(const QString& name) const = 0;

    // The working copy; raises error 91 when the main window has none.
    db::Connection& workingCopy() const
    {
        const auto c = cnnX();
        return vb::object(c);
    }
};

} // namespace store
