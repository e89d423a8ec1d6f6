#include "platform/vb/rterror.h"

namespace vb {

QString RtError::standardDescription(int number)
{
    switch (number) {
    case 0: return QString(); // no error
    case 5: return QStringLiteral("Unzulässiger Prozeduraufruf oder unzulässiges Argument");
    case 6: return QStringLiteral("Überlauf");
    case 7: return QStringLiteral("Nicht genügend Speicher");
    case 9: return QStringLiteral("Index außerhalb des gültigen Bereichs");
    case 11: return QStringLiteral("Division durch Null");
    case 13: return QStringLiteral("Typen unverträglich");
    case 3: return QStringLiteral("Return ohne GoSub");
    case 10: return QStringLiteral("Datenfeld ist unveränderlich oder momentan gesperrt");
    case 28: return QStringLiteral("Nicht genügend Stapelspeicher");
    case 35: return QStringLiteral("Sub oder Function nicht definiert");
    case 52: return QStringLiteral("Dateiname oder -nummer falsch");
    case 53: return QStringLiteral("Datei nicht gefunden");
    case 55: return QStringLiteral("Datei bereits geöffnet");
    case 61: return QStringLiteral("Datenträger voll");
    case 62: return QStringLiteral("Einlesen hinter Dateiende");
    case 67: return QStringLiteral("Zu viele Dateien");
    case 68: return QStringLiteral("Gerät nicht verfügbar");
    case 58: return QStringLiteral("Datei existiert bereits");
    case 70: return QStringLiteral("Zugriff verweigert");
    case 71: return QStringLiteral("Datenträger nicht bereit");
    case 75: return QStringLiteral("Fehler beim Zugriff auf Pfad/Datei");
    case 76: return QStringLiteral("Pfad nicht gefunden");
    case 91: return QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt");
    case 94: return QStringLiteral("Unzulässige Verwendung von Null");
    case 380: return QStringLiteral("Unzulässiger Eigenschaftswert");
    case 424: return QStringLiteral("Objekt erforderlich");
    case 429: return QStringLiteral("Objekterstellung durch ActiveX-Komponente nicht möglich");
    case 438: return QStringLiteral("Objekt unterstützt diese Eigenschaft oder Methode nicht");
    case 481: return QStringLiteral("Ungültiges Bild");
    case 482: return QStringLiteral("Druckerfehler");
    default: return QStringLiteral("Anwendungs- oder objektdefinierter Fehler");
    }
}

RtError::RtError(int number, QString description)
    : number_(number), description_(std::move(description)),
      what_(QString::number(number).toStdString() + " " + description_.toStdString())
{
}

RtError::RtError(int number) : RtError(number, standardDescription(number)) {}

void raise(int number) { throw RtError(number); }
void raise(int number, const QString& description) { throw RtError(number, description); }

} // namespace vb
