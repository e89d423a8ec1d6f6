// A page window closed by the user (its close box or its window menu) goes as the Close
// panel closes the pages: the page commands know only the pages still loaded, and with the
// last page the page panels go and File and Extras come back.
#include "pagewindow.h"

#include "shell/frmanzeigen.h"
#include "shell/frmkontext.h"
#include "shell/pagecommands.h"
#include "support/activate.h"
#include "support/pdfpages.h"
#include "support/realinput.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComplex>
#include <QStyleOptionTitleBar>
#include <QWindow>
#include <functional>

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

    // What the print dialog was given (-1: it was not offered).
    struct PrintOffer {
        int pages = -1;
        int current = -1;
    };
    // Print by its panel into the PDF file pdf, the dialog's range set to range.
    PrintOffer printInto(const QString& pdf, QPrinter::PrintRange range)
    {
        QFile::remove(pdf);
        PrintOffer offer;
        w.pageCommands().setPrintDialog([&](QPrinter& q, int maxPage, int current) {
            offer = {maxPage, current};
            q.setOutputFormat(QPrinter::PdfFormat);
            q.setOutputFileName(pdf);
            q.setPrintRange(range);
            return true;
        });
        clickPanel(w, 11);
        return offer;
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
        EXPECT_EQ(printInto(pdf, QPrinter::AllPages).pages, 1);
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
        EXPECT_EQ(printInto(pdf, QPrinter::AllPages).pages, -1);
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

namespace {

// The part of a screenshot of the main window that its inner area covers.
QImage innerArea(shell::frmMAIN& w, const QImage& shot)
{
    const QWidget* v = w.mdiArea()->viewport();
    const qreal dpr = shot.devicePixelRatio();
    return shot.copy(QRect(v->mapTo(&w, QPoint(0, 0)) * dpr, v->size() * dpr));
}

// The program's own pages, worked with the X server's mouse and keyboard as a user does:
// which window has the focus, and which child window the area activates, is the server's.
class PageCloseByHandOnDisplay : public PageCloseBoxOnDisplay {
protected:
    PageCloseByHandOnDisplay() { realPages = true; }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PageCloseBoxOnDisplay::SetUp());
        if (!testsupport::realInputAvailable())
            GTEST_SKIP() << "needs an X server with the XTEST extension";
    }

    QWidget* pageWindow(int n)
    {
        pages::Page* p = w.pages().page(n);
        return p ? p->window() : nullptr;
    }
    // Calculate First, then Graphics of Input Data: the input page in front of the result page.
    void bothPages()
    {
        w.evaluate().mnuNEUBERECHNEN_Click();
        settle();
        w.evaluate().mnuEINGABEGRAFIK_Click();
        settle();
    }
    // The page chooser, opened by a click on its panel, shows page n: typed, then Enter.
    void choose(int n)
    {
        QWidget* panel = w.stbMAIN()->panel(10);
        testsupport::realClick(panel, panel->rect().center());
        ASSERT_TRUE(testsupport::handledUntil([this] {
            frmANZEIGEN* d = w.pageCommands().chooser();
            return d && d->isActiveWindow();
        }));
        testsupport::realKeys({QString::number(n), QStringLiteral("Return")});
        ASSERT_TRUE(testsupport::handledUntil([this] { return !w.pageCommands().chooser(); }));
        settle();
        ASSERT_EQ(activeChild(), pageWindow(n));
    }
    // A click on the page's background opens its options, whose OK is clicked.
    void pageOptionsOK(int n)
    {
        QWidget* page = pageWindow(n);
        testsupport::realClick(page, QPoint(page->width() / 2, page->height() - 3));
        ASSERT_TRUE(testsupport::handledUntil([this] {
            frmKONTEXT* d = w.pageCommands().options();
            return d && d->isVisible() && d->windowHandle() && d->windowHandle()->isExposed();
        }));
        frmKONTEXT* d = w.pageCommands().options();
        testsupport::realClick(d->cmdOK(), d->cmdOK()->rect().center());
        ASSERT_TRUE(testsupport::handledUntil([this] { return !w.pageCommands().options(); }));
        settle();
    }
    // The close box of the page maximised in front, at the right end of the menu bar.
    void clickCloseBox()
    {
        QWidget* controls = w.menuBar()->cornerWidget(Qt::TopRightCorner);
        ASSERT_TRUE(controls && controls->isVisible());
        QStyleOptionComplex opt;
        opt.initFrom(controls);
        opt.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
        const QRect box =
            controls->style()->subControlRect(QStyle::CC_MdiControls, &opt, QStyle::SC_MdiCloseButton, controls);
        QPointer<QMdiSubWindow> front = subOf(activeChild());
        testsupport::realClick(controls, box.center());
        testsupport::handledUntil([&] { return !front; });
        settle();
    }
    // Close in the window menu of the page in front, opened by its icon at the menu bar's left.
    void closeByWindowMenu()
    {
        QWidget* icon = w.menuBar()->cornerWidget(Qt::TopLeftCorner);
        ASSERT_TRUE(icon && icon->isVisible());
        QPointer<QMdiSubWindow> front = subOf(activeChild());
        testsupport::realClick(icon, icon->rect().center());
        ASSERT_TRUE(testsupport::handledUntil([] { return QApplication::activePopupWidget(); }));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        QAction* close = nullptr;
        for (QAction* a : menu->actions()) {
            const QString t = a->text().remove(QLatin1Char('&'));
            if (t == QStringLiteral("Close") || t == QStringLiteral("Schließen"))
                close = a;
        }
        ASSERT_TRUE(close);
        testsupport::realClick(menu, menu->actionGeometry(close).center());
        testsupport::handledUntil([&] { return !front; });
        settle();
    }
};

} // namespace

// Whatever the road to it, a page closed by its box or its window menu leaves the other
// page in front, maximised, and every page command acts on that page.
TEST_F(PageCloseByHandOnDisplay, ThePageLeftComesInFrontMaximisedWhateverTheRoadToTheClose)
{
    struct Case {
        const char* name;
        std::function<void()> road;
        int closed;
        bool windowMenu = false;
    } cases[] = {
        {"the chooser showed the result page", [this] { choose(2); }, 2},
        {"the chooser showed the input page", [this] { choose(1); }, 1},
        {"without the chooser", [] {}, 1},
        {"the chooser used twice", [this] { choose(2), choose(1); }, 1},
        {"the window menu's Close after the chooser", [this] { choose(2); }, 2, true},
        {"Calculate First reloaded the result page after the chooser",
         [this] {
             choose(1);
             w.evaluate().mnuNEUBERECHNEN_Click();
             settle();
         },
         2},
        {"the input page's options OK'd, then PageUp",
         [this] {
             pageOptionsOK(1);
             testsupport::realKeys({QStringLiteral("Prior")});
             testsupport::handledUntil([this] { return activeChild() == pageWindow(2); });
             settle();
         },
         2},
    };
    const QString jpg = inst.projects + QStringLiteral("/P-01/JPG");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bothPages();
        ASSERT_TRUE(testsupport::activate(w));
        c.road();
        QPointer<QWidget> closed = pageWindow(c.closed);
        QPointer<QWidget> kept = pageWindow(3 - c.closed);
        ASSERT_TRUE(closed && kept);
        ASSERT_EQ(activeChild(), closed.data());

        if (c.windowMenu)
            closeByWindowMenu();
        else
            clickCloseBox();
        ASSERT_FALSE(closed);
        ASSERT_TRUE(kept);
        EXPECT_EQ(activeChild(), kept.data());
        EXPECT_TRUE(subOf(kept)->isVisible());
        EXPECT_TRUE(subOf(kept)->isMaximized());
        EXPECT_EQ(pagePanels(), QStringLiteral("01235"));

        // Print offers the page as the current one and prints it.
        const QString pdf = inst.root + QStringLiteral("/current.pdf");
        EXPECT_EQ(printInto(pdf, QPrinter::CurrentPage).current, 1);
        EXPECT_EQ(testsupport::pdfPages(pdf), 1);
        // Word writes the page.
        inst.rec.opened.clear();
        clickPanel(w, 13);
        EXPECT_EQ(inst.rec.opened,
                  QStringList{jpg + QStringLiteral("/Balken 1 - Seite %1.odt").arg(3 - c.closed)});
        // Kopie is a picture of the page.
        msgs.clear();
        msgs.answerInput(QStringLiteral("kept"));
        clickPanel(w, 12);
        const QImage shot(jpg + QStringLiteral("/kept.bmp"), "BMP");
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(innerArea(w, shot) == kept->grab().toImage().convertToFormat(shot.format()));
        EXPECT_EQ(msgs.boxes().size(), 1u); // the name asked, nothing else

        clickPanel(w, 15);
        settle();
        QDir(jpg).removeRecursively();
    }
}

// However the start screen came in front of loaded pages, no page command takes it for a
// page: each brings a loaded page in front and acts on that one.
TEST_F(PageCloseBoxOnDisplay, NoPageCommandTakesTheStartScreenForAPage)
{
    loadBothPages();
    settle();
    const auto startScreenInFront = [&] {
        for (int n : {1, 2})
            w.pageHost().hidePage(*page(n));
        w.mdiArea()->setActiveSubWindow(subOf(w.autostart()));
        settle();
        ASSERT_EQ(activeChild(), w.autostart());
    };
    startScreenInFront();
    inst.rec.opened.clear();
    clickPanel(w, 13);
    ASSERT_EQ(inst.rec.opened.size(), 1);
    EXPECT_TRUE(inst.rec.opened[0].endsWith(QStringLiteral(" - Seite 1.odt"))) << inst.rec.opened[0].toStdString();
    EXPECT_EQ(activeChild(), page(1));

    startScreenInFront();
    msgs.answerInput(QStringLiteral("front"));
    clickPanel(w, 12);
    const QImage shot(inst.projects + QStringLiteral("/P-01/JPG/front.bmp"), "BMP");
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(innerArea(w, shot) == page(1)->grab().toImage().convertToFormat(shot.format()));

    startScreenInFront();
    int current = -1;
    w.pageCommands().setPrintDialog([&](QPrinter&, int, int cur) {
        current = cur;
        return false;
    });
    clickPanel(w, 11);
    EXPECT_EQ(current, 1);
    EXPECT_EQ(activeChild(), page(1));
}

