/*
 * Tests an entered text in stages and words the fault that comes out. checkValue rewrites the
 * caller's text trimmed, then lets each test rely on the ones before it: numeric first,
 * convertible to Single next, limits and wholeness last. The fault it returns goes, with the same
 * limits, into faultMessage for the form wording or gridFaultMessage for the grid wording.
 */
#include "input/valuecheck.h"

#include "platform/vb/rterror.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"
#include "store/inputcheck.h"

namespace input {

ValueFault checkValue(QString& TXT, float MIN, float MAX, bool integer, bool date,
                      bool beyondSingleOutOfRange)
{
    TXT = vb::Trim(TXT);
    if (TXT.isEmpty())
        return ValueFault::None;
    if (date)
        return vb::IsDate(vb::Variant(TXT)) ? ValueFault::None : ValueFault::NoDate;
    if (!vb::IsNumeric(vb::Variant(TXT)))
        return ValueFault::NoNumber;
    // Being numeric does not mean fitting a Single: 1E39 exceeds its maximum of about 3.4E38, so
    // the conversion raises overflow although the text is a number.
    float value = 0;
    try {
        value = vb::CSng(vb::Variant(TXT));
    } catch (const vb::RtError& e) {
        // Only overflow may turn into a range fault, and only on request; any other runtime error
        // goes on to the caller.
        if (!beyondSingleOutOfRange || e.number() != vb::err::Overflow)
            throw;
        return ValueFault::OutOfRange;
    }
    // The test the stored input is held to as well: one rule for what is typed and stored.
    switch (store::checkNumber(value, store::Limits{MIN, MAX, integer})) {
    case store::NumberFault::None:
        return ValueFault::None;
    case store::NumberFault::OutOfRange:
        return ValueFault::OutOfRange;
    case store::NumberFault::NoInteger:
        return ValueFault::NoInteger;
    }
    return ValueFault::None;
}

std::optional<FaultMessage> faultMessage(ValueFault fault, float MIN, float MAX, int sprache)
{
    // An empty result does not prove that the value passed: an unknown language code gives it for
    // a real fault too.
    if (sprache != 1 && sprache != 3)
        return std::nullopt;
    const bool en = sprache == 1;
    auto say = [&](const char* english, const char* german, int style) {
        return FaultMessage{QString::fromUtf8(en ? english : german), style};
    };
    switch (fault) {
    case ValueFault::None:
        return std::nullopt;
    case ValueFault::NoDate:
        return say("Type of value is neither date nor time!",
                   "Eingegeber Wert ist kein gültiges Datums- oder Zeitformat!", vb::vbExclamation);
    case ValueFault::NoNumber:
        return say("Type of value is not numeric!", "Eingegeber Wert ist kein gültiges Zahlenformat!", vb::vbOKOnly);
    case ValueFault::OutOfRange: {
        FaultMessage m = say("Numeric value out of preset limits:", "Zahlenwert außerhalb der vorgegeben Schranken:",
                             vb::vbOKOnly);
        // The limits go on a second line of the box: 0 and 10 give "Minimum: 0, Maximum: 10".
        m.text += QStringLiteral("\r\nMinimum: ") + vb::CStr(vb::Variant(MIN)) + QStringLiteral(", Maximum: ")
                  + vb::CStr(vb::Variant(MAX));
        return m;
    }
    case ValueFault::NoInteger:
        return say("Type of value is not an integer!", "Eingegeber Wert ist keine ganze Zahl!", vb::vbOKOnly);
    }
    return std::nullopt;
}

std::optional<FaultMessage> gridFaultMessage(ValueFault fault, float MIN, float MAX)
{
    // The language is fixed at 3, so the language test cannot swallow a fault here.
    auto m = faultMessage(fault, MIN, MAX, 3);
    if (m)
        m->style = vb::vbExclamation;
    return m;
}

} // namespace input
