// Beams and plates longer than 80 m in the structure view: the view's axes reach the length
// and every load along it is drawn, on a recorded sheet.
#include "printedpage.h"

#include <QStringList>

#include <cmath>
#include <gtest/gtest.h>

using namespace pages::input;
using surface::RecordedCall;

namespace {

struct Printed : pagetest::PrintedPage {
    using PrintedPage::PrintedPage;
    double value(const char* sql) { return db.value(QString::fromLatin1(sql)); }
    std::vector<RecordedCall> lines() { return sheet().calls(RecordedCall::Line); }
};

QString beam(float L)
{
    return QStringLiteral(R"(
INSERT INTO E1 (ID,KEN,AKT) VALUES (1,'Balken',1);
INSERT INTO E2 (ID,L,B,BVERF) VALUES (1,%1,1,0);
INSERT INTO E2_1 (ID,K,EI,IT) VALUES (1,0,312.5,20);
INSERT INTO E2_2 (ID,K,KM,P) VALUES (1,0,20,50),(1,1,20,50);
INSERT INTO E2_3 (ID,K,Q0,M0,QN,MN) VALUES (1,0,0,0,0,0);
INSERT INTO E3 (ID,I1,X,P,MX) VALUES (1,0,%2,200,0),(1,1,%3,200,10);
INSERT INTO E4 (ID,BO0,BO1,BO2,BO3,BO4) VALUES (1,0,1,0,1,0);
)")
        .arg(double(L))
        .arg(double(L) / 4)
        .arg(double(L) * 3 / 4);
}

QString plate(float L, float B)
{
    return QStringLiteral(R"(
INSERT INTO E1 (ID,KEN,AKT) VALUES (2,'Platte',1);
INSERT INTO E2 (ID,L,B,BVERF) VALUES (2,%1,%2,1);
INSERT INTO E2_1 (ID,K,EI,IT) VALUES (2,0,100,10),(2,1,100,6);
INSERT INTO E2_2 (ID,K,KM,P) VALUES (2,0,30,20),(2,1,30,20),(2,2,30,20),(2,3,30,20);
INSERT INTO E2_3 (ID,K,Q0,M0,QN,MN) VALUES (2,0,0,0,0,0),(2,1,0,0,0,0);
INSERT INTO E3 (ID,I1,X,Y,P,MX,MY) VALUES (2,0,%3,%4,500,0,0);
INSERT INTO E4 (ID,BO0,BO1,BO2,BO3,BO4) VALUES (2,1,1,1,1,0);
)")
        .arg(double(L))
        .arg(double(B))
        .arg(double(L) / 2)
        .arg(double(B) / 2);
}

} // namespace

TEST(LongStructureView, ABeamsAxisReachesItsLengthAndEveryLoadIsDrawn)
{
    struct Case {
        float L, axisEnd;
    } cases[] = {{100, 100}, {1000, 1000}, {150000, 200000}, {1e6f, 1e6f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.L);
        Printed p(beam(k.L));
        EXPECT_EQ(p.value("SELECT XMAX FROM G0 WHERE IDOBJEKT=111"), k.axisEnd);
        // The view spans half the length above and below the beam.
        EXPECT_LE(p.value("SELECT YMIN FROM G0 WHERE IDOBJEKT=111"), -k.L / 2);
        EXPECT_GE(p.value("SELECT YMAX FROM G0 WHERE IDOBJEKT=111"), k.L / 2);
        // The picture lies at its place shifted by (-9, 10) mm, its diagram area 10 mm inside.
        const float MX = float(p.value("SELECT MX FROM G0 WHERE IDOBJEKT=111"));
        const float x0 = p.page->placed(111).left - 9 + 10;
        const float end = x0 + k.axisEnd / MX;
        std::vector<RecordedCall> view;
        for (const RecordedCall& c : p.lines())
            if (c.x1 < p.page->placed(111).left + p.page->placed(111).width) // not the legend or tables
                view.push_back(c);
        // The beam: the wide black line.
        float axisY = -1;
        for (const RecordedCall& c : view)
            if (c.color == vb::QBColor(0) && c.drawWidth > 1 && c.y1 == c.y2)
                axisY = c.y1;
        ASSERT_GT(axisY, 0);
        std::vector<float> loads, sections;
        for (const RecordedCall& c : view) {
            EXPECT_LE(std::max(c.x1, c.x2), end + 1e-3f);
            if (c.x1 != c.x2)
                continue;
            if (c.color == vb::QBColor(12) && std::fabs(c.y1 - c.y2) > 5)
                loads.push_back(c.x1);
            if (c.color == vb::QBColor(0) && std::min(c.y1, c.y2) < axisY && std::max(c.y1, c.y2) > axisY)
                sections.push_back(c.x1);
        }
        // Both point loads, the one at three quarters with its moment.
        ASSERT_EQ(loads.size(), 2u);
        EXPECT_NEAR(loads[0], x0 + k.L / 4 / MX, 1e-3);
        EXPECT_NEAR(loads[1], x0 + k.L * 3 / 4 / MX, 1e-3);
        // 20 sections: the last line at the beam's end.
        ASSERT_EQ(sections.size(), 21u);
        EXPECT_NEAR(sections.back(), x0 + k.L / MX, 1e-3);
        EXPECT_TRUE(p.boxes.boxes().empty());
    }
}

TEST(LongStructureView, APlateLiesInsideItsAxes)
{
    struct Case {
        float L, B, axisEnd;
    } cases[] = {{100, 60, 100}, {150, 150, 200}, {1e6f, 1e6f, 1e6f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.L);
        Printed p(plate(k.L, k.B));
        // x, y and z all from the data 0..L.
        for (const char* bound : {"XMAX", "YMAX"})
            EXPECT_EQ(p.db.value(QStringLiteral("SELECT %1 FROM G0 WHERE IDOBJEKT=111").arg(bound)), k.axisEnd)
                << bound;
        EXPECT_TRUE(p.boxes.boxes().empty());
    }
}

// A point load the form took at a place no page reaches: the view names its position in one
// box and draws no more of its figures; the page loads on.
TEST(LongStructureView, ALoadBeyondAnyPageIsNamedInOneBox)
{
    struct Case {
        const char* update;
        const char* named;
    } cases[] = {{"UPDATE E3 SET X = 1e30", "(E3.X, I1 0: 1e+30)"}, {"UPDATE E3 SET Y = -1e25", "(E3.Y, I1 0: -1e+25)"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.update);
        pagetest::ProjectDb db;
        db.sql(plate(10, 8));
        db.sql(QString::fromLatin1(k.update));
        pagetest::Host host{db.cnn};
        vb::ScriptedMessages boxes;
        boxes.answer(vb::vbOK);
        mdiESEITE1 page(host);
        page.Form_Load();
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Bild111"));
        EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Fehler: 6\r\n")))
            << boxes.boxes()[0].text.toStdString();
        EXPECT_TRUE(boxes.boxes()[0].text.endsWith(QString::fromLatin1(k.named))) << boxes.boxes()[0].text.toStdString();
    }
}
