// While its folder is not the one held, SQLite neither sees a journal there nor makes one,
// however the path names the folder.
#include "platform/db/connection.h"
#include "platform/db/folderguard.h"
#include "platform/db/recordset.h"
#include "support/filebytes.h"
#include "support/hotjournal.h"
#include "support/qstring_print.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

#include <sys/stat.h>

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

} // namespace

TEST(FolderGuard, AFolderNoLongerHeldGivesNoJournalAndTakesNone)
{
    QTemporaryDir tmp;
    const QString folder = tmp.path() + "/ANNA";
    QDir().mkpath(folder);
    const QString mine = folder + "/TARNO.mdb";
    // SQLite takes the guard's part for the connections opened from then on.
    bool held = true;
    db::FolderGuard guard(mine, [&] { return held ? QString() : QStringLiteral("nicht mehr gehalten"); });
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
        db::FolderGuard guard(mine, [&] {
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
