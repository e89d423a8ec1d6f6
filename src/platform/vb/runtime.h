#pragma once
// The original runtime's functions with its rules: halves to even, 16-bit overflow
// raises error 6, text that is not a number 13, Null converted 94; text conversions
// follow vb::currentLocale().
#include "platform/vb/locale.h"
#include "platform/vb/rterror.h"
#include "platform/vb/variant.h"

#include <QString>
#include <cstdint>

namespace vb {

// Coercions of a Variant.
bool CBool(const Variant& v);
int16_t CInt(const Variant& v);
int32_t CLng(const Variant& v);
float CSng(const Variant& v);
double CDbl(const Variant& v);
QString CStr(const Variant& v); // Single: at most 7 significant digits, Double 15
DateValue CDate(const Variant& v);

// Coercion to a given type (used by the database layer for declared column types).
Variant convert(const Variant& v, VarType to);

// Rounding and numbers.
double Round(double x, int digits = 0);   // halves to even
double Int(double x);                     // floor
double Fix(double x);                     // toward zero
double Val(const QString& s);             // leading number, '.' decimal only
bool IsNumeric(const Variant& v);
bool IsDate(const Variant& v);

// Checked 16- and 32-bit arithmetic raising error 6.
int16_t checkedInt(long long x);
int32_t checkedLong(long long x);
double divide(double a, double b); // raises 11 on b == 0

// Text.
QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString UCase(const QString& s);
QString LCase(const QString& s);

// Format with the number and date/time patterns the program uses ("#0.00", "0.000E+00",
// "dd.mm.yyyy", "hh:mm:ss" ...). A text that is not a number comes back unchanged.
QString Format(const Variant& v, const QString& pattern = QString());

// Dates.
DateValue Now();
DateValue Date();
DateValue DateSerial(int year, int month, int day);
DateValue TimeSerial(int hour, int minute, int second);
long long DateDiff(const QString& interval, DateValue d1, DateValue d2); // "s", "n", "h", "d", ...

// Colours as the original's Long BGR values (&H00BBGGRR).
int32_t RGB(int r, int g, int b);
int32_t QBColor(int index); // the sixteen classic console colours

} // namespace vb
