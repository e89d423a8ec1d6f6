// The structure view of a plate: what a first drawing stores, the z factor of the default
// view, and on a recorded sheet where the edge loads, the edge moments and the point
// moments' arrowheads lie.
#include "beamfixture.h"
#include "draw3d/grafik3d.h"
#include "fakehost.h"
#include "pages/input/mdieseite1.h"
#include "pages/input/plateview.h"
#include "platform/vb/messages.h"
#include "platform/surface/recording.h"
#include "platform/vb/locale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

using namespace pages::input;
using surface::RecordedCall;

namespace {

// The 8 x 6 m plate with the edge values, point load and moments given (SQL value lists); its
// ID lies beyond a 16-bit whole number and draws all the same.
std::string plate(const char* edges, const char* point = "4,3,0,0,0")
{
    return QStringLiteral(R"(
INSERT INTO E1 (ID,KEN,AKT) VALUES (40000,'Platte',1);
INSERT INTO E2 (ID,L,B,BVERF) VALUES (40000,8,6,1);
INSERT INTO E2_1 (ID,K,EI,IT) VALUES (40000,0,100,4),(40000,1,100,3);
INSERT INTO E2_2 (ID,K,KM,P) VALUES (40000,0,30,20),(40000,1,30,20),(40000,2,30,20),(40000,3,30,20);
INSERT INTO E2_3 (ID,K,Q0,M0,QN,MN) VALUES %1;
INSERT INTO E3 (ID,I1,X,Y,P,MX,MY) VALUES (40000,0,%2);
INSERT INTO E4 (ID,BO0,BO1,BO2,BO3,BO4) VALUES (40000,0,1,0,0,1);
)")
        .arg(QString::fromLatin1(edges), QString::fromLatin1(point))
        .toStdString();
}

struct Page {
    explicit Page(const std::string& set)
    {
        db.sql(QString::fromStdString(set));
        page = std::make_unique<mdiESEITE1>(host);
        page->Form_Load();
    }
    // Prints the page on a recorded sheet; the structure view lies at its place + (0, 10).
    void print()
    {
        host.printer().recordSheets();
        page->DRUCKEN();
    }
    // A data point on the printed sheet (the screen's view, shifted as printed).
    std::array<float, 2> printed(float x, float y, float z)
    {
        float xp = 0, yp = 0;
        page->plateEngine()->KOORDTRANSAXO(x, y, z, xp, yp);
        const Rect r = page->placed(111);
        return {xp + r.left, yp + r.top + 10};
    }
    std::vector<RecordedCall> lines(int qb, float length)
    {
        std::vector<RecordedCall> out;
        for (const RecordedCall& c : host.printer().recordedSheets().at(0)->calls(RecordedCall::Line))
            if (c.color == vb::QBColor(qb) && std::fabs(std::hypot(c.x2 - c.x1, c.y2 - c.y1) - length) < 0.05f
                && c.x1 < page->placed(111).left + page->placed(111).width)
                out.push_back(c);
        return out;
    }
    double value(const char* sql) { return db.value(QString::fromLatin1(sql)); }

    vb::LocaleScope de{vb::Locale::german()};
    pagetest::ProjectDb db;
    pagetest::Host host{db.cnn};
    vb::ScriptedMessages boxes;
    std::unique_ptr<mdiESEITE1> page;
};

const char* kNoEdges = "(40000,0,0,0,0,0),(40000,1,0,0,0,0)";

} // namespace

TEST(PlateView, FirstDrawingStoresTheViewAndScalesThenKeepsThem)
{
    Page p(pagetest::kPlate);
    EXPECT_EQ(p.value("SELECT COUNT(*) FROM G0 WHERE IDOBJEKT=111"), 1);
    EXPECT_EQ(p.value("SELECT OX FROM G0 WHERE IDOBJEKT=111"), 30);
    EXPECT_EQ(p.value("SELECT OY FROM G0 WHERE IDOBJEKT=111"), 155);
    EXPECT_EQ(p.value("SELECT OZ FROM G0 WHERE IDOBJEKT=111"), -90);
    for (const char* margin : {"RL", "RR", "RO", "RU"})
        EXPECT_EQ(p.db.value(QStringLiteral("SELECT %1 FROM G0 WHERE IDOBJEKT=111").arg(margin)), 10) << margin;
    EXPECT_FLOAT_EQ(float(p.value("SELECT MX FROM G0 WHERE IDOBJEKT=111")), 8.0f / 6);
    EXPECT_FLOAT_EQ(float(p.value("SELECT MY FROM G0 WHERE IDOBJEKT=111")), 8.0f / 6);
    // All three axes 0 to 10 from the data 0..L.
    for (const char* bound : {"XMAX", "YMAX", "ZMAX"})
        EXPECT_EQ(p.db.value(QStringLiteral("SELECT %1 FROM G0 WHERE IDOBJEKT=111").arg(bound)), 10) << bound;
    // The largest of each kind 10 mm: bedding 33, load 23, point load 500, edge load 7.
    EXPECT_FLOAT_EQ(p.page->scales().BM, 10.0f / 33);
    EXPECT_FLOAT_EQ(p.page->scales().SPMP, 10.0f / 23);
    EXPECT_FLOAT_EQ(p.page->scales().KMAL, 10.0f / 500);
    EXPECT_FLOAT_EQ(p.page->scales().RM, 10.0f / 7);
    EXPECT_FLOAT_EQ(float(p.value("SELECT RM FROM E4")), 10.0f / 7);
    EXPECT_TRUE(p.boxes.boxes().empty());

    // A later drawing keeps the stored view and scales.
    p.db.sql("UPDATE G0 SET OX=20 WHERE IDOBJEKT=111; UPDATE E4 SET RM=3;");
    mdiESEITE1 again(p.host);
    again.Form_Load();
    EXPECT_EQ(p.value("SELECT OX FROM G0 WHERE IDOBJEKT=111"), 20);
    EXPECT_FLOAT_EQ(again.scales().RM, 3);
}

TEST(PlateView, FirstScalesFromTheLargestValues)
{
    struct Case {
        const char* name;
        std::vector<float> KM, P, PE3, Q0, QN;
        Scales expected; // KMAL, SPMP, BM, RM
    };
    const Case cases[] = {
        {"largest of each kind", {5, 20, 8, 1}, {2, 4, 5, 1}, {100, 250}, {3, -12}, {6, 0}, {0.04f, 2, 0.5f, 10.0f / 12}},
        // Negative values never raise the largest; the edge load counts by its size.
        {"nothing positive counts as 10", {0, -3, 0, 0}, {-1, 0, 0, 0}, {-5}, {0, 0}, {0, -2}, {1, 1, 1, 5}},
        {"edge load of the second direction", {1, 1, 1, 1}, {1, 1, 1, 1}, {10}, {1, 0}, {0, 40}, {1, 10, 10, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageData p;
        p.KM = c.KM;
        p.P = c.P;
        p.PE3 = c.PE3;
        p.MAXI = int16_t(c.PE3.size() - 1);
        p.Q0 = c.Q0;
        p.QN = c.QN;
        const Scales s = firstPlateScales(p);
        EXPECT_FLOAT_EQ(s.KMAL, c.expected.KMAL);
        EXPECT_FLOAT_EQ(s.SPMP, c.expected.SPMP);
        EXPECT_FLOAT_EQ(s.BM, c.expected.BM);
        EXPECT_FLOAT_EQ(s.RM, c.expected.RM);
    }
}

TEST(PlateView, ARowThatDoesNotFitThePlateIsAFirstDrawing)
{
    // A beam's row (OZ 0) and a view row turned beyond the z limits.
    for (const char* oz : {"0", "-30"}) {
        SCOPED_TRACE(oz);
        pagetest::ProjectDb db;
        db.sql(pagetest::kPlate);
        db.sql(QStringLiteral("INSERT INTO G0 (ID,IDOBJEKT,OX,OY,OZ,XMAX,MX,MY) VALUES (2,111,1,1,%1,50,0,0);"
                              "UPDATE E4 SET RM=9;")
                   .arg(QString::fromLatin1(oz)));
        pagetest::Host host{db.cnn};
        vb::ScriptedMessages boxes;
        mdiESEITE1 page(host);
        page.Form_Load();
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM G0 WHERE IDOBJEKT=111"), 1);
        EXPECT_EQ(db.value("SELECT OZ FROM G0 WHERE IDOBJEKT=111"), -90);
        EXPECT_EQ(db.value("SELECT XMAX FROM G0 WHERE IDOBJEKT=111"), 10);
        EXPECT_FLOAT_EQ(page.scales().RM, 10.0f / 7);
        EXPECT_TRUE(boxes.boxes().empty());
    }
}

TEST(PlateView, ZFactorOfTheDefaultViewMakesLoadsTheirScaleLong)
{
    Page p(plate(kNoEdges, "4,3,200,0,0"));
    const draw3d::cls3DGRAFIK* g = p.page->plateEngine();
    ASSERT_TRUE(g && g->fitValid());
    // z straight down: the whole z range 0..10 is the drawn length of the z axis.
    EXPECT_FLOAT_EQ(p.page->ZFAKTOR(), 10 / g->RISSMASSSTAB());
    // The point load of 200 kN, the largest: 10 mm long, coming down onto the plate.
    p.print();
    const auto arrow = p.lines(12, 10);
    ASSERT_EQ(arrow.size(), 1u);
    const auto foot = p.printed(4, 3, 0);
    EXPECT_NEAR(arrow[0].x1, foot[0], 1e-3);
    EXPECT_NEAR(arrow[0].x2, foot[0], 1e-3);
    EXPECT_NEAR(std::max(arrow[0].y1, arrow[0].y2), foot[1], 1e-3);
    EXPECT_TRUE(p.boxes.boxes().empty());
}

TEST(PlateView, EdgeLoadsOnTheEdgeMiddlesWithTheirSigns)
{
    struct Case {
        const char* name;
        const char* edges;
        float x, y;
        bool below; // the arrow's line lies below the edge middle on the drawing
    };
    const Case cases[] = {
        {"Q0 of x = 0 up from below", "(40000,0,5,0,0,0),(40000,1,0,0,0,0)", 0, 3, true},
        {"Q0 of x = 0 negative", "(40000,0,-5,0,0,0),(40000,1,0,0,0,0)", 0, 3, false},
        {"Q0 of y = 0", "(40000,0,0,0,0,0),(40000,1,5,0,0,0)", 4, 0, true},
        {"QN of x = L down from above", "(40000,0,0,0,5,0),(40000,1,0,0,0,0)", 8, 3, false},
        {"QN of y = B negative", "(40000,0,0,0,0,0),(40000,1,0,0,-5,0)", 4, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page p(plate(c.edges));
        p.print();
        // 5 kN/m, the largest: 10 mm long.
        const auto line = p.lines(11, 10);
        ASSERT_EQ(line.size(), 1u);
        const auto middle = p.printed(c.x, c.y, 0);
        EXPECT_NEAR(line[0].x1, middle[0], 1e-3);
        EXPECT_NEAR(line[0].x2, middle[0], 1e-3);
        const float top = std::min(line[0].y1, line[0].y2), bottom = std::max(line[0].y1, line[0].y2);
        EXPECT_NEAR(c.below ? top : bottom, middle[1], 1e-3);
        // The arrowhead sits on the edge.
        for (const RecordedCall& h : p.lines(11, 2.5f))
            EXPECT_NEAR(std::hypot(h.x2 - middle[0], h.y2 - middle[1]) * std::hypot(h.x1 - middle[0], h.y1 - middle[1]),
                        0, 1e-2);
        EXPECT_TRUE(p.boxes.boxes().empty());
    }
}

TEST(PlateView, MomentArrowheadsByTheMomentsSign)
{
    // The arrowhead's tip lies right (true) or left of the symbol's centre on the drawing:
    // x runs to the right (30°), y to the left (155°). M0 has the head of the point moment of
    // its sign, MN that of the opposite sign (edgesymbols_test.cpp compares all eight).
    struct Case {
        const char* name;
        const char* edges;
        const char* point;
        int colour;
        float x, y, z;
        bool right;
    };
    const float up = -2.5f; // point moments: 2.5 mm above the plate, times the z factor
    const Case cases[] = {
        {"point MX positive", kNoEdges, "4,3,0,10,0", 12, 4, 3, up, true},
        {"point MX negative", kNoEdges, "4,3,0,-10,0", 12, 4, 3, up, false},
        {"point MY positive", kNoEdges, "4,3,0,0,10", 12, 4, 3, up, false},
        {"point MY negative", kNoEdges, "4,3,0,0,-10", 12, 4, 3, up, true},
        {"M0 of x = 0 positive", "(40000,0,0,10,0,0),(40000,1,0,0,0,0)", "4,3,0,0,0", 11, 0, 3, 0, true},
        {"M0 of x = 0 negative", "(40000,0,0,-10,0,0),(40000,1,0,0,0,0)", "4,3,0,0,0", 11, 0, 3, 0, false},
        {"M0 of y = 0 positive", "(40000,0,0,0,0,0),(40000,1,0,10,0,0)", "4,3,0,0,0", 11, 4, 0, 0, false},
        {"MN of x = L positive", "(40000,0,0,0,0,10),(40000,1,0,0,0,0)", "4,3,0,0,0", 11, 8, 3, 0, false},
        {"MN of y = B negative", "(40000,0,0,0,0,0),(40000,1,0,0,0,-10)", "4,3,0,0,0", 11, 4, 6, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page p(plate(c.edges, c.point));
        p.print();
        const auto head = p.lines(c.colour, 2.5f);
        ASSERT_EQ(head.size(), 2u);
        // The tip: the end both strokes share.
        std::array<float, 2> tip{head[0].x1, head[0].y1};
        if (std::hypot(head[0].x1 - head[1].x1, head[0].y1 - head[1].y1) > 1e-3f
            && std::hypot(head[0].x1 - head[1].x2, head[0].y1 - head[1].y2) > 1e-3f)
            tip = {head[0].x2, head[0].y2};
        const auto centre = p.printed(c.x, c.y, c.z * p.page->ZFAKTOR());
        EXPECT_EQ(tip[0] > centre[0], c.right);
        // The tip is an end of the half circle, R = 5 mm from its centre.
        EXPECT_NEAR(std::hypot(tip[0] - centre[0], tip[1] - centre[1]), 5, 0.05);
        EXPECT_TRUE(p.boxes.boxes().empty());
    }
}

TEST(PlateView, ACrossOnlyWherePointLoadsAre)
{
    // The same plate with its one point load (no load value, no moments) and without any.
    for (bool loads : {true, false}) {
        SCOPED_TRACE(loads);
        Page p(plate(kNoEdges));
        if (!loads) {
            p.db.sql("DELETE FROM E3;");
            p.page = std::make_unique<mdiESEITE1>(p.host);
            p.page->Form_Load();
        }
        p.print();
        // The thin black strokes of a cross are L/10 long along x and B/10 along y.
        const auto a = p.printed(3.6f, 3, 0), b = p.printed(4.4f, 3, 0);
        const auto c = p.printed(4, 2.7f, 0), d = p.printed(4, 3.3f, 0);
        const size_t strokes = p.lines(0, std::hypot(b[0] - a[0], b[1] - a[1])).size()
                               + p.lines(0, std::hypot(d[0] - c[0], d[1] - c[1])).size();
        EXPECT_EQ(strokes, loads ? 2u : 0u);
        EXPECT_TRUE(p.boxes.boxes().empty());
    }
}

TEST(PlateView, MarginsThatLeaveNoRoomShowOneBoxAndDrawNoView)
{
    // Picture 111 is 120 x 130 mm: a margin leaves at least 10 mm between it and its twin,
    // 55 mm across, 60 mm down; the box names the first margin beyond that.
    const struct { const char* what; const char* margins; const char* box; } cases[] = {
        {"upper and lower margin larger than the picture", "RO = 70, RU = 70", "(G0.RO, IDOBJEKT 111: 70)"},
        {"left and right margin larger than the picture", "RL = 65, RR = 65", "(G0.RL, IDOBJEKT 111: 65)"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Page p(plate(kNoEdges, "4,3,200,0,0"));
        const float ZFAKTOR = p.page->ZFAKTOR();
        p.db.sql(QStringLiteral("UPDATE G0 SET %1 WHERE IDOBJEKT = 111;").arg(QString::fromLatin1(k.margins)));
        p.boxes.clear();
        p.page->BILD111(0, 0, 0);
        ASSERT_EQ(p.boxes.boxes().size(), 1u);
        EXPECT_EQ(p.boxes.boxes()[0].title, QStringLiteral("Bild111"));
        EXPECT_EQ(p.boxes.boxes()[0].text,
                  QStringLiteral("Laufzeit-Fehler: 6\r\nÜberlauf ") + QString::fromLatin1(k.box));
        EXPECT_EQ(p.page->ZFAKTOR(), ZFAKTOR);

        // The printed page: nothing of the view, the legend whole, one box for each drawing
        // of the view (the print and the redraw after it).
        p.boxes.clear();
        p.print();
        EXPECT_EQ(p.boxes.boxes().size(), 2u);
        for (const auto& b : p.boxes.boxes())
            EXPECT_EQ(b.title, QStringLiteral("Bild111"));
        const Rect view = p.page->placed(111);
        const auto& sheet = *p.host.printer().recordedSheets().at(0);
        auto inView = [&](float x, float y) {
            return x >= view.left && x <= view.left + view.width && y >= view.top + 10 && y <= view.top + 10 + view.height;
        };
        size_t drawn = 0;
        for (const RecordedCall& c : sheet.calls(RecordedCall::Line))
            drawn += inView(c.x1, c.y1) || inView(c.x2, c.y2) ? 1 : 0;
        for (const RecordedCall& c : sheet.calls(RecordedCall::Print))
            drawn += inView(c.x1, c.y1) ? 1 : 0;
        EXPECT_EQ(drawn, 0u);
        QStringList texts;
        for (const RecordedCall& c : sheet.calls(RecordedCall::Print))
            texts << c.text;
        for (const char* t : {"200 kN", "Randlasten"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    }
}

// At the finest scale the options store (10 mm = 0,01 of a unit), a large load draws far
// beyond any page: the one box names the load and its scale instead of a bare overflow. A
// load as large as the surface still reaches draws without a box.
TEST(PlateView, ALoadDrawnBeyondTheSurfacesReachIsNamedWithItsScale)
{
    const struct {
        const char *what, *sql, *box;
    } cases[] = {
        {"a point load within reach", "UPDATE E4 SET KMAL = 1000", nullptr},
        {"a point load", "UPDATE E4 SET KMAL = 1000; UPDATE E3 SET P = 2000",
         "(E3.P, I1 0: 2000, E4.KMAL: 1000)"},
        {"a distributed load", "UPDATE E4 SET BO0 = 1, SPMP = 1000; UPDATE E2_2 SET P = 5000 WHERE K = 2",
         "(E2_2.P, K 2: 5000, E4.SPMP: 1000)"},
        {"the bedding", "UPDATE E4 SET BO2 = 1, BM = -1000; UPDATE E2_2 SET KM = 3000 WHERE K = 1",
         "(E2_2.KM, K 1: 3000, E4.BM: -1000)"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Page p(plate(kNoEdges, "4,3,500,0,0"));
        // Loaded again over the first drawing's settings.
        p.db.sql(QString::fromLatin1(k.sql));
        p.boxes.clear();
        p.page = std::make_unique<mdiESEITE1>(p.host);
        p.page->Form_Load();
        if (!k.box) {
            EXPECT_TRUE(p.boxes.boxes().empty());
            continue;
        }
        ASSERT_EQ(p.boxes.boxes().size(), 1u);
        EXPECT_EQ(p.boxes.boxes()[0].title, QStringLiteral("Bild111"));
        EXPECT_EQ(p.boxes.boxes()[0].text,
                  QStringLiteral("Laufzeit-Fehler: 6\r\nÜberlauf ") + QString::fromLatin1(k.box));
    }
}

// On paper each picture is held to its place, as its picture box holds it on the screen: a
// load of 500 kN at the finest scale reaches far beyond the sheet, and no header, footer or
// other picture is drawn over.
TEST(PlateView, EveryPrintedPictureIsClippedToItsPlace)
{
    Page p(plate(kNoEdges, "4,3,500,0,0"));
    p.db.sql(QStringLiteral("UPDATE E4 SET KMAL = 1000"));
    p.print();
    EXPECT_TRUE(p.boxes.boxes().empty());
    const auto& sheet = *p.host.printer().recordedSheets().at(0);
    const Rect view = p.page->placed(111);
    const surface::ClipRect place{view.left, view.top + 10, view.width, view.height};
    // The arrow is a metre and more long; it is drawn in the view's place alone.
    size_t arrows = 0;
    for (const RecordedCall& c : sheet.calls(RecordedCall::Line)) {
        if (c.color == vb::QBColor(12) && std::fabs(c.y2 - c.y1) > 1000) {
            ++arrows;
            EXPECT_EQ(c.clip, place);
        }
    }
    EXPECT_EQ(arrows, 1u);
    // What is drawn without a clip (header and footer) lies on the sheet; every clip is the
    // place of one of the five pictures.
    std::vector<std::array<float, 2>> sizes;
    for (int n = 111; n <= 115; ++n)
        sizes.push_back({p.page->placed(n).width, p.page->placed(n).height});
    size_t clipped = 0;
    for (const RecordedCall& c : sheet.calls()) {
        if (!c.clip) {
            if (c.kind == RecordedCall::Line) {
                for (float x : {c.x1, c.x2})
                    EXPECT_TRUE(x >= 0 && x <= 297) << x;
                for (float y : {c.y1, c.y2})
                    EXPECT_TRUE(y >= 0 && y <= 210) << y;
            }
            continue;
        }
        ++clipped;
        EXPECT_NE(std::find(sizes.begin(), sizes.end(), std::array<float, 2>{c.clip->width, c.clip->height}),
                  sizes.end());
    }
    EXPECT_GT(clipped, 0u);
}
