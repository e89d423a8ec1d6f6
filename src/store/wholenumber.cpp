#include "store/wholenumber.h"

#include <cmath>
#include <cstdint>

namespace store {

namespace {

// The value as it is stored, in the messages: numbers as SQL writes them, text in quotes.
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
    case vb::VarType::Single:
        return QString::number(double(v.asSingle()), 'g', 9);
    case vb::VarType::Double:
        return QString::number(v.asDouble(), 'g', 17);
    case vb::VarType::Date:
        return QString::number(v.asDate().days, 'g', 17);
    case vb::VarType::Boolean:
        return v.asBool() ? QStringLiteral("True") : QStringLiteral("False");
    case vb::VarType::String:
        return QLatin1Char('"') + v.asString() + QLatin1Char('"');
    }
    return QString();
}

QString name(const QString& table, const QString& column)
{
    return table + QLatin1Char('.') + column;
}

} // namespace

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
    // Beyond 2^53 a double holds no fraction, but no key of the program lies there either.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15)
        return std::nullopt;
    return int64_t(d);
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

std::optional<int64_t> keyOrNull(const QString& table, const QString& column, const vb::Variant& stored)
{
    if (stored.isNull())
        return std::nullopt;
    const std::optional<int64_t> k = wholeNumber(stored);
    if (!k)
        throw notWholeNumber(table, column, stored);
    return k;
}

int64_t wholeNumberIn(const QString& table, const QString& column, const vb::Variant& stored, int64_t lo, int64_t hi)
{
    const std::optional<int64_t> k = wholeNumber(stored);
    if (!k)
        throw notWholeNumber(table, column, stored);
    if (*k < lo || *k > hi)
        throw outOfRange(table, column, *k, lo, hi);
    return *k;
}

int32_t setId(const vb::Variant& stored)
{
    return int32_t(wholeNumberIn(QStringLiteral("E1"), QStringLiteral("ID"), stored, INT32_MIN, INT32_MAX));
}

} // namespace store
