// The selection dialog and the Select and Delete commands, driven offscreen with
// scripted message boxes.
#include "fixture.h"

#include "platform/vb/messages.h"
#include "shell/sets/frmauswahl.h"
#include "shell/sets/setsdb.h"
#include "support/unreadable.h"

#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace setstest;
using shell::sets::frmAUSWAHL;

namespace {

// Runs the selection dialog and the Select and Delete commands against a small project database
// built anew for each test. The tag on the fake main window carries the mode letter into the
// dialog and the answer back out, while the active flags in E1 hold which set is chosen. Some
// tests construct the dialog directly and call its OK handler. Others go through a command that
// opens the dialog itself, so the handler that operates it, and the answers for message boxes,
// must be queued before that call.
class SelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        main.cnn = makeProject(tmp.filePath("BENUTZER/work/TARNO.mdb"));
        // The row with ID 0 is the template's and is never offered.
        addE1(*main.cnn, 0, "M", vb::Variant::null(), true);
        addE1(*main.cnn, 1, "Balken", "erster Balken", true);
        // The lower-case name makes the sort order visible: ignoring case, "alpha" comes before
        // "Balken", while by character code it would come last.
        addE1(*main.cnn, 2, "alpha", vb::Variant::null(), false);
        // Balken and Platte both start active, so a dialog that selects one entry has to choose
        // between them.
        addE1(*main.cnn, 3, "Platte", "Bodenplatte", true);
    }

    // Matches the whole text and gives null when no entry has it. The tests pass the result on
    // unchecked, so the text must be one the list really shows.
    QListWidgetItem* entry(frmAUSWAHL& d, const QString& text)
    {
        const auto found = d.lstKEN()->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }

    static QStringList selected(const QListWidget* l)
    {
        // Walks the rows from top to bottom so that the result follows list order, which
        // selectedItems() does not promise.
        QStringList s;
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->isSelected())
                s << l->item(i)->text();
        return s;
    }

    // Declared before main so that it is destroyed after it: main lets go of the database before
    // the directory is removed.
    QTemporaryDir tmp;
    FakeMain main;
    vb::ScriptedMessages msgs;
};

TEST_F(SelectionTest, ListsSetsInKenOrderAndPreselectsTheLastActive)
{
    main.setTag("A");
    frmAUSWAHL d(main);
    EXPECT_EQ(texts(d.lstKEN()), QStringList({"alpha", "Balken", "Platte"}));
    EXPECT_EQ(selected(d.lstKEN()), QStringList({"Platte"}));

    d.cmdOK_Click();
    EXPECT_EQ(main.tag(), "OK");
    // Pressing OK without touching the list still changes data: Balken loses its flag because only
    // Platte was preselected. M keeps its flag, as the ID 0 row takes no part in the choice.
    const std::map<QString, bool> want{{"M", true}, {"Balken", false}, {"alpha", false}, {"Platte", true}};
    EXPECT_EQ(activeFlags(*main.cnn), want);
    EXPECT_TRUE(msgs.boxes().empty());
}

TEST_F(SelectionTest, TheChosenSetBecomesTheOnlyActiveOne)
{
    main.setTag("A");
    frmAUSWAHL d(main);
    d.lstKEN()->setCurrentItem(entry(d, "alpha"));
    EXPECT_EQ(selected(d.lstKEN()), QStringList({"alpha"}));
    d.cmdOK_Click();
    const std::map<QString, bool> want{{"M", true}, {"Balken", false}, {"alpha", true}, {"Platte", false}};
    EXPECT_EQ(activeFlags(*main.cnn), want);
}

TEST_F(SelectionTest, OkWithNothingSelectedLeavesNoSetActive)
{
    main.setTag("A");
    frmAUSWAHL d(main);
    // This clears the selection but not the current item, so OK has to go by what is selected.
    d.lstKEN()->clearSelection();
    d.cmdOK_Click();
    const std::map<QString, bool> want{{"M", true}, {"Balken", false}, {"alpha", false}, {"Platte", false}};
    EXPECT_EQ(activeFlags(*main.cnn), want);
}

// Sets whose identifiers sort differently by letter case, or are empty, must not move
// the active flag to a neighbour.
TEST_F(SelectionTest, ActiveFlagFollowsTheRowNotTheListPosition)
{
    main.cnn->execute("DELETE FROM [E1]");
    addE1(*main.cnn, 5, vb::Variant::null(), vb::Variant::null(), false);
    // With the two blank names first, ignoring case gives A, b, C and puts "b" at index 3. By
    // character code the order is A, C, b, and index 3 would be "C", so a flag stored by position
    // could land on ID 9 instead of 6.
    addE1(*main.cnn, 6, "b", vb::Variant::null(), false);
    addE1(*main.cnn, 7, "A", vb::Variant::null(), true);
    addE1(*main.cnn, 8, "", vb::Variant::null(), false);
    addE1(*main.cnn, 9, "C", vb::Variant::null(), false);

    main.setTag("A");
    frmAUSWAHL d(main);
    // The null and the empty identifier each get an entry of their own.
    ASSERT_EQ(d.lstKEN()->count(), 5);
    EXPECT_EQ(selected(d.lstKEN()), QStringList({"A"}));
    d.lstKEN()->setCurrentItem(entry(d, "b"));
    d.cmdOK_Click();

    // Checks by ID because two of the identifiers are blank. The end of the recordset after one
    // step proves that no second row is active.
    auto rs = main.cnn->openRecordset("SELECT [ID] FROM [E1] WHERE [AKT]=true");
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(vb::CLng(rs->value(0)), 6);
    rs->MoveNext();
    EXPECT_TRUE(rs->eof());
}

TEST_F(SelectionTest, NoSetsGiveAnEmptyListAndOkStillAnswersOk)
{
    // Keeps the ID 0 row, so the empty list also shows that this row is filtered out.
    main.cnn->execute("DELETE FROM [E1] WHERE [ID]>0");
    main.setTag("O");
    frmAUSWAHL d(main);
    EXPECT_EQ(d.lstKEN()->count(), 0);
    d.cmdOK_Click();
    EXPECT_EQ(main.tag(), "OK");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(activeFlags(*main.cnn), (std::map<QString, bool>{{"M", true}}));
}

TEST_F(SelectionTest, CaptionsByLanguageAndMode)
{
    struct Case {
        int sprache;
        QString mode, caption, cancel;
    };
    // An unknown or empty mode letter falls back to "Auswahl" in both languages, while the cancel
    // button is still translated.
    const Case cases[] = {
        {3, "A", "Datei/Auswahl", "Abbrechen"}, {3, "O", "Datei/Öffnen", "Abbrechen"},
        {3, "L", "Datei/Löschen", "Abbrechen"}, {3, "X", "Auswahl", "Abbrechen"},
        {1, "A", "File/Select", "Cancel"},      {1, "O", "File/Open", "Cancel"},
        {1, "L", "File/Delete", "Cancel"},      {1, "", "Auswahl", "Cancel"},
    };
    for (const Case& c : cases) {
        // Language and mode must be set before the dialog is constructed, because the captions are
        // checked straight afterwards.
        main.sprache_ = c.sprache;
        main.setTag(c.mode);
        frmAUSWAHL d(main);
        EXPECT_EQ(d.windowTitle(), c.caption) << c.sprache << c.mode.toStdString();
        EXPECT_EQ(d.cmdABBRECHEN()->text(), c.cancel);
        EXPECT_EQ(d.cmdOK()->text(), "OK");
        EXPECT_TRUE(d.cmdOK()->isDefault());
    }
}

TEST_F(SelectionTest, ClickShowsTheCommentAsTooltip)
{
    main.setTag("A");
    frmAUSWAHL d(main);
    d.lstKEN()->setCurrentItem(entry(d, "Balken"));
    EXPECT_EQ(d.lstKEN()->toolTip(), "erster Balken");
    // alpha has a null comment, so the tooltip must become empty rather than keep Balken's text.
    d.lstKEN()->setCurrentItem(entry(d, "alpha"));
    EXPECT_EQ(d.lstKEN()->toolTip(), "");
}

// Ways out that store nothing: the Abbrechen button, Esc, and the window's close control
// (which leaves the mode letter for the caller).
TEST_F(SelectionTest, WaysOutWithoutOkStoreNothing)
{
    struct Case {
        const char* name;
        std::function<void(frmAUSWAHL*)> leave;
        QString tag;
    };
    const Case cases[] = {
        {"button", [](frmAUSWAHL* d) { d->cmdABBRECHEN()->click(); }, "Abbrechen"},
        {"escape", [](frmAUSWAHL* d) { d->reject(); }, "Abbrechen"},
        {"close control", [](frmAUSWAHL* d) { d->close(); }, "A"},
    };
    const auto before = activeFlags(*main.cnn);
    for (const Case& c : cases) {
        whenShown<frmAUSWAHL>([&](frmAUSWAHL* d) {
            // Selecting another set first gives every way out a pending change that would show up
            // in the flags if it were stored.
            d->lstKEN()->setCurrentItem(entry(*d, "alpha"));
            c.leave(d);
        });
        EXPECT_FALSE(shell::sets::showAuswahl(main, "A")) << c.name;
        // In the last round the tag starts as "Abbrechen", left by the round before, and ends as
        // "A". So showAuswahl writes the mode letter itself, and closing the window leaves it
        // there.
        EXPECT_EQ(main.tag(), c.tag) << c.name;
        EXPECT_EQ(activeFlags(*main.cnn), before) << c.name;
    }
}

TEST_F(SelectionTest, LoadFailureShowsTheRuntimeBoxTitledWithTheCaption)
{
    // A closed working copy, and none at all.
    for (bool none : {false, true}) {
        // Each round expects exactly one box, so those of the round before must go. The closed
        // connection has to come first, since after the reset there is none left to close.
        msgs.clear();
        if (none)
            main.cnn.reset();
        else
            main.cnn->close();
        main.setTag("L");
        // Queued before the dialog exists because the box already appears while it is being
        // constructed.
        msgs.answer(vb::vbCancel);
        frmAUSWAHL d(main);
        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_TRUE(msgs.boxes()[0].text.startsWith("Laufzeit-Error: "));
        EXPECT_EQ(msgs.boxes()[0].title, "Datei/Löschen");
        EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKCancel | vb::vbExclamation);
        EXPECT_EQ(d.lstKEN()->count(), 0);
    }
}

// ---- Select and Delete ----

TEST_F(SelectionTest, SelectRefreshesAndMarksChangedOnlyWhenAccepted)
{
    struct Case {
        bool ok;
        int refreshes;
        bool changed;
    };
    for (const Case& c : {Case{true, 1, true}, Case{false, 0, false}}) {
        main.statusRefreshes = 0;
        main.geaendert = false;
        whenShown<frmAUSWAHL>([&](frmAUSWAHL* d) {
            d->lstKEN()->setCurrentItem(entry(*d, "Balken"));
            (c.ok ? d->cmdOK() : d->cmdABBRECHEN())->click();
        });
        shell::sets::mnuAUSWAHL_Click(main);
        EXPECT_EQ(main.statusRefreshes, c.refreshes);
        EXPECT_EQ(main.geaendert, c.changed);
    }
    // Checked after both rounds: the accepted one moved the flag to Balken, and the cancelled one
    // left it there.
    EXPECT_TRUE(activeFlags(*main.cnn)["Balken"]);
    EXPECT_FALSE(activeFlags(*main.cnn)["Platte"]);
}

class DeleteTest : public SelectionTest {
protected:
    void SetUp() override
    {
        // The base set-up must run first, as it creates the connection and the E1 rows. Only sets
        // 1 and 3 then get rows in the other tables.
        SelectionTest::SetUp();
        addRowsEverywhere(*main.cnn, 1, 1);
        addRowsEverywhere(*main.cnn, 3, 3);
    }
    void chooseInDialog(const QString& ken)
    {
        // Captures ken by value because the handler runs after this method has returned, when a
        // string made from the caller's literal is already gone.
        whenShown<frmAUSWAHL>([this, ken](frmAUSWAHL* d) {
            d->lstKEN()->setCurrentItem(entry(*d, ken));
            d->cmdOK()->click();
        });
    }
};

TEST_F(DeleteTest, OkDeletesTheSetWithAllItsRowsButNotThePredefinedElements)
{
    chooseInDialog("Balken");
    msgs.answer(vb::vbOK);
    shell::sets::mnuLOESCHEN_Click(main);

    ASSERT_EQ(msgs.boxes().size(), 1u); // the inactive sets and the ID 0 row are not asked
    EXPECT_EQ(msgs.boxes()[0].text, "Datensatz Balken wird gelöscht!");
    EXPECT_EQ(msgs.boxes()[0].title, "&Löschen");
    EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKCancel | vb::vbExclamation);

    for (const QString& t : kAllProjectTables) {
        // Tables starting with G, except G0, keep their 2 rows for the deleted set; the others, G0
        // among them, must have 0.
        const bool predefined = t.startsWith("G") && t != "G0";
        EXPECT_EQ(rowsOf(*main.cnn, t, 1).size(), predefined ? 2u : 0u) << t.toStdString();
        if (t != "E1") {
            // Set 3 must keep its full number of rows, which shows that the deletion is limited to
            // the chosen ID.
            EXPECT_EQ(rowsOf(*main.cnn, t, 3).size(), rowsPerSet(t)) << t.toStdString();
        }
    }
    EXPECT_EQ(main.statusRefreshes, 2); // after the dialog and after the deletion
    EXPECT_TRUE(main.geaendert);
}

TEST_F(DeleteTest, CancelKeepsTheSetButStillMarksChanged)
{
    main.sprache_ = 1;
    chooseInDialog("Platte");
    msgs.answer(vb::vbCancel);
    const auto before = tableCounts(*main.cnn);
    shell::sets::mnuLOESCHEN_Click(main);

    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, "File Platte will be deleted!");
    EXPECT_EQ(msgs.boxes()[0].title, "&Delete");
    EXPECT_EQ(tableCounts(*main.cnn), before);
    // Only the refresh after the dialog happens. Its OK has already stored new active flags, so
    // the project counts as changed although no row was deleted.
    EXPECT_EQ(main.statusRefreshes, 1);
    EXPECT_TRUE(main.geaendert);
}

// A deletion that fails and is left with Cancel ends Delete; the dialog's flags and what was
// deleted before stay, so the status bar still names the active sets and the copy is changed.
TEST_F(DeleteTest, AFailedDeletionLeftWithCancelStillRefreshesTheStatus)
{
    // A table that is there but cannot be changed: its deletion fails with an error box (a
    // missing one would end the whole command instead).
    testsupport::makeUnreadable(*main.cnn, QStringLiteral("E3"), QStringLiteral("P"));
    chooseInDialog("Platte");
    msgs.answer(vb::vbOK);     // delete it
    msgs.answer(vb::vbCancel); // the deletion fails: leave
    shell::sets::mnuLOESCHEN_Click(main);
    ASSERT_EQ(msgs.boxes().size(), 2u);
    EXPECT_TRUE(msgs.boxes()[1].text.startsWith("Laufzeit-Error")) << msgs.boxes()[1].text.toStdString();
    // Platte's E1 row outlives the failed deletion and still carries the flag that the dialog gave
    // it.
    EXPECT_TRUE(activeFlags(*main.cnn)["Platte"]);
    EXPECT_FALSE(activeFlags(*main.cnn)["Balken"]);
    EXPECT_EQ(main.statusRefreshes, 1);
    EXPECT_TRUE(main.geaendert);
}

TEST_F(DeleteTest, NoSetChosenAsksNothingAndDeletesNothing)
{
    // Deselecting everything in the dialog leaves no set to ask about.
    whenShown<frmAUSWAHL>([](frmAUSWAHL* d) {
        d->lstKEN()->clearSelection();
        d->cmdOK()->click();
    });
    const auto before = tableCounts(*main.cnn);
    shell::sets::mnuLOESCHEN_Click(main);
    EXPECT_TRUE(msgs.boxes().empty());
    EXPECT_EQ(tableCounts(*main.cnn), before);
}

TEST_F(DeleteTest, CancelledDialogDeletesNothingAndChangesNoFlag)
{
    whenShown<frmAUSWAHL>([](frmAUSWAHL* d) { d->cmdABBRECHEN()->click(); });
    const auto before = tableCounts(*main.cnn);
    shell::sets::mnuLOESCHEN_Click(main);
    // Balken and Platte are still active from the set-up, yet neither is asked about: a cancelled
    // dialog ends the command before it looks at the flags.
    EXPECT_TRUE(msgs.boxes().empty());
    EXPECT_EQ(tableCounts(*main.cnn), before);
    EXPECT_EQ(main.statusRefreshes, 0);
    EXPECT_FALSE(main.geaendert);
}

TEST_F(DeleteTest, ANewSetUnderTheFreedIdInheritsNothing)
{
    chooseInDialog("Platte");
    msgs.answer(vb::vbOK);
    shell::sets::mnuLOESCHEN_Click(main);
    // A new set takes the highest ID + 1, which is Platte's ID again.
    addE1(*main.cnn, 3, "Neu", vb::Variant::null(), true);
    // Uses kSetTables because kAllProjectTables also holds tables whose rows outlive a deletion.
    // E1 is left out since the new set's own row is there under ID 3.
    for (const QString& t : shell::sets::kSetTables)
        if (t != "E1") {
            EXPECT_TRUE(rowsOf(*main.cnn, t, 3).empty()) << t.toStdString();
        }
}

} // namespace
