#pragma once
// A plate picture for the 3D engine's tests: a working copy with input set 7 active, a
// recording surface in millimetres (72 dpi, so font sizes stay whole points) and a
// cls3DGRAFIK bound to it. g0() writes the picture's G0 row.
#include "draw2d/picture.h"
#include "draw3d/grafik3d.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/messages.h"
#include "platform/surface/recording.h"

#include <memory>
#include <vector>

namespace draw3dtest {

using surface::RecordedCall;

// Text metrics of the recording surface in mm: 0.6 x size per character, 1.2 x size high.
inline float widthMm(float size, int chars) { return static_cast<float>(12.0 * size * chars / 56.7); }
inline float heightMm(float size) { return static_cast<float>(24.0 * size / 56.7); }

struct G0Row {
    int OX = 30, OY = 155, OZ = -90;
    float RL = 10, RR = 10, RO = 10, RU = 10;
    float XMIN = 0, XMAX = 10, YMIN = 0, YMAX = 10, ZMIN = 0, ZMAX = 10;
    float MX = 1, MY = 1;
};

// A view with the x axis level to the right, y straight up the page and z at oz degrees.
inline G0Row levelView(int oz = 45)
{
    G0Row r;
    r.OX = 0;
    r.OY = 90;
    r.OZ = static_cast<int16_t>(oz);
    return r;
}

struct Plate {
    draw2dtest::WorkingCopy copy{{7, true}};
    std::shared_ptr<db::Connection> cnn = copy.cnn;
    surface::RecordingSurface s;
    std::unique_ptr<draw3d::cls3DGRAFIK> g;

    explicit Plate(double widthMm = 120, double heightMm = 120, bool printer = false)
        : s(widthMm * 56.7, heightMm * 56.7, 72.0, printer)
    {
        s.setScaleMode(surface::smMillimeters);
        g = std::make_unique<draw3d::cls3DGRAFIK>(copy.session);
        g->setEOBJEKT(&s);
        s.clear();
    }

    void g0(const G0Row& r, int idObjekt = 11)
    {
        cnn->execute(QStringLiteral("INSERT INTO G0 (ID, IDOBJEKT, OX, OY, OZ, RL, RR, RO, RU, XMIN, XMAX, "
                                    "YMIN, YMAX, ZMIN, ZMAX, MX, MY) VALUES (7, ?, ?, ?, ?, ?, ?, ?, ?, "
                                    "?, ?, ?, ?, ?, ?, ?, ?)"),
                     {vb::Variant(int16_t(idObjekt)), vb::Variant(int16_t(r.OX)), vb::Variant(int16_t(r.OY)),
                      vb::Variant(int16_t(r.OZ)), vb::Variant(r.RL), vb::Variant(r.RR), vb::Variant(r.RO),
                      vb::Variant(r.RU), vb::Variant(r.XMIN), vb::Variant(r.XMAX), vb::Variant(r.YMIN),
                      vb::Variant(r.YMAX), vb::Variant(r.ZMIN), vb::Variant(r.ZMAX), vb::Variant(r.MX),
                      vb::Variant(r.MY)});
    }
    // Writes the row and fits it; what the axes drew is cleared.
    void fitted(const G0Row& r)
    {
        g0(r);
        fit();
        s.clear();
    }
    // Writes the row with x logarithmic from 1 to 1000 over the bound table 1, 10, 100, 1000.
    void logarithmicX(G0Row r = {})
    {
        r.XMIN = 1;
        r.XMAX = 1000;
        g0(r);
        g->setESKTX(1);
        g->setELXMIN({1, 10, 100, 1000});
    }
    // Three views of the box 10 x 5 x 5 (picture 170 x 120 mm, margins 10: a drawing area of
    // 150 x 100 mm), each axis one range class; fit() then draws them.
    void threeViews()
    {
        G0Row r;
        r.XMAX = 10;
        r.YMAX = 5;
        r.ZMAX = 5;
        g0(r);
        g->setETYP3D(1);
        g->setELXDIFF({10});
        g->setELYDIFF({5});
        g->setELZDIFF({5});
    }
    // A stored G0 value of picture 11.
    double stored(const char* column)
    {
        auto rs = cnn->openRecordset(QStringLiteral("SELECT [%1] FROM G0 WHERE ID=7 AND IDOBJEKT=11")
                                         .arg(QString::fromLatin1(column)));
        return rs->eof() ? -1e30 : vb::CDbl(rs->value(0));
    }
    // SKALEN3D with one data point per axis at 0.
    void fit(int16_t NR = 0)
    {
        g->SKALEN3D(NR, {0}, {0}, {0});
    }
    std::vector<RecordedCall> lines() const { return s.calls(RecordedCall::Line); }
    std::vector<RecordedCall> prints() const { return s.calls(RecordedCall::Print); }
};

} // namespace draw3dtest
