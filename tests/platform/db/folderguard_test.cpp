// While its folder is not the one held, SQLite neither sees a journal there nor makes one.
#include "platform/db/connection.h"
#include "platform/db/folderguard.h"
#include "platform/db/recordset.h"
#include "support/filebytes.h"
#include "support/hotjournal.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

} // namespace

TEST(FolderGuard, AFolderNoLongerHeldGivesNoJournalAndTakesNone)
{
    QTemporaryDir tmp;
    const QString folder = tmp.path() + "/ANNA";
    QDir().mkpath(folder);
    const QString mine = folder + "/TARNO.mdb";
    // SQLite takes the guard's part for the connections opened from then on.
    bool held = true;
    db::FolderGuard guard(mine, [&] { return held; });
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
