#include "input/form/wertpruefung.h"
#include "input/valuecheck.h"

#include "platform/messages.h"
#include "platform/vb/rterror.h"
#include "platform/vb/runtime.h"

#include <cmath>

namespace inputform {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

void say(int sprache, const char* en, const char* de, int style, const QString& title)
{
    if (sprache == 1)
        vb::MsgBox(QString::fromUtf8(en), style, title);
    else if (sprache == 3)
        vb::MsgBox(QString::fromUtf8(de), style, title);
}

} // namespace

bool WERTPRUEFUNG(QString& TXT, float MIN, float MAX, bool integer, bool date, const QString& TITLE,
                  int sprache)
{
    // A number beyond a Single lies beyond every limit: the range message, not an overflow.
    switch (input::checkValue(TXT, MIN, MAX, integer, date, true)) {
    case input::ValueFault::None:
        return true;
    case input::ValueFault::NoDate:
        say(sprache, "Type of value is neither date nor time!",
            "Eingegeber Wert ist kein gültiges Datums- oder Zeitformat!", vb::vbExclamation, TITLE);
        break;
    case input::ValueFault::NoNumber:
        say(sprache, "Type of value is not numeric!", "Eingegeber Wert ist kein gültiges Zahlenformat!",
            vb::vbOKOnly, TITLE);
        break;
    case input::ValueFault::OutOfRange: {
        const QString limits = kCrLf + QStringLiteral("Minimum: ") + vb::CStr(vb::Variant(MIN))
                               + QStringLiteral(", Maximum: ") + vb::CStr(vb::Variant(MAX));
        if (sprache == 1)
            vb::MsgBox(QStringLiteral("Numeric value out of preset limits:") + limits, vb::vbOKOnly, TITLE);
        else if (sprache == 3)
            vb::MsgBox(QStringLiteral("Zahlenwert außerhalb der vorgegeben Schranken:") + limits, vb::vbOKOnly,
                       TITLE);
        break;
    }
    case input::ValueFault::NoInteger:
        say(sprache, "Type of value is not an integer!", "Eingegeber Wert ist keine ganze Zahl!", vb::vbOKOnly,
            TITLE);
        break;
    }
    return false;
}

} // namespace inputform
