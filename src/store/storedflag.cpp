/*
 * Sorts a read value into three cases: Null and Empty give no flag, a text raises a type mismatch
 * that names its place, and everything else goes to CBool, where 0 is False.
 */
#include "store/storedflag.h"

#include "platform/vb/rterror.h"
#include "platform/vb/runtime.h"
#include "store/wholenumber.h"

namespace store {

std::optional<bool> storedFlag(const QString& table, const QString& column, const vb::Variant& read)
{
    if (read.isNull() || read.isEmpty())
        return std::nullopt;
    if (read.type() == vb::VarType::String)
        throw vb::RtError(vb::err::TypeMismatch, table + QLatin1Char('.') + column + QStringLiteral(" = ")
                                                     + storedText(read) + QStringLiteral(" ist keine Zahl"));
    return vb::CBool(read);
}

} // namespace store
