// The diagram options dialog on result pages of a computed beam and plate: what it shows
// when it opens, what OK stores and redraws, and the cases where it keeps what is stored.
#include "fixture.h"
#include "pages/result/frmkontext11.h"
#include "pages/result/mdiseite1.h"
#include "platform/vb/messages.h"
#include "platform/vb/locale.h"
#include "platform/vb/runtime.h"
#include "support/qstring_print.h"
#include "support/othernotation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace pages::result;
using namespace resultpage::testing;

// Fixture of these tests: the inherited HostedProject gives each one a fresh temporary database,
// scripted boxes and a recording host. A test first computes and loads a page, then changes stored
// rows, then opens the dialog, which reads them in Form_Load, and finally calls the button
// handlers directly and compares rows, boxes and the redrawn list. The dialog gets a raw pointer
// to the page and its redraw hook captures the fixture, so the tests declare the page before the
// dialog and let the dialog go first.
class DiagramOptions : public ::testing::Test, protected HostedProject {
protected:

    // EXPECT instead of ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns the page. A failed computation is reported, but the page is still
    // loaded.
    std::unique_ptr<mdiSEITE1> loadBeam()
    {
        addBeam(*c, 1, Beam{});
        EXPECT_TRUE(computeActive(*c));
        return load();
    }
    // Uses ID 1 just as loadBeam does, so a test calls one of the two. A test that needs both sets
    // adds the second under another ID, as the limits test does.
    std::unique_ptr<mdiSEITE1> loadPlate(const Plate& p = Plate{})
    {
        addPlate(*c, 1, p);
        EXPECT_TRUE(computeActive(*c));
        return load();
    }
    // Builds a new page object on the same host and database. Called again later in a test, it
    // shows whether stored options survive a complete reload.
    std::unique_ptr<mdiSEITE1> load()
    {
        auto page = std::make_unique<mdiSEITE1>(host);
        page->Form_Load();
        page->resize(1600, 1000);
        return page;
    }
    // The dialog loaded for picture n; its redraws are recorded before they run (draw
    // false: only recorded, so that the rows hold what OK wrote).
    std::unique_ptr<frmKONTEXT11> open(mdiSEITE1& page, int n, int sprache = 3, bool draw = true)
    {
        // The dialog is loaded through this hook: the init capture copies the dialog's own
        // callback before the assignment replaces it, so real still draws and does not call the
        // hook again.
        auto d = std::make_unique<frmKONTEXT11>(n, sprache, c, &page);
        d->redraw = [this, draw, real = d->redraw](int p) {
            redrawn.push_back(p);
            if (draw)
                real(p);
        };
        // Called after the hook is in place, so that a redraw started by loading would be recorded
        // too.
        d->Form_Load();
        return d;
    }
    // Filters by picture only, not by ID, and takes the first row. That is enough while one input
    // set has rows in G0; with two sets the query needs the ID as well. Gives -999 when there is
    // no row or the value is null.
    float g0(int n, const char* column)
    {
        return value(QStringLiteral("SELECT %1 FROM G0 WHERE IDOBJEKT = %2").arg(QLatin1String(column)).arg(n));
    }
    // Inserts the assignments as SQL text, with a decimal point whatever the locale. An UPDATE
    // creates no row, so the page must have been loaded before, and without an ID it changes the
    // picture's row in all input sets.
    void setG0(int n, const QString& assignments)
    {
        c->execute(QStringLiteral("UPDATE G0 SET %1 WHERE IDOBJEKT = %2").arg(assignments).arg(n));
    }
    // Takes the entry by its exact text. The ASSERT leaves only this helper: with a missing entry
    // the test is marked failed but runs on with the old selection.
    static void choose(QComboBox* box, const QString& entry)
    {
        const int i = box->findText(entry);
        ASSERT_GE(i, 0) << entry.toStdString();
        box->setCurrentIndex(i);
    }

    // German notation for the length of a test, so that numbers are typed and shown with a decimal
    // comma. Tests of the English notation lay a second scope over this one, which ends first.
    vb::LocaleScope locale{vb::Locale::german()};
    std::vector<int> redrawn;
};

// The lists show a minimum and a range, while G0 stores a minimum and a maximum, so the expected
// range is the difference of the two.
TEST_F(DiagramOptions, BeamDialogShowsTheClickedDiagramsRow)
{
    auto page = loadBeam();
    // Range shown: 300 - (-200) = 500 in y and 40 - 0 = 40 in x.
    setG0(14, QStringLiteral("XMIN = 0, XMAX = 40, YMIN = -200, YMAX = 300"));
    // The range 45 has no entry in the x list, so the list stays without a selection and its text
    // is empty.
    setG0(12, QStringLiteral("XMIN = 0, XMAX = 45, YMIN = 0, YMAX = 10000000"));
    // 8e15 - (-2e15) = 1e16, which the list writes as 1E+16; large entries have to be found in
    // that spelling.
    setG0(15, QStringLiteral("XMIN = 0, XMAX = 10, YMIN = -2e15, YMAX = 8e15"));
    struct Case {
        int picture;
        int yBounds, yRanges;
        const char *xmin, *xdiff, *ymin, *ydiff; // "" : no selection
    } cases[] = {
        {14, 233, 122, "0", "40", "-200", "500"},
        {12, 225, 85, "0", "", "0", "10000000"},
        {15, 233, 122, "0", "10", "-2E+15", "1E+16"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.picture);
        auto d = open(*page, k.picture);
        EXPECT_EQ(d->IDOBJEKT, k.picture);
        // The x lists have the same length for all three pictures; the y lists depend on the
        // picture, hence their counts in the table.
        EXPECT_EQ(d->cboXMIN->count(), 38);
        EXPECT_EQ(d->cboXDIFF->count(), 37);
        EXPECT_EQ(d->cboYMIN->count(), k.yBounds);
        EXPECT_EQ(d->cboYDIFF->count(), k.yRanges);
        EXPECT_EQ(d->cboXMIN->currentText(), QString::fromLatin1(k.xmin));
        EXPECT_EQ(d->cboXDIFF->currentText(), QString::fromLatin1(k.xdiff));
        EXPECT_EQ(d->cboYMIN->currentText(), QString::fromLatin1(k.ymin));
        EXPECT_EQ(d->cboYDIFF->currentText(), QString::fromLatin1(k.ydiff));
        // A beam: scales and view tabs unusable, no plate frames.
        EXPECT_EQ(d->SSTab->currentIndex(), 1);
        EXPECT_FALSE(d->SSTab->isTabEnabled(0));
        EXPECT_FALSE(d->SSTab->isTabEnabled(3));
        EXPECT_TRUE(d->SSTab->isTabEnabled(2));
        // isHidden asks whether the frame itself was hidden. isVisible would be false here for all
        // widgets, since the dialog is never shown.
        EXPECT_TRUE(d->fraREITER1[0]->isHidden());
        EXPECT_TRUE(d->fraREITER1[1]->isHidden());
        EXPECT_TRUE(d->fraREITER2->isHidden());
    }
    EXPECT_EQ(boxList(), QString());
}

TEST_F(DiagramOptions, BeamOkSharesTheXRangeAndGivesTheYRangeToTheClickedDiagram)
{
    auto page = loadBeam();
    // Read before OK, to prove afterwards that picture 11 keeps its own y range although it takes
    // the x range.
    const float y11[] = {g0(11, "YMIN"), g0(11, "YMAX")};
    // Both switches start opposite to what is ticked below. BOA2 must therefore change from 0 to
    // 1, and a wrongly stored BO3 would show as 0.
    c->execute(QStringLiteral("UPDATE E4 SET BO3 = 1"));
    c->execute(QStringLiteral("UPDATE A1 SET BOA2 = 0"));
    // Without drawing, so that the rows compared below are what OK wrote and not what a redraw
    // made of them.
    auto d = open(*page, 14, 3, false);
    // The maximum is stored as minimum plus range: 2 + 20 = 22 in x, and -100 + 400 = 300 in y
    // below.
    choose(d->cboXMIN, QStringLiteral("2"));
    choose(d->cboXDIFF, QStringLiteral("20"));
    choose(d->cboYMIN, QStringLiteral("-100"));
    choose(d->cboYDIFF, QStringLiteral("400"));
    d->chkBOA2->setChecked(true);
    d->chkBO3->setChecked(false);
    d->cmdOK_Click();

    EXPECT_EQ(d->result(), QDialog::Accepted);
    for (int n : {11, 12, 14, 15}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(g0(n, "MX"), 0.0f);
        EXPECT_EQ(g0(n, "MY"), 0.0f);
        EXPECT_EQ(g0(n, "XMIN"), 2.0f);
        EXPECT_EQ(g0(n, "XMAX"), 22.0f);
    }
    EXPECT_EQ(g0(14, "YMIN"), -100.0f);
    EXPECT_EQ(g0(14, "YMAX"), 300.0f);
    EXPECT_EQ(g0(11, "YMIN"), y11[0]);
    EXPECT_EQ(g0(11, "YMAX"), y11[1]);
    EXPECT_EQ(value(QStringLiteral("SELECT BOA2 FROM A1")), 1.0f);
    EXPECT_EQ(value(QStringLiteral("SELECT BO3 FROM E4")), 1.0f); // a beam stores no E4 switch
    // One click on OK redraws all four beam pictures once, in ascending order, since the shared x
    // range concerns each of them.
    EXPECT_EQ(redrawn, (std::vector<int>{11, 12, 14, 15}));
    EXPECT_EQ(boxList(), QString());

    // Drawn again, the diagrams keep the chosen x range and picture 11 takes the symbols
    // switch that pictures 12 and 15 draw from.
    page->BILD11();
    page->BILD12();
    page->BILD14();
    page->BILD15();
    EXPECT_EQ(page->fields().BOA2, 1);
    for (int n : {11, 12, 14, 15}) {
        EXPECT_EQ(g0(n, "XMIN"), 2.0f);
        EXPECT_EQ(g0(n, "XMAX"), 22.0f);
    }
    EXPECT_EQ(boxList(), QString());
}

// A bound and its range count only as a pair: when either list has no selection, the stored
// minimum and maximum both stay, for the clicked picture and for the others.
TEST_F(DiagramOptions, BeamListWithoutSelectionKeepsTheStoredBounds)
{
    auto page = loadBeam();
    // The range 45 is not in the list, so the x range opens without a selection, without a box.
    setG0(11, QStringLiteral("XMIN = 0, XMAX = 45"));
    // Bounds unlike those of picture 11, so that an x minimum spread without its range would show
    // up as 0 instead of 4.
    setG0(15, QStringLiteral("XMIN = 4, XMAX = 14, YMIN = -333, YMAX = 333"));
    auto d = open(*page, 11, 3, false);
    EXPECT_EQ(d->cboXDIFF->currentIndex(), -1);
    choose(d->cboYMIN, QStringLiteral("-50"));
    // The minimum -50 is chosen but its range is taken away, so -50 must not reach the row.
    d->cboYDIFF->setCurrentIndex(-1);
    d->cmdOK_Click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(g0(11, "XMAX"), 45.0f);
    EXPECT_EQ(g0(15, "XMIN"), 4.0f); // not the clicked diagram's minimum spread to the others
    EXPECT_EQ(g0(15, "XMAX"), 14.0f);
    EXPECT_EQ(g0(15, "MX"), 0.0f);
    // Compared with the dialog's own YMIN field; the next check makes sure that the refused -50
    // did not get there either.
    EXPECT_EQ(g0(11, "YMIN"), d->YMIN);
    EXPECT_NE(g0(11, "YMIN"), -50.0f);
    EXPECT_EQ(boxList(), QString());
}

// A choice in a list touches neither the database nor the page before OK. Drawing is left on here,
// yet the hook would record a redraw first.
TEST_F(DiagramOptions, AbbrechenStoresAndRedrawsNothing)
{
    auto page = loadBeam();
    const float xmax = g0(12, "XMAX");
    auto d = open(*page, 12);
    choose(d->cboXDIFF, QStringLiteral("80"));
    d->cmdABBRECHEN_Click();
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(g0(12, "XMAX"), xmax);
    EXPECT_TRUE(redrawn.empty());
}

TEST_F(DiagramOptions, PlateDialogShowsQuantityZRangesStripsAndScales)
{
    Plate p;
    // Few strips, to make the strip lists short enough to check: with ITX = 4 the list has the
    // five entries 0 to 4, so an entry's index equals its number.
    p.ITX = 4;
    p.ITY = 3;
    auto page = loadPlate(p);
    // The z range is 37.5 - (-12.5) = 50, which the list has. For the minimum -12.5 the list
    // selects -10: a z minimum may be shown by a nearby entry.
    setG0(11, QStringLiteral("ZMIN = -12.5, ZMAX = 37.5, MX = 1.6, OX = 30, OZ = -90"));
    c->execute(QStringLiteral("UPDATE A1 SET BOA1 = 2, BOA4 = 1, ITX = 3, ITY = 2"));
    // The scale fields show 10 divided by the stored factor: 10 / 3 gives 3,333, rounded to three
    // decimals, and 10 / 0.5 gives 20.
    c->execute(QStringLiteral("UPDATE E4 SET KMAL = 3, SPMP = 0.5"));
    auto d = open(*page, 11);
    EXPECT_EQ(boxList(), QString());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(d->SSTab->isTabEnabled(i));
    EXPECT_FALSE(d->fraREITER1[0]->isHidden());
    EXPECT_FALSE(d->fraREITER1[1]->isHidden()); // "Vorgaben" stored
    EXPECT_FALSE(d->fraREITER2->isHidden());
    EXPECT_TRUE(d->optBOA1[2]->isChecked());
    EXPECT_TRUE(d->optBOA4[1]->isChecked());
    EXPECT_EQ(d->cboZMIN->count(), 122);
    EXPECT_EQ(d->cboZDIFF->currentText(), QStringLiteral("50"));
    EXPECT_EQ(d->cboZMIN->currentText(), QStringLiteral("-10"));
    EXPECT_EQ(d->cboYMIN->count(), 38); // a plate's y takes the x lists
    EXPECT_EQ(d->cboITX->count(), 5);
    EXPECT_EQ(d->cboITX->itemText(4), QStringLiteral("4"));
    EXPECT_EQ(d->cboITX->currentIndex(), 3);
    EXPECT_EQ(d->cboITY->currentIndex(), 2);
    EXPECT_EQ(d->txtKM->text(), QStringLiteral("3,333"));
    EXPECT_EQ(d->txtSPMP->text(), QStringLiteral("20"));
    EXPECT_EQ(d->txtMX->text(), QStringLiteral("1,6"));
    EXPECT_EQ(d->txtOZ->text(), QStringLiteral("-90"));

    // Another quantity refills the z lists from the stored bounds and goes back to "automatisch".
    d->optBOA1[5]->setChecked(true);
    // 131 entries instead of the 122 of quantity 2: the z lists belong to the quantity, while the
    // selected range 50 is found again in the new list.
    EXPECT_EQ(d->cboZMIN->count(), 131);
    EXPECT_EQ(d->cboZDIFF->currentText(), QStringLiteral("50"));
    EXPECT_TRUE(d->optBOA4[0]->isChecked());
    EXPECT_TRUE(d->fraREITER1[1]->isHidden());
    d->optBOA4[1]->setChecked(true);
    EXPECT_FALSE(d->fraREITER1[1]->isHidden());

    // The first dialog stays open under the German texts it already has; only the second is loaded
    // under the English scope, with language number 1.
    vb::LocaleScope english(vb::Locale::english());
    auto e = open(*page, 11, 1);
    EXPECT_EQ(e->txtKM->text(), QStringLiteral("3.333"));
}

TEST_F(DiagramOptions, PlateOkStoresViewOptionsScalesAndRedrawsTheViewBeforeItsLegend)
{
    auto page = loadPlate();
    // Factors whose field text is rounded: 10 / 0.7 is shown as 14,286, and 10 / 14.286 would come
    // back as about 0.69998.
    c->execute(QStringLiteral("UPDATE E4 SET KMAL = 0.123, SPMP = 0.7, BM = 0.25, BO0 = 1"));
    // Read back instead of comparing with 0.7, so that the check below is exact whatever precision
    // the column has.
    const float spmp = value(QStringLiteral("SELECT SPMP FROM E4"));
    auto d = open(*page, 11);
    d->optBOA1[4]->setChecked(true);
    // Has to follow the choice of the quantity, which switches back to "automatisch" and refills
    // the z lists. Chosen earlier, this option and the z range below would be lost.
    d->optBOA4[1]->setChecked(true);
    choose(d->cboZMIN, QStringLiteral("-100"));
    choose(d->cboZDIFF, QStringLiteral("300"));
    choose(d->cboXMIN, QStringLiteral("0"));
    choose(d->cboXDIFF, QStringLiteral("10"));
    d->txtRL->setText(QStringLiteral("12"));
    d->txtMX->setText(QStringLiteral("2"));
    // The blanks around the number are accepted and 45 is stored.
    d->txtOX->setText(QStringLiteral(" 45 "));
    d->chkBO0->setChecked(false);
    d->chkBOA3->setChecked(true);
    // The index is the stored strip number, here 2, because the list begins with 0.
    d->cboITX->setCurrentIndex(2);
    d->cboITY->setCurrentIndex(3);
    // Stored as 10 / 20 = 0.5.
    d->txtKM->setText(QStringLiteral("20"));
    d->txtBM->setText(QStringLiteral("0"));
    boxes.answer(vb::vbOK); // the division by 0 of the bedding scale
    d->cmdOK_Click();

    EXPECT_EQ(d->result(), QDialog::Accepted);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Kontextmenü Diagramm"));
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Fehler:11\r\n")));
    EXPECT_EQ(g0(11, "ZMIN"), -100.0f);
    // Minimum plus range: -100 + 300 = 200.
    EXPECT_EQ(g0(11, "ZMAX"), 200.0f);
    EXPECT_EQ(g0(11, "XMIN"), 0.0f);
    EXPECT_EQ(g0(11, "XMAX"), 10.0f);
    EXPECT_EQ(g0(11, "RL"), 12.0f);
    EXPECT_EQ(g0(11, "MX"), 2.0f);
    EXPECT_EQ(g0(11, "OX"), 45.0f);
    EXPECT_EQ(value(QStringLiteral("SELECT BO0 FROM E4")), 0.0f);
    EXPECT_EQ(value(QStringLiteral("SELECT BOA1 FROM A1")), 4.0f);
    EXPECT_EQ(value(QStringLiteral("SELECT BOA3 FROM A1")), 1.0f);
    EXPECT_EQ(value(QStringLiteral("SELECT BOA4 FROM A1")), 1.0f);
    EXPECT_EQ(value(QStringLiteral("SELECT ITX FROM A1")), 2.0f);
    EXPECT_EQ(value(QStringLiteral("SELECT ITY FROM A1")), 3.0f);
    EXPECT_EQ(value(QStringLiteral("SELECT KMAL FROM E4")), 0.5f);
    EXPECT_EQ(value(QStringLiteral("SELECT SPMP FROM E4")), spmp); // untouched field: no rounding drift
    EXPECT_EQ(value(QStringLiteral("SELECT BM FROM E4")), 0.25f);  // 0 entered: kept
    // A plate redraws only the view and its legend, not pictures 14 and 15 as a beam does.
    EXPECT_EQ(redrawn, (std::vector<int>{11, 12}));
    EXPECT_EQ(page->fields().BOA1, 4);
    EXPECT_EQ(page->fields().KMAL, 0.5f); // picture 11 read the scales the legend draws from
}

// Two kinds of failure: a refused view field stops OK before anything is written, while a scale
// that cannot be converted is reported and OK finishes, leaving that column alone.
TEST_F(DiagramOptions, PlateOkKeepsWhatCannotBeStored)
{
    auto page = loadPlate();
    // Values that can be told from an empty or zero result, to prove that emptied fields and lists
    // without a selection write nothing.
    setG0(11, QStringLiteral("MY = 1.2, OY = 155"));
    c->execute(QStringLiteral("UPDATE A1 SET ITX = 3, ITY = 2, BOA3 = 0"));
    c->execute(QStringLiteral("UPDATE E4 SET SPMP = 0.7"));
    // Each edit runs on a newly loaded dialog. Neither case changes the compared columns, so the
    // second starts from the same stored values as the first.
    struct Case {
        const char* name;
        std::function<void(frmKONTEXT11&)> edit;
        int boxesShown;
        bool closes;
    } cases[] = {
        {"refused angle: nothing stored, the field keeps the focus",
         [](frmKONTEXT11& d) {
             // Not a whole number, so it is refused. The box ticked on the next line is valid by
             // itself and must still not be stored.
             d.txtOZ->setText(QStringLiteral("-30,5"));
             d.chkBOA3->setChecked(true);
         },
         1, false},
        {"emptied ratio and angle, strip counts without selection, scale emptied",
         [](frmKONTEXT11& d) {
             d.txtMY->setText(QStringLiteral("  "));
             d.txtOY->clear();
             d.cboITX->setCurrentIndex(-1);
             d.cboITY->setCurrentIndex(-1);
             // Of the five emptied inputs only the scale leads to a box, since blanks cannot be
             // converted to a number (error 13); the other four are passed over silently.
             d.txtSPMP->setText(QStringLiteral(" "));
         },
         1, true},
    };
    const float spmp = value(QStringLiteral("SELECT SPMP FROM E4"));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        boxes.clear();
        redrawn.clear();
        auto d = open(*page, 11);
        k.edit(*d);
        // The answer must be queued before OK, because the box is answered during the call. Each
        // case shows exactly one.
        boxes.answer(vb::vbOK);
        d->cmdOK_Click();
        EXPECT_EQ(int(boxes.boxes().size()), k.boxesShown) << boxList().toStdString();
        EXPECT_EQ(d->result() == QDialog::Accepted, k.closes);
        EXPECT_EQ(g0(11, "MY"), 1.2f);
        EXPECT_EQ(g0(11, "OY"), 155.0f);
        EXPECT_EQ(value(QStringLiteral("SELECT ITX FROM A1")), 3.0f);
        EXPECT_EQ(value(QStringLiteral("SELECT ITY FROM A1")), 2.0f);
        EXPECT_EQ(value(QStringLiteral("SELECT SPMP FROM E4")), spmp);
        if (!k.closes) {
            // The title names the refused field, and the dialog has gone from the tab it opened on
            // to the one with that field.
            EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Winkel zur Horizontalen z-Achse"));
            EXPECT_EQ(d->SSTab->currentIndex(), 3);
            EXPECT_EQ(value(QStringLiteral("SELECT BOA3 FROM A1")), 0.0f);
            EXPECT_TRUE(redrawn.empty());
        } else {
            EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Fehler:13\r\n")));
            EXPECT_EQ(redrawn, (std::vector<int>{11, 12}));
        }
    }
}

TEST_F(DiagramOptions, LeavingAViewFieldChecksItAndARefusedValueKeepsTheFocus)
{
    auto page = loadPlate();
    auto d = open(*page, 11);
    d->show();
    // Focus moves only in an active, visible window, and a field takes it only while its tab is in
    // front, hence the change to tab 3 as well.
    QApplication::setActiveWindow(d.get());
    d->SSTab->setCurrentIndex(3);
    // Leaving a field starts its check. The last case leaves with -30, outside the -135 to -45
    // that the limits test uses for this angle, so a check would show a box.
    struct Case {
        QLineEdit* field;
        const char* text;
        QWidget* next;
        const char* message; // nullptr: none, the focus moves on
    } cases[] = {
        {d->txtOZ, "-50,5", d->txtOX, "Eingegeber Wert ist keine ganze Zahl!"},
        {d->txtMX, "0,09", d->txtMY, "Zahlenwert außerhalb der vorgegeben Schranken:\r\nMinimum: 0,1, Maximum: 100"},
        {d->txtOX, " 45 ", d->txtOY, nullptr},
        {d->txtOZ, "-30", d->cmdABBRECHEN, nullptr}, // Abbrechen stores nothing: no check
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        boxes.clear();
        k.field->setFocus(Qt::OtherFocusReason);
        // Lets pending focus events finish, so that the field really has the focus before it is
        // left; the same is needed after the move to the next widget.
        QApplication::processEvents();
        k.field->setText(QString::fromUtf8(k.text));
        k.next->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (!k.message) {
            EXPECT_EQ(boxList(), QString());
            EXPECT_EQ(QApplication::focusWidget(), k.next);
            continue;
        }
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(k.message));
        EXPECT_EQ(QApplication::focusWidget(), k.field);
        EXPECT_EQ(k.field->text(), QString::fromUtf8(k.text)); // the field keeps what was typed
        // The refused field still has the focus. Emptied, it can be left without a box when the
        // next case sets its own field; otherwise that case would count two boxes.
        k.field->clear();
    }
    // The check accepts the blanks and does not rewrite the text.
    EXPECT_EQ(d->txtOX->text(), QStringLiteral(" 45 "));
    d->close();
}

// Every number field reads the user's notation as the input form does: the other notation
// ("1.5" in German, "1,5" in English) is refused with the form's message, titled with the
// field; OK stores nothing, the dialog stays open with the focus in that field on its tab,
// and every field keeps what was typed.
TEST_F(DiagramOptions, EveryNumberFieldRefusesTheOtherNotation)
{
    auto page = loadPlate();
    // Pointers to members name the fields without a dialog, because each round opens a new one and
    // picks its field from it.
    const struct {
        const char* name;
        QLineEdit* frmKONTEXT11::*field;
        int tab;
        const char* title;
    } fields[] = {
        {"txtKM", &frmKONTEXT11::txtKM, 0, "Punklasten"},
        {"txtSPMP", &frmKONTEXT11::txtSPMP, 0, "Verteilte Lasten"},
        {"txtBM", &frmKONTEXT11::txtBM, 0, "Bettungsmoduln"},
        {"txtRL", &frmKONTEXT11::txtRL, 3, "Rand links"},
        {"txtRR", &frmKONTEXT11::txtRR, 3, "Rand rechts"},
        {"txtRO", &frmKONTEXT11::txtRO, 3, "Rand oben"},
        {"txtRU", &frmKONTEXT11::txtRU, 3, "Rand unten"},
        {"txtMX", &frmKONTEXT11::txtMX, 3, "Längenverhältnis LXLY"},
        {"txtMY", &frmKONTEXT11::txtMY, 3, "Längenverhältnis LXLZ"},
        {"txtOX", &frmKONTEXT11::txtOX, 3, "Winkel zur Horizontalen x-Achse"},
        {"txtOY", &frmKONTEXT11::txtOY, 3, "Winkel zur Horizontalen y-Achse"},
        {"txtOZ", &frmKONTEXT11::txtOZ, 3, "Winkel zur Horizontalen z-Achse"},
    };
    const auto& languages = testsupport::kOtherNotations;
    // The stored values behind txtKM and txtRL, the two fields that take turns below as the valid
    // other input.
    const float km = value(QStringLiteral("SELECT KMAL FROM E4")), rl = g0(11, "RL");
    for (const auto& l : languages) {
        // Hides the fixture's German scope for this round of the loop only. The dialog's language
        // number below has to match it: 1 for English, 3 for German.
        vb::LocaleScope locale(l.english ? vb::Locale::english() : vb::Locale::german());
        for (const auto& f : fields) {
            SCOPED_TRACE(std::string(f.name) + (l.english ? ", English" : ", German"));
            boxes.clear();
            redrawn.clear();
            auto d = open(*page, 11, l.english ? 1 : 3);
            d->show();
            QApplication::setActiveWindow(d.get());
            QLineEdit* field = d.get()->*f.field;
            // Another field of the dialog holds a number just typed.
            QLineEdit* other = field == d->txtKM ? d->txtRL : d->txtKM;
            // A valid number next to the refused one: if OK stored fields one by one before
            // checking all of them, KMAL or RL would have changed.
            other->setText(QString::fromLatin1(l.typed));
            field->setText(QString::fromLatin1(l.other));
            d->cmdOK_Click();
            // ASSERT, because the next lines read the first box and would go past the end of an
            // empty list.
            ASSERT_EQ(boxes.boxes().size(), 1u) << boxList().toStdString();
            EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(l.message));
            EXPECT_EQ(boxes.boxes()[0].title, QString::fromUtf8(f.title));
            EXPECT_NE(d->result(), QDialog::Accepted);
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->SSTab->currentIndex(), f.tab);
            EXPECT_EQ(QApplication::focusWidget(), field);
            EXPECT_EQ(field->text(), QString::fromLatin1(l.other));
            EXPECT_EQ(other->text(), QString::fromLatin1(l.typed));
            EXPECT_EQ(value(QStringLiteral("SELECT KMAL FROM E4")), km);
            EXPECT_EQ(g0(11, "RL"), rl);
            EXPECT_TRUE(redrawn.empty());
            d->close();
        }
    }
}

// What the dialog takes at its limits is drawn without a box: on the redraw after OK and
// when the page loads again from what is stored. The ends of every list (a bound at either
// end with the largest range, 0 with the smallest) and the limits of every number field.
TEST_F(DiagramOptions, TheOptionsAtTheirLimitsDrawWithoutABox)
{
    // Which entry of a bound list and of a range list: the first, the last, or the entry 0.
    enum Entry { First, Last, Zero };
    // Relies on the lists being sorted in ascending order, so that the first and last entries are
    // the extremes. The ASSERT ends only the lambda, not the test.
    const auto pick = [](QComboBox* box, Entry e) {
        box->setCurrentIndex(e == First ? 0 : e == Last ? box->count() - 1 : box->findText(QStringLiteral("0")));
        ASSERT_GE(box->currentIndex(), 0);
    };
    // Pairs of bound and range: lowest bound with the largest range, highest bound with the
    // largest range, and 0 with the smallest range.
    const std::pair<Entry, Entry> ends[] = {{First, Last}, {Last, Last}, {Zero, First}};
    {
        SCOPED_TRACE("beam");
        auto page = loadBeam();
        // computeActive leaves BONEU at 1. It is switched off here because the reloads below are
        // to start from the stored options.
        c->execute(QStringLiteral("UPDATE A1 SET BONEU = 0"));
        for (int n : {11, 12, 14, 15})
            for (const auto& [bound, range] : ends) {
                SCOPED_TRACE(testing::Message() << "picture " << n << ", ends " << bound << range);
                auto d = open(*page, n);
                pick(d->cboXMIN, bound);
                pick(d->cboXDIFF, range);
                pick(d->cboYMIN, bound);
                pick(d->cboYDIFF, range);
                // Read before OK and converted from the entry's text in the current locale. The
                // redraw runs this time, so the later comparison also proves that drawing keeps
                // the chosen minimum.
                const float ymin = vb::CSng(vb::Variant(d->cboYMIN->currentText()));
                d->cmdOK_Click();
                EXPECT_EQ(d->result(), QDialog::Accepted);
                EXPECT_EQ(g0(n, "YMIN"), ymin);
                auto again = load();
                EXPECT_EQ(boxList(), QString());
            }
    }
    {
        SCOPED_TRACE("plate");
        // computeActive and the page work on active sets, so the beam is switched off before the
        // plate comes in under ID 2.
        c->execute(QStringLiteral("UPDATE E1 SET AKT = 0"));
        addPlate(*c, 2, Plate{});
        ASSERT_TRUE(computeActive(*c));
        auto page = load();
        c->execute(QStringLiteral("UPDATE A1 SET BONEU = 0"));
        // The view's margins leave 10 mm of its 185 x 125 mm, or none is taken.
        const struct {
            // The first row of limits takes no margins. In the second, 185 - 2 × 87.5 = 10 mm
            // remain in width and 125 - 2 × 57.5 = 10 mm in height.
            const char *margin, *across, *ratio, *angle, *z;
        } limits[] = {
            {"0", "0", "0,1", "-180", "-135"},
            {"87,5", "57,5", "100", "180", "-45"},
        };
        for (const auto& k : limits)
            for (const auto& [bound, range] : ends) {
                SCOPED_TRACE(testing::Message() << "margins " << k.margin << ", ends " << bound << range);
                auto d = open(*page, 11);
                // Quantity first, then the fixed range, then the lists: choosing the quantity
                // resets the option and refills the z lists.
                d->optBOA1[5]->setChecked(true);
                d->optBOA4[1]->setChecked(true);
                for (QComboBox* b : {d->cboXMIN, d->cboYMIN, d->cboZMIN})
                    pick(b, bound);
                for (QComboBox* r : {d->cboXDIFF, d->cboYDIFF, d->cboZDIFF})
                    pick(r, range);
                d->txtRL->setText(QString::fromLatin1(k.margin));
                d->txtRR->setText(QString::fromLatin1(k.margin));
                d->txtRO->setText(QString::fromLatin1(k.across));
                d->txtRU->setText(QString::fromLatin1(k.across));
                d->txtMX->setText(QString::fromLatin1(k.ratio));
                d->txtMY->setText(QString::fromLatin1(k.ratio));
                d->txtOX->setText(QString::fromLatin1(k.angle));
                d->txtOY->setText(QString::fromLatin1(k.angle));
                d->txtOZ->setText(QString::fromLatin1(k.z));
                d->cmdOK_Click();
                EXPECT_EQ(d->result(), QDialog::Accepted);
                // Asks with the ID, unlike g0, because the beam's row for picture 11 is still in
                // G0 under ID 1.
                EXPECT_EQ(value(QStringLiteral("SELECT RL FROM G0 WHERE ID = 2 AND IDOBJEKT = 11")),
                          vb::CSng(vb::Variant(QString::fromLatin1(k.margin))));
                auto again = load();
                EXPECT_EQ(boxList(), QString());
                // The '8' picks out the margin 87,5. Together with the bound Last this is true in
                // one round only, so the image is written once.
                if (bound == Last && k.margin[0] == '8')
                    again->grab().save(QStringLiteral(TARNO_ARTIFACTS_DIR "/diagram-options-plate-largest-margins.png"));
            }
    }
}

TEST_F(DiagramOptions, LoadingReportsAStoredQuantityOutsideTheOptionsAndGoesOn)
{
    auto page = loadPlate();
    // Both values lie outside their controls: there is no option for quantity 7 and, with the 8
    // strips of the default plate, no list entry 99.
    c->execute(QStringLiteral("UPDATE A1 SET BOA1 = 7, ITX = 99"));
    // One answer for each expected box, queued before the dialog loads.
    boxes.answer(vb::vbOK);
    boxes.answer(vb::vbOK);
    auto d = open(*page, 11);
    ASSERT_EQ(boxes.boxes().size(), 2u) << boxList().toStdString();
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Fehler:9\r\n")));
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Kontextmenü Diagramm"));
    EXPECT_EQ(boxes.boxes()[0].style, vb::vbOKCancel | vb::vbExclamation);
    EXPECT_TRUE(boxes.boxes()[1].text.startsWith(QStringLiteral("Laufzeit-Fehler:380\r\n")));
    for (QRadioButton* o : d->optBOA1)
        EXPECT_FALSE(o->isChecked());
    // The failed selection leaves the list at no entry, and the options above are all unchecked:
    // no substitute is chosen for a value that does not fit.
    EXPECT_EQ(d->cboITX->currentIndex(), -1);
    EXPECT_EQ(d->cboXMIN->count(), 38); // loading went on
}

TEST_F(DiagramOptions, OpensBesideTheClickedPicture)
{
    auto page = loadBeam();
    // The page must sit in the host's visible area, since the expected place is worked out from
    // the picture's global coordinates.
    host.showPage(*page);
    host.area.show();
    auto d = open(*page, 14);
    d->show();
    const QWidget* box = page->picBILD(14);
    // The dialog's left edge is at 95 % of the picture's width and its top at the picture's top:
    // for a picture 400 pixels wide, 380 pixels from its left edge.
    EXPECT_EQ(d->pos(), box->mapToGlobal(QPoint(int(std::lround(0.95 * box->width())), 0)));
    d->close();
}

// The images are written for viewing and compared with nothing; the test itself only demands that
// no box appears.
TEST_F(DiagramOptions, ScreenshotsOfABeam)
{
    auto page = loadBeam();
    {
        page->grab().save(QStringLiteral(TARNO_ARTIFACTS_DIR "/diagram-options-page-before.png"));
        auto d = open(*page, 14);
        // The two tabs that are usable for a beam.
        for (int tab : {1, 2}) {
            d->SSTab->setCurrentIndex(tab);
            d->grab().save(QStringLiteral(TARNO_ARTIFACTS_DIR "/diagram-options-beam-tab%1.png").arg(tab));
        }
        // Gives 2 to 8 in x and, with the lines below, -400 to 400 in y, clearly different from
        // the image taken before.
        choose(d->cboXMIN, QStringLiteral("2"));
        choose(d->cboXDIFF, QStringLiteral("6"));
        choose(d->cboYMIN, QStringLiteral("-400"));
        choose(d->cboYDIFF, QStringLiteral("800"));
        d->cmdOK_Click();
        page->grab().save(QStringLiteral(TARNO_ARTIFACTS_DIR "/diagram-options-page-after.png"));
    }
    EXPECT_EQ(boxList(), QString());
}

TEST_F(DiagramOptions, ScreenshotsOfAPlate)
{
    auto page = loadPlate();
    // Stored before the dialog opens, so that the frame with the z range is visible in the tab
    // images.
    c->execute(QStringLiteral("UPDATE A1 SET BOA4 = 1"));
    auto d = open(*page, 11);
    for (int tab : {0, 1, 2, 3}) {
        d->SSTab->setCurrentIndex(tab);
        d->grab().save(QStringLiteral(TARNO_ARTIFACTS_DIR "/diagram-options-plate-tab%1.png").arg(tab));
    }
    page->grab().save(QStringLiteral(TARNO_ARTIFACTS_DIR "/diagram-options-plate-page-before.png"));
    // The bending moment in x on a z range of its own, every second strip, steeper view.
    d->optBOA1[2]->setChecked(true);
    // After the quantity again, whose choice would undo it and refill the z lists.
    d->optBOA4[1]->setChecked(true);
    choose(d->cboZMIN, QStringLiteral("-50"));
    choose(d->cboZDIFF, QStringLiteral("100"));
    // The default plate has 8 strips in x and 6 in y, so 4 and 3 are half of each.
    d->cboITX->setCurrentIndex(4);
    d->cboITY->setCurrentIndex(3);
    d->txtOZ->setText(QStringLiteral("-100"));
    d->cmdOK_Click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    page->grab().save(QStringLiteral(TARNO_ARTIFACTS_DIR "/diagram-options-plate-page-after.png"));
    EXPECT_EQ(boxList(), QString());
}

} // namespace
