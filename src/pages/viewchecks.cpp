#include "pages/viewchecks.h"

#include "platform/vb/messages.h"

namespace pages {

const ViewFieldRule& viewFieldRule(ViewField field)
{
    static const ViewFieldRule rules[] = {
        {QStringLiteral("Längenverhältnis LXLY"), 0.1f, 100.0f, false},
        {QStringLiteral("Längenverhältnis LXLZ"), 0.1f, 100.0f, false},
        {QStringLiteral("Winkel zur Horizontalen x-Achse"), -180.0f, 180.0f, true},
        {QStringLiteral("Winkel zur Horizontalen y-Achse"), -180.0f, 180.0f, true},
        {QStringLiteral("Winkel zur Horizontalen z-Achse"), -135.0f, -45.0f, true},
    };
    return rules[static_cast<int>(field)];
}

::input::ValueFault checkViewField(ViewField field, QString& TXT)
{
    const ViewFieldRule& r = viewFieldRule(field);
    return ::input::checkValue(TXT, r.min, r.max, r.integer, false, true);
}

bool WERTPRUEFUNG(ViewField field, QString TXT, int sprache)
{
    const ::input::ValueFault fault = checkViewField(field, TXT);
    if (fault == ::input::ValueFault::None)
        return true;
    const ViewFieldRule& r = viewFieldRule(field);
    if (const auto m = ::input::faultMessage(fault, r.min, r.max, sprache))
        vb::MsgBox(m->text, m->style, r.title);
    return false;
}

} // namespace pages
