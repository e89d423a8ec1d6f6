#include "input/valuecheck.h"

#include "platform/vb/rterror.h"
#include "platform/vb/runtime.h"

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
    float value = 0;
    try {
        value = vb::CSng(vb::Variant(TXT));
    } catch (const vb::RtError& e) {
        if (!beyondSingleOutOfRange || e.number() != vb::err::Overflow)
            throw;
        return ValueFault::OutOfRange;
    }
    if (value < MIN || value > MAX)
        return ValueFault::OutOfRange;
    if (integer && double(value) != vb::Int(double(value)))
        return ValueFault::NoInteger;
    return ValueFault::None;
}

} // namespace input
