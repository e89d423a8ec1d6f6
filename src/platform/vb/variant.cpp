/*
 * Names a blob by its size and sorts the types that count as numbers.
 */
#include "platform/vb/variant.h"

namespace vb {

Variant Variant::blob(long long bytes)
{
    Variant r;
    const QString unit = bytes == 1 ? QStringLiteral("Byte") : QStringLiteral("Bytes");
    r.v_ = BlobName{QStringLiteral("BLOB (%1 %2)").arg(bytes).arg(unit)};
    return r;
}

bool Variant::isNumeric() const
{
    // The held type decides, not the content: the text "12" is not numeric, nor is a blob, whose
    // type is String.
    switch (type()) {
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Date:
        return true;
    default:
        return false;
    }
}

} // namespace vb
