#pragma once
// The question a save asks when the project database is no longer the one the working copy
// was copied from: another run saved over it, a tool wrote into it, it was made anew. Yes
// replaces it all the same; No, the default, keeps the changes aside as a project database of
// their own and the project as it now is; Cancel goes back to work where the road allows it.
#include <QDateTime>
#include <QString>

namespace shell::core {

// Where the save was asked for: it decides what No and Cancel do.
enum class SaveRoad {
    Command, // Save: after No the run goes on with the project as it now is
    Closing, // Yes to the save question at Close and Quit: after No the program ends
    StartUp, // the changes of an interrupted run, at the next start: no Cancel
};

struct ChangedProject {
    QString projekt;
    QString database;     // its path
    QString aside;        // where No keeps the changes
    bool known = true;    // false: what the database was when it was copied is not known
    QDateTime lastChange; // of the database now; invalid when not known
};

// The facts of the database at path as it is now.
ChangedProject changedProject(const QString& projekt, const QString& database, const QString& aside, bool known);

// Asks, with head (and a line break) before the question when it is not empty; returns
// vbYes, vbNo or vbCancel.
int askChangedProject(const ChangedProject& c, SaveRoad road, int sprache, const QString& title,
                      const QString& head = QString());

} // namespace shell::core
