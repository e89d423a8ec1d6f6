// Writes a sheet of the 3D engine for a person to look at, as a PNG (picture box) and a
// PDF (printer): a plate box in the axonometric view, the same box in three views, and 3D
// texts at several angles.
#include "draw3d/grafik3d.h"
#include "platform/db/connection.h"
#include "platform/surface/painter.h"
#include "platform/vb/locale.h"
#include "platform/vb/runtime.h"
#include "store/context.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace draw3d;
using namespace surface;

namespace {

void addG0(db::Connection& c, int idObjekt, int ox, int oy, int oz)
{
    c.execute(QStringLiteral("INSERT INTO G0 (ID, IDOBJEKT, OX, OY, OZ, RL, RR, RO, RU, XMIN, XMAX, YMIN, "
                             "YMAX, ZMIN, ZMAX, MX, MY) VALUES (1, ?, ?, ?, ?, 15, 15, 12, 12, 0, 10, 0, "
                             "6, 0, 4, 1.6, 1.2)"),
              {vb::Variant(int16_t(idObjekt)), vb::Variant(int16_t(ox)), vb::Variant(int16_t(oy)),
               vb::Variant(int16_t(oz))});
}

void frame(OutputSurface& s, float x, float y, float w, float h)
{
    s.setDrawStyle(dsSolid);
    s.setDrawWidth(1);
    s.line(x, y, x + w, y + h, vb::QBColor(7), BoxKind::Box);
}

void setUpBox(cls3DGRAFIK& g)
{
    g.setETEXTX(QStringLiteral("x [m]"));
    g.setETEXTY(QStringLiteral("y [m]"));
    g.setETEXTZ(QStringLiteral("M{t,1}x [kNm/m]"));
    g.setELYDIFF({6});
    g.setELYIT({6});
    g.setELZDIFF({4});
    g.setELZIT({4});
    g.setELZGIT({2});
}

void drawSheet(OutputSurface& s)
{
    vb::LocaleScope english(vb::Locale::english());
    s.setScaleMode(smMillimeters);
    {
        cls3DGRAFIK g;
        g.setEOBJEKT(&s);
        g.SCHRIFTEINSTELLUNGEN(QStringLiteral("Arial"), 12, true);
        g.TEXT3D(10, 4, 0, QStringLiteral("3D engine sheet: axonometric view, three views, texts"));
    }
    // The plate box in the pages' axonometric view.
    {
        frame(s, 5, 15, 140, 110);
        cls3DGRAFIK g;
        g.setEOBJEKT(&s);
        g.setEXDL(5);
        g.setEYDO(15);
        g.setELX(140);
        g.setELY(110);
        g.setEID(1);
        g.setEIDOBJEKT(11);
        setUpBox(g);
        g.LINIENEINSTELLUNGEN();
        g.SCHRIFTEINSTELLUNGEN();
        g.SKALEN3D(0, {0}, {0}, {0});
        g.TEXT3D(2, 2, 0, QStringLiteral("Axonometric: OX 30, OY 155, OZ -90"), 2);
        g.TEXT3D(5, 3, 2, QStringLiteral("data point (5, 3, 2)"), 1, 0, 0, 2);
    }
    // The same box in plan, elevation and side view.
    {
        frame(s, 150, 15, 142, 110);
        cls3DGRAFIK g;
        g.setEOBJEKT(&s);
        g.setEXDL(150);
        g.setEYDO(15);
        g.setELX(142);
        g.setELY(110);
        g.setEID(1);
        g.setEIDOBJEKT(12);
        g.setETYP3D(1);
        setUpBox(g);
        g.SCHRIFTEINSTELLUNGEN();
        g.SKALEN3D(0, {0}, {0}, {0});
        g.TEXT3D(2, 2, 0, QStringLiteral("Three views: plan, elevation above, side view left"), 2);
    }
    // Texts turned about their anchor (red cross), with markup and point symbols.
    {
        frame(s, 5, 130, 287, 75);
        cls3DGRAFIK g;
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
    auto cnn = db::Connection::memory();
    cnn->executeScript(store::schemaText(store::DatabaseKind::Project));
    addG0(*cnn, 11, 30, 155, -90);
    addG0(*cnn, 12, 30, 155, -90);
    store::runContext().cnnX = cnn;

    const QDir dir(TARNO_ARTIFACTS_DIR);
    ImageSurface image(1123, 794);
    drawSheet(image);
    ASSERT_TRUE(image.save(dir.filePath("draw3d-sheet.png")));
    {
        auto printer = PrinterSurface::pdf(dir.filePath("draw3d-sheet.pdf"));
        drawSheet(*printer);
        printer->endDoc();
    }
    store::runContext().cnnX.reset();
    QFile f(dir.filePath("draw3d-sheet.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_GT(f.size(), 1000);
}
