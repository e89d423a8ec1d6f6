// A save never silently replaces what another run or program saved in the project since this
// run copied it: another user's run that saved, a tool that wrote into the database, a project
// made anew. The default answer keeps both sides; the run's own saves never count.
#include "programrun.h"

#include "compute/project_fixture.h"
#include "platform/db/connection.h"
#include "platform/vb/messages.h"
#include "shell/core/keptcopy.h"
#include "shell/core/savecompact.h"
#include "support/filebytes.h"
#include "support/otherwriter.h"
#include "support/qstring_print.h"
#include "support/toolrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include <linux/fs.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace shell::core;
using shelltest::Installation;
using shelltest::inputSets;
using shelltest::ProgramRun;
using shelltest::queryQuitWithChanges;

namespace {

const QStringList kStored{"Balken 1*", "Platte 1"};
const QStringList kMine{"Balken 1*", "Meiner", "Platte 1"};

Saved save(ProgramRun& r, SaveRoad road = SaveRoad::Command)
{
    return saveProject(r.env, r.run, {QStringLiteral("&Speichern"), {}, {}}, {}, road);
}

// The test's own run starts on the project and makes a set in its working copy.
void startWithMyChange(ProgramRun& r)
{
    ASSERT_EQ(r.start().state, StartupOutcome::Running);
    r.run.session.cnnX->execute("INSERT INTO E1 (ID,KEN,AKT) VALUES (5,'Meiner',0)");
}

// Another user's run on the same project saves a set of its own.
void anotherUserSaves(Installation& inst)
{
    shelltest::anotherUserSaves(inst, "INSERT INTO E1 (ID,KEN,AKT) VALUES (3,'Zweiter',0)");
}

// Where the changes of a run on P-01 go aside when its working copy was last changed now.
QString asideOf(const Installation& inst)
{
    return asidePath(inst.workingCopy(), "P-01");
}

// How the project database changed while the run worked, and what it then holds.
struct Change {
    const char* name;
    std::function<void(Installation&)> act;
    QStringList stored;
};

const Change kChanges[] = {
    {"another user's run saved over it", anotherUserSaves, {"Balken 1*", "Platte 1", "Zweiter"}},
    {"a tool wrote into it",
     [](Installation& i) {
         ASSERT_FALSE(testsupport::writeAtOnce(i.projectDb(), "INSERT INTO E1 (ID,KEN,AKT) VALUES (9,'Werkzeug',0)"));
     },
     {"Balken 1*", "Platte 1", "Werkzeug"}},
    {"it was made anew under its name",
     [](Installation& i) {
         ASSERT_TRUE(QFile::remove(i.projectDb()));
         shelltest::makeDatabase(i.projectDb(), "project")->execute("INSERT INTO E1 (ID,KEN,AKT) VALUES (1,'Neu',1)");
     },
     {"Neu*"}},
    {"a copy of the same bytes was renamed over it",
     [](Installation& i) {
         ASSERT_TRUE(QFile::copy(i.projectDb(), i.projectDb() + ".neu"));
         ASSERT_EQ(::rename(QFile::encodeName(i.projectDb() + ".neu"), QFile::encodeName(i.projectDb())), 0);
     },
     kStored},
};

} // namespace

// Save after the project changed: one question, whose default (No) keeps this run's changes
// aside as a project database of their own and the project as the other left it; the run goes
// on with the project as it now is, and its next save asks nothing.
TEST(SaveAfterTheProjectChanged, TheDefaultAnswerKeepsBothSidesAndTheRunGoesOnWithTheProject)
{
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.name);
        Installation inst;
        vb::ScriptedMessages msgs;
        ProgramRun r(inst);
        ASSERT_NO_FATAL_FAILURE(startWithMyChange(r));
        ASSERT_NO_FATAL_FAILURE(c.act(inst));
        const QByteArray theirs = testsupport::contents(inst.projectDb());
        const QString aside = asideOf(inst);

        msgs.answer(vb::vbNo);
        EXPECT_EQ(save(r), Saved::KeptAside);
        ASSERT_EQ(msgs.boxes().size(), 1u);
        const vb::RecordedBox& b = msgs.boxes()[0];
        EXPECT_EQ(b.style, vb::vbYesNoCancel + vb::vbExclamation + vb::vbDefaultButton2);
        EXPECT_EQ(b.title, "&Speichern");
        EXPECT_TRUE(b.text.startsWith("Die Datenbank " + inst.projectDb()
                                      + " des Projekts P-01 wurde seit dem Kopieren der Arbeitskopie von einem "
                                        "anderen Lauf oder Programm geändert (zuletzt am "))
            << b.text.toStdString();
        EXPECT_TRUE(b.text.contains(aside)) << b.text.toStdString();

        // Both sides: the project as the other left it, this run's changes aside.
        EXPECT_EQ(testsupport::contents(inst.projectDb()), theirs);
        EXPECT_EQ(inputSets(aside), kMine);
        // The run works on with the project as it is, and knows it so.
        EXPECT_EQ(inputSets(inst.workingCopy()), c.stored);
        EXPECT_EQ(r.run.copied, db::stampOfFile(inst.projectDb()));
        EXPECT_EQ(readOrigin(inst.workingCopy())->copied, r.run.copied);

        msgs.clear();
        r.run.session.cnnX->execute("UPDATE E1 SET KOM='danach'");
        EXPECT_EQ(save(r), Saved::Written);
        EXPECT_TRUE(msgs.boxes().empty());
        EXPECT_EQ(inputSets(inst.projectDb()), c.stored);
        r.quit();
    }
}

// The other answers: Yes replaces the project all the same, Cancel goes back to work with
// nothing written and nothing moved, and the next save asks again.
TEST(SaveAfterTheProjectChanged, YesReplacesTheProjectAndCancelGoesBackToWork)
{
    struct Case {
        int answer;
        Saved saved;
        QStringList stored;
    } cases[] = {
        {vb::vbYes, Saved::Written, kMine},
        {vb::vbCancel, Saved::No, {"Balken 1*", "Platte 1", "Zweiter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Installation inst;
        vb::ScriptedMessages msgs;
        ProgramRun r(inst);
        ASSERT_NO_FATAL_FAILURE(startWithMyChange(r));
        ASSERT_NO_FATAL_FAILURE(anotherUserSaves(inst));
        msgs.answer(c.answer);
        EXPECT_EQ(save(r), c.saved);
        EXPECT_EQ(msgs.boxes().size(), 1u);
        EXPECT_EQ(inputSets(inst.projectDb()), c.stored);
        EXPECT_EQ(inputSets(inst.workingCopy()), kMine);
        EXPECT_TRUE(QDir(QFileInfo(inst.workingCopy()).absolutePath()).entryList({"*.kopie"}, QDir::Dirs).isEmpty());
        // Cancel left the project changed: the next save asks again. After Yes it is this run's.
        msgs.clear();
        msgs.answer(vb::vbCancel);
        save(r);
        EXPECT_EQ(msgs.boxes().size(), c.answer == vb::vbCancel ? 1u : 0u);
        r.quit();
    }
}

// The question says what each answer does, in the user's language and on the road it was
// asked on: the save question at Close and Quit ends the program after No.
TEST(SaveAfterTheProjectChanged, TheQuestionSaysWhatEachAnswerDoes)
{
    struct Case {
        const char* locale;
        SaveRoad road;
        QString text; // with %1 the database, %2 the aside path
    } cases[] = {
        {"de", SaveRoad::Command,
         "Die Datenbank %1 des Projekts P-01 wurde seit dem Kopieren der Arbeitskopie von einem anderen Lauf oder "
         "Programm geändert (zuletzt am %3).\r\nSoll sie trotzdem ersetzt werden? Was dort seitdem gespeichert wurde, "
         "geht dann verloren.\r\nBei Nein werden die Änderungen dieses Laufs unter %2 aufbewahrt, und das Projekt "
         "behält, was dort gespeichert ist; die Arbeit geht mit dem Projekt weiter, wie es jetzt ist.\r\nAbbrechen "
         "kehrt zur Arbeit zurück, ohne zu speichern."},
        {"de", SaveRoad::Closing,
         "Die Datenbank %1 des Projekts P-01 wurde seit dem Kopieren der Arbeitskopie von einem anderen Lauf oder "
         "Programm geändert (zuletzt am %3).\r\nSoll sie trotzdem ersetzt werden? Was dort seitdem gespeichert wurde, "
         "geht dann verloren.\r\nBei Nein werden die Änderungen dieses Laufs unter %2 aufbewahrt, und das Projekt "
         "behält, was dort gespeichert ist; das Programm wird beendet.\r\nAbbrechen kehrt zur Arbeit zurück, ohne zu "
         "speichern."},
        {"en", SaveRoad::Command,
         "The database %1 of project P-01 was changed by another run or program since the working copy was copied "
         "from it (last change %3).\r\nDo you want to replace it anyway? What was saved there since will be "
         "lost.\r\nNo keeps the changes of this run as %2, and the project keeps what is stored there; work goes on "
         "with the project as it is now.\r\nCancel goes back to work without saving."},
        {"en", SaveRoad::Closing,
         "The database %1 of project P-01 was changed by another run or program since the working copy was copied "
         "from it (last change %3).\r\nDo you want to replace it anyway? What was saved there since will be "
         "lost.\r\nNo keeps the changes of this run as %2, and the project keeps what is stored there; the program "
         "ends.\r\nCancel goes back to work without saving."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        Installation inst;
        vb::ScriptedMessages msgs;
        ProgramRun r(inst, c.locale);
        ASSERT_NO_FATAL_FAILURE(startWithMyChange(r));
        ASSERT_NO_FATAL_FAILURE(anotherUserSaves(inst));
        const QString aside = asideOf(inst);
        const QString when = QFileInfo(inst.projectDb())
                                 .lastModified()
                                 .toString(QLatin1String(c.locale) == "en" ? "yyyy-MM-dd HH:mm" : "dd.MM.yyyy HH:mm");
        msgs.answer(vb::vbCancel);
        save(r, c.road);
        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_EQ(msgs.boxes()[0].text, c.text.arg(inst.projectDb(), aside, when));
        r.quit();
    }
}

// Yes to the save question at Quit, then the question of the changed project: No keeps the
// run's changes aside and ends the program, the project keeping what the other saved; Cancel
// keeps the program running with everything as it was.
TEST(SaveAfterTheProjectChanged, AtQuitNoKeepsTheChangesAsideAndEndsAndCancelKeepsRunning)
{
    for (int answer : {vb::vbNo, vb::vbCancel}) {
        SCOPED_TRACE(answer);
        Installation inst;
        vb::ScriptedMessages msgs;
        ProgramRun r(inst);
        ASSERT_NO_FATAL_FAILURE(startWithMyChange(r));
        ASSERT_NO_FATAL_FAILURE(anotherUserSaves(inst));
        const QString aside = asideOf(inst);
        bool changed = true;
        Shutdown down(r.env, r.run);
        msgs.answer(vb::vbYes);
        msgs.answer(answer);
        EXPECT_EQ(queryQuitWithChanges(down, [&] {
                      changed = save(r, SaveRoad::Closing) == Saved::No;
                      return changed;
                  }),
                  answer == vb::vbCancel ? 1 : 0);
        ASSERT_EQ(msgs.boxes().size(), 2u);
        EXPECT_EQ(msgs.boxes()[0].text, "Sollen die Änderungen in Projekt P-01 gespeichert werden?");
        EXPECT_EQ(inputSets(inst.projectDb()), (QStringList{"Balken 1*", "Platte 1", "Zweiter"}));
        if (answer == vb::vbNo) {
            down.unload({}, [&] { return changed; });
            EXPECT_EQ(inputSets(aside), kMine);
            EXPECT_FALSE(QFileInfo::exists(inst.workingCopy()));
        } else {
            EXPECT_FALSE(QFileInfo::exists(QFileInfo(aside).absolutePath()));
            EXPECT_EQ(inputSets(inst.workingCopy()), kMine);
            r.quit();
        }
    }
}

// The run's own saves and compactions never count as a change of the project.
TEST(SaveAfterTheProjectChanged, TheRunsOwnSavesAndCompactionsAreNoChange)
{
    Installation inst;
    vb::ScriptedMessages msgs;
    ProgramRun r(inst);
    ASSERT_NO_FATAL_FAILURE(startWithMyChange(r));
    EXPECT_EQ(save(r), Saved::Written);
    r.run.session.cnnX->execute("DELETE FROM E1 WHERE KEN='Platte 1'");
    compactWorkingCopy(r.run, {QStringLiteral("&Komprimieren"), {}, {}});
    EXPECT_EQ(save(r), Saved::Written);
    ASSERT_EQ(msgs.boxes().size(), 1u); // Compact's report alone
    EXPECT_EQ(inputSets(inst.projectDb()), (QStringList{"Balken 1*", "Meiner"}));
    r.quit();
}

// tarno-compute stores results into the project while a run is open: the run's save does not
// take them away without asking.
TEST(SaveAfterTheProjectChanged, ResultsThatTarnoComputeStoredMeanwhileAreNotLostSilently)
{
    Installation inst;
    {
        auto p = db::Connection::open(inst.projectDb());
        p->execute("DELETE FROM E1");
        compute::testing::addInputSet(*p, 1, 0, 10.0f, 1.0f, 20, 0, 100.0f, 20.0f, 50.0f);
    }
    vb::ScriptedMessages msgs;
    ProgramRun r(inst);
    ASSERT_NO_FATAL_FAILURE(startWithMyChange(r));
    const testsupport::ToolOutcome computed = testsupport::runTool(TARNO_COMPUTE_TOOL, {inst.projectDb()});
    ASSERT_EQ(computed.exit, 0) << computed.err.toStdString();
    const auto results = [](const QString& path) {
        auto c = db::Connection::open(path, db::Connection::Mode::ReadOnly);
        return vb::CLng(c->openRecordset("SELECT COUNT(*) FROM A2_1")->value(0));
    };
    ASSERT_GT(results(inst.projectDb()), 0);
    const QString aside = asideOf(inst);
    msgs.answer(vb::vbNo);
    EXPECT_EQ(save(r), Saved::KeptAside);
    EXPECT_EQ(msgs.boxes().size(), 1u);
    EXPECT_GT(results(inst.projectDb()), 0);
    EXPECT_EQ(inputSets(aside), (QStringList{"Meiner", "S1*"}));
    r.quit();
}

// The kept copy of a run on P that was killed; then P was made anew under its name holding
// "Neu". Yes to message D keeps the copy, and its save at Quit asks before it replaces "Neu".
// Of another project, the start-up asks so before it saves the copy into it.
TEST(SaveAfterTheProjectChanged, AKeptCopyIsCheckedAgainstWhatItsRunCopied)
{
    const auto makeAnew = [](Installation& i) {
        ASSERT_TRUE(QFile::remove(i.projectDb()));
        shelltest::makeDatabase(i.projectDb(), "project")->execute("INSERT INTO E1 (ID,KEN,AKT) VALUES (1,'Neu',1)");
    };
    {
        SCOPED_TRACE("the same project, as its run copied it: the save asks nothing");
        Installation inst;
        inst.leaveWorkingCopyOfAKilledRun();
        vb::ScriptedMessages msgs;
        msgs.answer(vb::vbYes); // message D: keep the changes
        ProgramRun r(inst);
        ASSERT_EQ(r.start().state, StartupOutcome::Running);
        EXPECT_EQ(save(r, SaveRoad::Closing), Saved::Written);
        EXPECT_EQ(msgs.boxes().size(), 1u);
        EXPECT_EQ(inputSets(inst.projectDb()), QStringList{"Ungespeichert*"});
        r.quit();
    }
    {
        SCOPED_TRACE("the same project: the save asks");
        Installation inst;
        inst.leaveWorkingCopyOfAKilledRun();
        ASSERT_NO_FATAL_FAILURE(makeAnew(inst));
        vb::ScriptedMessages msgs;
        msgs.answer(vb::vbYes); // message D: keep the changes
        ProgramRun r(inst);
        ASSERT_EQ(r.start().state, StartupOutcome::Running);
        const QString aside = asideOf(inst);
        msgs.answer(vb::vbNo);
        EXPECT_EQ(save(r, SaveRoad::Closing), Saved::KeptAside);
        ASSERT_EQ(msgs.boxes().size(), 2u);
        EXPECT_TRUE(msgs.boxes()[1].text.contains("wurde seit dem Kopieren der Arbeitskopie")) << msgs.boxes()[1].text.toStdString();
        EXPECT_EQ(inputSets(inst.projectDb()), QStringList{"Neu*"});
        EXPECT_EQ(inputSets(aside), QStringList{"Ungespeichert*"});
        r.quit();
    }
    for (int answer : {vb::vbNo, vb::vbYes}) {
        SCOPED_TRACE(answer == vb::vbNo ? "another project, No" : "another project, Yes");
        Installation inst;
        inst.leaveWorkingCopyOfAKilledRun();
        ASSERT_NO_FATAL_FAILURE(makeAnew(inst));
        QDir().mkpath(inst.projects + "/P-02");
        shelltest::makeDatabase(inst.projects + "/P-02/TARNO.mdb", "project")
            ->execute("INSERT INTO E1 (ID,KEN,AKT) VALUES (1,'Zweites',1)");
        inst.setAdmin("PROJEKT", vb::Variant(QStringLiteral("P-02")));
        const QString aside = asideOf(inst);
        vb::ScriptedMessages msgs;
        msgs.answer(vb::vbYes); // save them into P-01
        msgs.answer(answer);
        ProgramRun r(inst);
        ASSERT_EQ(r.start().state, StartupOutcome::Running);
        ASSERT_EQ(msgs.boxes().size(), 2u);
        const vb::RecordedBox& b = msgs.boxes()[1];
        EXPECT_EQ(b.style, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2);
        EXPECT_EQ(b.title, "TARNO");
        EXPECT_TRUE(b.text.startsWith("Programm wurde während der Ausführung unterbrochen!\r\nDie Datenbank "
                                      + inst.projectDb() + " des Projekts P-01 wurde seit dem Kopieren"))
            << b.text.toStdString();
        EXPECT_TRUE(b.text.endsWith("Bei Nein werden die bis zum Abbruch vorhandenen Daten unter " + aside
                                    + " aufbewahrt, und das Projekt behält, was dort gespeichert ist."))
            << b.text.toStdString();
        EXPECT_EQ(inputSets(inst.projectDb()), answer == vb::vbNo ? QStringList{"Neu*"} : QStringList{"Ungespeichert*"});
        if (answer == vb::vbNo) {
            EXPECT_EQ(inputSets(aside), QStringList{"Ungespeichert*"});
        }
        EXPECT_EQ(inputSets(inst.workingCopy()), QStringList{"Zweites*"});
        r.quit();
    }
}

// A kept copy whose run recorded nothing of its project (an older build) is saved only when
// the user says so: the question says that whether the project changed is not known.
TEST(SaveAfterTheProjectChanged, AKeptCopyOfUnknownStartAsksSayingSo)
{
    Installation inst;
    inst.leaveWorkingCopyOfAKilledRun();
    writeOrigin(inst.workingCopy(), {inst.projects, "P-01", {}});
    vb::ScriptedMessages msgs;
    msgs.answer(vb::vbYes);
    ProgramRun r(inst);
    ASSERT_EQ(r.start().state, StartupOutcome::Running);
    msgs.answer(vb::vbCancel);
    EXPECT_EQ(save(r), Saved::No);
    ASSERT_EQ(msgs.boxes().size(), 2u);
    EXPECT_TRUE(msgs.boxes()[1].text.startsWith("Ob die Datenbank " + inst.projectDb()
                                                + " des Projekts P-01 seit dem Kopieren der Arbeitskopie von einem "
                                                  "anderen Lauf oder Programm geändert wurde, ist nicht bekannt"))
        << msgs.boxes()[1].text.toStdString();
    EXPECT_EQ(inputSets(inst.projectDb()), kStored);
    r.quit();
}

// A save keeps the project database's mode and owner: another user's tool can still write it.
TEST(SaveKeepsTheProjectDatabase, ItsModeAndOwner)
{
    for (mode_t mode : {0666, 0640, 0604}) {
        SCOPED_TRACE(mode);
        Installation inst;
        const QByteArray p = QFile::encodeName(inst.projectDb());
        ASSERT_EQ(::chmod(p.constData(), mode), 0);
        // Only root can give a file to another user.
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(p.constData(), 65534, 65534), 0);
        }
        struct stat before {};
        ASSERT_EQ(::stat(p.constData(), &before), 0);
        vb::ScriptedMessages msgs;
        ProgramRun r(inst);
        ASSERT_NO_FATAL_FAILURE(startWithMyChange(r));
        EXPECT_EQ(save(r), Saved::Written);
        struct stat after {};
        ASSERT_EQ(::stat(p.constData(), &after), 0);
        EXPECT_EQ(after.st_mode & 07777, mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(inputSets(inst.projectDb()), kMine);
        r.quit();
    }
}

// A project database the system will not let be replaced (an immutable file) fails the save
// with the system's own words, not as a path that is not there.
TEST(SaveKeepsTheProjectDatabase, AFailedSaveNamesTheSystemsCause)
{
    Installation inst;
    vb::ScriptedMessages msgs;
    ProgramRun r(inst);
    ASSERT_NO_FATAL_FAILURE(startWithMyChange(r));
    struct Immutable {
        explicit Immutable(const QString& path) : fd(::open(QFile::encodeName(path).constData(), O_RDONLY))
        {
            int flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags |= FS_IMMUTABLE_FL;
                set = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
            }
        }
        ~Immutable()
        {
            int flags = 0;
            if (set && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            if (fd >= 0)
                ::close(fd);
        }
        int fd;
        bool set = false;
    } immutable(inst.projectDb());
    if (!immutable.set) {
        r.quit();
        GTEST_SKIP() << "this user or file system cannot make a file immutable";
    }
    msgs.answer(vb::vbOK);
    EXPECT_EQ(save(r), Saved::No);
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, "Laufzeit-Error: 70\r\nZugriff verweigert (Operation not permitted): " + inst.projectDb());
    EXPECT_EQ(inputSets(inst.projectDb()), kStored);
    EXPECT_EQ(QDir(inst.projects + "/P-01").entryList(QDir::Files | QDir::Hidden), QStringList{"TARNO.mdb"});
    r.quit();
}

// A copy kept aside is told apart in Export-Import, which names a project by its folder's name
// cut at the last dot: the project, the day, the minute and the number stay whole, also for a
// project name with a dot.
TEST(KeptAsideFolder, ExportImportShowsItsNameWhole)
{
    Installation inst;
    QDir().mkpath(QFileInfo(inst.workingCopy()).absolutePath());
    shelltest::makeDatabase(inst.workingCopy(), "project");
    const QString minute = QFileInfo(inst.workingCopy()).lastModified().toString("yyyy-MM-dd HH.mm");
    for (const QString& project : {QStringLiteral("DEMO-01"), QStringLiteral("TE0000.00")}) {
        SCOPED_TRACE(project.toStdString());
        const QString first = QFileInfo(asidePath(inst.workingCopy(), project)).absolutePath();
        ASSERT_TRUE(QDir().mkpath(first));
        const QString second = QFileInfo(asidePath(inst.workingCopy(), project)).absolutePath();
        EXPECT_EQ(QFileInfo(first).completeBaseName(), "TARNO " + project + " " + minute);
        EXPECT_EQ(QFileInfo(second).completeBaseName(), "TARNO " + project + " " + minute + " (2)");
    }
}
