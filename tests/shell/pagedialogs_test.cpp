// The page chooser and the page options dialog.
#include "pagewindow.h"

#include "shell/frmanzeigen.h"
#include "shell/frmkontext.h"
#include "shell/pagecommands.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace shell;
using shelltest::clickPanel;
using shelltest::FakePage;
using shelltest::PageWindow;

TEST(PageField, NumbersHeldWithinThePages)
{
    struct Case {
        const char* text;
        int count;
        const char* want;
    } cases[] = {
        {"x", 2, "1"}, {"", 2, "1"}, {"0", 2, "1"}, {"5", 2, "2"}, {"2", 2, "2"},
        {"1", 2, "1"}, {"3", 0, "1"}, {"-", 2, "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pageFieldValue(QString::fromLatin1(c.text), c.count), QString::fromLatin1(c.want))
            << c.text << " of " << c.count;
}

TEST_F(PageWindow, ChooserShowsTheChosenPageAndHidesTheOthers)
{
    loadBothPages();
    clickPanel(w, 10);
    frmANZEIGEN* d = w.pageCommands().chooser();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Anzeigen"));
    EXPECT_EQ(d->lblSEITEN(1)->text(), QStringLiteral("2"));
    EXPECT_EQ(d->txtSEITE()->text(), QStringLiteral("2")); // the result page is active
    // Opening it again while it is open brings the same dialog.
    clickPanel(w, 10);
    EXPECT_EQ(w.pageCommands().chooser(), d);

    d->txtSEITE()->setText(QStringLiteral("1"));
    d->cmdOK_Click();
    QApplication::processEvents();
    EXPECT_FALSE(w.pageCommands().chooser());
    EXPECT_EQ(activeChild(), page(1));
    EXPECT_TRUE(page(1)->parentWidget()->isVisibleTo(&w));
    EXPECT_FALSE(page(2)->parentWidget()->isVisibleTo(&w));

    // The hidden page is still counted; a page closed meanwhile is skipped.
    clickPanel(w, 10);
    d = w.pageCommands().chooser();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->lblSEITEN(1)->text(), QStringLiteral("2"));
    EXPECT_EQ(d->txtSEITE()->text(), QStringLiteral("1"));
    unloadPage(*page(1));
    d->txtSEITE()->setText(QStringLiteral("2"));
    d->cmdOK_Click();
    QApplication::processEvents();
    EXPECT_EQ(activeChild(), page(2));
    EXPECT_TRUE(page(2)->parentWidget()->isVisibleTo(&w));
    EXPECT_TRUE(msgs.boxes().empty());
}

// OK straight from the field (Enter), with a number that names no page: the number is held
// within the pages, and that page is shown; never an empty area.
TEST_F(PageWindow, ChooserOkWithANumberThatNamesNoPageShowsAPage)
{
    loadBothPages();
    struct Case {
        const char* typed;
        int shown;
    } cases[] = {{"5", 2}, {"0", 1}, {"x", 1}, {"", 1}, {"9", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        w.pageHost().showPage(*page(3 - c.shown)); // the other page in front before
        clickPanel(w, 10);
        frmANZEIGEN* d = w.pageCommands().chooser();
        ASSERT_TRUE(d);
        d->txtSEITE()->setText(QString::fromLatin1(c.typed));
        d->cmdOK_Click();
        QApplication::processEvents();
        EXPECT_EQ(activeChild(), page(c.shown));
        EXPECT_TRUE(page(c.shown)->parentWidget()->isVisibleTo(&w));
        EXPECT_FALSE(page(3 - c.shown)->parentWidget()->isVisibleTo(&w));
    }
    // A page closed while the chooser is open: the first page still loaded is shown.
    w.pageHost().hidePage(*page(2));
    clickPanel(w, 10);
    frmANZEIGEN* d = w.pageCommands().chooser();
    ASSERT_TRUE(d);
    unloadPage(*page(1));
    d->txtSEITE()->setText(QStringLiteral("1"));
    d->cmdOK_Click();
    QApplication::processEvents();
    EXPECT_EQ(activeChild(), page(2));
    EXPECT_TRUE(page(2)->parentWidget()->isVisibleTo(&w));
    EXPECT_TRUE(msgs.boxes().empty());
}

TEST_F(PageWindow, ChooserWithOnlyTheResultPage)
{
    storeResults();
    w.evaluate().mnuBERECHNEN_Click();
    clickPanel(w, 10);
    frmANZEIGEN* d = w.pageCommands().chooser();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->lblSEITEN(1)->text(), QStringLiteral("1"));
    EXPECT_EQ(d->txtSEITE()->text(), QStringLiteral("1"));
    d->txtSEITE()->setText(QStringLiteral("5"));
    d->txtSEITE_LostFocus();
    EXPECT_EQ(d->txtSEITE()->text(), QStringLiteral("1"));
    d->cmdABBRECHEN_Click();
    QApplication::processEvents();
    EXPECT_FALSE(w.pageCommands().chooser());
}

TEST_F(PageWindow, OptionsDialogTakesThePagesPresetAndHandsItsChoicesBack)
{
    loadBothPages();
    FakePage* p = page(2);
    p->hbokf_ = true;
    p->hbokfs_ = false;
    p->back_ = 0x00FFFF;
    p->picBack_ = 0x808080;
    w.pageHost().showPageOptions(*p);
    frmKONTEXT* d = w.pageCommands().options();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Kontextmenü Seite"));
    EXPECT_TRUE(d->chkBOKF()->isChecked());
    EXPECT_TRUE(d->chkBOKFS()->isEnabled());
    EXPECT_FALSE(d->chkBOKFS()->isChecked());

    // Header and footer off: no page numbering; on again: numbering on.
    d->chkBOKF()->setChecked(false);
    EXPECT_FALSE(d->chkBOKFS()->isEnabled());
    EXPECT_FALSE(d->chkBOKFS()->isChecked());
    d->chkBOKF()->setChecked(true);
    EXPECT_TRUE(d->chkBOKFS()->isEnabled());
    EXPECT_TRUE(d->chkBOKFS()->isChecked());
    // Coming back to the dialog takes the page's preset again.
    d->Form_Activate();
    EXPECT_TRUE(d->chkBOKF()->isChecked());
    EXPECT_FALSE(d->chkBOKFS()->isChecked());

    // OK without touching the colours hands the page its own colours back.
    d->cmdOK_Click();
    QApplication::processEvents();
    EXPECT_FALSE(w.pageCommands().options());
    ASSERT_EQ(p->kontext, 1);
    EXPECT_TRUE(p->hbokf_);
    EXPECT_FALSE(p->hbokfs_);
    EXPECT_EQ(p->back_, 0x00FFFF);
    EXPECT_EQ(p->picBack_, 0x808080);

    // A colour chosen goes to the page; a cancelled colour dialog keeps the colour.
    w.pageHost().showPageOptions(*p);
    d = w.pageCommands().options();
    ASSERT_TRUE(d);
    d->setColorDialog([](int32_t& c, const QString&) {
        c = 0x0000FF;
        return true;
    });
    d->cmdFARBEN_Click(0);
    d->setColorDialog([](int32_t& c, const QString&) {
        c = 0x123456;
        return false;
    });
    d->cmdFARBEN_Click(1);
    d->chkBOKF()->setChecked(false);
    d->cmdOK_Click();
    QApplication::processEvents();
    ASSERT_EQ(p->kontext, 2);
    EXPECT_FALSE(p->hbokf_);
    EXPECT_FALSE(p->hbokfs_);
    EXPECT_EQ(p->back_, 0x0000FF);
    EXPECT_EQ(p->picBack_, 0x808080);
}

TEST_F(PageWindow, OptionsDialogGoesToTheActivePageOnlyWhenItIsAPage)
{
    loadBothPages();
    w.pageHost().showPageOptions(*page(2));
    frmKONTEXT* d = w.pageCommands().options();
    ASSERT_TRUE(d);
    // The user went to the other page meanwhile: that page takes the choices.
    w.pageHost().showPage(*page(1));
    d->cmdOK_Click();
    EXPECT_EQ(page(1)->kontext, 1);
    EXPECT_EQ(page(2)->kontext, 0);

    // Pages closed: the start screen takes nothing.
    w.pageHost().showPageOptions(*page(2));
    d = w.pageCommands().options();
    ASSERT_TRUE(d);
    clickPanel(w, 15);
    d->cmdOK_Click();
    QApplication::processEvents();
    EXPECT_FALSE(w.pageCommands().options());
    EXPECT_TRUE(msgs.boxes().empty());
}
