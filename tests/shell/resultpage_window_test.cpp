// The result page as a child of the real main window: found through the main window's
// registry, its keys handed to the main window's panel handler, panel 14 hidden when it
// is activated, unloaded with the main window.
#include "pages/result/fixture.h"
#include "pages/result/frmkontext11.h"
#include "pages/result/mdiseite1.h"
#include "platform/vb/messages.h"
#include "shell/fixture.h"
#include "shell/frmmain.h"
#include "shell/pagecommands.h"
#include "shell/stbmain.h"
#include "support/keys.h"
#include "support/modal.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The main window started, its working copy's active set a computed beam.
class ResultPageInMainWindow : public shelltest::StartedMain {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartedMain::SetUp());
        w.show();
        db::Connection& c = *w.session().cnnX;
        c.execute(QStringLiteral("DELETE FROM E1"));
        resultpage::testing::addBeam(c, 1, resultpage::testing::Beam{});
        ASSERT_TRUE(resultpage::testing::computeActive(c));
    }
};

TEST_F(ResultPageInMainWindow, KeysReachThePanelHandlerAndThePageIsRegistered)
{
    QList<int> panels;
    QObject::connect(&w, &shell::frmMAIN::panelClicked, [&](int p) { panels << p; });

    auto* page = new pages::result::mdiSEITE1(w.pageHost());
    page->Form_Load();
    EXPECT_EQ(w.pages().page(pages::ResultPage), page);
    w.stbMAIN()->panel(14)->show();
    w.pageHost().showPage(*page);
    QApplication::processEvents();
    EXPECT_EQ(w.mdiArea()->activeSubWindow(), page->parentWidget());
    EXPECT_TRUE(w.stbMAIN()->panel(14)->isHidden());
    EXPECT_EQ(page->size(), w.mdiArea()->viewport()->size());

    // The commands run: the print dialog is cancelled, the screenshot's name box too.
    w.pageCommands().setPrintDialog([](QPrinter&, int, int) { return false; });
    const std::pair<int, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_S, Qt::ControlModifier}, {Qt::Key_P, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier},
        {Qt::Key_W, Qt::ControlModifier}, {Qt::Key_A, Qt::ControlModifier}};
    for (const auto& [key, mods] : keys)
        testsupport::key(page, key, mods);
    // Esc closes the page: no release reaches it.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(page, &esc);
    EXPECT_EQ(panels, (QList<int>{10, 11, 12, 13, 14, 15}));
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].title, QStringLiteral("KOPIE"));
    EXPECT_TRUE(w.pages().empty());
}

TEST_F(ResultPageInMainWindow, RightClickOnADiagramOpensItsOptionsBesideIt)
{
    auto* page = new pages::result::mdiSEITE1(w.pageHost());
    page->Form_Load();
    w.pageHost().showPage(*page);
    QApplication::processEvents();

    QWidget* box = page->picBILD(15);
    int picture = 0;
    QPoint at, beside;
    bool modal = false;
    testsupport::whenShown([&](QWidget* shown) {
        if (auto* d = dynamic_cast<pages::result::frmKONTEXT11*>(shown)) {
            picture = d->IDOBJEKT;
            modal = d->isModal() && d->parentWidget() == &w;
            at = d->pos();
            beside = box->mapToGlobal(QPoint(int(std::lround(0.95 * box->width())), 0));
            d->cmdABBRECHEN->click();
        } else {
            shown->close();
        }
    });
    const QPointF local(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, local, box->mapToGlobal(local), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    EXPECT_EQ(picture, 15);
    EXPECT_TRUE(modal);
    EXPECT_EQ(at, beside);
    EXPECT_EQ(msgs.boxes().size(), 0u);
}

} // namespace
