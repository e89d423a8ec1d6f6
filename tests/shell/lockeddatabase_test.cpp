// Another program holds the working copy locked while TARNO runs: every command that meets
// the lock shows its cause in one box and ends, and the program runs on.
#include "pagewindow.h"

#include "platform/db/connection.h"
#include "shell/evaluate.h"
#include "shell/frmmain.h"
#include "shell/pagecommands.h"

#include <QAction>
#include <QApplication>
#include <QFile>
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

// An opening of the Evaluate menu that cannot read the working copy offers nothing that an
// earlier opening offered for another set: the stored results of a set never computed are
// not shown as a page of zeros that prints.
TEST_F(LockedDatabase, AMenuThatCannotBeReadOffersNothingFromAnEarlierOpening)
{
    QMenu* menu = w.findChild<QMenu*>(QStringLiteral("mnuAUSWERTEN"));
    trigger("mnuNEUBERECHNEN");
    ASSERT_TRUE(msgs.boxes().empty());
    shelltest::clickPanel(w, 15);
    emit menu->aboutToShow();
    ASSERT_TRUE(enabled("mnuBERECHNEN"));
    // Set 3, never computed, becomes the active one.
    w.session().cnnX->executeScript(QStringLiteral(
        "INSERT INTO E1 (ID,KEN,AKT) VALUES (3,'Drei',0);"
        "INSERT INTO E2 (ID,BVERF,L,B) VALUES (3,0,8,1);"
        "INSERT INTO E2_1 (ID,K,EI,IT) VALUES (3,0,100,16);"
        "INSERT INTO E2_2 (ID,K,KM,P) VALUES (3,0,20,50), (3,1,20,50);"
        "UPDATE E1 SET AKT=(ID=3);"));

    lock("EXCLUSIVE");
    msgs.answer(vb::vbOK);
    emit menu->aboutToShow();
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(msgs.boxes()[0].text.contains(QStringLiteral("database is locked"))) << msgs.boxes()[0].text.toStdString();
    for (const char* item : {"mnuEINGABEGRAFIK", "mnuBERECHNEN", "mnuMBERECHNEN", "mnuFBERECHNEN", "mnuNEUBERECHNEN"})
        EXPECT_FALSE(enabled(item)) << item;

    // Released, the disabled item does nothing; reached all the same, the command says why
    // in one box and shows nothing, and the print panel has no page to print.
    other.reset();
    msgs.clear();
    w.menuItem(QStringLiteral("mnuBERECHNEN"))->trigger();
    EXPECT_TRUE(msgs.boxes().empty());
    msgs.answer(vb::vbOK);
    w.evaluate().mnuBERECHNEN_Click();
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, QStringLiteral("Für den aktiven Datensatz sind keine Ergebnisse gespeichert; "
                                                   "bitte zuerst neu berechnen (Neuberechnen)."));
    EXPECT_TRUE(w.pages().empty());
    EXPECT_EQ(pagePanels(), QString());
    const QString pdf = inst.root + QStringLiteral("/report.pdf");
    w.pageCommands().setPrintDialog([&](QPrinter& p, int, int) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    });
    shelltest::clickPanel(w, 11);
    EXPECT_FALSE(QFile::exists(pdf));

    // The next opening gives set 3 its header: its results are not offered until computed.
    emit menu->aboutToShow();
    EXPECT_FALSE(enabled("mnuBERECHNEN"));
    EXPECT_TRUE(enabled("mnuNEUBERECHNEN"));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID,BONEU FROM A1 ORDER BY ID")), (QStringList{"1|False", "3|True"}));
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
