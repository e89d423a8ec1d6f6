// Writes one sheet with everything the surfaces draw, as a PNG (picture box) and a PDF
// (printer), into the artifacts folder for a person to look at.
#include "draw2d/grafik.h"
#include "platform/surface/painter.h"
#include "platform/vb/locale.h"
#include "platform/vb/runtime.h"

#include "sheetfiles.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace draw2d;
using namespace surface;

namespace {

// The outline of a text as TEXT places it from its top-left corner, turned by the angle.
void outline(OutputSurface& s, float x, float y, float w, float h, int angle)
{
    const float a = static_cast<float>(angle) * 0.017453292f;
    const float c = std::cos(a), sn = std::sin(a);
    const float x1 = x + w * c, y1 = y - w * sn;
    const float x3 = x + h * sn, y3 = y + h * c;
    const float x2 = x1 + h * sn, y2 = y1 + h * c;
    const int32_t red = vb::QBColor(12);
    s.line(x, y, x1, y1, red);
    s.line(x1, y1, x2, y2, red);
    s.line(x2, y2, x3, y3, red);
    s.line(x3, y3, x, y, red);
}

void drawSheet(OutputSurface& s)
{
    vb::LocaleScope english(vb::Locale::english());
    s.setScaleMode(smMillimeters);
    clsGRAFIK g{store::Session{}};
    g.setEOBJEKT(&s);

    g.SCHRIFTEINSTELLUNGEN("Arial", 14, true);
    g.TEXT(10, 6, QStringLiteral("Output surface sheet: pens, boxes, circles, points, text"));
    g.SCHRIFTEINSTELLUNGEN();

    // Line styles with a one-pixel pen, and pen widths.
    for (int i = 0; i <= 6; ++i) {
        const float y = 22 + i * 6;
        g.TEXT(10, y - 1.5f, QStringLiteral("DrawStyle %1").arg(i));
        s.setDrawWidth(1);
        s.setDrawStyle(i);
        s.line(35, y, 95, y);
    }
    s.setDrawStyle(dsSolid);
    for (int w = 1; w <= 6; ++w) {
        const float y = 22 + (w - 1) * 6;
        g.TEXT(105, y - 1.5f, QStringLiteral("DrawWidth %1").arg(w));
        s.setDrawWidth(w);
        s.line(130, y, 190, y, vb::QBColor(9));
    }
    s.setDrawWidth(1);
    g.LINIENEINSTELLUNGEN(0, 0.5f, vb::QBColor(2));
    g.TEXT(105, 56.5f, QStringLiteral("0.5 mm, green"));
    s.line(130, 58, 190, 58);
    g.LINIENEINSTELLUNGEN();

    // Boxes: open with every fill style, and a filled box.
    for (int f = 0; f <= 7; ++f) {
        const float x = 10 + f * 22;
        s.setFillStyle(f);
        s.setFillColor(vb::QBColor(11));
        s.line(x, 70, x + 18, 84, std::nullopt, BoxKind::Box);
        g.TEXT(x, 85, QStringLiteral("FillStyle %1").arg(f));
    }
    s.setFillStyle(fsTransparent);
    s.line(190, 70, 208, 84, vb::QBColor(12), BoxKind::FilledBox);
    g.TEXT(190, 85, QStringLiteral("BF red"));

    // Circles, arcs, a pie and an ellipse.
    const double pi = 3.14159265358979;
    s.circle(20, 105, 8);
    g.TEXT(12, 115, QStringLiteral("open"));
    s.setFillStyle(fsSolid);
    s.setFillColor(vb::QBColor(10));
    s.circle(42, 105, 8);
    g.TEXT(34, 115, QStringLiteral("filled"));
    s.setFillStyle(fsTransparent);
    s.circle(64, 105, 8, vb::QBColor(9), 0.0f, static_cast<float>(pi / 2));
    g.TEXT(56, 115, QStringLiteral("arc 0..90"));
    s.circle(86, 105, 8, vb::QBColor(9), static_cast<float>(pi / 4), static_cast<float>(7 * pi / 4));
    g.TEXT(78, 115, QStringLiteral("arc 45..315"));
    s.setFillStyle(fsSolid);
    s.setFillColor(vb::QBColor(14));
    s.circle(108, 105, 8, 0, -0.5f, -2.5f);
    g.TEXT(100, 115, QStringLiteral("pie"));
    s.setFillStyle(fsTransparent);
    s.circle(130, 105, 8, 0, std::nullopt, std::nullopt, 0.5f);
    g.TEXT(122, 115, QStringLiteral("aspect 0.5"));

    // Points.
    for (int i = 0; i < 4; ++i) {
        const int w[] = {1, 3, 5, 8};
        s.setDrawWidth(w[i]);
        s.pset(150 + i * 12, 105);
    }
    s.setDrawWidth(1);
    g.TEXT(146, 115, QStringLiteral("PSet 1, 3, 5, 8 px"));

    // Text at 0, 30 and 90 degrees with its measured box.
    g.SCHRIFTEINSTELLUNGEN("Arial", 12);
    const struct {
        float x, y;
        int angle;
    } turned[] = {{10, 130, 0}, {60, 160, 30}, {130, 190, 90}};
    for (const auto& t : turned) {
        const QString text = QStringLiteral("Sohldruck %1°").arg(t.angle);
        const float w = s.textWidth(text), h = s.textHeight(text);
        outline(s, t.x, t.y, w, h, t.angle);
        g.TEXT(t.x, t.y, text, 0, static_cast<int16_t>(t.angle));
    }

    // Markup: Greek, sub- and superscripts, exponents, characters and point symbols.
    const char* marked[] = {
        "Greek: {g,5}abgdp {g,3}DSW, {g,1}s{gt,1}x and {g,1}e{gh,1}2",
        "M{t,1}x [kNm/m]   Q{t,5}x,max [kN/m]",
        "q [kN/m{h,1}2]   k{t,1}s = 25 MN/m{h,1}3",
        "1.5E-03",
        "x{c,176}y  {c,128} 100  {c,177}0.5",
        "Symbols: {s,1}0 {s,1}1 {s,1}2 {s,1}3 {s,1}4 {s,1}5 {s,1}6",
    };
    float y = 130;
    for (const char* m : marked) {
        QString text = QString::fromUtf8(m);
        g.TEXT(160, y, text);
        y += 8;
    }
    g.SCHRIFTEINSTELLUNGEN("Arial", 12);
    QString turnedMarkup = QStringLiteral("M{t,1}x, q [kN/m{h,1}2], {g,1}s");
    g.TEXT(280, 200, turnedMarkup, 0, 90);
}

} // namespace

TEST(SurfaceSheet, WritesPngAndPdf)
{
    const auto image = draw2dtest::writeSheet(QStringLiteral("surface-sheet"), drawSheet);
    // The filled box is red where it was drawn.
    EXPECT_EQ(image->image().pixelColor(int(199 * 3.78), int(77 * 3.78)), QColor(255, 0, 0));
}
