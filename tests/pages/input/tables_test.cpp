// The exact cells and drawer settings of the general-data, edge-load and point-load tables.
#include "beamfixture.h"
#include "pages/input/tables.h"
#include "platform/vb/locale.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace pages::input;
using pagetest::ProjectDb;

namespace {

// The cells row by row as text ("" for Empty), joined by "|".
QStringList rows(const Cells& c)
{
    QStringList out;
    for (int r = 0; r < c.rows(); ++r) {
        QStringList row;
        // Cells are addressed column first, then row. An Empty cell is caught before CStr and
        // still adds a field, so a row keeps its number of bars. CStr writes numbers in the
        // notation of the scope the calling test holds.
        for (int i = 0; i < c.columns(); ++i)
            row << (c(i, r).isEmpty() ? QString() : vb::CStr(c(i, r)));
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

// The extra statements run after the set, so they can change or delete rows it has just inserted.
// The database is gone once this returns; the tests work on the returned PageData alone.
PageData readSet(const char* set, const char* extra = "")
{
    ProjectDb db;
    db.sql(set);
    db.sql(extra);
    return db.read();
}

} // namespace

TEST(Tables, GeneralDataBeamAndPlate)
{
    // Must stand before the first rows() call: the comma in "312,5" comes from this scope.
    vb::LocaleScope de(vb::Locale::german());
    EXPECT_EQ(rows(generalDataHead()), QStringList{"Allgemeine Daten||"});
    EXPECT_EQ(rows(generalDataBody(readSet(pagetest::kDemoBeam))),
              (QStringList{"Fundamentlänge|10|m", "Fundamentbreite|1|m",
                           "Biegesteifigkeit EI|312,5|MNm²", "Anzahl der Abschnitte|20|",
                           "Bettungsmodul||", "    links|20|MN/m³", "    rechts|20|MN/m³",
                           "Verteilte Belastung||", "    links|50|kN/m²", "    rechts|50|kN/m²"}));
    // Where a beam has one stiffness and one section count, a plate gets a heading row with a
    // value for each direction. Bedding and load go from two ends to four corners.
    EXPECT_EQ(rows(generalDataBody(readSet(pagetest::kPlate))),
              (QStringList{"Fundamentlänge|8|m", "Fundamentbreite|6|m", "Biegesteifigkeit EI||",
                           "    Schnitt in y-Richtung|100|MNm²", "    Schnitt in x-Richtung|120|MNm²",
                           "Anzahl der Abschnitte||", "    in x-Richtung|16|", "    in y-Richtung|12|",
                           "Bettungsmodul||", "    links vorne|30|MN/m³", "    rechts vorne|31|MN/m³",
                           "    recht hinten|32|MN/m³", "    links hinten|33|MN/m³",
                           "Verteilte Belastung||", "    links vorne|20|kN/m²",
                           "    rechts vorne|21|kN/m²", "    recht hinten|22|kN/m²",
                           "    links hinten|23|kN/m²"}));
    const TableLayout t = generalDataLayout();
    // Column widths in mm, 58 in total; the lists for the rules between columns have one entry
    // fewer.
    EXPECT_EQ(t.ELSB, (std::vector<double>{32, 15, 11}));
    EXPECT_EQ(t.ELGITLEER, (std::vector<double>{1, 1}));
    EXPECT_EQ(t.ELA, (std::vector<double>{0, 2, 0}));
    EXPECT_FALSE(t.ERU.has_value());
    EXPECT_TRUE(t.title.isEmpty());
}

TEST(Tables, EdgeLoadsWithDashesForTheCoordinateThatDoesNotApply)
{
    vb::LocaleScope de(vb::Locale::german());
    ProjectDb db;
    db.sql(pagetest::kDemoBeam);
    // One E2_3 row feeds both ends of a beam: Q0 and M0 go to the left edge at x = 0, QN and MN to
    // the right edge at x = 10, the beam's length.
    db.sql("UPDATE E2_3 SET Q0=12.5, M0=-3, QN=NULL, MN=4;");
    auto e23 = db.table("E2_3");
    const PageData beam = db.read();
    EXPECT_EQ(rows(edgeLoadHead(0)), (QStringList{"Rand|x|Q|M", "|[m]|[kN/m]|[kNm/m]"}));
    // A Null value stays an empty cell.
    EXPECT_EQ(rows(edgeLoadBody(beam, readEdgeValues(*e23, false))),
              (QStringList{"l.R.|0|12,5|-3", "r.R.|10||4"}));

    ProjectDb pdb;
    pdb.sql(pagetest::kPlate);
    auto pe23 = pdb.table("E2_3");
    const PageData plate = pdb.read();
    EXPECT_EQ(rows(edgeLoadHead(1)), (QStringList{"Rand|x|y|Q|M", "|[m]|[m]|[kN/m]|[kNm/m]"}));
    // Left and right edges have a fixed x (0 and the length 8), front and back edges a fixed y (0
    // and the width 6); the other coordinate is the dash.
    EXPECT_EQ(rows(edgeLoadBody(plate, readEdgeValues(*pe23, true))),
              (QStringList{"l.R.|0|-|1|2", "r.R|8|-|3|4", "v.R|-|0|5|6", "h.R.|-|6|7|8"}));

    struct Case {
        int16_t BVERF;
        std::vector<double> ELSB, ELGIT;
    };
    // The plate's additional y column brings the widths from 52 to 58 mm and adds one entry to
    // ELGIT.
    for (const Case& c : {Case{0, {12, 12, 14, 14}, {2, 2, 2}}, Case{1, {8, 11, 11, 14, 14}, {2, 1, 2, 2}}}) {
        const TableLayout t = edgeLoadLayout(c.BVERF);
        EXPECT_EQ(t.ELSB, c.ELSB);
        EXPECT_EQ(t.ELGIT, c.ELGIT);
        EXPECT_EQ(t.ELGITLEER, std::vector<double>(c.ELGIT.size(), 0));
        EXPECT_EQ(t.ELFORMAT.front(), QStringLiteral("0"));
        // The two decimals belong to the layout, not the cells, which is why rows() gives 12,5 and
        // not 12,50.
        EXPECT_EQ(t.ELFORMAT.back(), QStringLiteral("0.00"));
        EXPECT_EQ(t.ELA.front(), 1);
        EXPECT_EQ(t.ELA.back(), 2);
        EXPECT_EQ(t.ERU, 3.0f);
        EXPECT_EQ(t.fontSize, 8);
        EXPECT_EQ(t.title, QStringLiteral("Randlasten und Randmomente"));
    }
}

TEST(Tables, PointLoadsNumberedFromZeroOrOneRowOfDashes)
{
    vb::LocaleScope de(vb::Locale::german());
    EXPECT_EQ(rows(pointLoadHead(0)), (QStringList{"Lfd.|x|P{t,1}x|M{t,1}x", "Nr.|m|[kN]|[kNm]"}));
    EXPECT_EQ(rows(pointLoadHead(1)),
              (QStringList{"Lfd.|x|y|P{t,1}|M{t,1}x|M{t,1}y", "Nr.|[m]|[m]|[kN]|[kNm]|[kNm]"}));
    EXPECT_EQ(rows(pointLoadBody(readSet(pagetest::kDemoBeam, "UPDATE E3 SET MX=-1.5 WHERE I1=1;"))),
              (QStringList{"0|2,5|200|0", "1|7,5|200|-1,5"}));
    EXPECT_EQ(rows(pointLoadBody(readSet(pagetest::kPlate))), (QStringList{"0|4|3|500|10|20"}));
    // Without loads the body still has one row, with as many dashes as the head has columns: four
    // for a beam, six for a plate.
    EXPECT_EQ(rows(pointLoadBody(readSet(pagetest::kDemoBeam, "DELETE FROM E3;"))), (QStringList{"-|-|-|-"}));
    EXPECT_EQ(rows(pointLoadBody(readSet(pagetest::kPlate, "DELETE FROM E3;"))), (QStringList{"-|-|-|-|-|-"}));
    // A gap in the running numbers shows a row of zeros.
    EXPECT_EQ(rows(pointLoadBody(readSet(pagetest::kDemoBeam, "UPDATE E3 SET I1=2 WHERE I1=1;"))),
              (QStringList{"0|2,5|200|0", "1|0|0|0", "2|7,5|200|0"}));
    EXPECT_EQ(pointLoadLayout(0).fontSize, 8);
    EXPECT_EQ(pointLoadLayout(1).fontSize, 7);
    // Six columns, 60 mm together, set in 7 pt where the beam's four use 8.
    EXPECT_EQ(pointLoadLayout(1).ELSB, (std::vector<double>{7, 10, 10, 11, 11, 11}));
    EXPECT_EQ(pointLoadLayout(1).ELGIT, (std::vector<double>{2, 1, 2, 2, 1}));
}

TEST(Tables, PointLoadTitleNamesTheWindowOfAShortenedTable)
{
    EXPECT_EQ(pointLoadTitle(), QStringLiteral("Punktlasten und Punktmomente"));
    // First and last are inclusive and count from 0, so 0 to 39 of 40 is the whole table and adds
    // nothing to the title.
    EXPECT_EQ(pointLoadTitle(0, 39, 40), QStringLiteral("Punktlasten und Punktmomente"));
    EXPECT_EQ(pointLoadTitle(0, 11, 40), QStringLiteral("Punktlasten und Punktmomente (Nr. 0–11 von 40)"));
    // A window that reaches the last row but starts later is still named, so both ends matter.
    EXPECT_EQ(pointLoadTitle(28, 39, 40), QStringLiteral("Punktlasten und Punktmomente (Nr. 28–39 von 40)"));
}
