/*
 * Supplies the fixed texts that name the program, its rights and its developers; they are plain
 * constants and depend on no other state.
 */
#include "platform/appinfo.h"

namespace vb::app {

QString ProductName()
{
    return QStringLiteral("Tarno");
}

QString LegalCopyright()
{
    return QStringLiteral("© TARNO-Entwicklergruppe. Alle Rechte vorbehalten.");
}

QString LegalTrademarks()
{
    return QStringLiteral("TARNO-Entwicklergruppe, Berechnung: Balken und Platten auf elastischer "
                          "Bettung, Oberfläche und Datenbank, Dokumentation und Hilfe");
}

} // namespace vb::app
