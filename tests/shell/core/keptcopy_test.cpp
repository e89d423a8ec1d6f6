// The working copy is one file per user, whatever the project. What an interrupted run left in
// it goes into its own project only, and a copy that is no whole project database into none;
// nothing of it is lost, and the project starting opens from its own database.
#include "programrun.h"

#include "platform/db/connection.h"
#include "platform/vb/messages.h"
#include "shell/core/keptcopy.h"
#include "shell/core/savecompact.h"
#include "support/filebytes.h"
#include "support/hotjournal.h"
#include "support/qstring_print.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

using namespace shell::core;
using shelltest::Installation;
using shelltest::inputSets;
using shelltest::ProgramRun;

namespace {

const QString kHead = QStringLiteral("Programm wurde während der Ausführung unterbrochen!\r\n");

// A second project P-02 beside P-01, with one set of its own; the frame program starts the
// program on it.
QString startOnSecondProject(Installation& inst)
{
    QDir().mkpath(inst.projects + "/P-02");
    const QString db = inst.projects + "/P-02/TARNO.mdb";
    shelltest::makeDatabase(db, "project")->execute("INSERT INTO E1 (ID,KEN,AKT) VALUES (1,'Zweites',1)");
    inst.setAdmin("PROJEKT", vb::Variant(QStringLiteral("P-02")));
    return db;
}

// Where the working copy of a run on project goes aside: its own folder, named after the
// project and the copy's last change.
QString expectedAside(const Installation& inst, const QString& project)
{
    const QFileInfo copy(inst.workingCopy());
    return copy.absolutePath() + "/TARNO " + (project.isEmpty() ? QString() : project + " ")
         + copy.lastModified().toString("yyyy-MM-dd HH.mm") + ".kopie/TARNO.mdb";
}

// Save, as the File menu runs it.
bool save(ProgramRun& r)
{
    return saveProject(r.env, r.run, {QStringLiteral("&Speichern"), {}, {}}, {}) == Saved::Written;
}

} // namespace

// Started on P-02 after a run on P-01 was killed: the question names both projects; Yes saves
// the changes into P-01, No keeps them aside, and P-02 works on its own sets either way, so
// that its Save writes them and nothing of P-01's.
TEST(KeptCopyOfAnotherProject, GoesIntoItsOwnProjectOrAsideNeverIntoTheOneStarting)
{
    struct Case {
        const char* name;
        int answer;
        std::function<void(Installation&)> arrange;
        bool savedInItsProject;
        const char* failure; // the box after a Yes that could not save, nullptr: none
    } cases[] = {
        {"Yes saves them into their project", vb::vbYes, {}, true, nullptr},
        {"No keeps them aside", vb::vbNo, {}, false, nullptr},
        {"Yes, but their project's folder is gone", vb::vbYes,
         [](Installation& i) { QDir(i.projects + "/P-01").removeRecursively(); }, false,
         "Die Daten konnten nicht im Projekt P-01 gespeichert werden (Fehler 76 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst;
        inst.leaveWorkingCopyOfAKilledRun();
        const QString mine = startOnSecondProject(inst);
        const QByteArray myBytes = testsupport::contents(mine);
        const QString aside = expectedAside(inst, "P-01");
        if (c.arrange)
            c.arrange(inst);
        vb::ScriptedMessages msgs;
        msgs.answer(c.answer);
        msgs.answer(vb::vbOK);

        ProgramRun r(inst);
        const StartupOutcome o = r.start();
        ASSERT_EQ(o.state, StartupOutcome::Running);
        EXPECT_FALSE(o.keptCopy);
        ASSERT_EQ(msgs.boxes().size(), c.failure ? 2u : 1u);
        EXPECT_EQ(msgs.boxes()[0].text,
                  kHead + "Die bis zum Abbruch vorhandenen Daten gehören zum Projekt P-01 (" + inst.projectDb()
                      + "), nicht zum Projekt P-02.\r\nSollen sie im Projekt P-01 gespeichert werden? Bei Nein "
                        "werden sie unter "
                      + aside + " aufbewahrt.");
        EXPECT_EQ(msgs.boxes()[0].title, "TARNO");
        EXPECT_EQ(msgs.boxes()[0].style, vb::vbYesNo + vb::vbQuestion);
        if (c.failure) {
            EXPECT_TRUE(msgs.boxes()[1].text.startsWith(kHead + QString::fromUtf8(c.failure)))
                << msgs.boxes()[1].text.toStdString();
            EXPECT_TRUE(msgs.boxes()[1].text.endsWith("). Sie wurden unter " + aside + " aufbewahrt."));
            EXPECT_EQ(msgs.boxes()[1].style, vb::vbOKOnly + vb::vbExclamation);
        }
        // The run works on P-02's own sets, and says whose copy it is.
        EXPECT_EQ(inputSets(inst.workingCopy()), QStringList{"Zweites*"});
        EXPECT_EQ(readOrigin(inst.workingCopy())->projekt, "P-02");
        // The changes are where the box said.
        if (c.savedInItsProject) {
            EXPECT_EQ(inputSets(inst.projectDb()), QStringList{"Ungespeichert*"});
            EXPECT_FALSE(QFileInfo::exists(QFileInfo(aside).absolutePath()));
        } else {
            EXPECT_EQ(inputSets(aside), QStringList{"Ungespeichert*"});
            // Another user reads nothing of it, whatever the project's mode.
            EXPECT_EQ(testsupport::modeOf(aside), 0600u);
            EXPECT_EQ(testsupport::modeOf(QFileInfo(aside).absolutePath()), 0700u);
            if (QFileInfo::exists(inst.projectDb())) {
                EXPECT_EQ(inputSets(inst.projectDb()), (QStringList{"Balken 1*", "Platte 1"}));
            }
        }
        EXPECT_EQ(testsupport::contents(mine), myBytes);
        // Save writes P-02's sets into P-02.
        EXPECT_TRUE(save(r));
        EXPECT_EQ(inputSets(mine), QStringList{"Zweites*"});
        r.quit();
        EXPECT_FALSE(QFileInfo::exists(inst.workingCopy()));
        EXPECT_FALSE(QFileInfo::exists(originFile(inst.workingCopy())));
    }
}

TEST(KeptCopyOfAnotherProject, TheQuestionInEnglish)
{
    Installation inst;
    inst.leaveWorkingCopyOfAKilledRun();
    startOnSecondProject(inst);
    const QString aside = expectedAside(inst, "P-01");
    vb::ScriptedMessages msgs;
    msgs.answer(vb::vbNo);
    ProgramRun r(inst, "en");
    ASSERT_EQ(r.start().state, StartupOutcome::Running);
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, "Program was interrupted during the execution!\r\nThe changes till the "
                                    "interruption belong to project P-01 ("
                                        + inst.projectDb()
                                        + "), not to project P-02.\r\nDo you want to save them in project P-01? No "
                                          "keeps them as "
                                        + aside + ".");
}

// A kept working copy that is no whole project database, or of no known project, is never
// taken: one box says why and where it is kept, and the project opens from its own database.
TEST(KeptCopyOfAnInterruptedRun, NoWholeProjectDatabaseOrOfNoKnownProjectIsKeptAsideInOneBox)
{
    const QString damaged = "Die Arbeitskopie ist keine vollständige Projektdatenbank (";
    struct Case {
        const char* name;
        std::function<void(const QString& copy)> arrange;
        QString says; // the start of the box after its first line
    } cases[] = {
        {"an empty file", [](const QString& f) { testsupport::write(f, {}); }, damaged + "die Tabelle E1 fehlt)"},
        {"a copy cut short", [](const QString& f) { ASSERT_TRUE(QFile::resize(f, QFileInfo(f).size() / 2)); },
         damaged},
        {"no database at all", [](const QString& f) { testsupport::write(f, QByteArray(8192, 'x')); }, damaged},
        {"a table dropped", [](const QString& f) { db::Connection::open(f)->execute("DROP TABLE E3"); },
         damaged + "die Tabelle E3 fehlt)"},
        {"no file names its project", [](const QString& f) { QFile::remove(originFile(f)); },
         "Zu welchem Projekt die bis zum Abbruch vorhandenen Daten gehören, ist nicht bekannt."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst;
        inst.leaveWorkingCopyOfAKilledRun();
        c.arrange(inst.workingCopy());
        const bool known = QFileInfo::exists(originFile(inst.workingCopy()));
        const QString aside = expectedAside(inst, known ? "P-01" : "");
        const QByteArray kept = testsupport::contents(inst.workingCopy());
        vb::ScriptedMessages msgs;
        msgs.answer(vb::vbOK);

        ProgramRun r(inst);
        const StartupOutcome o = r.start();
        ASSERT_EQ(o.state, StartupOutcome::Running);
        EXPECT_FALSE(o.keptCopy);
        ASSERT_EQ(msgs.boxes().size(), 1u);
        const vb::RecordedBox& b = msgs.boxes()[0];
        EXPECT_TRUE(b.text.startsWith(kHead + c.says)) << b.text.toStdString();
        EXPECT_TRUE(b.text.contains(aside)) << b.text.toStdString();
        EXPECT_EQ(b.style, vb::vbOKOnly + vb::vbExclamation);
        EXPECT_EQ(b.title, "TARNO");
        // Kept aside byte for byte; the run has a fresh copy of the project.
        EXPECT_EQ(testsupport::contents(aside), kept);
        EXPECT_EQ(inputSets(inst.workingCopy()), (QStringList{"Balken 1*", "Platte 1"}));
        // Save writes the project's own sets back.
        EXPECT_TRUE(save(r));
        r.quit();
        EXPECT_EQ(inputSets(inst.projectDb()), (QStringList{"Balken 1*", "Platte 1"}));
    }
}

// A working copy that lost a table during the run (another program dropped it) never
// replaces the project database: Save names what it lacks and leaves the project as it was.
TEST(KeptCopyOfAnInterruptedRun, SaveNeverReplacesTheProjectWithACopyThatLacksATable)
{
    Installation inst;
    vb::ScriptedMessages msgs;
    ProgramRun r(inst);
    ASSERT_EQ(r.start().state, StartupOutcome::Running);
    const QByteArray project = testsupport::contents(inst.projectDb());
    r.run.session.cnnX->execute("DROP TABLE E1");
    msgs.answer(vb::vbOK);
    EXPECT_FALSE(save(r));
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, "Laufzeit-Error: 3000\r\nDie Arbeitskopie ist keine vollständige "
                                    "Projektdatenbank (die Tabelle E1 fehlt); die Projektdatenbank bleibt, wie sie war.");
    EXPECT_EQ(msgs.boxes()[0].title, "&Speichern");
    EXPECT_EQ(testsupport::contents(inst.projectDb()), project);
    EXPECT_EQ(QDir(inst.projects + "/P-01").entryList(QDir::Files | QDir::Hidden), QStringList{"TARNO.mdb"});
}

// A journal that a killed run left beside its working copy is never played back into the
// fresh copy that takes its place.
TEST(KeptCopyOfAnInterruptedRun, AJournalOfTheOldCopyNeverReachesTheFreshOne)
{
    Installation inst;
    inst.leaveWorkingCopyOfAKilledRun();
    ASSERT_NO_FATAL_FAILURE(testsupport::leaveBrokenOffWrite(
        inst.workingCopy(), "DELETE FROM E1; INSERT INTO E1 (ID,KEN,AKT) VALUES (9,'Halb',1);"));
    ASSERT_TRUE(QFile::remove(inst.workingCopy())); // the copy went, its journal stayed
    vb::ScriptedMessages msgs;
    ProgramRun r(inst);
    ASSERT_EQ(r.start().state, StartupOutcome::Running);
    EXPECT_TRUE(msgs.boxes().empty());
    EXPECT_FALSE(QFileInfo::exists(inst.workingCopy() + "-journal"));
    EXPECT_EQ(inputSets(inst.workingCopy()), (QStringList{"Balken 1*", "Platte 1"}));
    EXPECT_FALSE(store::projectDatabaseFault(inst.workingCopy()));
}
