// The folder of a user's working copy in the folder every user shares: a run takes only a
// folder of its user's alone, refuses whatever another user put there and leaves it as it
// is, and writes nothing into a folder that took its folder's place while it ran.
#include "otheruser.h"
#include "programrun.h"

#include "platform/vb/messages.h"
#include "shell/core/keptcopy.h"
#include "shell/core/runlock.h"
#include "shell/core/savecompact.h"
#include "support/filebytes.h"
#include "support/hotjournal.h"
#include "support/qstring_print.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

using namespace shell::core;
using namespace shelltest;

namespace {

QString usersFolder(const Installation& inst)
{
    return QFileInfo(QFileInfo(inst.workingCopy()).absolutePath()).absolutePath();
}

// Every entry under a folder (links not followed) with its bytes, or its target for a link:
// what a test compares before and after a run that must touch nothing there.
std::map<QString, QByteArray> snapshot(const QString& folder)
{
    std::map<QString, QByteArray> entries;
    QDir dir(folder);
    for (const QFileInfo& f : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString mode = QString::number(testsupport::modeOf(f.filePath()), 8);
        if (f.isSymLink())
            entries[f.fileName()] = "-> " + QFile::encodeName(f.symLinkTarget());
        else if (f.isDir())
            for (const auto& [name, bytes] : snapshot(f.filePath()))
                entries[f.fileName() + "/" + name] = bytes;
        else
            entries[f.fileName()] = testsupport::contents(f.filePath());
        entries[f.fileName() + " mode"] = mode.toUtf8();
    }
    return entries;
}

Saved save(ProgramRun& r)
{
    return saveProject(r.env, r.run, {QStringLiteral("&Speichern"), {}, {}}, {});
}

} // namespace

// What another user (here: the test's own, the superuser) left under nobody's name in the shared
// folder: nobody's start refuses it with one box naming it and whose it is, and leaves it, the
// folder a link leads to and the project byte for byte as they were. Only a folder of nobody's
// own is taken, narrowed to nobody alone.
TEST(TheUsersFolder, OnlyAFolderOfTheUsersOwnIsTakenAndAnythingElseIsLeftAsItIs)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only the superuser can arrange another user's folder and files";
    }
    struct Case {
        const char* name;
        std::function<void(const QString& users, const QString& folder)> arrange;
        const char* box; // empty: the run starts; %1 the user's folder
    } cases[] = {
        {"a folder of another owner",
         [](const QString&, const QString& folder) {
             QDir().mkpath(folder);
             ::chmod(QFile::encodeName(folder).constData(), 0777);
         },
         "Der Ordner %1 der Arbeitskopie gehört dem Benutzer root, nicht nobody. Das Programm liest und schreibt "
         "darin nichts. Ein Administrator muss ihn entfernen."},
        {"a link to another user's folder",
         [](const QString& users, const QString& folder) {
             QDir().mkpath(users + "/ROOT");
             testsupport::write(users + "/ROOT/TARNO.mdb.project", "geheim\n");
             QFile::link(users + "/ROOT", folder);
         },
         "Der Ordner %1 der Arbeitskopie ist ein Verweis, kein eigener Ordner. Das Programm liest und schreibt darin "
         "nichts. Ein Administrator muss ihn entfernen."},
        {"a dangling link",
         [](const QString& users, const QString& folder) { QFile::link(users + "/NIRGENDS", folder); },
         "Der Ordner %1 der Arbeitskopie ist ein Verweis, kein eigener Ordner. Das Programm liest und schreibt darin "
         "nichts. Ein Administrator muss ihn entfernen."},
        {"a journal another user put beside the user's working copy",
         [](const QString&, const QString& folder) {
             // Made open to others by an older version, when the journal came; narrowed since.
             QDir().mkpath(folder);
             ::chmod(QFile::encodeName(folder).constData(), 0700);
             makeDatabase(folder + "/TARNO.mdb", "project");
             testsupport::write(folder + "/TARNO.mdb-journal", QByteArray(4096, 'j'));
             for (const char* own : {"", "/TARNO.mdb"})
                 ::chown(QFile::encodeName(folder + own).constData(), 65534, 65534);
         },
         "Im Ordner der Arbeitskopie gehört %1/TARNO.mdb-journal dem Benutzer root, nicht nobody. Es wird nicht "
         "übernommen. Ein Administrator muss es entfernen."},
        {"a folder of the user's own that others may read", [](const QString&, const QString& folder) {
             QDir().mkpath(folder);
             ::chmod(QFile::encodeName(folder).constData(), 0755);
             ::chown(QFile::encodeName(folder).constData(), 65534, 65534);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst;
        addUser(inst, "nobody");
        openToEveryUser(inst);
        // As an administrator sets it up: the superuser's, for every user, as /tmp.
        const QString users = usersFolder(inst);
        const QString folder = users + "/NOBODY";
        ASSERT_TRUE(QDir().mkpath(users));
        ::chmod(QFile::encodeName(users).constData(), 01777);
        c.arrange(users, folder);
        const auto before = snapshot(users);
        const QByteArray project = testsupport::contents(inst.projectDb());

        const auto run = runOfNobody(inst, [](ChildProcess& p, ProgramRun& r) {
            vb::ScriptedMessages msgs;
            msgs.answer(vb::vbOK);
            const bool running = r.start().state == StartupOutcome::Running;
            p.tell(QByteArray::number(msgs.boxes().size()) + ' '
                   + (msgs.boxes().empty() ? QByteArray() : oneLine(msgs.boxes()[0].text)));
            if (running) {
                p.next(); // the folder is looked at while the run holds it
                r.quit();
            }
            return running ? 0 : 1;
        });
        const QByteArray told = run->next();
        if (QString(c.box).isEmpty()) {
            EXPECT_EQ(told, "0 ");
            // The run's folder, and all it put there, are nobody's alone.
            EXPECT_EQ(testsupport::modeOf(folder), 0700u);
            for (const char* file : {"TARNO.mdb", "TARNO.mdb.project", "TARNO.mdb.lock"})
                EXPECT_EQ(testsupport::modeOf(folder + "/" + file), 0600u) << file;
            run->tell("quit");
            const int exit = run->wait();
            if (const QString why = whyNotTried(exit, inst); !why.isEmpty()) {
                GTEST_SKIP() << why.toStdString();
            }
            EXPECT_EQ(exit, 0);
            continue;
        }
        const int exit = run->wait();
        if (const QString why = whyNotTried(exit, inst); !why.isEmpty()) {
            GTEST_SKIP() << why.toStdString();
        }
        EXPECT_EQ(exit, 1);
        EXPECT_EQ(told, "1 " + oneLine(QString::fromUtf8(c.box).replace("%1", folder)));
        EXPECT_EQ(snapshot(users), before);
        EXPECT_TRUE(testsupport::contents(inst.projectDb()) == project);
    }
}

// Another run renames the user's folder away while the run is open and puts a folder of its own
// in its place, with a journal that would put its set into any database it is played into. The
// run writes nothing there and takes nothing from it: Save still puts the run's own changes into
// the project, and what it would then write into the folder (its note, a kept copy, the project
// taken anew), Compact and Quit's clean-up each stop with one box naming the folder.
TEST(TheUsersFolder, OneRenamedAndReplacedWhileTheRunIsOpenGetsNothingAndGivesNothing)
{
    Installation inst;
    vb::ScriptedMessages msgs;
    ProgramRun r(inst);
    ASSERT_EQ(r.start().state, StartupOutcome::Running);
    r.run.session.cnnX->execute("INSERT INTO E1 (ID,KEN,AKT) VALUES (5,'Meiner',0)");

    // Made beside it, and moved into its place once the run's folder is gone.
    const QString folder = QFileInfo(inst.workingCopy()).absolutePath();
    const QString other = folder + ".neu";
    ASSERT_TRUE(QDir().mkpath(other));
    makeDatabase(other + "/TARNO.mdb", "project")->execute("INSERT INTO E1 (ID,KEN,AKT) VALUES (7,'Fremd',1)");
    testsupport::leaveBrokenOffWrite(other + "/TARNO.mdb", "DELETE FROM E1");
    testsupport::write(other + "/TARNO.mdb.lock", "fremd\n");
    const auto planted = snapshot(other);
    for (const auto& [from, to] : {std::pair{folder, folder + ".weg"}, std::pair{other, folder}})
        ASSERT_EQ(::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()), 0);
    const QString replaced = "Der Ordner " + folder
                           + " der Arbeitskopie ist nicht mehr der, den das Programm beim Start übernommen hat";

    msgs.answer(vb::vbOK);
    EXPECT_EQ(save(r), Saved::Written);
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(msgs.boxes()[0].text.contains("Das Projekt wurde gespeichert. " + replaced))
        << msgs.boxes()[0].text.toStdString();
    EXPECT_EQ(inputSets(inst.projectDb()), (QStringList{"Balken 1*", "Meiner", "Platte 1"}));

    // The project changed since: No would keep the changes aside and take the project anew.
    db::Connection::open(inst.projectDb())->execute("INSERT INTO E1 (ID,KEN,AKT) VALUES (9,'Anders',0)");
    // SQLite takes no more changes into a copy whose path names another file now.
    EXPECT_THROW(r.run.session.cnnX->execute("INSERT INTO E1 (ID,KEN,AKT) VALUES (6,'Noch einer',0)"), vb::RtError);
    msgs.clear();
    msgs.answer(vb::vbNo);
    msgs.answer(vb::vbOK);
    EXPECT_EQ(save(r), Saved::No);
    ASSERT_EQ(msgs.boxes().size(), 2u);
    EXPECT_TRUE(msgs.boxes()[1].text.contains(replaced)) << msgs.boxes()[1].text.toStdString();

    msgs.clear();
    msgs.answer(vb::vbOK);
    compactWorkingCopy(r.run, {QStringLiteral("&Komprimieren"), {}, {}});
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(msgs.boxes()[0].text.contains(replaced)) << msgs.boxes()[0].text.toStdString();

    msgs.clear();
    msgs.answer(vb::vbOK);
    r.quit();
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(msgs.boxes()[0].text.contains(replaced)) << msgs.boxes()[0].text.toStdString();

    EXPECT_EQ(snapshot(folder), planted);
    EXPECT_EQ(inputSets(inst.projectDb()), (QStringList{"Anders", "Balken 1*", "Meiner", "Platte 1"}));
    // The run's own copy, where its folder went, holds all its changes still.
    EXPECT_EQ(inputSets(folder + ".weg/TARNO.mdb"), (QStringList{"Balken 1*", "Meiner", "Platte 1"}));
}
