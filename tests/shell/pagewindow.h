#pragma once
// A started main window on a project whose first set is a beam of 10 m in 20 sections, with
// fake report pages behind the Evaluate commands and the pauses recorded instead of slept.
#include "fixture.h"
#include "pagefake.h"

#include "compute/clsBERECHNEN.h"
#include "platform/vb/messages.h"
#include "platform/vb/system.h"
#include "shell/evaluate.h"
#include "shell/frmmain.h"
#include "shell/stbmain.h"
#include "support/queryrows.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>

namespace shelltest {

class PageWindow : public StartedMain {
protected:
    explicit PageWindow(const QString& locale = QStringLiteral("de")) : StartedMain(locale) {}
    void SetUp() override
    {
        auto p = db::Connection::open(inst.projectDb());
        p->executeScript(QStringLiteral(
            "INSERT INTO E2 (ID,BVERF,L,B) VALUES (1,0,10,1);"
            "INSERT INTO E2_1 (ID,K,EI,IT) VALUES (1,0,100,20);"
            "INSERT INTO E2_2 (ID,K,KM,P) VALUES (1,0,20,50), (1,1,20,50);"));
        p.reset();
        vb::setSleepHook([this](int ms) {
            sleeps << ms;
            bars << bar()->value();
        });
        ASSERT_NO_FATAL_FAILURE(StartedMain::SetUp());
        if (!realPages) {
            w.evaluate().setLoader(1, [this](pages::PageHost& h) { return input(h); });
            w.evaluate().setLoader(2, [this](pages::PageHost& h) { return result(h); });
        }
    }
    void TearDown() override { vb::setSleepHook({}); }

    QProgressBar* bar() const { return w.autostart()->pgbBERECHNEN(); }
    // A menu item chosen, enabled or not: what reaching it through the menu's keys would do.
    void trigger(const char* item)
    {
        QAction* a = w.menuItem(QString::fromLatin1(item));
        a->setEnabled(true);
        a->trigger();
    }
    QStringList rows(const QString& sql) const
    {
        QStringList r;
        for (const QStringList& row : testsupport::queryRows(*w.session().cnnX, sql))
            r << row.join(QLatin1Char('|'));
        return r;
    }
    bool enabled(const char* item) const { return w.menuItem(QString::fromLatin1(item))->isEnabled(); }
    // Visible command panels 10 to 15 as digits of their numbers less 10 ("01235").
    QString pagePanels() const
    {
        QString r;
        for (int n = 10; n <= 15; ++n) {
            if (!w.stbMAIN()->panel(n)->isHidden())
                r += QString::number(n - 10);
        }
        return r;
    }
    QWidget* activeChild() const
    {
        QMdiSubWindow* s = w.mdiArea()->currentSubWindow();
        return s ? s->widget() : nullptr;
    }

    // The set computed and its results shown once, as Calculate First leaves them (BONEU False).
    void storeResults()
    {
        compute::clsBERECHNEN run(w.session());
        ASSERT_TRUE(run.BERECHNUNG());
        w.session().cnnX->execute(QStringLiteral("UPDATE A1 SET BONEU=0 WHERE ID=1"));
    }
    // The input graphics page and the result page (from stored results), the result page active.
    void loadBothPages()
    {
        w.evaluate().mnuEINGABEGRAFIK_Click();
        storeResults();
        w.evaluate().mnuBERECHNEN_Click();
    }
    FakePage* page(int n) const
    {
        const FakeLoader& l = n == 1 ? input : result;
        return l.made.empty() ? nullptr : static_cast<FakePage*>(l.made.back().data());
    }

    bool realPages = false; // the program's own pages instead of the fakes
    QList<int> sleeps;
    QList<int> bars;
    FakeLoader input{1};
    FakeLoader result{2};
};

} // namespace shelltest
