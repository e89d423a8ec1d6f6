/*
 * Holds picture settings to their ranges, whether they arrive as typed text or as stored numbers.
 * Small functions supply the rule for each kind of setting; checkField applies it to text and
 * checkStored to a number. WERTPRUEFUNG wraps the text check and shows the message.
 */
#include "pages/viewchecks.h"

#include "platform/vb/messages.h"
#include "platform/vb/rterror.h"
#include "platform/vb/runtime.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace pages {

const ViewFieldRule& viewFieldRule(ViewField field)
{
    // Indexed by the enum's value, so the entries must stay in the order of ViewField, MX first
    // and OZ last.
    static const ViewFieldRule rules[] = {
        {QStringLiteral("Längenverhältnis LXLY"), 0.1f, 100.0f, false},
        {QStringLiteral("Längenverhältnis LXLZ"), 0.1f, 100.0f, false},
        {QStringLiteral("Winkel zur Horizontalen x-Achse"), -180.0f, 180.0f, true},
        {QStringLiteral("Winkel zur Horizontalen y-Achse"), -180.0f, 180.0f, true},
        {QStringLiteral("Winkel zur Horizontalen z-Achse"), -135.0f, -45.0f, true},
    };
    return rules[static_cast<int>(field)];
}

bool acrossWidth(Margin margin)
{
    return margin == Margin::RL || margin == Margin::RR;
}

ViewFieldRule marginRule(Margin margin, float extent)
{
    static const char* const titles[] = {"Rand links", "Rand rechts", "Rand oben", "Rand unten"};
    // For a width of 210 mm the limit is 210 / 2 - 5 = 100 mm.
    return {QString::fromLatin1(titles[static_cast<int>(margin)]), 0.0f, extent / 2 - 5, false};
}

ViewFieldRule scaleFieldRule(const QString& heading)
{
    return {heading, -FLT_MAX, FLT_MAX, false};
}

float storedScale(float perTenMm)
{
    // An entry of 4 per 10 mm gives 2.5 mm per unit; a tiny entry gives a huge scale, which the
    // next test catches.
    const float scale = vb::divideSingle(10.0f, perTenMm);
    if (!scaleFits(scale))
        vb::raise(vb::err::Overflow);
    return scale;
}

const ViewFieldRule& switchRule()
{
    static const ViewFieldRule rule{QString(), 0.0f, 2.0f, true};
    return rule;
}

::input::ValueFault checkField(const ViewFieldRule& rule, QString& TXT)
{
    return ::input::checkValue(TXT, rule.min, rule.max, rule.integer, false, true);
}

::input::ValueFault checkViewField(ViewField field, QString& TXT)
{
    return checkField(viewFieldRule(field), TXT);
}

::input::ValueFault checkStored(const ViewFieldRule& rule, double value)
{
    // As the page reads it: a Single, so a value beyond one is outside any limits.
    if (!(std::fabs(value) <= FLT_MAX))
        return ::input::ValueFault::OutOfRange;
    // The negated comparison above also turns away NaN, which would pass both limit tests below
    // because its comparisons are false.
    const float v = static_cast<float>(value);
    if (v < rule.min || v > rule.max)
        return ::input::ValueFault::OutOfRange;
    // For a switch (0 to 2), 1.5 ends here as no integer, while 2.5 has already failed the limits.
    if (rule.integer && v != std::floor(v))
        return ::input::ValueFault::NoInteger;
    return ::input::ValueFault::None;
}

float withinLimits(const ViewFieldRule& rule, float value)
{
    return std::clamp(value, rule.min, rule.max);
}

// TXT is taken by value, so the trimming in checkField does not reach the caller's text.
bool WERTPRUEFUNG(const ViewFieldRule& rule, QString TXT, int sprache)
{
    const ::input::ValueFault fault = checkField(rule, TXT);
    if (fault == ::input::ValueFault::None)
        return true;
    // Without a message for the language no box appears, but the text is still rejected.
    if (const auto m = ::input::faultMessage(fault, rule.min, rule.max, sprache))
        vb::MsgBox(m->text, m->style, rule.title);
    return false;
}

bool WERTPRUEFUNG(ViewField field, QString TXT, int sprache)
{
    return WERTPRUEFUNG(viewFieldRule(field), std::move(TXT), sprache);
}

} // namespace pages
