#pragma once
// The original runtime's functions with its rules: halves to even, 16-bit overflow
// raises error 6, text that is not a number 13, Null converted 94; text conversions
// follow vb::currentLocale().
#include "platform/vb/locale.h"
#include "platform/vb/rterror.h"
#include "platform/vb/variant.h"

#include <QString>
#include <concepts>
#include <cstdint>

namespace vb {

// Coercions of a Variant. A fraction becomes an integer by halves to even; True is -1
// as a number and "True" as text (CBool also reads "Wahr"/"Falsch"); Empty is 0 or "".
bool CBool(const Variant& v);
int16_t CInt(const Variant& v);
int32_t CLng(const Variant& v);
float CSng(const Variant& v);
double CDbl(const Variant& v);
QString CStr(const Variant& v); // Single: at most 7 significant digits, Double 15
QString textOf(const Variant& v); // CStr, but Null gives "" (what v & "" gives)
DateValue CDate(const Variant& v);

// Coercion to a given type (used by the database layer for declared column types).
// Null stays Null whatever the target (a field may hold Null); Empty becomes the
// type's zero value ("" for String). Raises 6, 13 as the CXxx functions do.
Variant convert(const Variant& v, VarType to);

// Rounding and numbers.
// Halves to even on the value as its decimal text shows it (15 significant digits),
// so Round(2.675, 2) = 2.68 although the binary value is a little less. Negative
// digits raise 5.
double Round(double x, int digits = 0);
// A Single rounds on its 7 significant digits: Round(0.285f, 2) = 0.28f, Round(1.015f, 2) = 1.02f.
float roundSingle(float x, int digits);
template <std::same_as<float> F>
F Round(F x, int digits = 0) { return roundSingle(x, digits); }
double Int(double x);                     // floor
double Fix(double x);                     // toward zero
double Val(const QString& s);             // leading number, '.' decimal only
bool IsNumeric(const Variant& v);
bool IsDate(const Variant& v);

// Checked 16- and 32-bit arithmetic raising error 6.
int16_t checkedInt(long long x);
int32_t checkedLong(long long x);
// A result stored into a Single: 6 when it is not finite or beyond the range of a float.
float checkedSingle(double x);
double divide(double a, double b); // raises 11 on b == 0 (6 for 0 / 0), 6 on overflow
float divideSingle(float a, float b); // the same faults for a Single quotient
int16_t addInt(int16_t a, int16_t b);   // raises 6 outside -32768..32767
int16_t subInt(int16_t a, int16_t b);
int16_t mulInt(int16_t a, int16_t b);
int32_t addLong(int32_t a, int32_t b);  // raises 6 outside the 32-bit range
int32_t mulLong(int32_t a, int32_t b);

// Text.
QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString UCase(const QString& s);
QString LCase(const QString& s);

// Text to number as the runtime reads it in the current locale (blanks around, sign,
// group separators between groups of three digits ahead of the decimal separator, the
// locale's decimal separator, exponent E or D, &H/&O). False when the text is not a number.
bool parseNumber(const QString& text, double& out);
// Text to date (date in the locale's order with ".", "/" or "-", time h:mm[:ss] with
// optional AM/PM, or both). False when the text is no date.
bool parseDate(const QString& text, DateValue& out);
// The runtime's default text of a date: date, time, or both (locale patterns).
QString dateText(DateValue d);

// Format: a number pattern rounds halves away from zero (unlike Round) on the value's
// decimal text (7 significant digits for a Single, 15 otherwise); Empty and Null give "".
// Format with the number and date/time patterns the program uses ("#0.00", "0.000E+00",
// "dd.mm.yyyy", "hh:mm:ss" ...). A text that is not a number comes back unchanged.
QString Format(const Variant& v, const QString& pattern = QString());

// Dates.
DateValue Now();
DateValue Date();
DateValue DateSerial(int year, int month, int day);
DateValue TimeSerial(int hour, int minute, int second);
long long DateDiff(const QString& interval, DateValue d1, DateValue d2); // "s", "n", "h", "d", ...
// Calendar parts of a date (time rounded to the second).
int Year(DateValue d);
int Month(DateValue d);
int Day(DateValue d);
int Hour(DateValue d);
int Minute(DateValue d);
int Second(DateValue d);
int Weekday(DateValue d); // 1 Sunday .. 7 Saturday

// Colours as the original's Long BGR values (&H00BBGGRR).
int32_t RGB(int r, int g, int b);
int32_t QBColor(int index); // the sixteen classic console colours

} // namespace vb
