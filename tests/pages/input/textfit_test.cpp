// Texts of both report pages measured with the real font as the screen (96 dpi) and the
// paper (600 dpi) draw it: the general-data tables keep every label, value and unit inside
// its column and the table inside its picture; the scale legends' headings end inside their
// pictures on the screen.
#include "draw2d/tabelle.h"
#include "fakehost.h"
#include "pages/input/mdieseite1.h"
#include "pages/result/mdiseite1.h"
#include "platform/surface/painter.h"
#include "platform/surface/recording.h"
#include "platform/vb/locale.h"
#include "platform/vb/runtime.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using resultpage::testing::HostedProject;
using surface::RecordedCall;

// The width in mm of a text in a font on a surface of the given resolution.
float widthAt(const QString& text, const surface::Font& font, double dpi)
{
    surface::ImageSurface s(8, 8, dpi);
    s.setScaleMode(surface::smMillimeters);
    surface::Font f = font;
    s.setFont(f);
    s.setFontSize(std::round(font.size)); // the size asked for, quantised to this device
    return s.textWidth(text);
}

// The wider of the screen's and the paper's measure.
float realWidth(const QString& text, const surface::Font& font)
{
    return std::max(widthAt(text, font, 96), widthAt(text, font, 600));
}

// The recording surface's own measure, by which it placed a right-aligned text.
float recordedWidth(const RecordedCall& c)
{
    return float(surface::RecordingSurface::widthTwipsFor(c.font.size, c.text.size()) / surface::kTwipsPerMm);
}

float mmOf(surface::PictureBox& box, int px)
{
    return float(px * 25.4 / box.surface().dpiX());
}

struct Project : HostedProject {
    vb::LocaleScope de{vb::Locale::german()};
};

// What a general-data table drew on its own sheet, and where its picture lies there.
struct DrawnTable {
    const surface::RecordingSurface* sheet = nullptr;
    const draw2d::clsTABELLE* drawer = nullptr;
    float pictureLeft = 0, pictureWidth = 0;
};

} // namespace

TEST(GeneralDataTables, EveryTextStaysInItsColumnAndTheTableInItsPicture)
{
    const QSet<QString> units = {QStringLiteral("m"), QStringLiteral("MNm²"), QString::fromUtf8("MN/m³"),
                                 QString::fromUtf8("kN/m³"), QString::fromUtf8("kN/m²"), QStringLiteral("kN")};
    struct Case {
        const char* what;
        bool plate;
        bool resultPage;
    };
    const Case cases[] = {{"input page, beam", false, false},
                          {"input page, plate", true, false},
                          {"result page, beam", false, true},
                          {"result page, plate", true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Project p;
        // Long values: a stiffness with four decimals, a load sum in the thousands.
        if (k.plate) {
            resultpage::testing::Plate plate;
            plate.EI = 312.5f;
            resultpage::testing::addPlate(*p.c, 2, plate);
        } else {
            resultpage::testing::Beam beam;
            beam.EI = 1234.567f;
            resultpage::testing::addBeam(*p.c, 1, beam);
        }
        ASSERT_TRUE(resultpage::testing::computeActive(*p.c));
        pages::input::mdiESEITE1 input(p.host);
        pages::result::mdiSEITE1 result(p.host);
        DrawnTable t;
        if (k.resultPage) {
            result.Form_Load();
            t.sheet = &p.drawnAlone(result, &pages::result::mdiSEITE1::BILD13);
            t.drawer = result.TABELLE(13);
            t.pictureWidth = mmOf(*result.picBILD(13), result.picBILD(13)->width());
        } else {
            input.Form_Load();
            t.sheet = &p.drawnAlone(input, &pages::input::mdiESEITE1::BILD112);
            t.drawer = input.table(112);
            t.pictureWidth = input.placed(112).width;
        }
        ASSERT_TRUE(t.drawer && t.drawer->ELSB());
        const std::vector<float>& w = *t.drawer->ELSB();
        ASSERT_EQ(w.size(), 3u);
        // The drawer's origin on the sheet is the picture's left edge.
        t.pictureLeft = t.drawer->EXDL();
        const float left = t.drawer->EXDL() + t.drawer->ERL();
        const float valueColumn = left + w[0], unitColumn = valueColumn + w[1];
        const float right = unitColumn + w[2];
        // The double frame lies 0.5 mm outside the columns.
        EXPECT_GE(left - 0.5f, t.pictureLeft);
        EXPECT_LE(right + 0.5f, t.pictureLeft + t.pictureWidth);

        size_t labels = 0, values = 0;
        for (const RecordedCall& c : t.sheet->calls(RecordedCall::Print)) {
            if (c.text.trimmed().isEmpty() || c.text == QStringLiteral("Allgemeine Daten"))
                continue;
            const float width = realWidth(c.text, c.font);
            const QString number = QString(c.text).replace(QLatin1Char(','), QLatin1Char('.'));
            bool isNumber = false;
            number.toDouble(&isNumber);
            if (units.contains(c.text)) {
                EXPECT_GE(c.x1, unitColumn) << qPrintable(c.text);
                EXPECT_LT(c.x1 + width, right) << qPrintable(c.text) << " is " << width << " mm wide";
            } else if (isNumber) {
                ++values;
                // Right-aligned: its right end is where the drawer put it, its left end by
                // the real width.
                const float end = c.x1 + recordedWidth(c);
                EXPECT_LE(end, unitColumn) << qPrintable(c.text);
                EXPECT_GT(end - width, valueColumn) << qPrintable(c.text) << " is " << width << " mm wide";
            } else {
                ++labels;
                EXPECT_GE(c.x1, left) << qPrintable(c.text);
                EXPECT_LT(c.x1 + width, valueColumn)
                    << qPrintable(c.text) << " is " << width << " mm wide from " << c.x1 - left << " mm";
            }
        }
        EXPECT_GE(labels, 10u);
        EXPECT_GE(values, 6u);
        EXPECT_EQ(p.boxList(), QString());
    }
}

TEST(ScaleLegends, HeadingEndsInsideItsPictureOnTheScreen)
{
    struct Case {
        const char* what;
        bool plate;
        bool resultPage;
    };
    const Case cases[] = {{"input page, beam", false, false},
                          {"input page, plate", true, false},
                          {"result page, plate", true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Project p;
        if (k.plate)
            resultpage::testing::addPlate(*p.c, 2, resultpage::testing::Plate{});
        else
            resultpage::testing::addBeam(*p.c, 1, resultpage::testing::Beam{});
        ASSERT_TRUE(resultpage::testing::computeActive(*p.c));
        pages::input::mdiESEITE1 input(p.host);
        pages::result::mdiSEITE1 result(p.host);
        surface::PictureBox* box = nullptr;
        if (k.resultPage) {
            result.Form_Load();
            box = result.picBILD(12);
        } else {
            input.Form_Load();
            box = &input.picture(113);
        }
        // The heading in the legend's plain font, 34 mm from the picture's left edge.
        surface::Font plain;
        const QString heading = QString::fromUtf8("(für 10 mm Länge)");
        const float end = 34 + widthAt(heading, plain, box->surface().dpiX());
        EXPECT_LT(end, mmOf(*box, box->width())) << "the heading ends at " << end << " mm";
        surface::Font bold;
        bold.bold = true;
        bold.weight = 700;
        EXPECT_LT(4 + widthAt(QString::fromUtf8("Maßstabsverhältnis"), bold, box->surface().dpiX()), 34.0f);
        EXPECT_EQ(p.boxList(), QString());
    }
}
