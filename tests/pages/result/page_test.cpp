// The result page on beam and plate fixtures computed by the program's own computation:
// its load, its pictures on the recording printer, printing, options, keys and mouse.
#include "draw2d/grafik.h"
#include "fixture.h"
#include "pages/fakepage.h"
#include "pages/result/mdiseite1.h"
#include "pages/result/tables.h"
#include "platform/vb/messages.h"
#include "platform/surface/recording.h"
#include "platform/vb/system.h"
#include "platform/vb/version.h"
#include "platform/vb/runtime.h"
#include "store/yield.h"
#include "support/keys.h"
#include "support/qstring_print.h"
#include "support/queryrows.h"

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <functional>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace pages::result;
using namespace resultpage::testing;
using surface::RecordedCall;

float sqlValue(db::Connection& c, const QString& sql)
{
    auto rs = c.openRecordset(sql);
    return rs->eof() || rs->value(0).isNull() ? -999.0f : vb::CSng(rs->value(0));
}

QString decimal(const char* text)
{
    return QString::fromLatin1(text).replace(QLatin1Char('.'), vb::userDecimalSeparator());
}

// The curve segments on a sheet: light red, wider than one pixel.
std::vector<RecordedCall> curve(const surface::RecordingSurface& sheet)
{
    std::vector<RecordedCall> out;
    for (const RecordedCall& c : sheet.calls(RecordedCall::Line))
        if (c.color == vb::QBColor(12) && c.drawWidth > 1)
            out.push_back(c);
    return out;
}

// The texts printed on a sheet, joined per Print call.
std::vector<RecordedCall> printed(const surface::RecordingSurface& sheet, const QString& text)
{
    std::vector<RecordedCall> out;
    for (const RecordedCall& c : sheet.calls(RecordedCall::Print))
        if (c.text == text)
            out.push_back(c);
    return out;
}

class ResultPage : public ::testing::Test, protected HostedProject {
protected:
    std::unique_ptr<mdiSEITE1> load()
    {
        auto page = std::make_unique<mdiSEITE1>(host);
        page->Form_Load();
        return page;
    }
    std::unique_ptr<mdiSEITE1> computedBeam(const Beam& b = Beam{})
    {
        addBeam(*c, 1, b);
        EXPECT_TRUE(computeActive(*c));
        return load();
    }

};

TEST_F(ResultPage, PicturePlacesOfBeamAndPlate)
{
    auto beam = computedBeam();
    addPlate(*c, 2, Plate{});
    c->execute(QStringLiteral("UPDATE E1 SET AKT = (ID = 2)"));
    ASSERT_TRUE(computeActive(*c));
    auto plate = load();
    struct Case {
        mdiSEITE1* page;
        int n;
        double left, top, width, height;
        bool visible;
    } cases[] = {
        {beam.get(), 11, 15, 30, 80, 67.5, true},    {beam.get(), 13, 175, 30, 80, 67.5, true},
        {beam.get(), 15, 95, 97.5, 80, 62.5, true},  {beam.get(), 16, 175, 97.5, 80, 62.5, true},
        {plate.get(), 11, 15, 30, 185, 125, true},   {plate.get(), 12, 140, 130, 60, 25, true},
        {plate.get(), 13, 200, 30, 63, 55, true},    {plate.get(), 16, 200, 85, 63, 80, true},
        {plate.get(), 14, 15, 97.5, 80, 62.5, false}, {plate.get(), 15, 95, 97.5, 80, 62.5, false},
    };
    for (const Case& k : cases) {
        const mdiSEITE1::Twips t = k.page->placeOf(k.n);
        EXPECT_NEAR(t.left, k.left * 56.7, 1e-6) << k.n;
        EXPECT_NEAR(t.top, k.top * 56.7, 1e-6) << k.n;
        EXPECT_NEAR(t.width, k.width * 56.7, 1e-6) << k.n;
        EXPECT_NEAR(t.height, k.height * 56.7, 1e-6) << k.n;
        EXPECT_EQ(!k.page->picBILD(k.n)->isHidden(), k.visible) << k.n;
        EXPECT_EQ(k.page->picBILD(k.n)->property("Tag").toString(), QString::number(k.n));
    }
    EXPECT_EQ(boxList(), QString());
}

TEST_F(ResultPage, LoadMovesTheBar)
{
    std::vector<int> bar;
    QObject::connect(&host.bar(), &QProgressBar::valueChanged, [&](int v) { bar.push_back(v); });
    host.bar().setValue(100);
    bar.clear();
    computedBeam();
    EXPECT_EQ(bar, (std::vector<int>{0, 5, 60, 70, 80, 90}));

    bar.clear();
    host.bar().setValue(100);
    bar.clear();
    addPlate(*c, 2, Plate{});
    c->execute(QStringLiteral("UPDATE E1 SET AKT = (ID = 2)"));
    ASSERT_TRUE(computeActive(*c));
    load();
    EXPECT_EQ(bar, (std::vector<int>{0, 5, 11, 18, 24, 30, 36, 43, 49, 55, 60, 70, 80, 90}));
}

TEST_F(ResultPage, FirstBuildWritesTheDiagramRowsAndASecondLoadReadsThemUnchanged)
{
    computedBeam();
    const QString rows = QStringLiteral(
        "SELECT IDOBJEKT, OX, OY, RL, RR, RO, RU, XMIN, XMAX, YMIN, YMAX, MX, MY, MYMX FROM G0 ORDER BY IDOBJEKT");
    const auto first = testsupport::queryRows(*c, rows);
    ASSERT_EQ(first.size(), 4u);
    struct Case {
        int n, OY;
    } cases[] = {{11, 1}, {12, -1}, {14, 1}, {15, -1}};
    for (size_t i = 0; i < 4; ++i) {
        const auto& r = first[i];
        EXPECT_EQ(vb::CInt(vb::Variant(r[0])), cases[i].n);
        EXPECT_EQ(vb::CInt(vb::Variant(r[1])), 1);
        EXPECT_EQ(vb::CInt(vb::Variant(r[2])), cases[i].OY) << cases[i].n;
        EXPECT_EQ(vb::CSng(vb::Variant(r[3])), 10.0f);
        EXPECT_EQ(vb::CSng(vb::Variant(r[6])), 11.0f);
        EXPECT_EQ(vb::CSng(vb::Variant(r[7])), 0.0f);  // x from 0
        EXPECT_EQ(vb::CSng(vb::Variant(r[8])), 10.0f); // to the beam's 10 m
        EXPECT_GT(vb::CSng(vb::Variant(r[11])), 0.0f); // scales fitted
        EXPECT_GT(vb::CSng(vb::Variant(r[12])), 0.0f);
    }
    // Settlements of 3.7 to 4.8 mm give the axis 0 .. 5.
    EXPECT_EQ(vb::CSng(vb::Variant(first[1][9])), 0.0f);
    EXPECT_EQ(vb::CSng(vb::Variant(first[1][10])), 5.0f);

    c->execute(QStringLiteral("UPDATE A1 SET BONEU = 0"));
    auto again = load();
    EXPECT_FALSE(again->fields().ERSTAUFBAU);
    EXPECT_EQ(testsupport::queryRows(*c, rows), first);
    EXPECT_EQ(boxList(), QString());
}

TEST_F(ResultPage, CurvesOnTheRecordingSurface)
{
    auto page = computedBeam();
    const PageFields& f = page->fields();
    const int n = f.sections();
    auto at = [&](int picture, float x, float y) {
        float xp = 0, yp = 0;
        page->GRAFIK(picture)->KOORDTRANS(x, y, xp, yp);
        return std::pair{xp, yp};
    };
    const float h = f.L / float(n);

    // Soil pressure and settlement: one segment between neighbouring section midpoints.
    struct Case {
        int picture;
        void (mdiSEITE1::*bild)(int16_t, float, float);
        const std::vector<float>* values;
    } midpointCases[] = {{11, &mdiSEITE1::BILD11, &f.S}, {12, &mdiSEITE1::BILD12, &f.F}};
    for (const Case& k : midpointCases) {
        const auto segments = curve(drawnAlone(*page, k.bild));
        ASSERT_EQ(int(segments.size()), n - 1) << k.picture;
        const auto [x0, y0] = at(k.picture, 0.5f * h, (*k.values)[0]);
        const auto [x1, y1] = at(k.picture, 1.5f * h, (*k.values)[1]);
        EXPECT_FLOAT_EQ(segments[0].x1, x0) << k.picture;
        EXPECT_FLOAT_EQ(segments[0].y1, y0) << k.picture;
        EXPECT_FLOAT_EQ(segments[0].x2, x1) << k.picture;
        EXPECT_FLOAT_EQ(segments[0].y2, y1) << k.picture;
    }

    // Shear: a step line whose last vertical comes down to the base element, the zero line,
    // not to the axis minimum.
    {
        const auto segments = curve(drawnAlone(*page, &mdiSEITE1::BILD14));
        ASSERT_FALSE(segments.empty());
        const RecordedCall& last = segments.back();
        const auto [xn, yn] = at(14, f.X[size_t(n)], f.Q[size_t(n)]);
        const auto [xb, yb] = at(14, 0, 0);
        (void)xn;
        (void)xb;
        EXPECT_FLOAT_EQ(last.x1, last.x2);
        EXPECT_FLOAT_EQ(last.y1, yn);
        EXPECT_FLOAT_EQ(last.y2, yb);
        EXPECT_NE(yb, at(14, 0, page->GRAFIK(14)->diagram().YMIN).second);
    }

    // Moment: a polyline through start, midpoints and end (n + 1 segments); a cross of four
    // strokes on the points inside the diagram only when BOA2 is 1; no curve for other values.
    struct Symbols {
        int16_t BOA2;
        bool line, crosses;
    } symbolCases[] = {{0, true, false}, {1, true, true}, {2, false, false}};
    for (const Symbols& k : symbolCases) {
        c->execute(QStringLiteral("UPDATE A1 SET BOA2 = %1").arg(k.BOA2));
        page->BILD11(0, 0, 0); // picture 11 refreshes the options that 15 reads
        const int segments = int(curve(drawnAlone(*page, &mdiSEITE1::BILD15)).size());
        const int strokes = segments - (k.line ? n + 1 : 0);
        EXPECT_EQ(strokes % 4, 0) << k.BOA2;
        if (k.crosses)
            EXPECT_GE(strokes, 4 * n) << k.BOA2;
        else
            EXPECT_EQ(strokes, 0) << k.BOA2;
    }
    EXPECT_EQ(boxList(), QString());
}

// Row i of the shear line holds the shear from its point to the next one (right of the spring
// at point i): the step line holds each value from its point to the next, rises from the zero
// line at the beam's start and comes down to it at the end, and jumps at the springs, so the
// jump a load causes lies at the load. Loads on a section boundary go half to each of its two
// springs: two jumps, the step between them centred on the load.
TEST_F(ResultPage, ShearStepsRunFromEachPointToTheNext)
{
    struct Case {
        const char* what;
        int IT;
        std::vector<float> jumpsAt; // x of the largest jumps
    } cases[] = {
        {"loads at section midpoints", 10, {2.5f, 7.5f}},
        {"loads on section boundaries", 20, {2.25f, 2.75f, 7.25f, 7.75f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c->executeScript(QStringLiteral("DELETE FROM E1; DELETE FROM E2; DELETE FROM E2_1; DELETE FROM E2_2; "
                                        "DELETE FROM E2_3; DELETE FROM E3; DELETE FROM E4; DELETE FROM G0;"));
        Beam beam; // symmetric: 10 m, loads of 200 kN at 2.5 and 7.5 m
        beam.IT = k.IT;
        auto page = computedBeam(beam);
        const PageFields& f = page->fields();
        const int n = f.sections();
        ASSERT_EQ(n, k.IT);
        auto at = [&](float x, float y) {
            float xp = 0, yp = 0;
            page->GRAFIK(14)->KOORDTRANS(x, y, xp, yp);
            return std::pair{xp, yp};
        };
        struct Segment {
            float x1, y1, x2, y2;
        };
        // Drawn lines of no length carry nothing to see.
        auto visible = [](const Segment& g) { return std::hypot(g.x2 - g.x1, g.y2 - g.y1) > 1e-3f; };
        auto segment = [&](float x1, float q1, float x2, float q2) {
            const auto [a, b] = at(x1, q1);
            const auto [c, d] = at(x2, q2);
            return Segment{a, b, c, d};
        };
        // On paper; the drawing object is then the printer's, whose transform the points take.
        std::vector<Segment> drawn;
        for (const RecordedCall& r : curve(drawnAlone(*page, &mdiSEITE1::BILD14)))
            if (visible({r.x1, r.y1, r.x2, r.y2}))
                drawn.push_back({r.x1, r.y1, r.x2, r.y2});
        std::vector<Segment> want;
        const auto X = [&](int i) { return f.X[size_t(i)]; };
        const auto Q = [&](int i) { return f.Q[size_t(i)]; };
        want.push_back(segment(X(0), 0, X(0), Q(0)));
        want.push_back(segment(X(0), Q(0), X(1), Q(0)));
        for (int i = 1; i <= n; ++i) {
            want.push_back(segment(X(i), Q(i - 1), X(i), Q(i)));
            want.push_back(segment(X(i), Q(i), X(i + 1), Q(i)));
        }
        want.push_back(segment(X(n + 1), Q(n), X(n + 1), 0));
        std::erase_if(want, [&](const Segment& g) { return !visible(g); });
        // Either end may come first: the clipping orders them.
        for (std::vector<Segment>* list : {&drawn, &want})
            for (Segment& g : *list)
                if (std::pair{g.x2, g.y2} < std::pair{g.x1, g.y1})
                    g = {g.x2, g.y2, g.x1, g.y1};
        ASSERT_EQ(drawn.size(), want.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_NEAR(drawn[i].x1, want[i].x1, 1e-3) << i;
            EXPECT_NEAR(drawn[i].y1, want[i].y1, 1e-3) << i;
            EXPECT_NEAR(drawn[i].x2, want[i].x2, 1e-3) << i;
            EXPECT_NEAR(drawn[i].y2, want[i].y2, 1e-3) << i;
        }

        // A symmetric beam: each step has its mirror image about the beam's middle, of the
        // opposite sign.
        const auto [xm, y0] = at(f.L / 2, 0);
        std::vector<Segment> steps;
        for (const Segment& g : drawn)
            if (g.y1 == g.y2)
                steps.push_back(g);
        ASSERT_EQ(int(steps.size()), n + 1);
        for (size_t i = 0; i < steps.size(); ++i) {
            const Segment& a = steps[i];
            const Segment& b = steps[steps.size() - 1 - i];
            EXPECT_NEAR(a.x1 - xm, xm - b.x2, 1e-3) << i;
            EXPECT_NEAR(a.y1 - y0, y0 - b.y1, 1e-3) << i;
        }

        // The largest jumps stand at the loads.
        std::vector<Segment> jumps;
        for (const Segment& g : drawn)
            if (g.x1 == g.x2)
                jumps.push_back(g);
        std::sort(jumps.begin(), jumps.end(),
                  [](const Segment& a, const Segment& b) { return std::fabs(a.y2 - a.y1) > std::fabs(b.y2 - b.y1); });
        ASSERT_GE(jumps.size(), k.jumpsAt.size());
        std::vector<float> where;
        for (size_t i = 0; i < k.jumpsAt.size(); ++i)
            where.push_back(jumps[i].x1);
        std::sort(where.begin(), where.end());
        for (size_t i = 0; i < where.size(); ++i)
            EXPECT_NEAR(where[i], at(k.jumpsAt[i], 0).first, 1e-3) << i;
    }
    EXPECT_EQ(boxList(), QString());
}

TEST_F(ResultPage, TablesOfABeam)
{
    auto page = computedBeam();
    c->execute(QStringLiteral("UPDATE A1 SET SP = 1234.56"));
    const Cells body = generalDataBody(page->fields(), *page->accessors());
    ASSERT_EQ(body.rows(), 12);
    struct Row {
        int r;
        const char* label;
        vb::Variant value;
        const char* unit;
    } rows[] = {
        {0, "Balkenlänge", vb::Variant(10.0f), "m"},
        {2, "Biegesteifigkeit EI", vb::Variant(312.5f), "MNm²"},
        {3, "Anzahl der Abschnitte", vb::Variant(int16_t(20)), ""},
        {4, "Bettungsmodul", vb::Variant(), ""},
        {5, "    links", vb::Variant(20.0f), "MN/m³"},
        {9, "    rechts", vb::Variant(50.0f), "kN/m²"},
        {10, "Summe Vertikallasten", vb::Variant(decimal("1234.6")), "kN"},
        {11, "Rechn. Sohldruckkraft", vb::Variant(), "kN"},
    };
    for (const Row& k : rows) {
        EXPECT_EQ(body(0, k.r), vb::Variant(QString::fromUtf8(k.label))) << k.r;
        if (!k.value.isEmpty()) {
            EXPECT_EQ(vb::CStr(body(1, k.r)), vb::CStr(k.value)) << k.r;
        }
        EXPECT_EQ(vb::textOf(body(2, k.r)), QString::fromUtf8(k.unit)) << k.r;
    }
    EXPECT_TRUE(body(1, 4).isEmpty());
    EXPECT_TRUE(body(1, 7).isEmpty());

    // Each extreme is the largest or smallest stored value.
    const Cells ex = extremeValuesBody(page->fields());
    ASSERT_EQ(ex.rows(), 6);
    const char* sql[6] = {"MAX(F) FROM A2_1", "MIN(F) FROM A2_1", "MAX(Q) FROM A2_3",
                          "MIN(Q) FROM A2_3", "MAX(M) FROM A2_3", "MIN(M) FROM A2_3"};
    for (int r = 0; r < 6; ++r)
        EXPECT_FLOAT_EQ(vb::CSng(ex(1, r)), sqlValue(*c, QStringLiteral("SELECT ") + QString::fromLatin1(sql[r])))
            << sql[r];
    EXPECT_EQ(ex(0, 4), vb::Variant(QStringLiteral("M{t,3}max")));
    EXPECT_EQ(ex(2, 4), vb::Variant(QStringLiteral("kNm/m")));

    // What the drawer prints: one decimal for the sum, two for an extreme.
    c->execute(QStringLiteral("UPDATE A2_1 SET F = 2.5 WHERE I1 = 0"));
    c->execute(QStringLiteral("UPDATE A2_1 SET F = 1 WHERE I1 > 0"));
    c->execute(QStringLiteral("UPDATE A1 SET BONEU = 0"));
    auto reloaded = load();
    EXPECT_EQ(printed(drawnAlone(*reloaded, &mdiSEITE1::BILD13), decimal("1234.6")).size(), 1u);
    const auto& sheet16 = drawnAlone(*reloaded, &mdiSEITE1::BILD16);
    EXPECT_EQ(printed(sheet16, decimal("2.50")).size(), 1u);
    EXPECT_EQ(printed(sheet16, decimal("1.00")).size(), 1u);
    EXPECT_EQ(boxList(), QString());
}

TEST_F(ResultPage, NoStoredResultsPrintZeroExtremes)
{
    addBeam(*c, 1, Beam{});
    auto page = load(); // the diagrams find no sections in their lists: their boxes, answered Cancel
    boxes.clear();
    const auto& sheet = drawnAlone(*page, &mdiSEITE1::BILD16);
    EXPECT_EQ(printed(sheet, decimal("0.00")).size(), 6u);
    EXPECT_EQ(boxList(), QString());
}

TEST_F(ResultPage, TablesOfAPlate)
{
    addPlate(*c, 2, Plate{});
    ASSERT_TRUE(computeActive(*c));
    auto page = load();
    const Cells body = generalDataBody(page->fields(), *page->accessors());
    ASSERT_EQ(body.rows(), 10);
    const char* labels[10] = {"Plattenlänge", "Plattenbreite", "Biegesteifigkeit EI", "    Schnitt in y-Richtung",
                              "    Schnitt in x-Richtung", "Anzahl der Abschnitte", "    in x-Richtung",
                              "    in y-Richtung", "Summe Vertkallasten", "Rechn. Sohldruckkraft"};
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(body(0, r), vb::Variant(QString::fromUtf8(labels[r]))) << r;
    EXPECT_EQ(vb::CInt(body(1, 6)), 8);
    EXPECT_EQ(vb::CInt(body(1, 7)), 6);
    EXPECT_TRUE(body(1, 2).isEmpty());

    const Cells ex = extremeValuesBody(page->fields());
    ASSERT_EQ(ex.rows(), 12);
    const char* columns[6] = {"QX", "QY", "MX", "MY", "S", "F"};
    for (int q = 0; q < 6; ++q) {
        const QString col = QString::fromLatin1(columns[q]);
        EXPECT_FLOAT_EQ(vb::CSng(ex(1, 2 * q)), sqlValue(*c, QStringLiteral("SELECT MAX(%1) FROM A3").arg(col))) << qPrintable(col);
        EXPECT_FLOAT_EQ(vb::CSng(ex(1, 2 * q + 1)), sqlValue(*c, QStringLiteral("SELECT MIN(%1) FROM A3").arg(col))) << qPrintable(col);
    }
    EXPECT_EQ(ex(0, 0), vb::Variant(QStringLiteral("Q{t,5}x,max")));
    EXPECT_EQ(ex(2, 8), vb::Variant(QStringLiteral("kN/m²")));
    EXPECT_EQ(boxList(), QString());
}

// The diagrams read the input's sections from the lists of stored results: lists that hold
// them draw without a box (rows beyond the sections are not read); a list shorter than the
// sections is an index outside it, error 9 in the picture's box, where Cancel leaves the
// picture and printing goes on.
TEST_F(ResultPage, AListShorterThanTheSectionsIsError9InThePicturesBox)
{
    struct Case {
        const char* what;
        const char* sql;
        QStringList boxes; // titles of the boxes while the page loads
    } cases[] = {
        {"zero sections", "UPDATE E2_1 SET IT = 0", {}},
        {"no row of direction 0", "DELETE FROM E2_1", {}},
        {"fewer sections than stored", "UPDATE E2_1 SET IT = 10", {}},
        {"a row beyond the sections", "INSERT INTO A2_1 (ID, K, I1, S, F) VALUES (1, 0, 32767, 5, 5)", {}},
        {"more sections than stored", "UPDATE E2_1 SET IT = 40",
         {QStringLiteral("Bild11"), QStringLiteral("Bild12"), QStringLiteral("Bild14"), QStringLiteral("Bild15")}},
        {"the last section's row missing", "DELETE FROM A2_1 WHERE I1 = 19",
         {QStringLiteral("Bild11"), QStringLiteral("Bild12")}},
        {"the shear and moment line cut short", "DELETE FROM A2_3 WHERE I1 > 5",
         {QStringLiteral("Bild14"), QStringLiteral("Bild15")}},
        // No results are read for it, and pictures 14 and 15 draw anything but a plate.
        {"a method neither beam nor plate", "UPDATE E2 SET BVERF = 2",
         {QStringLiteral("Bild14"), QStringLiteral("Bild15")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (const char* t : {"E1", "E2", "E2_1", "E2_2", "E2_3", "E3", "E4", "A1", "A2_1", "A2_2", "A2_3", "A3", "G0"})
            c->execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        addBeam(*c, 1, Beam{});
        ASSERT_TRUE(computeActive(*c));
        c->execute(QString::fromLatin1(k.sql));
        boxes.clear();
        auto page = load();
        QStringList titles;
        for (const auto& b : boxes.boxes()) {
            titles << b.title;
            EXPECT_TRUE(b.text.startsWith(QStringLiteral("Laufzeit-Fehler: 9\r\n"))) << b.text.toStdString();
        }
        EXPECT_EQ(titles, k.boxes);
        host.printer().recordSheets();
        page->DRUCKEN();
        EXPECT_EQ(host.printer().sheets(), 1);
    }
}

TEST_F(ResultPage, OkInTheIndexBoxGoesOnWithTheNextStep)
{
    // Soil pressures for 20 sections of an input of 40: OK on the first build's range goes
    // on to the axes, OK on the curve leaves it out; the title is drawn.
    addBeam(*c, 1, Beam{});
    ASSERT_TRUE(computeActive(*c));
    c->execute(QStringLiteral("UPDATE E2_1 SET IT = 40"));
    for (int i = 0; i < 40; ++i)
        boxes.answer(vb::vbOK);
    auto page = load();
    boxes.clear();
    for (int i = 0; i < 4; ++i)
        boxes.answer(vb::vbOK);
    const auto& sheet = drawnAlone(*page, &mdiSEITE1::BILD11);
    ASSERT_EQ(boxes.boxes().size(), 1u) << boxList().toStdString(); // the curve; the range was the first build's
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Bild11"));
    EXPECT_TRUE(curve(sheet).empty());
    EXPECT_EQ(printed(sheet, QStringLiteral("Sohldruck")).size(), 1u);
    EXPECT_FALSE(printed(sheet, QStringLiteral("x [m]")).empty()); // the axes of the stored bounds
    EXPECT_NE(sqlValue(*c, QStringLiteral("SELECT YMAX FROM G0 WHERE IDOBJEKT = 11")), -999.0f);
}

TEST_F(ResultPage, APictureWhoseDataHoldAnInfiniteNumberSaysSoOnceAndIsLeft)
{
    // SQLite keeps an infinite REAL (9e999). Every picture that draws it reports the overflow
    // in its own box, once whatever the answer; the page loads and prints to the end.
    addBeam(*c, 1, Beam{});
    ASSERT_TRUE(computeActive(*c));
    addPlate(*c, 2, Plate{});
    c->execute(QStringLiteral("UPDATE E1 SET AKT = (ID = 2)"));
    ASSERT_TRUE(computeActive(*c));
    for (int id : {1, 2}) { // the first builds store the pictures' settings
        c->execute(QStringLiteral("UPDATE E1 SET AKT = (ID = %1)").arg(id));
        load();
    }
    ASSERT_EQ(boxList(), QString());
    c->execute(QStringLiteral("UPDATE A1 SET BONEU = 0"));
    const struct {
        const char* what;
        int id;
        const char* breaks;
        const char* mends;
        const char* boxes; // of one drawing of the page, in drawing order
    } cases[] = {
        {"a beam's moment", 1, "UPDATE A2_3 SET M = 9e999 WHERE ID = 1 AND I1 = 3",
         "UPDATE A2_3 SET M = 0 WHERE ID = 1 AND I1 = 3", "Bild15 6, Bild16 6"},
        {"a beam's moment below", 1, "UPDATE A2_3 SET M = -9e999 WHERE ID = 1 AND I1 = 3",
         "UPDATE A2_3 SET M = 0 WHERE ID = 1 AND I1 = 3", "Bild15 6, Bild16 6"},
        {"a beam's length", 1, "UPDATE E2 SET L = 9e999 WHERE ID = 1", "UPDATE E2 SET L = 10 WHERE ID = 1",
         "Bild11 6, Bild12 6, Bild13 6, Bild14 6, Bild15 6"},
        {"a beam's load sum", 1, "UPDATE A1 SET SP = 9e999 WHERE ID = 1", "UPDATE A1 SET SP = 0 WHERE ID = 1",
         "Bild13 6"},
        // The legend of a view that cannot be drawn still states the load scales.
        {"a plate's shown moment", 2, "UPDATE A3 SET MX = 9e999 WHERE I1 = 2 AND I2 = 3; UPDATE A1 SET BOA1 = 2",
         "UPDATE A3 SET MX = 0 WHERE I1 = 2 AND I2 = 3; UPDATE A1 SET BOA1 = 0", "Bild11 6, Bild16 6"},
        {"a plate's moment not shown", 2, "UPDATE A3 SET MX = 9e999 WHERE I1 = 2 AND I2 = 3",
         "UPDATE A3 SET MX = 0 WHERE I1 = 2 AND I2 = 3", "Bild16 6"},
        {"a plate's length", 2, "UPDATE E2 SET L = 9e999 WHERE ID = 2", "UPDATE E2 SET L = 8 WHERE ID = 2",
         "Bild11 6, Bild13 6"},
    };
    for (const auto& k : cases) {
        c->execute(QStringLiteral("UPDATE E1 SET AKT = (ID = %1)").arg(k.id));
        c->executeScript(QString::fromLatin1(k.breaks));
        const QString once = QString::fromLatin1(k.boxes);
        for (int answer : {vb::vbOK, vb::vbCancel}) {
            SCOPED_TRACE(std::string(k.what) + (answer == vb::vbOK ? ", OK" : ", Cancel"));
            boxes.clear();
            for (int i = 0; i < 3 * (once.count(QLatin1Char(',')) + 1); ++i)
                boxes.answer(answer);
            std::unique_ptr<mdiSEITE1> page = load();
            host.printer().recordSheets();
            page->DRUCKEN(); // on paper, then on the screen again
            EXPECT_EQ(testsupport::errorBoxes(boxes).toStdString(),
                      QStringList({once, once, once}).join(QStringLiteral(", ")).toStdString());
            for (const vb::RecordedBox& b : boxes.boxes())
                EXPECT_EQ(b.style, vb::vbOKCancel | vb::vbExclamation);
            EXPECT_EQ(boxes.unanswered(), 0);
            EXPECT_EQ(boxes.pending(), 0);
            EXPECT_EQ(host.printer().sheets(), 1);
            // What the view and its legend state of the loads.
            if (k.id == 2) {
                EXPECT_FLOAT_EQ(page->fields().KMAL, 10.0f / 500);
            }
        }
        c->executeScript(QString::fromLatin1(k.mends));
    }
}

TEST_F(ResultPage, ReusingAnObjectThatWasNeverMadeIsError91InTheProceduresBox)
{
    addBeam(*c, 1, Beam{});
    mdiSEITE1 page(host); // not loaded: no drawing object, no block
    struct Case {
        std::function<void()> call;
        const char* title;
    } cases[] = {
        {[&] { page.KOPFFUSSAUSGABE(2); }, "Kopffusszeile"},
        {[&] { page.BILD11(2); }, "Bild11"},
        {[&] { page.BILD12(2); }, "Bild12"},
        {[&] { page.BILD13(2); }, "Bild13"},
        {[&] { page.BILD14(2); }, "Bild14"},
        {[&] { page.BILD15(2); }, "Bild15"},
        {[&] { page.BILD16(2); }, "Bild16"},
    };
    for (const Case& k : cases) {
        boxes.clear();
        k.call(); // the box is answered Cancel
        ASSERT_EQ(boxes.boxes().size(), 1u) << k.title;
        EXPECT_EQ(boxes.boxes()[0].title, QString::fromLatin1(k.title));
        EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Fehler: 91"))) << k.title;
    }
}

TEST_F(ResultPage, APlateWithoutItsRowOfDirection1LoadsWithoutBoxes)
{
    addPlate(*c, 2, Plate{});
    ASSERT_TRUE(computeActive(*c));
    c->execute(QStringLiteral("DELETE FROM E2_1 WHERE K = 1"));
    auto page = load(); // a first build: ITY is written as 0
    EXPECT_EQ(sqlValue(*c, QStringLiteral("SELECT ITY FROM A1")), 0.0f);
    page->DRUCKEN();
    EXPECT_EQ(boxList(), QString());
}

TEST_F(ResultPage, DruckenPrintsThePicturesAtTheirPlacesPlusTheShifts)
{
    auto page = computedBeam();
    host.printer().recordSheets();
    page->DRUCKEN();
    ASSERT_EQ(host.printer().recordedSheets().size(), 1u);
    const surface::RecordingSurface& sheet = *host.printer().recordedSheets()[0];
    EXPECT_EQ(sheet.width(), 16838.0); // A4 landscape
    // Each title 10 mm right of and 3 mm below its picture's corner.
    struct Case {
        const char* title;
        float x, y;
    } cases[] = {
        {"Sohldruck", 15 - 3 + 10, 30 + 8 + 3},
        {"Setzung", 95 + 0 + 10, 30 + 8 + 3},
        {"Querkraftverlauf", 15 - 3 + 10, 97.5f + 13 + 3},
        {"Momentenverlauf", 95 + 0 + 10, 97.5f + 13 + 3},
    };
    for (const Case& k : cases) {
        const auto p = printed(sheet, QString::fromLatin1(k.title));
        ASSERT_EQ(p.size(), 1u) << k.title;
        EXPECT_NEAR(p[0].x1, k.x, 1e-3) << k.title;
        EXPECT_NEAR(p[0].y1, k.y, 1e-3) << k.title;
    }
    // The extreme-value title at the table's left margin, 175 + 3 + 4 mm.
    const auto title = printed(sheet, QStringLiteral("Extremwerte"));
    ASSERT_EQ(title.size(), 1u);
    EXPECT_NEAR(title[0].x1, 182.0f, 1e-3);
    EXPECT_EQ(printed(sheet, vb::version::kProductName).size(), 1u);
    // Afterwards the page draws on the screen again.
    EXPECT_EQ(page->GRAFIK(11)->EOBJEKT(), &page->picBILD(11)->surface());
    EXPECT_EQ(boxList(), QString());

    // Without header and footer the sheet carries neither.
    bool hbokf = false, hbokfs = false;
    int32_t page_colour = 0x00FFFFFF, picture_colour = 0x00FFFFFF;
    page->KONTEXT(hbokf, hbokfs, page_colour, picture_colour);
    page->DRUCKEN();
    ASSERT_EQ(host.printer().recordedSheets().size(), 2u);
    const surface::RecordingSurface& bare = *host.printer().recordedSheets()[1];
    EXPECT_TRUE(printed(bare, vb::version::kProductName).empty());
    EXPECT_TRUE(printed(bare, QStringLiteral("Bearbeiter: Ing. Test")).empty());
    EXPECT_EQ(printed(bare, QStringLiteral("Sohldruck")).size(), 1u);
    // ... and the page's surface above the pictures stays empty on the screen too.
    const QImage surface = page->surface().image();
    const int top = page->picBILD(11)->y();
    int marked = 0;
    for (int y = 0; y < top; ++y)
        for (int x = 0; x < surface.width(); ++x)
            marked += surface.pixel(x, y) != surface.pixel(0, 0);
    EXPECT_EQ(marked, 0);
}

TEST_F(ResultPage, CancelInThePrintBoxDiscardsTheJobAndLeavesTheScreen)
{
    auto page = computedBeam();
    const QImage before = page->picBILD(11)->surface().image();
    const QString pdf = dir.filePath(QStringLiteral("missing/folder/page.pdf"));
    host.printer().setPdfFile(pdf);
    page->DRUCKEN(); // the scripted box answers Cancel
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Drucken von Seite 1"));
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Fehler: 482\r\n")));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(host.printer().printing());
    EXPECT_EQ(page->picBILD(11)->surface().image(), before);
    EXPECT_EQ(page->GRAFIK(11)->EOBJEKT(), &page->picBILD(11)->surface());
}

TEST_F(ResultPage, APageClosedWhilePrintingLeavesNoHalfSheet)
{
    addBeam(*c, 1, Beam{});
    ASSERT_TRUE(computeActive(*c));
    // The page goes away at a yield of its print: after the header, or after a picture.
    for (int at : {1, 3, 7}) {
        struct Closing {
            mdiSEITE1* page;
            int closeAt, yields = 0;
        } closing{load().release(), at};
        host.printer().recordSheets();
        store::setYieldHook(
            [](void* d) {
                auto* c = static_cast<Closing*>(d);
                if (++c->yields == c->closeAt)
                    delete c->page;
            },
            &closing);
        closing.page->DRUCKEN();
        store::setYieldHook(nullptr, nullptr);
        EXPECT_FALSE(host.printer().printing()) << at;
        EXPECT_TRUE(host.printer().recordedSheets().empty()) << at;
    }
}

TEST_F(ResultPage, KeysReachTheMainWindowsPanels)
{
    auto page = computedBeam();
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        std::vector<int> panels;
        int quits;
    } cases[] = {
        {Qt::Key_Escape, Qt::NoModifier, {15}, 0}, {Qt::Key_S, Qt::ControlModifier, {10}, 0},
        {Qt::Key_P, Qt::ControlModifier, {11}, 0}, {Qt::Key_C, Qt::ControlModifier, {12}, 0},
        {Qt::Key_W, Qt::ControlModifier, {13}, 0}, {Qt::Key_A, Qt::ControlModifier, {14}, 0},
        {Qt::Key_Q, Qt::AltModifier, {}, 1},       {Qt::Key_P, Qt::NoModifier, {}, 0},
        {Qt::Key_PageUp, Qt::NoModifier, {}, 0},
    };
    for (const Case& k : cases) {
        for (QWidget* target : {static_cast<QWidget*>(page.get()), static_cast<QWidget*>(page->picBILD(13))}) {
            host.panels.clear();
            host.quits = 0;
            testsupport::key(target, k.key, k.mods);
            EXPECT_EQ(host.panels, k.panels) << k.key;
            EXPECT_EQ(host.quits, k.quits) << k.key;
        }
    }
    EXPECT_TRUE(host.shown.empty());
    EXPECT_TRUE(host.hidden.empty());

    // PageDown does nothing without the input graphics page and shows it when it is loaded.
    testsupport::key(page.get(), Qt::Key_PageDown);
    EXPECT_TRUE(host.shown.empty());
    pagestest::FakePage input(pages::InputGraphicsPage);
    host.registry().add(input);
    testsupport::key(page.get(), Qt::Key_PageDown);
    EXPECT_EQ(host.hidden, std::vector<int>{2});
    EXPECT_EQ(host.shown, std::vector<int>{1});
    host.registry().remove(input);
}

TEST_F(ResultPage, MouseOpensTheOptionsDialogsActivationHidesPanel14)
{
    auto page = computedBeam();
    auto click = [](QWidget* w, Qt::MouseButton b) {
        const QPointF p(2, 2);
        QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), b, b, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), b, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    };
    for (int n = 11; n <= 16; ++n) {
        click(page->picBILD(n), Qt::RightButton);
        click(page->picBILD(n), Qt::LeftButton);
    }
    EXPECT_EQ(host.diagramOptions, (std::vector<int>{11, 12, 14, 15}));
    EXPECT_TRUE(host.pageOptions.empty());
    click(page.get(), Qt::LeftButton); // the page's corner lies outside every picture
    EXPECT_EQ(host.pageOptions, std::vector<int>{2});

    host.area.show();
    host.showPage(*page);
    EXPECT_EQ(host.panelVisible[14], false);
}

TEST_F(ResultPage, PlatePageDrawsItsTablesAndHidesTheBeamDiagrams)
{
    addPlate(*c, 2, Plate{});
    ASSERT_TRUE(computeActive(*c));
    auto page = load();
    EXPECT_NE(page->TABELLE(13), nullptr);
    EXPECT_NE(page->TABELLE(16), nullptr);
    EXPECT_EQ(page->GRAFIK(14), nullptr);
    EXPECT_EQ(page->GRAFIK(15), nullptr);
    EXPECT_EQ(sqlValue(*c, QStringLiteral("SELECT COUNT(*) FROM G0 WHERE IDOBJEKT IN (14, 15)")), 0.0f);
    host.printer().recordSheets();
    page->DRUCKEN();
    EXPECT_EQ(host.printer().sheets(), 1);
    const auto& sheet = *host.printer().recordedSheets()[0];
    EXPECT_EQ(printed(sheet, QStringLiteral("Extremwerte")).size(), 1u);
    page->grab().save(QStringLiteral(TARNO_ARTIFACTS_DIR "/result-page-plate-screen.png"));
    EXPECT_EQ(boxList(), QString());
}

TEST_F(ResultPage, ArtifactsOfABeam)
{
    auto page = computedBeam();
    page->resize(1600, 1000);
    page->grab().save(QStringLiteral(TARNO_ARTIFACTS_DIR "/result-page-beam-screen.png"));
    host.printer().setPdfFile(QStringLiteral(TARNO_ARTIFACTS_DIR "/result-page-beam.pdf"));
    page->DRUCKEN();
    EXPECT_EQ(host.printer().sheets(), 1);
    EXPECT_EQ(boxList(), QString());
}

} // namespace
