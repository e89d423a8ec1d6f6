#pragma once
// The tagged value of the original runtime and its coercion rules.
// Every conversion that can fail raises vb::RtError with the runtime's number.

#include <QString>
#include <cstdint>
#include <variant>

namespace vb {

enum class VarType { Empty, Null, Boolean, Integer, Long, Single, Double, Date, String };

// A date is days from 30 Dec 1899 00:00, the time of day as the fraction.
struct DateValue {
    double days = 0.0;
    bool operator==(const DateValue&) const = default;
};

class Variant {
public:
    Variant() = default; // Empty
    Variant(bool v) : v_(v) {}
    Variant(int16_t v) : v_(v) {}
    Variant(int32_t v) : v_(v) {}
    Variant(float v) : v_(v) {}
    Variant(double v) : v_(v) {}
    Variant(DateValue v) : v_(v) {}
    Variant(const QString& v) : v_(v) {}
    Variant(const char* v) : v_(QString::fromUtf8(v)) {}

    static Variant null() { Variant r; r.v_ = NullTag{}; return r; }
    static Variant date(double days) { return Variant(DateValue{days}); }
    // A blob that the database holds where the program keeps a value (which it never
    // stores): a String that names it by its size, "BLOB (2 Bytes)", so that a message
    // says what is there; told apart from a text by isBlob.
    static Variant blob(long long bytes);

    VarType type() const { return isBlob() ? VarType::String : static_cast<VarType>(v_.index()); }
    bool isBlob() const { return std::holds_alternative<BlobName>(v_); }
    bool isEmpty() const { return type() == VarType::Empty; }
    bool isNull() const { return type() == VarType::Null; }
    bool isNumeric() const; // Boolean, Integer, Long, Single, Double, Date

    // Raw access without coercion; only valid for the matching type.
    bool asBool() const { return std::get<bool>(v_); }
    int16_t asInteger() const { return std::get<int16_t>(v_); }
    int32_t asLong() const { return std::get<int32_t>(v_); }
    float asSingle() const { return std::get<float>(v_); }
    double asDouble() const { return std::get<double>(v_); }
    DateValue asDate() const { return std::get<DateValue>(v_); }
    const QString& asString() const
    {
        const BlobName* b = std::get_if<BlobName>(&v_);
        return b ? b->name : std::get<QString>(v_);
    }

    // Same type and same value (Empty == Empty, Null == Null).
    bool operator==(const Variant& o) const { return v_ == o.v_; }

private:
    struct EmptyTag { bool operator==(const EmptyTag&) const = default; };
    struct NullTag { bool operator==(const NullTag&) const = default; };
    struct BlobName {
        QString name;
        bool operator==(const BlobName&) const = default;
    };
    // The order of the VarType values, then the blob.
    std::variant<EmptyTag, NullTag, bool, int16_t, int32_t, float, double, DateValue, QString, BlobName> v_;
};

} // namespace vb
