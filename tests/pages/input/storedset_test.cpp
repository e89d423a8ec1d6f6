// The structure view draws the set as it is stored now: a set drawn once and then changed
// is drawn on axes taken from it, with every load where it acts, on the screen and on paper;
// a plate wider than long lies whole in its box. The screen is judged by where the view's
// engine puts the corners and loads, and by the ink of the point loads; paper by the lines
// the printer recorded.
#include "beamfixture.h"
#include "draw2d/grafik.h"
#include "draw3d/grafik3d.h"
#include "fakehost.h"
#include "pages/input/mdieseite1.h"
#include "platform/surface/recording.h"
#include "platform/ui/colors.h"
#include "platform/vb/locale.h"
#include "platform/vb/runtime.h"
#include "platform/vb/messages.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

using namespace pages::input;
using surface::RecordedCall;

namespace {

// A set drawn once on the page (its first drawing stores the view), changed as another
// session or program would store it, then loaded and printed again.
struct Redrawn {
    Redrawn(const QString& set, const QString& change)
    {
        db.sql(set);
        {
            mdiESEITE1 first(host);
            first.Form_Load();
        }
        db.sql(change);
        page = std::make_unique<mdiESEITE1>(host);
        page->Form_Load();
        host.printer().recordSheets();
        page->DRUCKEN();
    }
    // Picture 111's place on the printed sheet.
    Rect printed() const
    {
        Rect r = page->placed(111);
        r.left += page->data().BVERF == 0 ? -9 : 0;
        r.top += 10;
        return r;
    }
    static bool inside(const Rect& r, float x, float y, float slack = 1)
    {
        return x >= r.left - slack && x <= r.left + r.width + slack && y >= r.top - slack
               && y <= r.top + r.height + slack;
    }
    std::vector<RecordedCall> lines(int qb)
    {
        std::vector<RecordedCall> out;
        for (const RecordedCall& c : host.printer().recordedSheets().at(0)->calls(RecordedCall::Line))
            if (c.color == vb::QBColor(qb))
                out.push_back(c);
        return out;
    }
    // Pixels of the screen's structure view in the colour of point loads.
    int redPixels() const
    {
        const QImage img = page->picture(111).surface().image();
        const QColor red = ui::toQColor(vb::QBColor(12));
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += QColor(img.pixel(x, y)) == red;
        return n;
    }

    vb::LocaleScope de{vb::Locale::german()};
    pagetest::ProjectDb db;
    pagetest::Host host{db.cnn};
    vb::ScriptedMessages boxes;
    std::unique_ptr<mdiESEITE1> page;
};

} // namespace

TEST(StoredSet, ABeamDrawnOnceThenLengthenedIsDrawnWholeWithItsLoads)
{
    // The demo beam (10 m, 200 kN at 2.5 and 7.5 m) saved as 100 m with its loads at 25 and 75 m.
    Redrawn r(QString::fromUtf8(pagetest::kDemoBeam), QStringLiteral("UPDATE E2 SET L=100; UPDATE E3 SET X=X*10;"));
    EXPECT_TRUE(r.boxes.boxes().empty());
    EXPECT_EQ(r.db.value("SELECT XMAX FROM G0 WHERE IDOBJEKT=111"), 100);

    // Screen: the beam's end and both loads lie inside the picture, and the loads are inked.
    draw2d::clsGRAFIK* g = r.page->engine(111);
    ASSERT_NE(g, nullptr);
    for (float x : {0.0f, 25.0f, 75.0f, 100.0f}) {
        float X = x, Y = 0, XP = 0, YP = 0;
        g->KOORDTRANS(X, Y, XP, YP);
        EXPECT_GE(XP, 0) << x;
        EXPECT_LE(XP, g->ELX()) << x;
    }
    EXPECT_GT(r.redPixels(), 20);

    // Paper: two load arrows inside the picture, 50 m apart as the beam is 100 m long.
    const Rect pic = r.printed();
    std::vector<float> arrows;
    for (const RecordedCall& c : r.lines(12))
        if (std::fabs(c.x1 - c.x2) < 1e-3f && std::fabs(c.y1 - c.y2) > 5 && Redrawn::inside(pic, c.x1, c.y1)
            && Redrawn::inside(pic, c.x2, c.y2))
            arrows.push_back(c.x1);
    ASSERT_EQ(arrows.size(), 2u);
    const std::vector<RecordedCall> beam = r.lines(0);
    ASSERT_FALSE(beam.empty());
    const float length = std::fabs(arrows[1] - arrows[0]) * 2;
    float widest = 0;
    for (const RecordedCall& c : beam)
        if (std::fabs(c.y1 - c.y2) < 1e-3f && Redrawn::inside(pic, c.x1, c.y1) && Redrawn::inside(pic, c.x2, c.y2))
            widest = std::max(widest, std::fabs(c.x2 - c.x1));
    EXPECT_NEAR(widest, length, 0.5f); // the beam line as long as twice the loads' distance
}

TEST(StoredSet, APlateIsDrawnWholeInsideItsPictureWhateverItsSize)
{
    const QString plate = QStringLiteral(R"(
INSERT INTO E1 (ID,KEN,KOM,AKT) VALUES (2,'Platte 1','60 x 20',1);
INSERT INTO E2 (ID,L,B,BVERF) VALUES (2,60,20,1);
INSERT INTO E2_1 (ID,K,EI,IT) VALUES (2,0,100,16),(2,1,100,12);
INSERT INTO E2_2 (ID,K,KM,P) VALUES (2,0,30,20),(2,1,30,20),(2,2,30,20),(2,3,30,20);
INSERT INTO E2_3 (ID,K,Q0,M0,QN,MN) VALUES (2,0,0,0,0,0),(2,1,0,0,0,0);
INSERT INTO E3 (ID,I1,X,Y,P,MX,MY) VALUES (2,0,30,10,500,0,0);
INSERT INTO E4 (ID,BO0,BO1,BO2,BO3,BO4) VALUES (2,1,1,1,1,1);
)");
    const struct {
        const char* what;
        const char* change;
        float L, B;
    } cases[] = {
        {"unchanged", "", 60, 20},
        {"saved as 1000 m", "UPDATE E2 SET L=1000", 1000, 20},
        {"saved as 200000 m", "UPDATE E2 SET L=200000", 200000, 20},
        // Drawn first as wider than long: its box spans the width too.
        {"wider than long", "DELETE FROM G0; UPDATE E2 SET L=20, B=60; UPDATE E3 SET X=10, Y=30", 20, 60},
        // A load at a corner: its cross reaches past the plate by a twentieth of each side, also
        // in the most lopsided views the options take.
        {"a load at a corner", "UPDATE E3 SET X=0, Y=0", 60, 20},
        {"x 100 times z", "UPDATE E3 SET X=0, Y=0; UPDATE G0 SET MX=100, MY=0.1 WHERE IDOBJEKT=111", 60, 20},
        {"y 100 times z", "UPDATE E3 SET X=0, Y=0; UPDATE G0 SET MX=0.1, MY=100 WHERE IDOBJEKT=111", 60, 20},
        {"turned", "UPDATE E3 SET X=0, Y=0; UPDATE G0 SET OX=-180, OY=90, OZ=-135 WHERE IDOBJEKT=111", 60, 20},
        {"turned back", "UPDATE E3 SET X=0, Y=0; UPDATE G0 SET OX=180, OY=-90, OZ=-45 WHERE IDOBJEKT=111", 60, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Redrawn r(plate, QString::fromLatin1(c.change));
        EXPECT_TRUE(r.boxes.boxes().empty());
        draw3d::cls3DGRAFIK* g = r.page->plateEngine();
        ASSERT_NE(g, nullptr);
        for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {c.L, 0.0f}, {c.L, c.B}, {0.0f, c.B}}) {
            float XP = 0, YP = 0;
            g->KOORDTRANSAXO(x, y, 0, XP, YP);
            EXPECT_TRUE(XP >= 0 && XP <= g->ELX() && YP >= 0 && YP <= g->ELY()) << x << ", " << y << ": " << XP << ", " << YP;
        }
        EXPECT_GT(r.redPixels(), 20);
        // On paper nothing that starts in the picture runs out of it: not the outline, not the
        // section grid, not the load's cross.
        const Rect pic = r.printed();
        for (int qb : {0, 2, 9, 12})
            for (const RecordedCall& l : r.lines(qb))
                if (Redrawn::inside(pic, l.x1, l.y1) || Redrawn::inside(pic, l.x2, l.y2)) {
                    EXPECT_TRUE(Redrawn::inside(pic, l.x1, l.y1) && Redrawn::inside(pic, l.x2, l.y2))
                        << "colour " << qb << ": (" << l.x1 << ", " << l.y1 << ") to (" << l.x2 << ", " << l.y2 << ")";
                }
    }
}
