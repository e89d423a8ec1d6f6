/*
 * Drives the main window through saving, compacting and ending, and checks what is left on disk:
 * the project database, the working copy beside it, the kept-aside copy and the user's row in the
 * archive. Changes are made with SQL on the session's connection, and BOGEAENDERT tells the window
 * that there is something to save. Answers to message boxes are queued before the command that
 * raises them and used up in order, so a box too many or too few shows in the counts. Tests with
 * several cases build a new installation and window for each, since a save or an unload alters the
 * files for good.
 */
#include "core/programrun.h"
#include "fixture.h"

#include "platform/vb/files.h"
#include "platform/vb/messages.h"
#include "platform/vb/locale.h"
#include "shell/frmmain.h"
#include "shell/core/rules.h"
#include "shell/core/keptcopy.h"
#include "shell/core/workingcopy.h"
#include "shell/sets/folderlist.h"
#include "shell/sets/frmexpimp.h"
#include "support/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

#include <functional>
#include <memory>

using namespace shell;
using namespace shell::core;
using shelltest::Installation;

namespace {

// The star marks a set whose AKT is 1. The sets are not in ID order: Neu has ID 3 but stands
// before Platte 1.
const QStringList kStored = {"Balken 1*", "Platte 1"};
const QStringList kChanged = {"Balken 1*", "Neu*", "Platte 1"};

// Adds a third set without clearing AKT on the first, so both Balken 1 and Neu carry the star in
// kChanged. The SQL goes round the window's own commands, so the flag is raised by hand.
void change(frmMAIN& w)
{
    w.session().cnnX->execute("INSERT INTO E1 (ID,KEN,KOM,AKT) VALUES (3,'Neu','x',1)");
    w.setBOGEAENDERT(true);
}

using testsupport::whenShown;

// The box must be a QMessageBox, since the cast is unchecked. The text must match exactly; if no
// button has it, nothing is clicked and the box stays open.
void clickButton(QWidget* box, const QString& text)
{
    for (QAbstractButton* b : static_cast<QMessageBox*>(box)->buttons())
        if (b->text() == text)
            b->click();
}

class Save : public shelltest::StartedMain {};

// Sizes are written in the user's locale.
class SaveInGerman : public shelltest::StartedMain {
protected:
    // As a member it takes effect before SetUp starts the window and lasts until the fixture is
    // destroyed, so the size in the message is written as 10,1 and not 10.1.
    vb::LocaleScope german{vb::Locale::german()};
};

class Compact : public shelltest::StartedMainInEnglish {};

class CloseQuery : public shelltest::StartedMain {};

class CloseQueryInEnglish : public shelltest::StartedMainInEnglish {};

class Unload : public shelltest::StartedMain {};

} // namespace

TEST_F(Save, ProjectDatabaseGetsTheWorkingCopy)
{
    // The row is still in the working copy alone at this point; Save has to carry it into the
    // project.
    change(w);
    w.mnuSPEICHERN_Click();
    EXPECT_TRUE(msgs.boxes().empty());
    EXPECT_FALSE(w.BOGEAENDERT());
    EXPECT_EQ(shelltest::inputSets(inst.projectDb()), kChanged);
    // No temporary file stays behind, and the working copy goes on working.
    EXPECT_EQ(QDir(inst.projects + "/P-01").entryList(QDir::Files | QDir::Hidden), QStringList{"TARNO.mdb"});
    // Deleted through the session's connection but read back from the working copy's path: this
    // shows that the connection did not move to the project database during the save.
    w.session().cnnX->execute("DELETE FROM E1 WHERE ID=3");
    EXPECT_EQ(shelltest::inputSets(inst.workingCopy()), kStored);

    // The flag does not gate the command.
    w.mnuSPEICHERN_Click();
    // The flag has been false since the first Save, yet the deletion of set 3 reaches the project.
    EXPECT_EQ(shelltest::inputSets(inst.projectDb()), kStored);
}

// After No to Save's question, once another run saved the set "Zweiter" and made it active: the
// run's changes lie aside, and the window goes on with the project as it now is, unchanged.
static void expectTakenAnew(frmMAIN& w, const Installation& inst, const QString& aside)
{
    EXPECT_FALSE(w.BOGEAENDERT());
    EXPECT_EQ(w.stbMAIN()->panel(6)->text(), "Zweiter");
    // Balken 1 has lost its star because the other run cleared AKT on all sets before adding its
    // own active one. The copy kept aside still has the stars of this run, hence kChanged below.
    const QStringList theirs{"Balken 1", "Platte 1", "Zweiter*"};
    EXPECT_EQ(shelltest::inputSets(inst.projectDb()), theirs);
    EXPECT_EQ(shelltest::inputSets(inst.workingCopy()), theirs);
    EXPECT_EQ(shelltest::inputSets(aside), kChanged);
}

// Save after another user's run saved into the project: No keeps this run's changes aside, and
// the window goes on with the project as it now is, its status bar naming the set the other
// made active. Export-Import tells the kept copy apart by its folder's name, lists its sets and
// imports one of them.
TEST_F(Save, AfterAnotherRunSavedNoKeepsTheChangesAsideWhereExportImportFindsThem)
{
    change(w);
    ASSERT_NO_FATAL_FAILURE(shelltest::anotherUserSaves(
        inst, "UPDATE E1 SET AKT=0; INSERT INTO E1 (ID,KEN,AKT) VALUES (3,'Zweiter',1);"));
    const QString aside = asidePath(inst.workingCopy(), "P-01");
    // Read before Save, because Save replaces the content of the working copy and with it the time
    // of last change that the kept copy's caption shows.
    const QString minute = QFileInfo(inst.workingCopy()).lastModified().toString("yyyy-MM-dd HH.mm");
    msgs.answer(vb::vbNo);
    w.mnuSPEICHERN_Click();
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(msgs.boxes()[0].text.contains(aside));
    expectTakenAnew(w, inst, aside);

    QString caption;
    QStringList listed;
    // Has to be armed before the menu command, which does not return until the dialog is closed.
    // The results are collected in the outer variables and checked afterwards; each path through
    // the callback closes the dialog, or the test would hang.
    whenShown([&](QWidget* d) {
        auto* e = qobject_cast<sets::frmEXPIMP*>(d);
        if (!e) {
            ADD_FAILURE() << "no Export-Import dialog";
            d->close();
            return;
        }
        e->dirEXP()->setPath(QFileInfo(aside).absolutePath());
        caption = e->fraEXP()->title();
        for (int i = 0; i < e->lstEXP()->count(); ++i) {
            listed << e->lstEXP()->item(i)->text();
            // Sets the selection of each entry, so one selected beforehand is deselected. An entry
            // is the set's name with its comment in brackets: KEN 'Neu' and KOM 'x' give "Neu
            // (x)".
            e->lstEXP()->item(i)->setSelected(e->lstEXP()->item(i)->text() == "Neu (x)");
        }
        e->cmdIMP_Click();
        e->cmdSCHLIESSEN_Click();
    });
    w.mnuEXPIMP_Click();
    EXPECT_EQ(caption, "Projekt TARNO P-01 " + minute);
    EXPECT_EQ(listed, (QStringList{"Balken 1 (Streifen)", "Neu (x)", "Platte 1 ()"}));
    // Neu arrives with its star, and Zweiter keeps its own, so two sets are active again. The
    // import alters the working copy, which is why the flag is up once more.
    EXPECT_EQ(shelltest::inputSets(inst.workingCopy()), (QStringList{"Balken 1", "Neu*", "Platte 1", "Zweiter*"}));
    EXPECT_TRUE(w.BOGEAENDERT());
}

// The same, where the note beside the working copy that names its project cannot be written
// (a folder in its place): the changes are kept aside and the window goes on with the project
// as it now is all the same, its flag cleared; the box says so first, then that the note was
// not written, in the run's language.
TEST(SaveArranged, KeptAsideWithANoteThatCannotBeWrittenGoesOnWithTheProjectAndSaysSo)
{
    struct Case {
        const char* locale;
        // The text stops at the opening bracket. The test compares this beginning and the end with
        // the note's path, and leaves open the system's reason between them.
        const char* done; // %1 the folder kept aside
    } cases[] = {
        {"de", "Laufzeit-Error: 75\r\nDie Änderungen dieses Laufs wurden unter %1 aufbewahrt und das Projekt neu "
               "übernommen. Datei kann nicht geschrieben werden ("},
        {"en", "Laufzeit-Error: 75\r\nThe changes of this run were kept as %1 and the project taken anew. File cannot "
               "be written ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        Installation inst;
        vb::ScriptedMessages msgs;
        frmMAIN w(inst.environment(c.locale));
        ASSERT_TRUE(w.MDIForm_Load());
        change(w);
        ASSERT_NO_FATAL_FAILURE(shelltest::anotherUserSaves(
            inst, "UPDATE E1 SET AKT=0; INSERT INTO E1 (ID,KEN,AKT) VALUES (3,'Zweiter',1);"));
        // The other run, in this process, set the language of its own start.
        vb::setMessageLanguage(QLatin1String(c.locale) == QLatin1String("en") ? 1 : 3);
        const QString aside = asidePath(inst.workingCopy(), "P-01");
        const QString note = originFile(inst.workingCopy());
        // The file has to go first, as no folder can be made under a name that a file holds. The
        // inner folder keeps the new one from being empty, so a plain removal of it fails as well.
        ASSERT_TRUE(QFile::remove(note));
        ASSERT_TRUE(QDir().mkpath(note + "/belegt"));
        // No answers the question about the other run's save, OK the error box about the note.
        msgs.answer(vb::vbNo);
        msgs.answer(vb::vbOK);
        w.mnuSPEICHERN_Click();
        ASSERT_EQ(msgs.boxes().size(), 2u);
        const QString box = msgs.boxes()[1].text;
        EXPECT_TRUE(box.startsWith(QString::fromUtf8(c.done).arg(aside)) && box.endsWith("): " + note))
            << box.toStdString();
        expectTakenAnew(w, inst, aside);
        QDir(note).removeRecursively();
    }
}

TEST(SaveArranged, FailureLeavesTheProjectDatabaseWholeAndTheFlagSet)
{
    for (const char* stage : {"backup", "rename"}) {
        SCOPED_TRACE(stage);
        Installation inst;
        vb::ScriptedMessages msgs;
        msgs.answer(vb::vbOK);
        frmMAIN w(inst.environment());
        ASSERT_TRUE(w.MDIForm_Load());
        change(w);
        // Set after the window has loaded and the change is made, so that the failure can strike
        // in Save and not in the start.
        inst.rec.failAt = stage;
        w.mnuSPEICHERN_Click();
        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_TRUE(msgs.boxes()[0].text.startsWith("Laufzeit-Error: 70\r\n")) << msgs.boxes()[0].text.toStdString();
        EXPECT_EQ(msgs.boxes()[0].title, "&Speichern");
        EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKCancel + vb::vbExclamation);
        EXPECT_TRUE(w.BOGEAENDERT());
        EXPECT_EQ(shelltest::inputSets(inst.projectDb()), kStored);
        // Hidden files are listed too, so a temporary copy left behind by the failed save would
        // show up here.
        EXPECT_EQ(QDir(inst.projects + "/P-01").entryList(QDir::Files | QDir::Hidden), QStringList{"TARNO.mdb"});
    }
}

TEST_F(SaveInGerman, LargeWorkingCopyOffersCompaction)
{
    // About 10.1 MB: a scratch table of the working copy.
    w.session().cnnX->execute("CREATE TABLE PAD (X BLOB)");
    const auto base = static_cast<long long>(vb::FileSystem::FileSize(inst.workingCopy()));
    // The blob is made slightly smaller than the gap, because the pages that hold it spend some
    // bytes on links. With a base of 100,000 bytes the gap is 10,000,000 and the blob 9,985,351.
    // The product passes the 32-bit range, but base is a long long, so it is computed in 64 bits
    // and narrowed after the division.
    w.session().cnnX->execute("INSERT INTO PAD VALUES (zeroblob(?))",
                    {vb::Variant(static_cast<int32_t>((10'100'000 - base) * 4090 / 4096))});
    const float mb = sizeInMB(vb::FileSystem::FileSize(inst.workingCopy()));
    // Guards the setup: at another size the question might not come, or would name another number.
    ASSERT_FLOAT_EQ(mb, 10.1f);
    msgs.answer(vb::vbNo);
    w.mnuSPEICHERN_Click();
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, "Datenbank hat 10,1 MB erreicht! \r\nSoll die Datei komprimiert werden?");
    EXPECT_EQ(msgs.boxes()[0].title, "&Speichern");
    EXPECT_EQ(msgs.boxes()[0].style, vb::vbYesNo + vb::vbQuestion + kMsgBoxHelpButton);
    EXPECT_EQ(msgs.boxes()[0].helpFile, inst.programFolder + "/TARNO.hlp");
    EXPECT_EQ(msgs.boxes()[0].helpContext, 34);
    // No declines the compaction alone; the save itself went ahead and cleared the flag.
    EXPECT_FALSE(w.BOGEAENDERT());

    // Yes: the compaction and its message come first, then the copy.
    w.session().cnnX->execute("DELETE FROM PAD");
    // Raised again so that the check below shows this second save clearing it.
    w.setBOGEAENDERT(true);
    msgs.clear();
    msgs.answer(vb::vbYes);
    msgs.answer(vb::vbOK);
    w.mnuSPEICHERN_Click();
    ASSERT_EQ(msgs.boxes().size(), 2u);
    EXPECT_TRUE(msgs.boxes()[1].text.startsWith("Datenbank wurde um ")) << msgs.boxes()[1].text.toStdString();
    EXPECT_FALSE(w.BOGEAENDERT());
    // Deleting the rows of PAD leaves their pages in the file as free space, so the working copy
    // stays near 10 MB until it is compacted. A small project file therefore proves that the
    // compaction ran before the copy.
    EXPECT_LT(vb::FileSystem::FileSize(inst.projectDb()), 1'000'000u);
}

// The real question box: its Help button shows the topic of Compact in the program's help
// window, and the question comes back.
TEST(SaveArranged, HelpButtonOfTheCompactionQuestionShowsItsTopic)
{
    Installation inst;
    // Declared outside the block so that the window outlives the scripted messages. They cover the
    // start; once they are gone, the question appears as a real box with buttons to click.
    std::unique_ptr<frmMAIN> w;
    {
        vb::ScriptedMessages msgs;
        w = std::make_unique<frmMAIN>(inst.environment());
        ASSERT_TRUE(w->MDIForm_Load());
    }
    w->session().cnnX->execute("CREATE TABLE PAD (X BLOB)");
    w->session().cnnX->execute("INSERT INTO PAD VALUES (zeroblob(11000000))");
    int shown = 0;
    // A std::function, because the callback hands itself on to wait for the next box. The first
    // showing gets Help, the second No, and a count of 2 proves that the question came back.
    std::function<void(QWidget*)> act = [&](QWidget* box) {
        ++shown;
        if (shown == 1) {
            clickButton(box, "Hilfe");
            whenShown(act);
        } else {
            clickButton(box, "Nein");
        }
    };
    whenShown(act);
    w->mnuSPEICHERN_Click();
    EXPECT_EQ(shown, 2);
    ASSERT_TRUE(w->helpViewer());
    EXPECT_EQ(w->helpViewer()->request().helpFile, inst.programFolder + "/TARNO.hlp");
    EXPECT_EQ(w->helpViewer()->request().helpContext, 34);
    EXPECT_FALSE(w->BOGEAENDERT());
}

TEST_F(Compact, VacuumInPlaceAndReport)
{
    w.session().cnnX->execute("CREATE TABLE PAD (X BLOB)");
    w.session().cnnX->execute("INSERT INTO PAD VALUES (zeroblob(3000000))");
    // The free pages stay in the file, which gives the compaction about 3 MB to remove.
    w.session().cnnX->execute("DELETE FROM PAD");
    // Kept for comparison: the compaction must leave this connection in place, not close it and
    // open another.
    const auto conn = w.session().cnnX;
    msgs.answer(vb::vbOK);
    w.mnuKOMPRIMIEREN_Click();
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].title, "Compact Database");
    EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKOnly + vb::vbInformation);
    const QRegularExpression re("^Database was compact about (\\d+(\\.\\d)?) % to (\\d+(\\.\\d)?) MB!$");
    const auto m = re.match(msgs.boxes()[0].text);
    ASSERT_TRUE(m.hasMatch()) << msgs.boxes()[0].text.toStdString();
    // Nearly the whole file is padding. Going from 3,100,000 to 100,000 bytes, for example, would
    // be a cut of about 97 %.
    EXPECT_GT(m.captured(1).toDouble(), 90.0);
    EXPECT_LT(vb::FileSystem::FileSize(inst.workingCopy()), 500'000u);
    // The same connection goes on working.
    EXPECT_EQ(w.session().cnnX, conn);
    EXPECT_EQ(w.session().cnnX->execute("UPDATE E1 SET KOM='y' WHERE ID=1"), 1);
}

TEST(CloseQueryArranged, SaveQuestionAnswers)
{
    struct Case {
        const char* name;
        int answer;
        bool closes;
        QStringList projectAfter;
    };
    const Case cases[] = {
        {"Yes saves", vb::vbYes, true, kChanged},
        {"No discards", vb::vbNo, true, kStored},
        {"Cancel keeps running", vb::vbCancel, false, kStored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst;
        // Opening for writing creates an empty file, which is enough for the program to count as
        // present; without it nothing would be started.
        QFile(inst.frameProgram()).open(QIODevice::WriteOnly);
        vb::ScriptedMessages msgs;
        frmMAIN w(inst.environment());
        ASSERT_TRUE(w.MDIForm_Load());
        change(w);
        msgs.answer(c.answer);
        w.mnuSCHLIESSEN_Click();
        ASSERT_GE(msgs.boxes().size(), 1u);
        EXPECT_EQ(msgs.boxes()[0].text, "Sollen die Änderungen in Projekt P-01 gespeichert werden?");
        EXPECT_EQ(msgs.boxes()[0].title, "&Beenden");
        EXPECT_EQ(msgs.boxes()[0].style, vb::vbYesNoCancel + vb::vbQuestion);
        EXPECT_EQ(msgs.boxes().size(), 1u);
        EXPECT_EQ(shelltest::inputSets(inst.projectDb()), c.projectAfter);
        // True after Cancel as well: Close sets the flag before it asks, and a cancelled close
        // does not take it back. A later end of the session then still starts the frame program.
        EXPECT_TRUE(w.BORAHMEN());
        if (c.closes) {
            EXPECT_EQ(inst.rec.ends, 1);
            EXPECT_EQ(inst.rec.started, QStringList{inst.frameProgram()});
            EXPECT_FALSE(QFileInfo::exists(inst.workingCopy()));
            EXPECT_EQ(shelltest::adminProg(inst.archiv(), "TESTER"), "KAVELOR");
        } else {
            EXPECT_EQ(inst.rec.ends, 0);
            EXPECT_TRUE(inst.rec.started.isEmpty());
            EXPECT_TRUE(QFileInfo::exists(inst.workingCopy()));
            EXPECT_EQ(shelltest::adminProg(inst.archiv(), "TESTER"), "TARNO");
            EXPECT_TRUE(w.session().cnnX);
        }
    }
}

TEST_F(CloseQuery, FailedSaveCancelsTheClose)
{
    change(w);
    inst.rec.failAt = "rename";
    msgs.answer(vb::vbYes); // save the changes
    msgs.answer(vb::vbOK);  // the save's error box
    // A failed save has to stop the close, because the unload deletes the working copy and the
    // changes would be lost with it.
    EXPECT_FALSE(w.closeMain(CloseByUser));
    EXPECT_EQ(msgs.boxes().size(), 2u);
    EXPECT_EQ(inst.rec.ends, 0);
    EXPECT_TRUE(w.BOGEAENDERT());
    EXPECT_EQ(shelltest::inputSets(inst.workingCopy()), kChanged);
    EXPECT_EQ(shelltest::inputSets(inst.projectDb()), kStored);
}

TEST(CloseQueryArranged, WaysOfEnding)
{
    struct Case {
        const char* name;
        int mode;      // -1 Close, -2 Quit
        bool borahmen; // before
        bool changed;
        bool asks;
        bool startsFrame;
        bool keepsCopy; // unsaved changes that nobody declined stay for the next start
    };
    // The ways a user ends the program ask when there are changes; the end of the session and the
    // task manager do not ask and keep the changed copy. The frame program starts if BORAHMEN is
    // set at the end: Close and the close box set it, Quit clears it even if it was true before,
    // and the session's end takes it as it finds it.
    const Case cases[] = {
        {"close box", CloseByUser, false, false, false, true, false},
        {"Close", -1, false, false, false, true, false},
        {"Quit", -2, true, false, false, false, false},
        {"Quit with changes", -2, false, true, true, false, false},
        {"session end", CloseBySession, false, false, false, false, false},
        {"session end with changes", CloseBySession, false, true, false, false, true},
        {"session end after a cancelled Close", CloseBySession, true, true, false, true, true},
        {"task manager", CloseByTaskManager, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst;
        QFile(inst.frameProgram()).open(QIODevice::WriteOnly);
        vb::ScriptedMessages msgs;
        // Queued for every case; where no question is due it stays unused, and the count of boxes
        // below shows that. In "Quit with changes" this No is what lets the copy be deleted.
        msgs.answer(vb::vbNo);
        frmMAIN w(inst.environment());
        ASSERT_TRUE(w.MDIForm_Load());
        w.setBORAHMEN(c.borahmen);
        // No data is altered, so the flag by itself decides whether the question comes and whether
        // the copy is kept.
        w.setBOGEAENDERT(c.changed);
        if (c.mode == -1)
            w.mnuSCHLIESSEN_Click();
        else if (c.mode == -2)
            w.mnuBEENDEN_Click();
        else
            EXPECT_TRUE(w.closeMain(c.mode));
        EXPECT_EQ(msgs.boxes().size(), c.asks ? 1u : 0u);
        EXPECT_EQ(inst.rec.started.size(), c.startsFrame ? 1 : 0);
        EXPECT_EQ(inst.rec.ends, 1);
        EXPECT_EQ(QFileInfo::exists(inst.workingCopy()), c.keepsCopy);
        EXPECT_EQ(shelltest::adminProg(inst.archiv(), "TESTER"), "KAVELOR");
        if (c.keepsCopy) {
            // The next start asks message D; Yes offers the changes for saving.
            vb::ScriptedMessages again;
            again.answer(vb::vbYes);
            // Starts on the same installation and so finds the kept copy. Its boxes go to the
            // newer scripted messages, which leaves the count of the first ones untouched.
            frmMAIN next(inst.environment());
            ASSERT_TRUE(next.MDIForm_Load());
            ASSERT_EQ(again.boxes().size(), 1u);
            EXPECT_TRUE(again.boxes()[0].text.startsWith("Programm wurde während der Ausführung unterbrochen!"));
            EXPECT_TRUE(next.BOGEAENDERT());
        }
    }
}

TEST_F(CloseQuery, MissingFrameProgramIsNoError)
{
    // No file was created at the frame program's path here, so there is nothing to start, and the
    // program ends without a box.
    w.mnuSCHLIESSEN_Click();
    EXPECT_TRUE(msgs.boxes().empty());
    EXPECT_TRUE(inst.rec.started.isEmpty());
    EXPECT_EQ(inst.rec.ends, 1);
}

TEST_F(Unload, ReadOnlyWorkingCopyStaysWithAnErrorBox)
{
    // On Unix the folder's permissions decide whether a file can be removed, not the file's own,
    // so there the refusal has to come from the program's code.
    QFile::setPermissions(inst.workingCopy(), QFile::ReadOwner | QFile::ReadUser);
    msgs.answer(vb::vbOK);
    w.mnuBEENDEN_Click();
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(msgs.boxes()[0].text.startsWith("Laufzeit-Error: 70\r\n"));
    EXPECT_EQ(msgs.boxes()[0].title, "TARNO");
    EXPECT_TRUE(QFileInfo::exists(inst.workingCopy()));
    EXPECT_EQ(inst.rec.ends, 1); // after OK the program ends; the next start asks message D
    EXPECT_EQ(shelltest::adminProg(inst.archiv(), "TESTER"), "KAVELOR");
}

TEST_F(Unload, CancelInItsErrorBoxSkipsTheRestButStillEndsTheProgram)
{
    inst.setAdmin("BENUTZER", vb::Variant("OTHER")); // the row is gone at the unload
    msgs.answer(vb::vbCancel);
    w.mnuBEENDEN_Click();
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].title, "TARNO");
    // The deletion of the working copy comes after the step that failed, and Cancel skips it.
    EXPECT_TRUE(QFileInfo::exists(inst.workingCopy()));
    EXPECT_EQ(inst.rec.ends, 1); // no invisible program is left running
}

TEST_F(CloseQueryInEnglish, TheWindowsCloseBoxAsksAndStartsTheFrameProgram)
{
    QFile(inst.frameProgram()).open(QIODevice::WriteOnly);
    w.setBOGEAENDERT(true);
    msgs.answer(vb::vbCancel);
    // QWidget::close returns false when the close event is refused, which is how Cancel shows
    // here.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, "Do you want to save changes to project P-01?");
    EXPECT_EQ(msgs.boxes()[0].title, "&Quit");
    EXPECT_TRUE(inst.rec.started.isEmpty());
    // Cancel left the change flag set, so the second attempt asks again and needs an answer of its
    // own.
    msgs.answer(vb::vbNo);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(inst.rec.started, QStringList{inst.frameProgram()});
    EXPECT_EQ(inst.rec.ends, 1);
}
