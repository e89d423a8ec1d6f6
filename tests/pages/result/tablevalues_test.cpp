// Values wider than their columns in the result page's tables (general data and extreme
// values of a beam and a plate): each is drawn whole inside its column, in a smaller font
// where it must be and as before where it fits, on paper (the recorded sheet) and in the
// picture boxes' pixels, in German and English notation.
#include "draw2d/tabelle.h"
#include "fixture.h"
#include "pages/result/mdiseite1.h"
#include "pages/result/tables.h"
#include "platform/vb/locale.h"
#include "support/tablecells.h"

#include <gtest/gtest.h>

namespace {

using namespace pages::result;
using namespace resultpage::testing;

// Extremes of five to seven digits beside one of the usual size, and load sums of seven.
const char* kWideBeamResults = R"(
UPDATE A2_3 SET M = 123456.78 WHERE I1 = 3;
UPDATE A2_3 SET M = -1234567.9 WHERE I1 = 5;
UPDATE A2_3 SET Q = -10000 WHERE I1 = 2;
UPDATE A2_1 SET F = -123456.78 WHERE I1 = 4;
UPDATE A1 SET SP = 1234567.9, SPS = -1234567.9;
UPDATE E2_2 SET P = -1234567.9 WHERE K = 0;
)";

const char* kWidePlateResults = R"(
UPDATE A3 SET QX = -123456.78 WHERE I1 = 1 AND I2 = 1;
UPDATE A3 SET MX = 123456.78 WHERE I1 = 2 AND I2 = 2;
UPDATE A3 SET MY = -1234567.9 WHERE I1 = 3 AND I2 = 3;
UPDATE A3 SET S = -10000 WHERE I1 = 1 AND I2 = 2;
UPDATE A1 SET SP = -1234567.9;
)";

} // namespace

TEST(ResultTableValues, EachValueLiesInItsColumnAndOnlyTheWideOnesAreSmaller)
{
    const struct {
        const char* name;
        vb::Locale locale;
    } notations[] = {{"de", vb::Locale::german()}, {"en", vb::Locale::english()}};
    for (const auto& n : notations)
        for (bool plate : {false, true}) {
            SCOPED_TRACE(std::string(plate ? "plate " : "beam ") + n.name);
            vb::LocaleScope notation(n.locale);
            HostedProject p;
            if (plate)
                addPlate(*p.c, 1, Plate{});
            else
                addBeam(*p.c, 1, Beam{});
            ASSERT_TRUE(computeActive(*p.c));
            p.c->executeScript(QString::fromUtf8(plate ? kWidePlateResults : kWideBeamResults));
            mdiSEITE1 page(p.host);
            page.Form_Load();
            ASSERT_EQ(p.boxList(), QString());
            struct Table {
                int n;
                void (mdiSEITE1::*bild)(int16_t, float, float);
            } tables[] = {{13, &mdiSEITE1::BILD13}, {16, &mdiSEITE1::BILD16}};
            for (const Table& t : tables) {
                SCOPED_TRACE(t.n);
                const auto body = [&] {
                    return t.n == 13 ? generalDataBody(page.fields(), *page.accessors())
                                     : extremeValuesBody(page.fields());
                };
                // On the screen, as drawn by the load.
                ASSERT_NE(page.TABELLE(t.n), nullptr);
                testsupport::expectNoTextInkAtColumnEdges(page.picBILD(t.n)->surface(), *page.TABELLE(t.n), body());
                // On paper.
                const surface::RecordingSurface& sheet = p.drawnAlone(page, t.bild);
                EXPECT_GT(testsupport::expectBodyTextsInTheirCells(sheet, *page.TABELLE(t.n), body(),
                                                                   surface::quantiseFontSize(8, sheet.dpiY())),
                          0);
            }
            EXPECT_EQ(p.boxList(), QString());
        }
}
