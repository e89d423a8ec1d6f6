/*
 * Turns the four load scales into legend rows; the drawing code formats each row's scale through
 * legendValue.
 */
#include "pages/input/legend.h"

#include "platform/vb/runtime.h"

namespace pages::input {

QString legendValue(float scale, const QString& unit)
{
    // A scale of 0.3 mm per kN gives 33.33.
    const float v = vb::Round(vb::divideSingle(10.0f, scale), 2);
    return vb::CStr(vb::Variant(v)) + unit;
}

std::vector<LegendRow> legendRows(const Scales& s)
{
    // Units carry their own leading blank because legendValue joins number and unit directly.
    return {
        {8, QStringLiteral("Punktlasten"), s.KMAL, QStringLiteral(" kN"), 12},
        {12, QStringLiteral("Verteilte Lasten"), s.SPMP, QStringLiteral(" kN/m²"), 9},
        {16, QStringLiteral("Bettungsmoduln"), s.BM, QStringLiteral(" MN/m³"), 2},
        {20, QStringLiteral("Randlasten"), s.RM, QStringLiteral(" kN/m"), 11},
    };
}

} // namespace pages::input
