// The files a print writes: never the database or a file SQLite keeps beside it, under any
// name, nor anything that is no regular file; written to part files of their own that
// replace their targets only when asked to, all of them or none.
#include "platform/vb/partfile.h"
#include "support/filebytes.h"
#include "support/fulldisk.h"
#include "support/leftparts.h"
#include "support/nonregularfiles.h"
#include "support/qstring_print.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace {

using testsupport::contents;
using testsupport::partFileName;
using testsupport::write;

TEST(PartFile, NeitherTheDatabaseNorTheFilesSqliteKeepsBesideItAreOutputs)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("P-1"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString db = folder + QStringLiteral("/TARNO.mdb");
    write(db, "database");
    write(db + QStringLiteral("-wal"), "wal"); // one that is there, the others not (yet)
    const QString link = dir.filePath(QStringLiteral("link.mdb"));
    ASSERT_TRUE(QFile::link(db, link));
    const QString hard = dir.filePath(QStringLiteral("hard.png"));
    std::error_code ec;
    std::filesystem::create_hard_link(db.toStdString(), hard.toStdString(), ec);
    ASSERT_FALSE(ec) << ec.message();
    const QString walLink = dir.filePath(QStringLiteral("wal.png"));
    ASSERT_TRUE(QFile::link(db + QStringLiteral("-wal"), walLink));
    const QString partOut = partFileName(dir.filePath(QStringLiteral("out")), 4711);

    struct Case {
        const char* what;
        QString target, database;
        bool replaces;
    } cases[] = {
        {"the database", db, db, true},
        {"another spelling of its path", folder + QStringLiteral("/../P-1/./TARNO.mdb"), db, true},
        {"a symbolic link to it", link, db, true},
        {"a hard link to it", hard, db, true},
        {"its journal, not there yet", db + QStringLiteral("-journal"), db, true},
        {"its journal, spelt otherwise", folder + QStringLiteral("/./TARNO.mdb-journal"), db, true},
        {"its shared-memory index", db + QStringLiteral("-shm"), db, true},
        {"a link to its WAL", walLink, db, true},
        {"the journal of the file a link to the database leads to", db + QStringLiteral("-journal"), link, true},
        {"the journal beside the link", link + QStringLiteral("-journal"), link, true},
        {"the database as a part file", dir.filePath(QStringLiteral("out")), partOut, true},
        {"the database as a part file, the folder spelt otherwise", folder + QStringLiteral("/../out"), partOut, true},
        {"the database as another target's part file", dir.filePath(QStringLiteral("other")), partOut, false},
        {"another file of the folder", folder + QStringLiteral("/report.pdf"), db, false},
        {"the journal's name in another folder", dir.filePath(QStringLiteral("TARNO.mdb-journal")), db, false},
        {"a name that only begins like the journal", db + QStringLiteral("-journal.pdf"), db, false},
    };
    write(partOut, "database");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(vb::wouldReplace(c.target, c.database), c.replaces);
    }
}

// Only a regular file, or nothing, is a target: a folder, a device or a FIFO is refused under
// its own name and behind a link; a link to a regular file is one.
TEST(PartFile, OnlyARegularFileIsReplaced)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("file.pdf")), fifo = dir.filePath(QStringLiteral("fifo"));
    write(file, "old");
    ASSERT_TRUE(testsupport::makeFifo(fifo));
    const auto link = [&](const char* name, const QString& to) {
        const QString l = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QFile::link(to, l));
        return l;
    };
    const QString notAFile = QStringLiteral("Not a regular file"), folder = QStringLiteral("Is a directory");
    struct Case {
        const char* what;
        QString target, reason;
    } cases[] = {
        {"a regular file", file, QString()},
        {"nothing", dir.filePath(QStringLiteral("new.pdf")), QString()},
        {"a link to a regular file", link("file-link", file), QString()},
        {"a link that leads nowhere", link("nowhere", dir.filePath(QStringLiteral("gone"))), QString()},
        {"a folder", dir.path(), folder},
        {"a link to a folder", link("folder-link", dir.path()), folder},
        {"a FIFO", fifo, notAFile},
        {"a link to a FIFO", link("fifo-link", fifo), notAFile},
        {"a device", QStringLiteral("/dev/null"), notAFile},
        {"a link to a device", link("device-link", QStringLiteral("/dev/full")), notAFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(vb::notAFile(c.target), c.reason);
        QString reason;
        const std::unique_ptr<vb::PartFile> f = vb::PartFile::create(c.target, reason);
        EXPECT_EQ(f == nullptr, !c.reason.isEmpty());
        EXPECT_EQ(reason, c.reason);
    }
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    EXPECT_EQ(testsupport::partFilesIn(dir.path()), QStringList());
}

// Two outputs that would replace each other: one entry of one folder, however it is spelt,
// also in a folder that is not there yet; a hard link is another entry.
TEST(PartFile, TwoNamesOfOneEntry)
{
    QTemporaryDir dir;
    const QString scr = dir.filePath(QStringLiteral("scr"));
    ASSERT_TRUE(QDir().mkpath(scr));
    const QString png = scr + QStringLiteral("/page-1.png");
    write(png, "png");
    ASSERT_TRUE(QFile::link(scr, dir.filePath(QStringLiteral("linked"))));
    std::error_code ec;
    std::filesystem::create_hard_link(png.toStdString(), dir.filePath(QStringLiteral("hard.png")).toStdString(), ec);
    ASSERT_FALSE(ec) << ec.message();
    struct Case {
        const char* what;
        QString a, b;
        bool same;
    } cases[] = {
        {"one path", png, png, true},
        {"another spelling", png, dir.filePath(QStringLiteral("scr/./../scr/page-1.png")), true},
        {"through a linked folder", png, dir.filePath(QStringLiteral("linked/page-1.png")), true},
        {"in a folder not there yet", dir.filePath(QStringLiteral("new/page-1.png")),
         dir.filePath(QStringLiteral("new/../new/page-1.png")), true},
        {"another name", png, scr + QStringLiteral("/page-2.png"), false},
        {"another folder", png, dir.filePath(QStringLiteral("page-1.png")), false},
        {"a hard link", png, dir.filePath(QStringLiteral("hard.png")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(vb::sameEntry(c.a, c.b), c.same);
        EXPECT_EQ(vb::sameEntry(c.b, c.a), c.same);
    }
}

// A part file replaces its target only when asked; discarded, or let go, it leaves the target
// as it was. Each has a name of its own, hidden; those that killed runs left go when the
// target is written next; a file of such a name that no run made, a link, and other files stay.
TEST(PartFile, APartFileReplacesItsTargetOnlyWhenAsked)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("page-1.png"));
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    write(other, "keep");
    const QString notMade = partFileName(target, 1);
    write(notMade, "not made by a run");
    const QString link = partFileName(target, testsupport::endedProcess());
    ASSERT_TRUE(QFile::link(other, link));
    const QStringList staying{notMade, link};
    const auto sorted = [](QStringList names) {
        names.sort();
        return names;
    };
    enum Then { Replace, Discard, LetGo };
    for (Then then : {Replace, Discard, LetGo}) {
        SCOPED_TRACE(int(then));
        write(target, "old");
        ASSERT_FALSE(testsupport::leftPartFile(target, "half").isEmpty());
        QString reason;
        std::unique_ptr<vb::PartFile> f = vb::PartFile::create(target, reason);
        ASSERT_TRUE(f) << reason.toStdString();
        std::unique_ptr<vb::PartFile> second = vb::PartFile::create(target, reason);
        ASSERT_TRUE(second) << reason.toStdString();
        EXPECT_NE(f->fileName(), second->fileName());
        second.reset();
        EXPECT_TRUE(QFileInfo(f->fileName()).fileName().startsWith(QStringLiteral(".page-1.png.")));
        EXPECT_EQ(sorted(vb::partFilesOf(target)), sorted(staying + QStringList{f->fileName()})) << "the left one gone";
        f->write("new");
        EXPECT_EQ(f->finish(), QString());
        vb::removeLeftPartFiles(target);
        EXPECT_EQ(contents(f->fileName()), QByteArray("new")) << "finished, still its writer's";
        EXPECT_EQ(contents(target), QByteArray("old"));
        if (then == Replace)
            EXPECT_EQ(f->replaceTarget(), QString());
        else if (then == Discard)
            f->discard();
        f.reset();
        EXPECT_EQ(contents(target), then == Replace ? QByteArray("new") : QByteArray("old"));
        EXPECT_EQ(sorted(vb::partFilesOf(target)), sorted(staying));
        EXPECT_EQ(contents(other), QByteArray("keep"));
    }
}

// Placed New, a part file takes only a name where nothing is: on a name another writer took
// meanwhile it leaves that file as it is and stays, to be placed under another name of the
// target's folder. Placed Over, it replaces what is there.
TEST(PartFile, APartFilePlacedNewNeverTakesAnotherWritersFile)
{
    using Placing = vb::PartFile::Placing;
    struct Case {
        const char* what;
        Placing how;
        const char* there; // what another writer put at the target meanwhile; nullptr: nothing
        int error;
    } cases[] = {
        {"New into a free name", Placing::New, nullptr, 0},
        {"New onto a taken name", Placing::New, "other", EEXIST},
        {"Over a taken name", Placing::Over, "other", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("page-1.png"));
        QString reason;
        std::unique_ptr<vb::PartFile> f = vb::PartFile::create(target, reason);
        ASSERT_TRUE(f) << reason.toStdString();
        f->write("new");
        ASSERT_EQ(f->finish(), QString());
        if (c.there)
            write(target, c.there);

        EXPECT_EQ(f->place(c.how), c.error);

        if (c.error == 0) {
            EXPECT_EQ(contents(target), QByteArray("new"));
            EXPECT_EQ(testsupport::partFilesIn(dir.path()), QStringList());
            continue;
        }
        EXPECT_EQ(contents(target), QByteArray(c.there));
        EXPECT_EQ(vb::partFilesOf(target), QStringList{f->fileName()});
        EXPECT_EQ(contents(f->fileName()), QByteArray("new"));
        // A bare name is one beside the target.
        EXPECT_EQ(f->place(Placing::New, QStringLiteral("page-1 (2).png")), 0);
        f.reset();
        EXPECT_EQ(contents(target), QByteArray(c.there));
        EXPECT_EQ(contents(dir.filePath(QStringLiteral("page-1 (2).png"))), QByteArray("new"));
        EXPECT_EQ(testsupport::partFilesIn(dir.path()), QStringList());
    }
}

// A writer may close the part file itself once it is done (the ODF writer does): finishing
// it still syncs it, and tells of a last write that failed with the system's cause, also where
// the disk took part of it (QFile words that short write as an unknown error). An earlier
// file of that name stays.
TEST(PartFile, APartFileClosedByItsWriterIsFinishedAsWritten)
{
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("small"));
    ASSERT_TRUE(QDir().mkpath(small));
    // 16 kB: the earlier file and 12 kB of the new one.
    testsupport::SmallDisk disk(small, 16);
    struct Case {
        const char* what;
        QString folder;
        rlim_t limit;       // 0: none
        const char* reason; // empty: written whole
        bool skip;
    } cases[] = {
        {"written whole", dir.path(), 0, "", false},
        {"beyond a file size limit", dir.path(), 100, "File too large", false},
        {"beyond the room of a small file system", small, 0, "No space left on device", !disk.mounted()},
    };
    // Less than QFile holds back before it writes: all of it goes to the disk at the close.
    const QByteArray bytes(14000, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.skip) {
            std::fprintf(stderr, "not tried here (no file system of its own may be mounted): %s\n", c.what);
            continue;
        }
        const QString target = c.folder + QStringLiteral("/page.odt");
        write(target, "earlier");
        QString reason;
        std::unique_ptr<vb::PartFile> f = vb::PartFile::create(target, reason);
        ASSERT_TRUE(f) << reason.toStdString();
        {
            std::optional<testsupport::FileSizeLimit> limit;
            if (c.limit > 0)
                limit.emplace(c.limit);
            EXPECT_EQ(f->write(bytes), bytes.size());
            f->close();
        }
        const bool whole = c.reason[0] == '\0';
        EXPECT_EQ(f->finish(), QString::fromUtf8(c.reason));
        if (whole) {
            EXPECT_EQ(f->replaceTarget(), QString());
        }
        f.reset();
        EXPECT_EQ(contents(target), whole ? bytes : QByteArray("earlier"));
        EXPECT_EQ(testsupport::partFilesIn(c.folder), QStringList());
    }
}

// The part files of one run replace their targets all together: where one cannot, the
// targets replaced before it are put back, older file or none, byte for byte.
TEST(PartFile, PartFilesReplaceTheirTargetsAllOrNone)
{
    enum Obstacle { None, PartGone, TargetNowAFolder };
    for (Obstacle obstacle : {None, PartGone, TargetNowAFolder}) {
        SCOPED_TRACE(int(obstacle));
        QTemporaryDir dir;
        const QString older = dir.filePath(QStringLiteral("report.pdf")), fresh = dir.filePath(QStringLiteral("page-1.png"));
        const QString last = dir.filePath(QStringLiteral("page-2.png"));
        write(older, "old pdf");
        write(last, "old png");
        std::vector<std::unique_ptr<vb::PartFile>> files;
        for (const QString& target : {older, fresh, last}) {
            QString reason;
            files.push_back(vb::PartFile::create(target, reason));
            ASSERT_TRUE(files.back()) << reason.toStdString();
            files.back()->write("new " + QFileInfo(target).fileName().toLatin1());
            ASSERT_EQ(files.back()->finish(), QString());
        }
        if (obstacle == PartGone) {
            ASSERT_TRUE(QFile::remove(files.back()->fileName()));
        }
        if (obstacle == TargetNowAFolder) {
            ASSERT_TRUE(QFile::remove(last));
            ASSERT_TRUE(QDir().mkpath(last + QStringLiteral("/inside")));
        }

        const std::optional<vb::Unreplaced> failure = vb::replaceTargets(files);

        EXPECT_TRUE(files.empty());
        EXPECT_EQ(testsupport::partFilesIn(dir.path()), QStringList());
        if (obstacle == None) {
            EXPECT_FALSE(failure);
            EXPECT_EQ(contents(older), QByteArray("new report.pdf"));
            EXPECT_EQ(contents(fresh), QByteArray("new page-1.png"));
            EXPECT_EQ(contents(last), QByteArray("new page-2.png"));
            continue;
        }
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->target, last);
        EXPECT_EQ(failure->reason, obstacle == PartGone ? QStringLiteral("No such file or directory")
                                                        : QStringLiteral("Is a directory"));
        EXPECT_EQ(contents(older), QByteArray("old pdf"));
        EXPECT_FALSE(QFileInfo::exists(fresh));
        if (obstacle == PartGone) {
            EXPECT_EQ(contents(last), QByteArray("old png"));
        } else {
            EXPECT_TRUE(QFileInfo(last + QStringLiteral("/inside")).isDir());
        }
    }
}

} // namespace
