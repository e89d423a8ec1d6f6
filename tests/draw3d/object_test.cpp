// The 3D drawing object's defaults, device binding, pen and font settings.
#include "draw3d/grafik3d.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/runtime.h"

#include "plate.h"

#include <gtest/gtest.h>

using namespace draw3d;
using draw3dtest::Plate;

TEST(Object3D, CreationDefaultsOfEveryProperty)
{
    // With an empty session and no device bound, the values below come from the object itself.
    cls3DGRAFIK g{store::Session{}};
    EXPECT_EQ(g.EID(), 0);
    EXPECT_EQ(g.EIDOBJEKT(), 11);
    EXPECT_EQ(g.EOBJEKT(), nullptr);
    EXPECT_EQ(g.EXDL(), 0.0f);
    EXPECT_EQ(g.EYDO(), 0.0f);
    EXPECT_EQ(g.ELX(), 0.0f);
    EXPECT_EQ(g.ELY(), 0.0f);
    EXPECT_EQ(g.ETYP3D(), 0);
    EXPECT_EQ(g.EABSTAND(), 5);
    for (bool flag : {g.EBOXMIN(), g.EBOXMAX(), g.EBOYMIN(), g.EBOYMAX(), g.EBOZMIN(), g.EBOZMAX()})
        EXPECT_FALSE(flag);
    for (int16_t skt : {g.ESKTX(), g.ESKTY(), g.ESKTZ()})
        EXPECT_EQ(skt, 0);
    // The table of minima has eight entries, one more than the seven of each other table.
    const std::vector<double> mins{0, 1, 2, 5, 10, 20, 50, 100};
    const std::vector<double> diffs{1, 2, 5, 10, 20, 50, 100};
    const std::vector<double> its{2, 2, 5, 10, 10, 10, 10};
    const std::vector<double> ones(7, 1.0);
    for (const auto& t : {g.ELXMIN(), g.ELYMIN(), g.ELZMIN()})
        EXPECT_EQ(t, mins);
    for (const auto& t : {g.ELXDIFF(), g.ELYDIFF(), g.ELZDIFF()})
        EXPECT_EQ(t, diffs);
    for (const auto& t : {g.ELXIT(), g.ELYIT(), g.ELZIT()})
        EXPECT_EQ(t, its);
    for (const auto& t : {g.ELXGIT(), g.ELYGIT(), g.ELZGIT(), g.ELXZL(), g.ELYZL(), g.ELZZL()})
        EXPECT_EQ(t, ones);
    for (const QString& t : {g.ETEXTX(), g.ETEXTY(), g.ETEXTZ()})
        EXPECT_TRUE(t.isEmpty());
    for (const QString& f : {g.ESKZX(), g.ESKZY(), g.ESKZZ()})
        EXPECT_EQ(f, QStringLiteral("##0"));
    const ViewSettings& v = g.settings();
    EXPECT_EQ(v.OX, 0);
    EXPECT_EQ(v.OY, 110);
    EXPECT_EQ(v.RL, 5.0f);
    EXPECT_EQ(v.RU, 5.0f);
    EXPECT_EQ(v.MX, 1.0f);
    EXPECT_EQ(v.MY, 1.0f);
    EXPECT_FALSE(g.fitValid());
    EXPECT_EQ(g.RISSMASSSTAB(), 0.0f);
}

// The coupling runs one way: storing the grid table also overwrites the label table, while storing
// the labels leaves the grid alone. A caller who wants them different must set the labels last.
TEST(Object3D, EachAxisOwnsItsTablesAndTheGridTableAlsoSetsTheLabels)
{
    cls3DGRAFIK g{store::Session{}};
    g.setELXMIN({1, 10, 100});
    EXPECT_EQ(g.ELYMIN().size(), 8u); // the other axes keep their own
    g.setELXGIT({4, 4});
    EXPECT_EQ(g.ELXZL(), (std::vector<double>{4, 4}));
    g.setELXZL({2, 2});
    EXPECT_EQ(g.ELXZL(), (std::vector<double>{2, 2}));
    EXPECT_EQ(g.ELXGIT(), (std::vector<double>{4, 4}));
    g.setELZZL({5});
    g.setELZGIT({3}); // the grid table stored after the labels overwrites them
    EXPECT_EQ(g.ELZZL(), (std::vector<double>{3}));
    g.setELYIT({1e10, 0.5}); // tables hold any number
    EXPECT_EQ(g.ELYIT(), (std::vector<double>{1e10, 0.5}));
}

TEST(Object3D, StartsOnTheFirstActiveInputSetWithAll32Bits)
{
    Plate p;
    // The plate starts with set 7 active, so it is switched off first to leave just the two new
    // sets to choose from.
    p.cnn->execute(QStringLiteral("UPDATE E1 SET AKT=0"));
    // Set 40000 wins although 8 is the lower number, so the choice does not go by the smallest ID.
    // Both 40000 and the later 70000 exceed 32767, the limit of a 16-bit integer; cut to 16 bits,
    // 70000 would come back as 4464.
    p.cnn->execute(QStringLiteral("INSERT INTO E1 (ID, KEN, AKT) VALUES (40000, 'A', 1), (8, 'B', 1)"));
    cls3DGRAFIK g(p.copy.session);
    EXPECT_EQ(g.EID(), 40000);
    g.setEID(70000);
    EXPECT_EQ(g.EID(), 70000);
    p.cnn->execute(QStringLiteral("UPDATE E1 SET AKT=0"));
    // Without an active set a new object starts at 0, the same value as with an empty session.
    EXPECT_EQ(cls3DGRAFIK(p.copy.session).EID(), 0);
}

TEST(Object3D, BindingMeasuresAnyDeviceAndSetsTheDefaultFont)
{
    // The surface is sized in twips, at 56.7 to the millimetre, so it measures 200 x 100 mm. The
    // factor of 3.78 pixels per millimetre makes that 756 pixels across.
    surface::RecordingSurface s(200 * 56.7, 100 * 56.7);
    s.setScaleMode(surface::smMillimeters);
    // A size and name unlike the defaults, so that the checks below show binding replaces the font
    // but keeps the scale mode.
    s.setFontSize(14);
    s.setFontName(QStringLiteral("Courier"));
    cls3DGRAFIK g{store::Session{}};
    g.setEOBJEKT(&s);
    EXPECT_EQ(g.XPIXELFAKTOR(), 3.78f);
    EXPECT_EQ(g.ELX(), 200.0f);
    EXPECT_EQ(g.ELY(), 100.0f);
    EXPECT_EQ(s.scaleMode(), surface::smMillimeters);
    EXPECT_EQ(s.font().name, QStringLiteral("Arial"));
    // Sizes snap to whole pixels: at 96 dpi the default 8 points are 10.67 pixels, rounded to 11,
    // which is 8.25 points. The plates use 72 dpi, where a pixel is a point and 8 stays 8.
    EXPECT_EQ(s.font().size, 8.25f);
    EXPECT_EQ(g.SCHRIFTTABELLE().slot[4]->size, 7.0f);
    g.setELX(150); // the 3D size is a plain value
    EXPECT_EQ(g.ELX(), 150.0f);
    EXPECT_EQ(g.ELXMIN().size(), 8u);

    // A user scale survives the measuring.
    surface::RecordingSurface u(100 * 56.7, 100 * 56.7);
    u.scale(-10, 50, 90, -50);
    cls3DGRAFIK h{store::Session{}};
    h.setEOBJEKT(&u);
    EXPECT_EQ(u.scaleMode(), surface::smUser);
    EXPECT_EQ(u.scaleLeft(), -10.0f);
    EXPECT_EQ(u.scaleTop(), 50.0f);
    // The height is bottom minus top, -50 - 50 = -100; its negative sign means y grows upwards,
    // and measuring must keep that too.
    EXPECT_EQ(u.scaleHeight(), -100.0f);
}

// The width goes in as millimetres and comes back as pixels in the same struct. Passing that
// struct in again would scale it twice: 1 mm becomes 2.835, then about 8.04.
TEST(Object3D, PenWidthsInPixelsAndColoursWrittenBack)
{
    Plate p;
    const float factor = p.g->XPIXELFAKTOR();
    EXPECT_FLOAT_EQ(factor, 2.835f); // 340.2 pixels over 120 mm
    struct Case {
        int16_t style;
        float width;
        int32_t colour;
        float widthBack;
        int32_t colourBack;
        int drawWidth;
    };
    // The width written back keeps its fraction, while the surface gets whole pixels: 1.134 is
    // drawn as 1 and 2.835 as 3. A width of 0 is raised to one pixel.
    const Case cases[] = {
        {0, 0, 0, 1, vb::QBColor(0), 1},                          // one pixel, black
        {0, 0.4f, vb::QBColor(12), 0.4f * factor, vb::QBColor(12), 1}, // 1.13 px
        {2, 1.0f, vb::QBColor(9), factor, vb::QBColor(9), 3},
    };
    for (const Case& c : cases) {
        cls3DGRAFIK::PenArgs a{c.style, c.width, c.colour};
        p.g->LINIENEINSTELLUNGEN(a);
        EXPECT_EQ(a.LINIENBREITE, c.widthBack) << c.width;
        EXPECT_EQ(a.FARBE, c.colourBack);
        EXPECT_EQ(p.s.drawWidth(), c.drawWidth);
        EXPECT_EQ(p.s.drawStyle(), c.style);
        EXPECT_EQ(p.s.drawMode(), surface::dmCopyPen);
        EXPECT_EQ(p.s.foreColor(), c.colourBack);
    }
}

TEST(Object3D, FontSettingsAndTheirErrorBoxes)
{
    Plate p;
    p.g->SCHRIFTEINSTELLUNGEN(QStringLiteral("Times New Roman"), 12, true, true, true, -1);
    EXPECT_EQ(p.s.font().name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(p.s.font().size, 12.0f);
    EXPECT_TRUE(p.s.font().bold);
    EXPECT_TRUE(p.s.font().underline);
    EXPECT_TRUE(p.s.font().italic);
    EXPECT_EQ(p.s.foreColor(), vb::QBColor(0)); // -1 gives black
    // This reference is kept across the next calls, which must therefore refresh the same table
    // rather than replace it.
    auto& fontSlots = p.g->SCHRIFTTABELLE();
    EXPECT_EQ(fontSlots.slot[3]->name, QStringLiteral("Symbol"));
    EXPECT_EQ(fontSlots.slot[4]->size, 10.0f);
    p.g->SCHRIFTEINSTELLUNGEN(QString(), 10);
    EXPECT_EQ(fontSlots.slot[5]->size, 9.0f);
    // Calling without arguments returns to Arial 8 instead of keeping the size of the call before.
    p.g->SCHRIFTEINSTELLUNGEN();
    EXPECT_EQ(p.s.font().size, 8.0f);
    EXPECT_EQ(p.s.font().name, QStringLiteral("Arial"));

    // Without a device every step fails: the boxes carry each member's own prefix and title.
    vb::ScriptedMessages boxes;
    // One answer is queued for each expected box, before the calls that raise them.
    boxes.answer(vb::vbCancel);
    boxes.answer(vb::vbCancel);
    cls3DGRAFIK g{store::Session{}};
    g.LINIENEINSTELLUNGEN(1, 0, 0);
    g.SCHRIFTEINSTELLUNGEN();
    ASSERT_EQ(boxes.boxes().size(), 2u);
    // Error 91 is the runtime's "object variable not set". The two prefixes differ, a space before
    // the number here and a colon in the font member's box, so one shared text would not satisfy
    // both.
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Error 91\r\n")));
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Sub LINIENEINSTELLUNGEN, Klassenmodul cls3DGRAFIK"));
    EXPECT_TRUE(boxes.boxes()[1].text.startsWith(QStringLiteral("Laufzeit-Error:91\r\n")));
    EXPECT_EQ(boxes.boxes()[1].title, QStringLiteral("Schrifteinstellungen"));
    EXPECT_EQ(boxes.boxes()[1].style, vb::vbOKCancel | vb::vbExclamation);
}
