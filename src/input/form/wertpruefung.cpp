#include "input/form/wertpruefung.h"
#include "input/valuecheck.h"

#include "platform/vb/messages.h"

namespace input::form {

bool WERTPRUEFUNG(QString& TXT, float MIN, float MAX, bool integer, bool date, const QString& TITLE,
                  int sprache)
{
    // A number beyond a Single lies beyond every limit: the range message, not an overflow.
    const input::ValueFault fault = input::checkValue(TXT, MIN, MAX, integer, date, true);
    if (fault == input::ValueFault::None)
        return true;
    if (const auto m = input::faultMessage(fault, MIN, MAX, sprache))
        vb::MsgBox(m->text, m->style, TITLE);
    return false;
}

} // namespace input::form
