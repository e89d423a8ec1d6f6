// The scale legend's texts and picture row, the page layout and the print shifts.
#include "beamfixture.h"
#include "pages/input/layout.h"
#include "pages/input/legend.h"
#include "pages/legend.h"
#include "platform/vb/locale.h"
#include "platform/vb/rterror.h"

#include <gtest/gtest.h>

using namespace pages::input;

TEST(Legend, ValueTextsWithAtMostTwoDecimals)
{
    struct Case {
        float scale;
        const char* de;
        const char* en;
    };
    // The legend shows what 10 mm stand for, so the value is 10 / scale: 10 / 3 = 3.333 becomes
    // 3,33 and 10 / 1.5 = 6.667 becomes 6,67, while whole results such as 10 / 0.5 = 20 carry no
    // decimals.
    const Case cases[] = {{0.5f, "20 kN", "20 kN"}, {3, "3,33 kN", "3.33 kN"},
                          {0.8f, "12,5 kN", "12.5 kN"}, {1.5f, "6,67 kN", "6.67 kN"},
                          {2, "5 kN", "5 kN"}};
    for (const Case& c : cases) {
        {
            // The inner block ends the German locale before the English one is set.
            vb::LocaleScope de(vb::Locale::german());
            EXPECT_EQ(legendValue(c.scale, QStringLiteral(" kN")), QString::fromUtf8(c.de));
        }
        vb::LocaleScope en(vb::Locale::english());
        EXPECT_EQ(legendValue(c.scale, QStringLiteral(" kN")), QString::fromUtf8(c.en));
    }
    // A scale of 0 has no value per 10 mm; the division raises a runtime error instead of giving a
    // text.
    EXPECT_THROW(legendValue(0, QStringLiteral(" kN")), vb::RtError);
}

TEST(Legend, RowsInOrderWithTheLayerColours)
{
    // Four different scales, so that a row taking its neighbour's scale is noticed.
    const auto r = legendRows({1, 2, 3, 4});
    ASSERT_EQ(r.size(), 4u);
    const char* labels[] = {"Punktlasten", "Verteilte Lasten", "Bettungsmoduln", "Randlasten"};
    const char* units[] = {" kN", " kN/m²", " MN/m³", " kN/m"};
    const int colours[] = {12, 9, 2, 11};
    for (size_t i = 0; i < 4; ++i) {
        // Rows start at 8 and lie 4 apart: 8, 12, 16, 20.
        EXPECT_FLOAT_EQ(r[i].y, 8 + 4.0f * i);
        EXPECT_EQ(r[i].label, QString::fromUtf8(labels[i]));
        EXPECT_EQ(r[i].unit, QString::fromUtf8(units[i]));
        EXPECT_EQ(r[i].qbColour, colours[i]);
        EXPECT_FLOAT_EQ(r[i].scale, 1 + i);
    }
}

TEST(Legend, PictureRowIsRewrittenInMillimetres)
{
    pagetest::ProjectDb db;
    db.sql(pagetest::kDemoBeam);
    auto g0 = db.table("G0");
    pages::writeLegendRow(*g0, 113, 57.5f, 25);
    // The second, identical write must replace the first row, not add another.
    pages::writeLegendRow(*g0, 113, 57.5f, 25);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM G0 WHERE ID=1 AND IDOBJEKT=113"), 1);
    // XMAX and YMAX take the picture's width and height; with MX and MY at 1, one drawing unit is
    // one millimetre.
    const char* columns[][2] = {{"OX", "1"}, {"OY", "-1"}, {"RL", "0"}, {"RU", "0"}, {"MX", "1"},
                                {"MY", "1"}, {"XMAX", "57.5"}, {"YMAX", "25"}, {"MYMX", "1"}};
    for (auto& [col, v] : columns)
        EXPECT_EQ(db.value(QStringLiteral("SELECT %1 FROM G0 WHERE IDOBJEKT=113").arg(col)),
                  QString::fromLatin1(v).toDouble())
            << col;
    EXPECT_EQ(db.value("SELECT XMIN FROM G0 WHERE IDOBJEKT=113"), -999999); // never written
}

TEST(Layout, PicturesAndPrintShifts)
{
    const auto r = pictureLayout();
    // Left, top, width, height. The pictures adjoin: 15 + 120 = 135 starts the second column, 135
    // + 63 = 198 the third.
    EXPECT_EQ(r[0], (Rect{15, 30, 120, 130}));
    EXPECT_EQ(r[1], (Rect{135, 30, 63, 90}));
    EXPECT_EQ(r[2], (Rect{135, 120, 57.5f, 25}));
    EXPECT_EQ(r[3], (Rect{198, 30, 65, 40}));
    EXPECT_EQ(r[4], (Rect{198, 70, 70, 90}));
    const auto beam = printShifts(0);
    ASSERT_TRUE(beam);
    EXPECT_EQ(*beam, (std::array<Shift, 5>{{{-9, 10}, {0, 10}, {-9, 10}, {0, 10}, {0, 10}}}));
    const auto plate = printShifts(1);
    ASSERT_TRUE(plate);
    EXPECT_EQ(*plate, (std::array<Shift, 5>{{{0, 10}, {0, 10}, {0, 10}, {5, 10}, {5, 10}}}));
    // Only 0 (beam) and 1 (plate) are tested to have shifts; 2 yields an empty optional, which
    // must not be dereferenced.
    EXPECT_FALSE(printShifts(2));
}
