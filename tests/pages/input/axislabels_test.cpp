// The 3D views of a plate on both pages keep every axis text whole inside their picture: the
// end value of an x axis reaching 100 once lost its last digit at the picture's edge
// ("100.0("), 200000,00 read 20000, and the z axis' end value of a plate with edge loads of
// 1234568 kN/m was cut likewise. Checked on paper (the recorded sheet) and in the picture
// boxes' pixels offscreen and on the X server; the pages go to the artifacts for looking.
#include "../result/fixture.h"
#include "pages/input/mdieseite1.h"
#include "pages/result/mdiseite1.h"
#include "platform/surface/recording.h"
#include "platform/vb/locale.h"
#include "support/textbox.h"

#include <QDir>
#include <QGuiApplication>
#include <functional>
#include <gtest/gtest.h>

namespace {

using resultpage::testing::HostedProject;
using surface::RecordedCall;

struct PlateCase {
    const char* name;
    float L, B;
    float edgeLoad; // Q0 and QN of both edge pairs, kN/m
};

// Lengths and widths from the form's smallest to its largest, and edge loads whose shear
// forces reach 10^11 kN/m on the result page's z axis.
const PlateCase kPlates[] = {
    {"60x20", 60, 20, 0},
    {"200000", 200000, 100000, 0},
    {"1e6", 1e6f, 1e6f, 0},
    {"0.1", 0.1f, 0.1f, 0},
    {"edgeloads", 10, 8, 1234568},
};

QString artifact(const QString& name)
{
    QDir().mkpath(QStringLiteral(TARNO_ARTIFACTS_DIR));
    return QStringLiteral(TARNO_ARTIFACTS_DIR "/") + name;
}

// A computed plate with both pages loaded on the screen, in German notation.
struct Loaded : HostedProject {
    explicit Loaded(const PlateCase& k)
    {
        resultpage::testing::Plate plate;
        plate.L = k.L;
        plate.B = k.B;
        resultpage::testing::addPlate(*c, 2, plate);
        c->execute(QStringLiteral("UPDATE E2_3 SET Q0 = ?, QN = ?"), {vb::Variant(k.edgeLoad), vb::Variant(k.edgeLoad)});
        c->execute(QStringLiteral("UPDATE E4 SET BO4 = 1"));
        computed = resultpage::testing::computeActive(*c);
        input.Form_Load();
        if (computed)
            result.Form_Load();
    }
    vb::LocaleScope de{vb::Locale::german()};
    bool computed = false;
    pages::input::mdiESEITE1 input{host};
    pages::result::mdiSEITE1 result{host};
};

void eachPlate(const std::function<void(Loaded&, const QString&)>& test)
{
    for (const PlateCase& k : kPlates) {
        SCOPED_TRACE(k.name);
        Loaded p(k);
        ASSERT_TRUE(p.computed);
        test(p, QString::fromLatin1(k.name));
        EXPECT_EQ(p.boxList(), QString());
    }
}

// The texts of the picture on the sheet whose clip holds the x axis' title; at least its
// nine axis texts.
std::vector<RecordedCall> picturesTexts(const surface::RecordingSurface& sheet, surface::ClipRect& clip)
{
    std::vector<RecordedCall> texts;
    for (const RecordedCall& c : sheet.calls())
        if ((c.kind == RecordedCall::TextOut || c.kind == RecordedCall::Print) && c.text == QStringLiteral("x [m]")
            && c.clip)
            clip = *c.clip;
    for (const RecordedCall& c : sheet.calls())
        if ((c.kind == RecordedCall::TextOut || c.kind == RecordedCall::Print) && c.clip == clip)
            texts.push_back(c);
    return texts;
}

// No black or grey pixel in the outermost pixels of the picture box: a text cut at the edge
// has ink there, while the black axes keep 10 mm from it (the coloured loads and results may
// reach it).
void expectNoInkAtTheEdges(surface::PictureBox& box)
{
    const QImage img = box.surface().image();
    const int band = 1;
    const auto textInk = [&](int x, int y) {
        const QRgb p = img.pixel(x, y);
        const int lo = std::min({qRed(p), qGreen(p), qBlue(p)}), hi = std::max({qRed(p), qGreen(p), qBlue(p)});
        return hi < 160 && hi - lo < 40;
    };
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((x < band || y < band || x >= img.width() - band || y >= img.height() - band) && textInk(x, y))
                ++dark;
    EXPECT_EQ(dark, 0) << "dark pixels at the edges of a picture of " << img.width() << " x " << img.height();
}

class PlateAxisLabels : public ::testing::Test {
protected:
    void screenShowsEveryLabelWhole(const QString& suffix)
    {
        eachPlate([&](Loaded& p, const QString& name) {
            p.input.resize(1150, 800);
            p.input.show();
            p.result.resize(1150, 800);
            p.result.show();
            for (surface::PictureBox* box : {&p.input.picture(111), p.result.picBILD(11)}) {
                expectNoInkAtTheEdges(*box);
            }
            EXPECT_TRUE(p.input.grab().save(artifact(QStringLiteral("plate_axes_input_%1%2.png").arg(name, suffix))));
            EXPECT_TRUE(p.result.grab().save(artifact(QStringLiteral("plate_axes_result_%1%2.png").arg(name, suffix))));
        });
    }
};

// Suites whose name ends in OnDisplay run on the X server of DISPLAY when there is one.
class PlateAxisLabelsOnDisplay : public PlateAxisLabels {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
            EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        }
    }
};

} // namespace

TEST(PlateAxisLabelsOnPaper, EveryTextOfBothViewsLiesWholeInsideItsPicture)
{
    eachPlate([](Loaded& p, const QString&) {
        struct Page {
            const char* what;
            pages::Page* page;
        } pages[] = {{"input page", &p.input}, {"result page", &p.result}};
        for (const Page& pg : pages) {
            SCOPED_TRACE(pg.what);
            p.host.printer().recordSheets();
            pg.page->DRUCKEN();
            const surface::RecordingSurface& sheet = *p.host.printer().recordedSheets().back();
            surface::ClipRect clip;
            const std::vector<RecordedCall> texts = picturesTexts(sheet, clip);
            ASSERT_GE(texts.size(), 9u);
            ASSERT_GT(clip.width, 0);
            for (const RecordedCall& c : texts) {
                const testsupport::TextBox b = testsupport::textBox(c, sheet);
                EXPECT_TRUE(testsupport::inside(b, clip))
                    << qPrintable(c.text) << " spans " << b.left << ".." << b.right << " x " << b.top << ".." << b.bottom
                    << " in " << clip.left << ".." << clip.left + clip.width << " x " << clip.top << ".."
                    << clip.top + clip.height;
            }
        }
    });
}

TEST_F(PlateAxisLabels, OnTheScreenNoLabelReachesThePicturesEdge)
{
    screenShowsEveryLabelWhole(QString());
}

TEST_F(PlateAxisLabelsOnDisplay, OnTheScreenNoLabelReachesThePicturesEdge)
{
    screenShowsEveryLabelWhole(QStringLiteral("_display"));
}

// Both pages of each plate in one document, for a person to look at (pdftoppm -png -r 150).
TEST(PlateAxisLabelsForLooking, BothPagesOnPaper)
{
    eachPlate([](Loaded& p, const QString& name) {
        p.host.printer().setPdfFile(artifact(QStringLiteral("plate_axes_%1.pdf").arg(name)));
        p.host.printer().beginJob();
        p.input.DRUCKEN();
        p.result.DRUCKEN();
        EXPECT_TRUE(p.host.printer().endJob());
    });
}
