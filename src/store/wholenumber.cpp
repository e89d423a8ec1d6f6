/*
 * Turns stored values into whole numbers or into errors that name table, column and value.
 * wholeNumber decides what counts as whole and reports the rest as nullopt; keyOrNull and
 * wholeNumberIn build on it and throw what notWholeNumber and outOfRange return, and setId is
 * wholeNumberIn with the bounds for E1.ID. The messages show the value through storedText, as it
 * was stored and not as converted.
 */
#include "store/wholenumber.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace store {

namespace {

QString name(const QString& table, const QString& column)
{
    return table + QLatin1Char('.') + column;
}

} // namespace

QString storedText(const vb::Variant& v)
{
    switch (v.type()) {
    case vb::VarType::Null:
    case vb::VarType::Empty:
        return QStringLiteral("Null");
    case vb::VarType::Integer:
        return QString::number(v.asInteger());
    case vb::VarType::Long:
        return QString::number(v.asLong());
    case vb::VarType::Single: {
        // The shortest text that reads back as the same Single.
        const float f = v.asSingle();
        if (f == std::floor(f) && std::fabs(f) < 1.0e15f)
            return QString::number(int64_t(f));
        char buf[32];
        // to_chars writes no terminating zero, so the length comes from r.ptr.
        const auto r = std::to_chars(buf, buf + sizeof buf, f);
        return QString::fromLatin1(buf, int(r.ptr - buf));
    }
    case vb::VarType::Double: {
        const double d = v.asDouble();
        // Whole values below 10^15 print without an exponent: 2e9 gives 2000000000, while 1e20
        // falls through and gives 1e+20. The bound also keeps infinity and NaN away from the
        // integer cast.
        if (d == std::floor(d) && std::fabs(d) < 1.0e15)
            return QString::number(int64_t(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case vb::VarType::Date:
        return QString::number(v.asDate().days, 'g', QLocale::FloatingPointShortest);
    case vb::VarType::Boolean:
        return v.asBool() ? QStringLiteral("True") : QStringLiteral("False");
    case vb::VarType::String:
        // A blob arrives with type String too, so it must be told apart before the quotes are
        // added.
        if (v.isBlob())
            return v.asString(); // "BLOB (2 Bytes)", no text
        return QLatin1Char('"') + v.asString() + QLatin1Char('"');
    }
    return QString();
}

std::optional<int64_t> wholeNumber(const vb::Variant& stored)
{
    double d = 0;
    switch (stored.type()) {
    case vb::VarType::Integer:
        return stored.asInteger();
    case vb::VarType::Long:
        return stored.asLong();
    case vb::VarType::Single:
        d = stored.asSingle();
        break;
    case vb::VarType::Double:
        d = stored.asDouble();
        break;
    default:
        return std::nullopt;
    }
    // The finite test is needed on its own: infinity equals its own floor and would pass as whole.
    if (!std::isfinite(d) || d != std::floor(d))
        return std::nullopt;
    // Beyond 2^53 a double holds no fraction; no key of the program lies anywhere near.
    constexpr double kFar = 9.0e15;
    // Converting a double outside int64_t's range is undefined, so it is clamped first: 1e20
    // becomes 9000000000000000, still beyond a range such as 0 to 32767.
    return int64_t(std::clamp(d, -kFar, kFar));
}

vb::RtError notWholeNumber(const QString& table, const QString& column, const vb::Variant& stored)
{
    const bool null = stored.isNull() || stored.isEmpty();
    return vb::RtError(null ? vb::err::InvalidNull : vb::err::TypeMismatch,
                       name(table, column) + QStringLiteral(" = ") + storedText(stored)
                           + QStringLiteral(" ist keine ganze Zahl"));
}

vb::RtError outOfRange(const QString& table, const QString& column, int64_t value, int64_t lo, int64_t hi)
{
    return vb::RtError(vb::err::Subscript, name(table, column) + QStringLiteral(" = %1 liegt außerhalb von %2 bis %3")
                                               .arg(value)
                                               .arg(lo)
                                               .arg(hi));
}

// Takes the stored value because the converted one may be clamped: the message then says 1e+20, as
// the table holds it.
vb::RtError outOfRange(const QString& table, const QString& column, const vb::Variant& stored, int64_t lo, int64_t hi)
{
    return vb::RtError(vb::err::Subscript, name(table, column) + QStringLiteral(" = %1 liegt außerhalb von %2 bis %3")
                                               .arg(storedText(stored))
                                               .arg(lo)
                                               .arg(hi));
}

std::optional<int64_t> keyOrNull(const QString& table, const QString& column, const vb::Variant& stored)
{
    if (stored.isNull())
        return std::nullopt;
    const std::optional<int64_t> k = wholeNumber(stored);
    if (!k)
        throw notWholeNumber(table, column, stored);
    return k;
}

// Wholeness is tested before the range, so 1.5 is refused as no whole number even where 0 to 1000
// is allowed. Both bounds are allowed values.
int64_t wholeNumberIn(const QString& table, const QString& column, const vb::Variant& stored, int64_t lo, int64_t hi)
{
    const std::optional<int64_t> k = wholeNumber(stored);
    if (!k)
        throw notWholeNumber(table, column, stored);
    if (*k < lo || *k > hi)
        throw outOfRange(table, column, stored, lo, hi);
    return *k;
}

int32_t setId(const vb::Variant& stored)
{
    // The upper bound makes the cast to int32_t lossless. A Null raises error 94 and is not read
    // as set 0.
    return int32_t(wholeNumberIn(QStringLiteral("E1"), QStringLiteral("ID"), stored, 1, INT32_MAX));
}

} // namespace store
