#pragma once
// What a host assigns to a property of the grid editor: nothing (Empty), one value, or an
// array. Arrays made with Array(...) hold variants; an array declared with a fixed element
// type (Dim a(1) As Integer) is a typed array, which some properties treat differently.
#include "platform/vb/variant.h"

#include <initializer_list>
#include <vector>

namespace input {

using VariantList = std::vector<vb::Variant>;

// A descriptor element compared as a number (a column type, an alignment): Empty reads 0.
double elementNumber(const vb::Variant& v);
// A two-dimensional array, first index the grid row, second the grid column.
using VariantMatrix = std::vector<std::vector<vb::Variant>>;

class FlxValue {
public:
    FlxValue() = default; // Empty
    FlxValue(const vb::Variant& v) : scalar_(v) {}
    FlxValue(const char* s) : scalar_(vb::Variant(s)) {}
    FlxValue(const QString& s) : scalar_(vb::Variant(s)) {}
    // Array(a, b, ...): a zero-based array of variants.
    FlxValue(std::initializer_list<vb::Variant> items) : kind_(Kind::VariantArray), items_(items) {}

    static FlxValue variantArray(VariantList items);
    static FlxValue typedArray(VariantList items);

    bool isEmpty() const { return kind_ == Kind::Scalar && scalar_.isEmpty(); }
    bool isArray() const { return kind_ != Kind::Scalar; }
    bool isVariantArray() const { return kind_ == Kind::VariantArray; }
    const vb::Variant& scalar() const { return scalar_; }
    int ubound() const { return int(items_.size()) - 1; }

    // Element i; an index outside the array raises 9, indexing a scalar raises 13.
    const vb::Variant& at(int i) const;
    vb::Variant& at(int i);
    const VariantList& items() const { return items_; }

    // Makes this a variant array of n Empty elements.
    void resize(int n);

    bool operator==(const FlxValue&) const = default;

private:
    enum class Kind { Scalar, VariantArray, TypedArray };
    Kind kind_ = Kind::Scalar;
    vb::Variant scalar_;
    VariantList items_;
};

} // namespace input
