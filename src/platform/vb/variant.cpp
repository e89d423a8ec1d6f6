#include "platform/vb/variant.h"

namespace vb {

bool Variant::isNumeric() const
{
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
