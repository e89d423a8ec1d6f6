// The folder of a user's working copy in the folder every user shares: a run takes only a
// folder of its user's alone, refuses whatever another user put there and leaves it as it
// is, and writes nothing into a folder that took its folder's place while it ran.
#include "otheruser.h"
#include "programrun.h"

#include "platform/vb/files.h"
#include "platform/vb/messages.h"
#include "platform/vb/partfile.h"
#include "shell/core/userfolder.h"
#include "shell/core/keptcopy.h"
#include "shell/core/runlock.h"
#include "shell/core/savecompact.h"
#include "support/fatdisk.h"
#include "support/filebytes.h"
#include "support/fulldisk.h"
#include "support/hotjournal.h"
#include "support/qstring_print.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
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

// Starts the run, OK to its box, and tells the other side how many boxes it showed and the
// first one's text; whether it runs.
bool startAndTell(ChildProcess& p, ProgramRun& r, vb::ScriptedMessages& msgs)
{
    msgs.answer(vb::vbOK);
    const bool running = r.start().state == StartupOutcome::Running;
    p.tell(QByteArray::number(msgs.boxes().size()) + ' '
           + (msgs.boxes().empty() ? QByteArray() : oneLine(msgs.boxes()[0].text)));
    return running;
}

// A new change to the run's working copy is refused with words that begin as given.
void expectChangeRefused(ProgramRun& r, const QString& words)
{
    try {
        r.run.session.cnnX->execute("INSERT INTO E1 (ID,KEN,AKT) VALUES (6,'Noch einer',0)");
        ADD_FAILURE() << "a change went into the working copy";
    } catch (const vb::RtError& e) {
        EXPECT_TRUE(e.description().startsWith(words)) << e.description().toStdString();
    }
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
            const bool running = startAndTell(p, r, msgs);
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
// taken anew), Compact and Quit's clean-up each stop with one box naming the folder. So it is
// however the path names the folder: BENUTZER a link to a folder elsewhere (SQLite names the
// journal with the link resolved), or a link to the installation above it.
TEST(TheUsersFolder, OneRenamedAndReplacedWhileTheRunIsOpenGetsNothingAndGivesNothing)
{
    enum class Path { AsItIs, UsersALink, ALinkAbove };
    for (const Path path : {Path::AsItIs, Path::UsersALink, Path::ALinkAbove}) {
        SCOPED_TRACE(path == Path::AsItIs ? "as it is" : path == Path::UsersALink ? "BENUTZER a link" : "a link above");
        Installation inst;
        vb::ScriptedMessages msgs;
        ProgramRun r(inst);
        const QString users = usersFolder(inst);
        if (path == Path::UsersALink) {
            ASSERT_TRUE(QDir().mkpath(inst.root + "/var/benutzer"));
            ASSERT_TRUE(QFile::link(inst.root + "/var/benutzer", users));
        } else if (path == Path::ALinkAbove) {
            ASSERT_TRUE(QFile::link(inst.root + "/KAV", inst.root + "/INSTALLIERT"));
            r.env.programFolder = inst.root + "/INSTALLIERT/TARNO";
        }
        ASSERT_EQ(r.start().state, StartupOutcome::Running);
        r.run.session.cnnX->execute("INSERT INTO E1 (ID,KEN,AKT) VALUES (5,'Meiner',0)");

        // Made beside it, and moved into its place once the run's folder is gone.
        const QString folder = r.run.folder->path();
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
        // SQLite takes no more changes into a copy whose path names another file now, and says
        // that the folder was replaced: doing it again would never help.
        expectChangeRefused(r, replaced);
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
}

// BENUTZER is a link to a link of another user's, who renames the folder it leads to away,
// points his link at it there, so that the path still reaches the run's folder, and makes a
// folder of his own where SQLite resolved the working copy's path at the start, with a database
// and its hot journal. His journal is never played: Save still writes the run's changes into
// the project, every change that SQLite would journal there is refused with the box naming the
// folder it reached, and his folder stays byte for byte.
TEST(TheUsersFolder, OneReachedThroughALinkSwappedOnTheWayIsTheHeldOne)
{
    Installation inst;
    vb::ScriptedMessages msgs;
    ProgramRun r(inst);
    const QString x = inst.root + "/x";
    ASSERT_TRUE(QDir().mkpath(x + "/B1"));
    ASSERT_TRUE(QFile::link("B1", x + "/U"));
    ASSERT_TRUE(QFile::link(x + "/U", usersFolder(inst)));
    ASSERT_EQ(r.start().state, StartupOutcome::Running);
    r.run.session.cnnX->execute("INSERT INTO E1 (ID,KEN,AKT) VALUES (5,'Meiner',0)");
    const QString user = QFileInfo(r.run.folder->path()).fileName();

    // His folder, made aside and moved where SQLite named the working copy.
    const QString aside = x + "/seiner";
    ASSERT_TRUE(QDir().mkpath(aside));
    makeDatabase(aside + "/TARNO.mdb", "project")->execute("INSERT INTO E1 (ID,KEN,AKT) VALUES (7,'Fremd',1)");
    testsupport::leaveBrokenOffWrite(aside + "/TARNO.mdb", "DELETE FROM E1");
    const auto planted = snapshot(aside);
    const QString his = x + "/B1/" + user;
    ASSERT_EQ(::rename(QFile::encodeName(x + "/B1").constData(), QFile::encodeName(x + "/B2").constData()), 0);
    ASSERT_TRUE(QFile::remove(x + "/U"));
    ASSERT_TRUE(QFile::link("B2", x + "/U"));
    ASSERT_TRUE(QDir().mkpath(x + "/B1"));
    ASSERT_EQ(::rename(QFile::encodeName(aside).constData(), QFile::encodeName(his).constData()), 0);
    const QString replaced = "Der Ordner " + QFileInfo(his).canonicalFilePath()
                           + " der Arbeitskopie ist nicht mehr der, den das Programm beim Start übernommen hat";

    msgs.answer(vb::vbOK);
    EXPECT_EQ(save(r), Saved::Written);
    EXPECT_EQ(inputSets(inst.projectDb()), (QStringList{"Balken 1*", "Meiner", "Platte 1"}));
    for (const auto& box : msgs.boxes())
        EXPECT_TRUE(box.text.contains(replaced)) << box.text.toStdString();
    expectChangeRefused(r, replaced);
    msgs.clear();
    msgs.answer(vb::vbOK);
    compactWorkingCopy(r.run, {QStringLiteral("&Komprimieren"), {}, {}});
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(msgs.boxes()[0].text.contains(replaced)) << msgs.boxes()[0].text.toStdString();
    EXPECT_EQ(snapshot(his), planted);
    EXPECT_EQ(inputSets(r.run.folder->path() + "/TARNO.mdb"), (QStringList{"Balken 1*", "Meiner", "Platte 1"}));
}

// Opened to others by its user while the run goes on: narrowed again before the next write, so
// Save and Quit go on as ever.
TEST(TheUsersFolder, OneItsUserOpenedWhileTheRunWentOnIsNarrowedAgain)
{
    Installation inst;
    vb::ScriptedMessages msgs;
    ProgramRun r(inst);
    ASSERT_EQ(r.start().state, StartupOutcome::Running);
    r.run.session.cnnX->execute("INSERT INTO E1 (ID,KEN,AKT) VALUES (5,'Meiner',0)");
    const QString folder = QFileInfo(inst.workingCopy()).absolutePath();
    ::chmod(QFile::encodeName(folder).constData(), 0755);

    EXPECT_EQ(save(r), Saved::Written);
    EXPECT_EQ(testsupport::modeOf(folder), 0700u);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    r.quit();
    EXPECT_TRUE(msgs.boxes().empty()) << msgs.boxes()[0].text.toStdString();
    EXPECT_EQ(inputSets(inst.projectDb()), (QStringList{"Balken 1*", "Meiner", "Platte 1"}));
    EXPECT_FALSE(QFileInfo::exists(inst.workingCopy()));
}

// The note beside the working copy that names its project is written whole or not at all: on a
// full disk Save says that the project was saved and the note was not, and the older note stays,
// so that a start after a killed run still knows the project of the changes.
TEST(TheUsersFolder, ANoteTheDiskHasNoRoomForIsReportedAndTheOlderOneStays)
{
    Installation inst;
    const QString users = usersFolder(inst);
    ASSERT_TRUE(QDir().mkpath(users));
    testsupport::SmallDisk disk(users, 2048);
    if (!disk.mounted()) {
        GTEST_SKIP() << "this process may not mount a file system";
    }
    vb::ScriptedMessages msgs;
    ProgramRun r(inst);
    ASSERT_EQ(r.start().state, StartupOutcome::Running);
    r.run.session.cnnX->execute("INSERT INTO E1 (ID,KEN,AKT) VALUES (5,'Meiner',0)");
    const QString note = originFile(inst.workingCopy());
    const QByteArray older = testsupport::contents(note);
    ASSERT_FALSE(older.isEmpty());
    ASSERT_TRUE(disk.fillLeaving(0));

    msgs.answer(vb::vbOK);
    EXPECT_EQ(save(r), Saved::Written);
    ASSERT_EQ(msgs.boxes().size(), 1u);
    const QString box = msgs.boxes()[0].text;
    EXPECT_TRUE(box.contains("Das Projekt wurde gespeichert. Datei kann nicht geschrieben werden (") && box.endsWith("): " + note))
        << box.toStdString();
    EXPECT_EQ(testsupport::contents(note), older);
    EXPECT_TRUE(vb::partFilesOf(note).isEmpty());
    EXPECT_EQ(inputSets(inst.projectDb()), (QStringList{"Balken 1*", "Meiner", "Platte 1"}));

    QFile::remove(users + "/fill");
    msgs.clear();
    r.quit();
    EXPECT_TRUE(msgs.boxes().empty());
}

// BENUTZER on a disk that keeps no Unix owner or mode per file (FAT through FUSE, as a stick or
// a share mounted without Unix permissions). The run makes BENUTZER there though its mode cannot
// be set. Mounted for this user alone, every file is the user's and gives others nothing, so the
// run works; mounted for everyone, one box says why the folder cannot be kept private and what
// an administrator can do, and nothing is written there. So it is where every user may enter
// (allow_other) and the system checks no mode (no default_permissions), whatever modes it shows.
TEST(TheUsersFolder, OnADiskWithoutUnixModesTheFolderIsTakenOnlyWhereItIsPrivate)
{
    struct Case {
        const char* options;
        const char* box; // empty: the run starts; %1 the user's folder, %2 BENUTZER, %3 the system's cause
        bool folderMade = true; // where a box ends the start: whether the user's folder was made first
    } cases[] = {
        {"umask=000",
         "Der Ordner %1 der Arbeitskopie kann nicht für root allein gehalten werden: das Dateisystem, auf dem er "
         "liegt, führt keinen Besitzer und keine Zugriffsrechte je Datei (%3). Das Programm liest und schreibt darin "
         "nichts. Ein Administrator kann diesen Datenträger für diesen einen Benutzer einhängen (etwa mit den "
         "Optionen uid=0,umask=077) oder den Ordner %2 auf einen Datenträger legen, der Zugriffsrechte führt."},
        {"umask=077", ""},
        {"allow_other,umask=077",
         "Der Ordner %1 der Arbeitskopie kann nicht für root allein gehalten werden: das Dateisystem, auf dem er "
         "liegt, ist für alle Benutzer ohne die Option default_permissions eingehängt, so dass das System keine "
         "Zugriffsrechte seiner Dateien prüft. Das Programm liest und schreibt darin nichts. Ein Administrator kann "
         "diesen Datenträger mit der Option default_permissions für diesen einen Benutzer einhängen (etwa mit den "
         "Optionen default_permissions,uid=0,umask=077) oder den Ordner %2 auf einen Datenträger legen, der "
         "Zugriffsrechte führt.",
         false},
        {"allow_other,default_permissions,umask=077", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        Installation inst("FAT/TARNO");
        const QByteArray empty = testsupport::contents(inst.programFolder + "/TARNO.mdb");
        const QByteArray project = testsupport::contents(inst.projectDb());
        // Mounted on an empty folder, then the program put on it.
        QDir(inst.root + "/FAT").removeRecursively();
        QDir().mkpath(inst.root + "/FAT");
        testsupport::FatDisk fat(inst.root + "/FAT", inst.root + "/fat.img", c.options);
        if (!fat.mounted()) {
            GTEST_SKIP() << fat.whyNot().toStdString();
        }
        ASSERT_TRUE(QDir().mkpath(inst.programFolder));
        testsupport::write(inst.programFolder + "/TARNO.mdb", empty);
        const QString users = usersFolder(inst), folder = users + "/TESTER";

        vb::ScriptedMessages msgs;
        msgs.answer(vb::vbOK);
        ProgramRun r(inst);
        const bool running = r.start().state == StartupOutcome::Running;
        EXPECT_TRUE(QFileInfo(users).isDir());
        if (!QString(c.box).isEmpty()) {
            EXPECT_FALSE(running);
            ASSERT_EQ(msgs.boxes().size(), 1u);
            EXPECT_EQ(msgs.boxes()[0].text, QString::fromUtf8(c.box)
                                                .replace("%1", folder)
                                                .replace("%2", users)
                                                .replace("%3", vb::systemReason(ENOSYS)));
            EXPECT_TRUE(QDir(folder).isEmpty());
            EXPECT_EQ(QFileInfo::exists(folder), c.folderMade);
            EXPECT_TRUE(testsupport::contents(inst.projectDb()) == project);
            continue;
        }
        ASSERT_TRUE(running) << (msgs.boxes().empty() ? std::string() : msgs.boxes()[0].text.toStdString());
        r.run.session.cnnX->execute("INSERT INTO E1 (ID,KEN,AKT) VALUES (5,'Meiner',0)");
        EXPECT_EQ(save(r), Saved::Written);
        EXPECT_TRUE(readOrigin(inst.workingCopy()).has_value());
        r.quit();
        EXPECT_EQ(msgs.boxes().size(), 0u) << msgs.boxes()[0].text.toStdString();
        EXPECT_EQ(inputSets(inst.projectDb()), (QStringList{"Balken 1*", "Meiner", "Platte 1"}));
        EXPECT_FALSE(QFileInfo::exists(inst.workingCopy()));
    }
}

// A disk whose mount gives every file its owner and mode, mounted for another user (here the
// superuser, as it comes) with modes every user may enter: the user's folder there is the
// other user's as every folder on it is, so the box says that the disk keeps no modes, not
// that an administrator must remove the folder; and nothing there is touched.
TEST(TheUsersFolder, OnADiskMountedForAnotherUserTheBoxSaysItKeepsNoModes)
{
    using Format = testsupport::FatDisk::Format;
    struct Case {
        const char* name;
        Format format;
        const char* options;
    } cases[] = {
        {"FAT through FUSE, modes checked", Format::Fat, "allow_other,default_permissions,umask=022"},
        {"exFAT through FUSE", Format::Exfat, "umask=022"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst("FAT/TARNO");
        addUser(inst, "nobody");
        const QByteArray empty = testsupport::contents(inst.programFolder + "/TARNO.mdb");
        QDir(inst.root + "/FAT").removeRecursively();
        QDir().mkpath(inst.root + "/FAT");
        openToEveryUser(inst);
        testsupport::FatDisk disk(inst.root + "/FAT", inst.root + "/disk.img", c.options, c.format);
        if (!disk.mounted()) {
            GTEST_SKIP() << disk.whyNot().toStdString();
        }
        ASSERT_TRUE(QDir().mkpath(inst.programFolder));
        testsupport::write(inst.programFolder + "/TARNO.mdb", empty);
        // As a run of the user's made it before the disk was mounted for another user.
        const QString users = usersFolder(inst), folder = users + "/NOBODY";
        ASSERT_TRUE(QDir().mkpath(folder));
        testsupport::write(folder + "/TARNO.mdb.project", "P\n");
        const auto before = snapshot(users);

        const auto run = runOfNobody(inst, [](ChildProcess& p, ProgramRun& r) {
            vb::ScriptedMessages msgs;
            const bool running = startAndTell(p, r, msgs);
            if (running)
                r.quit();
            return running ? 0 : 1;
        });
        const QByteArray told = run->next();
        const int exit = run->wait();
        if (const QString why = whyNotTried(exit, inst); !why.isEmpty()) {
            GTEST_SKIP() << why.toStdString();
        }
        EXPECT_EQ(exit, 1);
        EXPECT_EQ(QString::fromUtf8(told),
                  "1 "
                      + QStringLiteral("Der Ordner %1 der Arbeitskopie kann nicht für nobody allein gehalten werden: das "
                                       "Dateisystem, auf dem er liegt, führt keinen Besitzer und keine Zugriffsrechte je "
                                       "Datei. Das Programm liest und schreibt darin nichts. Ein Administrator kann "
                                       "diesen Datenträger für diesen einen Benutzer einhängen (etwa mit den Optionen "
                                       "uid=65534,umask=077) oder den Ordner %2 auf einen Datenträger legen, der "
                                       "Zugriffsrechte führt.")
                            .arg(folder, users));
        EXPECT_EQ(snapshot(users), before);
    }
}

// Each box of the user's folder says what can be done about it: no cause where the system gave
// none, no removal where the next run would make the folder the same way, and no open working
// copy where none is open yet.
TEST(TheUsersFolder, EachBoxFitsWhatHappened)
{
    const QString folder = "/opt/KAV/BENUTZER/ANNA";
    struct Case {
        const char* name;
        vb::FolderFault fault;
        bool copyOpen;
        QStringList says, saysNot; // in German and English
    } cases[] = {
        {"no modes", {vb::FolderFault::NoModes, folder, 0, ENOSYS}, false,
         {"umask=077", "/opt/KAV/BENUTZER"}, {"entfernen", "remove"}},
        {"no modes, no cause", {vb::FolderFault::NoModes, folder, 0, 0}, false, {"umask=077"}, {"()"}},
        {"no modes checked", {vb::FolderFault::NoModes, folder, 0, 0, "default_permissions"}, false,
         {"ohne die Option default_permissions eingehängt", "without the option default_permissions",
          "Optionen default_permissions,uid=", "options default_permissions,uid="},
         {"keinen Besitzer", "keeps no owner", "entfernen", "remove"}},
        {"open to others, no cause", {vb::FolderFault::OpenToOthers, folder, 0, 0}, false, {}, {"()"}},
        {"replaced during the start", {vb::FolderFault::Replaced, folder, 0, 0}, false,
         {"das Projekt bleibt, wie es ist", "the project stays as it is"}, {"offene Arbeitskopie", "holds open"}},
        {"replaced while the copy is open", {vb::FolderFault::Replaced, folder, 0, 0}, true,
         {"offene Arbeitskopie", "holds open"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = folderFaultText(c.fault, folder, 3, c.copyOpen) + "|" + folderFaultText(c.fault, folder, 1, c.copyOpen);
        for (const QString& s : c.says)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << ": " << text.toStdString();
        for (const QString& s : c.saysNot)
            EXPECT_FALSE(text.contains(s)) << s.toStdString() << ": " << text.toStdString();
    }
}
