#include "pages/input/legend.h"

#include "platform/vb/runtime.h"
#include "store/clsdaten.h"

namespace pages::input {

void writeLegendRow(store::clsDATEN& G0, float width, float height)
{
    const store::Selection row(QStringLiteral("IDOBJEKT"), vb::Variant(int16_t(113)));
    G0.DVTI(QStringLiteral("OX"), 1, row);
    G0.DVTI(QStringLiteral("OY"), -1, row);
    for (const char* margin : {"RL", "RR", "RO", "RU"})
        G0.DVTS(QString::fromLatin1(margin), 0, row);
    G0.DVTS(QStringLiteral("MX"), 1, row);
    G0.DVTS(QStringLiteral("MY"), 1, row);
    G0.DVTS(QStringLiteral("XMAX"), width, row);
    G0.DVTS(QStringLiteral("YMAX"), height, row);
    G0.DVTS(QStringLiteral("MYMX"), 1, row);
}

QString legendValue(float scale, const QString& unit)
{
    const float v = vb::Round(vb::divideSingle(10.0f, scale), 2);
    return vb::CStr(vb::Variant(v)) + unit;
}

std::vector<LegendRow> legendRows(const Scales& s)
{
    return {
        {8, QStringLiteral("Punktlasten"), s.KMAL, QStringLiteral(" kN"), 12},
        {12, QStringLiteral("Verteilte Lasten"), s.SPMP, QStringLiteral(" kN/m²"), 9},
        {16, QStringLiteral("Bettungsmoduln"), s.BM, QStringLiteral(" MN/m³"), 2},
        {20, QStringLiteral("Randlasten"), s.RM, QStringLiteral(" kN/m"), 11},
    };
}

} // namespace pages::input
