// The page's copy of the input set and the first-drawing test.
#include "beamfixture.h"
#include "platform/vb/messages.h"

#include <gtest/gtest.h>

using namespace pages::input;
using pagetest::ProjectDb;

TEST(PageData, DemoBeamArraysByKeyAndRunningNumber)
{
    ProjectDb db;
    db.sql(pagetest::kDemoBeam);
    const PageData p = db.read();
    EXPECT_EQ(p.ID, 1);
    EXPECT_EQ(p.KEN, QStringLiteral("Balken 1"));
    EXPECT_EQ(p.KOM, QStringLiteral("Streifenfundament"));
    EXPECT_EQ(p.BVERF, 0);
    EXPECT_FLOAT_EQ(p.L, 10);
    EXPECT_EQ(p.EI, (std::vector<float>{312.5f}));
    EXPECT_EQ(p.IT, (std::vector<int16_t>{20}));
    // KM and P hold one value for each end, index 0 the start and 1 the far end; EI and IT have a
    // single element, as a beam has one direction.
    EXPECT_EQ(p.KM, (std::vector<float>{20, 20}));
    EXPECT_EQ(p.P, (std::vector<float>{50, 50}));
    EXPECT_EQ(p.Q0, (std::vector<float>{0}));
    EXPECT_EQ(p.AN, 2);
    // AN counts the loads, MAXI is the highest running number; when the numbers run from 0 without
    // gaps, MAXI is AN - 1.
    EXPECT_EQ(p.MAXI, 1);
    EXPECT_EQ(p.X, (std::vector<float>{2.5f, 7.5f}));
    EXPECT_EQ(p.PE3, (std::vector<float>{200, 200}));
    EXPECT_EQ(p.MX, (std::vector<float>{0, 0}));
}

TEST(PageData, MissingRowsReadAsZero)
{
    struct Case {
        const char* name;
        const char* rows;
        int16_t AN, MAXI;
        std::vector<float> X, KM;
    };
    const Case cases[] = {
        // No point loads: one element 0 in every E3 array.
        {"no point loads", "", 0, 0, {0}, {20, 20}},
        // A gap in the running numbers: the missing number is all zeros.
        {"gap in I1", "INSERT INTO E3 (ID,I1,X,P) VALUES (1,0,1,5),(1,2,3,7);", 2, 2, {1, 0, 3}, {20, 20}},
        // A damaged beam with only its start row still has both ends.
        {"one end only", "DELETE FROM E2_2 WHERE K=1;", 0, 0, {0}, {20, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectDb db;
        db.sql(pagetest::kDemoBeam);
        // The demo beam brings its own loads 0 and 1. They go first, so that the case's rows
        // neither meet them nor add to AN.
        db.sql("DELETE FROM E3;");
        db.sql(c.rows);
        const PageData p = db.read();
        // AN is needed to tell the cases apart: without loads MAXI is 0 and the arrays hold one
        // zero, just as for a single load at I1 0 whose values are zero.
        EXPECT_EQ(p.AN, c.AN);
        EXPECT_EQ(p.MAXI, c.MAXI);
        EXPECT_EQ(p.X, c.X);
        // PE3 and MY have the length of X, MAXI + 1, even for a column the rows leave out: the gap
        // case stores two rows without MY and still gives three elements.
        EXPECT_EQ(p.PE3.size(), c.X.size());
        EXPECT_EQ(p.MY.size(), c.X.size());
        EXPECT_EQ(p.KM, c.KM);
    }
}

TEST(PageData, PlateReadsBothDirectionsAndFourCorners)
{
    ProjectDb db;
    db.sql(pagetest::kPlate);
    const PageData p = db.read();
    EXPECT_TRUE(p.plate());
    EXPECT_EQ(p.EI, (std::vector<float>{100, 120}));
    EXPECT_EQ(p.IT, (std::vector<int16_t>{16, 12}));
    // K numbers the four corners in KM, but the two directions in EI, IT and QN.
    EXPECT_EQ(p.KM, (std::vector<float>{30, 31, 32, 33}));
    EXPECT_EQ(p.QN, (std::vector<float>{3, 7}));
    EXPECT_EQ(p.MY, (std::vector<float>{20}));
}

TEST(PageData, FirstDrawingWhenThereIsNoFittingViewRow)
{
    struct Case {
        const char* name;
        const char* set;
        const char* g0;
        bool first;
    };
    // A row must match the set, picture 111 and the method. An absent OZ reads as 0 and so passes
    // for a beam. For a plate -135 fits and -44 does not; for a beam -90 does not.
    const Case cases[] = {
        {"beam without row", pagetest::kDemoBeam, "", true},
        {"beam with its row", pagetest::kDemoBeam,
         "INSERT INTO G0 (ID,IDOBJEKT,OZ) VALUES (1,111,0);", false},
        {"beam row without OZ", pagetest::kDemoBeam, "INSERT INTO G0 (ID,IDOBJEKT) VALUES (1,111);", false},
        {"beam with a plate's row", pagetest::kDemoBeam,
         "INSERT INTO G0 (ID,IDOBJEKT,OZ) VALUES (1,111,-90);", true},
        {"only another picture's row", pagetest::kDemoBeam,
         "INSERT INTO G0 (ID,IDOBJEKT,OZ) VALUES (1,113,0);", true},
        {"another set's row", pagetest::kDemoBeam,
         "INSERT INTO G0 (ID,IDOBJEKT,OZ) VALUES (9,111,0);", true},
        {"plate with its row", pagetest::kPlate,
         "INSERT INTO G0 (ID,IDOBJEKT,OZ) VALUES (2,111,-135);", false},
        {"plate with a beam's row", pagetest::kPlate,
         "INSERT INTO G0 (ID,IDOBJEKT,OZ) VALUES (2,111,0);", true},
        {"plate angle past -45", pagetest::kPlate,
         "INSERT INTO G0 (ID,IDOBJEKT,OZ) VALUES (2,111,-44);", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectDb db;
        db.sql(c.set);
        db.sql(c.g0);
        const PageData p = db.read();
        // Opened after both inserts, so that the case's row is in the table that firstDrawing
        // searches.
        auto g0 = db.table("G0");
        EXPECT_EQ(firstDrawing(*g0, p.ID, p.BVERF), c.first);
    }
}
