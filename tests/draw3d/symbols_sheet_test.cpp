// Writes a sheet of what the 3D engine draws on a fitted view, for a person to look at:
// point symbols with labels, arrowheads, moment symbols and arcs in the plate view, and a
// two-plane block on logarithmic x and y axes.
#include "draw3d/grafik3d.h"

#include "sheetpicture.h"

#include <gtest/gtest.h>

using namespace draw3d;
using namespace surface;
using draw3dtest::bindPlate;

namespace {

void drawSheet(OutputSurface& s, const store::Session& session)
{
    // Symbols 0..6 in their series colours, labelled right of the last point.
    {
        cls3DGRAFIK g{session};
        bindPlate(g, s, 11, 5, 15, 140, 95, QStringLiteral("z"));
        g.SKALEN3D(0, {0}, {0}, {0});
        g.TEXT3D(2, 2, 0, QStringLiteral("PSTYP 0..6 with FARBEN, PSIT -2, label 3; PNR 2 on PSTYP 0"), 2);
        for (int16_t t = 0; t <= 6; ++t) {
            const float y = 0.5f + 0.8f * t;
            g.POLYGON3D({0.5f, 2, 3.5f, 5}, {y, y, y, y}, {0, 0, 0, 0}, -2, t, t == 0 ? 2 : 0,
                        QStringLiteral("PSTYP %1").arg(t), 3, 0, true);
        }
        g.POLYGON3D({1, 4, 7}, {6, 6, 6}, {0, 2, 4}, 0, 0, 0, QStringLiteral("label 10"), 10, 0);
        g.POLYGON3D({9, 9}, {5, 5}, {0, 3}, 0, 0, 0, QStringLiteral("vertical (0)"), 0, 0);
    }
    // Arrowheads 1..6, both moment senses in both planes, and arcs with their end marks.
    {
        cls3DGRAFIK g{session};
        bindPlate(g, s, 12, 150, 15, 142, 95, QStringLiteral("z"));
        g.SKALEN3D(0, {0}, {0}, {0});
        g.TEXT3D(2, 2, 0, QStringLiteral("LAGEPFEIL 1..6; KREIS3D x-z, y-z, +/-; KREISBOGEN3D 1..5"), 2);
        for (int16_t a = 1; a <= 6; ++a) {
            const float y = 0.2f + 0.65f * a;
            g.POLYGON3D({0.5f, 2, 3.5f}, {y, y, y}, {0, 0, 0}, 0, 0, 0, QStringLiteral("%1").arg(a), 3, a);
        }
        g.LINIENEINSTELLUNGEN(0, 0.3f, vb::QBColor(4));
        g.KREIS3D(0, 6, 1.5f, 0, 5, 25, 1);
        g.KREIS3D(0, 6, 4.5f, 0, 5, 25, 2);
        g.LINIENEINSTELLUNGEN(0, 0.3f, vb::QBColor(1));
        g.KREIS3D(1, 8.5f, 1.5f, 0, 5, 25, 1);
        g.KREIS3D(1, 8.5f, 4.5f, 0, 5, 25, 2);
        g.LINIENEINSTELLUNGEN(0, 0, vb::QBColor(2));
        for (int16_t a = 1; a <= 5; ++a)
            g.KREISBOGEN3D(1.5f * a, 5.5f, 0, 240, 1.5f * a + 0.4f, 5.5f, 0, QString(), a);
        g.LINIENEINSTELLUNGEN();
    }
    // A two-plane block on logarithmic x and y axes with a linear z axis.
    {
        cls3DGRAFIK g{session};
        bindPlate(g, s, 13, 5, 115, 287, 90, QStringLiteral("z"));
        g.setESKTX(1);
        g.setESKTY(1);
        g.setELXMIN({1, 10, 100, 1000});
        g.setELYMIN({1, 10, 100, 1000});
        g.SKALEN3D(0, {0}, {0}, {0});
        g.TEXT3D(2, 2, 0, QStringLiteral("BLOCK2: z = A + B lg y + C lg x, planes crossing on edges 1 and 3"), 2);
        g.LINIENEINSTELLUNGEN(0, 0, vb::QBColor(4));
        g.BLOCK2();
        g.LINIENEINSTELLUNGEN();
    }
}

} // namespace

TEST(Sheet3D, WritesTheSymbolsSheet)
{
    draw3dtest::SheetDatabase db;
    const draw3dtest::SheetView plate{30, 155, -90, 3, 2.4f}; // the pages' angles, a flat box
    db.g0(11, plate);
    db.g0(12, plate);
    db.g0(13, {20, 150, 90, 1.5f, 1.2f, 1, 1000, 1, 1000}); // z up for the blocks
    // Plane 1 rises with y, plane 2 is level: they meet across the rectangle from edge 1 to 3.
    db.cnn->execute(QStringLiteral("INSERT INTO G4 (ID, IDOBJEKT, A1, B1, C1, A2, B2, C2, XMINB, XMAXB, "
                                   "YMINB, YMAXB) VALUES (1, 13, -1, 2, 0.3, 2, 0, 0, 10, 300, 5, 200)"));
    draw3dtest::writeSheet(QStringLiteral("draw3d-symbols"),
                           QStringLiteral("3D engine: symbols, labels, arrowheads, moments, arcs, plane blocks"), [&db](OutputSurface& s) { drawSheet(s, db.copy.session); });
}
