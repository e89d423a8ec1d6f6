// Quit, Close and the window's close box while the input form holds a set that was typed
// and not saved: the set is asked for before the project.
#include "fixture.h"

#include "input/form/mdieingabe.h"
#include "platform/vb/locale.h"
#include "shell/sets/frmauswahl.h"
#include "support/keys.h"
#include "support/queryrows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>

using input::form::mdiEINGABE;
using shell::frmMAIN;
using shelltest::Installation;

namespace {

const QString kInputQuestion = QStringLiteral("Sollen die Eingabedaten gespeichert werden?");
const QString kProjectQuestion = QStringLiteral("Sollen die Änderungen in Projekt P-01 gespeichert werden?");
const QStringList kStored = {"Balken 1*", "Platte 1"};
const QStringList kWithDemo = {"Balken 1", "Demo*", "Platte 1"};

// New, and a beam typed into the form: "Demo", 10 m long, 20 sections.
mdiEINGABE& typeBeam(frmMAIN& w)
{
    w.mnuNEU_Click();
    mdiEINGABE* f = w.inputCommands().form();
    EXPECT_NE(f, nullptr);
    f->cboBVERF->setCurrentIndex(0);
    f->txtKEN->setText(QStringLiteral("Demo"));
    f->txtL->setText(QStringLiteral("10"));
    f->txtEI[0]->setText(QStringLiteral("100"));
    f->txtIT[0]->setText(QStringLiteral("20"));
    return *f;
}

// The child window in front (also while another window of the desktop is active).
QWidget* activeChild(const frmMAIN& w)
{
    QMdiSubWindow* s = w.mdiArea()->currentSubWindow();
    return s ? s->widget() : nullptr;
}

// The start screen in front of the form, as after a click on it.
void startScreenToFront(frmMAIN& w)
{
    for (QMdiSubWindow* s : w.mdiArea()->subWindowList()) {
        if (s->widget() == w.autostart())
            w.mdiArea()->setActiveSubWindow(s);
    }
}

QStringList texts(const vb::ScriptedMessages& m)
{
    QStringList r;
    for (const vb::RecordedBox& b : m.boxes())
        r << b.text;
    return r;
}

// The stored Demo set's length and sections, from the database at path.
QStringList demoRows(const QString& path)
{
    auto c = db::Connection::open(path, db::Connection::Mode::ReadOnly);
    QStringList r;
    for (const QStringList& row : testsupport::queryRows(
             *c, QStringLiteral("SELECT E2.L, E2_1.IT FROM E1 JOIN E2 ON E2.ID=E1.ID JOIN E2_1 ON E2_1.ID=E1.ID "
                                "WHERE E1.KEN='Demo'")))
        r << row.join(QLatin1Char('|'));
    return r;
}

enum Way { Quit, Close, CloseBox };

// Ends the program the way w; true when the close went on.
bool end(frmMAIN& w, Way way)
{
    if (way == CloseBox)
        return w.close();
    if (way == Quit)
        w.mnuBEENDEN_Click();
    else
        w.mnuSCHLIESSEN_Click();
    return w.ended();
}

// Answers the selection dialog with OK as soon as it is shown.
void confirmSelectionSoon()
{
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<shell::sets::frmAUSWAHL*>(QApplication::activeModalWidget()))
            d->cmdOK_Click();
    });
}

class InputClose : public shelltest::StartedMain {
protected:
    vb::LocaleScope german{vb::Locale::german()}; // the locale the installation reports
};

class InputCloseInEnglish : public shelltest::StartedMainInEnglish {};

} // namespace

TEST(InputCloseArranged, TheTypedSetIsAskedForFirst)
{
    vb::LocaleScope german{vb::Locale::german()};
    struct Case {
        const char* name;
        Way way;
        QList<int> answers;
        QStringList asked;
        bool closes;
        QStringList projectAfter;
    };
    const Case cases[] = {
        {"Quit, Yes, Yes", Quit, {vb::vbYes, vb::vbYes}, {kInputQuestion, kProjectQuestion}, true, kWithDemo},
        {"Quit, Yes, project No", Quit, {vb::vbYes, vb::vbNo}, {kInputQuestion, kProjectQuestion}, true, kStored},
        {"Quit, No", Quit, {vb::vbNo}, {kInputQuestion}, true, kStored},
        {"Quit, Cancel", Quit, {vb::vbCancel}, {kInputQuestion}, false, kStored},
        {"Quit, Yes, project Cancel", Quit, {vb::vbYes, vb::vbCancel}, {kInputQuestion, kProjectQuestion}, false,
         kStored},
        {"Close, Yes, Yes", Close, {vb::vbYes, vb::vbYes}, {kInputQuestion, kProjectQuestion}, true, kWithDemo},
        {"Close, No", Close, {vb::vbNo}, {kInputQuestion}, true, kStored},
        {"Close, Cancel", Close, {vb::vbCancel}, {kInputQuestion}, false, kStored},
        {"close box, Yes, Yes", CloseBox, {vb::vbYes, vb::vbYes}, {kInputQuestion, kProjectQuestion}, true,
         kWithDemo},
        {"close box, Cancel", CloseBox, {vb::vbCancel}, {kInputQuestion}, false, kStored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst;
        QFile(inst.frameProgram()).open(QIODevice::WriteOnly);
        vb::ScriptedMessages msgs;
        frmMAIN w(inst.environment());
        ASSERT_TRUE(w.MDIForm_Load());
        mdiEINGABE& f = typeBeam(w);
        startScreenToFront(w);
        for (int a : c.answers)
            msgs.answer(a);

        EXPECT_EQ(end(w, c.way), c.closes);

        EXPECT_EQ(texts(msgs), c.asked);
        for (const vb::RecordedBox& b : msgs.boxes()) {
            EXPECT_EQ(b.title, QStringLiteral("&Beenden"));
            EXPECT_EQ(b.style, vb::vbYesNoCancel + vb::vbQuestion);
        }
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_EQ(shelltest::inputSets(inst.projectDb()), c.projectAfter);
        EXPECT_EQ(demoRows(inst.projectDb()), c.projectAfter == kWithDemo ? QStringList{"10|20"} : QStringList{});
        if (c.closes) {
            EXPECT_EQ(inst.rec.ends, 1);
            EXPECT_EQ(inst.rec.started.size(), c.way == Quit ? 0 : 1);
            EXPECT_FALSE(QFileInfo::exists(inst.workingCopy()));
            continue;
        }
        // Still running: a Cancel of the set's question keeps the form with what was typed;
        // one of the project's question finds the set saved into the working copy.
        EXPECT_EQ(inst.rec.ends, 0);
        EXPECT_TRUE(inst.rec.started.isEmpty());
        const bool saved = c.answers.size() == 2;
        EXPECT_EQ(shelltest::inputSets(inst.workingCopy()), saved ? kWithDemo : kStored);
        if (!saved) {
            ASSERT_EQ(w.inputCommands().form(), &f);
            EXPECT_EQ(f.txtKEN->text(), QStringLiteral("Demo"));
            EXPECT_EQ(activeChild(w), &f);
            EXPECT_TRUE(w.inputCommands().unsavedInput());
        }
    }
}

// A field that its check refuses, a missing method or a declined overwrite stop the close:
// the form is in front with its tab, and the next Quit asks again.
TEST_F(InputClose, ARefusedSaveStopsTheCloseWithTheFormInFront)
{
    w.session().cnnX->execute(QStringLiteral("INSERT INTO E1 (ID,KEN,AKT) VALUES (5,'Alt',0)"));
    struct Case {
        const char* name;
        std::function<void(mdiEINGABE&)> spoil;
        QList<int> answers; // after the Yes to the set's question
        QString message;
        int tab;
    };
    const Case cases[] = {
        {"blank identifier", [](mdiEINGABE& f) { f.txtKEN->setText(QStringLiteral(" ")); }, {vb::vbOK},
         QStringLiteral("Datensatzkennzeichnung fehlt!"), 1},
        {"length", [](mdiEINGABE& f) { f.txtL->setText(QStringLiteral("0")); }, {vb::vbOK},
         QStringLiteral("Zahlenwert außerhalb der vorgegeben Schranken:\r\nMinimum: 0,1, Maximum: 1000000"), 0},
        {"no method", [](mdiEINGABE& f) { f.cboBVERF->setCurrentIndex(-1); }, {vb::vbOK},
         QStringLiteral("Berechnungsverfahren fehlt!"), 0},
        {"overwrite declined", [](mdiEINGABE& f) { f.txtKEN->setText(QStringLiteral("Alt")); }, {vb::vbNo},
         QStringLiteral("Soll der vorhandene Datensatz Alt überschrieben werden?"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mdiEINGABE& f = typeBeam(w);
        c.spoil(f);
        f.SSTab->setCurrentIndex(1);
        startScreenToFront(w);
        msgs.clear();
        msgs.answer(vb::vbYes);
        for (int a : c.answers)
            msgs.answer(a);

        w.mnuBEENDEN_Click();

        EXPECT_EQ(texts(msgs), (QStringList{kInputQuestion, c.message}));
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_FALSE(w.ended());
        EXPECT_EQ(inst.rec.ends, 0);
        EXPECT_EQ(w.inputCommands().form(), &f);
        EXPECT_EQ(activeChild(w), &f);
        EXPECT_EQ(f.SSTab->currentIndex(), c.tab);
        EXPECT_EQ(shelltest::inputSets(inst.workingCopy()), (QStringList{"Alt", "Balken 1*", "Platte 1"}));
        EXPECT_FALSE(w.BOGEAENDERT());

        // The next Quit asks again; here the set is dropped.
        w.inputCommands().discardInput();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    msgs.clear();
    w.mnuBEENDEN_Click(); // nothing typed, nothing changed: no question
    EXPECT_TRUE(msgs.boxes().empty());
    EXPECT_EQ(inst.rec.ends, 1);
}

// An opened set that was only looked at asks nothing; a changed one is saved under its own
// identifier after the save's overwrite question.
TEST_F(InputClose, AnOpenedSetIsAskedForOnlyWhenChanged)
{
    w.session().cnnX->executeScript(QStringLiteral("INSERT INTO E2 (ID,BVERF,L,B) VALUES (1,0,10,1);"
                                                   "INSERT INTO E2_1 (ID,K,EI,IT) VALUES (1,0,100,20);"));
    confirmSelectionSoon();
    w.mnuOEFFNEN_Click();
    mdiEINGABE* f = w.inputCommands().form();
    ASSERT_NE(f, nullptr);
    f->SSTab->setCurrentIndex(1); // its defaults show
    f->SSTab->setCurrentIndex(0);
    EXPECT_EQ(w.MDIForm_QueryUnload(shell::core::CloseByProgram), 0);
    EXPECT_TRUE(msgs.boxes().empty());

    f->txtKOM->setText(QStringLiteral("geändert"));
    msgs.answer(vb::vbYes); // save the set
    msgs.answer(vb::vbYes); // overwrite its stored rows
    msgs.answer(vb::vbYes); // save the project
    w.mnuBEENDEN_Click();
    EXPECT_EQ(texts(msgs), (QStringList{kInputQuestion, QStringLiteral("Soll der vorhandene Datensatz Balken 1 "
                                                                       "überschrieben werden?"),
                                        kProjectQuestion}));
    EXPECT_EQ(inst.rec.ends, 1);
    auto c = db::Connection::open(inst.projectDb(), db::Connection::Mode::ReadOnly);
    EXPECT_EQ(testsupport::queryRows(*c, QStringLiteral("SELECT ID,KOM FROM E1 WHERE KEN='Balken 1'")),
              (std::vector<QStringList>{{"1", "geändert"}}));
}

TEST_F(InputCloseInEnglish, TheWindowsCloseBoxAsksInTheRunsLanguage)
{
    mdiEINGABE& f = typeBeam(w);
    msgs.answer(vb::vbCancel);
    EXPECT_FALSE(w.close());
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, QStringLiteral("Do you want to save the input-data?"));
    EXPECT_EQ(msgs.boxes()[0].title, QStringLiteral("&Quit"));
    EXPECT_EQ(w.inputCommands().form(), &f);
    EXPECT_EQ(inst.rec.ends, 0);
}

namespace {

// Suites whose name ends in OnDisplay run on the X server of DISPLAY when there is one.
class InputCloseOnDisplay : public InputClose {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
            EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        }
        InputClose::SetUp();
    }

    // Lets the queued quit, deferred focus changes and deletions run.
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
            QThread::msleep(10);
        }
    }

    // The main window's focus: what has the keyboard while the window is active. Other
    // display tests may take the activation meanwhile; the window's focus stays.
    QWidget* focus() const { return w.focusWidget(); }

    // Types text into the widget that has the focus, key by key.
    void type(const QString& text)
    {
        for (QChar ch : text) {
            QWidget* to = focus();
            ASSERT_TRUE(to);
            const int k = ch.isLetter() ? Qt::Key_A + (ch.toUpper().unicode() - 'A') : ch.unicode();
            testsupport::key(to, k, Qt::NoModifier, QString(ch));
        }
    }

    void altQ()
    {
        QWidget* to = focus();
        ASSERT_TRUE(to);
        testsupport::key(to, Qt::Key_Q, Qt::AltModifier);
        settle();
    }
};

} // namespace

// As a user does it: Alt+Q in the form and Yes; the refused empty identifier keeps the
// focus in its field, where the identifier is typed; so does the blank stiffness then; Alt+Q
// and Yes again save the set, and the project's Yes puts it into the project database.
TEST_F(InputCloseOnDisplay, AltQInTheFormSavesWhatWasTyped)
{
    w.mnuNEU_Click();
    mdiEINGABE* f = w.inputCommands().form();
    ASSERT_NE(f, nullptr);
    f->cboBVERF->setCurrentIndex(0);
    f->txtKOM->setFocus(Qt::OtherFocusReason);
    settle();
    ASSERT_EQ(focus(), f->txtKOM);
    type(QStringLiteral("Streifen"));
    EXPECT_EQ(f->txtKOM->text(), QStringLiteral("Streifen"));

    msgs.answer(vb::vbYes); // save the set
    msgs.answer(vb::vbOK);  // its identifier is missing
    altQ();
    EXPECT_EQ(texts(msgs), (QStringList{kInputQuestion, QStringLiteral("Datensatzkennzeichnung fehlt!")}));
    EXPECT_FALSE(w.ended());
    EXPECT_EQ(activeChild(w), f);
    EXPECT_EQ(focus(), f->txtKEN);
    if (w.isActiveWindow()) {
        EXPECT_EQ(QApplication::focusWidget(), f->txtKEN);
    }

    type(QStringLiteral("Demo"));
    EXPECT_EQ(f->txtKEN->text(), QStringLiteral("Demo"));
    msgs.clear();
    msgs.answer(vb::vbYes); // save the set
    msgs.answer(vb::vbOK);  // its stiffness is missing
    altQ();
    EXPECT_EQ(texts(msgs), (QStringList{kInputQuestion, QStringLiteral("Biegesteifigkeit EI fehlt!")}));
    EXPECT_FALSE(w.ended());
    EXPECT_EQ(focus(), f->txtEI[0]);

    type(QStringLiteral("100"));
    EXPECT_EQ(f->txtEI[0]->text(), QStringLiteral("100"));
    msgs.clear();
    msgs.answer(vb::vbYes); // save the set
    msgs.answer(vb::vbYes); // save the project
    altQ();
    EXPECT_EQ(texts(msgs), (QStringList{kInputQuestion, kProjectQuestion}));
    EXPECT_EQ(inst.rec.ends, 1);
    auto c = db::Connection::open(inst.projectDb(), db::Connection::Mode::ReadOnly);
    EXPECT_EQ(testsupport::queryRows(*c, QStringLiteral("SELECT KEN,KOM,AKT FROM E1 WHERE KEN='Demo'")),
              (std::vector<QStringList>{{"Demo", "Streifen", "True"}}));
}
