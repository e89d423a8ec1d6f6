// Beam results beyond the presets of the diagrams' y axes: each diagram's first build picks
// an axis from the continued tables that holds its curve whole, and a redraw keeps it; a
// value beyond every axis is named in the picture's one box.
#include "draw2d/grafik.h"
#include "fixture.h"
#include "pages/result/mdiseite1.h"
#include "platform/surface/recording.h"
#include "support/qstring_print.h"

#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace pages::result;
using namespace resultpage::testing;
using surface::RecordedCall;

TEST(LargeResults, EachDiagramHoldsItsCurveWhole)
{
    struct Case {
        const char* name;
        float L, EI, P;
        float atLeast; // the largest moment reaches this
    } cases[] = {
        {"a foundation beam under columns of 10000 kN", 18, 5000, 10000, 7500},
        {"loads of 10^6 kN", 10, 312.5f, 1e6f, 1e5f},
        {"loads of 10^16 kN", 10, 312.5f, 1e16f, 1e15f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        HostedProject p;
        Beam b;
        b.L = k.L;
        b.EI = k.EI;
        b.loads = {{k.L / 4, k.P}, {3 * k.L / 4, k.P}};
        addBeam(*p.c, 1, b);
        ASSERT_TRUE(computeActive(*p.c)) << p.boxList().toStdString();
        mdiSEITE1 page(p.host);
        page.Form_Load();
        EXPECT_EQ(p.boxList(), QString());
        const PageFields& f = page.fields();
        const int n = f.sections();
        auto first = [](const std::vector<float>& v, int count) {
            return std::vector<float>(v.begin(), v.begin() + std::min<long>(count, long(v.size())));
        };
        std::vector<float> shear = first(f.Q, n + 1);
        shear.push_back(0); // the steps rise from the zero line
        const std::vector<float> moments = first(f.M, n + 2);
        EXPECT_GE(*std::max_element(moments.begin(), moments.end()), k.atLeast);
        struct Picture {
            int n;
            void (mdiSEITE1::*bild)(int16_t, float, float);
            std::vector<float> drawn;
        } pictures[] = {{11, &mdiSEITE1::BILD11, first(f.S, n)},
                        {12, &mdiSEITE1::BILD12, first(f.F, n)},
                        {14, &mdiSEITE1::BILD14, shear},
                        {15, &mdiSEITE1::BILD15, moments}};
        for (const Picture& pic : pictures) {
            SCOPED_TRACE(pic.n);
            const auto [lo, hi] = std::minmax_element(pic.drawn.begin(), pic.drawn.end());
            const QString row = QStringLiteral(" FROM G0 WHERE IDOBJEKT = %1").arg(pic.n);
            const float YMIN = p.value(QStringLiteral("SELECT YMIN") + row);
            const float YMAX = p.value(QStringLiteral("SELECT YMAX") + row);
            EXPECT_LE(YMIN, *lo);
            EXPECT_GE(YMAX, *hi);

            // Drawn again from what the first build stored: the same axis, and the curve
            // reaches the device places of its extremes, cut nowhere.
            const surface::RecordingSurface& sheet = p.drawnAlone(page, pic.bild);
            draw2d::clsGRAFIK& g = *page.GRAFIK(pic.n);
            EXPECT_EQ(g.diagram().YMIN, YMIN);
            EXPECT_EQ(g.diagram().YMAX, YMAX);
            auto device = [&](float y) {
                float x = 0, xp = 0, yp = 0;
                g.KOORDTRANS(x, y, xp, yp);
                return yp;
            };
            const float a = device(*lo), b = device(*hi);
            float top = 1e30f, bottom = -1e30f;
            for (const RecordedCall& c : sheet.calls(RecordedCall::Line))
                if (c.color == vb::QBColor(12) && c.drawWidth > 1) {
                    top = std::min({top, c.y1, c.y2});
                    bottom = std::max({bottom, c.y1, c.y2});
                }
            EXPECT_NEAR(top, std::min(a, b), 1e-3f);
            EXPECT_NEAR(bottom, std::max(a, b), 1e-3f);
            // Tick labels hold no more digits than a Single gives.
            for (const RecordedCall& c : sheet.calls(RecordedCall::TextOut))
                EXPECT_FALSE(c.text.contains(QRegularExpression(QStringLiteral("\\d{8}")))) << c.text.toStdString();
        }
        EXPECT_EQ(p.boxList(), QString());
        if (k.P == 1e16f)
            page.grab().save(QStringLiteral(TARNO_ARTIFACTS_DIR "/result-page-beam-load-1e16-screen.png"));
    }
}

// A stored value that no axis of the continued tables holds (a Single near its largest) is
// named once in its picture's box; the other pictures draw without one.
TEST(LargeResults, AValueBeyondEveryAxisIsNamed)
{
    struct Case {
        const char* update;
        const char* title;
        const char* named;
    } cases[] = {
        {"UPDATE A2_3 SET M = 3e38 WHERE I1 = 5", "Bild15", "Überlauf (A2_3.M, IDOBJEKT 15: 3e+38)"},
        {"UPDATE A2_3 SET Q = -2e38 WHERE I1 = 3", "Bild14", "Überlauf (A2_3.Q, IDOBJEKT 14: -2e+38)"},
        {"UPDATE A2_1 SET S = -3.4e38 WHERE I1 = 7", "Bild11", "Überlauf (A2_1.S, IDOBJEKT 11: -3.4e+38)"},
        {"UPDATE A2_1 SET F = 1.5e38 WHERE I1 = 0", "Bild12", "Überlauf (A2_1.F, IDOBJEKT 12: 1.5e+38)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.update);
        HostedProject p;
        addBeam(*p.c, 1, Beam{});
        ASSERT_TRUE(computeActive(*p.c));
        p.c->execute(QString::fromUtf8(k.update));
        p.boxes.answer(vb::vbOK);
        mdiSEITE1 page(p.host);
        page.Form_Load();
        ASSERT_EQ(p.boxes.boxes().size(), 1u) << p.boxList().toStdString();
        EXPECT_EQ(p.boxes.boxes()[0].title, QString::fromUtf8(k.title));
        EXPECT_TRUE(p.boxes.boxes()[0].text.contains(QString::fromUtf8(k.named))) << p.boxList().toStdString();
    }
}

} // namespace
