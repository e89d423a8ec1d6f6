// Beams and plates longer than 80 m on the result page: every diagram's x axis reaches the
// length and nothing is drawn beyond its end; a plate lies inside its axes.
#include "draw2d/grafik.h"
#include "fixture.h"
#include "pages/result/mdiseite1.h"
#include "pages/result/plateview.h"
#include "platform/surface/recording.h"
#include "support/qstring_print.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace pages::result;
using namespace resultpage::testing;
using surface::RecordedCall;

TEST(LongSets, EveryDiagramOfALongBeamReachesItsLength)
{
    struct Case {
        float L, axisEnd;
    } cases[] = {{100, 100}, {1000, 1000}, {150000, 200000}, {1e6f, 1e6f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.L);
        HostedProject p;
        Beam b;
        b.L = k.L;
        b.IT = 40;
        b.loads = {{k.L / 4, 200}, {3 * k.L / 4, 200}};
        addBeam(*p.c, 1, b);
        ASSERT_TRUE(computeActive(*p.c));
        mdiSEITE1 page(p.host);
        page.Form_Load();
        const float h = k.L / float(b.IT);
        struct Picture {
            int n;
            void (mdiSEITE1::*bild)(int16_t, float, float);
            float lastX; // of the curve; < 0: not looked at
        } pictures[] = {{11, &mdiSEITE1::BILD11, k.L - h / 2},
                        {12, &mdiSEITE1::BILD12, k.L - h / 2},
                        {14, &mdiSEITE1::BILD14, -1},
                        {15, &mdiSEITE1::BILD15, k.L}};
        for (const Picture& pic : pictures) {
            SCOPED_TRACE(pic.n);
            const surface::RecordingSurface& sheet = p.drawnAlone(page, pic.bild);
            draw2d::clsGRAFIK& g = *page.GRAFIK(pic.n);
            EXPECT_EQ(g.diagram().XMIN, 0);
            EXPECT_EQ(g.diagram().XMAX, k.axisEnd);
            auto device = [&](float x) {
                float y = 0, xp = 0, yp = 0;
                g.KOORDTRANS(x, y, xp, yp);
                return xp;
            };
            const float end = device(k.axisEnd);
            float curveEnd = -1;
            for (const RecordedCall& c : sheet.calls(RecordedCall::Line)) {
                EXPECT_LE(std::max(c.x1, c.x2), end + 1e-3f);
                if (c.color == vb::QBColor(12) && c.drawWidth > 1)
                    curveEnd = std::max({curveEnd, c.x1, c.x2});
            }
            if (pic.lastX >= 0) {
                EXPECT_NEAR(curveEnd, device(pic.lastX), 1e-3f);
            }
        }
        EXPECT_EQ(p.boxList(), QString());
    }
}

TEST(LongSets, APlateLiesInsideTheAxesOfItsResultView)
{
    struct Case {
        float L, B, XMAX, YMAX;
    } cases[] = {{100, 60, 100, 60}, {1000, 3, 1000, 4}, {1e6f, 1e6f, 1e6f, 1e6f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.L);
        HostedProject p;
        Plate plate;
        plate.L = k.L;
        plate.B = k.B;
        addPlate(*p.c, 1, plate);
        ASSERT_TRUE(computeActive(*p.c));
        mdiSEITE1 page(p.host);
        page.Form_Load();
        EXPECT_EQ(p.value(QStringLiteral("SELECT XMIN FROM G0 WHERE IDOBJEKT = 11")), 0);
        EXPECT_EQ(p.value(QStringLiteral("SELECT XMAX FROM G0 WHERE IDOBJEKT = 11")), k.XMAX);
        EXPECT_EQ(p.value(QStringLiteral("SELECT YMAX FROM G0 WHERE IDOBJEKT = 11")), k.YMAX);
        EXPECT_EQ(p.boxList(), QString());
        if (k.L == 100)
            page.grab().save(QStringLiteral(TARNO_ARTIFACTS_DIR "/result-page-plate-100x60-screen.png"));
    }
}

} // namespace

namespace {

// Results of a load of 10^16 kN (strip forces near 10^15) are drawn on a z axis that holds
// them; on a stored z range they lie far beyond, the strips would leave any page: one box
// names the value and the view draws no layer. (A moment of 2^31 no longer computes: its
// soil reactions cannot balance the loads in Single arithmetic.)
TEST(LongSets, ResultsOfAHugeLoad)
{
    HostedProject p;
    addPlate(*p.c, 1, Plate{});
    p.c->executeScript(QStringLiteral("UPDATE E2_2 SET P = 0; UPDATE E3 SET P = 1e16;"));
    ASSERT_TRUE(computeActive(*p.c)) << p.boxList().toStdString();
    {
        mdiSEITE1 page(p.host);
        page.Form_Load();
        EXPECT_EQ(p.boxList(), QString());
        const float largest = largestMagnitude(page.fields().QX);
        EXPECT_GT(largest, 1e13f);
        EXPECT_GE(p.value(QStringLiteral("SELECT ZMAX FROM G0 WHERE IDOBJEKT = 11")), largest);
    }
    p.c->execute(QStringLiteral("UPDATE A1 SET BONEU = 0, BOA4 = 1"));
    p.c->execute(QStringLiteral("UPDATE G0 SET ZMIN = 0, ZMAX = 0.1 WHERE IDOBJEKT = 11"));
    p.boxes.answer(vb::vbOK);
    mdiSEITE1 page(p.host);
    page.Form_Load();
    ASSERT_EQ(p.boxes.boxes().size(), 1u) << p.boxList().toStdString();
    EXPECT_EQ(p.boxes.boxes()[0].title, QStringLiteral("Bild11"));
    EXPECT_TRUE(p.boxes.boxes()[0].text.contains(QStringLiteral("Überlauf (A3.QX, IDOBJEKT 11: ")))
        << p.boxList().toStdString();
}

} // namespace
