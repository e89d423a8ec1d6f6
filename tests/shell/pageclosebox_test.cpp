// A page window closed by the user (its close box or its window menu) goes as the Close
// panel closes the pages: the page commands know only the pages still loaded, and with the
// last page the page panels go and File and Extras come back.
#include "pagewindow.h"

#include "shell/frmanzeigen.h"
#include "shell/frmkontext.h"
#include "shell/pagecommands.h"
#include "support/pdfpages.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComplex>
#include <QStyleOptionTitleBar>

using namespace shell;
using shelltest::clickPanel;
using shelltest::FakePage;
using shelltest::PageWindow;

namespace {

QMdiSubWindow* subOf(QWidget* page)
{
    return qobject_cast<QMdiSubWindow*>(page->parentWidget());
}

// The event loop turns once: a window closed with WA_DeleteOnClose is deleted.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// The mouse comes over at, and the left button goes down and up there.
void click(QWidget* target, QPoint at)
{
    const QPointF p(at);
    const QPointF global = target->mapToGlobal(p);
    QMouseEvent move(QEvent::MouseMove, p, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QMouseEvent press(QEvent::MouseButtonPress, p, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

enum class Way {
    MenuBarButton,  // the page maximised in front: its close box sits at the menu bar's right end
    TitleBarButton, // the page shown as a window: the close box of its title bar
    WindowMenu,     // Close in the window menu of its title bar's icon
};

class PageCloseBoxOnDisplay : public PageWindow {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
            EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        }
        PageWindow::SetUp();
    }

    // Closes the page's window as the user does, the way given.
    void closeBy(Way way, QWidget* page)
    {
        QMdiSubWindow* sub = subOf(page);
        ASSERT_TRUE(sub);
        switch (way) {
        case Way::MenuBarButton: {
            w.pageHost().showPage(*dynamic_cast<pages::Page*>(page));
            QApplication::processEvents();
            ASSERT_TRUE(sub->isMaximized());
            QWidget* controls = w.menuBar()->cornerWidget(Qt::TopRightCorner);
            ASSERT_TRUE(controls && controls->isVisible());
            QStyleOptionComplex opt;
            opt.initFrom(controls);
            opt.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
            const QRect box =
                controls->style()->subControlRect(QStyle::CC_MdiControls, &opt, QStyle::SC_MdiCloseButton, controls);
            ASSERT_FALSE(box.isEmpty());
            click(controls, box.center());
            break;
        }
        case Way::TitleBarButton: {
            w.mdiArea()->setActiveSubWindow(sub);
            sub->showNormal();
            QApplication::processEvents();
            ASSERT_FALSE(sub->isMaximized());
            QStyleOptionTitleBar opt;
            opt.initFrom(sub);
            opt.subControls = QStyle::SC_All;
            opt.titleBarFlags = sub->windowFlags();
            opt.titleBarState = sub->windowState();
            opt.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub));
            const QRect box =
                sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarCloseButton, sub);
            ASSERT_FALSE(box.isEmpty());
            click(sub, box.center());
            break;
        }
        case Way::WindowMenu: {
            ASSERT_TRUE(sub->systemMenu());
            QAction* close = nullptr;
            for (QAction* a : sub->systemMenu()->actions()) {
                if (a->text().remove(QLatin1Char('&')) == QStringLiteral("Close"))
                    close = a;
            }
            ASSERT_TRUE(close);
            close->trigger();
            break;
        }
        }
    }

    // The page chooser opened by its panel: the number of pages it lists.
    QString chooserCount()
    {
        clickPanel(w, 10);
        frmANZEIGEN* d = w.pageCommands().chooser();
        if (!d)
            return QStringLiteral("no chooser");
        const QString n = d->lblSEITEN(1)->text();
        d->cmdABBRECHEN_Click();
        settle();
        return n;
    }
};

} // namespace

TEST_F(PageCloseBoxOnDisplay, EachPageClosedByItsBoxLeavesTheOtherToThePageCommandsAndTheLastTakesThemAway)
{
    struct Case {
        const char* name;
        int first; // the page closed first
        Way firstWay, lastWay;
    } cases[] = {
        {"result page by the menu bar's close box, then the input page by its title bar's", 2, Way::MenuBarButton,
         Way::TitleBarButton},
        {"input page behind by its window menu, then the result page by the menu bar's close box", 1,
         Way::WindowMenu, Way::MenuBarButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadBothPages();
        settle();
        w.menuItem(QStringLiteral("mnuEXTRAS"))->setEnabled(false);
        ASSERT_EQ(pagePanels(), QStringLiteral("01235"));
        ASSERT_FALSE(enabled("mnuDATEI"));
        QPointer<FakePage> first = page(c.first);
        QPointer<FakePage> other = page(3 - c.first);

        closeBy(c.firstWay, first);
        settle();
        EXPECT_FALSE(first);
        ASSERT_TRUE(other);
        EXPECT_EQ(w.pages().pages(), std::vector<pages::Page*>{other.data()});
        EXPECT_EQ(activeChild(), other.data());
        EXPECT_EQ(chooserCount(), QStringLiteral("1"));
        // Print knows the one page and prints it.
        const QString pdf = inst.root + QStringLiteral("/one.pdf");
        QFile::remove(pdf);
        int offered = 0;
        w.pageCommands().setPrintDialog([&](QPrinter& q, int maxPage, int) {
            offered = maxPage;
            q.setOutputFormat(QPrinter::PdfFormat);
            q.setOutputFileName(pdf);
            q.setPrintRange(QPrinter::AllPages);
            return true;
        });
        clickPanel(w, 11);
        EXPECT_EQ(offered, 1);
        EXPECT_EQ(other->printed, 1);
        EXPECT_EQ(testsupport::pdfPages(pdf), 1);
        // Word takes the page still loaded.
        inst.rec.opened.clear();
        clickPanel(w, 13);
        EXPECT_EQ(inst.rec.opened, QStringList{inst.projects
                                               + QStringLiteral("/P-01/JPG/Balken 1 - Seite %1.odt").arg(3 - c.first)});
        // One page is still shown: its commands stay, File waits.
        EXPECT_EQ(pagePanels(), QStringLiteral("01235"));
        EXPECT_FALSE(enabled("mnuDATEI"));
        EXPECT_FALSE(enabled("mnuEXTRAS"));

        closeBy(c.lastWay, other);
        settle();
        EXPECT_FALSE(other);
        EXPECT_TRUE(w.pages().empty());
        // As after Close: no page command, File and Extras offered, the start screen in front.
        EXPECT_EQ(pagePanels(), QString());
        EXPECT_TRUE(enabled("mnuDATEI"));
        EXPECT_TRUE(enabled("mnuEXTRAS"));
        EXPECT_EQ(activeChild(), w.autostart());
        // Print reached anyway offers no dialog for pages that are not there.
        offered = -1;
        clickPanel(w, 11);
        EXPECT_EQ(offered, -1);
        EXPECT_TRUE(msgs.boxes().empty());
    }
}

// The chooser and the page options dialog stay open while the user closes a page by its
// box: their OK, at once, before the window is deleted, never reaches the closed page.
TEST_F(PageCloseBoxOnDisplay, OpenDialogsNeverActOnAPageClosedByItsBox)
{
    loadBothPages();
    settle();
    QPointer<FakePage> closed = page(2);
    QPointer<FakePage> kept = page(1);
    clickPanel(w, 10);
    QPointer<frmANZEIGEN> chooser = w.pageCommands().chooser();
    w.pageHost().showPageOptions(*closed);
    QPointer<frmKONTEXT> options = w.pageCommands().options();
    ASSERT_TRUE(chooser && options);

    closeBy(Way::MenuBarButton, closed);
    ASSERT_TRUE(closed); // not yet deleted
    chooser->txtSEITE()->setText(QStringLiteral("2"));
    chooser->cmdOK_Click();
    options->cmdOK_Click();
    EXPECT_EQ(closed->kontext, 0);
    EXPECT_FALSE(subOf(closed)->isVisible());
    settle();
    EXPECT_FALSE(closed);
    ASSERT_TRUE(kept);
    EXPECT_EQ(activeChild(), kept.data());
    EXPECT_TRUE(subOf(kept)->isVisibleTo(&w));

    // The last page goes the same way: the dialogs' OK acts on nothing.
    clickPanel(w, 10);
    chooser = w.pageCommands().chooser();
    w.pageHost().showPageOptions(*kept);
    options = w.pageCommands().options();
    ASSERT_TRUE(chooser && options);
    const int kontext = kept->kontext;
    closeBy(Way::TitleBarButton, kept);
    ASSERT_TRUE(kept);
    chooser->cmdOK_Click();
    options->cmdOK_Click();
    EXPECT_EQ(kept->kontext, kontext);
    EXPECT_FALSE(subOf(kept)->isVisible());
    settle();
    EXPECT_FALSE(kept);
    EXPECT_EQ(activeChild(), w.autostart());
    EXPECT_EQ(pagePanels(), QString());
    EXPECT_TRUE(msgs.boxes().empty());
}

// A page closed by its box just before the main window goes (its window still waiting to be
// deleted) unloads while the main window and the registry it leaves are still whole.
TEST_F(PageWindow, APageClosedByItsBoxJustBeforeTheEndUnloadsWhileTheMainWindowIsWhole)
{
    loadBothPages();
    for (int n : {1, 2})
        QObject::connect(page(n), &QObject::destroyed, [n] { EXPECT_TRUE(frmMAIN::instance()) << n; });
    ASSERT_TRUE(subOf(page(2))->close());
    EXPECT_EQ(w.pages().pages(), std::vector<pages::Page*>{page(1)});
}
