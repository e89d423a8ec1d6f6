// Saving an input set from the form (panel 8), discarding it (panel 9) and opening one.
#include "formfixture.h"
#include "support/activate.h"
#include "support/busytime.h"
#include "support/keys.h"
#include "support/qstring_print.h"

#include <QThread>

using formtest::FormTest;
using input::form::mdiEINGABE;

namespace {

// An existing plate "P1" (ID 3, active) with one point, and a beam "B0" (ID 1, inactive).
const char* kTwoSets = R"(
INSERT INTO E1 (ID,KEN,KOM,AKT) VALUES (1,'B0','alt',0), (3,'P1','Platte',1);
INSERT INTO E2 (ID,BVERF,L,B) VALUES (1,0,6,1), (3,1,8,6);
INSERT INTO E2_1 (ID,K,EI,IT) VALUES (3,0,100,16), (3,1,90,12);
INSERT INTO E2_2 (ID,K,KM,P) VALUES (3,0,30,20), (3,1,31,21), (3,2,32,22), (3,3,33,23);
INSERT INTO E2_3 (ID,K,Q0,M0,QN,MN) VALUES (3,0,1,2,3,4), (3,1,5,6,7,8);
INSERT INTO E3 (ID,I1,X,Y,P,MX,MY) VALUES (3,0,4,3,500,1,2);
INSERT INTO E4 (ID,BO0,BO1,BO2,BO3,BO4) VALUES (3,0,0,1,0,1);
INSERT INTO A1 (ID,BONEU,SP,SPS) VALUES (1,0,10,11), (3,0,30,31);
)";

} // namespace

TEST_F(FormTest, SavingABeamWritesTheBeamRows)
{
    mdiEINGABE& f = newForm();
    fill(f, false);
    f.txtKOM->clear();
    f.txtEI[1]->clear(); // a beam has no second strip
    EXPECT_EQ(commands.saveInput(), 1); // the first set of an empty E1
    EXPECT_EQ(boxes.boxes().size(), 0u);

    EXPECT_EQ(rows("SELECT ID,KEN,KOM,AKT FROM E1"), QStringList{"1|B1|Null|True"});
    EXPECT_EQ(rows("SELECT BVERF,L,B FROM E2 WHERE ID=1"), QStringList{"0|10|2,5"});
    EXPECT_EQ(rows("SELECT K,EI,IT FROM E2_1 WHERE ID=1"), QStringList{"0|312,5|20"});
    EXPECT_EQ(rows("SELECT K,KM,P FROM E2_2 WHERE ID=1 ORDER BY K"), (QStringList{"0|20|50", "1|21|51"}));
    EXPECT_EQ(rows("SELECT K,Q0,M0,QN,MN FROM E2_3 WHERE ID=1"), QStringList{"0|1|2|3|4"});
    EXPECT_EQ(rows("SELECT I1,X,Y,P,MX,MY FROM E3 WHERE ID=1 ORDER BY I1"),
              (QStringList{"0|2,5|Null|200|3|Null", "1|7,5|Null|300|5|Null"}));
    EXPECT_EQ(rows("SELECT BO0,BO1,BO2,BO3 FROM E4 WHERE ID=1"), QStringList{"1|1|1|1"});

    // The form is gone and the main window is back in its resting state.
    EXPECT_EQ(commands.form(), nullptr);
    EXPECT_FALSE(main.visible[8]);
    EXPECT_FALSE(main.visible[9]);
    EXPECT_TRUE(main.menusEnabled);
    EXPECT_TRUE(main.changed);
    EXPECT_EQ(main.statusRefreshes, 1);
}

TEST_F(FormTest, SavingAPlateWritesThePlateRowsAndDeactivatesTheOthers)
{
    exec("INSERT INTO E1 (ID,KEN,AKT) VALUES (4,'A',1), (7,'C',1)");
    mdiEINGABE& f = newForm();
    fill(f, true, QStringLiteral("P2"));
    EXPECT_EQ(commands.saveInput(), 8); // the largest ID + 1
    EXPECT_EQ(rows("SELECT K,EI,IT FROM E2_1 WHERE ID=8 ORDER BY K"), (QStringList{"0|312,5|20", "1|100|8"}));
    EXPECT_EQ(rows("SELECT K,KM,P FROM E2_2 WHERE ID=8 ORDER BY K"),
              (QStringList{"0|20|50", "1|21|51", "2|22|52", "3|23|53"}));
    EXPECT_EQ(rows("SELECT K,Q0,M0,QN,MN FROM E2_3 WHERE ID=8 ORDER BY K"), (QStringList{"0|1|2|3|4", "1|5|6|7|8"}));
    EXPECT_EQ(rows("SELECT I1,X,Y,P,MX,MY FROM E3 WHERE ID=8 ORDER BY I1"),
              (QStringList{"0|2,5|1|200|3|4", "1|7,5|2|300|5|6"}));
    EXPECT_EQ(rows("SELECT ID,AKT FROM E1 ORDER BY ID"), (QStringList{"4|False", "7|False", "8|True"}));
}

TEST_F(FormTest, OverwritingAnExistingIdentifierAsks)
{
    cnn->executeScript(QString::fromUtf8(kTwoSets));
    const QStringList before = dump();
    mdiEINGABE& f = newForm();
    fill(f, true, QStringLiteral("p1")); // letter case does not count

    boxes.answer(vb::vbNo);
    EXPECT_EQ(commands.saveInput(), 0);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Soll der vorhandene Datensatz p1 überschrieben werden?"));
    EXPECT_EQ(boxes.boxes()[0].style, vb::vbYesNo | vb::vbQuestion);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("OK"));
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(commands.form(), &f);

    boxes.answer(vb::vbYes);
    EXPECT_EQ(commands.saveInput(), 3); // the set keeps its ID
    EXPECT_EQ(rows("SELECT ID,KEN,AKT FROM E1 ORDER BY ID"), (QStringList{"1|B0|False", "3|p1|True"}));
    // Every save switches the drawing options back on; BO4 stays.
    EXPECT_EQ(rows("SELECT BO0,BO1,BO2,BO3,BO4 FROM E4 WHERE ID=3"), QStringList{"1|1|1|1|1"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM E3 WHERE ID=3"), 2);
    // Its stored results belong to the input before the edit: not to be shown until computed
    // again. The other set's results stay as they were.
    EXPECT_EQ(rows("SELECT ID,BONEU,SP,SPS FROM A1 ORDER BY ID"), (QStringList{"1|False|10|11", "3|True|30|31"}));
}

TEST_F(FormTest, EnglishOverwriteQuestion)
{
    main.sprache_ = 1;
    cnn->executeScript(QString::fromUtf8(kTwoSets));
    mdiEINGABE& f = newForm();
    fill(f, false, QStringLiteral("B0"));
    boxes.answer(vb::vbNo);
    commands.saveInput();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Do you want to overwrite the fileB0?"));
}

TEST_F(FormTest, RefusedSavesWriteNothing)
{
    cnn->executeScript(QString::fromUtf8(kTwoSets));
    const QStringList before = dump();
    mdiEINGABE& f = newForm();
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* message;
        QWidget* focus;
    };
    const Case cases[] = {
        {"no method", [&] { f.cboBVERF->setCurrentIndex(-1); }, "Berechnungsverfahren fehlt!", f.cboBVERF},
        {"blank identifier", [&] { f.txtKEN->setText(QStringLiteral("  ")); }, "Datensatzkennzeichnung fehlt!",
         f.txtKEN},
        {"length", [&] { f.txtL->setText(QStringLiteral("0")); },
         "Zahlenwert außerhalb der vorgegeben Schranken:\r\nMinimum: 0,1, Maximum: 1000000", f.txtL},
        {"stiffness", [&] { f.txtEI[0]->setText(QStringLiteral("steif")); },
         "Eingegeber Wert ist kein gültiges Zahlenformat!", f.txtEI[0]},
        // no default: blank, it would be computed as 0
        {"blank stiffness of the x strip", [&] { f.txtEI[0]->setText(QStringLiteral(" ")); },
         "Biegesteifigkeit EI (Schnitt in y-Richtung) fehlt!", f.txtEI[0]},
        {"blank stiffness of the y strip", [&] { f.txtEI[1]->clear(); },
         "Biegesteifigkeit EI (Schnitt in x-Richtung) fehlt!", f.txtEI[1]},
        // a strip without stiffness carries no moment: here its own edge force at the start
        {"stiffness 0 of the x strip under its edge loads", [&] { f.txtEI[0]->setText(QStringLiteral("0")); },
         "Biegesteifigkeit EI (Schnitt in y-Richtung) = 0 kann kein Moment tragen: Randlast Q = 1 am linken Rand "
         "(x = 0)!",
         f.txtEI[0]},
        {"stiffness 0 of the y strip under its edge loads", [&] { f.txtEI[1]->setText(QStringLiteral("0,0")); },
         "Biegesteifigkeit EI (Schnitt in x-Richtung) = 0 kann kein Moment tragen: Randlast Q = 5 am vorderen Rand "
         "(y = 0)!",
         f.txtEI[1]},
        {"length with a decimal point", [&] { f.txtL->setText(QStringLiteral("1.5")); },
         "Eingegeber Wert ist kein gültiges Zahlenformat!", f.txtL},
        {"sections in y", [&] { f.txtIT[1]->setText(QStringLiteral("21")); },
         "Zahlenwert außerhalb der vorgegeben Schranken:\r\nMinimum: 2, Maximum: 20", f.txtIT[1]},
        // one section would leave a strip without a system to solve
        {"one section in x", [&] { f.txtIT[0]->setText(QStringLiteral("1")); },
         "Zahlenwert außerhalb der vorgegeben Schranken:\r\nMinimum: 2, Maximum: 1000", f.txtIT[0]},
        // once read as 0 kN by the defaults the save runs first
        {"load with a decimal point", [&] { f.txtP[1]->setText(QStringLiteral("1.5")); },
         "Eingegeber Wert ist kein gültiges Zahlenformat!", f.txtP[1]},
        {"edge moment with a decimal point", [&] { f.txtMN[1]->setText(QStringLiteral("0.5")); },
         "Eingegeber Wert ist kein gültiges Zahlenformat!", f.txtMN[1]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill(f, true, QStringLiteral("NEU"));
        // The field's tab comes forward; the identifier lies above the tabs.
        const int tab = f.fraREITER[1]->isAncestorOf(c.focus) ? 1 : 0;
        f.SSTab->setCurrentIndex(1 - tab);
        c.spoil();
        boxes.clear();
        EXPECT_EQ(commands.saveInput(), 0);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(f.SSTab->currentIndex(), c.focus == f.txtKEN ? 1 : tab);
        settle();
        if (f.window()->isActiveWindow()) {
            EXPECT_EQ(QApplication::focusWidget(), c.focus);
        }
        EXPECT_EQ(dump(), before);
        EXPECT_EQ(commands.form(), &f);
    }
    // A beam's hidden plate fields are not saved and not checked.
    fill(f, false, QStringLiteral("NEU"));
    f.txtEI[1]->clear();
    f.txtIT[1]->setText(QStringLiteral("999"));
    f.txtP[3]->setText(QStringLiteral("1.5"));
    f.txtMN[1]->setText(QStringLiteral("x"));
    boxes.clear();
    EXPECT_EQ(commands.saveInput(), 4);
    EXPECT_EQ(boxes.boxes().size(), 0u);
}

// The box of a blank stiffness names the field in the program's language; a beam has one.
TEST_F(FormTest, ABlankStiffnessIsNamedInTheProgramsLanguage)
{
    struct Case {
        int sprache;
        bool plate;
        size_t K;
        const char* message;
    } cases[] = {
        {3, false, 0, "Biegesteifigkeit EI fehlt!"},
        {1, false, 0, "Flexural strength EI is missing!"},
        {1, true, 0, "Flexural strength EI (section in y direction) is missing!"},
        {1, true, 1, "Flexural strength EI (section in x direction) is missing!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        main.sprache_ = c.sprache;
        mdiEINGABE& f = newForm();
        fill(f, c.plate, QStringLiteral("NEU"));
        f.txtEI[c.K]->clear();
        boxes.clear();
        EXPECT_EQ(commands.saveInput(), 0);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Datenfehler"));
        EXPECT_EQ(boxes.boxes()[0].style, vb::vbOKOnly | vb::vbExclamation);
        EXPECT_EQ(f.SSTab->currentIndex(), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM E1"), 0);
        commands.discardInput();
        settle();
    }
}

// A strip of stiffness 0 carries no moment: a save with a point moment of its direction, or
// with an edge force or edge moment of its own edge row, is refused in one box naming the
// stiffness field and the load, with the focus in that field and nothing stored. Moments of
// 0, the other direction's loads of a plate and any stiffness above 0 are saved.
TEST_F(FormTest, ALoadThatBendsAStripWithoutStiffnessIsNotSaved)
{
    cnn->executeScript(QString::fromUtf8(kTwoSets));
    const QStringList before = dump();
    struct Case {
        const char* name;
        bool plate;
        int sprache;
        std::function<void(mdiEINGABE&, grid::GridModel&, int r0)> change; // after every moment is set to 0
        const char* message; // nullptr: saved
        size_t K;            // the stiffness field of the box
    };
    const auto set = [](QLineEdit* t, const char* v) { t->setText(QString::fromUtf8(v)); };
    const Case cases[] = {
        {"beam, point moment", false, 3,
         [&](mdiEINGABE& f, grid::GridModel& g, int r0) {
             set(f.txtEI[0], "0");
             g.setTextMatrix(r0 + 1, 3, QStringLiteral("5"));
         },
         "Biegesteifigkeit EI = 0 kann kein Moment tragen: Einzellast Nr. 1 mit Mx = 5!", 0},
        {"beam, edge force at the start", false, 3,
         [&](mdiEINGABE& f, grid::GridModel&, int) {
             set(f.txtEI[0], "0");
             set(f.txtQ0[0], "1");
         },
         "Biegesteifigkeit EI = 0 kann kein Moment tragen: Randlast Q = 1 am linken Rand (x = 0)!", 0},
        {"beam, edge moment at the start", false, 3,
         [&](mdiEINGABE& f, grid::GridModel&, int) {
             set(f.txtEI[0], "0");
             set(f.txtM0[0], " -2,5 ");
         },
         "Biegesteifigkeit EI = 0 kann kein Moment tragen: Randmoment M = -2,5 am linken Rand (x = 0)!", 0},
        {"beam, edge force at the end", false, 3,
         [&](mdiEINGABE& f, grid::GridModel&, int) {
             set(f.txtEI[0], "0");
             set(f.txtQN[0], "3");
         },
         "Biegesteifigkeit EI = 0 kann kein Moment tragen: Randlast Q = 3 am rechten Rand (x = L)!", 0},
        {"beam, edge moment at the end, in English", false, 1,
         [&](mdiEINGABE& f, grid::GridModel&, int) {
             set(f.txtEI[0], "0");
             set(f.txtMN[0], "4");
         },
         "Flexural strength EI = 0 cannot carry a moment: edge moment M = 4 at the right edge (x = L)!", 0},
        {"beam, point moment, in English", false, 1,
         [&](mdiEINGABE& f, grid::GridModel& g, int r0) {
             set(f.txtEI[0], "0");
             g.setTextMatrix(r0, 3, QStringLiteral("-7"));
         },
         "Flexural strength EI = 0 cannot carry a moment: point load no. 0 with Mx = -7!", 0},
        {"plate, y strip, point moment, in English", true, 1,
         [&](mdiEINGABE& f, grid::GridModel& g, int r0) {
             set(f.txtEI[1], "0");
             g.setTextMatrix(r0, 4, QStringLiteral("9")); // Mx: the x strip's
             g.setTextMatrix(r0 + 1, 5, QStringLiteral("-8"));
         },
         "Flexural strength EI (section in x direction) = 0 cannot carry a moment: point load no. 1 with My = -8!", 1},
        {"plate, y strip, its own edge moment", true, 3,
         [&](mdiEINGABE& f, grid::GridModel&, int) {
             set(f.txtEI[1], "0");
             set(f.txtMN[1], "8");
         },
         "Biegesteifigkeit EI (Schnitt in x-Richtung) = 0 kann kein Moment tragen: Randmoment M = 8 am hinteren Rand "
         "(y = B)!",
         1},
        {"plate, x strip, its own edge force, in English", true, 1,
         [&](mdiEINGABE& f, grid::GridModel&, int) {
             set(f.txtEI[0], "0");
             set(f.txtQN[0], "3");
             set(f.txtQ0[1], "5"); // the y strip's
         },
         "Flexural strength EI (section in y direction) = 0 cannot carry a moment: edge load Q = 3 at the right edge "
         "(x = L)!",
         0},
        // Loads per section only: each spring carries its own.
        {"beam, vertical loads only", false, 3, [&](mdiEINGABE& f, grid::GridModel&, int) { set(f.txtEI[0], "0"); },
         nullptr, 0},
        {"beam, moments of 0 as typed and blank", false, 3,
         [&](mdiEINGABE& f, grid::GridModel& g, int r0) {
             set(f.txtEI[0], "0");
             g.setTextMatrix(r0, 3, QStringLiteral("0,00"));
             g.setTextMatrix(r0 + 1, 3, QString());
             set(f.txtM0[0], "");
             set(f.txtQN[0], "-0");
         },
         nullptr, 0},
        {"plate, y strip, the x direction's loads", true, 3,
         [&](mdiEINGABE& f, grid::GridModel& g, int r0) {
             set(f.txtEI[1], "0");
             for (QLineEdit* t : {f.txtQ0[0], f.txtM0[0], f.txtQN[0], f.txtMN[0]})
                 set(t, "2");
             g.setTextMatrix(r0, 4, QStringLiteral("9"));
         },
         nullptr, 0},
        {"beam of the least stiffness above 0", false, 3,
         [&](mdiEINGABE& f, grid::GridModel& g, int r0) {
             set(f.txtEI[0], "0,001");
             set(f.txtM0[0], "2");
             g.setTextMatrix(r0, 3, QStringLiteral("5"));
         },
         nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main.sprache_ = c.sprache;
        commands.discardInput();
        settle();
        exec("DELETE FROM E1 WHERE KEN='NEU'");
        boxes.clear();
        mdiEINGABE& f = newForm();
        fill(f, c.plate, QStringLiteral("NEU"));
        grid::GridModel& g = f.msgFLX->model();
        const int r0 = g.fixedRows();
        for (size_t k = 0; k < 2; ++k)
            for (QLineEdit* t : {f.txtQ0[k], f.txtM0[k], f.txtQN[k], f.txtMN[k]})
                set(t, "0");
        for (int r = r0; r < g.rows(); ++r)
            for (int col = c.plate ? 4 : 3; col < g.cols(); ++col)
                g.setTextMatrix(r, col, QStringLiteral("0"));
        c.change(f, g, r0);
        f.SSTab->setCurrentIndex(1); // the loads' tab in front
        const int32_t id = commands.saveInput();
        if (!c.message) {
            EXPECT_EQ(id, 4);
            EXPECT_EQ(boxes.boxes().size(), 0u) << boxes.boxes()[0].text.toStdString();
            for (const char* t : {"E2", "E2_1", "E2_2", "E2_3", "E3", "E4"})
                exec(QStringLiteral("DELETE FROM %1 WHERE ID=4").arg(QLatin1String(t)));
            exec("UPDATE E1 SET AKT=1 WHERE ID=3");
            continue;
        }
        EXPECT_EQ(id, 0);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Datenfehler"));
        EXPECT_EQ(boxes.boxes()[0].style, vb::vbOKOnly | vb::vbExclamation);
        // The stiffness field is in front and has the focus.
        EXPECT_EQ(f.SSTab->currentIndex(), 0);
        settle();
        if (f.window()->isActiveWindow()) {
            EXPECT_EQ(QApplication::focusWidget(), f.txtEI[c.K]);
        }
        EXPECT_EQ(dump(), before);
        EXPECT_EQ(commands.form(), &f);
        EXPECT_FALSE(main.changed);
    }
}

// A point load must lie on its strip: the save checks every load against the length (a
// plate's also against the width) as the fields then stand, and refuses in one box naming
// the load, with the focus on its coordinate in the grid. The ends belong to the strip.
TEST_F(FormTest, APointLoadOffTheStripIsNotSaved)
{
    cnn->executeScript(QString::fromUtf8(kTwoSets));
    const QStringList before = dump();
    struct Case {
        const char* name;
        bool plate;
        int sprache;
        std::function<void(mdiEINGABE&, grid::GridModel&, int r0)> change;
        const char* message; // nullptr: saved
        int row, col;        // the refused coordinate's cell, from the first data row
    };
    const Case cases[] = {
        {"x < 0", false, 3, [](mdiEINGABE&, grid::GridModel& g, int r0) { g.setTextMatrix(r0, 1, QStringLiteral("-0,5")); },
         "Einzellast Nr. 0 liegt außerhalb des Balkens (x = -0,5 m, L = 10 m)!", 0, 1},
        {"x > L", false, 3, [](mdiEINGABE&, grid::GridModel& g, int r0) { g.setTextMatrix(r0 + 1, 1, QStringLiteral("12")); },
         "Einzellast Nr. 1 liegt außerhalb des Balkens (x = 12 m, L = 10 m)!", 1, 1},
        {"x > L, in English", false, 1,
         [](mdiEINGABE&, grid::GridModel& g, int r0) { g.setTextMatrix(r0 + 1, 1, QStringLiteral("12")); },
         "Point load no. 1 lies outside the girder (x = 12 m, L = 10 m)!", 1, 1},
        {"y > B on a plate", true, 3, [](mdiEINGABE&, grid::GridModel& g, int r0) { g.setTextMatrix(r0 + 1, 2, QStringLiteral("3")); },
         "Einzellast Nr. 1 liegt außerhalb der Platte (x = 7,5 m, y = 3 m, L = 10 m, B = 2,5 m)!", 1, 2},
        {"x > L on a plate, in English", true, 1,
         [](mdiEINGABE&, grid::GridModel& g, int r0) { g.setTextMatrix(r0, 1, QStringLiteral("10,5")); },
         "Point load no. 0 lies outside the plate (x = 10,5 m, y = 1 m, L = 10 m, B = 2,5 m)!", 0, 1},
        {"length shortened after the loads were typed", false, 3,
         [](mdiEINGABE& f, grid::GridModel&, int) { f.txtL->setText(QStringLiteral(" 7 ")); },
         "Einzellast Nr. 1 liegt außerhalb des Balkens (x = 7,5 m, L = 7 m)!", 1, 1},
        {"length emptied: the save's default 5 m", false, 3,
         [](mdiEINGABE& f, grid::GridModel&, int) { f.txtL->clear(); },
         "Einzellast Nr. 1 liegt außerhalb des Balkens (x = 7,5 m, L = 5 m)!", 1, 1},
        {"width narrowed on a plate", true, 3, [](mdiEINGABE& f, grid::GridModel&, int) { f.txtB->setText(QStringLiteral("1,5")); },
         "Einzellast Nr. 1 liegt außerhalb der Platte (x = 7,5 m, y = 2 m, L = 10 m, B = 1,5 m)!", 1, 2},
        {"x = L and x = 0", false, 3,
         [](mdiEINGABE&, grid::GridModel& g, int r0) {
             g.setTextMatrix(r0, 1, QStringLiteral("0"));
             g.setTextMatrix(r0 + 1, 1, QStringLiteral("10,0"));
         },
         nullptr, 0, 0},
        {"corners of a plate, a blank y", true, 3,
         [](mdiEINGABE&, grid::GridModel& g, int r0) {
             g.setTextMatrix(r0, 1, QStringLiteral("0"));
             g.setTextMatrix(r0, 2, QString());
             g.setTextMatrix(r0 + 1, 1, QStringLiteral("10"));
             g.setTextMatrix(r0 + 1, 2, QStringLiteral("2,5"));
         },
         nullptr, 0, 0},
        {"a beam's column 2 is its load, no y", false, 3,
         [](mdiEINGABE& f, grid::GridModel&, int) { f.txtB->setText(QStringLiteral("0,5")); }, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main.sprache_ = c.sprache;
        commands.discardInput();
        settle();
        exec("DELETE FROM E1 WHERE KEN='NEU'");
        boxes.clear();
        mdiEINGABE& f = newForm();
        fill(f, c.plate, QStringLiteral("NEU"));
        grid::GridModel& g = f.msgFLX->model();
        const int r0 = g.fixedRows();
        c.change(f, g, r0);
        f.SSTab->setCurrentIndex(0);
        const int32_t id = commands.saveInput();
        if (!c.message) {
            EXPECT_EQ(id, 4);
            EXPECT_EQ(boxes.boxes().size(), 0u);
            for (const char* t : {"E2", "E2_1", "E2_2", "E2_3", "E3", "E4"})
                exec(QStringLiteral("DELETE FROM %1 WHERE ID=4").arg(QLatin1String(t)));
            exec("UPDATE E1 SET AKT=1 WHERE ID=3");
            continue;
        }
        EXPECT_EQ(id, 0);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Datenfehler"));
        EXPECT_EQ(boxes.boxes()[0].style, vb::vbOKOnly | vb::vbExclamation);
        // The load's coordinate is the current cell of the grid, in front.
        EXPECT_EQ(f.SSTab->currentIndex(), 1);
        EXPECT_EQ(g.row(), r0 + c.row);
        EXPECT_EQ(g.col(), c.col);
        settle();
        if (f.window()->isActiveWindow()) {
            EXPECT_EQ(QApplication::focusWidget(), f.msgFLX);
        }
        EXPECT_EQ(dump(), before);
        EXPECT_EQ(commands.form(), &f);
        EXPECT_FALSE(main.changed);
    }
}

TEST_F(FormTest, AFailedWriteLeavesTheWorkingCopyAsItWas)
{
    cnn->executeScript(QString::fromUtf8(kTwoSets));
    // The last table of a save cannot be written (triggers of the connection's own: none
    // stored in the file runs).
    exec("CREATE TEMP TRIGGER no_e4 BEFORE UPDATE ON main.E4 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    exec("CREATE TEMP TRIGGER no_e4_new BEFORE INSERT ON main.E4 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    const QStringList before = dump();
    for (const char* ken : {"P1", "NEU"}) { // over an existing set, and a new one
        SCOPED_TRACE(ken);
        mdiEINGABE& f = commands.form() ? *commands.form() : newForm();
        fill(f, true, QString::fromLatin1(ken));
        boxes.clear();
        boxes.answer(vb::vbYes);
        EXPECT_EQ(commands.saveInput(), 0);
        ASSERT_GE(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes().back().title, QStringLiteral("Datenfehler"));
        EXPECT_EQ(dump(), before); // the set under that identifier is not lost
        EXPECT_EQ(commands.form(), &f);
        EXPECT_TRUE(main.visible[8]);
        EXPECT_FALSE(main.changed);
        EXPECT_EQ(cnn->transactionDepth(), 0);
    }
}

// Another program holds the working copy's write lock and lets it go while a save waits: the
// save, which reads the sets before it writes, waits for the lock as every command does and
// stores the set without a box, under the ID after the set that program wrote meanwhile.
TEST_F(FormTest, ASaveWaitsForTheLockAnotherProgramHolds)
{
    cnn->executeScript(QString::fromUtf8(kTwoSets));
    mdiEINGABE& f = newForm();
    fill(f, true, QStringLiteral("P2"));
    testsupport::ChildProcess holder([&](testsupport::ChildProcess& p) {
        auto w = db::Connection::open(cnn->path());
        w->begin(db::Begin::Immediate);
        w->execute(QStringLiteral("INSERT INTO E1 (ID,KEN,AKT) VALUES (9,'Fremd',0)"));
        p.tell("holding");
        if (p.next() != "waiting")
            return 1;
        w->commit();
        p.tell("released");
        return 0;
    });
    ASSERT_EQ(holder.next(), "holding");
    testsupport::BusyTime busy{holder};
    busy.install(*cnn);
    EXPECT_EQ(commands.saveInput(), 10);

    ASSERT_TRUE(busy.waited) << "the save did not wait for the lock";
    EXPECT_EQ(holder.wait(), 0);
    EXPECT_EQ(boxes.boxes().size(), 0u);
    EXPECT_EQ(rows("SELECT ID,KEN,AKT FROM E1 ORDER BY ID"),
              (QStringList{"1|B0|False", "3|P1|False", "9|Fremd|False", "10|P2|True"}));
    EXPECT_EQ(commands.form(), nullptr);
}

TEST_F(FormTest, AnErrorOutsideTheWritesEndsTheSaveWithItsBox)
{
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        const char* box;  // the start of the box text
        bool endsCommand; // the box offers OK alone, and the error goes on to the command's end
    };
    const Case cases[] = {
        {"no working copy", [this] { main.sessionData.cnnX.reset(); }, "Laufzeit-Error: 91\r\n", false},
        {"no set table", [this] { exec("DROP TABLE E1"); },
         "Laufzeit-Error: 3000\r\nDie Tabelle E1 fehlt in der Datenbank", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mdiEINGABE& f = commands.form() ? *commands.form() : newForm();
        fill(f, false);
        c.breakIt();
        boxes.clear();
        boxes.answer(vb::vbOK); // OK too ends the save: nothing follows the failed part
        if (c.endsCommand) {
            EXPECT_THROW(commands.saveInput(), vb::RtError);
        } else {
            EXPECT_EQ(commands.saveInput(), 0);
        }
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QString::fromUtf8(c.box))) << boxes.boxes()[0].text.toStdString();
        EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("OK"));
        EXPECT_EQ(boxes.boxes()[0].style, (c.endsCommand ? vb::vbOKOnly : vb::vbOKCancel) | vb::vbExclamation);
        EXPECT_EQ(commands.form(), &f);
        EXPECT_FALSE(main.changed);
        main.sessionData.cnnX = cnn;
    }
}

TEST_F(FormTest, AWriteThatFailsRollsBackEvenWhenTheSaveGoesOn)
{
    cnn->executeScript(QString::fromUtf8(kTwoSets));
    struct Case {
        const char* trigger;
        const char* box; // the box of the failed write, answered OK
    };
    const Case cases[] = {
        // The second point's x: OK on the box writes the other rows.
        {"CREATE TEMP TRIGGER t BEFORE UPDATE OF X ON main.E3 WHEN NEW.X > 7 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END",
         "Werte der Spalte X der Tabelle E3 können nicht in die Spalte 1"},
        // The comment: its box is shown and the save goes on.
        {"CREATE TEMP TRIGGER t BEFORE UPDATE OF KOM ON main.E1 WHEN NEW.KOM = 'Streifen' BEGIN SELECT RAISE(ABORT, 'gesperrt'); "
         "END",
         "Wert Streifen kann nicht in die Spalte KOM der Tabelle E1 gespeichert werden!"},
    };
    for (const Case& c : cases) {
        exec(QString::fromLatin1(c.trigger));
        const QStringList before = dump();
        for (const char* ken : {"P1", "NEU"}) { // over an existing set, and a new one
            SCOPED_TRACE(std::string(c.box) + " / " + ken);
            commands.discardInput();
            settle();
            mdiEINGABE& f = newForm();
            fill(f, true, QString::fromLatin1(ken));
            boxes.clear();
            const int missed = boxes.unanswered();
            if (QLatin1String(ken) == QLatin1String("P1"))
                boxes.answer(vb::vbYes);
            boxes.answer(vb::vbOK);
            EXPECT_EQ(commands.saveInput(), 0);
            EXPECT_EQ(boxes.unanswered(), missed);
            ASSERT_GE(boxes.boxes().size(), 1u);
            EXPECT_TRUE(boxes.boxes().back().text.startsWith(QString::fromUtf8(c.box)))
                << boxes.boxes().back().text.toStdString();
            EXPECT_EQ(dump(), before);
            EXPECT_EQ(commands.form(), &f);
            EXPECT_FALSE(main.changed);
            EXPECT_EQ(cnn->transactionDepth(), 0);
        }
        exec("DROP TRIGGER t");
    }
}

TEST_F(FormTest, AGridCellInTheOtherNotationIsNotStored)
{
    // A cell that got past the grid's check (pasted, say) with "1.5" typed in German keeps
    // its text: no default makes it 0, the save's write refuses it instead of storing 15,
    // and nothing of the set is stored.
    cnn->executeScript(QString::fromUtf8(kTwoSets));
    const QStringList before = dump();
    struct Case {
        bool plate;
        int col;
        const char* column;
    } cases[] = {{true, 4, "MX"}, {false, 2, "P"}, {false, 1, "X"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        commands.discardInput();
        settle();
        boxes.clear();
        mdiEINGABE& f = newForm();
        fill(f, c.plate, QStringLiteral("NEU"));
        grid::GridModel& g = f.msgFLX->model();
        g.setTextMatrix(g.fixedRows(), c.col, QStringLiteral("1.5"));
        f.SSTab->setCurrentIndex(1); // the tab's defaults leave it be
        EXPECT_EQ(g.textMatrix(g.fixedRows(), c.col), QStringLiteral("1.5"));
        boxes.answer(vb::vbOK);
        EXPECT_EQ(commands.saveInput(), 0);
        ASSERT_GE(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes().front().title, QStringLiteral("Datenfehler"));
        const QString text = boxes.boxes().front().text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Werte der Spalte %1 der Tabelle E3 können nicht in die Spalte %2\r\n")
                                        .arg(QLatin1String(c.column))
                                        .arg(c.col)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Laufzeit-Error: 13"))) << text.toStdString();
        EXPECT_EQ(dump(), before);
        EXPECT_EQ(commands.form(), &f);
        EXPECT_FALSE(main.changed);
    }
}

TEST_F(FormTest, ALoadIsStoredAsTheUsersLocaleWritesIt)
{
    // "1,5" in German and "1.5" in English are 1.5 kN; the other notation is refused by the
    // field's check and nothing is stored, where the save's defaults once stored 0.
    struct Field {
        std::function<QLineEdit*(mdiEINGABE&)> box;
        const char* where; // table, column and row of the stored value
    };
    const Field fields[] = {
        {[](mdiEINGABE& f) { return f.txtP[1]; }, "E2_2 WHERE K=1 AND ABS(P-1.5)"},
        {[](mdiEINGABE& f) { return f.txtQ0[0]; }, "E2_3 WHERE K=0 AND ABS(Q0-1.5)"},
        {[](mdiEINGABE& f) { return f.txtMN[0]; }, "E2_3 WHERE K=0 AND ABS(MN-1.5)"},
    };
    struct Case {
        bool english;
        const char* text;
        bool stored;
    } cases[] = {{false, "1,5", true}, {false, "1.5", false}, {true, "1.5", true}, {true, "1,5", false}};
    for (const Field& field : fields) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + (c.english ? " en " : " de ") + field.where);
            vb::LocaleScope locale(c.english ? vb::Locale::english() : vb::Locale::german());
            main.sprache_ = c.english ? 1 : 3;
            exec("DELETE FROM E1");
            for (const char* t : {"E2", "E2_1", "E2_2", "E2_3", "E3", "E4"})
                exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
            commands.discardInput();
            settle();
            boxes.clear();
            mdiEINGABE& f = newForm();
            fill(f, false, QStringLiteral("NEU"));
            if (c.english) { // the fixture writes German numbers
                f.txtB->setText(QStringLiteral("2.5"));
                f.txtEI[0]->setText(QStringLiteral("312.5"));
                grid::GridModel& g = f.msgFLX->model();
                g.setTextMatrix(g.fixedRows(), 1, QStringLiteral("2.5"));
                g.setTextMatrix(g.fixedRows() + 1, 1, QStringLiteral("7.5"));
            }
            QLineEdit* box = field.box(f);
            box->setText(QString::fromUtf8(c.text));
            const int32_t id = commands.saveInput();
            if (c.stored) {
                EXPECT_EQ(id, 1);
                EXPECT_EQ(boxes.boxes().size(), 0u);
                EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1<1e-6 AND ID=1").arg(QLatin1String(field.where))), 1);
                continue;
            }
            EXPECT_EQ(id, 0);
            ASSERT_EQ(boxes.boxes().size(), 1u);
            EXPECT_EQ(boxes.boxes()[0].text, c.english ? QStringLiteral("Type of value is not numeric!")
                                                       : QStringLiteral("Eingegeber Wert ist kein gültiges Zahlenformat!"));
            EXPECT_EQ(box->text(), QString::fromUtf8(c.text));
            EXPECT_EQ(f.SSTab->currentIndex(), 1);
            EXPECT_EQ(count("SELECT COUNT(*) FROM E1"), 0);
            EXPECT_EQ(commands.form(), &f);
        }
    }
}

TEST_F(FormTest, RemovingEveryPointDeletesTheSetsPoints)
{
    cnn->executeScript(QString::fromUtf8(kTwoSets));
    main.auswahlAnswers = {true};
    commands.mnuOEFFNEN_Click();
    ASSERT_NE(commands.form(), nullptr);
    mdiEINGABE& f = *commands.form();
    f.FLX().ZEILEENTFERNEN();
    EXPECT_FALSE(f.msgFLX->model().enabled());
    boxes.answer(vb::vbYes); // the identifier exists: overwrite it
    EXPECT_EQ(commands.saveInput(), 3);
    EXPECT_EQ(boxes.unanswered(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM E3 WHERE ID=3"), 0);
}

TEST_F(FormTest, DiscardingClosesWithoutSaving)
{
    const QStringList before = dump();
    mdiEINGABE& f = newForm();
    fill(f, false);
    QPointer<mdiEINGABE> p(&f);
    main.panelClick(9);
    EXPECT_EQ(commands.form(), nullptr);
    settle();
    EXPECT_TRUE(p.isNull());
    EXPECT_EQ(dump(), before);
    EXPECT_FALSE(main.visible[8]);
    EXPECT_TRUE(main.menusEnabled);
    EXPECT_FALSE(main.changed);
    // New showed "-"; the status bar names the active sets again.
    EXPECT_EQ(main.panelTexts[6], QStringLiteral("-"));
    EXPECT_EQ(main.statusRefreshes, 1);
    // A forwarded Ctrl+S without a form does nothing.
    EXPECT_EQ(commands.saveInput(), 0);
}

TEST_F(FormTest, OpeningAPlateShowsItWithItsMethodFixed)
{
    cnn->executeScript(QString::fromUtf8(kTwoSets));
    main.auswahlAnswers = {true};
    commands.mnuOEFFNEN_Click();
    ASSERT_NE(commands.form(), nullptr);
    mdiEINGABE& f = *commands.form();
    EXPECT_FALSE(f.newSet());
    EXPECT_FALSE(f.cboBVERF->isEnabled());
    EXPECT_EQ(f.cboBVERF->currentIndex(), 1);
    EXPECT_EQ(f.msgFLX->model().cols(), 6);
    for (QWidget* w : f.fraBVERF1)
        EXPECT_FALSE(w->isHidden());
    EXPECT_EQ(f.txtKEN->text(), QStringLiteral("P1"));
    EXPECT_EQ(f.txtKOM->text(), QStringLiteral("Platte"));
    EXPECT_EQ(f.txtIT[1]->text(), QStringLiteral("12"));
    EXPECT_EQ(f.txtKM[3]->text(), QStringLiteral("33"));
    EXPECT_EQ(f.txtMN[1]->text(), QStringLiteral("8"));
    grid::GridModel& g = f.msgFLX->model();
    EXPECT_EQ(g.rows(), g.fixedRows() + 1);
    EXPECT_EQ(g.textMatrix(g.fixedRows(), 2), QStringLiteral("3"));
    EXPECT_EQ(g.textMatrix(g.fixedRows(), 5), QStringLiteral("2"));
    EXPECT_TRUE(main.visible[8]);
    EXPECT_FALSE(main.menusEnabled);
    EXPECT_EQ(main.statusRefreshes, 1);
    EXPECT_EQ(boxes.boxes().size(), 0u);
}

TEST_F(FormTest, OpenNeedsExactlyOneActiveSet)
{
    struct Case {
        const char* name;
        int sprache;
        const char* sql;
        const char* message;
    } cases[] = {
        {"none", 3, "UPDATE E1 SET AKT=0", "Es gibt keinen aktuellen Datensatz!"},
        {"two", 3, "UPDATE E1 SET AKT=1", "Es kann nur ein aktueller Datensatz geöffnet werden!"},
        {"none", 1, "UPDATE E1 SET AKT=0", "There is no selected file!"},
        {"two", 1, "UPDATE E1 SET AKT=1", "Only one file can be opened!"},
    };
    cnn->executeScript(QString::fromUtf8(kTwoSets));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main.sprache_ = c.sprache;
        exec(QString::fromLatin1(c.sql));
        boxes.clear();
        main.auswahlShown = 0;
        main.statusRefreshes = 0;
        // OK brings the dialog back; Cancel there ends.
        main.auswahlAnswers = {true, true};
        boxes.answer(vb::vbOK);
        boxes.answer(vb::vbCancel);
        commands.mnuOEFFNEN_Click();
        EXPECT_EQ(main.auswahlShown, 2);
        ASSERT_EQ(boxes.boxes().size(), 2u);
        EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.boxes()[0].style, vb::vbOKCancel | vb::vbExclamation);
        EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("&Öffnen"));
        EXPECT_EQ(commands.form(), nullptr);
        // The confirmed dialog wrote the active flags: the status bar names them.
        EXPECT_EQ(main.statusRefreshes, 1);
    }
    // A cancelled dialog ends at once, with the flags as they were.
    boxes.clear();
    main.statusRefreshes = 0;
    main.auswahlAnswers.clear();
    commands.mnuOEFFNEN_Click();
    EXPECT_EQ(boxes.boxes().size(), 0u);
    EXPECT_EQ(commands.form(), nullptr);
    EXPECT_EQ(main.statusRefreshes, 0);
}

TEST_F(FormTest, SetWithoutMethodOpensAsABeam)
{
    exec("INSERT INTO E1 (ID,KEN,AKT) VALUES (2,'X',1)");
    exec("INSERT INTO E2 (ID,L) VALUES (2,7)");
    main.auswahlAnswers = {true};
    commands.mnuOEFFNEN_Click();
    ASSERT_NE(commands.form(), nullptr);
    mdiEINGABE& f = *commands.form();
    EXPECT_EQ(f.cboBVERF->currentIndex(), 0);
    EXPECT_EQ(f.msgFLX->model().cols(), 4);
    EXPECT_EQ(f.txtL->text(), QStringLiteral("7"));
    EXPECT_EQ(f.txtB->text(), QStringLiteral("1")); // missing value: the default
}

TEST_F(FormTest, SetStoredWithoutMethodGetsOneOnceAndCanBeSaved)
{
    exec("INSERT INTO E1 (ID,KEN,AKT) VALUES (2,'X',1)");
    exec("INSERT INTO E2 (ID,BVERF,L) VALUES (2,-1,7)");
    main.auswahlAnswers = {true};
    commands.mnuOEFFNEN_Click();
    ASSERT_NE(commands.form(), nullptr);
    mdiEINGABE& f = *commands.form();
    EXPECT_EQ(f.cboBVERF->currentIndex(), -1);
    EXPECT_TRUE(f.cboBVERF->isEnabled());
    f.cboBVERF->setCurrentIndex(0);
    EXPECT_FALSE(f.cboBVERF->isEnabled()); // chosen once, then fixed as for every opened set
    EXPECT_EQ(f.msgFLX->model().cols(), 4);
    f.txtEI[0]->setText(QStringLiteral("100")); // none was stored, and a save needs one
    boxes.answer(vb::vbYes); // the identifier exists: overwrite it
    EXPECT_EQ(commands.saveInput(), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT BVERF, L FROM E2 WHERE ID=2")), QStringList{"0|7"});
}

TEST_F(FormTest, NewSaveOpenRoundTrip)
{
    for (bool plate : {false, true}) {
        SCOPED_TRACE(plate);
        mdiEINGABE& f = newForm();
        fill(f, plate, plate ? QStringLiteral("RT-P") : QStringLiteral("RT-B"));
        std::vector<QLineEdit*> fields{f.txtKEN, f.txtKOM, f.txtL, f.txtB};
        for (int i = 0; i < 4; ++i) {
            fields.push_back(f.txtKM[size_t(i)]);
            fields.push_back(f.txtP[size_t(i)]);
        }
        for (int k = 0; k < 2; ++k)
            for (auto* t : {f.txtEI[size_t(k)], f.txtIT[size_t(k)], f.txtQ0[size_t(k)], f.txtM0[size_t(k)],
                            f.txtQN[size_t(k)], f.txtMN[size_t(k)]})
                fields.push_back(t);
        const size_t saved = plate ? fields.size() : 0;
        QStringList texts;
        for (size_t i = 0; i < fields.size(); ++i)
            texts << fields[i]->text();
        grid::GridModel& g = f.msgFLX->model();
        QStringList cells;
        for (int r = g.fixedRows(); r < g.rows(); ++r)
            for (int c = 0; c < g.cols(); ++c)
                cells << g.textMatrix(r, c);
        const int cols = g.cols();
        const int32_t id = commands.saveInput();
        ASSERT_GT(id, 0);
        settle();

        main.auswahlAnswers = {true};
        commands.mnuOEFFNEN_Click();
        ASSERT_NE(commands.form(), nullptr);
        mdiEINGABE& o = *commands.form();
        std::vector<QLineEdit*> again{o.txtKEN, o.txtKOM, o.txtL, o.txtB};
        for (int i = 0; i < 4; ++i) {
            again.push_back(o.txtKM[size_t(i)]);
            again.push_back(o.txtP[size_t(i)]);
        }
        for (int k = 0; k < 2; ++k)
            for (auto* t : {o.txtEI[size_t(k)], o.txtIT[size_t(k)], o.txtQ0[size_t(k)], o.txtM0[size_t(k)],
                            o.txtQN[size_t(k)], o.txtMN[size_t(k)]})
                again.push_back(t);
        // A beam keeps only the first direction and the two ends.
        const std::vector<size_t> beamFields{0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15, 16, 17};
        for (size_t i = 0; i < again.size(); ++i) {
            if (!saved && std::find(beamFields.begin(), beamFields.end(), i) == beamFields.end())
                continue;
            EXPECT_EQ(again[i]->text(), texts[int(i)]) << i;
        }
        grid::GridModel& h = o.msgFLX->model();
        ASSERT_EQ(h.cols(), cols);
        QStringList back;
        for (int r = h.fixedRows(); r < h.rows(); ++r)
            for (int c = 0; c < h.cols(); ++c)
                back << h.textMatrix(r, c);
        EXPECT_EQ(back, cells);
        commands.discardInput();
        settle();
    }
}

namespace {

// Suites whose name ends in OnDisplay run on the X server of DISPLAY when there is one.
class FormOnDisplay : public FormTest {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
            EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        }
        FormTest::SetUp();
    }

    // Lets deferred focus changes run as well.
    static void settleAll()
    {
        for (int i = 0; i < 5; ++i) {
            settle();
            QThread::msleep(10);
        }
    }

    // Types key k into the widget that has the focus in the form's window.
    static void type(mdiEINGABE& f, int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = QString())
    {
        QWidget* to = f.window()->focusWidget();
        ASSERT_TRUE(to);
        testsupport::key(to, k, m, text);
        settleAll();
    }
};

} // namespace

// As a user does it: Ctrl+S in a length field with a load beyond the beam's end; the box,
// and the keyboard is on that load's x in the grid, where typing a new x and Enter mend it;
// Ctrl+S again saves.
TEST_F(FormOnDisplay, CtrlSWithALoadBeyondTheEndLeavesTheKeyboardOnItsX)
{
    mdiEINGABE& f = newForm();
    fill(f, false, QStringLiteral("NEU"));
    grid::GridModel& g = f.msgFLX->model();
    const int r0 = g.fixedRows();
    g.setTextMatrix(r0 + 1, 1, QStringLiteral("12"));
    testsupport::activate(*f.window());
    f.txtL->setFocus(Qt::OtherFocusReason);
    settleAll();

    boxes.answer(vb::vbOK);
    type(f, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Einzellast Nr. 1 liegt außerhalb des Balkens (x = 12 m, L = 10 m)!"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM E1"), 0);
    EXPECT_EQ(f.SSTab->currentIndex(), 1);
    EXPECT_EQ(f.window()->focusWidget(), f.msgFLX);
    EXPECT_EQ(g.row(), r0 + 1);
    EXPECT_EQ(g.col(), 1);
    f.grab().save(QStringLiteral(TARNO_ARTIFACTS_DIR "/input_form_load_off_the_strip.png"));

    type(f, Qt::Key_8, Qt::NoModifier, QStringLiteral("8"));
    type(f, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(g.textMatrix(r0 + 1, 1), QStringLiteral("8,00")); // in the column's format
    boxes.clear();
    type(f, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(boxes.boxes().size(), 0u);
    EXPECT_EQ(rows("SELECT I1,X FROM E3 ORDER BY I1"), (QStringList{"0|2,5", "1|8"}));
}

// As a user does it: Ctrl+S on the loads' tab with a beam of stiffness 0 under a point moment;
// the box, and the keyboard is in the stiffness field on the first tab, where typing a
// stiffness mends it; Ctrl+S again saves.
TEST_F(FormOnDisplay, CtrlSWithAMomentOnAStripWithoutStiffnessLeavesTheKeyboardInItsStiffness)
{
    mdiEINGABE& f = newForm();
    fill(f, false, QStringLiteral("NEU"));
    for (QLineEdit* t : {f.txtQ0[0], f.txtM0[0], f.txtQN[0], f.txtMN[0]})
        t->setText(QStringLiteral("0"));
    grid::GridModel& g = f.msgFLX->model();
    const int r0 = g.fixedRows();
    g.setTextMatrix(r0, 3, QStringLiteral("0"));
    f.txtEI[0]->setText(QStringLiteral("0"));
    f.SSTab->setCurrentIndex(1);
    testsupport::activate(*f.window());
    f.txtP[0]->setFocus(Qt::OtherFocusReason);
    settleAll();

    boxes.answer(vb::vbOK);
    type(f, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text,
              QStringLiteral("Biegesteifigkeit EI = 0 kann kein Moment tragen: Einzellast Nr. 1 mit Mx = 5!"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM E1"), 0);
    EXPECT_EQ(f.SSTab->currentIndex(), 0);
    EXPECT_EQ(f.window()->focusWidget(), f.txtEI[0]);
    f.grab().save(QStringLiteral(TARNO_ARTIFACTS_DIR "/input_form_moment_without_stiffness.png"));

    f.txtEI[0]->selectAll();
    type(f, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    boxes.clear();
    type(f, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(boxes.boxes().size(), 0u);
    EXPECT_EQ(rows("SELECT K,EI FROM E2_1"), QStringList{"0|5"});
}

// The loads as saved are drawn at scales taken from them, as on a first drawing: a beam's
// largest distributed load and bedding 15 mm, point and edge load 20 mm; a plate's 10 mm.
// A scale the view options stored is replaced by the next save.
TEST_F(FormTest, SavingTakesTheLoadScalesFromTheSavedLoads)
{
    const struct {
        bool plate;
        float KMAL, SPMP, BM, RM;
    } cases[] = {
        {false, 20.0f / 300, 15.0f / 51, 15.0f / 21, 20.0f / 3},
        {true, 10.0f / 300, 10.0f / 53, 10.0f / 23, 10.0f / 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plate ? "plate" : "beam");
        cnn->executeScript(QStringLiteral("DELETE FROM E1; DELETE FROM E4;"));
        for (int save = 0; save < 2; ++save) {
            mdiEINGABE& f = newForm();
            fill(f, c.plate, QStringLiteral("S"));
            if (!c.plate)
                f.txtEI[1]->clear();
            if (save == 1) {
                // As the view options store them, after the first save.
                exec(QStringLiteral("UPDATE E4 SET KMAL=5, SPMP=5, BM=5, RM=5"));
                boxes.answer(vb::vbYes); // overwrite S
            }
            ASSERT_EQ(commands.saveInput(), 1);
            const auto scale = [&](const char* column) {
                return rows(QStringLiteral("SELECT %1 FROM E4 WHERE ID=1").arg(QLatin1String(column)));
            };
            const auto shown = [](float v) { return QStringList{vb::CStr(vb::Variant(v))}; };
            EXPECT_EQ(scale("KMAL"), shown(c.KMAL)) << save;
            EXPECT_EQ(scale("SPMP"), shown(c.SPMP)) << save;
            EXPECT_EQ(scale("BM"), shown(c.BM)) << save;
            EXPECT_EQ(scale("RM"), shown(c.RM)) << save;
        }
    }
}
