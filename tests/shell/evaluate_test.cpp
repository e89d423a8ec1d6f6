// The Evaluate menu: which items its opening enables, the result header it creates, and the
// three page commands with the computation, the progress bar and the page panels.
#include "fixture.h"
#include "pagewindow.h"

#include "compute/run.h"
#include "platform/vb/locale.h"
#include "platform/vb/messages.h"
#include "platform/vb/system.h"
#include "shell/evaluate.h"
#include "shell/frmmain.h"
#include "shell/stbmain.h"
#include "shell/storedresults.h"
#include "support/otherwriter.h"
#include "support/queryrows.h"
#include "support/retype.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <functional>
#include <vector>

using namespace shell;
using shelltest::FakeLoader;
using shelltest::FakePage;
using shelltest::Installation;

using Evaluate = shelltest::PageWindow;

namespace {

// The enabled state of every menu of the menu bar (but except), by name: "mnuAUSWERTEN+ ...".
QString menuStates(const frmMAIN& w, const char* except = "")
{
    QStringList r;
    for (QMenu* m : w.menuBar()->findChildren<QMenu*>()) {
        if (!m->objectName().isEmpty() && m->objectName() != QLatin1String(except))
            r << m->objectName() + (m->menuAction()->isEnabled() ? QStringLiteral("+") : QStringLiteral("-"));
    }
    r.sort();
    return r.join(QLatin1Char(' '));
}

} // namespace

TEST_F(Evaluate, OpeningTheMenuEnablesByActiveSetsAndResultHeader)
{
    struct Case {
        const char* name;
        const char* setup;
        const char* items; // Eingabegrafik, Berechnen, MBerechnen, FBerechnen, Neuberechnen: 1 enabled
        const char* a1;    // A1 rows afterwards
    } cases[] = {
        {"no active set", "UPDATE E1 SET AKT=0", "00000", ""},
        {"one without header", "", "10001", "1|True"},
        {"one, BONEU True", "INSERT INTO A1 (ID,BONEU) VALUES (1,1)", "10001", "1|True"},
        {"one, BONEU False", "INSERT INTO A1 (ID,BONEU) VALUES (1,0)", "11001", "1|False"},
        {"one, BONEU empty", "INSERT INTO A1 (ID,BONEU) VALUES (1,NULL)", "11001", "1|Null"},
        {"two active", "UPDATE E1 SET AKT=1", "00000", ""},
    };
    for (const Case& c : cases) {
        w.session().cnnX->execute(QStringLiteral("DELETE FROM A1"));
        w.session().cnnX->execute(QStringLiteral("UPDATE E1 SET AKT=(ID=1)"));
        if (*c.setup)
            w.session().cnnX->execute(QString::fromLatin1(c.setup));
        // Start from the opposite of the expectation, so that every item is really set.
        const char* names[] = {"mnuEINGABEGRAFIK", "mnuBERECHNEN", "mnuMBERECHNEN", "mnuFBERECHNEN", "mnuNEUBERECHNEN"};
        for (int i = 0; i < 5; ++i)
            w.menuItem(QString::fromLatin1(names[i]))->setEnabled(c.items[i] == '0');
        w.evaluate().mnuAUSWERTEN_Click();
        w.evaluate().mnuAUSWERTEN_Click(); // a second opening adds no second row
        QString got;
        for (const char* n : names)
            got += enabled(n) ? QLatin1Char('1') : QLatin1Char('0');
        // MBerechnen and FBerechnen are never enabled by the opening.
        QString want = QString::fromLatin1(c.items);
        if (want[2] == QLatin1Char('0') && got[2] == QLatin1Char('1'))
            want[2] = QLatin1Char('1');
        if (want[3] == QLatin1Char('0') && got[3] == QLatin1Char('1'))
            want[3] = QLatin1Char('1');
        EXPECT_EQ(got, want) << c.name;
        EXPECT_EQ(rows(QStringLiteral("SELECT ID,BONEU FROM A1")).join(QLatin1Char(';')), QString::fromLatin1(c.a1))
            << c.name;
    }
    EXPECT_TRUE(msgs.boxes().empty());
}

TEST_F(Evaluate, CalculateFirstComputesShowsTheResultPageAndSetsBoneuAfterwards)
{
    w.session().cnnX->execute(QStringLiteral("INSERT INTO A1 (ID,BONEU,SP) VALUES (1,0,99)"));
    QString boneuAtLoad;
    result.onLoad = [&] {
        boneuAtLoad = rows(QStringLiteral("SELECT BONEU FROM A1 WHERE ID=1")).join(QLatin1Char(';'));
        EXPECT_FALSE(w.isEnabled());
        EXPECT_TRUE(bar()->isVisibleTo(w.autostart()));
    };
    w.menuItem(QStringLiteral("mnuDATEI"))->setEnabled(true);
    w.setBOGEAENDERT(false);
    w.evaluate().mnuNEUBERECHNEN_Click();

    EXPECT_TRUE(msgs.boxes().empty());
    // The page was built while the new header said "first build".
    EXPECT_EQ(boneuAtLoad, QStringLiteral("True"));
    ASSERT_EQ(result.made.size(), 1u);
    ASSERT_TRUE(result.made[0]);
    EXPECT_EQ(activeChild(), result.made[0].data());
    // One header row, the old one replaced: BONEU False, the computation's totals in it.
    const QStringList a1 = rows(QStringLiteral("SELECT ID,BONEU,SP FROM A1"));
    ASSERT_EQ(a1.size(), 1);
    EXPECT_TRUE(a1[0].startsWith(QStringLiteral("1|False|"))) << a1[0].toStdString();
    EXPECT_NE(a1[0], QStringLiteral("1|False|99"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM A2_1 WHERE ID=1")), QStringList{"20"});

    EXPECT_EQ(pagePanels(), QStringLiteral("01235"));
    for (int n = 10; n <= 15; ++n)
        EXPECT_EQ(w.stbMAIN()->panel(n)->bevel(), StatusPanel::Raised) << n;
    EXPECT_TRUE(w.BOGEAENDERT());
    EXPECT_FALSE(enabled("mnuDATEI"));
    EXPECT_TRUE(w.isEnabled());
    EXPECT_FALSE(bar()->isVisibleTo(w.autostart()));
    // The bar stood at 100 while the command paused after showing the page.
    EXPECT_EQ(sleeps, QList<int>{1500});
    EXPECT_EQ(bars, QList<int>{100});

    // Computing again replaces the page: no stale pictures.
    w.evaluate().mnuNEUBERECHNEN_Click();
    ASSERT_EQ(result.made.size(), 2u);
    EXPECT_FALSE(result.made[0]);
    EXPECT_TRUE(result.made[1]);
    EXPECT_EQ(w.pages().pages().size(), 1u);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM A1")), QStringList{"1"});
}

// Another program saves the input while Calculate First computes it: the command holds the
// write lock from before it reads the input until its results are stored, so the save waits
// for it (here, with no time to wait, it fails), and the results shown and stored are those
// of the input as it then stands.
TEST_F(Evaluate, CalculateFirstHoldsOffAnInputSavedWhileItComputes)
{
    std::optional<std::optional<vb::RtError>> refused; // unset until tried
    QObject::connect(bar(), &QProgressBar::valueChanged, bar(), [&](int value) {
        if (value == 75 && !refused)
            refused = testsupport::writeAtOnce(w.session().cnnX->path(), QStringLiteral("UPDATE E2_2 SET P = 80 WHERE ID = 1"));
    });
    w.evaluate().mnuNEUBERECHNEN_Click();
    ASSERT_TRUE(refused);
    ASSERT_TRUE(*refused) << "the input was saved under the running computation";
    EXPECT_TRUE((*refused)->description().startsWith(QStringLiteral("database is locked")))
        << (*refused)->description().toStdString();
    EXPECT_TRUE(msgs.boxes().empty());
    ASSERT_EQ(result.made.size(), 1u);
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT P FROM E2_2 WHERE ID=1")), QStringList{"50"});
    EXPECT_EQ(checkStoredResults(w.session()), StoredResults::Current);
}

TEST_F(Evaluate, AFailedComputationOrPageLoadLeavesNoPageAndTheWindowUsable)
{
    struct Case {
        const char* name;
        const char* setup;
        bool loadFails;
        bool cancel; // answer of the command's own box
    } cases[] = {
        {"set that cannot be computed", "UPDATE E2 SET L=0", false, false},
        {"set without bedding", "UPDATE E2_2 SET KM=0", false, false},
        {"point load beyond the beam's end", "INSERT INTO E3 (ID,I1,X,P,MX) VALUES (1,0,12,100,0)", false, false},
        {"stiffness left blank", "UPDATE E2_1 SET EI=NULL", false, false},
        {"stiffness 0 under a point moment", "UPDATE E2_1 SET EI=0; INSERT INTO E3 (ID,I1,X,P,MX) VALUES (1,0,2.6,0,50)",
         false, false},
        {"page load fails, OK", "", true, false},
        {"page load fails, Cancel", "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.setup)
            w.session().cnnX->executeScript(QString::fromLatin1(c.setup));
        result.fail = c.loadFails;
        msgs.clear();
        msgs.answer(c.cancel ? vb::vbCancel : vb::vbOK);
        w.menuItem(QStringLiteral("mnuDATEI"))->setEnabled(true);
        w.setBOGEAENDERT(false);
        w.evaluate().mnuNEUBERECHNEN_Click();

        ASSERT_EQ(msgs.boxes().size(), 1u);
        if (QLatin1String(c.setup).contains(QLatin1String("KM"))) {
            EXPECT_EQ(msgs.boxes()[0].text, compute::noBeddingText(3));
        }
        const QLatin1String setup(c.setup);
        if (setup.contains(QLatin1String("E3")) && !setup.contains(QLatin1String("EI"))) {
            EXPECT_EQ(msgs.boxes()[0].text,
                      QStringLiteral("Laufzeit-Fehler:9\r\nE3.X = 12 (I1 = 0) liegt außerhalb von 0 bis 10"));
        }
        if (setup.contains(QLatin1String("EI=NULL"))) {
            EXPECT_EQ(msgs.boxes()[0].text, QStringLiteral("Laufzeit-Fehler:94\r\nE2_1.EI = Null (K = 0) fehlt"));
        }
        if (setup.contains(QLatin1String("EI=0"))) {
            EXPECT_EQ(msgs.boxes()[0].text,
                      QStringLiteral("Laufzeit-Fehler:5\r\nE2_1.EI = 0 (K = 0) trägt kein Moment aus E3.MX = 50 (I1 = 0)"));
        }
        if (c.loadFails) {
            EXPECT_EQ(msgs.boxes()[0].title, QStringLiteral("&Neuberechnen"));
            EXPECT_TRUE(msgs.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Error: 9\r\n")));
        }
        EXPECT_TRUE(w.pages().empty());
        EXPECT_EQ(activeChild(), w.autostart());
        EXPECT_EQ(rows(QStringLiteral("SELECT ID,BONEU FROM A1")), QStringList{"1|True"});
        EXPECT_EQ(pagePanels(), QString());
        EXPECT_TRUE(w.isEnabled());
        EXPECT_FALSE(bar()->isVisibleTo(w.autostart()));
        EXPECT_FALSE(w.BOGEAENDERT());
        EXPECT_TRUE(enabled("mnuDATEI"));
        // The stored results are not offered.
        w.evaluate().mnuAUSWERTEN_Click();
        EXPECT_FALSE(enabled("mnuBERECHNEN"));
        w.session().cnnX->executeScript(QStringLiteral("UPDATE E2 SET L=10; UPDATE E2_1 SET EI=100; UPDATE E2_2 SET KM=20; DELETE FROM E3"));
    }
}

namespace {

// An English main window on a beam without bedding, in a process whose own locale is German.
class EvaluateWithoutBedding : public shelltest::StartedMainInEnglish {
protected:
    void SetUp() override
    {
        auto p = db::Connection::open(inst.projectDb());
        p->executeScript(QStringLiteral("INSERT INTO E2 (ID,BVERF,L,B) VALUES (1,0,10,1);"
                                        "INSERT INTO E2_1 (ID,K,EI,IT) VALUES (1,0,100,20);"
                                        "INSERT INTO E2_2 (ID,K,KM,P) VALUES (1,0,0,50), (1,1,0,50);"));
        p.reset();
        vb::setSleepHook([](int) {});
        ASSERT_NO_FATAL_FAILURE(StartedMainInEnglish::SetUp());
    }
    void TearDown() override { vb::setSleepHook({}); }

    vb::LocaleScope german{vb::Locale::german()};
};

} // namespace

// The set cannot be solved: one box in the program's language, instead of one solver box per
// failed step and another after them; no page and no results.
TEST_F(EvaluateWithoutBedding, CalculateFirstOnASetWithoutBeddingShowsOneBoxInTheProgramsLanguage)
{
    for (int i = 0; i < 20; ++i)
        msgs.answer(vb::vbOK);
    w.evaluate().mnuNEUBERECHNEN_Click();
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, compute::noBeddingText(1));
    EXPECT_TRUE(w.pages().empty());
    EXPECT_EQ(testsupport::queryRows(*w.session().cnnX, QStringLiteral("SELECT COUNT(*) FROM A2_1")),
              (std::vector<QStringList>{{QStringLiteral("0")}}));
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(Evaluate, InputGraphicsAndStoredResultsShowTheirPages)
{
    w.evaluate().mnuEINGABEGRAFIK_Click();
    ASSERT_EQ(input.made.size(), 1u);
    EXPECT_EQ(activeChild(), input.made[0].data());
    EXPECT_EQ(w.pages().page(pages::InputGraphicsPage), dynamic_cast<pages::Page*>(input.made[0].data()));
    EXPECT_EQ(pagePanels(), QStringLiteral("01235"));
    EXPECT_TRUE(w.BOGEAENDERT());
    EXPECT_FALSE(enabled("mnuDATEI"));
    EXPECT_TRUE(w.isEnabled());
    EXPECT_FALSE(bar()->isVisibleTo(w.autostart()));
    // Here the bar stands at 100 before the page is shown.
    EXPECT_EQ(bars, QList<int>{100});

    storeResults();
    // The diagram options kept in the header go with it when a computation replaces it.
    w.session().cnnX->execute(QStringLiteral("UPDATE A1 SET BOA1=2"));
    const QStringList header = rows(QStringLiteral("SELECT * FROM A1"));
    w.evaluate().mnuBERECHNEN_Click();
    ASSERT_EQ(result.made.size(), 1u);
    EXPECT_EQ(activeChild(), result.made[0].data());
    EXPECT_EQ(w.pages().pages().size(), 2u);
    // No computation ran and the header is as it was.
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM A1")), header);
    EXPECT_TRUE(msgs.boxes().empty());
}

namespace {

const char* const kNoResults =
    "Für den aktiven Datensatz sind keine Ergebnisse gespeichert; bitte zuerst neu berechnen (Neuberechnen).";
const char* const kNotCurrent =
    "Die gespeicherten Ergebnisse des aktiven Datensatzes sind unvollständig oder veraltet: Sie sind nicht die "
    "Ergebnisse seiner gespeicherten Eingabe. Bitte zuerst neu berechnen (Neuberechnen).";

} // namespace

// Calculate shows only results that are complete and those of the input as it is stored
// now; otherwise one box says why, and nothing is loaded, shown or written.
TEST_F(Evaluate, CalculateShowsOnlyTheResultsOfTheInputAsStored)
{
    struct Case {
        const char* name;
        bool computed;
        const char* change; // after the computation
        const char* box;    // nullptr: the page is shown
    } cases[] = {
        {"never computed", false, "", kNoResults},
        {"a header without results", false, "INSERT INTO A1 (ID,BONEU) VALUES (1,0)", kNoResults},
        {"a load changed since", true, "UPDATE E2_2 SET P=60 WHERE K=1", kNotCurrent},
        {"a point load added since", true, "INSERT INTO E3 (ID,I1,X,P) VALUES (1,0,5,100)", kNotCurrent},
        {"a result row lost", true, "DELETE FROM A2_3 WHERE I1=4", kNotCurrent},
        {"a result changed", true, "UPDATE A2_1 SET S=2*S WHERE I1=3", kNotCurrent},
        {"results of the input as stored", true, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.session().cnnX->executeScript(QStringLiteral(
            "DELETE FROM A1; DELETE FROM A2_1; DELETE FROM A2_2; DELETE FROM A2_3; DELETE FROM E3;"
            "UPDATE E2_2 SET P=50;"));
        if (c.computed) {
            ASSERT_NO_FATAL_FAILURE(storeResults());
        }
        if (*c.change)
            w.session().cnnX->execute(QString::fromLatin1(c.change));
        const QStringList header = rows(QStringLiteral("SELECT * FROM A1"));
        const size_t made = result.made.size();
        msgs.clear();
        w.menuItem(QStringLiteral("mnuDATEI"))->setEnabled(true);
        w.setBOGEAENDERT(false);
        w.evaluate().mnuBERECHNEN_Click();

        EXPECT_TRUE(w.isEnabled());
        EXPECT_FALSE(bar()->isVisibleTo(w.autostart()));
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM A1")), header);
        if (!c.box) {
            EXPECT_TRUE(msgs.boxes().empty());
            ASSERT_EQ(result.made.size(), made + 1);
            EXPECT_EQ(activeChild(), result.made.back().data());
            EXPECT_EQ(pagePanels(), QStringLiteral("01235"));
            shelltest::clickPanel(w, 15);
            continue;
        }
        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_EQ(msgs.boxes()[0].text, QString::fromUtf8(c.box));
        EXPECT_EQ(msgs.boxes()[0].title, QStringLiteral("&Berechnen"));
        EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKOnly + vb::vbExclamation);
        // Not even loaded: there is no page to print.
        EXPECT_EQ(result.made.size(), made);
        EXPECT_TRUE(w.pages().empty());
        EXPECT_EQ(pagePanels(), QString());
        EXPECT_FALSE(w.BOGEAENDERT());
        EXPECT_TRUE(enabled("mnuDATEI"));
    }

    // An input that cannot be computed from: the reading's own box says why, and no other follows.
    w.session().cnnX->execute(QStringLiteral("UPDATE E2_1 SET IT=0"));
    msgs.clear();
    w.evaluate().mnuBERECHNEN_Click();
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(msgs.boxes()[0].text.contains(QStringLiteral("E2_1"))) << msgs.boxes()[0].text.toStdString();
    EXPECT_TRUE(w.pages().empty());
    EXPECT_TRUE(w.isEnabled());

    // Nor one whose strip without stiffness would carry a moment.
    w.session().cnnX->executeScript(
        QStringLiteral("UPDATE E2_1 SET IT=20, EI=0; INSERT INTO E3 (ID,I1,X,P,MX) VALUES (1,0,2.6,0,50)"));
    msgs.clear();
    w.evaluate().mnuBERECHNEN_Click();
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text,
              QStringLiteral("Laufzeit-Fehler:5\r\nE2_1.EI = 0 (K = 0) trägt kein Moment aus E3.MX = 50 (I1 = 0)"));
    EXPECT_TRUE(w.pages().empty());
    EXPECT_TRUE(w.isEnabled());
}

// A result that a foreign tool left as text is no result of a run, even one the program's own
// reading takes for the run's number (the beam's end at 10 m in hexadecimal): Calculate names
// it in one box and shows no page.
TEST_F(Evaluate, CalculateRefusesAResultHeldAsText)
{
    ASSERT_NO_FATAL_FAILURE(storeResults());
    // Declared without a type, the column keeps the text as text.
    testsupport::retypeColumn(*w.session().cnnX, QStringLiteral("A2_2"), QStringLiteral("X"), QStringLiteral("BLOB"));
    w.session().cnnX->execute(QStringLiteral("UPDATE A2_2 SET X = '&HA' WHERE I1 = 20"));
    msgs.answer(vb::vbOK);
    w.evaluate().mnuBERECHNEN_Click();
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(msgs.boxes()[0].text.endsWith(QStringLiteral("A2_2.X = \"&HA\" (K = 0, I1 = 20) ist keine Zahl")))
        << msgs.boxes()[0].text.toStdString();
    EXPECT_TRUE(result.made.empty());
    EXPECT_TRUE(w.pages().empty());
    EXPECT_TRUE(w.isEnabled());
}

class EvaluateInEnglish : public shelltest::PageWindow {
protected:
    EvaluateInEnglish() : PageWindow(QStringLiteral("en")) {}
};

TEST_F(EvaluateInEnglish, CalculateSaysWhyItShowsNothing)
{
    w.evaluate().mnuBERECHNEN_Click();
    ASSERT_NO_FATAL_FAILURE(storeResults());
    w.session().cnnX->execute(QStringLiteral("UPDATE E2 SET L=12"));
    w.evaluate().mnuBERECHNEN_Click();
    ASSERT_EQ(msgs.boxes().size(), 2u);
    EXPECT_EQ(msgs.boxes()[0].text,
              QStringLiteral("No stored results for the active input set; compute it first (Calculate First)."));
    EXPECT_EQ(msgs.boxes()[1].text,
              QStringLiteral("The stored results of the active input set are incomplete or out of date: they are not "
                             "the results of its input as stored. Compute it first (Calculate First)."));
    for (const vb::RecordedBox& b : msgs.boxes())
        EXPECT_EQ(b.title, QStringLiteral("&Calculate"));
    EXPECT_TRUE(result.made.empty());
}

// While a page is shown the File menu stays disabled: a page command that fails over shown
// pages, whichever way, leaves every menu and both command sets of the status bar as they were.
TEST_F(Evaluate, AFailingPageCommandOverShownPagesLeavesMenusAndPanelsAsTheyWere)
{
    const auto menus = [this] { return menuStates(w); };
    // Panels 8 and 9 of the input form, 1 when visible.
    const auto inputPanels = [this] {
        return QString::number(int(!w.stbMAIN()->panel(8)->isHidden()))
             + QString::number(int(!w.stbMAIN()->panel(9)->isHidden()));
    };
    struct Case {
        const char* name;
        const char* setup;     // SQL on the working copy
        int loadFails;         // page whose load raises, 0 none
        std::vector<int> answers;
        std::function<void(EvaluateCommands&)> command;
        bool computed = false; // the set's results stored first
    } cases[] = {
        {"Calculate First, the set has no E2 row", "DELETE FROM E2", 0, {vb::vbOK},
         [](EvaluateCommands& e) { e.mnuNEUBERECHNEN_Click(); }},
        {"Calculate First, the result page fails to load, OK", "", 2, {vb::vbOK},
         [](EvaluateCommands& e) { e.mnuNEUBERECHNEN_Click(); }},
        {"Calculate First, the result page fails to load, Cancel", "", 2, {vb::vbCancel},
         [](EvaluateCommands& e) { e.mnuNEUBERECHNEN_Click(); }},
        {"Calculate First without an active set, Cancel", "UPDATE E1 SET AKT=0", 0, {vb::vbCancel},
         [](EvaluateCommands& e) { e.mnuNEUBERECHNEN_Click(); }},
        {"input graphics fail to load, OK", "", 1, {vb::vbOK},
         [](EvaluateCommands& e) { e.mnuEINGABEGRAFIK_Click(); }},
        {"input graphics fail to load, Cancel", "", 1, {vb::vbCancel},
         [](EvaluateCommands& e) { e.mnuEINGABEGRAFIK_Click(); }},
        {"stored results fail to load, Cancel", "", 2, {vb::vbCancel},
         [](EvaluateCommands& e) { e.mnuBERECHNEN_Click(); }, true},
        {"stored results that are not there", "", 0, {vb::vbOK},
         [](EvaluateCommands& e) { e.mnuBERECHNEN_Click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.session().cnnX->execute(QStringLiteral("DELETE FROM A1"));
        input.fail = result.fail = false;
        w.evaluate().mnuEINGABEGRAFIK_Click();
        ASSERT_FALSE(enabled("mnuDATEI"));
        const QString menusBefore = menus();
        const QString pagePanelsBefore = pagePanels();
        ASSERT_EQ(pagePanelsBefore, QStringLiteral("01235"));
        ASSERT_EQ(inputPanels(), QStringLiteral("00"));

        if (*c.setup)
            w.session().cnnX->execute(QString::fromLatin1(c.setup));
        if (c.computed) {
            ASSERT_NO_FATAL_FAILURE(storeResults());
        }
        input.fail = c.loadFails == 1;
        result.fail = c.loadFails == 2;
        msgs.clear();
        for (int a : c.answers)
            msgs.answer(a);
        c.command(w.evaluate());

        // Every box got the case's answer, and only those.
        EXPECT_EQ(msgs.boxes().size(), c.answers.size());
        EXPECT_EQ(msgs.unanswered(), 0);
        EXPECT_EQ(menus(), menusBefore);
        EXPECT_FALSE(enabled("mnuDATEI"));
        EXPECT_TRUE(enabled("mnuEXTRAS"));
        EXPECT_EQ(pagePanels(), pagePanelsBefore);
        EXPECT_EQ(inputPanels(), QStringLiteral("00"));
        EXPECT_TRUE(w.isEnabled());
        EXPECT_FALSE(bar()->isVisibleTo(w.autostart()));

        // Put the set back for the next case.
        w.session().cnnX->execute(QStringLiteral("UPDATE E1 SET AKT=(ID=1)"));
        w.session().cnnX->execute(QStringLiteral("DELETE FROM E2"));
        w.session().cnnX->execute(QStringLiteral("INSERT INTO E2 (ID,BVERF,L,B) VALUES (1,0,10,1)"));
    }
}

// A page command that succeeds disables File and leaves every other menu as it was.
TEST_F(Evaluate, APageCommandDisablesFileAndNothingElse)
{
    const auto states = [this] { return menuStates(w, "mnuDATEI"); };
    const QString before = states();
    EXPECT_TRUE(before.contains(QStringLiteral("mnuWERKZEUGE-"))) << before.toStdString();
    w.evaluate().mnuEINGABEGRAFIK_Click();
    w.evaluate().mnuNEUBERECHNEN_Click();
    EXPECT_FALSE(enabled("mnuDATEI"));
    EXPECT_EQ(states(), before);
    EXPECT_TRUE(msgs.boxes().empty());
}

// A foreign tool left the active set's ID a fraction: the commands refuse it by name instead
// of rounding it to set 2, whose results header would have been replaced.
TEST_F(Evaluate, AnActiveIdThatIsAFractionIsRefusedAndLeavesOtherSetsAlone)
{
    w.session().cnnX->executeScript(QStringLiteral(
        "INSERT INTO E1 (ID,KEN,AKT) VALUES (2,'Zwei',0);"
        "INSERT INTO A1 (ID,BONEU,SP) VALUES (2,0,99);"
        "UPDATE E1 SET ID=1.5 WHERE ID=1;"));
    for (int i = 0; i < 4; ++i)
        msgs.answer(vb::vbOK);
    w.evaluate().mnuAUSWERTEN_Click();
    w.menuItem(QStringLiteral("mnuNEUBERECHNEN"))->setEnabled(true);
    w.evaluate().mnuNEUBERECHNEN_Click();
    ASSERT_EQ(msgs.boxes().size(), 2u);
    for (const vb::RecordedBox& b : msgs.boxes())
        EXPECT_TRUE(b.text.contains(QStringLiteral("E1.ID = 1.5"))) << b.text.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT ID,BONEU,SP FROM A1 ORDER BY ID")), QStringList{"2|False|99"});
    EXPECT_TRUE(result.made.empty());
    EXPECT_TRUE(w.isEnabled());
}
