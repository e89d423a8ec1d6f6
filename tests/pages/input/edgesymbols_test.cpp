// Each edge symbol of the structure views is the symbol of the point load or point moment
// that the edge value is in the computation (startEdgePoint, endEdgePoint; the computation's
// side in tests/compute/edgeload_test.cpp): a positive Q0 lifts the start edge, a positive QN
// pushes the end edge down, M0 turns as a point moment of its own sign and MN as one of the
// opposite sign. The twelve symbols (beam: Q0, QN, M0, MN; plate: the same of K 0 and of K 1),
// each with a positive and a negative value, are printed on a recorded sheet and compared
// stroke by stroke with the printed symbol of that point load or moment at the same place.
// Pictures of both views with positive and negative edge values, and of the same sets with the
// point loads and moments instead, go to the artifacts folder.
#include "printedpage.h"
#include "draw3d/grafik3d.h"
#include "fakehost.h"
#include "pages/input/mdieseite1.h"
#include "pages/input/structureview.h"
#include "platform/surface/recording.h"
#include "platform/vb/locale.h"
#include "platform/vb/messages.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace pages::input;
using surface::RecordedCall;

namespace {

// A beam 10 m long, B = 1 m (the edge values per metre are the point loads themselves), with
// the edge values and point loads given (SQL value lists; "" for none), only the point and
// edge layers on.
QString beam(const QString& edge, const QString& points = QString())
{
    QString s = QStringLiteral(R"(
INSERT INTO E1 (ID,KEN,AKT) VALUES (7,'Balken',1);
INSERT INTO E2 (ID,L,B,BVERF) VALUES (7,10,1,0);
INSERT INTO E2_1 (ID,K,EI,IT) VALUES (7,0,100,4);
INSERT INTO E2_2 (ID,K,KM,P) VALUES (7,0,10,0),(7,1,10,0);
INSERT INTO E2_3 (ID,K,Q0,M0,QN,MN) VALUES (7,0,%1);
INSERT INTO E4 (ID,BO0,BO1,BO2,BO3,BO4) VALUES (7,0,1,0,0,1);
)")
                    .arg(edge);
    if (!points.isEmpty())
        s += QStringLiteral("INSERT INTO E3 (ID,I1,X,Y,P,MX,MY) VALUES %1;\n").arg(points);
    return s;
}

// A plate 8 x 6 m with the edge values of K 0 and K 1 and the point loads given.
QString plate(const QString& edge0, const QString& edge1, const QString& points = QString())
{
    QString s = QStringLiteral(R"(
INSERT INTO E1 (ID,KEN,AKT) VALUES (8,'Platte',1);
INSERT INTO E2 (ID,L,B,BVERF) VALUES (8,8,6,1);
INSERT INTO E2_1 (ID,K,EI,IT) VALUES (8,0,100,4),(8,1,100,3);
INSERT INTO E2_2 (ID,K,KM,P) VALUES (8,0,30,0),(8,1,30,0),(8,2,30,0),(8,3,30,0);
INSERT INTO E2_3 (ID,K,Q0,M0,QN,MN) VALUES (8,0,%1),(8,1,%2);
INSERT INTO E4 (ID,BO0,BO1,BO2,BO3,BO4) VALUES (8,0,1,0,0,1);
)")
                    .arg(edge0, edge1);
    if (!points.isEmpty())
        s += QStringLiteral("INSERT INTO E3 (ID,I1,X,Y,P,MX,MY) VALUES %1;\n").arg(points);
    return s;
}

QString artifact(const QString& name)
{
    QDir().mkpath(QStringLiteral(TARNO_ARTIFACTS_DIR));
    return QStringLiteral(TARNO_ARTIFACTS_DIR "/") + name;
}

// A stroke's two ends, the smaller first, so that strokes compare whichever way they ran.
using Stroke2 = std::array<float, 4>;
Stroke2 normalised(float x1, float y1, float x2, float y2)
{
    if (std::make_pair(x2, y2) < std::make_pair(x1, y1))
        return {x2, y2, x1, y1};
    return {x1, y1, x2, y2};
}

// The input page of one set, printed on a recorded sheet.
struct Printed : pagetest::PrintedPage {
    explicit Printed(const QString& set) : PrintedPage(set, vb::Locale::german()) {}
    // The lines of a colour in the structure view (not the legend's samples), each as its
    // two ends, sorted.
    std::vector<Stroke2> strokes(int qb)
    {
        const Rect r = page->placed(111);
        std::vector<Stroke2> out;
        for (const RecordedCall& c : sheet().calls(RecordedCall::Line))
            if (c.color == vb::QBColor(qb) && std::max(c.x1, c.x2) < r.left + r.width)
                out.push_back(normalised(c.x1, c.y1, c.x2, c.y2));
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<RecordedCall> circles(int qb)
    {
        std::vector<RecordedCall> out;
        for (const RecordedCall& c : sheet().calls(RecordedCall::Circle))
            if (c.color == vb::QBColor(qb))
                out.push_back(c);
        return out;
    }
    // A plate's data point on the printed sheet.
    std::array<float, 2> printed(float x, float y, float z) const
    {
        float xp = 0, yp = 0;
        page->plateEngine()->KOORDTRANSAXO(x, y, z, xp, yp);
        const Rect r = page->placed(111);
        return {xp + r.left, yp + r.top + 10};
    }

};

// Each stroke of a within 1e-3 mm of the same stroke of b, moved by (dx, dy) and, when
// mirrored, reflected about the level y = about.
void expectSameStrokes(std::vector<Stroke2> a, std::vector<Stroke2> b, float dx = 0, float dy = 0,
                       bool mirrored = false, float about = 0)
{
    for (Stroke2& s : b) {
        float y1 = s[1], y2 = s[3];
        if (mirrored) {
            y1 = 2 * about - y1;
            y2 = 2 * about - y2;
        }
        s = normalised(s[0] + dx, y1 + dy, s[2] + dx, y2 + dy);
    }
    std::sort(b.begin(), b.end());
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(a[i][k], b[i][k], 1e-3) << "stroke " << i << " coordinate " << k;
}

// The strokes of an arrowhead (KREIS draws each side 2.5 mm long and the base 1.3 mm); the
// chords of a beam's edge moment arc are shorter.
std::vector<Stroke2> headOf(const std::vector<Stroke2>& strokes)
{
    std::vector<Stroke2> out;
    for (const Stroke2& s : strokes)
        if (std::hypot(s[2] - s[0], s[3] - s[1]) > 1)
            out.push_back(s);
    return out;
}

} // namespace

TEST(EdgeSymbols, TheBeamsFourEdgeSymbolsAreTheirPointSymbols)
{
    struct Case {
        const char* name;
        int column;  // of Q0, M0, QN, MN
        float x;     // the end
        bool force;
        float P, MX; // the point load and moment that the edge value 1 is
    };
    const Case cases[] = {
        {"Q0", 0, 0, true, -1, 0},
        {"M0", 1, 0, false, 0, 1},
        {"QN", 2, 10, true, 1, 0},
        {"MN", 3, 10, false, 0, -1},
    };
    for (const Case& c : cases)
        for (float v : {10.0f, -10.0f}) {
            SCOPED_TRACE(std::string(c.name) + " = " + std::to_string(v));
            QStringList values{"0", "0", "0", "0"};
            values[c.column] = QString::number(v);
            Printed edge(beam(values.join(',')));
            Printed point(beam(QStringLiteral("0,0,0,0"),
                                     QStringLiteral("(7,0,%1,0,%2,%3,0)").arg(c.x).arg(c.P * v).arg(c.MX * v)));
            // The functions the views draw with say the same.
            const EdgePoint e = c.column < 2 ? startEdgePoint(c.column == 0 ? v : 0, c.column == 1 ? v : 0)
                                             : endEdgePoint(c.column == 2 ? v : 0, c.column == 3 ? v : 0);
            EXPECT_EQ(e.P, c.P * v);
            EXPECT_EQ(e.M, c.MX * v);
            // The first drawing draws the largest edge load and point load 20 mm long, 10 kN
            // each (a point load below 0 counts as 10): the two scales agree.
            EXPECT_FLOAT_EQ(edge.page->scales().RM, 2);
            EXPECT_FLOAT_EQ(point.page->scales().KMAL, 2);
            const auto drawn = edge.strokes(11), expected = point.strokes(12);
            ASSERT_FALSE(drawn.empty());
            if (c.force) {
                // The arrow and its head, stroke by stroke: down onto the axis where the value
                // pushes down, up onto it where it lifts.
                expectSameStrokes(drawn, expected);
                EXPECT_TRUE(point.circles(12).empty());
            } else {
                // The half circle about the same centre, drawn as chords for an edge moment
                // and as an arc for a point moment, with the same arrowhead.
                expectSameStrokes(headOf(drawn), headOf(expected));
                // At an end the outer quarter of the half circle lies beyond the diagram's
                // frame, in the margin: it is drawn all the same, so the head is seen for
                // either sense.
                EXPECT_EQ(headOf(drawn).size(), 3u);
                const auto arc = point.circles(12);
                ASSERT_FALSE(arc.empty());
                for (const Stroke2& s : drawn)
                    if (std::hypot(s[2] - s[0], s[3] - s[1]) <= 1)
                        for (size_t k : {0, 2}) {
                            EXPECT_NEAR(std::hypot(s[k] - arc[0].x1, s[k + 1] - arc[0].y1), arc[0].radius, 1e-3);
                            EXPECT_LE(s[k + 1], arc[0].y1 + 1e-3); // the upper half
                        }
            }
            EXPECT_TRUE(edge.boxes.boxes().empty());
            EXPECT_TRUE(point.boxes.boxes().empty());
        }
}

TEST(EdgeSymbols, ThePlatesEightEdgeSymbolsAreTheirPointSymbols)
{
    const float L = 8, B = 6;
    struct Case {
        const char* name;
        int K, column; // the E2_3 row and the column of Q0, M0, QN, MN
        float x, y;    // the edge middle
        bool force;
        float P, MX, MY; // the point load and moments that the edge value 1 is
    };
    const Case cases[] = {
        {"Q0 of x = 0", 0, 0, 0, B / 2, true, -1, 0, 0},
        {"M0 of x = 0", 0, 1, 0, B / 2, false, 0, 1, 0},
        {"QN of x = L", 0, 2, L, B / 2, true, 1, 0, 0},
        {"MN of x = L", 0, 3, L, B / 2, false, 0, -1, 0},
        {"Q0 of y = 0", 1, 0, L / 2, 0, true, -1, 0, 0},
        {"M0 of y = 0", 1, 1, L / 2, 0, false, 0, 0, 1},
        {"QN of y = B", 1, 2, L / 2, B, true, 1, 0, 0},
        {"MN of y = B", 1, 3, L / 2, B, false, 0, 0, -1},
    };
    auto pointAt = [](const Case& c, float P, float MX, float MY) {
        return QStringLiteral("(8,0,%1,%2,%3,%4,%5)").arg(c.x).arg(c.y).arg(P).arg(MX).arg(MY);
    };
    for (const Case& c : cases)
        for (float v : {10.0f, -10.0f}) {
            SCOPED_TRACE(std::string(c.name) + " = " + std::to_string(v));
            QStringList values[2] = {{"0", "0", "0", "0"}, {"0", "0", "0", "0"}};
            values[c.K][c.column] = QString::number(v);
            Printed edge(plate(values[0].join(','), values[1].join(',')));
            const float P = c.P * v, MX = c.MX * v, MY = c.MY * v;
            Printed point(plate(QStringLiteral("0,0,0,0"), QStringLiteral("0,0,0,0"), pointAt(c, P, MX, MY)));
            const EdgePoint e = c.column < 2 ? startEdgePoint(c.column == 0 ? v : 0, c.column == 1 ? v : 0)
                                             : endEdgePoint(c.column == 2 ? v : 0, c.column == 3 ? v : 0);
            EXPECT_EQ(e.P, P);
            EXPECT_EQ(e.M, c.K == 0 ? MX : MY);
            // 10 kN/m and 10 kN, the largest of each: both drawn 10 mm long.
            EXPECT_FLOAT_EQ(edge.page->scales().RM, 1);
            EXPECT_FLOAT_EQ(point.page->scales().KMAL, 1);
            ASSERT_FLOAT_EQ(edge.page->ZFAKTOR(), point.page->ZFAKTOR());
            const auto drawn = edge.strokes(11);
            ASSERT_FALSE(drawn.empty());
            const auto foot = edge.printed(c.x, c.y, 0);
            if (c.force && P > 0) {
                // Pushing down: the point load's arrow from above onto the edge middle.
                expectSameStrokes(drawn, point.strokes(12));
            } else if (c.force) {
                // Lifting: the plate draws no arrow for a point load below 0; the edge's arrow
                // is that of the point load of the same size mirrored about the plate, from
                // below with its head on the edge middle, as the beam view draws it.
                EXPECT_TRUE(point.strokes(12).empty());
                Printed up(plate(QStringLiteral("0,0,0,0"), QStringLiteral("0,0,0,0"), pointAt(c, -P, 0, 0)));
                expectSameStrokes(drawn, up.strokes(12), 0, 0, true, foot[1]);
            } else {
                // The point moment's half circle and head, centred on the edge instead of
                // 2.5 mm above the point.
                const auto centre = point.printed(c.x, c.y, -2.5f * point.page->ZFAKTOR());
                expectSameStrokes(drawn, point.strokes(12), foot[0] - centre[0], foot[1] - centre[1]);
                EXPECT_NEAR(foot[1] - centre[1], 2.5, 1e-3);
            }
            EXPECT_TRUE(edge.boxes.boxes().empty());
            EXPECT_TRUE(point.boxes.boxes().empty());
        }
}

// A beam and a plate with every edge value positive, and every one negative, on the screen
// (PNG) and on paper (PDF); and the same sets with the point loads and moments that the edge
// values are, for a person to compare.
TEST(EdgeSymbols, PicturesForLooking)
{
    struct Set {
        const char* name;
        QString set;
    };
    auto beamPoints = [](float v) {
        return QStringLiteral("(7,0,0,0,%1,%2,0),(7,1,10,0,%3,%4,0)").arg(-v).arg(v).arg(v).arg(-v);
    };
    auto platePoints = [](float v) {
        return QStringLiteral("(8,0,0,3,%1,%2,0),(8,1,8,3,%3,%4,0),(8,2,4,0,%5,0,%6),(8,3,4,6,%7,0,%8)")
            .arg(-v)
            .arg(v)
            .arg(v)
            .arg(-v)
            .arg(-v)
            .arg(v)
            .arg(v)
            .arg(-v);
    };
    const Set sets[] = {
        {"beam_positive", beam(QStringLiteral("10,10,10,10"))},
        {"beam_positive_as_points", beam(QStringLiteral("0,0,0,0"), beamPoints(10))},
        {"beam_negative", beam(QStringLiteral("-10,-10,-10,-10"))},
        {"beam_negative_as_points", beam(QStringLiteral("0,0,0,0"), beamPoints(-10))},
        {"plate_positive", plate(QStringLiteral("10,10,10,10"), QStringLiteral("10,10,10,10"))},
        {"plate_positive_as_points", plate(QStringLiteral("0,0,0,0"), QStringLiteral("0,0,0,0"), platePoints(10))},
        {"plate_negative", plate(QStringLiteral("-10,-10,-10,-10"), QStringLiteral("-10,-10,-10,-10"))},
        {"plate_negative_as_points", plate(QStringLiteral("0,0,0,0"), QStringLiteral("0,0,0,0"), platePoints(-10))},
    };
    for (const Set& s : sets) {
        SCOPED_TRACE(s.name);
        vb::LocaleScope de{vb::Locale::german()};
        pagetest::ProjectDb db;
        db.sql(s.set);
        pagetest::Host host{db.cnn};
        vb::ScriptedMessages boxes;
        mdiESEITE1 page(host);
        page.Form_Load();
        page.resize(1150, 800);
        page.show();
        host.printer().setPdfFile(artifact(QStringLiteral("input_page_edges_%1.pdf").arg(QString::fromLatin1(s.name))));
        page.DRUCKEN();
        EXPECT_TRUE(page.grab().save(artifact(QStringLiteral("input_page_edges_%1.png").arg(QString::fromLatin1(s.name)))));
        EXPECT_TRUE(boxes.boxes().empty());
    }
}
