/*
 * Builds and reads descriptor values that hold either one scalar or an array; the kind set here
 * decides whether at() may index them.
 */
#include "input/flxvalue.h"

#include "platform/vb/rterror.h"
#include "platform/vb/runtime.h"

namespace input {

double elementNumber(const vb::Variant& v) { return v.isEmpty() ? 0.0 : vb::CDbl(v); }

FlxValue FlxValue::variantArray(VariantList items)
{
    FlxValue v;
    v.kind_ = Kind::VariantArray;
    v.items_ = std::move(items);
    return v;
}

FlxValue FlxValue::typedArray(VariantList items)
{
    FlxValue v;
    v.kind_ = Kind::TypedArray;
    v.items_ = std::move(items);
    return v;
}

const vb::Variant& FlxValue::at(int i) const
{
    if (!isArray())
        vb::raise(vb::err::TypeMismatch);
    if (i < 0 || i >= int(items_.size()))
        vb::raise(vb::err::Subscript);
    return items_[size_t(i)];
}

vb::Variant& FlxValue::at(int i)
{
    // The const overload does the checks; the cast is sound because this object is not const here.
    return const_cast<vb::Variant&>(static_cast<const FlxValue&>(*this).at(i));
}

void FlxValue::resize(int n)
{
    kind_ = Kind::VariantArray;
    scalar_ = vb::Variant();
    // Old elements are dropped, and a negative n gives an empty array.
    items_.assign(size_t(std::max(0, n)), vb::Variant());
}

} // namespace input
