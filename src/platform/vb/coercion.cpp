// The CXxx coercions of a Variant and the conversion to a declared type.
#include "platform/vb/runtime.h"
#include "platform/vb/runtime_detail.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace vb {

using namespace detail;

// Text is compared with the English and German truth words in any letter case before it is tried
// as a number, where anything but zero is true. Text that is neither raises TypeMismatch.
bool CBool(const Variant& v)
{
    if (v.type() == VarType::String) {
        const QString s = trimBlanks(v.asString());
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
            || s.compare(QLatin1String("Wahr"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0
            || s.compare(QLatin1String("Falsch"), Qt::CaseInsensitive) == 0)
            return false;
        double d = 0;
        if (!parseNumber(s, d))
            raise(err::TypeMismatch);
        return d != 0;
    }
    if (v.type() == VarType::Boolean)
        return v.asBool();
    return numberOf(v) != 0;
}

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
// Rounding comes before the range test, so 32767.4 is accepted as 32767 while 32767.5 becomes
// 32768 and raises Overflow.
int16_t CInt(const Variant& v)
{
    const double r = std::nearbyint(numberOf(v));
    // Written as a negated range so that NaN, which fails both comparisons, raises too; casting it
    // to an integer would be undefined.
    if (!(r >= -32768.0 && r <= 32767.0))
        raise(err::Overflow);
    return static_cast<int16_t>(r);
}

int32_t CLng(const Variant& v)
{
    const double r = std::nearbyint(numberOf(v));
    // A double holds both limits exactly, so the comparison is sharp to the last unit.
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        raise(err::Overflow);
    return static_cast<int32_t>(r);
}

float CSng(const Variant& v)
{
    // A value that is already a Single is returned unchanged, without the detour through double.
    if (v.type() == VarType::Single)
        return v.asSingle();
    const double d = numberOf(v);
    // Must precede the cast, since narrowing a double beyond the float range is undefined.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX))
        raise(err::Overflow);
    return static_cast<float>(d);
}

double CDbl(const Variant& v)
{
    const double d = numberOf(v);
    if (!std::isfinite(d))
        raise(err::Overflow);
    return d;
}

// For callers that want Null as empty text; CStr raises InvalidNull for it.
QString textOf(const Variant& v)
{
    return v.isNull() ? QString() : CStr(v);
}

QString CStr(const Variant& v)
{
    switch (v.type()) {
    case VarType::Empty: return QString();
    case VarType::Null: raise(err::InvalidNull);
    case VarType::Boolean: return boolName(v.asBool());
    case VarType::Integer: return QString::number(v.asInteger());
    case VarType::Long: return QString::number(v.asLong());
    // A Single is formatted with 7 and a Double with 15, so the same number can give different
    // texts depending on its type.
    case VarType::Single: return generalNumber(v.asSingle(), 7);
    case VarType::Double: return generalNumber(v.asDouble(), 15);
    case VarType::Date: return dateText(v.asDate());
    case VarType::String: return v.asString();
    }
    return QString();
}

// Text is tried as a date first and as a day number second, so text that both parsers accept is
// taken as a date. Numbers from either path go through checkedDate before they become a DateValue.
DateValue CDate(const Variant& v)
{
    switch (v.type()) {
    case VarType::Null: raise(err::InvalidNull);
    case VarType::Date: return v.asDate();
    case VarType::String: {
        DateValue d;
        if (parseDate(v.asString(), d))
            return d;
        double n = 0;
        if (parseNumber(v.asString(), n))
            return DateValue{checkedDate(n)};
        raise(err::TypeMismatch);
    }
    default:
        return DateValue{checkedDate(numberOf(v))};
    }
}

Variant convert(const Variant& v, VarType to)
{
    // Null is passed on before the target type is looked at, so it does not reach the coercions,
    // where CStr and CDate would raise InvalidNull. The result may therefore not have the type
    // asked for.
    if (v.isNull())
        return v;
    // Errors of the coercions reach the caller: a Double of 40000 raises Overflow for Integer but
    // converts to Long.
    switch (to) {
    case VarType::Empty: return Variant();
    case VarType::Null: return Variant::null();
    case VarType::Boolean: return Variant(CBool(v));
    case VarType::Integer: return Variant(CInt(v));
    case VarType::Long: return Variant(CLng(v));
    case VarType::Single: return Variant(CSng(v));
    case VarType::Double: return Variant(CDbl(v));
    case VarType::Date: return Variant(CDate(v));
    case VarType::String: return Variant(CStr(v));
    }
    return v;
}

} // namespace vb
