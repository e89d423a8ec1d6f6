// The result page's fields as its load reads them, its axis tables, layout and table cells.
#include "fixture.h"
#include "pages/result/axistables.h"
#include "pages/result/layout.h"
#include "pages/result/pagedata.h"
#include "pages/result/tables.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"
#include "support/queryrows.h"
#include "support/retype.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace pages::result;
using namespace resultpage::testing;

// Reads the first column of the first row as a Single. A missing row or a NULL gives -999, so a
// row absent from the table cannot pass for the zero that the page puts in its place.
float sqlValue(db::Connection& c, const QString& sql)
{
    auto rs = c.openRecordset(sql);
    return rs->eof() || rs->value(0).isNull() ? -999.0f : vb::CSng(rs->value(0));
}

// Gives a test its own project database in a temporary directory. dir is declared before c because
// members are destroyed in reverse: the fixture lets go of the connection before the directory is
// removed.
class PageData : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::shared_ptr<db::Connection> c = project(dir.filePath(QStringLiteral("TARNO.mdb")));
};

TEST_F(PageData, BeamFieldsAreTheStoredResultsByIndex)
{
    addBeam(*c, 3, Beam{});
    // Fills the result tables that readBeamResults reads. Without it there would be no rows to
    // compare with.
    ASSERT_TRUE(computeActive(*c));
    Accessors a(c);
    PageFields f;
    // The input set comes first: the result read works on the same fields and keeps its lists
    // within the section count found here.
    readInputSet(a, f);
    readBeamResults(a, f);
    EXPECT_EQ(f.ID, 3);
    EXPECT_EQ(f.KEN, QStringLiteral("Balken 3"));
    EXPECT_EQ(f.BVERF, 0);
    EXPECT_TRUE(f.ERSTAUFBAU);
    EXPECT_EQ(f.IT, std::vector<int16_t>{20});
    EXPECT_EQ(f.KM.size(), 2u);
    EXPECT_EQ(f.ANZP, 2);
    EXPECT_EQ(f.Y.size(), 2u); // the point loads stay in Y
    ASSERT_EQ(f.S.size(), 20u);
    ASSERT_EQ(f.F.size(), 20u);
    ASSERT_EQ(f.X.size(), 22u); // start, 20 midpoints, end
    ASSERT_EQ(f.Q.size(), 22u);
    ASSERT_EQ(f.M.size(), 22u);
    // First, inner and last section, so a list shifted by one entry differs from the table
    // somewhere.
    for (int i : {0, 7, 19})
        EXPECT_FLOAT_EQ(f.S[size_t(i)], sqlValue(*c, QStringLiteral("SELECT S FROM A2_1 WHERE ID=3 AND I1=%1").arg(i)));
    for (int i : {0, 11, 21}) {
        EXPECT_FLOAT_EQ(f.X[size_t(i)], sqlValue(*c, QStringLiteral("SELECT X FROM A2_3 WHERE ID=3 AND I1=%1").arg(i)));
        EXPECT_FLOAT_EQ(f.M[size_t(i)], sqlValue(*c, QStringLiteral("SELECT M FROM A2_3 WHERE ID=3 AND I1=%1").arg(i)));
    }
    // One start, 20 midpoints and one end take the indices 0 to 21, so entry 21 is the beam's end,
    // at X = 10.
    EXPECT_FLOAT_EQ(f.X[21], 10.0f);
}

TEST_F(PageData, MissingRowsReadAsZeroAndNoResultsGiveOneZero)
{
    addBeam(*c, 1, Beam{});
    // With the point loads gone, ANZP is 0 and Y still holds one zero instead of being empty.
    c->execute(QStringLiteral("DELETE FROM E3"));
    // Results older than the input: rows 0, 1 and 3 only, row 2 missing.
    c->execute(QStringLiteral("INSERT INTO A2_1 (ID, K, I1, S, F) VALUES (1,0,0,5,1), (1,0,1,6,2), (1,0,3,8,4)"));
    Accessors a(c);
    PageFields f;
    readInputSet(a, f);
    readBeamResults(a, f);
    EXPECT_EQ(f.ANZP, 0);
    EXPECT_EQ(f.Y, std::vector<float>{0});
    // The highest stored index sets the length: index 3 gives four entries, and entry 2, which has
    // no row, stays 0.
    EXPECT_EQ(f.S, (std::vector<float>{5, 6, 0, 8}));
    // Nothing was computed, so A2_3 has no rows for this beam, and its list is a single zero.
    EXPECT_EQ(f.Q, std::vector<float>{0});
    EXPECT_FALSE(f.ERSTAUFBAU); // no A1 row
}

TEST_F(PageData, PlateFirstBuildWritesTheViewDefaultsAndMovesTheBarTo55)
{
    addPlate(*c, 2, Plate{});
    ASSERT_TRUE(computeActive(*c));
    // The values set here differ from the ones expected below, so the checks pass only if the read
    // itself writes the defaults, for example BOA3 from 0 to 1 and ITX from 1 to 8.
    c->execute(QStringLiteral("UPDATE A1 SET BOA1=3, BOA2=1, BOA3=0, BOA4=1, ITX=1, ITY=1"));
    Accessors a(c);
    PageFields f;
    readInputSet(a, f);
    std::vector<float> bar;
    readPlateResults(a, f, [&](float v) { bar.push_back(v); });
    auto rs = c->openRecordset(QStringLiteral("SELECT BOA1, BOA2, BOA3, BOA4, ITX, ITY FROM A1"));
    EXPECT_EQ(vb::CInt(rs->value(0)), 0);
    EXPECT_EQ(vb::CInt(rs->value(1)), 0);
    EXPECT_EQ(vb::CInt(rs->value(2)), 1);
    EXPECT_EQ(vb::CInt(rs->value(3)), 0);
    // ITX and ITY become the numbers of grid points in the two directions, one more than the last
    // indices: 7 + 1 = 8 and 5 + 1 = 6.
    EXPECT_EQ(vb::CInt(rs->value(4)), 8);
    EXPECT_EQ(vb::CInt(rs->value(5)), 6);
    EXPECT_EQ(f.I1MAX, 7);
    EXPECT_EQ(f.I2MAX, 5);
    // The bar moves once for each value of I1, so 8 times here and not 48 times for the 8 x 6
    // points.
    ASSERT_EQ(bar.size(), 8u);
    EXPECT_NEAR(bar.back(), 55.0f, 1e-4);
    // The grid takes I1 first and I2 second. Unequal indices such as (3, 4) would show the two
    // exchanged.
    EXPECT_FLOAT_EQ(f.SG(3, 4), sqlValue(*c, QStringLiteral("SELECT S FROM A3 WHERE I1=3 AND I2=4")));
    EXPECT_FLOAT_EQ(f.MYR(7, 5), sqlValue(*c, QStringLiteral("SELECT MY FROM A3 WHERE I1=7 AND I2=5")));

    // From stored results nothing is written.
    c->execute(QStringLiteral("UPDATE A1 SET BONEU=0, BOA1=3"));
    PageFields again;
    readInputSet(a, again);
    // BONEU = 0 already clears ERSTAUFBAU in readInputSet, before any results are read.
    EXPECT_FALSE(again.ERSTAUFBAU);
    EXPECT_EQ(sqlValue(*c, QStringLiteral("SELECT BOA1 FROM A1")), 3.0f);
}

TEST_F(PageData, ListsAreAsLongAsTheStoredResultsWithinTheInputsSections)
{
    // A stored index far outside the input sizes nothing: a beam's lists end at its 20
    // sections (22 points of the shear and moment line), a plate's grid at 8 x 6 points.
    addBeam(*c, 1, Beam{});
    ASSERT_TRUE(computeActive(*c));
    // The value 99 marks the stray rows, so the count below finds one that got into the list.
    // 32767 is the largest 16-bit index, and -5 tests the lower end.
    c->execute(QStringLiteral("INSERT INTO A2_1 (ID, K, I1, S) VALUES (1, 0, 32767, 99), (1, 0, -5, 99)"));
    c->execute(QStringLiteral("INSERT INTO A2_3 (ID, K, I1, M) VALUES (1, 0, 32767, 99)"));
    Accessors a(c);
    PageFields f;
    readInputSet(a, f);
    readBeamResults(a, f);
    EXPECT_EQ(f.S.size(), 20u);
    EXPECT_EQ(f.P.size(), 20u);
    EXPECT_EQ(f.M.size(), 22u);
    EXPECT_EQ(f.X.size(), 22u);
    EXPECT_EQ(std::count(f.S.begin(), f.S.end(), 99.0f), 0);

    // Results for fewer sections than the input's: the lists are as long as the results.
    c->execute(QStringLiteral("UPDATE E2_1 SET IT = 40"));
    readInputSet(a, f);
    readBeamResults(a, f);
    // The stray rows are still stored, and 32767 lies outside the 40 sections too. The highest
    // index that counts is therefore 19, which gives 20 entries, not 40.
    EXPECT_EQ(f.S.size(), 20u);
    // Likewise the highest point index within the input's range is 21, which gives 22 points.
    EXPECT_EQ(f.X.size(), 22u);

    addPlate(*c, 2, Plate{});
    // The comparison yields 1 for the plate and 0 for the beam, so the computation and the reads
    // that follow take the plate as the active element.
    c->execute(QStringLiteral("UPDATE E1 SET AKT = (ID = 2)"));
    ASSERT_TRUE(computeActive(*c));
    // One row has both indices outside the grid, two have just one outside and one is negative. A
    // check of I1 alone or I2 alone would let a row through.
    c->execute(QStringLiteral("INSERT INTO A3 (ID, I1, I2, S) VALUES (2, 32767, 32767, 99), (2, 3, 32767, 99), "
                              "(2, 32767, 2, 99), (2, -1, 0, 99)"));
    Accessors p(c);
    PageFields g;
    readInputSet(p, g);
    // The progress callback may be empty when there is no bar to move.
    readPlateResults(p, g, {});
    EXPECT_EQ(g.I1MAX, 7);
    EXPECT_EQ(g.I2MAX, 5);
    for (const Grid* grid : {&g.XR, &g.YR, &g.QX, &g.QY, &g.MXR, &g.MYR, &g.SG, &g.FG}) {
        EXPECT_EQ(grid->n1(), 8);
        EXPECT_EQ(grid->n2(), 6);
    }
    EXPECT_EQ(std::count(g.SG.values().begin(), g.SG.values().end(), 99.0f), 0);
    // The last corner still holds its computed value, so dropping the stray rows did not cut off
    // the edge of the grid.
    EXPECT_FLOAT_EQ(g.SG(7, 5), sqlValue(*c, QStringLiteral("SELECT S FROM A3 WHERE ID=2 AND I1=7 AND I2=5")));
}

// An index stored as text (its table rebuilt with the column declared TEXT) or as a fraction
// is refused with the error that names it: compared as text, "12" lay inside 0 .. 20 and
// wrote past the lists, and "10" sorted before "2"; rounded, 1.5 stood for another row.
TEST_F(PageData, IndicesStoredAsTextOrFractionsAreRefusedNamingThem)
{
    // Names the read that has to throw: the input set or the results after it.
    enum Reads { Input, Results };
    const struct {
        const char* what;
        bool plate;
        const char* table;
        const char* column;
        const char* type;  // the column declared anew, or nothing
        const char* sql;   // then run
        Reads reads;       // what is refused
        const char* error; // the start of the description
    } cases[] = {
        {"a beam's sections as text", false, "A2_1", "I1", "TEXT", "", Results, "A2_1.I1 = \""},
        {"a point of the shear line as a fraction", false, "A2_3", "I1", "", "UPDATE A2_3 SET I1 = 1.5 WHERE I1 = 1",
         Results, "A2_3.I1 = 1.5 "},
        {"the shear line as text", false, "A2_3", "I1", "TEXT", "", Results, "A2_3.I1 = \""},
        {"a plate's grid columns as text", true, "A3", "I2", "TEXT", "", Results, "A3.I2 = \""},
        {"a grid row as a fraction", true, "A3", "I1", "", "UPDATE A3 SET I1 = 2.5 WHERE I1 = 2", Results,
         "A3.I1 = 2.5 "},
        {"point loads as text", false, "E3", "I1", "TEXT", "", Input, "E3.I1 = \""},
        {"a corner as a fraction", true, "E2_2", "K", "", "UPDATE E2_2 SET K = 0.5 WHERE K = 0", Input,
         "E2_2.K = 0.5 "},
        {"the directions as text", true, "E2_1", "K", "TEXT", "", Input, "E2_1.K = \""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh database for each case, since retyping a column or changing an index would carry
        // over into the next one.
        QTemporaryDir here;
        auto db = project(here.filePath(QStringLiteral("TARNO.mdb")));
        if (k.plate)
            addPlate(*db, 1, Plate{});
        else
            addBeam(*db, 1, Beam{});
        ASSERT_TRUE(computeActive(*db));
        // The column is changed after the computation, so the error comes from the page's reads
        // and not from computeActive.
        if (*k.type)
            testsupport::retypeColumn(*db, QString::fromLatin1(k.table), QString::fromLatin1(k.column),
                                      QString::fromLatin1(k.type));
        if (*k.sql)
            db->execute(QString::fromLatin1(k.sql));
        Accessors a(db);
        PageFields f;
        // Stays false if readInputSet throws, which tells the handler below which of the two reads
        // refused the index.
        bool inputRead = false;
        try {
            readInputSet(a, f);
            inputRead = true;
            if (k.plate)
                readPlateResults(a, f, {});
            else
                readBeamResults(a, f);
            // Reached only when both reads accepted the bad index.
            ADD_FAILURE() << "read";
        } catch (const vb::RtError& e) {
            EXPECT_EQ(inputRead, k.reads == Results);
            EXPECT_EQ(e.number(), vb::err::TypeMismatch);
            // A text index is quoted, and the expected start ends at the opening quote, which
            // leaves open the row named. A fraction is stored on purpose, so its number is
            // compared as well.
            EXPECT_TRUE(e.description().startsWith(QString::fromUtf8(k.error))) << e.description().toStdString();
            EXPECT_TRUE(e.description().endsWith(QStringLiteral(" ist keine ganze Zahl"))) << e.description().toStdString();
        }
    }
}

// Indices stored as whole reals (a column declared REAL) are the same indices.
TEST_F(PageData, IndicesStoredAsWholeRealsReadAsTheirNumbers)
{
    addBeam(*c, 1, Beam{});
    ASSERT_TRUE(computeActive(*c));
    Accessors a(c);
    PageFields before;
    readInputSet(a, before);
    readBeamResults(a, before);
    // Retyped after the first read, so both reads see the same computed numbers and differ only in
    // how the indices are stored.
    for (const char* table : {"A2_1", "A2_3", "E3"})
        testsupport::retypeColumn(*c, QString::fromLatin1(table), QStringLiteral("I1"), QStringLiteral("REAL"));
    // Proves that the column now holds reals. If the values had stayed integers, the comparison
    // below would pass without testing anything.
    ASSERT_EQ(testsupport::queryRows(*c, QStringLiteral("SELECT typeof(I1) FROM A2_1 LIMIT 1"))[0][0],
              QStringLiteral("real"));
    PageFields f;
    readInputSet(a, f);
    readBeamResults(a, f);
    EXPECT_EQ(f.S, before.S);
    EXPECT_EQ(f.M, before.M);
    EXPECT_EQ(f.X, before.X);
    // E3 was retyped too, so the two point loads must still be counted.
    EXPECT_EQ(f.ANZP, 2);
}

TEST_F(PageData, APlateOfMoreThan32767GridPointsIsReadWhole)
{
    // 200 x 180 sections: 36 000 grid rows, more than a 16-bit count holds.
    Plate plate;
    plate.ITX = 200;
    plate.ITY = 180;
    addPlate(*c, 1, plate);
    ASSERT_TRUE(computeActive(*c));
    // Collects the message boxes shown from here on, so an overflow reported in a box would be
    // seen.
    vb::ScriptedMessages boxes;
    Accessors a(c);
    PageFields f;
    readInputSet(a, f);
    std::vector<float> bar;
    readPlateResults(a, f, [&](float v) { bar.push_back(v); });
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(f.I1MAX, 199);
    EXPECT_EQ(f.I2MAX, 179);
    // 200 calls for 36 000 points: again one for each I1.
    ASSERT_EQ(bar.size(), 200u);
    EXPECT_NEAR(bar.back(), 55.0f, 1e-3);
    // The two outer corners and an inner point with unequal indices, so points lost past row 32767
    // or exchanged indices would show.
    for (auto [i, j] : {std::pair{0, 0}, std::pair{123, 45}, std::pair{199, 179}}) {
        const QString at = QStringLiteral(" FROM A3 WHERE I1=%1 AND I2=%2").arg(i).arg(j);
        EXPECT_FLOAT_EQ(f.XR(i, j), sqlValue(*c, QStringLiteral("SELECT X") + at));
        EXPECT_FLOAT_EQ(f.YR(i, j), sqlValue(*c, QStringLiteral("SELECT Y") + at));
        EXPECT_FLOAT_EQ(f.QY(i, j), sqlValue(*c, QStringLiteral("SELECT QY") + at));
        EXPECT_FLOAT_EQ(f.FG(i, j), sqlValue(*c, QStringLiteral("SELECT F") + at));
    }
}

TEST(ResultAxisTables, PageAndSettlementTables)
{
    const PageAxisTables t = buildPageAxisTables();
    // The x table has one bound more than it has ranges, while IT and GIT have one entry for each
    // range.
    EXPECT_EQ(t.x.MIN.size(), 38u);
    EXPECT_EQ(t.x.DIFF.size(), 37u);
    EXPECT_EQ(t.x.DIFF.front(), 2);
    EXPECT_EQ(t.x.DIFF[23], 80);
    EXPECT_EQ(t.x.DIFF.back(), 1e6);
    EXPECT_EQ(t.x.IT, std::vector<double>(37, 4));
    EXPECT_EQ(t.x.GIT, t.x.IT);

    // The presets of the y tables where they always were; the bounds below -5000 stand
    // before them, since the drawing reads the bounds ascending.
    const std::vector<double> yBounds = {-5000, -1000, -800, -700, -600, -500, -400, -300, -200,
                                         -100,  -50,   -20,  -10,  0,    10,   20,   50,   100,
                                         200,   300,   400,  500,  600,  700,  800,  1000, 5000};
    const std::vector<double> yRanges = {20,  30,  40,  50,   100,  200,  300,  400,  500, 600,
                                         700, 800, 900, 1000, 1200, 1400, 1600, 2000, 10000};
    ASSERT_EQ(t.y.MIN.size(), 233u);
    ASSERT_EQ(t.y.DIFF.size(), 122u);
    // The table extends equally far on both sides of the presets: (233 - 27) / 2 = 103 bounds
    // below them and as many above, so the presets take the indices 103 to 129.
    const size_t below = (t.y.MIN.size() - yBounds.size()) / 2;
    EXPECT_EQ(std::vector<double>(t.y.MIN.begin() + long(below), t.y.MIN.begin() + long(below + yBounds.size())),
              yBounds);
    EXPECT_EQ(std::vector<double>(t.y.DIFF.begin(), t.y.DIFF.begin() + 19), yRanges);
    // 900 is a range but not a bound: the bounds go from 800 straight to 1000.
    EXPECT_EQ(std::count(t.y.MIN.begin(), t.y.MIN.end(), 900.0), 0);
    for (size_t i = 0; i < t.y.DIFF.size(); ++i)
        EXPECT_EQ(t.y.IT[i], (t.y.DIFF[i] == 30 || t.y.DIFF[i] == 50) ? 2 : 4) << t.y.DIFF[i];
    EXPECT_EQ(t.y.GIT, t.y.IT);
    EXPECT_EQ(t.y.ZL, std::vector<double>(122, 2));
    // The first bound after the presets, at index 103 + 27 = 130, follows on from 5000.
    EXPECT_EQ(t.y.MIN[below + yBounds.size()], 1e4);
    // The 19 preset ranges end at 10000 with index 18, and the continuation starts here.
    EXPECT_EQ(t.y.DIFF[19], 2e4);

    const AxisTables s = settlementYTables();
    ASSERT_EQ(s.MIN.size(), 225u);
    EXPECT_EQ(s.MIN[84], -1e10); // the presets' first bound
    // Zero is at index 112, the middle of the 225 bounds: 84 added ones and 28 presets lie on
    // either side.
    EXPECT_EQ(s.MIN[84 + 28], 0);
    ASSERT_EQ(s.DIFF.size(), 85u);
    EXPECT_EQ(s.DIFF[29], 1e20);
    EXPECT_EQ(s.DIFF[30], 2e20);
    EXPECT_EQ(s.IT, std::vector<double>(85, 4));

    for (const AxisTables* a : {&t.y, &s}) {
        EXPECT_TRUE(std::is_sorted(a->MIN.begin(), a->MIN.end()));
        EXPECT_TRUE(std::is_sorted(a->DIFF.begin(), a->DIFF.end()));
        // Powers of ten multiplied up: exact to 1e22, within a rounding beyond.
        EXPECT_DOUBLE_EQ(a->MIN.front(), -kLargestDiagramBound);
        EXPECT_DOUBLE_EQ(a->MIN.back(), kLargestDiagramBound);
        EXPECT_DOUBLE_EQ(a->DIFF.back(), 2 * kLargestDiagramBound);
        // Any two bounds are spanned by a range, and an axis from the largest bound over the
        // largest range still ends on a Single.
        EXPECT_GE(a->DIFF.back(), a->MIN.back() - a->MIN.front());
        // The sum is three times the largest bound, since the largest range is twice that bound. A
        // Single ends near 3.4e38, so raising kLargestDiagramBound above about 1.13e38 would break
        // this.
        EXPECT_TRUE(std::isfinite(float(a->MIN.back()) + float(a->DIFF.back())));
        // IT and ZL run parallel to DIFF, so a range's index must be valid in them as well.
        EXPECT_EQ(a->IT.size(), a->DIFF.size());
        EXPECT_EQ(a->ZL.size(), a->DIFF.size());
    }
}

TEST(ResultLayout, BeamGridAndPlateCorner)
{
    // The beam's six pictures form two rows of three that touch: 15 + 80 = 95 across and 30 + 67.5
    // = 97.5 down. On the plate, picture 12 fills the lower right corner of picture 11, both
    // ending at 200 across and 155 down.
    struct Case {
        PageLayout layout;
        int picture;
        double left, top, width, height;
        bool visible;
    } cases[] = {
        {beamLayout(), 11, 15, 30, 80, 67.5, true},    {beamLayout(), 12, 95, 30, 80, 67.5, true},
        {beamLayout(), 13, 175, 30, 80, 67.5, true},   {beamLayout(), 14, 15, 97.5, 80, 62.5, true},
        {beamLayout(), 15, 95, 97.5, 80, 62.5, true},  {beamLayout(), 16, 175, 97.5, 80, 62.5, true},
        {plateLayout(), 11, 15, 30, 185, 125, true},   {plateLayout(), 12, 140, 130, 60, 25, true},
        {plateLayout(), 13, 200, 30, 63, 55, true},    {plateLayout(), 16, 200, 85, 63, 80, true},
    };
    for (const Case& c : cases) {
        // Pictures are numbered from 11, so picture 16 is entry 5 of the layout.
        const PicturePlace& p = c.layout[size_t(c.picture - 11)];
        EXPECT_EQ(p.number, c.picture);
        EXPECT_DOUBLE_EQ(p.left, c.left) << c.picture;
        EXPECT_DOUBLE_EQ(p.top, c.top) << c.picture;
        EXPECT_DOUBLE_EQ(p.width, c.width) << c.picture;
        EXPECT_DOUBLE_EQ(p.height, c.height) << c.picture;
        EXPECT_EQ(p.visible, c.visible) << c.picture;
    }
    // Entries 3 and 4 are pictures 14 and 15, which the plate's page does not show.
    EXPECT_FALSE(plateLayout()[3].visible);
    EXPECT_FALSE(plateLayout()[4].visible);
}

} // namespace
