/*
 * Asks the user whether a project's database that was, or may have been, changed elsewhere is to
 * be replaced by the working copy. changedProject gathers the facts, and askChangedProject turns
 * them into a question in one of two languages and returns the message box's answer. The two text
 * builders are built alike, branch for branch, so a change of meaning in one belongs in the other
 * too. The SaveRoad decides both the wording and the buttons, and these have to agree.
 */
#include "shell/core/changedproject.h"

#include "platform/vb/messages.h"
#include "shell/core/shared.h"

#include <QFileInfo>

namespace shell::core {

using detail::kCrLf;

namespace {

// Joins three parts: what is known of the change, what Yes and No do, and an ending that depends
// on the road.
QString german(const ChangedProject& c, SaveRoad road)
{
    // Empty when the time of the last change is not valid; the bracket with the time is then left
    // out of the sentence.
    const QString when = c.lastChange.isValid() ? c.lastChange.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
    QString t;
    // A change that is certain is stated as a fact; otherwise the text says only that it is not
    // known, even when a time can be shown.
    if (c.known) {
        t = QStringLiteral("Die Datenbank ") + c.database + QStringLiteral(" des Projekts ") + c.projekt
          + QStringLiteral(" wurde seit dem Kopieren der Arbeitskopie von einem anderen Lauf oder Programm geändert")
          + (when.isEmpty() ? QString() : QStringLiteral(" (zuletzt am ") + when + QStringLiteral(")"));
    } else {
        t = QStringLiteral("Ob die Datenbank ") + c.database + QStringLiteral(" des Projekts ") + c.projekt
          + QStringLiteral(" seit dem Kopieren der Arbeitskopie von einem anderen Lauf oder Programm geändert wurde, "
                           "ist nicht bekannt")
          + (when.isEmpty() ? QString() : QStringLiteral(" (zuletzt geändert am ") + when + QStringLiteral(")"));
    }
    // Closes the first sentence and leaves the last one open without a full stop, because each
    // road below ends it in its own way.
    t += QStringLiteral(".") + kCrLf
       + QStringLiteral("Soll sie trotzdem ersetzt werden? Was dort seitdem gespeichert wurde, geht dann verloren.") + kCrLf
       + QStringLiteral("Bei Nein werden ")
       + (road == SaveRoad::StartUp ? QStringLiteral("die bis zum Abbruch vorhandenen Daten")
                                    : QStringLiteral("die Änderungen dieses Laufs"))
       + QStringLiteral(" unter ") + c.aside + QStringLiteral(" aufbewahrt, und das Projekt behält, was dort gespeichert ist");
    // Command and Closing carry on with a semicolon and explain Cancel. StartUp offers no Cancel
    // button, so it leaves the switch and just gets its full stop.
    switch (road) {
    case SaveRoad::Command:
        return t + QStringLiteral("; die Arbeit geht mit dem Projekt weiter, wie es jetzt ist.") + kCrLf
             + QStringLiteral("Abbrechen kehrt zur Arbeit zurück, ohne zu speichern.");
    case SaveRoad::Closing:
        return t + QStringLiteral("; das Programm wird beendet.") + kCrLf
             + QStringLiteral("Abbrechen kehrt zur Arbeit zurück, ohne zu speichern.");
    case SaveRoad::StartUp:
        break;
    }
    return t + QStringLiteral(".");
}

// The English counterpart of german, with the same parts and conditions; the time is written year
// first.
QString english(const ChangedProject& c, SaveRoad road)
{
    const QString when = c.lastChange.isValid() ? c.lastChange.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
    QString t;
    if (c.known) {
        t = QStringLiteral("The database ") + c.database + QStringLiteral(" of project ") + c.projekt
          + QStringLiteral(" was changed by another run or program since the working copy was copied from it")
          + (when.isEmpty() ? QString() : QStringLiteral(" (last change ") + when + QStringLiteral(")"));
    } else {
        t = QStringLiteral("It is not known whether the database ") + c.database + QStringLiteral(" of project ")
          + c.projekt
          + QStringLiteral(" was changed by another run or program since the working copy was copied from it")
          + (when.isEmpty() ? QString() : QStringLiteral(" (last changed ") + when + QStringLiteral(")"));
    }
    // As in the German text, the sentence about No stays open here for the ending chosen by the
    // road.
    t += QStringLiteral(".") + kCrLf
       + QStringLiteral("Do you want to replace it anyway? What was saved there since will be lost.") + kCrLf
       + QStringLiteral("No keeps ")
       + (road == SaveRoad::StartUp ? QStringLiteral("the changes till the interruption")
                                    : QStringLiteral("the changes of this run"))
       + QStringLiteral(" as ") + c.aside + QStringLiteral(", and the project keeps what is stored there");
    switch (road) {
    case SaveRoad::Command:
        return t + QStringLiteral("; work goes on with the project as it is now.") + kCrLf
             + QStringLiteral("Cancel goes back to work without saving.");
    case SaveRoad::Closing:
        return t + QStringLiteral("; the program ends.") + kCrLf
             + QStringLiteral("Cancel goes back to work without saving.");
    case SaveRoad::StartUp:
        break;
    }
    return t + QStringLiteral(".");
}

} // namespace

// Takes the file's time at the moment of the call, so a box shown much later would still name that
// earlier time. Whether the change is certain is the caller's knowledge and is passed through as
// known.
ChangedProject changedProject(const QString& projekt, const QString& database, const QString& aside, bool known)
{
    const QFileInfo now(database);
    // The values follow the order of the members of ChangedProject. A missing file gives a null
    // QDateTime, which the text builders notice as not valid.
    return {projekt, database, aside, known, now.exists() ? now.lastModified() : QDateTime()};
}

int askChangedProject(const ChangedProject& c, SaveRoad road, int sprache, const QString& title, const QString& head)
{
    // Only 1 selects English; any other code gives the German text.
    const QString question = sprache == 1 ? english(c, road) : german(c, road);
    // Return, Escape and a box nobody answers all lose nothing.
    const int buttons = road == SaveRoad::StartUp ? vb::vbYesNo : vb::vbYesNoCancel;
    // The second button is No with both button sets, so Return keeps the stored project. A head,
    // when given, stands on its own line above the question.
    return vb::MsgBox(head.isEmpty() ? question : head + kCrLf + question,
                      buttons + vb::vbExclamation + vb::vbDefaultButton2, title);
}

} // namespace shell::core
