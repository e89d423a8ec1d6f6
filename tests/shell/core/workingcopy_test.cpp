// The working copy is the run's own: writable whatever the mode of the project database, kept
// from a second run of the same user by a lock beside it, and left to the next start once the
// run that held it is gone. Save never replaces a read-only project database.
#include "programrun.h"

#include "platform/db/connection.h"
#include "platform/vb/files.h"
#include "platform/vb/messages.h"
#include "shell/core/runlock.h"
#include "shell/core/savecompact.h"
#include "shell/core/shutdown.h"
#include "shell/core/startup.h"
#include "support/fulldisk.h"
#include "support/qstring_print.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

using namespace shell::core;
using shelltest::Installation;
using shelltest::ProgramRun;
using shelltest::queryQuitWithChanges;

namespace {

bool ownerWritable(const QString& path)
{
    return QFile::permissions(path).testFlag(QFileDevice::WriteOwner);
}

void makeReadOnly(const QString& path)
{
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

// A process id that no process has any more.
qint64 deadProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// The lock file of a run that was killed: made by a lock of this process, its owner's
// process id then replaced by one that is gone.
void leaveLockOfAKilledRun(const QString& path)
{
    QByteArray content;
    {
        QLockFile lock(path);
        ASSERT_TRUE(lock.tryLock(0));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        content = f.readAll();
    }
    ASSERT_FALSE(QFileInfo::exists(path));
    const qsizetype eol = content.indexOf('\n');
    ASSERT_GT(eol, 0);
    content = QByteArray::number(deadProcessId()) + content.mid(eol);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

// The mode is the rule here, so that these cases hold for root as well: a copy without its
// owner's write permission cannot be deleted at the close (the file service refuses it).
TEST(WorkingCopyMode, TheCopyIsWritableWhateverTheProjectDatabasesMode)
{
    struct Case {
        const char* name;
        bool leftover; // a read-only working copy of an interrupted run is there
        int answer;    // to message D
        const char* sets;
    };
    const Case cases[] = {
        {"fresh copy of a read-only project", false, 0, "Balken 1*;Platte 1"},
        {"read-only leftover, No", true, vb::vbNo, "Balken 1*;Platte 1"},
        {"read-only leftover, Yes", true, vb::vbYes, "Ungespeichert*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst;
        makeReadOnly(inst.projectDb());
        if (c.leftover) {
            inst.leaveWorkingCopyOfAKilledRun();
            makeReadOnly(inst.workingCopy());
        }
        vb::ScriptedMessages msgs;
        if (c.answer)
            msgs.answer(c.answer);
        ProgramRun r(inst);
        ASSERT_EQ(r.start().state, StartupOutcome::Running);
        EXPECT_TRUE(ownerWritable(inst.workingCopy()));
        EXPECT_FALSE(vb::FileSystem::IsReadOnly(inst.workingCopy()));
        EXPECT_EQ(shelltest::inputSets(inst.workingCopy()).join(';'), QString::fromLatin1(c.sets));
        EXPECT_EQ(r.run.session.cnnX->execute("UPDATE E1 SET KOM='neu'"), c.leftover && c.answer == vb::vbYes ? 1 : 2);
        // The project database keeps its own mode.
        EXPECT_FALSE(ownerWritable(inst.projectDb()));

        r.quit();
        EXPECT_EQ(msgs.boxes().size(), c.leftover ? 1u : 0u); // message D only
        EXPECT_FALSE(QFileInfo::exists(inst.workingCopy()));
    }
}

TEST(WorkingCopyMode, SaveOfAReadOnlyProjectFailsAndKeepsTheChanges)
{
    Installation inst;
    makeReadOnly(inst.projectDb());
    const QByteArray stored = [&] {
        QFile f(inst.projectDb());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    vb::ScriptedMessages msgs;
    ProgramRun r(inst);
    ASSERT_EQ(r.start().state, StartupOutcome::Running);
    r.run.session.cnnX->execute("DELETE FROM E1 WHERE ID=2");

    msgs.answer(vb::vbOK);
    CommandWindow window{"&Speichern", {}, {}};
    EXPECT_EQ(saveProject(r.env, r.run, window, {}), Saved::No);
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, "Laufzeit-Error: 70\r\nZugriff verweigert");
    EXPECT_EQ(msgs.boxes()[0].title, "&Speichern");
    QFile f(inst.projectDb());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), stored);
    EXPECT_FALSE(ownerWritable(inst.projectDb()));
    EXPECT_TRUE(QDir(QFileInfo(inst.projectDb()).absolutePath()).entryList(QDir::Files | QDir::Hidden)
                    == QStringList{"TARNO.mdb"});

    // The close question's Yes saves in vain: the program keeps running with its changes.
    msgs.clear();
    msgs.answer(vb::vbYes);
    Shutdown down(r.env, r.run);
    EXPECT_EQ(queryQuitWithChanges(down, [&] {
                  msgs.answer(vb::vbOK);
                  return saveProject(r.env, r.run, window, {}) == Saved::No;
              }),
              1);
    EXPECT_EQ(shelltest::inputSets(inst.workingCopy()), QStringList{"Balken 1*"});
    EXPECT_EQ(shelltest::inputSets(inst.projectDb()), (QStringList{"Balken 1*", "Platte 1"}));
}

// What the system refuses a start or a save is named in the run's language, in the box of
// that command: a project database the save may not replace, a folder in its place, and a
// disk with no room for the working copy.
TEST(WorkingCopyRefused, TheBoxNamesTheSystemsCauseInTheRunsLanguage)
{
    enum class Road { Start, Save };
    struct Case {
        const char* what;
        Road road;
        std::function<void(Installation&, std::optional<testsupport::SmallDisk>&)> before, afterStart;
        // %1 the project database, %2 the working copy, %3 the system's words for errnum
        const char* english;
        const char* german;
        int errnum;
    };
    const auto nothing = [](Installation&, std::optional<testsupport::SmallDisk>&) {};
    const Case cases[] = {
        {"permission denied: a project database nobody may write", Road::Save,
         [](Installation& inst, std::optional<testsupport::SmallDisk>&) { makeReadOnly(inst.projectDb()); }, nothing,
         "Laufzeit-Error: 70\r\nPermission denied", "Laufzeit-Error: 70\r\nZugriff verweigert", 0},
        {"a file that cannot be written: a folder in the project database's place", Road::Save, nothing,
         [](Installation& inst, std::optional<testsupport::SmallDisk>&) {
             ASSERT_TRUE(QFile::remove(inst.projectDb()));
             ASSERT_TRUE(QDir().mkpath(inst.projectDb()));
         },
         "Laufzeit-Error: 75\r\nPath/File access error (Is a directory): %1",
         "Laufzeit-Error: 75\r\nFehler beim Zugriff auf Pfad/Datei (%3): %1", EISDIR},
        {"disk full: 64 kB for the working copy", Road::Start,
         [](Installation& inst, std::optional<testsupport::SmallDisk>& disk) {
             const QString folder = QFileInfo(inst.workingCopy()).absolutePath();
             ASSERT_TRUE(QDir().mkpath(folder));
             disk.emplace(folder, 64);
         },
         nothing,
         "The project database %1 cannot be copied to %2!\r\nError 61 Disk full (No space left on device): %2",
         "Die Projektdatenbank %1 kann nicht nach %2 kopiert werden!\r\nFehler 61 Datenträger voll (%3): %2", ENOSPC},
    };
    for (const Case& c : cases) {
        for (const char* locale : {"en", "de"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + locale);
            Installation inst;
            std::optional<testsupport::SmallDisk> disk;
            ASSERT_NO_FATAL_FAILURE(c.before(inst, disk));
            if (disk && !disk->mounted()) {
                std::fprintf(stderr, "not tried here (no file system of its own may be mounted): %s\n", c.what);
                break;
            }
            vb::ScriptedMessages msgs;
            msgs.answer(vb::vbOK);
            ProgramRun r(inst, QString::fromLatin1(locale));
            if (c.road == Road::Start) {
                EXPECT_EQ(r.start().state, StartupOutcome::Ended);
            } else {
                ASSERT_EQ(r.start().state, StartupOutcome::Running);
                ASSERT_NO_FATAL_FAILURE(c.afterStart(inst, disk));
                EXPECT_EQ(saveProject(r.env, r.run, {"&Speichern", {}, {}}, {}), Saved::No);
            }
            ASSERT_EQ(msgs.boxes().size(), 1u);
            const QString box = QString::fromUtf8(QLatin1String(locale) == QLatin1String("en") ? c.english : c.german)
                                    .replace("%1", inst.projectDb())
                                    .replace("%2", inst.workingCopy())
                                    .replace("%3", vb::systemReason(c.errnum));
            EXPECT_EQ(msgs.boxes()[0].text, box);
        }
    }
    vb::setMessageLanguage(3);
}

// Two runs of one user at the same time: the second one says so and leaves the first one's
// working copy alone; once the first has ended, the next start goes on as usual.
TEST(RunLockOfTheWorkingCopy, ASecondRunOfTheSameUserEndsAndTouchesNothing)
{
    struct Case {
        const char* locale;
        const char* text;
    };
    const Case cases[] = {
        {"de", "Programm TARNO läuft bereits für den Benutzer TESTER!"},
        {"en", "Program TARNO is already running for the user TESTER!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        Installation inst;
        vb::ScriptedMessages msgs;
        ProgramRun first(inst, c.locale);
        ASSERT_EQ(first.start().state, StartupOutcome::Running);
        EXPECT_TRUE(QFileInfo::exists(RunLock::pathFor(inst.workingCopy())));
        first.run.session.cnnX->execute("UPDATE E1 SET KOM='ungespeichert' WHERE ID=1");
        const QByteArray copy = [&] {
            QFile f(inst.workingCopy());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();

        msgs.answer(vb::vbYes); // were message D asked, Yes would be the kinder answer
        msgs.answer(vb::vbOK);
        ProgramRun second(inst, c.locale);
        const StartupOutcome r = second.start();
        EXPECT_EQ(r.state, StartupOutcome::Ended);
        EXPECT_EQ(r.exitStatus(), std::optional<int>(1));
        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_EQ(msgs.boxes()[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(msgs.boxes()[0].title, "TARNO");
        EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKOnly + vb::vbExclamation);
        EXPECT_FALSE(second.run.session.cnnX);
        QFile f(inst.workingCopy());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), copy);
        f.close();
        // The first run goes on working on its copy, and holds the lock still.
        EXPECT_EQ(first.run.session.cnnX->execute("UPDATE E1 SET KOM='weiter' WHERE ID=1"), 1);
        EXPECT_TRUE(QFileInfo::exists(RunLock::pathFor(inst.workingCopy())));

        first.quit();
        EXPECT_FALSE(QFileInfo::exists(RunLock::pathFor(inst.workingCopy())));
        msgs.clear();
        ProgramRun third(inst, c.locale);
        EXPECT_EQ(third.start().state, StartupOutcome::Running);
        EXPECT_TRUE(msgs.boxes().empty());
    }
}

// A run that was killed leaves its working copy and its lock behind; its process is gone, so
// the lock does not count and the next start asks message D as for any interrupted run.
TEST(RunLockOfTheWorkingCopy, TheLockOfAKilledRunDoesNotBlock)
{
    Installation inst;
    inst.leaveWorkingCopyOfAKilledRun();
    ASSERT_NO_FATAL_FAILURE(leaveLockOfAKilledRun(RunLock::pathFor(inst.workingCopy())));
    ASSERT_TRUE(QFileInfo::exists(RunLock::pathFor(inst.workingCopy())));
    vb::ScriptedMessages msgs;
    msgs.answer(vb::vbYes);
    ProgramRun r(inst);
    EXPECT_EQ(r.start().state, StartupOutcome::Running);
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(msgs.boxes()[0].text.startsWith("Programm wurde während der Ausführung unterbrochen!"));
    EXPECT_EQ(shelltest::inputSets(inst.workingCopy()), QStringList{"Ungespeichert*"});
    // The lock is this run's now: a further start is refused.
    msgs.answer(vb::vbOK);
    ProgramRun another(inst);
    EXPECT_EQ(another.start().state, StartupOutcome::Ended);
    ASSERT_EQ(msgs.boxes().size(), 2u);
    EXPECT_EQ(msgs.boxes()[1].text, "Programm TARNO läuft bereits für den Benutzer TESTER!");
}
