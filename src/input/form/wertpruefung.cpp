#include "input/form/wertpruefung.h"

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
    TXT = vb::Trim(TXT);
    if (TXT.isEmpty())
        return true;
    if (date) {
        if (vb::IsDate(vb::Variant(TXT)))
            return true;
        say(sprache, "Type of value is neither date nor time!",
            "Eingegeber Wert ist kein gültiges Datums- oder Zeitformat!", vb::vbExclamation, TITLE);
        return false;
    }
    if (!vb::IsNumeric(vb::Variant(TXT))) {
        say(sprache, "Type of value is not numeric!", "Eingegeber Wert ist kein gültiges Zahlenformat!",
            vb::vbOKOnly, TITLE);
        return false;
    }
    // A number beyond a Single lies beyond every limit: the range message, not an overflow.
    float value = 0;
    bool beyond = false;
    try {
        value = vb::CSng(vb::Variant(TXT));
    } catch (const vb::RtError& e) {
        if (e.number() != vb::err::Overflow)
            throw;
        beyond = true;
    }
    if (beyond || value < MIN || value > MAX) {
        const QString limits = kCrLf + QStringLiteral("Minimum: ") + vb::CStr(vb::Variant(MIN))
                               + QStringLiteral(", Maximum: ") + vb::CStr(vb::Variant(MAX));
        if (sprache == 1)
            vb::MsgBox(QStringLiteral("Numeric value out of preset limits:") + limits, vb::vbOKOnly, TITLE);
        else if (sprache == 3)
            vb::MsgBox(QStringLiteral("Zahlenwert außerhalb der vorgegeben Schranken:") + limits, vb::vbOKOnly,
                       TITLE);
        return false;
    }
    if (integer && double(value) != vb::Int(double(value))) {
        say(sprache, "Type of value is not an integer!", "Eingegeber Wert ist keine ganze Zahl!", vb::vbOKOnly,
            TITLE);
        return false;
    }
    return true;
}

} // namespace inputform
