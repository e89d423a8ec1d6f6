#pragma once
// What the input form and its commands need of the main window. The main window implements
// this; the form never sees the main window's own class.
#include "store/mainlink.h"
#include "store/session.h"

#include <QString>
#include <memory>

class QWidget;

namespace input::form {

class MainLink : public store::MainLink {
public:
    virtual QString dezimalpunkt() const = 0;   // the locale's decimal separator
    // The main window's session, for the form's table accessors.
    virtual const store::Session& session() const = 0;
    std::shared_ptr<db::Connection> cnnX() const final { return session().cnnX; } // the session's working copy

    // The main window's quit command (Alt+Q) and its status-bar dispatcher (Ctrl+S: 8).
    virtual void quit() = 0;
    virtual void panelClick(int panel) = 0;

    // Status bar: a panel's text (titles of the save command's boxes), panel 6 directly,
    // and the visibility of the command panels.
    virtual QString panelText(int panel) const = 0;
    virtual void setPanel(int panel, const QString& text, const QString& toolTip) = 0;
    virtual void setPanelVisible(int panel, bool visible) = 0;

    // The selection dialog through the Tag protocol: writes the mode, shows the dialog
    // modally and tells whether it answered "OK".
    virtual bool showAuswahl(const QString& mode) = 0;

    // Shows the form as a child window of the main window.
    virtual void showChild(QWidget* form) = 0;
};

} // namespace input::form
