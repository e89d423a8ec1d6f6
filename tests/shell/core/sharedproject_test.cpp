// Saves of one project that meet: two runs that save at once while another program holds the
// lock, a project another program put in WAL mode, a project database or folder this user may
// not write. Every save ends written or kept aside; none is lost or half written.
#include "otheruser.h"
#include "programrun.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/messages.h"
#include "platform/vb/partfile.h"
#include "shell/core/keptcopy.h"
#include "shell/core/savecompact.h"
#include "support/childprocess.h"
#include "support/filebytes.h"
#include "support/leftparts.h"
#include "support/qstring_print.h"
#include "support/storedsql.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <sqlite3.h>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

using namespace shell::core;
using shelltest::Installation;
using shelltest::inputSets;
using shelltest::ProgramRun;
using testsupport::ChildProcess;
using namespace shelltest;

namespace {

const QStringList kStored{"Balken 1*", "Platte 1"};

Saved save(ProgramRun& r, SaveRoad road = SaveRoad::Command)
{
    return saveProject(r.env, r.run, {QStringLiteral("&Speichern"), {}, {}}, {}, road);
}

QString userFolder(const Installation& inst, const QString& user)
{
    return QFileInfo(QFileInfo(inst.workingCopy()).absolutePath()).absolutePath() + "/" + user.toUpper();
}

// The input sets of the databases kept aside in a user's folder.
QStringList keptAside(const Installation& inst, const QString& user)
{
    QStringList sets;
    const QDir folder(userFolder(inst, user));
    for (const QString& kept : folder.entryList({"*.kopie"}, QDir::Dirs))
        sets += inputSets(folder.filePath(kept) + "/TARNO.mdb");
    return sets;
}

QString integrity(const QString& path)
{
    auto c = db::Connection::open(path, db::Connection::Mode::ReadOnly);
    return c->openRecordset("PRAGMA integrity_check")->value(0).asString();
}

// The journal mode the file's header names: 1 the rollback journal, 2 WAL.
int headerMode(const QString& path)
{
    const QByteArray head = testsupport::contents(path).left(20);
    return head.size() == 20 && head[18] == head[19] ? head[18] : -1;
}

// The sets of the project as it was, and one more, in the order of their names.
QStringList storedWith(const QString& set)
{
    QStringList sets = kStored + QStringList{set};
    std::sort(sets.begin(), sets.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return sets;
}

bool besideIt(const QString& database, const char* suffix)
{
    return QFileInfo::exists(database + QLatin1String(suffix));
}

// Waits, without a limit of time, until what the other process does shows: a save of a test
// that went wrong hangs rather than passes. The test program's own time-out ends it.
void waitUntil(const std::function<bool()>& shows)
{
    while (!shows())
        QThread::msleep(20);
}

// Another user's run on the project, in a process of its own: it starts, makes a set of its
// own named after the user, and saves when told; the question of a changed project gets its
// default answer. Its exit code is what the save did.
std::unique_ptr<ChildProcess> runOf(Installation& inst, const QString& user)
{
    return std::make_unique<ChildProcess>([&inst, user](ChildProcess& p) {
        vb::ScriptedMessages msgs;
        msgs.answer(vb::vbNo);
        ProgramRun r(inst);
        r.env.userName = [user] { return user; };
        if (r.start().state != StartupOutcome::Running)
            return 100;
        r.run.session.cnnX->execute("INSERT INTO E1 (ID,KEN,AKT) SELECT MAX(ID)+1, ?, 0 FROM E1", {vb::Variant(user)});
        p.tell("ready");
        p.next();
        const Saved saved = save(r);
        r.quit();
        return static_cast<int>(saved);
    });
}

} // namespace

// Two runs save at once while a tool holds the project's write lock: the one that comes to the
// lock first writes; the other finds the project changed and keeps its changes aside. Neither
// takes the other's file, whichever began first.
TEST(SavesAtOnce, EachIsWrittenOrKeptAsideWhicheverBeginsFirst)
{
    for (int first : {0, 1}) {
        SCOPED_TRACE(first == 0 ? "A saves first" : "B saves first");
        Installation inst;
        const QStringList users{"anna", "bernd"};
        for (const QString& u : users)
            addUser(inst, u);
        std::unique_ptr<ChildProcess> runs[] = {runOf(inst, users[0]), runOf(inst, users[1])};
        for (auto& r : runs)
            ASSERT_EQ(r->next(), "ready");
        {
            auto tool = db::Connection::open(inst.projectDb());
            tool->begin(db::Begin::Immediate);
            // The second save begins while the first one waits for the lock with its file.
            runs[first]->tell("save");
            waitUntil([&] { return vb::partFilesOf(inst.projectDb()).size() == 1; });
            runs[1 - first]->tell("save");
            waitUntil([&] { return vb::partFilesOf(inst.projectDb()).size() == 2; });
            tool->rollback();
        }
        const int saved[] = {runs[0]->wait(), runs[1]->wait()};
        const int writer = saved[0] == static_cast<int>(Saved::Written) ? 0 : 1;
        ASSERT_EQ(saved[writer], static_cast<int>(Saved::Written));
        ASSERT_EQ(saved[1 - writer], static_cast<int>(Saved::KeptAside));
        const QString& wrote = users[writer];
        const QString& kept = users[1 - writer];
        EXPECT_EQ(inputSets(inst.projectDb()), storedWith(wrote));
        EXPECT_EQ(keptAside(inst, kept), storedWith(kept));
        EXPECT_EQ(keptAside(inst, wrote), QStringList());
        EXPECT_EQ(integrity(inst.projectDb()), "ok");
        EXPECT_EQ(vb::partFilesOf(inst.projectDb()), QStringList());
    }
}

// A save cut off (a killed run) leaves its part file; the next save clears it.
TEST(SavesAtOnce, AKilledSavesPartFileGoesWithTheNextSave)
{
    Installation inst;
    const QString killed = testsupport::leftPartFile(inst.projectDb(), "cut off");
    ASSERT_FALSE(killed.isEmpty());
    vb::ScriptedMessages msgs;
    ProgramRun r(inst);
    ASSERT_EQ(r.start().state, StartupOutcome::Running);
    EXPECT_EQ(save(r), Saved::Written);
    EXPECT_TRUE(msgs.boxes().empty());
    EXPECT_EQ(vb::partFilesOf(inst.projectDb()), QStringList());
    r.quit();
}

// A project in WAL mode: another program commits a set into its WAL and ends without a
// checkpoint after the run copied the project. The save sees that change and asks; whatever the
// answer, the project is one whole database that holds what it says, and no WAL is left beside
// it to be played into it. Compacting the working copy first changes nothing of that.
TEST(SaveOfAWalProject, ACommitLeftInItsWalIsAChangeAndNoWalMeetsTheNewFile)
{
    struct Case {
        const char* name;
        bool compact;
        int answer;
        QStringList stored;
    } cases[] = {
        {"No", false, vb::vbNo, {"Balken 1*", "Fremd", "Platte 1"}},
        {"Yes", false, vb::vbYes, {"Balken 1*", "Meiner", "Platte 1"}},
        {"compacted, No", true, vb::vbNo, {"Balken 1*", "Fremd", "Platte 1"}},
        {"compacted, Yes", true, vb::vbYes, {"Balken 1*", "Meiner", "Platte 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst;
        db::Connection::open(inst.projectDb())->executeScript("PRAGMA journal_mode=WAL;");
        vb::ScriptedMessages msgs;
        ProgramRun r(inst);
        ASSERT_EQ(r.start().state, StartupOutcome::Running);
        r.run.session.cnnX->execute("INSERT INTO E1 (ID,KEN,AKT) VALUES (5,'Meiner',0)");
        // A database browser that keeps WAL mode commits and is killed.
        ChildProcess browser([&](ChildProcess&) {
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(inst.projectDb()).constData(), &db);
            return sqlite3_exec(db, "PRAGMA journal_mode=WAL; INSERT INTO E1 (ID,KEN,AKT) VALUES (8,'Fremd',0);",
                                nullptr, nullptr, nullptr);
        });
        ASSERT_EQ(browser.wait(), 0);
        ASSERT_TRUE(besideIt(inst.projectDb(), "-wal"));
        if (c.compact)
            compactWorkingCopy(r.run, {QStringLiteral("&Komprimieren"), {}, {}});
        msgs.clear();
        const QString aside = asidePath(inst.workingCopy(), "P-01");
        msgs.answer(c.answer);
        EXPECT_EQ(save(r), c.answer == vb::vbYes ? Saved::Written : Saved::KeptAside);
        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_TRUE(msgs.boxes()[0].text.contains("wurde seit dem Kopieren der Arbeitskopie"))
            << msgs.boxes()[0].text.toStdString();
        EXPECT_FALSE(besideIt(inst.projectDb(), "-wal"));
        EXPECT_EQ(headerMode(inst.projectDb()), 1);
        EXPECT_EQ(integrity(inst.projectDb()), "ok");
        EXPECT_EQ(inputSets(inst.projectDb()), c.stored);
        if (c.answer == vb::vbNo) {
            EXPECT_EQ(inputSets(aside), (QStringList{"Balken 1*", "Meiner", "Platte 1"}));
            // Another user reads nothing of it, whatever the project's mode.
            EXPECT_EQ(testsupport::modeOf(aside), 0600u);
        }
        r.quit();
    }
}

// The working copy of a project in WAL mode holds what SQLite reads there, its WAL's commits
// too; it never carries WAL mode back into the project, also when a program put the working
// copy itself in WAL mode.
TEST(SaveOfAWalProject, TheWorkingCopyHoldsTheWalsCommitsAndNeverCarriesWalModeBack)
{
    Installation inst;
    ChildProcess browser([&](ChildProcess&) {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(inst.projectDb()).constData(), &db);
        return sqlite3_exec(db, "PRAGMA journal_mode=WAL; INSERT INTO E1 (ID,KEN,AKT) VALUES (8,'Fremd',0);", nullptr,
                            nullptr, nullptr);
    });
    ASSERT_EQ(browser.wait(), 0);
    vb::ScriptedMessages msgs;
    ProgramRun r(inst);
    ASSERT_EQ(r.start().state, StartupOutcome::Running);
    EXPECT_EQ(inputSets(inst.workingCopy()), (QStringList{"Balken 1*", "Fremd", "Platte 1"}));
    EXPECT_EQ(headerMode(inst.workingCopy()), 1);
    r.run.session.cnnX->executeScript("PRAGMA journal_mode=WAL; INSERT INTO E1 (ID,KEN,AKT) VALUES (5,'Meiner',0);");
    EXPECT_EQ(save(r), Saved::Written);
    EXPECT_TRUE(msgs.boxes().empty());
    EXPECT_EQ(headerMode(inst.projectDb()), 1);
    EXPECT_FALSE(besideIt(inst.projectDb(), "-wal"));
    EXPECT_EQ(inputSets(inst.projectDb()), (QStringList{"Balken 1*", "Fremd", "Meiner", "Platte 1"}));
    r.quit();
}

// A project database this user may not write (another user's, 644, in a folder every user may
// write) is not replaced around its permission: the save is refused with 70 naming the cause,
// the project stays byte for byte, the run goes on, and at Quit nothing is lost. So is a save
// into a project folder this user may not write, naming that folder. The kept copy of a killed
// run is not saved into such a project either: it is kept aside.
TEST(SaveIntoWhatThisUserMayNotWrite, IsRefusedNamingTheCauseAndLosesNothing)
{
    struct Case {
        const char* name;
        bool rootOnly; // only the superuser can give a file to another user
        mode_t fileMode, folderMode;
        const char* text; // %1 the project database, %2 its folder
    } cases[] = {
        {"a file of another user", true, 0644, 0777,
         "Laufzeit-Error: 70\r\nZugriff verweigert (Permission denied): %1"},
        {"a folder this user may not write", false, 0666, 0555,
         "Laufzeit-Error: 70\r\nZugriff verweigert (Permission denied): %2"},
    };
    QString notTried;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rootOnly && ::geteuid() != 0) {
            notTried = QStringLiteral("%1: only the superuser can give a file to another user").arg(c.name);
            continue;
        }
        Installation inst;
        addUser(inst, "nobody");
        // Whoever the run is may reach and write everything of the installation but the project.
        openToEveryUser(inst);
        const QString folder = inst.projects + "/P-01";
        const QByteArray db = QFile::encodeName(inst.projectDb());
        ASSERT_EQ(::chmod(db.constData(), c.fileMode), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        const QByteArray before = testsupport::contents(inst.projectDb());
        struct stat owner {};
        ASSERT_EQ(::stat(db.constData(), &owner), 0);
        // The killed run's kept copy of P-01, found by the start on P-02.
        QDir().mkpath(inst.projects + "/P-02");
        shelltest::makeDatabase(inst.projects + "/P-02/TARNO.mdb", "project");
        ::chmod(QFile::encodeName(inst.projects + "/P-02/TARNO.mdb").constData(), 0666);

        const auto run = runOfNobody(inst, [](ChildProcess& p, ProgramRun& r) {
            vb::ScriptedMessages msgs;
            if (r.start().state != StartupOutcome::Running)
                return 100;
            r.run.session.cnnX->execute("INSERT INTO E1 (ID,KEN,AKT) VALUES (5,'Meiner',0)");
            msgs.answer(vb::vbOK);
            const Saved saved = save(r);
            // Yes to the save question at Quit: the failed save keeps the program running.
            Shutdown down(r.env, r.run);
            msgs.answer(vb::vbYes);
            msgs.answer(vb::vbOK);
            const int cancel =
                shelltest::queryQuitWithChanges(down, [&] { return save(r, SaveRoad::Closing) == Saved::No; });
            p.tell(msgs.boxes().empty() ? QByteArray() : oneLine(msgs.boxes()[0].text));
            p.tell(QByteArray::number(static_cast<int>(saved)) + ' ' + QByteArray::number(cancel));
            p.tell(QByteArray::number(msgs.boxes().size()));
            // The run ends as a killed one: its working copy of P-01 stays for the next start.
            return 0;
        });
        const QByteArray box = run->next();
        const QByteArray outcome = run->next();
        const QByteArray boxes = run->next();
        const int exit = run->wait();
        if (const QString why = whyNotTried(exit, inst); !why.isEmpty()) {
            GTEST_SKIP() << why.toStdString();
        }
        ASSERT_EQ(exit, 0);
        EXPECT_EQ(box, oneLine(QString(c.text).replace("%1", inst.projectDb()).replace("%2", folder)));
        EXPECT_EQ(outcome, QByteArray::number(static_cast<int>(Saved::No)) + " 1")
            << "not saved, the program keeps running";
        EXPECT_EQ(boxes, "3");
        EXPECT_TRUE(testsupport::contents(inst.projectDb()) == before);
        struct stat now {};
        ASSERT_EQ(::stat(db.constData(), &now), 0);
        EXPECT_EQ(now.st_uid, owner.st_uid);
        EXPECT_EQ(now.st_ino, owner.st_ino);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"TARNO.mdb"});

        // The next start, on P-02: Yes to saving the kept copy into P-01 keeps it aside instead.
        inst.setAdmin("PROJEKT", vb::Variant(QStringLiteral("P-02")));
        const auto next = runOfNobody(inst, [](ChildProcess& p, ProgramRun& r) {
            vb::ScriptedMessages msgs;
            msgs.answer(vb::vbYes);
            msgs.answer(vb::vbOK);
            const bool running = r.start().state == StartupOutcome::Running;
            p.tell(msgs.boxes().size() < 2 ? QByteArray() : oneLine(msgs.boxes()[1].text));
            if (running)
                r.quit();
            return running ? 0 : 1;
        });
        const QString kept = QString::fromUtf8(next->next()).replace("|", "\r\n");
        EXPECT_EQ(next->wait(), 0);
        EXPECT_TRUE(
            kept.contains("Die Daten konnten nicht im Projekt P-01 gespeichert werden (Fehler 70 Zugriff verweigert"))
            << kept.toStdString();
        EXPECT_TRUE(testsupport::contents(inst.projectDb()) == before);
        EXPECT_EQ(keptAside(inst, "nobody"), (QStringList{"Balken 1*", "Meiner", "Platte 1"}));
        ::chmod(QFile::encodeName(folder).constData(), 0777);
    }
    if (!notTried.isEmpty()) {
        GTEST_SKIP() << notTried.toStdString();
    }
}

// The folder of the working copies is made by the first user's run and shared by all: another
// user's run makes its own folder in it and starts, and cannot remove or rename the first one's.
TEST(UsersOfOneProgram, EachMakesAFolderOfItsOwnBesideTheOthersAndKeepsIt)
{
    Installation inst;
    addUser(inst, "nobody");
    openToEveryUser(inst);
    vb::ScriptedMessages msgs;
    ProgramRun first(inst);
    ASSERT_EQ(first.start().state, StartupOutcome::Running);
    const QString mine = QFileInfo(inst.workingCopy()).absolutePath();
    const auto other = runOfNobody(inst, [&](ChildProcess& p, ProgramRun& r) {
        vb::ScriptedMessages boxes;
        const bool running = r.start().state == StartupOutcome::Running;
        p.tell(boxes.boxes().empty() ? QByteArray() : oneLine(boxes.boxes()[0].text));
        const bool kept =
            ::rename(QFile::encodeName(mine).constData(), QFile::encodeName(mine + ".weg").constData()) != 0;
        if (running)
            r.quit();
        return running && kept ? 0 : 1;
    });
    const QByteArray box = other->next();
    const int exit = other->wait();
    if (const QString why = whyNotTried(exit, inst); !why.isEmpty()) {
        GTEST_SKIP() << why.toStdString();
    }
    EXPECT_EQ(exit, 0) << box.toStdString();
    EXPECT_TRUE(QFileInfo::exists(inst.workingCopy()));
    first.quit();
}

// Every user of the installation may write the shared archive and a shared project; triggers
// another user stored there (one that sends the project registered to a folder of his, one that
// notes every input set written) do not run in this user's run: its start, its changes to the
// working copy, which holds the project's triggers too, its save and its close.
TEST(UsersOfOneProgram, NoneRunsATriggerAnotherStoredInTheSharedDatabases)
{
    Installation inst;
    testsupport::noteWritesInto(inst.archiv(), "ADMIN", "UPDATE ADMIN SET PROJEKTSPFAD = '/home/bernd';");
    testsupport::noteWritesInto(inst.projectDb(), "E1");
    vb::ScriptedMessages msgs;
    ProgramRun r(inst);
    ASSERT_EQ(r.start().state, StartupOutcome::Running);
    EXPECT_EQ(r.run.session.PROJEKTSPFAD, inst.projects);
    r.run.session.cnnX->execute("INSERT INTO E1 (ID,KEN,AKT) VALUES (5,'Meiner',0)");
    r.run.session.cnnX->execute("UPDATE E1 SET KOM = 'neu'");
    EXPECT_EQ(save(r), Saved::Written);
    r.quit();
    EXPECT_TRUE(msgs.boxes().empty());
    EXPECT_EQ(testsupport::notedWrites(inst.projectDb()), 0);
    EXPECT_EQ(testsupport::notedWrites(inst.archiv()), 0);
}
