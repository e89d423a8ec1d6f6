// What SQLite may reach: while its folder is not the one held, SQLite neither sees a journal
// there nor makes one, however the path names the folder; a file beside a database is played
// only where its owner may write the database.
#include "platform/db/connection.h"
#include "platform/db/filehold.h"
#include "platform/db/reach.h"
#include "platform/db/recordset.h"
#include "platform/vb/files.h"
#include "platform/vb/partfile.h"
#include "support/childprocess.h"
#include "support/filebytes.h"
#include "support/hotjournal.h"
#include "support/qstring_print.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <utility>

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::shared_ptr<db::Connection> tableOf(const QString& path, const QString& row)
{
    auto c = db::Connection::open(path, db::Connection::Mode::Create);
    c->executeScript("CREATE TABLE t (x TEXT);");
    c->execute("INSERT INTO t VALUES (?)", {vb::Variant(row)});
    return c;
}

QString rowOf(db::Connection& c)
{
    return c.openRecordset("SELECT x FROM t")->value(0).asString();
}

// The folder as the system holds it.
std::pair<dev_t, ino_t> idOf(const QString& folder)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    return {st.st_dev, st.st_ino};
}

void rename(const QString& from, const QString& to)
{
    ASSERT_EQ(std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()), 0);
}

QString errorText(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vb::RtError& e) {
        return e.description();
    }
    return QString();
}

// What another user, who copied the database at mine and changed the copy, could put beside
// it: the file SQLite keeps beside a database (suffix "-journal" or "-wal") whose playing
// back turns the row of mine into "fremd". His copy lies at his.
QByteArray foreignCompanion(const QString& mine, const QString& his, const char* suffix)
{
    QFile::copy(mine, his);
    if (QByteArray(suffix) == "-journal") {
        db::Connection::open(his)->execute("UPDATE t SET x = 'fremd'");
        testsupport::leaveBrokenOffWrite(his, "DELETE FROM t");
        return testsupport::contents(his + "-journal");
    }
    // A commit left in his WAL, not yet written into his copy.
    auto c = db::Connection::open(his);
    c->executeScript("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;");
    c->execute("UPDATE t SET x = 'fremd'");
    const QByteArray wal = testsupport::contents(his + "-wal");
    c->close();
    return wal;
}

void own(const QString& path, uid_t user, gid_t group, mode_t mode)
{
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), user, group), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
constexpr uid_t kOwner = 4711; // a user the system does not know: in no group

} // namespace

TEST(FolderGuard, AFolderNoLongerHeldGivesNoJournalAndTakesNone)
{
    QTemporaryDir tmp;
    const QString folder = tmp.path() + "/ANNA";
    QDir().mkpath(folder);
    const QString mine = folder + "/TARNO.mdb";
    // SQLite takes the guard's part for the connections opened from then on.
    bool held = true;
    db::FolderGuard guard(mine, [&](const vb::FolderFault&) { return held ? QString() : QStringLiteral("nicht mehr gehalten"); });
    auto c = tableOf(mine, "meins");
    // Another database's broken-off write, its journal put beside this one.
    const QString other = tmp.path() + "/fremd.mdb";
    tableOf(other, "fremd")->close();
    testsupport::leaveBrokenOffWrite(other, "DELETE FROM t");
    testsupport::write(mine + "-journal", testsupport::contents(other + "-journal"));

    held = false;
    EXPECT_EQ(rowOf(*c), "meins");
    EXPECT_THROW(c->execute("INSERT INTO t VALUES ('neu')"), vb::RtError);
    EXPECT_THROW(db::Connection::open(mine), vb::RtError);
    EXPECT_EQ(testsupport::contents(mine + "-journal"), testsupport::contents(other + "-journal"));
    // Held, the folder is SQLite's as ever.
    QFile::remove(mine + "-journal");
    held = true;
    EXPECT_EQ(c->execute("INSERT INTO t VALUES ('neu')"), 1);
    EXPECT_EQ(db::Connection::open(mine)->openRecordset("SELECT COUNT(*) FROM t")->value(0).asLong(), 2);
}

// SQLite names a journal after the database's path with its links resolved: the guard knows
// its folder by that name too, and by the folder it holds, whether the folder of the users is
// a link, a folder above it is one, or the path is relative. Another user renames the held
// folder away and puts one of his own in its place, with a database and its hot journal: the
// journal is never played into the open database, the change that would need it is refused
// with the guard's words, and his folder stays byte for byte.
TEST(FolderGuard, AFolderInTheHeldOnesPlaceIsKnownHoweverThePathNamesIt)
{
    struct Case {
        const char* name;
        // The path the run names the folder by, made in root, and where that folder really lies.
        std::function<std::pair<QString, QString>(const QString& root)> arrange;
    } cases[] = {
        {"a folder as it is",
         [](const QString& root) {
             QDir().mkpath(root + "/BENUTZER/ANNA");
             return std::pair{root + "/BENUTZER/ANNA", root + "/BENUTZER/ANNA"};
         }},
        {"the folder of the users a link",
         [](const QString& root) {
             QDir().mkpath(root + "/var/benutzer/ANNA");
             QFile::link(root + "/var/benutzer", root + "/BENUTZER");
             return std::pair{root + "/BENUTZER/ANNA", root + "/var/benutzer/ANNA"};
         }},
        {"a link above it",
         [](const QString& root) {
             QDir().mkpath(root + "/platte/KAV/BENUTZER/ANNA");
             QFile::link(root + "/platte/KAV", root + "/KAV");
             return std::pair{root + "/KAV/BENUTZER/ANNA", root + "/platte/KAV/BENUTZER/ANNA"};
         }},
        {"a relative path",
         [](const QString& root) {
             QDir().mkpath(root + "/BENUTZER/ANNA");
             QDir::setCurrent(root);
             return std::pair{QStringLiteral("BENUTZER/ANNA"), root + "/BENUTZER/ANNA"};
         }},
    };
    const QString before = QDir::currentPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        const auto [folder, real] = c.arrange(tmp.path());
        const QString mine = folder + "/TARNO.mdb";
        const auto held = idOf(real);
        db::FolderGuard guard(mine, [&](const vb::FolderFault&) {
            return idOf(real) == held ? QString() : QStringLiteral("Der Ordner ist ersetzt");
        });
        auto copy = tableOf(mine, "meins");

        // His folder, made beside it, with a database whose hot journal would empty any
        // database it is played into.
        const QString his = real + ".neu";
        QDir().mkpath(his);
        tableOf(his + "/TARNO.mdb", "fremd")->close();
        testsupport::leaveBrokenOffWrite(his + "/TARNO.mdb", "DELETE FROM t");
        const QByteArray journal = testsupport::contents(his + "/TARNO.mdb-journal");
        const QByteArray database = testsupport::contents(his + "/TARNO.mdb");
        rename(real, real + ".weg");
        rename(his, real);

        EXPECT_EQ(rowOf(*copy), "meins");
        try {
            copy->execute("INSERT INTO t VALUES ('neu')");
            ADD_FAILURE() << "a change went through";
        } catch (const vb::RtError& e) {
            EXPECT_EQ(e.description(), "Der Ordner ist ersetzt");
        }
        EXPECT_EQ(rowOf(*copy), "meins");
        EXPECT_EQ(testsupport::contents(real + "/TARNO.mdb-journal"), journal);
        EXPECT_EQ(testsupport::contents(real + "/TARNO.mdb"), database);
        copy->close();
        // The held folder, renamed away, is no other user's.
        EXPECT_EQ(db::Connection::open(real + ".weg/TARNO.mdb")->openRecordset("SELECT COUNT(*) FROM t")->value(0).asLong(), 1);
        QDir::setCurrent(before);
    }
}

// The folder of the users is a link of the administrator's to a link of another user's, who
// points his link at the held folder renamed away, so that the path as spelt still reaches
// it, and makes a folder of his own where SQLite resolved the path at the open, with a
// database and the file SQLite would find beside the open one. SQLite never reaches into his
// folder: the change is refused with the words of what it reached, the open database reads as
// ever, and his files stay byte for byte, with nothing added.
TEST(FolderGuard, TheFolderAtTheNameSQLiteUsesIsTheHeldOne)
{
    for (const char* suffix : {"-journal", "-wal"}) {
        SCOPED_TRACE(suffix);
        QTemporaryDir tmp;
        const QString x = tmp.path() + "/x";
        QDir().mkpath(x + "/B1/ANNA");
        ASSERT_TRUE(QFile::link("B1", x + "/U"));
        ASSERT_TRUE(QFile::link(x + "/U", tmp.path() + "/BENUTZER"));
        const QString mine = tmp.path() + "/BENUTZER/ANNA/TARNO.mdb";
        const auto held = idOf(x + "/B1/ANNA");
        db::FolderGuard guard(mine, [&](const vb::FolderFault& found) {
            if (idOf(tmp.path() + "/BENUTZER/ANNA") != held)
                return QStringLiteral("Der Ordner ist ersetzt");
            return found ? QStringLiteral("erreicht: ") + found.path : QString();
        });
        auto copy = tableOf(mine, "meins");

        rename(x + "/B1", x + "/B2");
        ASSERT_TRUE(QFile::remove(x + "/U"));
        ASSERT_TRUE(QFile::link("B2", x + "/U"));
        QDir().mkpath(x + "/B1/ANNA");
        const QString his = x + "/B1/ANNA/TARNO.mdb";
        const QByteArray planted = foreignCompanion(x + "/B2/ANNA/TARNO.mdb", tmp.path() + "/kopie.mdb", suffix);
        QFile::copy(x + "/B2/ANNA/TARNO.mdb", his);
        testsupport::write(his + suffix, planted);
        const QByteArray database = testsupport::contents(his);

        EXPECT_EQ(rowOf(*copy), "meins");
        const QString refused = errorText([&] { copy->execute("INSERT INTO t VALUES ('neu')"); });
        EXPECT_TRUE(refused.startsWith("erreicht: ") && refused.endsWith("/x/B1/ANNA")) << refused.toStdString();
        EXPECT_EQ(rowOf(*copy), "meins");
        EXPECT_EQ(testsupport::contents(his + suffix), planted);
        EXPECT_EQ(testsupport::contents(his), database);
        EXPECT_EQ(QDir(x + "/B1/ANNA").entryList(QDir::Files | QDir::Hidden).size(), 2);
        copy->close();
    }
}

// A file beside a database is played, or written, only where its owner may write the database:
// root, its owner, a member of its group where the group may write it, anyone where others
// may. Another one is refused at the first read after it was put there, with words naming it
// and its owner, and the database and that file stay byte for byte.
TEST(ReachOfSQLite, AFileBesideADatabaseIsPlayedOnlyWhereItsOwnerMayWriteTheDatabase)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give files to other users here";
    struct Case {
        const char* name;
        const char* suffix;
        mode_t database; // the database's mode; it is the owner's, of the group nogroup
        uid_t companion; // who owns the file put beside it
        bool played;
    } cases[] = {
        {"a reader's journal", "-journal", 0644, kNobody, false},
        {"a reader's WAL", "-wal", 0644, kNobody, false},
        {"a journal of another group's member", "-journal", 0664, kOwner + 1, false},
        {"a group member's journal, the group may write", "-journal", 0664, kNobody, true},
        {"a group member's journal, the group may only read", "-journal", 0644, kNobody, false},
        {"the owner's journal", "-journal", 0600, kOwner, true},
        {"root's journal", "-journal", 0644, 0, true},
        {"anyone's journal where anyone may write", "-journal", 0646, kNobody, true},
        {"anyone's WAL where anyone may write", "-wal", 0646, kNobody, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        const QString mine = tmp.path() + "/TARNO.mdb";
        tableOf(mine, "meins")->close();
        own(mine, kOwner, kNogroup, c.database);
        const QByteArray planted = foreignCompanion(mine, tmp.path() + "/kopie.mdb", c.suffix);
        auto reader = db::Connection::open(mine);
        const QByteArray database = testsupport::contents(mine);
        // Put there after the open: SQLite looks for it at every transaction.
        testsupport::write(mine + c.suffix, planted);
        own(mine + c.suffix, c.companion, kNogroup, 0666);

        if (c.played) {
            EXPECT_EQ(rowOf(*reader), "fremd");
            continue;
        }
        const QString refused = errorText([&] { rowOf(*reader); });
        EXPECT_TRUE(refused.contains(mine + c.suffix)) << refused.toStdString();
        EXPECT_TRUE(refused.contains(vb::userOfId(c.companion))) << refused.toStdString();
        EXPECT_EQ(errorText([&] { reader->execute("INSERT INTO t VALUES ('neu')"); }), refused);
        EXPECT_EQ(errorText([&] { db::Connection::open(mine)->execute("DELETE FROM t"); }), refused);
        EXPECT_EQ(errorText([&] { db::FileHold(mine, db::FileHold::Read, 0); }), refused);
        reader->close();
        EXPECT_EQ(testsupport::contents(mine), database);
        EXPECT_EQ(testsupport::contents(mine + c.suffix), planted);
        EXPECT_FALSE(QFile::exists(mine + "-shm"));
    }
}

// A part file is passed over where files lie under the names SQLite would give its journal
// (another user can foresee the names: the process number is no secret); where every name is
// taken, the cause says so.
TEST(ReachOfSQLite, APartFileNameWithFilesBesideItIsPassedOver)
{
    QTemporaryDir tmp;
    const QString target = tmp.path() + "/TARNO.mdb";
    QString reason;
    int error = 0;
    auto first = vb::PartFile::create(target, reason, &error);
    ASSERT_TRUE(first) << reason.toStdString();
    // ".TARNO.mdb.<pid>-<n>.part": the next ones are n + 1 ...
    const QString name = QFileInfo(first->fileName()).fileName();
    const long n = name.section('-', -1).section('.', 0, 0).toLong();
    first->discard();
    const QString stem = tmp.path() + "/.TARNO.mdb." + QString::number(::getpid()) + "-";
    const char* suffixes[] = {"-journal", "-wal", "-shm"};
    for (long next = n + 1; next <= n + 30; ++next)
        testsupport::write(stem + QString::number(next) + ".part" + suffixes[next % 3], "fremd");

    auto part = vb::PartFile::create(target, reason, &error);
    ASSERT_TRUE(part) << reason.toStdString();
    EXPECT_EQ(part->fileName(), stem + QString::number(n + 31) + ".part");
    part->discard();

    // Each refusal below tries a hundred numbers of its own.
    for (long next = n + 32; next <= n + 260; ++next)
        testsupport::write(stem + QString::number(next) + ".part-journal", "fremd");
    EXPECT_FALSE(vb::PartFile::create(target, reason, &error));
    EXPECT_EQ(error, EEXIST);
    EXPECT_EQ(reason, vb::systemReason(EEXIST));
    // A copy of a database there is refused with that cause, not as a folder at its name.
    const QString source = tmp.path() + "/quelle.mdb";
    tableOf(source, "meins")->close();
    db::FileHold hold(source, db::FileHold::Read, 0);
    const QString refused = errorText([&] { hold.copyTo(target); });
    EXPECT_TRUE(refused.contains(vb::systemReason(EEXIST))) << refused.toStdString();
}

// A copy into a part file (a save, a kept copy) that is killed halfway leaves no journal beside
// its part file, and the next writer of that target removes what it left; a journal an older
// writer left beside its part file goes with it.
TEST(ReachOfSQLite, ACopyIntoAPartFileKilledHalfwayLeavesNoJournal)
{
    QTemporaryDir tmp;
    const QString source = tmp.path() + "/quelle.mdb";
    {
        auto c = db::Connection::open(source, db::Connection::Mode::Create);
        c->executeScript("CREATE TABLE t (x BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                         "WHERE i < 200) INSERT INTO t SELECT zeroblob(4000) FROM n;");
    }
    const QString target = tmp.path() + "/TARNO.mdb";
    testsupport::ChildProcess killed([&](testsupport::ChildProcess&) {
        QString reason;
        auto part = vb::PartFile::create(target, reason);
        if (!part)
            return 1;
        // Killed by the system once the copy passes 64 KB.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 64 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        db::Connection::open(source)->backupTo(part->fileName());
        return 2;
    });
    EXPECT_EQ(killed.wait(), -1);
    const auto left = [&] { return QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
    ASSERT_EQ(left().size(), 2) << left().join(' ').toStdString();
    EXPECT_FALSE(left().join(' ').contains("-journal")) << left().join(' ').toStdString();

    // An older writer's: its part file and that journal, both left by a killed run.
    testsupport::ChildProcess older([&](testsupport::ChildProcess&) {
        QString reason;
        auto part = vb::PartFile::create(target, reason);
        if (!part)
            return 1;
        testsupport::write(part->fileName() + "-journal", "alt");
        ::_exit(0);
    });
    EXPECT_EQ(older.wait(), 0);
    // Its making removed the killed copy's part file.
    ASSERT_EQ(left().size(), 3) << left().join(' ').toStdString();
    ASSERT_TRUE(left().join(' ').contains("-journal"));
    vb::removeLeftPartFiles(target);
    EXPECT_EQ(left(), QStringList{"quelle.mdb"});
}
