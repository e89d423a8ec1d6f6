// Status panel 6 after the commands of the File and Evaluate menus: it names the active sets
// as the working copy holds them, whichever way a command ends.
#include "pagewindow.h"

#include "platform/db/connection.h"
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

namespace {

// Boxes answered from a queue; while Delete's question is up, another program takes the
// working copy, as a user who is slow to answer may meet.
class LockWhileAsked : public vb::ScriptedMessages {
public:
    LockWhileAsked(db::Connection& copy, const char* mode) : copy_(copy), mode_(mode) {}
    int msgBoxWithHelp(const QString& text, int style, const QString& title, const QString& helpFile,
                       int helpContext) override
    {
        if (!other && text.startsWith(QStringLiteral("Datensatz "))) {
            other = db::Connection::open(copy_.path());
            other->executeScript(QStringLiteral("BEGIN ") + QLatin1String(mode_));
            copy_.setBusyTimeout(20); // the program waits 30 s; the test need not
        }
        return ScriptedMessages::msgBoxWithHelp(text, style, title, helpFile, helpContext);
    }
    std::shared_ptr<db::Connection> other;

private:
    db::Connection& copy_;
    const char* mode_;
};

// On the X server of DISPLAY, where the boxes and the bar are real windows.
class ActiveSetPanelOnDisplay : public ActiveSetPanel {};

} // namespace

// Delete's dialog makes the chosen set the active one; the deletion then meets another
// program's lock and the command ends with that one box. The bar names the set the dialog
// made active, and the copy counts as changed, since the dialog's flags are in it.
TEST_F(ActiveSetPanelOnDisplay, ADeletionThatMeetsALockNamesTheSetTheDialogMadeActive)
{
    // IMMEDIATE: the other program writes, reading goes on; EXCLUSIVE: nothing can be read.
    for (const char* mode : {"IMMEDIATE", "EXCLUSIVE"}) {
        SCOPED_TRACE(mode);
        chooseSoon("Balken 1");
        w.mnuAUSWAHL_Click();
        w.mnuSPEICHERN_Click();
        settle();
        ASSERT_EQ(w.stbMAIN()->panel(6)->text(), QStringLiteral("Balken 1"));
        ASSERT_FALSE(w.BOGEAENDERT());

        db::Connection& copy = *w.session().cnnX;
        {
            LockWhileAsked boxes(copy, mode);
            boxes.answer(vb::vbOK); // delete it
            boxes.answer(vb::vbOK); // the lock's box
            chooseSoon("Platte 1");
            trigger("mnuLOESCHEN"); // through the menu's handler, where the ended command stops
            settle();
            ASSERT_TRUE(boxes.other);
            boxes.other.reset();
            copy.setBusyTimeout(db::Connection::kBusyTimeoutMs);
            ASSERT_EQ(boxes.boxes().size(), 2u);
            EXPECT_TRUE(boxes.boxes()[1].text.contains(QStringLiteral(" 3000\r\ndatabase is locked")))
                << boxes.boxes()[1].text.toStdString();
        }
        EXPECT_EQ(rows(QStringLiteral("SELECT KEN FROM E1 WHERE AKT ORDER BY KEN")), QStringList{"Platte 1"});
        EXPECT_EQ(w.stbMAIN()->panel(6)->text(), QStringLiteral("Platte 1"));
        EXPECT_EQ(w.stbMAIN()->panel(6)->text(), shell::core::activeSetsStatus(w.session()).text);
        EXPECT_TRUE(w.BOGEAENDERT());
    }
    EXPECT_EQ(msgs.unanswered(), 0);
}
