#pragma once
// The main window's commands around the input form: New, Open, and the command panels 8
// (save the input set) and 9 (discard it). The main window keeps one of these and routes
// its File menu items and status-bar panels 8 and 9 here.
#include "input/form/mainlink.h"
#include "input/form/mdieingabe.h"

#include <QPointer>
#include <cstdint>

namespace input::form {

class InputCommands {
public:
    explicit InputCommands(MainLink& main) : main_(main) {}

    // The open input form, nullptr when none is open.
    mdiEINGABE* form() const { return form_.data(); }

    void mnuNEU_Click();      // an empty form for a new set
    void mnuOEFFNEN_Click();  // the one active set in the form

    // Panel 8: checks the fields, the method and that every point load lies on the beam or
    // plate, chooses the set's ID (a new identifier gets the largest ID + 1, an existing one
    // keeps its ID after the user agreed to overwrite it), writes the set, makes it the only
    // active one and closes the form. Everything it writes happens in one transaction: a
    // failed or refused save leaves the working copy as it was.
    // Returns the saved set's ID, 0 when nothing was saved.
    int32_t saveInput();
    // Panel 9: closes the form without saving. Either way the status bar names the active
    // sets again.
    void discardInput();

    // The open form holds a set that differs from the one it was loaded or opened with.
    bool unsavedInput() const { return form_ && form_->hasUnsavedChanges(); }

    // Runs panels 8 and 9; false for every other panel.
    bool panelClick(int panel);

private:
    mdiEINGABE& showForm();
    // The save itself, under saveInput's error scope; 0 when nothing was saved.
    int32_t writeSet(mdiEINGABE& f, const QString& title);
    // Closes the form, and the main window leaves the editing state; a failed refresh of
    // the status bar is shown in a box titled title.
    void endEditing(const QString& title);

    MainLink& main_;
    QPointer<mdiEINGABE> form_;
};

} // namespace input::form
