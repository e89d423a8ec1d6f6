// Status panel 6 after the commands of the File and Evaluate menus: it names the active sets
// as the working copy holds them, whichever way a command ends.
#include "pagewindow.h"

#include "shell/core/startup.h"
#include "shell/sets/frmauswahl.h"

#include <QListWidget>
#include <QTimer>
#include <functional>

namespace {

using shelltest::clickPanel;

class ActiveSetPanel : public shelltest::PageWindow {
protected:
    // Answers the selection dialog as soon as it is shown: OK on the set ken, OK with no set
    // chosen for nullptr.
    static void chooseSoon(const char* ken)
    {
        QTimer::singleShot(0, [ken] {
            auto* d = qobject_cast<shell::sets::frmAUSWAHL*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            d->lstKEN()->clearSelection();
            if (ken) {
                const QList<QListWidgetItem*> items = d->lstKEN()->findItems(QString::fromUtf8(ken), Qt::MatchExactly);
                ASSERT_EQ(items.size(), 1);
                d->lstKEN()->setCurrentItem(items.front());
            }
            d->cmdOK_Click();
        });
    }

    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

} // namespace

// One road through the commands, each step checked against the working copy.
TEST_F(ActiveSetPanel, NamesTheActiveSetsAfterEveryCommand)
{
    struct Step {
        const char* name;
        std::function<void()> command;
        const char* panel;
    } steps[] = {
        {"New, then Cancel", [&] { w.mnuNEU_Click(); clickPanel(w, 9); }, "Balken 1"},
        {"Open, then Cancel",
         [&] {
             chooseSoon("Platte 1");
             w.mnuOEFFNEN_Click();
             clickPanel(w, 9);
         },
         "Platte 1"},
        {"Open with no set chosen, its message answered Cancel",
         [&] {
             chooseSoon(nullptr);
             msgs.answer(vb::vbCancel);
             w.mnuOEFFNEN_Click();
         },
         "-"},
        {"Select",
         [&] {
             chooseSoon("Balken 1");
             w.mnuAUSWAHL_Click();
         },
         "Balken 1"},
        {"Calculate First", [&] { w.evaluate().mnuNEUBERECHNEN_Click(); }, "Balken 1"},
        {"Delete, its question answered Cancel",
         [&] {
             chooseSoon("Platte 1");
             msgs.answer(vb::vbCancel);
             w.mnuLOESCHEN_Click();
         },
         "Platte 1"},
        {"Save", [&] { w.mnuSPEICHERN_Click(); }, "Platte 1"},
        {"New, then Cancel again", [&] { w.mnuNEU_Click(); clickPanel(w, 9); }, "Platte 1"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.command();
        settle();
        EXPECT_EQ(w.inputCommands().form(), nullptr);
        EXPECT_EQ(w.stbMAIN()->panel(6)->text(), QString::fromUtf8(s.panel));
        EXPECT_EQ(w.stbMAIN()->panel(6)->text(), shell::core::activeSetsStatus(w.session()).text);
    }
    EXPECT_EQ(msgs.unanswered(), 0);
}
