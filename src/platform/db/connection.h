#pragma once
// A database file reached through SQLite, standing in for an ADO connection over Jet.
// Declared column types carry the program's value types; what is written is converted to
// them by the runtime's rules (see Recordset). Failures raise vb::RtError; a database that
// another program holds locked, after the busy time, ends the running command
// (vb::command), and later statements of that command raise the same at once.
#include "platform/vb/rterror.h"
#include "platform/vb/variant.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Recordset;

// How a transaction takes the database's locks: Deferred as it first reads and writes;
// Immediate takes the write lock at its begin, so that what it reads no other program can
// change before it commits (another writer waits for it, or it waits for the other).
enum class Begin { Deferred, Immediate };

// Error numbers of the database layer (the descriptions come from SQLite or from here).
namespace err {
constexpr int Database = vb::err::Database;               // SQL or file error
constexpr int NoCurrentRecord = vb::err::NoCurrentRecord; // BOF or EOF, or the row was deleted
constexpr int ClosedObject = vb::err::ClosedObject;       // the connection or recordset is closed
constexpr int NotUpdatable = vb::err::NotUpdatable;       // the recordset or field cannot be written
constexpr int ItemNotFound = vb::err::ItemNotFound;       // no field of that name
}

// Declared column types.
enum class ColumnType { None, SmallInt, Integer, Single, Double, Boolean, Text, Variant, Date };

ColumnType columnTypeFromDeclared(const QString& declared);
// The runtime type a column of this type holds; Empty for None and Variant.
vb::VarType varTypeOf(ColumnType t);

// Converts v for storing in a column of type t by the runtime's coercion rules
// (text in the user's locale becomes a number). Null and Empty stay Null.
vb::Variant coerceForColumn(const vb::Variant& v, ColumnType t);

// A table or column name as an SQL identifier: in double quotes, inner quotes doubled.
QString quoteIdentifier(const QString& name);

struct ColumnInfo {
    QString name;
    ColumnType type = ColumnType::None;
    QString declared;
};

class Connection : public std::enable_shared_from_this<Connection> {
public:
    enum class Mode { ReadWrite, ReadOnly, Create };

    // Opens an existing file (ReadWrite, ReadOnly) or creates it when missing (Create).
    // A missing file with ReadWrite raises error 3000 and creates nothing.
    static std::shared_ptr<Connection> open(const QString& path, Mode mode = Mode::ReadWrite);
    // An in-memory database, for tests and scratch work.
    static std::shared_ptr<Connection> memory();

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& path() const { return path_; }
    bool isOpen() const { return db_ != nullptr; }
    // Closes the file. Recordsets already opened keep their rows; further work raises 3704.
    void close();

    // Runs one statement with bound parameters (?1, ?2 ... or ?); returns the rows changed.
    int execute(const QString& sql, const std::vector<vb::Variant>& params = {});
    // Runs a script of several statements without parameters (schema files).
    void executeScript(const QString& sql);
    // Opens a static snapshot of a SELECT.
    std::unique_ptr<Recordset> openRecordset(const QString& sql,
                                             const std::vector<vb::Variant>& params = {});

    // Transactions; nested calls use savepoints (of the outermost one's locks).
    // commit/rollback without begin raise 3000. The outermost commit of a transaction that
    // wrote into a file that was replaced on disk since rolls it back and raises 3000 with
    // replacedText(); one whose file was replaced while it waited for the readers to go (a
    // COMMIT, or a statement outside a transaction) raises 3000 with writtenAwayText().
    void begin(Begin how = Begin::Deferred);
    void commit();
    void rollback();
    int transactionDepth() const { return depth_; }

    int64_t lastInsertRowid() const;

    // How long a statement waits for a lock that another program holds: 30 s from the open.
    static constexpr int kBusyTimeoutMs = 30000;
    void setBusyTimeout(int ms);

    // Whether the file it was opened on is no longer at its path: another save renamed a file
    // over it, or it was removed. SQLite refuses every write into it then, and what it reads
    // is no longer the database of that name.
    bool replacedOnDisk() const;
    // The cause of that refusal, in words the user can act on, in the language of the boxes.
    QString replacedText() const;
    // The same for a write that was committed into the file after another program had renamed
    // a file over it: it is not in the database at the path.
    QString writtenAwayText() const;

    // Why SQLite may not reach this database or a file beside it (reach.h); empty where it may.
    QString refusal() const;

    // Columns of a table in their order; empty when there is no such table.
    const std::vector<ColumnInfo>& columns(const QString& table);
    QStringList tables();

    // Copies the whole database into a new, empty file (SQLite backup API), in the rollback
    // journal's mode and without a journal file beside it: a copy cut off is useless, so path is a
    // part file that is put in place once the copy is whole.
    void backupTo(const QString& path);
    // Replaces the whole content of this database with source's, in place (SQLite's backup):
    // the connection, and whatever holds it, stay open on the new content.
    void restoreFrom(sqlite3* source);
    // A private copy of the whole database in memory, read in one read transaction: what the
    // last commit left. A writer that holds the file is waited for as by any statement;
    // changes not yet committed are not in the copy, and nothing is written to the file.
    std::shared_ptr<Connection> copyToMemory();

    // Statements are prepared once per text and kept; this many at most.
    static constexpr size_t kStatementCacheSize = 128;

    // For the recordset layer.
    sqlite3* handle() const { return db_; }
    // A prepared statement of sql, to be released; raises as fail(sql).
    sqlite3_stmt* acquire(const QString& sql);
    // The same, but nullptr when sql cannot be prepared.
    sqlite3_stmt* tryAcquire(const QString& sql);
    void release(sqlite3_stmt* stmt);
    // Raises SQLite's error of the last call, context (the statement) added in brackets. A
    // table or column of the statement that the database lacks ends the running command
    // (vb::command) with an error naming it. A write that failed on the disk leaves the file
    // as it was before the transaction, or the message says that it could not be rolled back.
    [[noreturn]] void fail(const QString& context);
    void bind(sqlite3_stmt* stmt, const std::vector<vb::Variant>& params);
    void requireOpen() const;

private:
    explicit Connection(QString path);
    void clearCache();
    void exec(const QString& sql); // a script, also after the command ended
    [[noreturn]] void raiseError(int rc, QString message);
    // What SQLite's message of a failed statement says the database lacks, in words naming
    // it (a column with its table); empty when it failed for another reason.
    QString missingFromSchema(const QString& message, const QString& sql);
    // Ends the running command with that, when the statement failed for it.
    void endIfMissing(const QString& message, const QString& sql);
    // Plays back a journal that a failed write left hot; empty when none is left, else why.
    QString playBackJournal();

    QString path_;
    sqlite3* db_ = nullptr;
    int depth_ = 0;
    struct CacheEntry {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
        uint64_t lastUse = 0;
    };
    std::map<QString, CacheEntry> cache_;
    uint64_t useCounter_ = 0;
    std::map<QString, std::vector<ColumnInfo>> columns_;
};

// Begins a transaction and rolls it back unless committed; safe to nest.
class Transaction {
public:
    explicit Transaction(Connection& c, Begin how = Begin::Deferred) : c_(c) { c_.begin(how); }
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& c_;
    bool done_ = false;
};

} // namespace db
