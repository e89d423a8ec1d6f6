// The drawing object's window, settings and error boxes on a recording surface.
#include "draw2d/grafik.h"
#include "draw2d/rotator.h"
#include "platform/db/connection.h"
#include "platform/vb/messages.h"
#include "platform/surface/recording.h"
#include "platform/vb/rterror.h"
#include "platform/vb/runtime.h"
#include "store/session.h"
#include "store/schema.h"

#include "picture.h"

#include <gtest/gtest.h>

using namespace draw2d;
using surface::RecordedCall;
using surface::RecordingSurface;

using draw2dtest::Picture;

// Exercises the drawing object clsGRAFIK, and clsROTATOR beside it, on a surface that records
// calls instead of painting. Binding a device with setEOBJEKT probes its scale, and the pixel
// factors and sizes found there feed the later pen and clipping steps. The drawing tests then read
// back the surface's state or its recorded calls. Errors inside the pen, transform and line
// methods end in message boxes, so those tests queue answers in a ScriptedMessages before the
// failing call, while the constructor, setEXYIT and the rotator's Label let the error out as an
// exception.
TEST(Grafik, CreationDefaults)
{
    clsGRAFIK g{store::Session{}};
    EXPECT_EQ(g.EID(), 0);
    EXPECT_EQ(g.EIDOBJEKT(), 11);
    EXPECT_EQ(g.EOBJEKT(), nullptr);
    EXPECT_EQ(g.EAXEX(), 1);
    EXPECT_EQ(g.EAXEY(), 1);
    EXPECT_EQ(g.ESKZX(), QStringLiteral("####0"));
    EXPECT_EQ(g.ESKZY(), QStringLiteral("####0"));
    EXPECT_TRUE(g.ELXMIN().empty());
}

using draw2dtest::WorkingCopy;

TEST(Grafik, StartsOnTheFirstActiveInputSetWithAll32Bits)
{
    {
        // The first active row in list order wins, not the smallest number: 7 is active too but
        // comes later. 40000 and 70000 lie beyond a signed 16-bit integer, so a narrowed number
        // would show up here.
        WorkingCopy w{{5, false}, {40000, true}, {7, true}};
        clsGRAFIK g(w.session);
        EXPECT_EQ(g.EID(), 40000);
        g.setEID(70000);
        EXPECT_EQ(g.EID(), 70000);
    }
    {
        WorkingCopy w{{5, false}};
        EXPECT_EQ(clsGRAFIK(w.session).EID(), 0);
    }
    {
        WorkingCopy w{{3, true}};
        w.cnn->close(); // the object relies on an open working copy
        // The working copy is read during construction, so the error leaves the constructor itself
        // and no object exists afterwards.
        EXPECT_THROW(clsGRAFIK{w.session}, vb::RtError);
    }
}

TEST(Grafik, DeviceProbeSetsPixelFactorsSizesAndDefaultFont)
{
    Picture p;
    // A millimetre is 56.7 twips and a pixel at 96 dpi is 15, which makes 56.7 / 15 = 3.78 pixels
    // per millimetre.
    EXPECT_EQ(p.g.XPIXELFAKTOR(), 3.78f);
    EXPECT_EQ(p.g.YPIXELFAKTOR(), 3.78f);
    EXPECT_EQ(p.g.ELX(), 200.0f);
    EXPECT_EQ(p.g.ELY(), 100.0f);
    EXPECT_EQ(p.s.scaleMode(), surface::smMillimeters); // the probe restores the scale
    EXPECT_EQ(p.s.font().name, QStringLiteral("Arial"));
    EXPECT_EQ(p.s.font().size, 8.25f);
    EXPECT_EQ(p.s.foreColor(), 0);

    RecordingSurface printer(11906, 16838, 600, true);
    printer.setScaleMode(surface::smMillimeters);
    clsGRAFIK g{store::Session{}};
    g.setEOBJEKT(&printer);
    // 11906 twips / 56.7 = 209.98 mm; the size follows from the twips alone, not from the 600 dpi.
    EXPECT_EQ(g.ELX(), 209.982361f);
}

TEST(Grafik, UserScaleIsRestoredAfterTheProbe)
{
    RecordingSurface s(200 * 56.7, 100 * 56.7);
    s.scale(10, 5, 110, 55);
    clsGRAFIK g{store::Session{}};
    g.setEOBJEKT(&s);
    EXPECT_EQ(s.scaleMode(), surface::smUser);
    EXPECT_EQ(s.scaleLeft(), 10.0f);
    EXPECT_EQ(s.scaleTop(), 5.0f);
    EXPECT_EQ(s.scaleWidth(), 100.0f);
    // The factor counts pixels per scale unit: 200 mm are 11340 twips or 756 pixels, spread over
    // 100 units.
    EXPECT_EQ(g.XPIXELFAKTOR(), 7.56f);
}

TEST(Grafik, SizeResetsItsAxisTablesAndGridSetsLabels)
{
    clsGRAFIK g{store::Session{}};
    g.setELXMIN({1, 2, 3});
    g.setELXIT({4, 4});
    // Set after the tables, because a new size must replace them by a single field running from 0
    // to 180.
    g.setELX(180);
    EXPECT_EQ(g.ELXMIN(), (std::vector<double>{0, 180}));
    EXPECT_EQ(g.ELXDIFF(), (std::vector<double>{180}));
    EXPECT_EQ(g.ELXIT(), (std::vector<double>{1}));
    EXPECT_EQ(g.ELXGIT(), (std::vector<double>{0}));
    EXPECT_EQ(g.ELXZL(), (std::vector<double>{0}));
    EXPECT_TRUE(g.ELYMIN().empty()); // the other axis is left alone

    // The coupling runs one way. A new grid table overwrites the labels, but new labels leave the
    // grid as it was, so a caller with its own labels has to set them after the grid.
    g.setELXGIT({2, 5});
    EXPECT_EQ(g.ELXZL(), (std::vector<double>{2, 5}));
    g.setELXZL({1, 1});
    EXPECT_EQ(g.ELXGIT(), (std::vector<double>{2, 5}));
    EXPECT_EQ(g.ELXZL(), (std::vector<double>{1, 1}));
}

TEST(Grafik, AxisCouplingRoundsHalvesToEvenAndChecks16Bits)
{
    clsGRAFIK g{store::Session{}};
    // 1.5 and 2.5 both give 2 because a half goes to the even neighbour; rounding halves away from
    // zero would turn 2.5 into 3.
    const std::pair<float, float> cases[] = {{1.5f, 2}, {2.5f, 2}, {-1.5f, -2}, {2, 2}};
    for (auto [in, out] : cases) {
        g.setEXYIT(in);
        EXPECT_EQ(g.EXYIT(), out) << in;
    }
    try {
        // 40000 exceeds 32767, the largest signed 16-bit value. Without the FAIL below, a call
        // that does not throw would pass unnoticed.
        g.setEXYIT(40000);
        FAIL();
    } catch (const vb::RtError& e) {
        EXPECT_EQ(e.number(), vb::err::Overflow);
    }
}

TEST(Grafik, PenWidthTurnsIntoPixelsAndIsWrittenBack)
{
    Picture p;
    clsGRAFIK::PenArgs a{0, 0.5f, 0};
    p.g.LINIENEINSTELLUNGEN(a);
    // The caller's width comes back in pixels and unrounded, 0.5 x 3.78 = 1.89, while the surface
    // gets whole pixels. Passing the same struct in again would scale the width a second time.
    EXPECT_EQ(a.LINIENBREITE, 1.89f);
    EXPECT_EQ(p.s.drawWidth(), 2);
    EXPECT_EQ(p.s.drawMode(), 13);
    EXPECT_EQ(p.s.foreColor(), 0);

    a = {2, 0, 12};
    p.g.LINIENEINSTELLUNGEN(a);
    // Width 0 is raised to one pixel, in the caller's struct as well as on the surface.
    EXPECT_EQ(a.LINIENBREITE, 1.0f);
    EXPECT_EQ(p.s.drawWidth(), 1);
    EXPECT_EQ(p.s.drawStyle(), 2);
    EXPECT_EQ(p.s.foreColor(), 12);
}

TEST(Grafik, PenErrorShowsItsBoxAndOkGoesOn)
{
    vb::ScriptedMessages boxes;
    boxes.answer(vb::vbOK);
    Picture p;
    p.g.LINIENEINSTELLUNGEN(9, 0.5f, 12); // no such draw style
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Linieneinstellungen"));
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Fehler 380")));
    EXPECT_EQ(p.s.drawWidth(), 2);   // the steps after the failing one ran
    EXPECT_EQ(p.s.foreColor(), 12);
}

TEST(Grafik, FontSettingDefaultsAndSlots)
{
    Picture p;
    p.g.SCHRIFTEINSTELLUNGEN(QStringLiteral("Arial"), 12, true, false, true, 9);
    EXPECT_EQ(p.s.font().size, 12.0f);
    EXPECT_TRUE(p.s.font().bold);
    EXPECT_TRUE(p.s.font().italic);
    EXPECT_EQ(p.s.foreColor(), 9);
    // Held by reference, so the check after the second font call sees the table as it is then.
    // Slot 4 follows the main size at a smaller one: 12 gives 10, 8.25 gives 7.
    auto& fontSlots = p.g.SCHRIFTTABELLE();
    EXPECT_EQ(fontSlots.slot[4]->size, 10.0f);
    EXPECT_TRUE(fontSlots.slot[4]->bold);
    EXPECT_EQ(fontSlots.slot[3]->name, QStringLiteral("Symbol"));

    p.g.SCHRIFTEINSTELLUNGEN(QString(), 0, false, false, false, -1);
    EXPECT_EQ(p.s.font().name, QStringLiteral("Arial"));
    EXPECT_EQ(p.s.font().size, 8.25f);
    EXPECT_FALSE(p.s.font().bold);
    EXPECT_EQ(p.s.foreColor(), 0); // a system colour becomes black
    EXPECT_EQ(fontSlots.slot[4]->size, 7.0f);
}

TEST(Grafik, TransformInPlaceAndItsErrorBox)
{
    Picture p;
    Diagram& d = p.g.diagram();
    d.OX = 1;
    d.OY = 1;
    d.RL = 10;
    d.RO = 10;
    d.XMIN = 0;
    d.YMAX = 10;
    d.MX = 0.5f;
    d.MY = 0.25f;
    float X = 4, Y = 2;
    // Input and output are the same variables here. X = 10 + (4 - 0) / 0.5 = 18 and Y = 10 + (10 -
    // 2) / 0.25 = 42; y is measured from YMAX because the page runs downwards.
    p.g.KOORDTRANS(X, Y, X, Y);
    EXPECT_EQ(X, 18.0f);
    EXPECT_EQ(Y, 42.0f);

    float x = 0, y = 0;
    p.g.KOORDTRANSINV(18, 42, x, y);
    EXPECT_EQ(x, 4.0f);
    EXPECT_EQ(y, 2.0f);
    d.XMIN = 1;
    // (14 - 10) x 0.5 + 1 = 3 is the exponent, so on a logarithmic axis XMIN holds a power of ten
    // and not the value itself.
    p.g.KOORDTRANSINV(14, 42, x, y, 1, 0); // logarithmic x: 10 ^ 3
    EXPECT_EQ(x, 1000.0f);

    vb::ScriptedMessages boxes;
    boxes.answer(vb::vbOK);
    boxes.answer(vb::vbCancel);
    // A zero scale makes the x step divide by zero, error 11. The queued answers are used in
    // order: OK for the next call, Cancel for the one after.
    d.MX = 0;
    float XP = -7, YP = -7;
    X = 4;
    Y = 2;
    p.g.KOORDTRANS(X, Y, XP, YP);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Koordinatentransformation"));
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Fehler: 11\r\n")));
    EXPECT_EQ(XP, -7.0f); // unset
    EXPECT_EQ(YP, 42.0f); // OK went on with y

    XP = YP = -7;
    p.g.KOORDTRANS(X, Y, XP, YP); // Cancel leaves
    EXPECT_EQ(YP, -7.0f);
}

TEST(Grafik, LineAndArrowDrawClippedOnTheDevice)
{
    Picture p;
    Diagram& d = p.g.diagram();
    d.RL = 20;
    d.RR = 10;
    d.RO = 10;
    d.RU = 10;
    // On the 200 x 100 mm picture the margins leave x from 20 to 190 and y from 10 to 90, the
    // default clipping area. The trailing 1 in the next call widens it to the whole picture, 0 to
    // 200.
    p.g.LINIE(0, 50, 250, 50);
    p.g.LINIE(0, 50, 250, 50, std::nullopt, 1);
    p.g.LINIE(30, 20, 250, 60, vb::QBColor(12));
    p.g.LINIE(0, 20, 10, 80); // outside
    auto lines = p.s.calls(RecordedCall::Line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(std::tie(lines[0].x1, lines[0].x2), std::make_tuple(20.0f, 190.0f));
    EXPECT_EQ(std::tie(lines[1].x1, lines[1].x2), std::make_tuple(0.0f, 200.0f));
    EXPECT_EQ(lines[2].box, surface::BoxKind::FilledBox);
    EXPECT_EQ(lines[2].color, vb::QBColor(12));
    EXPECT_EQ(std::tie(lines[2].x1, lines[2].y1, lines[2].x2, lines[2].y2),
              std::make_tuple(30.0f, 20.0f, 190.0f, 60.0f));

    p.s.clear();
    p.g.PFEIL(50, 50, 50, 50); // no length: three strokes of no length at the tip
    lines = p.s.calls(RecordedCall::Line);
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& l : lines)
        EXPECT_EQ(std::tie(l.x1, l.y1, l.x2, l.y2), std::make_tuple(50.0f, 50.0f, 50.0f, 50.0f));
}

TEST(Rotator, CellHeightAndRecord)
{
    const std::tuple<int, float, int> heights[] = {{96, 8.25f, 13}, {96, 9, 14}, {600, 8.25f, 80}};
    for (auto [dpi, size, h] : heights)
        EXPECT_EQ(clsROTATOR::cellHeight(dpi, size), h) << dpi << " " << size;

    RecordingSurface s(100 * 56.7, 50 * 56.7);
    // 100 units span 100 mm, so a unit is 3.78 pixels; leaving out the origin would put the text
    // at pixel 76 instead of 38.
    s.scale(10, 10, 110, 60); // a user scale whose origin is not 0
    surface::Font f;
    f.name = "Arial";
    f.size = 9;
    f.bold = true;
    f.italic = true;
    f.underline = true;
    f.strikethrough = true;
    s.setFont(f);
    s.setCurrentX(20);
    s.setCurrentY(20);
    clsROTATOR r;
    r.setDevice(s);
    r.setAngle(30);
    QString t = QStringLiteral("Text");
    r.Label(t);
    auto outs = s.calls(RecordedCall::TextOut);
    ASSERT_EQ(outs.size(), 1u);
    EXPECT_EQ(outs[0].pixelX, 38); // (20 - 10) x 3.78, rounded
    EXPECT_EQ(outs[0].pixelY, 38);
    EXPECT_EQ(outs[0].logFont.weight, 700);
    EXPECT_TRUE(outs[0].logFont.italic);
    EXPECT_TRUE(outs[0].logFont.underline);
    EXPECT_TRUE(outs[0].logFont.strikeOut);
    // The font record counts the angle in tenths of a degree.
    EXPECT_EQ(outs[0].logFont.escapement, 300);
    EXPECT_EQ(outs[0].logFont.height, 14);
    EXPECT_EQ(s.scaleMode(), surface::smUser); // the device keeps its scale
    EXPECT_EQ(s.scaleLeft(), 10.0f);

    s.setFontName(QString(33, QLatin1Char('x')));
    EXPECT_THROW(r.Label(t), vb::RtError); // the face name does not fit the record
}

TEST(Grafik, LineErrorBoxNamesTheErrorNumber)
{
    vb::ScriptedMessages boxes;
    boxes.answer(vb::vbOK);
    clsGRAFIK g{store::Session{}}; // no device bound
    // No device probe has run, so the sizes are set by hand to give the line an area to lie in.
    g.setELX(100);
    g.setELY(100);
    g.LINIE(10, 10, 20, 20);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("LINIE"));
    // This box puts the number on a line of its own, unlike the pen box and the transform box.
    // Each layout is matched as it stands, so a shared format would break these tests.
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(
        QStringLiteral("Laufzeit-Fehler: \r\nFehlerNr. 91\r\n")));
}
