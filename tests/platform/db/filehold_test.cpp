// Holding a database file still while it is read whole or replaced: SQLite's lock of the file
// keeps every other writer out, and the stamp tells which file the path named and what it held.
#include "platform/db/connection.h"
#include "platform/db/filehold.h"
#include "platform/db/recordset.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"
#include "support/errorof.h"
#include "support/childprocess.h"
#include "support/filebytes.h"
#include "support/leftparts.h"
#include "support/otherwriter.h"
#include "support/qstring_print.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <gtest/gtest.h>

#include <sys/stat.h>

using db::Connection;
using db::FileHold;
using db::FileStamp;

namespace {

class HeldFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("TARNO.mdb");
        auto c = Connection::open(path, Connection::Mode::Create);
        c->executeScript("CREATE TABLE E1 (ID INTEGER, KEN TEXT); INSERT INTO E1 VALUES (1, 'Balken');");
    }

    static QStringList sets(Connection& c)
    {
        QStringList r;
        for (auto rs = c.openRecordset("SELECT KEN FROM E1 ORDER BY ID"); !rs->eof(); rs->MoveNext())
            r << rs->value(0).asString();
        return r;
    }

    QTemporaryDir dir;
    QString path;
};

} // namespace

TEST_F(HeldFile, TheStampTellsAFileWrittenOrRenamedOverFromTheOneThatWasThere)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> act;
        bool same;
    } cases[] = {
        {"nothing", [](const QString&) {}, true},
        {"read by another program",
         [](const QString& p) { Connection::open(p, Connection::Mode::ReadOnly)->openRecordset("SELECT * FROM E1"); },
         true},
        {"a row written into it", [](const QString& p) { Connection::open(p)->execute("INSERT INTO E1 VALUES (2,'x')"); },
         false},
        {"a copy of the same bytes renamed over it",
         [](const QString& p) {
             ASSERT_TRUE(QFile::copy(p, p + ".neu"));
             ASSERT_EQ(::rename(QFile::encodeName(p + ".neu"), QFile::encodeName(p)), 0);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileStamp before = FileHold(path, FileHold::Read, 0).stamp();
        EXPECT_TRUE(before.known());
        EXPECT_EQ(db::stampOfFile(path), before);
        c.act(path);
        EXPECT_EQ(FileHold(path, FileHold::Read, 0).stamp() == before, c.same);
    }
    // An unknown stamp is no file's.
    EXPECT_FALSE(FileStamp{}.known());
    EXPECT_NE(db::stampOfFile(path), FileStamp{});
}

TEST_F(HeldFile, NoOtherWriterCommitsWhileTheFileIsHeld)
{
    for (FileHold::Purpose purpose : {FileHold::Read, FileHold::Replace}) {
        SCOPED_TRACE(purpose == FileHold::Read ? "read" : "replace");
        {
            FileHold held(path, purpose, 0);
            EXPECT_TRUE(held.locked());
            const std::optional<vb::RtError> refused = testsupport::writeAtOnce(path, "INSERT INTO E1 VALUES (3,'y')");
            ASSERT_TRUE(refused);
            EXPECT_TRUE(refused->description().startsWith("database is locked")) << refused->what();
            // A second hold that would replace it waits for the first one, as a writer does.
            if (purpose == FileHold::Replace) {
                EXPECT_EQ(testsupport::errorOf([&] { FileHold(path, FileHold::Replace, 0); }), vb::err::Database);
            }
        }
        EXPECT_FALSE(testsupport::writeAtOnce(path, "DELETE FROM E1 WHERE ID=3"));
    }
}

// A save waiting for the lock while another program renames its own file over the path and
// then lets go: the hold is of the file the path names now, not of the one it first opened.
TEST_F(HeldFile, AFileRenamedOverThePathWhileTheHoldWaitsIsTheOneHeld)
{
    const QString other = dir.filePath("neu.mdb");
    Connection::open(other, Connection::Mode::Create)->executeScript("CREATE TABLE E1 (ID INTEGER, KEN TEXT);");
    auto writer = Connection::open(path);
    writer->begin(db::Begin::Immediate);
    std::thread renamer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData());
        writer->rollback();
    });
    std::optional<FileHold> held;
    const int error = testsupport::errorOf([&] { held.emplace(path, FileHold::Replace, 10000); });
    renamer.join();
    ASSERT_EQ(error, 0);
    EXPECT_TRUE(held->locked());
    EXPECT_EQ(held->stamp(), db::stampOfFile(path));
}

TEST_F(HeldFile, ACopyIsTheFileByteForByteWithItsModeAndItsStamp)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path), 0640), 0);
    const QString copy = dir.filePath("Kopie.mdb");
    const QByteArray older = "older and longer than the database it will hold ........................";
    testsupport::write(copy, older);
    // A copy cut off by a killed program left its piece beside.
    ASSERT_FALSE(testsupport::leftPartFile(copy, "cut off").isEmpty());
    // Whoever reads the file there while the copy is made reads it whole, never half of each.
    QFile reader(copy);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    FileHold held(path, FileHold::Read, 0);
    const FileStamp copied = held.copyTo(copy);
    EXPECT_EQ(reader.readAll(), older);
    EXPECT_EQ(testsupport::contents(copy), testsupport::contents(path));
    EXPECT_EQ(vb::partFilesOf(copy), QStringList{});
    EXPECT_EQ(copied, db::stampOfFile(path));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(copy), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Onto itself it would empty the file before reading it: refused, the file stays.
    const QByteArray bytes = testsupport::contents(path);
    EXPECT_EQ(testsupport::errorOf([&] { held.copyTo(path); }), vb::err::PermissionDenied);
    EXPECT_EQ(testsupport::contents(path), bytes);
    // Into a folder that is not there.
    EXPECT_EQ(testsupport::errorOf([&] { held.copyTo(dir.filePath("fehlt/TARNO.mdb")); }), vb::err::PathNotFound);
}

TEST_F(HeldFile, ACopyIntoAnOpenDatabaseReplacesItsContentInPlace)
{
    const QString other = dir.filePath("Arbeitskopie.mdb");
    auto target = Connection::open(other, Connection::Mode::Create);
    target->executeScript("CREATE TABLE E1 (ID INTEGER, KEN TEXT, KOM TEXT); INSERT INTO E1 VALUES (7,'Alt','x');");
    ASSERT_EQ(target->columns("E1").size(), 3u);
    FileHold(path, FileHold::Read, 0).copyInto(*target);
    // The same connection reads the new content, tables and columns alike.
    EXPECT_EQ(sets(*target), QStringList{"Balken"});
    EXPECT_EQ(target->columns("E1").size(), 2u);
    EXPECT_EQ(target->path(), other);
}

TEST_F(HeldFile, AFileThatIsNoDatabaseIsHeldWithoutTheLock)
{
    const QString junk = dir.filePath("junk.mdb");
    testsupport::write(junk, QByteArray(4096, 'x'));
    FileHold held(junk, FileHold::Replace, 0);
    EXPECT_FALSE(held.locked());
    EXPECT_EQ(held.stamp(), db::stampOfFile(junk));
    auto target = Connection::open(dir.filePath("t.mdb"), Connection::Mode::Create);
    EXPECT_EQ(testsupport::errorOf([&] { held.copyInto(*target); }), vb::err::Database);
    // A file that is not there at all.
    EXPECT_EQ(testsupport::errorOf([&] { FileHold(dir.filePath("fehlt.mdb"), FileHold::Read, 0); }),
              vb::err::FileNotFound);
}

TEST(FileStampText, ReadsBackWhatItWroteAndNothingElse)
{
    const FileStamp s{42, QByteArray(64, 'a')};
    EXPECT_EQ(FileStamp::fromText(s.toText()), s);
    for (const char* text : {"", "42", "42 abc", "x " "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                             "42 zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", "42  aaaa"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(FileStamp::fromText(QString::fromLatin1(text)));
    }
}

// A database another program put in WAL mode is held as SQLite reads it: the commits its WAL
// holds are in the stamp and the copy, and no WAL is left beside it to be played into a file
// renamed over it. Held open so by another program, it cannot leave WAL mode: the hold is
// refused naming that, and the file and its WAL stay as they were.
TEST_F(HeldFile, ADatabaseInWalModeIsHeldWithItsCommitsOrRefused)
{
    const auto inWal = [&](const char* sql, bool stayOpen) {
        return std::make_unique<testsupport::ChildProcess>([this, sql, stayOpen](testsupport::ChildProcess& p) {
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(path).constData(), &db);
            const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
            p.tell(QByteArray::number(rc));
            if (stayOpen)
                p.next();
            return rc; // ends without a checkpoint, as a killed program does
        });
    };
    {
        const auto browser = inWal("PRAGMA journal_mode=WAL; INSERT INTO E1 VALUES (2,'Im WAL');", false);
        ASSERT_EQ(browser->wait(), 0);
    }
    ASSERT_TRUE(QFileInfo::exists(path + "-wal"));
    {
        FileHold held(path, FileHold::Read, 0);
        EXPECT_TRUE(held.locked());
        const QString copy = dir.filePath("Kopie.mdb");
        EXPECT_EQ(held.copyTo(copy), held.stamp());
        EXPECT_EQ(sets(*Connection::open(copy)), (QStringList{"Balken", "Im WAL"}));
    }
    EXPECT_FALSE(QFileInfo::exists(path + "-wal"));
    EXPECT_EQ(testsupport::contents(path).at(18), 1) << "back in the rollback journal's mode";

    const auto browser = inWal("PRAGMA journal_mode=WAL; INSERT INTO E1 VALUES (3,'Offen');", true);
    ASSERT_EQ(browser->next(), "0");
    const QByteArray bytes = testsupport::contents(path);
    const QByteArray wal = testsupport::contents(path + "-wal");
    for (FileHold::Purpose purpose : {FileHold::Read, FileHold::Replace}) {
        vb::setMessageLanguage(3);
        vb::RtError refused(0);
        try {
            FileHold(path, purpose, 50);
        } catch (const vb::RtError& e) {
            refused = e;
        }
        EXPECT_EQ(refused.number(), vb::err::Database);
        EXPECT_EQ(refused.description(),
                  "Die Datenbank wird von einem anderen Programm im WAL-Modus offen gehalten und kann nicht auf das "
                  "Rollback-Journal zurückgestellt werden (database is locked); sie bleibt, wie sie war. Bitte das "
                  "andere Programm schließen und den Vorgang wiederholen: "
                      + path);
        EXPECT_TRUE(testsupport::contents(path) == bytes);
        EXPECT_TRUE(testsupport::contents(path + "-wal") == wal);
    }
    browser->tell("close");
    EXPECT_EQ(browser->wait(), 0);
    EXPECT_EQ(sets(*Connection::open(path)), (QStringList{"Balken", "Im WAL", "Offen"}));
}
