// Writes a sheet of the 3D engine for a person to look at, as a PNG (picture box) and a
// PDF (printer): a plate box in the axonometric view, the same box in three views, and 3D
// texts at several angles.
#include "draw3d/grafik3d.h"

#include "sheetpicture.h"

#include <gtest/gtest.h>

using namespace draw3d;
using namespace surface;
using draw3dtest::bindPlate;

namespace {

void drawSheet(OutputSurface& s, const store::Session& session)
{
    const QString moment = QStringLiteral("M{t,1}x [kNm/m]");
    // The plate box in the pages' axonometric view.
    {
        cls3DGRAFIK g{session};
        bindPlate(g, s, 11, 5, 15, 140, 110, moment);
        g.SKALEN3D(0, {0}, {0}, {0});
        g.TEXT3D(2, 2, 0, QStringLiteral("Axonometric: OX 30, OY 155, OZ -90"), 2);
        g.TEXT3D(5, 3, 2, QStringLiteral("data point (5, 3, 2)"), 1, 0, 0, 2);
    }
    // The same box in plan, elevation and side view.
    {
        cls3DGRAFIK g{session};
        bindPlate(g, s, 12, 150, 15, 142, 110, moment);
        g.setETYP3D(1);
        g.SKALEN3D(0, {0}, {0}, {0});
        g.TEXT3D(2, 2, 0, QStringLiteral("Three views: plan, elevation above, side view left"), 2);
    }
    // Texts turned about their anchor (red cross), with markup and point symbols.
    {
        s.line(5, 130, 292, 205, vb::QBColor(7), BoxKind::Box);
        cls3DGRAFIK g{session};
        g.setEOBJEKT(&s);
        g.SCHRIFTEINSTELLUNGEN(QStringLiteral("Arial"), 10);
        const int angles[] = {0, 30, 60, 90, -30, 180};
        float x = 25;
        for (int a : angles) {
            const float y = 170;
            s.line(x - 1.5f, y, x + 1.5f, y, vb::QBColor(12));
            s.line(x, y - 1.5f, x, y + 1.5f, vb::QBColor(12));
            g.TEXT3D(x, y, 0, QStringLiteral("M{t,1}x %1{c,176} {s,1}3").arg(a), 0, int16_t(a), 0, 2);
            x += 45;
        }
        g.TEXT3D(10, 190, 0, QStringLiteral("q [kN/m{h,1}2]  {g,1}s{t,1}z  symbols {s,1}0{s,1}1{s,1}2{s,1}3{s,1}4{s,1}5{s,1}6"));
        g.TEXT3D(150, 200, 0, QStringLiteral("centred, foot on the anchor"), 0, 0, 1, 2);
    }
}

} // namespace

TEST(Sheet3D, WritesPngAndPdf)
{
    draw3dtest::SheetDatabase db;
    db.g0(11, {});
    db.g0(12, {});
    draw3dtest::writeSheet(QStringLiteral("draw3d-sheet"),
                           QStringLiteral("3D engine sheet: axonometric view, three views, texts"), [&db](OutputSurface& s) { drawSheet(s, db.copy.session); });
}
