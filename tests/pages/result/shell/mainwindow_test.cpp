// The result page as a child of the real main window: found through the main window's
// registry, its keys handed to the main window's panel handler, panel 14 hidden when it
// is activated, unloaded with the main window.
#include "pages/result/fixture.h"
#include "pages/result/mdiseite1.h"
#include "platform/messages.h"
#include "shell/fixture.h"
#include "shell/frmmain.h"
#include "shell/stbmain.h"
#include "support/keys.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace {

TEST(ResultPageInMainWindow, KeysReachThePanelHandlerAndThePageIsRegistered)
{
    shelltest::Installation inst;
    vb::ScriptedMessages msgs;
    shell::frmMAIN w(inst.environment());
    ASSERT_TRUE(w.MDIForm_Load());
    w.show();
    {
        // The working copy's active set becomes a computed beam.
        db::Connection& c = *w.session().cnnX;
        c.execute(QStringLiteral("DELETE FROM E1"));
        resultpage::testing::addBeam(c, 1, resultpage::testing::Beam{});
        ASSERT_TRUE(resultpage::testing::computeActive(c));
    }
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

    const std::pair<int, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_S, Qt::ControlModifier}, {Qt::Key_P, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier},
        {Qt::Key_W, Qt::ControlModifier}, {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Escape, Qt::NoModifier}};
    for (const auto& [key, mods] : keys)
        testsupport::key(page, key, mods);
    EXPECT_EQ(panels, (QList<int>{10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(msgs.boxes().size(), 0u);
    // The main window unloads the page with itself; the registry forgets it.
}

} // namespace
