#pragma once
// What the two sheets of the 3D engine share: a working copy with the pictures' G0 rows, a
// framed picture with a fitted plate box, and the page under its title as a PNG and a PDF.
#include "draw2d/picture.h"
#include "draw2d/sheetfiles.h"
#include "draw3d/grafik3d.h"
#include "platform/db/connection.h"
#include "platform/vb/locale.h"
#include "platform/vb/runtime.h"

#include <functional>
#include <memory>

namespace draw3dtest {

// The view and the box of one picture's G0 row (input set 1); z runs from 0 to 4.
struct SheetView {
    int16_t OX = 30, OY = 155, OZ = -90; // the pages' angles
    float MX = 1.6f, MY = 1.2f;
    float XMIN = 0, XMAX = 10, YMIN = 0, YMAX = 6;
};

// The working copy of the sheets, current while it lives.
struct SheetDatabase {
    draw2dtest::WorkingCopy copy{};
    std::shared_ptr<db::Connection> cnn = copy.cnn;
    void g0(int idObjekt, const SheetView& v)
    {
        cnn->execute(QStringLiteral("INSERT INTO G0 (ID, IDOBJEKT, OX, OY, OZ, RL, RR, RO, RU, XMIN, XMAX, "
                                    "YMIN, YMAX, ZMIN, ZMAX, MX, MY) VALUES (1, ?, ?, ?, ?, 15, 15, 12, 12, "
                                    "?, ?, ?, ?, 0, 4, ?, ?)"),
                     {vb::Variant(int16_t(idObjekt)), vb::Variant(v.OX), vb::Variant(v.OY), vb::Variant(v.OZ),
                      vb::Variant(v.XMIN), vb::Variant(v.XMAX), vb::Variant(v.YMIN), vb::Variant(v.YMAX),
                      vb::Variant(v.MX), vb::Variant(v.MY)});
    }
};

// Frames the picture at (x, y) and binds g to it with the plate box's titles and tables;
// the caller fits it with SKALEN3D.
inline void bindPlate(draw3d::cls3DGRAFIK& g, surface::OutputSurface& s, int idObjekt, float x,
                      float y, float w, float h, const QString& zTitle)
{
    s.setDrawStyle(surface::dsSolid);
    s.setDrawWidth(1);
    s.line(x, y, x + w, y + h, vb::QBColor(7), surface::BoxKind::Box);
    g.setEOBJEKT(&s);
    g.setEXDL(x);
    g.setEYDO(y);
    g.setELX(w);
    g.setELY(h);
    g.setEID(1);
    g.setEIDOBJEKT(static_cast<int16_t>(idObjekt));
    g.setETEXTX(QStringLiteral("x [m]"));
    g.setETEXTY(QStringLiteral("y [m]"));
    g.setETEXTZ(zTitle);
    g.setELYDIFF({6});
    g.setELYIT({6});
    g.setELZDIFF({4});
    g.setELZIT({4});
    g.setELZGIT({2});
    g.LINIENEINSTELLUNGEN();
    g.SCHRIFTEINSTELLUNGEN();
}

// Draws the page, in millimetres under its title, on an A4-landscape picture box and on a
// PDF page into the artifacts (name.png, name.pdf).
inline void writeSheet(const QString& name, const QString& title,
                       const std::function<void(surface::OutputSurface&)>& draw)
{
    vb::LocaleScope english(vb::Locale::english());
    draw2dtest::writeSheet(name, [&](surface::OutputSurface& s) {
        s.setScaleMode(surface::smMillimeters);
        draw3d::cls3DGRAFIK g{store::Session{}};
        g.setEOBJEKT(&s);
        g.SCHRIFTEINSTELLUNGEN(QStringLiteral("Arial"), 12, true);
        g.TEXT3D(10, 4, 0, title);
        draw(s);
    });
}

} // namespace draw3dtest
