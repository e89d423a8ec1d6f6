/*
 * Decides whether a number fits its input column and puts a value that does not into German words
 * and a run-time error. Limits come from a fixed table by table and column name, or are built from
 * another value of the set for plate sections and load positions. checkNumber tests against them
 * and returns a fault; a caller records its finding in an InputField, which refusal turns into an
 * error whose text comes from describe. Nothing here keeps state between calls.
 */
#include "store/inputcheck.h"

#include "store/wholenumber.h"

#include <array>
#include <cfloat>
#include <cmath>

namespace store {

namespace {

constexpr float kMega = 1.0e6f;
constexpr Limits kLength{0.1f, kMega, false};
constexpr Limits kModulus{0.0f, kMega, false}; // bedding
// The last flag marks the value as required; the limits without it leave that at false.
constexpr Limits kStiffness{0.0f, kMega, false, true};
constexpr Limits kAnySingle{-FLT_MAX, FLT_MAX, false};
constexpr float kMinSections = 2.0f;

struct ColumnLimits {
    const char* table;
    const char* column;
    Limits limits;
};

// A column missing from this list makes inputLimits raise an error, so a new value column needs
// its entry here.
constexpr std::array kColumns{
    ColumnLimits{"E2", "BVERF", {0.0f, 1.0f, true}},
    ColumnLimits{"E2", "L", kLength},
    ColumnLimits{"E2", "B", kLength},
    ColumnLimits{"E2_1", "EI", kStiffness},
    ColumnLimits{"E2_1", "IT", {kMinSections, 1000.0f, true}},
    ColumnLimits{"E2_2", "KM", kModulus},
    ColumnLimits{"E2_2", "P", kAnySingle},
    ColumnLimits{"E2_3", "Q0", kAnySingle},
    ColumnLimits{"E2_3", "M0", kAnySingle},
    ColumnLimits{"E2_3", "QN", kAnySingle},
    ColumnLimits{"E2_3", "MN", kAnySingle},
    ColumnLimits{"E3", "X", kAnySingle},
    ColumnLimits{"E3", "Y", kAnySingle},
    ColumnLimits{"E3", "P", kAnySingle},
    ColumnLimits{"E3", "MX", kAnySingle},
    ColumnLimits{"E3", "MY", kAnySingle},
};

} // namespace

NumberFault checkNumber(float value, const Limits& limits)
{
    // The finite test is needed because NaN compares false with both bounds and would pass them.
    // Limits go before wholeness: for 2 to 1000, 1000.5 is OutOfRange while 20.5 is NoInteger. The
    // required flag is not looked at here.
    if (!std::isfinite(value) || value < limits.min || value > limits.max)
        return NumberFault::OutOfRange;
    if (limits.whole && value != std::floor(value))
        return NumberFault::NoInteger;
    return NumberFault::None;
}

Limits inputLimits(const QString& table, const QString& column)
{
    // Both names must match exactly, upper and lower case included.
    for (const ColumnLimits& c : kColumns)
        if (table == QLatin1String(c.table) && column == QLatin1String(c.column))
            return c.limits;
    vb::raise(vb::err::InvalidCall);
}

Limits sectionsInY(float sectionsInX)
{
    // If the x strip has fewer than 2 sections, the maximum lies below the minimum and no number
    // passes.
    return {kMinSections, sectionsInX, true};
}

Limits onStrip(float length)
{
    return {0.0f, length, false};
}

namespace {

// "TABLE.COLUMN = value", with " (KEY = index)" for a row of a keyed table.
QString fieldText(const QString& table, const QString& column, const vb::Variant& value, const QString& key,
                  int64_t index)
{
    QString text = table + QLatin1Char('.') + column + QStringLiteral(" = ") + storedText(value);
    if (!key.isEmpty())
        text += QStringLiteral(" (%1 = %2)").arg(key).arg(index);
    return text;
}

} // namespace

QString describe(const InputField& f)
{
    // Handled ahead of the rest because the faulty column is itself the key, and the row suffix
    // would only repeat it. The case in the switch below is there for completeness.
    if (f.fault == InputField::Duplicate)
        return fieldText(f.table, f.column, f.value, QString(), 0) + QStringLiteral(" kommt mehrfach vor");
    const QString text = fieldText(f.table, f.column, f.value, f.key, f.index);
    switch (f.fault) {
    case InputField::Missing:
        return text + QStringLiteral(" fehlt");
    case InputField::NoNumber:
        return text + QStringLiteral(" ist keine Zahl");
    case InputField::NoInteger:
        return text + QStringLiteral(" ist keine ganze Zahl");
    case InputField::OutOfRange:
        return text + QStringLiteral(" liegt außerhalb von %1 bis %2")
                          .arg(storedText(vb::Variant(f.limits.min)), storedText(vb::Variant(f.limits.max)));
    case InputField::NoStiffness:
        // The load is optional, so it is tested before use; without one the text ends after the
        // moment.
        if (f.load)
            return text + QStringLiteral(" trägt kein Moment aus ")
                   + fieldText(f.load->table, f.load->column, f.load->value, f.load->key, f.load->index);
        return text + QStringLiteral(" trägt kein Moment");
    case InputField::Duplicate:
        break;
    }
    return text;
}

vb::RtError refusal(const InputField& f)
{
    // The starting value stands for NoNumber and for a fraction; a NoInteger fault whose value is
    // Null or Empty is moved to InvalidNull by the last branch.
    int number = vb::err::TypeMismatch;
    if (f.fault == InputField::OutOfRange)
        number = vb::err::Subscript;
    else if (f.fault == InputField::Duplicate)
        number = vb::err::DuplicateKey;
    else if (f.fault == InputField::NoStiffness)
        number = vb::err::InvalidCall;
    else if (f.fault == InputField::Missing
             || (f.fault == InputField::NoInteger && (f.value.isNull() || f.value.isEmpty())))
        number = vb::err::InvalidNull;
    return vb::RtError(number, describe(f));
}

} // namespace store
