// Another program holds the working copy locked while TARNO runs: every command that meets
// the lock shows its cause in one box and ends, and the program runs on.
#include "pagewindow.h"

#include "platform/db/connection.h"
#include "shell/evaluate.h"
#include "shell/frmmain.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <functional>

using namespace shell;

namespace {

class LockedDatabase : public shelltest::PageWindow {
protected:
    LockedDatabase() { realPages = true; }
    // EXCLUSIVE: nothing can be read; IMMEDIATE: the other program writes, reading goes on.
    void lock(const char* mode)
    {
        other = db::Connection::open(w.session().cnnX->path());
        other->executeScript(QStringLiteral("BEGIN ") + QLatin1String(mode));
        // The program waits 30 s for a lock; the test need not.
        w.session().cnnX->setBusyTimeout(20);
    }
    void trigger(const char* item)
    {
        QAction* a = w.menuItem(QString::fromLatin1(item));
        a->setEnabled(true);
        a->trigger();
    }
    void lockedCommands(const char* mode);
    std::shared_ptr<db::Connection> other;
};

} // namespace

TEST_F(LockedDatabase, EachCommandShowsTheLockOnceAndEnds)
{
    for (const char* mode : {"EXCLUSIVE", "IMMEDIATE"}) {
        SCOPED_TRACE(mode);
        lockedCommands(mode);
        // Once the other program lets go, the next command reads and writes again.
        other.reset();
        msgs.clear();
        emit w.findChild<QMenu*>(QStringLiteral("mnuAUSWERTEN"))->aboutToShow();
        trigger("mnuNEUBERECHNEN");
        EXPECT_TRUE(msgs.boxes().empty());
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM A2_1 WHERE ID=1")), QStringList{"20"});
        shelltest::clickPanel(w, 15); // close the pages
    }
}

void LockedDatabase::lockedCommands(const char* mode)
{
    lock(mode);
    const bool exclusive = QLatin1String(mode) == QLatin1String("EXCLUSIVE");
    struct Case {
        const char* name;
        std::function<void()> run;
        bool opensWindow = false; // what it reads fills a dialog or the input form first
    };
    const Case cases[] = {
        {"open the Evaluate menu", [&] { emit w.findChild<QMenu*>(QStringLiteral("mnuAUSWERTEN"))->aboutToShow(); }},
        {"Calculate First", [&] { trigger("mnuNEUBERECHNEN"); }},
        {"Input graphics", [&] { trigger("mnuEINGABEGRAFIK"); }},
        {"Calculate", [&] { trigger("mnuBERECHNEN"); }},
        {"Save", [&] { trigger("mnuSPEICHERN"); }},
        {"Compact", [&] { trigger("mnuKOMPRIMIEREN"); }},
        {"Open", [&] { trigger("mnuOEFFNEN"); }, true},
        {"Select", [&] { trigger("mnuAUSWAHL"); }, true},
        {"Delete", [&] { trigger("mnuLOESCHEN"); }, true},
        {"New", [&] { trigger("mnuNEU"); }, true},
    };
    for (const Case& c : cases) {
        if (c.opensWindow && !exclusive)
            continue;
        SCOPED_TRACE(c.name);
        msgs.clear();
        for (int i = 0; i < 5; ++i)
            msgs.answer(vb::vbOK);
        const int windows = int(w.mdiArea()->subWindowList().size());
        c.run();
        if (!exclusive && msgs.boxes().empty())
            continue; // the command only read
        ASSERT_EQ(msgs.boxes().size(), 1u);
        // The prefix is the procedure's own ("Laufzeit-Error: ", "Laufzeit-Fehler: ").
        EXPECT_TRUE(msgs.boxes()[0].text.contains(QStringLiteral(" 3000\r\ndatabase is locked")))
            << msgs.boxes()[0].text.toStdString();
        EXPECT_EQ(msgs.boxes()[0].style & 7, vb::vbOKOnly); // OK cannot go on
        // Nothing half-made is left, and the window takes the next command.
        EXPECT_EQ(int(w.mdiArea()->subWindowList().size()), windows);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(w.isEnabled());
        EXPECT_FALSE(bar()->isVisibleTo(w.autostart()));
    }
}
