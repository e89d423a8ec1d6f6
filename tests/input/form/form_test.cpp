// The form's looks: new form, method switch, defaults, keys, English captions.
#include "formfixture.h"
#include "support/qstring_print.h"
#include "support/keys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>

using formtest::FormTest;
using input::form::mdiEINGABE;

namespace {

bool plateFramesShown(const mdiEINGABE& f)
{
    for (QWidget* w : f.fraBVERF1)
        if (w->isHidden())
            return false;
    return true;
}

bool plateFramesHidden(const mdiEINGABE& f)
{
    for (QWidget* w : f.fraBVERF1)
        if (!w->isHidden())
            return false;
    return true;
}

using testsupport::key;

} // namespace

TEST_F(FormTest, NewFormLooksLikeAPlateUntilAMethodIsChosen)
{
    mdiEINGABE& f = newForm();
    EXPECT_TRUE(f.newSet());
    EXPECT_EQ(f.SSTab->currentIndex(), 0);
    EXPECT_EQ(f.cboBVERF->currentIndex(), -1);
    EXPECT_TRUE(f.cboBVERF->isEnabled());
    EXPECT_TRUE(plateFramesShown(f));
    EXPECT_EQ(f.lblP[0]->text(), QStringLiteral("links vorne    p   [kN/m²]"));
    EXPECT_EQ(f.lblKM[1]->text(), QStringLiteral("rechts vorne k   [MN/m³]"));
    EXPECT_EQ(f.msgFLX->model().cols(), 4);
    // First tab's defaults; no default for the bending stiffness.
    EXPECT_EQ(f.txtL->text(), QStringLiteral("5"));
    EXPECT_EQ(f.txtB->text(), QStringLiteral("1"));
    EXPECT_EQ(f.txtIT[1]->text(), QStringLiteral("4"));
    EXPECT_EQ(f.txtKM[3]->text(), QStringLiteral("0"));
    EXPECT_TRUE(f.txtEI[0]->text().isEmpty());
    // The command's visible state.
    EXPECT_EQ(main.panelTexts[6], QStringLiteral("-"));
    EXPECT_TRUE(main.visible[8]);
    EXPECT_TRUE(main.visible[9]);
    EXPECT_FALSE(main.menusEnabled);
    EXPECT_EQ(boxes.boxes().size(), 0u);
}

TEST_F(FormTest, MethodShapesGridAndPlateFrames)
{
    mdiEINGABE& f = newForm();
    struct Case {
        int index;
        int cols;
        bool plate;
        const char* lblP0;
        const char* lblKM0;
    } cases[] = {
        {0, 4, false, "links    p   [kN/m²]", "links    k   [MN/m³]"},
        {1, 6, true, "links vorne    p   [kN/m²]", "links vorne    k   [MN/m³]"},
        {0, 4, false, "links    p   [kN/m²]", "links    k   [MN/m³]"},
    };
    for (const Case& c : cases) {
        f.cboBVERF->setCurrentIndex(c.index);
        SCOPED_TRACE(c.index);
        EXPECT_EQ(f.msgFLX->model().cols(), c.cols);
        EXPECT_EQ(plateFramesShown(f), c.plate);
        EXPECT_EQ(plateFramesHidden(f), !c.plate);
        EXPECT_EQ(f.lblP[0]->text(), QString::fromUtf8(c.lblP0));
        EXPECT_EQ(f.lblKM[0]->text(), QString::fromUtf8(c.lblKM0));
    }
    EXPECT_EQ(boxes.boxes().size(), 0u);
}

// A method switch after typing keeps every typed point-load value in the column of its
// meaning (x, P and Mx); a beam has no y and My, so they go, and a plate's new y and My start
// as in a row added then (y 0, My empty). Once the columns moved values by place: a plate's
// y became a beam's P.
TEST_F(FormTest, AMethodSwitchKeepsEachTypedPointLoadUnderItsMeaning)
{
    struct Case {
        const char* name;
        std::vector<int> methods; // chosen in turn; the values are typed after the first
        QStringList typed;        // columns 1.. of the first method's grid
        QStringList shown;        // columns 1.. after the last switch
        const char* stored;       // E3 (X|Y|P|MX|MY) after saving
    } cases[] = {
        {"plate, then beam", {1, 0}, {"6", "4", "300", "", ""}, {"6", "300", "0"}, "6|Null|300|0|Null"},
        {"plate with moments, then beam", {1, 0}, {"6", "4", "300", "20", "30"}, {"6", "300", "20"},
         "6|Null|300|20|Null"},
        {"beam, then plate", {0, 1}, {"6", "300", "50"}, {"6", "0", "300", "50", ""}, "6|0|300|50|Null"},
        {"plate, beam and plate again", {1, 0, 1}, {"6", "4", "300", "20", "30"}, {"6", "0", "300", "20", ""},
         "6|0|300|20|Null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mdiEINGABE& f = newForm();
        fill(f, c.methods.front() == 1);
        grid::GridModel& g = f.msgFLX->model();
        const int r0 = g.fixedRows();
        ASSERT_EQ(g.rows(), r0 + 2);
        for (int r : {r0, r0 + 1})
            for (int col = 0; col < c.typed.size(); ++col)
                g.setTextMatrix(r, col + 1, c.typed[col]);
        for (std::size_t m = 1; m < c.methods.size(); ++m)
            f.cboBVERF->setCurrentIndex(c.methods[m]);
        QStringList shown;
        for (int col = 1; col < g.cols(); ++col)
            shown << g.textMatrix(r0, col);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(commands.saveInput(), 1);
        EXPECT_EQ(boxes.boxes().size(), 0u);
        const QString stored = QString::fromLatin1(c.stored);
        EXPECT_EQ(rows("SELECT X,Y,P,MX,MY FROM E3 WHERE ID=1"), (QStringList{stored, stored}));
        cnn->executeScript("DELETE FROM E1; DELETE FROM E2; DELETE FROM E2_1; DELETE FROM E2_2; DELETE FROM E2_3; "
                           "DELETE FROM E3; DELETE FROM E4;");
    }
}

TEST_F(FormTest, DefaultsFillOnlyEmptyFields)
{
    // A typed text that is no number ("1.5" in German) is left for the field's check: were it
    // replaced, a length of 1.5 would silently become 5 m and a load 0 kN.
    mdiEINGABE& f = newForm();
    f.cboBVERF->setCurrentIndex(1);
    struct Case {
        const char* typed;
        bool empty; // takes the default
    } cases[] = {{"", true}, {"   ", true}, {"abc", false}, {"1.5", false}, {"0", false}, {"12,5", false},
                 {"1e3", false}};
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        for (QLineEdit* t : {f.txtL, f.txtKM[1], f.txtP[2], f.txtMN[1]})
            t->setText(typed);
        f.SSTab->setCurrentIndex(1); // tab 1's defaults
        f.SSTab->setCurrentIndex(0); // tab 0's defaults
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(f.txtL->text(), c.empty ? QStringLiteral("5") : typed);
        for (QLineEdit* t : {f.txtKM[1], f.txtP[2], f.txtMN[1]})
            EXPECT_EQ(t->text(), c.empty ? QStringLiteral("0") : typed);
    }
    // The grid: empty cells of columns 1 to 3 get "0", a "1.5" (pasted, say) is kept; a plate's
    // moment columns stay empty.
    grid::GridModel& g = f.msgFLX->model();
    f.FLX().ZEILEEINFUEGEN();
    g.setTextMatrix(g.fixedRows(), 2, QStringLiteral("1.5"));
    g.setTextMatrix(g.fixedRows(), 3, QStringLiteral(" "));
    f.SSTab->setCurrentIndex(1);
    for (int r = g.fixedRows(); r < g.rows(); ++r) {
        EXPECT_EQ(g.textMatrix(r, 1), QStringLiteral("0"));
        EXPECT_EQ(g.textMatrix(r, 2), r == g.fixedRows() ? QStringLiteral("1.5") : QStringLiteral("0"));
        EXPECT_EQ(g.textMatrix(r, 3), QStringLiteral("0"));
        EXPECT_TRUE(g.textMatrix(r, 4).isEmpty());
        EXPECT_TRUE(g.textMatrix(r, 5).isEmpty());
    }
    EXPECT_TRUE(f.txtEI[1]->text().isEmpty());
}

TEST_F(FormTest, KeypadDecimalKeyTypesTheLocaleSeparator)
{
    for (const char* sep : {",", "."}) {
        main.dezimal = QString::fromLatin1(sep);
        mdiEINGABE& f = newForm();
        f.txtL->clear();
        key(f.txtL, Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
        // The keypad key of a layout that would type the other character.
        const QString other = main.dezimal == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
        key(f.txtL, other == QLatin1String(".") ? Qt::Key_Period : Qt::Key_Comma, Qt::KeypadModifier, other);
        key(f.txtL, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        EXPECT_EQ(f.txtL->text(), QStringLiteral("2") + main.dezimal + QStringLiteral("5"));
        // The same in the grid's text overlay.
        f.cboBVERF->setCurrentIndex(0);
        f.SSTab->setCurrentIndex(1);
        f.FLX().BEARBEITEN(0, 0);
        ASSERT_FALSE(f.txtFLX->isHidden());
        f.txtFLX->clear();
        key(f.txtFLX, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
        key(f.txtFLX, other == QLatin1String(".") ? Qt::Key_Period : Qt::Key_Comma, Qt::KeypadModifier, other);
        EXPECT_EQ(f.txtFLX->text(), QStringLiteral("1") + main.dezimal);
        commands.discardInput();
        settle();
    }
}

TEST_F(FormTest, KeysReachTheMainWindow)
{
    mdiEINGABE& f = newForm();
    key(f.txtKOM, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(main.quits, 0); // runs from the event loop, after the key handler
    settle();
    EXPECT_EQ(main.quits, 1);

    // Ctrl+S saves from any field: here the check of the empty identifier refuses it.
    boxes.answer(vb::vbOK);
    key(f.txtL, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(main.panelClicks, std::vector<int>{8});
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Datensatzkennzeichnung fehlt!"));
    EXPECT_NE(commands.form(), nullptr);
}

TEST_F(FormTest, CtrlSSavesAndClosesTheFormFromItsOwnKeyHandler)
{
    mdiEINGABE& f = newForm();
    fill(f, false);
    QPointer<mdiEINGABE> p(&f);
    key(f.txtKEN, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(boxes.boxes().size(), 0u);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM E1 WHERE KEN='B1'")), 1);
    EXPECT_EQ(commands.form(), nullptr);
    settle();
    EXPECT_TRUE(p.isNull());
}

TEST_F(FormTest, EnglishCaptionsWithoutAMethodSwitch)
{
    main.sprache_ = 1;
    mdiEINGABE& f = newForm();
    EXPECT_EQ(f.SSTab->tabText(0), QStringLiteral("general data"));
    EXPECT_EQ(f.SSTab->tabText(1), QStringLiteral("stress"));
    EXPECT_EQ(f.lblKEN->text(), QStringLiteral("File"));
    EXPECT_EQ(f.cmdW->text(), QStringLiteral("Remove row"));
    EXPECT_EQ(f.fraREITER1[0]->title(), QStringLiteral("distributed loads"));
    EXPECT_EQ(f.fraREITER1[3]->title(), QStringLiteral("load on edge of girder"));
    EXPECT_EQ(f.lblEI[1]->text(), QStringLiteral("flexural strength [MNm²]"));
    ASSERT_EQ(f.cboBVERF->count(), 2);
    EXPECT_EQ(f.cboBVERF->itemText(0), QStringLiteral("girder"));
    EXPECT_EQ(f.cboBVERF->itemText(1), QStringLiteral("plate"));
    // Refilling the list chose no method: no column set, plate looks, German corners.
    EXPECT_EQ(f.cboBVERF->currentIndex(), -1);
    EXPECT_EQ(vb::CDbl(f.FLX().ELSB().at(0)), 15.0); // the running-number column is 12.5 mm wide
    EXPECT_TRUE(plateFramesShown(f));
    EXPECT_EQ(f.lblKM[2]->text(), QStringLiteral("rechts hinten k   [MN/m³]"));
    f.cboBVERF->setCurrentIndex(0);
    EXPECT_EQ(f.msgFLX->model().cols(), 4);
    EXPECT_EQ(f.lblP[1]->text(), QStringLiteral("rechts p   [kN/m²]"));
}

TEST_F(FormTest, TypingInTheGridRunsTheDefaultsAfterEachKey)
{
    mdiEINGABE& f = newForm();
    f.cboBVERF->setCurrentIndex(0);
    f.SSTab->setCurrentIndex(1);
    grid::GridModel& g = f.msgFLX->model();
    const int r = g.fixedRows();
    g.setTextMatrix(r, 1, QString());
    g.setTextMatrix(r, 2, QString());
    g.setRow(r);
    g.setCol(1);
    f.FLX().BEARBEITEN(0, 0);
    ASSERT_FALSE(f.txtFLX->isHidden());
    key(f.txtFLX, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    EXPECT_EQ(g.textMatrix(r, 2), QStringLiteral("0")); // also in the row being typed
    key(f.txtFLX, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(vb::CDbl(vb::Variant(g.textMatrix(r, 1))), 7.0) << g.textMatrix(r, 1).toStdString();
}

TEST_F(FormTest, CopyAndPasteKeysWorkOnTheGridOnly)
{
    mdiEINGABE& f = newForm();
    f.cboBVERF->setCurrentIndex(0);
    f.SSTab->setCurrentIndex(1);
    grid::GridModel& g = f.msgFLX->model();
    const int r = g.fixedRows();
    g.setTextMatrix(r, 1, QStringLiteral("4,5"));
    g.setRow(r);
    g.setCol(1);
    QClipboard* clip = QGuiApplication::clipboard();

    // In a text box the keys are the text box's own: the grid is neither copied nor pasted into.
    f.txtQ0[0]->setText(QStringLiteral("12"));
    f.txtQ0[0]->selectAll();
    key(f.txtQ0[0], Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clip->text(), QStringLiteral("12"));
    f.txtP[0]->clear();
    key(f.txtP[0], Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.txtP[0]->text(), QStringLiteral("12"));
    EXPECT_EQ(g.textMatrix(r, 1), QStringLiteral("4,5"));

    // On the grid Ctrl+C copies the selected cell.
    clip->clear();
    key(f.msgFLX, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(clip->text().startsWith(QStringLiteral("4,5"))) << clip->text().toStdString();
}
