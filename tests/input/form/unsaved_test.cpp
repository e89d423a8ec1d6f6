// Whether the form holds a set that was not saved, and that a save takes the cell being typed.
#include "formfixture.h"
#include "support/keys.h"
#include "support/qstring_print.h"

using formtest::FormTest;
using input::form::mdiEINGABE;
using testsupport::key;

namespace {

// Drives the form through the menu commands and compares what it reports as unsaved with what a
// save would change. Each pass over the case table gets a form, either new or filled from the beam
// stored by kBeam, checks that it starts without unsaved input, applies one edit, asks both the
// form and the commands object, and then discards the form. The second test saves while the cell
// overlay is still open and reads the points back from the database.
const char* kBeam = R"(
INSERT INTO E1 (ID,KEN,KOM,AKT) VALUES (2,'B2',NULL,1);
INSERT INTO E2 (ID,BVERF,L,B) VALUES (2,0,6,1);
INSERT INTO E2_1 (ID,K,EI,IT) VALUES (2,0,100,12);
INSERT INTO E2_2 (ID,K,KM,P) VALUES (2,0,30,NULL), (2,1,31,NULL);
INSERT INTO E3 (ID,I1,X,P,MX) VALUES (2,0,4,500,NULL);
)";

// Opens the cell of the first point's column col for typing.
void editCell(mdiEINGABE& f, int col)
{
    // setRow and setCol choose the cell before BEARBEITEN opens it. fixedRows() is the index of
    // the first row below the headings, so it stands for the first point.
    f.SSTab->setCurrentIndex(1);
    grid::GridModel& g = f.msgFLX->model();
    g.setRow(g.fixedRows());
    g.setCol(col);
    f.FLX().BEARBEITEN(0, 0);
}

} // namespace

TEST_F(FormTest, UnsavedChangesAreWhatASaveWouldWriteOtherwise)
{
    cnn->executeScript(QString::fromUtf8(kBeam));
    struct Case {
        const char* name;
        bool opened; // the stored beam, else a new form
        std::function<void(mdiEINGABE&)> act;
        bool unsaved;
    };
    // The expected value depends on what is stored, not on whether a field was touched: emptying
    // the default in txtL of a new form is no change, while emptying txtEI[0] of the stored beam,
    // which holds 100, is one.
    const Case cases[] = {
        {"new, untouched", false, [](mdiEINGABE&) {}, false},
        {"new, the second tab's defaults shown", false, [](mdiEINGABE& f) { f.SSTab->setCurrentIndex(1); }, false},
        {"new, a default emptied", false, [](mdiEINGABE& f) { f.txtL->clear(); }, false},
        {"new, identifier typed", false, [](mdiEINGABE& f) { f.txtKEN->setText(QStringLiteral("N")); }, true},
        {"new, typed and taken back", false,
         [](mdiEINGABE& f) {
             f.txtKOM->setText(QStringLiteral("x"));
             f.txtKOM->clear();
         },
         false},
        {"new, method chosen", false, [](mdiEINGABE& f) { f.cboBVERF->setCurrentIndex(0); }, true},
        {"new, a point's load", false,
         [](mdiEINGABE& f) { f.msgFLX->model().setTextMatrix(f.msgFLX->model().fixedRows(), 2, "5"); }, true},
        {"new, a row added", false, [](mdiEINGABE& f) { f.FLX().ZEILEEINFUEGEN(); }, true},
        {"new, a cell opened", false, [](mdiEINGABE& f) { editCell(f, 1); }, false},
        {"new, a cell being typed", false,
         [](mdiEINGABE& f) {
             // The 7 goes into the overlay txtFLX and is not committed to the grid, so this case
             // shows that text still being typed counts too.
             editCell(f, 1);
             key(f.txtFLX, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
         },
         true},
        {"opened, untouched", true, [](mdiEINGABE&) {}, false},
        {"opened, both tabs looked at", true,
         [](mdiEINGABE& f) {
             f.SSTab->setCurrentIndex(1);
             f.SSTab->setCurrentIndex(0);
         },
         false},
        {"opened, stiffness emptied", true, [](mdiEINGABE& f) { f.txtEI[0]->clear(); }, true},
        {"opened, last point removed", true,
         [](mdiEINGABE& f) {
             f.SSTab->setCurrentIndex(1);
             // kBeam stores a single point (X 4, P 500), so a save after this would write a beam
             // without points.
             f.FLX().ZEILEENTFERNEN();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.opened) {
            // The answer has to be in place before the click that asks for the selection.
            main.auswahlAnswers = {true};
            commands.mnuOEFFNEN_Click();
        } else {
            commands.mnuNEU_Click();
        }
        ASSERT_NE(commands.form(), nullptr);
        mdiEINGABE& f = *commands.form();
        // Without this check a true result further down could come from opening the form rather
        // than from the edit.
        EXPECT_FALSE(commands.unsavedInput());
        c.act(f);
        EXPECT_EQ(f.hasUnsavedChanges(), c.unsaved);
        EXPECT_EQ(commands.unsavedInput(), c.unsaved);
        // f refers to the form of this pass and must not be used once the input is discarded.
        commands.discardInput();
        settle();
    }
    EXPECT_FALSE(commands.unsavedInput()); // no form
    EXPECT_EQ(boxes.boxes().size(), 0u);
}

// Ctrl+S while a point's cell is still being typed into saves what was typed there.
TEST_F(FormTest, SavingTakesTheCellBeingTyped)
{
    mdiEINGABE& f = newForm();
    fill(f, false);
    editCell(f, 2);
    f.txtFLX->setText(QStringLiteral("250"));
    key(f.txtFLX, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(boxes.boxes().size(), 0u);
    // A successful save closes the form, so f is not touched from here on.
    EXPECT_EQ(commands.form(), nullptr);
    // Column 2 is the load: the first point shows the typed 250, the second keeps its 300.
    EXPECT_EQ(rows("SELECT I1,X,P FROM E3 ORDER BY I1"), (QStringList{"0|2,5|250", "1|7,5|300"}));
}
