// Values wider than their columns in the input page's tables: a point moment of -123456.78
// beside a load of 1000 once ran over the rule into the load's column and lost its minus sign
// ("1000.00123456.80"). Each value is drawn whole inside its column, in a smaller font where
// it must be and as before where it fits: on paper (the recorded sheet), in the picture
// boxes' pixels offscreen and on the X server, in German and English notation. Both pages
// of such sets go to the artifacts as pictures and PDFs.
#include "beamfixture.h"
#include "draw2d/tabelle.h"
#include "fakehost.h"
#include "pages/input/mdieseite1.h"
#include "pages/input/tables.h"
#include "pages/result/mdiseite1.h"
#include "platform/vb/locale.h"
#include "platform/vb/messages.h"
#include "support/boxlist.h"
#include "support/tablecells.h"

#include <QDir>
#include <QGuiApplication>
#include <functional>
#include <gtest/gtest.h>

using namespace pages::input;
using pagetest::Host;
using pagetest::ProjectDb;

namespace {

// The lead's beam: 1000 kN at 2.5 m with a point moment of -123456.78 kNm, beside loads and
// edge values of five to seven digits and one of the usual size.
const char* kWideBeam = R"(
INSERT INTO E1 (ID,KEN,KOM,AKT) VALUES (7,'Balken breit','breite Werte',1);
INSERT INTO E2 (ID,L,B,BVERF) VALUES (7,10,1,0);
INSERT INTO E2_1 (ID,K,EI,IT) VALUES (7,0,312.5,20);
INSERT INTO E2_2 (ID,K,KM,P) VALUES (7,0,20,-1234567.9),(7,1,20,50);
INSERT INTO E2_3 (ID,K,Q0,M0,QN,MN) VALUES (7,0,-10000,123456.78,-1234567.9,-123456.78);
INSERT INTO E3 (ID,I1,X,P,MX) VALUES (7,0,2.5,1000,-123456.78),(7,1,5,-10000,123456.78),
  (7,2,7.5,-1234567.9,0),(7,3,9,250,-1.5);
INSERT INTO E4 (ID,BO0,BO1,BO2,BO3,BO4) VALUES (7,1,1,1,1,1);
)";

// A plate with such values in its 10 and 11 mm columns (drawn in 7 pt).
const char* kWidePlate = R"(
INSERT INTO E1 (ID,KEN,KOM,AKT) VALUES (8,'Platte breit','breite Werte',1);
INSERT INTO E2 (ID,L,B,BVERF) VALUES (8,8,6,1);
INSERT INTO E2_1 (ID,K,EI,IT) VALUES (8,0,100,16),(8,1,120,12);
INSERT INTO E2_2 (ID,K,KM,P) VALUES (8,0,30,20),(8,1,31,-1234567.9),(8,2,32,22),(8,3,33,23);
INSERT INTO E2_3 (ID,K,Q0,M0,QN,MN) VALUES (8,0,-10000,123456.78,1,2),(8,1,-1234567.9,-123456.78,7,8);
INSERT INTO E3 (ID,I1,X,Y,P,MX,MY) VALUES (8,0,4,3,1000,-123456.78,123456.78),
  (8,1,2,1.5,-10000,-1234567.9,10),(8,2,6,4.5,500,10,-20);
INSERT INTO E4 (ID,BO0,BO1,BO2,BO3,BO4) VALUES (8,1,1,1,1,1);
)";

struct Notation {
    const char* name;
    vb::Locale locale;
};

const Notation kNotations[] = {{"de", vb::Locale::german()}, {"en", vb::Locale::english()}};

struct Set {
    const char* name;
    const char* sql;
};

const Set kSets[] = {{"beam", kWideBeam}, {"plate", kWidePlate}};

QString artifact(const QString& name)
{
    QDir().mkpath(QStringLiteral(TARNO_ARTIFACTS_DIR));
    return QStringLiteral(TARNO_ARTIFACTS_DIR "/") + name;
}

struct Fixture {
    Fixture(const char* set, const vb::Locale& locale) : notation(locale) { db.sql(set); }
    vb::LocaleScope notation;
    ProjectDb db;
    Host host{db.cnn};
    vb::ScriptedMessages boxes;
};

// The body of each table as the page fills it.
Cells bodyOf(int number, mdiESEITE1& page, ProjectDb& db)
{
    if (number == 112)
        return generalDataBody(page.data());
    if (number == 114) {
        auto e23 = db.table("E2_3");
        return edgeLoadBody(page.data(), readEdgeValues(*e23, page.data().plate()));
    }
    return pointLoadBody(page.data());
}

// Runs test on each wide set in each notation ("beam_de" ...), then expects no box.
void eachWideSet(const std::function<void(Fixture&, const QString& name)>& test)
{
    for (const Notation& n : kNotations)
        for (const Set& set : kSets) {
            const QString name = QStringLiteral("%1_%2").arg(QLatin1String(set.name), QLatin1String(n.name));
            SCOPED_TRACE(name.toStdString());
            Fixture f(set.sql, n.locale);
            test(f, name);
            EXPECT_EQ(testsupport::boxList(f.boxes), QString());
        }
}

class TableValues : public ::testing::Test {
protected:
    // On the screen: no value's ink at a column's edge, in any table of either set.
    void screenShowsEveryValueWhole(const QString& suffix)
    {
        eachWideSet([&](Fixture& f, const QString& name) {
            mdiESEITE1 page(f.host);
            page.Form_Load();
            page.resize(1150, 800);
            page.show();
            for (int number : {112, 114, 115}) {
                SCOPED_TRACE(number);
                ASSERT_NE(page.table(number), nullptr);
                testsupport::expectNoTextInkAtColumnEdges(page.picture(number).surface(), *page.table(number),
                                                          bodyOf(number, page, f.db));
            }
            EXPECT_TRUE(page.grab().save(artifact(QStringLiteral("input_page_wide_values_%1%2.png").arg(name, suffix))));
        });
    }
};

// Suites whose name ends in OnDisplay run on the X server of DISPLAY when there is one.
class TableValuesOnDisplay : public TableValues {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
            EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        }
        TableValues::SetUp();
    }
};

} // namespace

// Among them the point moment of -123456.78 kNm beside 1000 kN that once read
// "1000.00123456.80": it ends where the loads end in their column, after the double rule.
TEST(TableValuesOnPaper, EachValueLiesInItsColumnAndOnlyTheWideOnesAreSmaller)
{
    eachWideSet([](Fixture& f, const QString&) {
        mdiESEITE1 page(f.host);
        page.Form_Load();
        struct Table {
            int number;
            void (mdiESEITE1::*bild)(int16_t, float, float);
            int16_t fontSize;
        } tables[] = {{112, &mdiESEITE1::BILD112, 8},
                      {114, &mdiESEITE1::BILD114, 8},
                      {115, &mdiESEITE1::BILD115, pointLoadLayout(page.data().BVERF).fontSize}};
        for (const Table& t : tables) {
            SCOPED_TRACE(t.number);
            // Alone on a recorded sheet.
            f.host.printer().recordSheets();
            f.host.printer().setScaleMode(surface::smMillimeters);
            (page.*t.bild)(1, 0, 0);
            f.host.printer().EndDoc();
            const surface::RecordingSurface& sheet = *f.host.printer().recordedSheets().back();
            const float size = surface::quantiseFontSize(t.fontSize, sheet.dpiY());
            // Each table holds values too wide for their columns at that size.
            EXPECT_GT(testsupport::expectBodyTextsInTheirCells(sheet, *page.table(t.number),
                                                               bodyOf(t.number, page, f.db), size),
                      0);
        }
    });
}

TEST_F(TableValues, OnTheScreenNoValueReachesAColumnEdge)
{
    screenShowsEveryValueWhole(QString());
}

TEST_F(TableValuesOnDisplay, OnTheScreenNoValueReachesAColumnEdge)
{
    screenShowsEveryValueWhole(QStringLiteral("_display"));
}

// Both pages of the wide sets in one document, for a person to look at (pdftoppm -png -r 150).
TEST(TableValuesForLooking, BothPagesOfTheWideSetsOnPaper)
{
    eachWideSet([](Fixture& f, const QString& name) {
        ASSERT_TRUE(resultpage::testing::computeActive(*f.db.cnn));
        mdiESEITE1 input(f.host);
        input.Form_Load();
        pages::result::mdiSEITE1 result(f.host);
        result.Form_Load();
        f.host.printer().setPdfFile(artifact(QStringLiteral("report_wide_values_%1.pdf").arg(name)));
        f.host.printer().beginJob();
        input.DRUCKEN();
        result.DRUCKEN();
        EXPECT_TRUE(f.host.printer().endJob());
        EXPECT_EQ(f.host.printer().sheets(), 2);
    });
}
