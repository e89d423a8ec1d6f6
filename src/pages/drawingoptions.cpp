/*
 * Checks stored drawing options before they are drawn with and turns the first bad one into a
 * runtime error that names it. requireDrawingOptions supplies a column reader over the E4 row,
 * drawingOptionFault walks the switches and then the scales through it, and optionError picks the
 * error number from the offending value. Columns are read one at a time, so nothing after the
 * first fault is fetched.
 */
#include "pages/drawingoptions.h"

#include "pages/viewchecks.h"
#include "store/clsdaten.h"

#include <cfloat>
#include <cmath>
#include <span>

namespace pages {

namespace {

const char* const kSwitches[] = {"BO0", "BO1", "BO2", "BO3", "BO4"};
// The structure view's order of reading them.
const char* const kScales[] = {"BM", "KMAL", "SPMP", "RM"};

// The result page reads the first four switches and the first three scales, in this order.
std::span<const char* const> read(std::span<const char* const> all, OptionsReader reader, size_t resultView)
{
    // The shorter set is a prefix of the full list, so the order of both tables decides what the
    // result page checks.
    return reader == OptionsReader::ResultView ? all.first(resultView) : all;
}

bool storedScaleFits(const vb::Variant& v)
{
    const std::optional<double> d = storedNumber(v);
    // The magnitude is tested before the cast because converting a double beyond the float range
    // is undefined; NaN fails the comparison as well.
    return d && std::fabs(*d) <= FLT_MAX && scaleFits(float(*d));
}

bool nothing(const vb::Variant& v)
{
    return v.isNull() || v.isEmpty();
}

} // namespace

std::optional<SettingFault> drawingOptionFault(const std::function<vb::Variant(const QString&)>& stored,
                                               bool scales, OptionsReader reader)
{
    for (const char* c : read(kSwitches, reader, 4)) {
        const QString column = QString::fromLatin1(c);
        if (const vb::Variant v = stored(column); !storedOptionFits(switchRule(), v))
            return SettingFault{column, v};
    }
    if (scales)
        for (const char* c : read(kScales, reader, 3)) {
            const QString column = QString::fromLatin1(c);
            if (const vb::Variant v = stored(column); !storedScaleFits(v))
                return SettingFault{column, v};
        }
    return std::nullopt;
}

bool storedOptionFits(const ViewFieldRule& rule, const vb::Variant& v)
{
    const std::optional<double> d = storedNumber(v);
    return d && checkStored(rule, *d) == ::input::ValueFault::None;
}

vb::RtError optionError(const QString& table, const SettingFault& fault)
{
    const std::optional<double> d = storedNumber(fault.value);
    // The number follows from the value alone: a text gives 13, a 0 gives 11, and 2.4 in a switch
    // gives 6.
    const int error = !d ? vb::err::TypeMismatch : *d == 0 ? vb::err::DivisionByZero : vb::err::Overflow;
    // Null and Empty would leave the place after the colon blank, so both are spelt out, as in
    // "(E4.BM: Null)". The three-argument arg replaces all markers at once, so a "%1" inside a
    // stored text stays as it is.
    const QString value = nothing(fault.value) ? QStringLiteral("Null") : settingText(fault.value);
    return vb::RtError(error, vb::RtError::standardDescription(error)
                                   + QStringLiteral(" (%1.%2: %3)").arg(table, fault.column, value))
        .reaching(vb::Reach::Work);
}

vb::RtError drawingOptionError(const SettingFault& fault)
{
    return optionError(QStringLiteral("E4"), fault);
}

void requireDrawingOptions(store::clsDATEN& E4, bool scales, OptionsReader reader)
{
    const auto fault = drawingOptionFault(
        [&](const QString& column) {
            vb::Variant v;
            E4.DTVV(column, v);
            return v;
        },
        scales, reader);
    if (fault)
        throw drawingOptionError(*fault);
}

} // namespace pages
