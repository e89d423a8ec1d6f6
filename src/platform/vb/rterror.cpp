/*
 * Supplies the wording of numbered run-time errors and throws them. raise builds an RtError;
 * without a text of its own, the error takes boxDescription, which in an English run answers a few
 * file errors itself and leaves the rest to standardDescription. The language is read when the
 * error is built, so an error already thrown keeps its wording.
 */
#include "platform/vb/rterror.h"

#include "platform/vb/messages.h"

namespace vb {

// Looks the number up regardless of the box language. A number without a case, such as 3021, gets
// the general text of the default branch, so only number 0 yields an empty string.
QString RtError::standardDescription(int number)
{
    switch (number) {
    case err::NoNumber: return QString(); // no error
    case err::InvalidCall: return QStringLiteral("Unzulässiger Prozeduraufruf oder unzulässiges Argument");
    case err::Overflow: return QStringLiteral("Überlauf");
    case err::OutOfMemory: return QStringLiteral("Nicht genügend Speicher");
    case err::Subscript: return QStringLiteral("Index außerhalb des gültigen Bereichs");
    case err::DivisionByZero: return QStringLiteral("Division durch Null");
    case err::TypeMismatch: return QStringLiteral("Typen unverträglich");
    case 3: return QStringLiteral("Return ohne GoSub");
    case 10: return QStringLiteral("Datenfeld ist unveränderlich oder momentan gesperrt");
    case 28: return QStringLiteral("Nicht genügend Stapelspeicher");
    case 35: return QStringLiteral("Sub oder Function nicht definiert");
    case 52: return QStringLiteral("Dateiname oder -nummer falsch");
    case err::FileNotFound: return QStringLiteral("Datei nicht gefunden");
    case 55: return QStringLiteral("Datei bereits geöffnet");
    case err::DiskFull: return QStringLiteral("Datenträger voll");
    case err::PastEndOfFile: return QStringLiteral("Einlesen hinter Dateiende");
    case 67: return QStringLiteral("Zu viele Dateien");
    case 68: return QStringLiteral("Gerät nicht verfügbar");
    case err::FileExists: return QStringLiteral("Datei existiert bereits");
    case err::PermissionDenied: return QStringLiteral("Zugriff verweigert");
    case 71: return QStringLiteral("Datenträger nicht bereit");
    case err::PathFileAccess: return QStringLiteral("Fehler beim Zugriff auf Pfad/Datei");
    case err::PathNotFound: return QStringLiteral("Pfad nicht gefunden");
    case err::ObjectVariable: return QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt");
    case err::InvalidNull: return QStringLiteral("Unzulässige Verwendung von Null");
    case err::InvalidProperty: return QStringLiteral("Unzulässiger Eigenschaftswert");
    case err::ObjectRequired: return QStringLiteral("Objekt erforderlich");
    case err::CannotCreateObject: return QStringLiteral("Objekterstellung durch ActiveX-Komponente nicht möglich");
    case err::NoSuchMember: return QStringLiteral("Objekt unterstützt diese Eigenschaft oder Methode nicht");
    case 481: return QStringLiteral("Ungültiges Bild");
    case err::PrinterError: return QStringLiteral("Druckerfehler");
    default: return QStringLiteral("Anwendungs- oder objektdefinierter Fehler");
    }
}

QString RtError::boxDescription(int number)
{
    // The default branch leaves just the inner switch, so a number without an English text, say
    // 13, goes on to the German one below.
    if (messageLanguage() == 1) {
        switch (number) {
        case err::FileNotFound: return QStringLiteral("File not found");
        case err::FileExists: return QStringLiteral("File already exists");
        case err::DiskFull: return QStringLiteral("Disk full");
        case err::PermissionDenied: return QStringLiteral("Permission denied");
        case err::PathFileAccess: return QStringLiteral("Path/File access error");
        case err::PathNotFound: return QStringLiteral("Path not found");
        default: break;
        }
    }
    return standardDescription(number);
}

// The parameter is moved into description_, so what_ has to read the member and not the parameter.
// That works because number_, description_ and what_ are declared in this order; members are
// initialised in declaration order, whatever the list here says.
RtError::RtError(int number, QString description)
    : number_(number), description_(std::move(description)),
      what_(QString::number(number).toStdString() + " " + description_.toStdString())
{
}

RtError::RtError(int number) : RtError(number, boxDescription(number)) {}

// The error starts with Reach::Step; code that needs a wider reach throws a copy made by reaching
// instead.
void raise(int number) { throw RtError(number); }
void raise(int number, const QString& description) { throw RtError(number, description); }

} // namespace vb
