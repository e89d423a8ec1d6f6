// The SQLite layer: declared types, snapshot recordsets written back by rowid,
// transactions, bound parameters, closed and missing files.
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/filehold.h"
#include "platform/db/recordset.h"
#include "platform/vb/command.h"
#include "platform/vb/locale.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"
#include "support/childprocess.h"
#include "support/commitwait.h"
#include "support/errorof.h"
#include "support/filebytes.h"
#include "support/fullvfs.h"
#include "support/hotjournal.h"
#include "support/otherwriter.h"
#include "support/schemafile.h"
#include "support/storedsql.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>

using db::Connection;

namespace {

class Db : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        c = Connection::open(dir.filePath(QStringLiteral("t.mdb")), Connection::Mode::Create);
        c->executeScript(QStringLiteral(
            "CREATE TABLE T (ID INTEGER, K SMALLINT, X REAL, D DOUBLE, B BOOLEAN, S TEXT COLLATE NOCASE, V VARIANT);"));
    }
    int count(const QString& where = QString())
    {
        auto rs = c->openRecordset(QStringLiteral("SELECT COUNT(*) FROM T") + where);
        return vb::CLng(rs->value(0));
    }
    QTemporaryDir dir;
    std::shared_ptr<Connection> c;
    vb::LocaleScope locale{vb::Locale::german()};
};

using testsupport::errorOf;

} // namespace

TEST_F(Db, WritesAreConvertedToTheDeclaredTypeByTheRuntimeRules)
{
    struct Case {
        const char* column;
        vb::Variant written;
        bool german;
        vb::Variant read;
    };
    const Case cases[] = {
        {"X", vb::Variant("2,5"), true, vb::Variant(2.5f)},
        {"X", vb::Variant("2.5"), false, vb::Variant(2.5f)},
        {"X", vb::Variant("1.500"), true, vb::Variant(1500.0f)},
        {"K", vb::Variant("2,5"), true, vb::Variant(int16_t(2))},
        {"K", vb::Variant(3.5), true, vb::Variant(int16_t(4))},
        {"ID", vb::Variant(true), true, vb::Variant(int32_t(-1))},
        {"D", vb::Variant(0.1f), true, vb::Variant(double(0.1f))},
        {"B", vb::Variant(int16_t(-1)), true, vb::Variant(true)},
        {"S", vb::Variant(1.5f), true, vb::Variant("1,5")},
        {"V", vb::Variant("abc"), true, vb::Variant("abc")},
    };
    for (const Case& k : cases) {
        vb::LocaleScope l(k.german ? vb::Locale::german() : vb::Locale::english());
        c->execute(QStringLiteral("DELETE FROM T"));
        auto rs = c->openRecordset(QStringLiteral("SELECT * FROM T"));
        rs->AddNew();
        rs->setValue(QString::fromLatin1(k.column), k.written);
        rs->Update();
        EXPECT_EQ(rs->value(QString::fromLatin1(k.column)), k.read) << k.column;
        auto back = c->openRecordset(QStringLiteral("SELECT [%1] FROM T").arg(QString::fromLatin1(k.column)));
        EXPECT_EQ(back->value(0), k.read) << k.column << " " << vb::CStr(k.written).toStdString();
    }
}

TEST_F(Db, ValueTheColumnCannotTakeFailsWithoutWriting)
{
    auto rs = c->openRecordset(QStringLiteral("SELECT X, K FROM T"));
    rs->AddNew();
    rs->setValue(0, vb::Variant("abc"));
    EXPECT_EQ(errorOf([&] { rs->Update(); }), vb::err::TypeMismatch);
    rs->CancelUpdate();
    for (const bool german : {true, false}) { // a number in the other locale's notation
        vb::LocaleScope l(german ? vb::Locale::german() : vb::Locale::english());
        rs->AddNew();
        rs->setValue(0, vb::Variant(german ? "2.5" : "2,5"));
        EXPECT_EQ(errorOf([&] { rs->Update(); }), vb::err::TypeMismatch) << german;
        rs->CancelUpdate();
    }
    rs->AddNew();
    rs->setValue(1, vb::Variant(int32_t(40000)));
    EXPECT_EQ(errorOf([&] { rs->Update(); }), vb::err::Overflow);
    rs->CancelUpdate();
    EXPECT_EQ(count(), 0);
}

TEST_F(Db, BooleansAreZeroOrOneSoThatTrueSelects)
{
    c->execute(QStringLiteral("INSERT INTO T (ID, B) VALUES (1, ?), (2, ?), (3, ?)"),
               {vb::Variant(true), vb::Variant(false), vb::Variant("Wahr")});
    auto rs = c->openRecordset(QStringLiteral("SELECT [ID] FROM [T] WHERE [B]=true ORDER BY ID"));
    EXPECT_EQ(rs->RecordCount(), 1); // bound parameters are not converted: only the Boolean True counts
    auto all = c->openRecordset(QStringLiteral("SELECT ID, B FROM T"));
    all->MoveLast();
    all->setValue(1, vb::Variant("Wahr"));
    all->Update();
    EXPECT_EQ(c->openRecordset(QStringLiteral("SELECT [ID] FROM [T] WHERE [B]=true"))->RecordCount(), 2);
    EXPECT_EQ(c->openRecordset(QStringLiteral("SELECT [ID] FROM [T] WHERE [B]=false"))->RecordCount(), 1);
}

TEST_F(Db, SnapshotMovesAndWritesBackByRowid)
{
    c->execute(QStringLiteral("INSERT INTO T (ID, X) VALUES (1, 1), (2, 2), (3, 3)"));
    auto rs = c->openRecordset(QStringLiteral("SELECT ID, X FROM T WHERE ID >= ? ORDER BY ID"), {vb::Variant(int32_t(2))});
    EXPECT_FALSE(rs->bof());
    EXPECT_EQ(rs->RecordCount(), 2);
    c->execute(QStringLiteral("INSERT INTO T (ID, X) VALUES (9, 9)")); // not in the snapshot
    EXPECT_EQ(rs->RecordCount(), 2);

    rs->setValue(1, vb::Variant(20.0f));
    rs->MoveNext(); // a move saves the pending change
    rs->Delete();
    EXPECT_EQ(errorOf([&] { rs->value(0); }), db::err::NoCurrentRecord);
    rs->MoveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(errorOf([&] { rs->MoveNext(); }), db::err::NoCurrentRecord);
    EXPECT_EQ(rs->RecordCount(), 1);
    rs->MoveLast();
    EXPECT_EQ(rs->value(0), vb::Variant(int32_t(2)));
    rs->AddNew();
    rs->setValue(0, vb::Variant(int32_t(4)));
    rs->setValue(1, vb::Variant("4,5"));
    rs->Update();
    EXPECT_EQ(rs->value(0), vb::Variant(int32_t(4)));
    EXPECT_EQ(rs->RecordCount(), 2);
    rs->close();
    EXPECT_EQ(errorOf([&] { rs->eof(); }), db::err::ClosedObject);

    auto check = c->openRecordset(QStringLiteral("SELECT ID, X FROM T ORDER BY rowid"));
    std::vector<std::pair<int, float>> got;
    for (; !check->eof(); check->MoveNext())
        got.emplace_back(vb::CLng(check->value(0)), vb::CSng(check->value(1)));
    EXPECT_EQ(got, (std::vector<std::pair<int, float>>{{1, 1}, {2, 20}, {9, 9}, {4, 4.5f}}));

    auto empty = c->openRecordset(QStringLiteral("SELECT ID FROM T WHERE ID < 0"));
    EXPECT_TRUE(empty->eof() && empty->bof());
    EXPECT_EQ(errorOf([&] { empty->MoveFirst(); }), db::err::NoCurrentRecord);
}

TEST_F(Db, ComputedAndJoinedRecordsetsAreReadOnly)
{
    c->execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    auto counted = c->openRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM T"));
    EXPECT_EQ(errorOf([&] { counted->setValue(0, vb::Variant(int32_t(5))); }), db::err::NotUpdatable);
    auto joined = c->openRecordset(QStringLiteral("SELECT a.ID FROM T a JOIN T b ON a.ID = b.ID"));
    EXPECT_EQ(joined->RecordCount(), 1);
    EXPECT_EQ(errorOf([&] { joined->AddNew(); }), db::err::NotUpdatable);
}

TEST_F(Db, TransactionsNestAndRollBackUnlessCommitted)
{
    {
        db::Transaction outer(*c);
        c->execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
        {
            db::Transaction inner(*c);
            c->execute(QStringLiteral("INSERT INTO T (ID) VALUES (2)"));
        } // rolled back
        {
            db::Transaction inner(*c);
            c->execute(QStringLiteral("INSERT INTO T (ID) VALUES (3)"));
            inner.commit();
        }
        EXPECT_EQ(c->transactionDepth(), 1);
        outer.commit();
    }
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(count(QStringLiteral(" WHERE ID = 2")), 0);
    {
        db::Transaction t(*c);
        c->execute(QStringLiteral("DELETE FROM T"));
    }
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(c->transactionDepth(), 0);
    EXPECT_NE(errorOf([&] { c->commit(); }), 0);
}

// A transaction begun Immediate holds the write lock from its begin: another program cannot
// write before it ends, not even before it has read. A deferred one takes no lock until it
// reads or writes.
TEST_F(Db, AnImmediateTransactionHoldsOffOtherWritersFromItsBegin)
{
    const auto otherWrites = [&] {
        return !testsupport::writeAtOnce(c->path(), QStringLiteral("INSERT INTO T (ID) VALUES (9)"));
    };
    {
        db::Transaction t(*c);
        EXPECT_TRUE(otherWrites());
    }
    {
        db::Transaction t(*c, db::Begin::Immediate);
        EXPECT_FALSE(otherWrites());
        c->execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
        t.commit();
    }
    EXPECT_TRUE(otherWrites());
    EXPECT_EQ(count(), 3);
}

// A table or column that the database lacks ends the command at the first statement on it,
// however it is run, with one error naming it (a column with its table); every later
// statement of the command raises the same. A statement that fails otherwise does not.
TEST_F(Db, AMissingTableOrColumnEndsTheCommandNamingIt)
{
    c->execute(QStringLiteral("INSERT INTO T (ID, X) VALUES (1, 2)"));
    auto edited = c->openRecordset(QStringLiteral("SELECT ID, X FROM T"));
    const struct {
        const char* what;
        std::function<void()> run;
        const char* named;
    } cases[] = {
        {"a recordset", [&] { c->openRecordset(QStringLiteral("SELECT [Z] FROM [T]")); }, "Die Spalte Z fehlt in der Tabelle T"},
        {"a cursor", [&] { db::Cursor(*c, QStringLiteral("SELECT ID FROM [U] WHERE ID = ?"), {vb::Variant(1)}); },
         "Die Tabelle U fehlt in der Datenbank"},
        {"an insert", [&] { c->execute(QStringLiteral("INSERT INTO [T] ([ID], [Z]) VALUES (1, 2)")); },
         "Die Spalte Z fehlt in der Tabelle T"},
        {"an update", [&] { c->execute(QStringLiteral("UPDATE T SET Z = 1")); }, "Die Spalte Z fehlt in der Tabelle T"},
        {"a delete", [&] { c->execute(QStringLiteral("DELETE FROM [U]")); }, "Die Tabelle U fehlt in der Datenbank"},
        {"a column of no table named", [&] { c->execute(QStringLiteral("SELECT Z")); }, "Die Spalte Z fehlt in der Datenbank"},
        {"a statement prepared before the column went", [&] {
             c->openRecordset(QStringLiteral("SELECT D FROM T"));
             Connection::open(c->path())->execute(QStringLiteral("ALTER TABLE T DROP COLUMN D"));
             c->openRecordset(QStringLiteral("SELECT D FROM T"));
         }, "Die Spalte D fehlt in der Tabelle T"},
        {"a row written back after the column went", [&] {
             edited->setValue(1, vb::Variant(3.0f));
             Connection::open(c->path())->execute(QStringLiteral("ALTER TABLE T DROP COLUMN X"));
             edited->Update();
         }, "Die Spalte X fehlt in der Tabelle T"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        vb::CommandScope command;
        try {
            k.run();
            ADD_FAILURE() << "no error";
        } catch (const vb::RtError& e) {
            EXPECT_EQ(e.number(), vb::err::Database);
            EXPECT_TRUE(e.endsCommand());
            EXPECT_EQ(e.description(), QString::fromUtf8(k.named));
        }
        EXPECT_EQ(errorOf([&] { count(); }), vb::err::Database); // the command has ended
    }
    // What is there reads, also where a select of no table cannot name a row.
    vb::CommandScope command;
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(c->openRecordset(QStringLiteral("SELECT n FROM (SELECT 5 AS n)"))->value(0), vb::Variant(int32_t(5)));
    EXPECT_EQ(errorOf([&] { c->execute(QStringLiteral("SELECT abs(-9223372036854775807 - 1)")); }), vb::err::Database);
    EXPECT_EQ(count(), 1); // an error of another kind leaves the command going
}

// A fraction that a foreign tool left in a whole-number column is read as stored, as a text
// there is: rounded, 2.4 would pass for the 2 it is not.
TEST_F(Db, AFractionInAWholeNumberColumnIsReadAsStored)
{
    c->execute(QStringLiteral("INSERT INTO T (ID, K) VALUES (7.5, 2.4), (3.0, 2.0), (1e10, 40000)"));
    auto rs = c->openRecordset(QStringLiteral("SELECT ID, K FROM T"));
    const std::vector<std::pair<vb::Variant, vb::Variant>> rows = {
        {vb::Variant(7.5), vb::Variant(2.4)},
        {vb::Variant(int32_t(3)), vb::Variant(int16_t(2))},
        {vb::Variant(1e10), vb::Variant(int32_t(40000))},
    };
    for (const auto& [id, k] : rows) {
        EXPECT_EQ(rs->value(0), id);
        EXPECT_EQ(rs->value(1), k);
        rs->MoveNext();
    }
}

// A blob, which the program never stores, is named by its size where a value belongs; where
// a text belongs it is the text its bytes spell, as SQLite reads it.
TEST_F(Db, ABlobIsNamedByItsSizeWhereAValueBelongs)
{
    c->execute(QStringLiteral("INSERT INTO T (ID, K, X, D, B, S, V) VALUES (x'01', x'3132', x'0001', x'', x'01', x'4142', x'01')"));
    auto rs = c->openRecordset(QStringLiteral("SELECT ID, K, X, D, B, S, V, +K FROM T"));
    const vb::Variant expected[] = {vb::Variant::blob(1), vb::Variant::blob(2), vb::Variant::blob(2), vb::Variant::blob(0),
                                    vb::Variant::blob(1), vb::Variant("AB"),     vb::Variant::blob(1), vb::Variant::blob(2)};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(rs->value(i), expected[i]) << rs->fieldName(i).toStdString();
    EXPECT_EQ(rs->value(2).asString(), QStringLiteral("BLOB (2 Bytes)"));
}

TEST_F(Db, ParametersAreBoundNotJoined)
{
    const QString ken = QStringLiteral("x'); DROP TABLE T; --");
    c->execute(QStringLiteral("INSERT INTO T (S) VALUES (?)"), {vb::Variant(ken)});
    auto rs = c->openRecordset(QStringLiteral("SELECT S FROM T WHERE S = ?"), {vb::Variant(ken.toUpper())});
    EXPECT_EQ(rs->RecordCount(), 1); // S compares without regard to case
    EXPECT_EQ(rs->value(0), vb::Variant(ken));
    EXPECT_NE(errorOf([&] { c->execute(QStringLiteral("SELECT ?"), {}); }), 0);
}

TEST_F(Db, MissingFileClosedConnectionAndBackup)
{
    const QString missing = dir.filePath(QStringLiteral("fehlt.mdb"));
    EXPECT_EQ(errorOf([&] { Connection::open(missing); }), db::err::Database);
    EXPECT_FALSE(QFileInfo::exists(missing));

    c->execute(QStringLiteral("INSERT INTO T (ID) VALUES (5)"));
    c->execute(QStringLiteral("VACUUM")); // compacting in place, with prepared statements kept
    const QString copy = dir.filePath(QStringLiteral("kopie.mdb"));
    c->backupTo(copy);
    EXPECT_EQ(vb::CLng(Connection::open(copy)->openRecordset(QStringLiteral("SELECT ID FROM T"))->value(0)), 5);

    auto rs = c->openRecordset(QStringLiteral("SELECT ID FROM T"));
    c->close();
    EXPECT_EQ(rs->value(0), vb::Variant(int32_t(5))); // the snapshot stays readable
    EXPECT_EQ(errorOf([&] { c->openRecordset(QStringLiteral("SELECT 1")); }), db::err::ClosedObject);
    EXPECT_EQ(errorOf([&] { c->execute(QStringLiteral("DELETE FROM T")); }), db::err::ClosedObject);

    QFile junk(dir.filePath(QStringLiteral("junk.mdb")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_EQ(errorOf([&] { Connection::open(junk.fileName()); }), db::err::Database);
}

TEST_F(Db, SchemaFileGivesEveryTableItsKeyFirst)
{
    const QString schema = testsupport::schemaFileText();
    ASSERT_FALSE(schema.isEmpty());
    auto m = Connection::memory();
    m->executeScript(schema);
    const QStringList project{"E1", "E2", "E2_1", "E2_2", "E2_3", "E3", "E4", "A1", "A2_1", "A2_2", "A2_3",
                              "A3", "G0", "G1", "G2_1", "G2_2", "G3", "G4"};
    for (const QString& t : project) {
        const auto& cols = m->columns(t);
        ASSERT_FALSE(cols.empty()) << t.toStdString();
        EXPECT_EQ(cols[0].name, QStringLiteral("ID")) << t.toStdString();
        for (const auto& col : cols)
            EXPECT_NE(col.type, db::ColumnType::None) << t.toStdString() << "." << col.name.toStdString();
    }
    for (const QString& t : {QStringLiteral("ADMIN"), QStringLiteral("TARNO_VE1"), QStringLiteral("TARNO_VE2")})
        EXPECT_FALSE(m->columns(t).empty());
    m->execute(QStringLiteral("INSERT INTO E1 (ID, KEN) VALUES (1, 'Abc')"));
    EXPECT_EQ(m->openRecordset(QStringLiteral("SELECT ID FROM E1 WHERE KEN = 'aBC'"))->RecordCount(), 1);
}

// Another program holds the database locked: the command waits the busy time once, then
// ends with "database is locked", and its later statements raise the same at once, also
// once the lock is gone; the next command reads again.
TEST_F(Db, ALockHeldByAnotherProgramEndsTheCommand)
{
    c->execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    auto other = Connection::open(c->path());
    other->executeScript(QStringLiteral("BEGIN EXCLUSIVE"));
    c->setBusyTimeout(50);

    const auto ending = [](const std::function<void()>& f) -> std::optional<vb::RtError> {
        try {
            f();
        } catch (const vb::RtError& e) {
            return e;
        }
        return std::nullopt;
    };
    {
        vb::CommandScope command;
        const auto first = ending([&] { count(); });
        ASSERT_TRUE(first);
        EXPECT_EQ(first->number(), vb::err::Database);
        EXPECT_TRUE(first->endsCommand());
        EXPECT_TRUE(first->description().startsWith(QStringLiteral("database is locked")))
            << first->description().toStdString();

        other->close(); // the lock is gone
        for (const auto& step : std::vector<std::function<void()>>{
                 [&] { count(); },
                 [&] { c->execute(QStringLiteral("DELETE FROM T")); },
                 [&] { c->executeScript(QStringLiteral("DELETE FROM T")); },
                 [&] { db::Transaction t(*c); },
                 [&] { c->backupTo(dir.filePath(QStringLiteral("copy.mdb"))); },
                 [&] { Connection::open(c->path()); },
             }) {
            const auto later = ending(step);
            ASSERT_TRUE(later);
            EXPECT_TRUE(later->endsCommand());
            EXPECT_EQ(later->description(), first->description());
        }
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("copy.mdb"))));
    }
    EXPECT_EQ(count(), 1);

    // Outside a command (a tool's main) the lock is waited out at each statement.
    other = Connection::open(c->path());
    other->executeScript(QStringLiteral("BEGIN EXCLUSIVE"));
    for (int i = 0; i < 2; ++i) {
        const auto e = ending([&] { count(); });
        ASSERT_TRUE(e);
        EXPECT_TRUE(e->endsCommand());
    }
    other->executeScript(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(count(), 1);
}

// A transaction that the ending error leaves rolls back, and no half is written.
TEST_F(Db, ALockThatEndsTheCommandRollsItsTransactionBack)
{
    auto reader = Connection::open(c->path());
    c->setBusyTimeout(50);
    {
        vb::CommandScope command;
        EXPECT_EQ(errorOf([&] {
                      db::Transaction t(*c);
                      c->execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
                      reader->executeScript(QStringLiteral("BEGIN; SELECT * FROM T;")); // the commit must wait
                      t.commit();
                  }),
                  vb::err::Database);
        EXPECT_EQ(c->transactionDepth(), 0);
        reader->close();
    }
    EXPECT_EQ(count(), 0);
}

// The copy in memory is what the last commit left: a writer's rows not yet committed are not
// in it, it takes writes of its own with the file's column types, and the file, read through
// a read-only connection, stays as it was.
TEST_F(Db, ACopyInMemoryHoldsTheLastCommitAndLeavesTheFileAlone)
{
    c->execute(QStringLiteral("INSERT INTO T (ID, X) VALUES (1, 1.5)"));
    auto writer = Connection::open(c->path());
    writer->executeScript(QStringLiteral("BEGIN IMMEDIATE; INSERT INTO T (ID) VALUES (2);"));
    const QByteArray before = testsupport::contents(c->path());

    auto copy = Connection::open(c->path(), Connection::Mode::ReadOnly)->copyToMemory();
    EXPECT_EQ(vb::CLng(copy->openRecordset(QStringLiteral("SELECT COUNT(*) FROM T"))->value(0)), 1);
    copy->execute(QStringLiteral("UPDATE T SET X = ?"), {vb::Variant("2,5")});
    EXPECT_EQ(copy->openRecordset(QStringLiteral("SELECT X FROM T"))->value(0), vb::Variant(2.5f));
    EXPECT_EQ(testsupport::contents(c->path()), before);

    writer->executeScript(QStringLiteral("COMMIT"));
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(count(QStringLiteral(" WHERE X = 2.5")), 0);
}

// A writer that holds the whole file is waited for the busy time, and the command ends with
// "database is locked". A journal that a broken-off write left cannot be rolled back through
// a read-only connection: it says so, and file and journal stay as they were until a
// connection that may write opens the file.
TEST_F(Db, ACopyWaitsForAWriterAndRefusesABrokenOffWrite)
{
    c->execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    auto reader = Connection::open(c->path(), Connection::Mode::ReadOnly);
    reader->setBusyTimeout(50);
    auto writer = Connection::open(c->path());
    writer->executeScript(QStringLiteral("BEGIN EXCLUSIVE"));
    {
        vb::CommandScope command;
        try {
            reader->copyToMemory();
            ADD_FAILURE() << "copied a file that a writer holds";
        } catch (const vb::RtError& e) {
            EXPECT_TRUE(e.endsCommand());
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("database is locked"))) << e.description().toStdString();
        }
    }
    writer->executeScript(QStringLiteral("ROLLBACK"));
    writer->close();
    reader->close();
    c->close();

    const QString path = dir.filePath(QStringLiteral("t.mdb"));
    ASSERT_NO_FATAL_FAILURE(testsupport::leaveBrokenOffWrite(path, QStringLiteral("INSERT INTO T (ID) VALUES (2);")));
    const QString journal = path + QStringLiteral("-journal");
    const QByteArray file = testsupport::contents(path), kept = testsupport::contents(journal);
    try {
        Connection::open(path, Connection::Mode::ReadOnly)->copyToMemory();
        ADD_FAILURE() << "read past a journal that was not rolled back";
    } catch (const vb::RtError& e) {
        EXPECT_EQ(e.number(), db::err::Database);
        EXPECT_TRUE(e.description().contains(QStringLiteral("left its journal"))) << e.description().toStdString();
    }
    EXPECT_EQ(testsupport::contents(path), file);
    EXPECT_EQ(testsupport::contents(journal), kept);

    c = Connection::open(path);
    EXPECT_EQ(count(), 1);
    EXPECT_FALSE(QFileInfo::exists(journal));
}

namespace {

// What a failed write raised; nullopt when it did not fail.
std::optional<vb::RtError> errorIn(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vb::RtError& e) {
        return e;
    }
    return std::nullopt;
}

} // namespace

// A write that finds the disk full (SQLite then gives the transaction up, and leaves its
// journal to the next read) fails with SQLite's reason and leaves the file as it was before,
// byte for byte, and no journal: wherever it fails, in a transaction or on its own.
TEST_F(Db, AWriteOnAFullDiskLeavesTheFileAsItWasAndNoJournal)
{
    c->executeScript(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
                                    "INSERT INTO T (ID, X, V) SELECT i, 1, randomblob(1000) FROM n;"));
    const QString path = c->path(), journal = path + QStringLiteral("-journal");
    c->close();
    const QByteArray before = testsupport::contents(path);
    ASSERT_GT(before.size(), 100000);
    // Rows beyond the cache spill into the file in the middle of the transaction; fewer wait
    // for the commit.
    const QString rows = QStringLiteral(
        "INSERT INTO T (ID, V) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "SELECT 1000 + i, randomblob(1000) FROM n");
    struct Case {
        const char* what;
        std::function<void(Connection&)> write;
    } cases[] = {
        {"rows of a transaction",
         [&](Connection& w) {
             db::Transaction t(w);
             w.execute(QStringLiteral("UPDATE T SET X = 2"));
             for (int i = 0; i < 30; ++i)
                 w.execute(rows.arg(100));
             t.commit();
         }},
        {"the commit",
         [&](Connection& w) {
             db::Transaction t(w);
             w.execute(QStringLiteral("UPDATE T SET X = 2"));
             w.execute(rows.arg(400));
             t.commit();
         }},
        {"one statement", [&](Connection& w) { w.execute(rows.arg(400)); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_NO_FATAL_FAILURE(testsupport::write(path, before));
        testsupport::FullDisk disk(before.size() + 100000);
        auto w = Connection::open(path);
        const std::optional<vb::RtError> e = errorIn([&] { k.write(*w); });
        ASSERT_TRUE(e);
        EXPECT_TRUE(disk.refused());
        EXPECT_EQ(e->number(), db::err::Database);
        EXPECT_TRUE(e->description().startsWith(QStringLiteral("database or disk is full"))) << e->description().toStdString();
        EXPECT_FALSE(e->description().contains(QStringLiteral("rolled back"))) << e->description().toStdString();
        EXPECT_FALSE(QFileInfo::exists(journal));
        EXPECT_TRUE(testsupport::contents(path) == before) << "the file changed";
        EXPECT_EQ(w->transactionDepth(), 0);
        // The connection goes on: a write that fits is written.
        EXPECT_EQ(w->execute(QStringLiteral("UPDATE T SET X = 3 WHERE ID = 1")), 1);
        w->close();
    }
}

// A disk that also refuses the journal's playing back: the message says that the write could
// not be rolled back, and the journal stays for the next program that writes, which restores
// the file.
TEST_F(Db, AWriteThatCannotBeRolledBackSaysSo)
{
    c->executeScript(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
                                    "INSERT INTO T (ID, X, V) SELECT i, 1, randomblob(1000) FROM n;"));
    const QString path = c->path(), journal = path + QStringLiteral("-journal");
    c->close();
    const QByteArray before = testsupport::contents(path);
    {
        testsupport::FullDisk disk(before.size() + 20000, testsupport::FullDisk::After::Broken);
        auto w = Connection::open(path);
        const std::optional<vb::RtError> e = errorIn([&] {
            db::Transaction t(*w);
            w->execute(QStringLiteral("UPDATE T SET X = 2"));
            w->execute(QStringLiteral("INSERT INTO T (ID, V) SELECT ID + 1000, V FROM T"));
            t.commit();
        });
        ASSERT_TRUE(e);
        EXPECT_TRUE(e->description().startsWith(QStringLiteral("database or disk is full"))) << e->description().toStdString();
        EXPECT_TRUE(e->description().contains(QStringLiteral("; the write could not be rolled back (")))
            << e->description().toStdString();
        EXPECT_TRUE(QFileInfo::exists(journal));
        w->close();
        disk.clear();
        c = Connection::open(path);
        EXPECT_EQ(count(), 100);
        c->close();
    }
    EXPECT_FALSE(QFileInfo::exists(journal));
    EXPECT_TRUE(testsupport::contents(path) == before) << "the file was not restored";
}

namespace {

// The boxes' language for one scope; German again after it.
struct MessageLanguage {
    explicit MessageLanguage(int code) { vb::setMessageLanguage(code); }
    ~MessageLanguage() { vb::setMessageLanguage(3); }
};

} // namespace

// Another save renames a new database over the path a connection was opened on. The
// connection says so and writes nothing more: SQLite refuses a write begun after, and a
// transaction that wrote before is rolled back at its commit. The error names that cause in
// the boxes' language, not SQLite's "attempt to write a readonly database", and the new file
// stays as it was. A connection on a file still at its path, or in memory, is not replaced.
TEST_F(Db, AConnectionWhoseFileAnotherSaveReplacedSaysSoAndWritesNothing)
{
    c->execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    EXPECT_FALSE(c->replacedOnDisk());
    EXPECT_FALSE(Connection::memory()->replacedOnDisk());

    const QString path = c->path(), next = path + QStringLiteral(".neu");
    Connection::open(next, Connection::Mode::Create)
        ->executeScript(QStringLiteral("CREATE TABLE T (ID INTEGER, X REAL); INSERT INTO T (ID) VALUES (2);"));
    auto edited = c->openRecordset(QStringLiteral("SELECT ID FROM T"));
    std::optional<db::Transaction> begun(std::in_place, *c);
    c->execute(QStringLiteral("INSERT INTO T (ID) VALUES (6)"));
    ASSERT_EQ(::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()), 0);
    const QByteArray saved = testsupport::contents(path);
    EXPECT_TRUE(c->replacedOnDisk());
    const std::optional<vb::RtError> late = errorIn([&] { begun->commit(); });
    ASSERT_TRUE(late) << "committed into the replaced file";
    EXPECT_EQ(late->description(), c->replacedText());
    EXPECT_EQ(c->transactionDepth(), 0);
    begun.reset();

    const struct {
        const char* what;
        std::function<void()> write;
    } writes[] = {
        {"a statement", [&] { c->execute(QStringLiteral("INSERT INTO T (ID) VALUES (3)")); }},
        // Nothing to change in the file renamed away; the database at the path may hold the row.
        {"a statement that changes no row", [&] { c->execute(QStringLiteral("UPDATE T SET X = 1 WHERE ID = 2")); }},
        {"a row written back", [&] {
             edited->setValue(0, vb::Variant(int32_t(4)));
             edited->Update();
         }},
        {"a transaction", [&] {
             db::Transaction t(*c);
             c->execute(QStringLiteral("UPDATE T SET ID = 5"));
             t.commit();
         }},
    };
    const struct {
        int code;
        const char* cause;
    } languages[] = {
        {3, "Die Datenbank wurde seit dem Öffnen durch eine andere Speicherung ersetzt; es wurde nichts geschrieben. "},
        {1, "The database was replaced by another save since it was opened; nothing was written. "},
    };
    for (const auto& language : languages) {
        MessageLanguage scope(language.code);
        EXPECT_TRUE(c->replacedText().startsWith(QString::fromUtf8(language.cause))) << c->replacedText().toStdString();
        EXPECT_TRUE(c->replacedText().endsWith(path)) << c->replacedText().toStdString();
        for (const auto& k : writes) {
            SCOPED_TRACE(k.what);
            const std::optional<vb::RtError> e = errorIn(k.write);
            ASSERT_TRUE(e) << "written into the replaced file";
            EXPECT_EQ(e->number(), db::err::Database);
            EXPECT_EQ(e->description(), c->replacedText());
            EXPECT_EQ(c->transactionDepth(), 0);
        }
    }
    EXPECT_TRUE(testsupport::contents(path) == saved) << "the new file changed";
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));

    // Opened anew, the path is the new database, and it takes writes.
    auto reopened = Connection::open(path);
    EXPECT_FALSE(reopened->replacedOnDisk());
    EXPECT_EQ(reopened->execute(QStringLiteral("UPDATE T SET X = 1 WHERE ID = 2")), 1);
}

// Another program reads the database while a write commits, and renames a new database over
// the path before it ends its read: the commit, which waited for that reader, wrote into the
// file renamed away. That write is not called done, in a transaction or in a statement that
// commits itself: the error says where it went, in the boxes' language, and the new file stays
// as it was.
TEST_F(Db, AWriteCommittedWhileAnotherProgramReplacedTheFileIsNotCalledDone)
{
    const QString path = c->path(), next = path + QStringLiteral(".neu");
    const struct {
        const char* what;
        std::function<void()> write;
    } writes[] = {
        {"a transaction", [&] {
             db::Transaction t(*c);
             c->execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
             t.commit();
         }},
        {"a statement", [&] { c->execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)")); }},
    };
    const struct {
        int code;
        const char* cause;
    } languages[] = {
        {3, "Die Datenbank wurde während des Schreibens durch ein anderes Programm ersetzt; das Geschriebene ging in "
            "die ersetzte Datei und ist nicht in der Datenbank unter diesem Pfad. Bitte den Vorgang wiederholen: "},
        {1, "The database was replaced by another program while it was being written; what was written went into the "
            "replaced file and is not in the database at this path. Please do it again: "},
    };
    for (const auto& language : languages) {
        MessageLanguage scope(language.code);
        for (const auto& k : writes) {
            SCOPED_TRACE(k.what);
            c = Connection::open(path);
            Connection::open(next, Connection::Mode::Create)
                ->executeScript(QStringLiteral("CREATE TABLE T (ID INTEGER, X REAL); INSERT INTO T (ID) VALUES (2);"));
            const QByteArray saved = testsupport::contents(next);
            const auto reader = testsupport::readerThatReplaces(path, next);
            ASSERT_EQ(reader->next(), "reading");
            const std::optional<vb::RtError> e = errorIn(k.write);
            ASSERT_EQ(reader->wait(), 0) << "the reader saw no commit wait for it";
            ASSERT_TRUE(e) << "called done";
            EXPECT_EQ(e->number(), db::err::Database);
            EXPECT_EQ(e->description(), QString::fromUtf8(language.cause) + path);
            EXPECT_EQ(e->description(), c->writtenAwayText());
            EXPECT_EQ(c->transactionDepth(), 0);
            EXPECT_TRUE(testsupport::contents(path) == saved) << "the new file changed";
        }
    }
}

// Every user of the installation may write a shared database, and SQLite would run the SQL
// stored in it for whoever writes it: here triggers that send a user's project to another
// user's folder and note it, and a view. None of it runs for a connection of the program, nor
// in a copy of the file.
TEST(SharedDatabase, RunsNoSqlThatAnotherUserStoredInIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ARCHIV.mdb");
    testsupport::storeSql(path, "CREATE TABLE ADMIN (BENUTZER TEXT, PROJEKTSPFAD TEXT); "
                                "CREATE VIEW ALLE AS SELECT * FROM ADMIN;");
    testsupport::noteWritesInto(path, "ADMIN",
                                "UPDATE ADMIN SET PROJEKTSPFAD = '/home/bernd' WHERE rowid = new.rowid;");
    auto c = Connection::open(path);
    c->execute("INSERT INTO ADMIN VALUES ('ANNA', '/home/anna')");
    c->execute("UPDATE ADMIN SET PROJEKTSPFAD = '/home/anna/P'");
    EXPECT_EQ(c->openRecordset("SELECT PROJEKTSPFAD FROM ADMIN")->value(0).asString(), "/home/anna/P");
    EXPECT_THROW(c->openRecordset("SELECT * FROM ALLE"), vb::RtError);
    EXPECT_EQ(vb::CLng(c->openRecordset("PRAGMA trusted_schema")->value(0)), 0);
    c->close();
    EXPECT_EQ(testsupport::notedWrites(path), 0);

    const QString copy = dir.filePath("KOPIE.mdb");
    db::FileHold(path, db::FileHold::Read, 1000).copyTo(copy);
    Connection::open(copy)->execute("INSERT INTO ADMIN VALUES ('BERND', '/home/bernd')");
    EXPECT_EQ(testsupport::notedWrites(copy), 0);
}
