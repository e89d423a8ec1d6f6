#include "platform/db/connection.h"
#include "platform/db/reach.h"
#include "platform/db/recordset.h"
#include "platform/db/safeopen.h"
#include "platform/vb/command.h"
#include "platform/vb/files.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

#include <algorithm>

namespace db {

QString quoteIdentifier(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

namespace {

bool startsWithWord(const QString& sql, const char* word)
{
    return sql.trimmed().startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

// A database that another program holds locked stays locked for the rest of the command:
// the lock was waited out once (the busy time), and the command ends with that cause.
[[noreturn]] void raiseFor(int rc, const QString& message)
{
    // SQLite's own text would speak of a write the caller never asked for.
    if (rc == SQLITE_READONLY_ROLLBACK)
        vb::raise(err::Database, QStringLiteral("a write that was broken off left its journal beside the database; "
                                                "it must be rolled back first, which needs write access"));
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        vb::command::end(vb::RtError(err::Database, message).reaching(vb::Reach::Command));
    vb::raise(err::Database, message);
}

// Copies every page of from into to through the backup interface: SQLITE_DONE, or the
// error code (to's message says more when the copy could not start).
int copyAll(sqlite3* from, sqlite3* to)
{
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    if (!b)
        return sqlite3_extended_errcode(to);
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    return rc;
}

} // namespace

ColumnType columnTypeFromDeclared(const QString& declared)
{
    const QString d = declared.trimmed().toUpper();
    if (d.isEmpty())
        return ColumnType::None;
    if (d == QLatin1String("SMALLINT"))
        return ColumnType::SmallInt;
    if (d == QLatin1String("INTEGER") || d == QLatin1String("INT") || d == QLatin1String("LONG"))
        return ColumnType::Integer;
    if (d == QLatin1String("REAL") || d == QLatin1String("SINGLE") || d == QLatin1String("FLOAT"))
        return ColumnType::Single;
    if (d == QLatin1String("DOUBLE") || d == QLatin1String("DOUBLE PRECISION"))
        return ColumnType::Double;
    if (d == QLatin1String("BOOLEAN") || d == QLatin1String("BIT"))
        return ColumnType::Boolean;
    if (d == QLatin1String("TEXT") || d.startsWith(QLatin1String("VARCHAR")) || d.startsWith(QLatin1String("CHAR")))
        return ColumnType::Text;
    if (d == QLatin1String("VARIANT"))
        return ColumnType::Variant;
    if (d == QLatin1String("DATE") || d == QLatin1String("DATETIME"))
        return ColumnType::Date;
    return ColumnType::None;
}

vb::VarType varTypeOf(ColumnType t)
{
    switch (t) {
    case ColumnType::SmallInt: return vb::VarType::Integer;
    case ColumnType::Integer: return vb::VarType::Long;
    case ColumnType::Single: return vb::VarType::Single;
    case ColumnType::Double: return vb::VarType::Double;
    case ColumnType::Boolean: return vb::VarType::Boolean;
    case ColumnType::Text: return vb::VarType::String;
    case ColumnType::Date: return vb::VarType::Date;
    case ColumnType::None:
    case ColumnType::Variant: break;
    }
    return vb::VarType::Empty;
}

vb::Variant coerceForColumn(const vb::Variant& v, ColumnType t)
{
    if (v.isNull() || v.isEmpty())
        return vb::Variant::null();
    const vb::VarType to = varTypeOf(t);
    if (to == vb::VarType::Empty || v.type() == to)
        return v;
    return vb::convert(v, to);
}

// --- Connection -------------------------------------------------------------------------

Connection::Connection(QString path) : path_(std::move(path)) {}

Connection::~Connection()
{
    close();
}

std::shared_ptr<Connection> Connection::open(const QString& path, Mode mode)
{
    std::shared_ptr<Connection> c(new Connection(path));
    int flags = SQLITE_OPEN_FULLMUTEX;
    switch (mode) {
    case Mode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case Mode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case Mode::Create: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    }
    if (mode != Mode::Create && !QFileInfo(path).isFile())
        vb::raise(err::Database, vb::fileFailure(vb::err::FileNotFound, path));
    vb::command::raiseIfEnded();
    sqlite3* db = nullptr;
    const int rc = openSafely(path.toUtf8().constData(), &db, flags);
    if (rc != SQLITE_OK) {
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close_v2(db);
        if (const QString why = refusalFor(path); !why.isEmpty())
            vb::raise(err::Database, why);
        raiseFor(rc, msg + QStringLiteral(": ") + path);
    }
    c->db_ = db;
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A file that is no database fails here rather than at the first statement.
    c->executeScript(QStringLiteral("PRAGMA schema_version;"));
    return c;
}

std::shared_ptr<Connection> Connection::memory()
{
    return open(QStringLiteral(":memory:"), Mode::Create);
}

void Connection::close()
{
    if (!db_)
        return;
    clearCache();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    depth_ = 0;
    columns_.clear();
}

void Connection::clearCache()
{
    for (auto& [sql, e] : cache_)
        sqlite3_finalize(e.stmt);
    cache_.clear();
}

void Connection::requireOpen() const
{
    if (!db_)
        vb::raise(err::ClosedObject,
                  QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt nicht zulässig."));
}

void Connection::endIfMissing(const QString& message, const QString& sql)
{
    // A table or column that is not there fails every statement on it: the command ends
    // with one message naming it, not one per value it would have read.
    const QString missing = missingFromSchema(message, sql);
    if (!missing.isEmpty())
        vb::command::end(vb::RtError(err::Database, missing).reaching(vb::Reach::Command));
}

void Connection::fail(const QString& context)
{
    if (db_)
        endIfMissing(QString::fromUtf8(sqlite3_errmsg(db_)), context);
    QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("no connection");
    if (!context.isEmpty())
        msg += QStringLiteral(" (") + context + QLatin1Char(')');
    if (!db_)
        raiseFor(SQLITE_ERROR, msg);
    raiseError(sqlite3_extended_errcode(db_), msg);
}

void Connection::raiseError(int rc, QString message)
{
    const int primary = rc & 0xff;
    // What SQLite may not reach (a folder no longer the run's own, a file another user put
    // beside the database) is kept from it: the refusal says why.
    if (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_READONLY)
        if (const QString why = refusal(); !why.isEmpty())
            vb::raise(err::Database, why);
    // SQLite's own words ("attempt to write a readonly database") would name no cause.
    if (primary == SQLITE_READONLY && replacedOnDisk())
        vb::raise(err::Database, replacedText());
    const bool onDisk = primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_NOMEM;
    // SQLite gave the transaction up (a full disk, an I/O error); its journal may still be
    // beside the file, the file half written.
    if (sqlite3_get_autocommit(db_) && (onDisk || depth_ > 0)) {
        const QString left = playBackJournal();
        if (!left.isEmpty())
            message += QStringLiteral("; ") + left;
    }
    raiseFor(rc, message);
}

bool Connection::replacedOnDisk() const
{
    int moved = 0;
    const char* file = db_ ? sqlite3_db_filename(db_, "main") : nullptr;
    return file && *file && sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK
        && moved != 0;
}

QString Connection::refusal() const
{
    // SQLite names the files beside the database after the name it resolved at the open.
    const char* file = db_ ? sqlite3_db_filename(db_, "main") : nullptr;
    if (file && *file)
        if (QString why = refusalFor(QString::fromUtf8(file)); !why.isEmpty())
            return why;
    return refusalFor(path_);
}

QString Connection::replacedText() const
{
    // Replaced with its folder: the words of the folder, not of another save.
    if (const QString why = refusal(); !why.isEmpty())
        return why;
    return vb::messageLanguage() == 1
               ? QStringLiteral("The database was replaced by another save since it was opened; nothing was written. "
                                "Please do it again: ")
                     + path_
               : QStringLiteral("Die Datenbank wurde seit dem Öffnen durch eine andere Speicherung ersetzt; es wurde "
                                "nichts geschrieben. Bitte den Vorgang wiederholen: ")
                     + path_;
}

QString Connection::writtenAwayText() const
{
    return vb::messageLanguage() == 1
               ? QStringLiteral("The database was replaced by another program while it was being written; what was "
                                "written went into the replaced file and is not in the database at this path. Please "
                                "do it again: ")
                     + path_
               : QStringLiteral("Die Datenbank wurde während des Schreibens durch ein anderes Programm ersetzt; das "
                                "Geschriebene ging in die ersetzte Datei und ist nicht in der Datenbank unter diesem "
                                "Pfad. Bitte den Vorgang wiederholen: ")
                     + path_;
}

QString Connection::playBackJournal()
{
    if (sqlite3_db_readonly(db_, "main") != 0)
        return QString(); // it never wrote, so any journal is another program's
    const char* file = sqlite3_db_filename(db_, "main");
    if (!file || !*file)
        return QString(); // in memory
    if (!QFileInfo::exists(QString::fromUtf8(sqlite3_filename_journal(file))))
        return QString();
    // After a failed write SQLite leaves the journal to the next read, which finds it hot and
    // plays it back (the file truncated to its old size); read now, while we may still write,
    // rather than leave it to whichever program opens the file next.
    char* msg = nullptr;
    const int rc = sqlite3_exec(db_, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, &msg);
    if (rc == SQLITE_OK)
        return QString();
    const QString m = QString::fromUtf8(msg ? msg : sqlite3_errstr(rc));
    sqlite3_free(msg);
    return QStringLiteral("the write could not be rolled back (%1): its journal stays beside the database, "
                          "and the next program that opens it for writing rolls it back")
        .arg(m);
}

sqlite3_stmt* Connection::acquire(const QString& sql)
{
    sqlite3_stmt* stmt = tryAcquire(sql);
    if (!stmt)
        fail(sql);
    return stmt;
}

sqlite3_stmt* Connection::tryAcquire(const QString& sql)
{
    requireOpen();
    vb::command::raiseIfEnded();
    auto it = cache_.find(sql);
    if (it != cache_.end() && !it->second.inUse) {
        it->second.inUse = true;
        it->second.lastUse = ++useCounter_;
        return it->second.stmt;
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK)
        return nullptr;
    if (!stmt) // only blanks or a comment
        vb::raise(err::Database, QStringLiteral("leere Anweisung"));
    if (it != cache_.end())
        return stmt; // the cached one is busy (nested use): a private one, finalized on release
    if (cache_.size() >= kStatementCacheSize) {
        auto victim = cache_.end();
        for (auto c = cache_.begin(); c != cache_.end(); ++c)
            if (!c->second.inUse && (victim == cache_.end() || c->second.lastUse < victim->second.lastUse))
                victim = c;
        if (victim != cache_.end()) {
            sqlite3_finalize(victim->second.stmt);
            cache_.erase(victim);
        }
    }
    cache_[sql] = CacheEntry{stmt, true, ++useCounter_};
    return stmt;
}

QString Connection::missingFromSchema(const QString& message, const QString& sql)
{
    static const QRegularExpression noTable(QStringLiteral("^no such table: (?:main\\.)?(.+)$"));
    static const QRegularExpression noColumnIn(QStringLiteral("^table (?:main\\.)?(.+) has no column named (.+)$"));
    static const QRegularExpression noColumn(QStringLiteral("^no such column: (?:.+\\.)?(.+)$"));
    if (const QRegularExpressionMatch m = noTable.match(message); m.hasMatch())
        return QStringLiteral("Die Tabelle %1 fehlt in der Datenbank").arg(m.captured(1));
    if (const QRegularExpressionMatch m = noColumnIn.match(message); m.hasMatch())
        return QStringLiteral("Die Spalte %1 fehlt in der Tabelle %2").arg(m.captured(2), m.captured(1));
    const QRegularExpressionMatch m = noColumn.match(message);
    if (!m.hasMatch())
        return QString();
    const QString column = m.captured(1);
    // The statement's table that lacks it: our statements name their tables after FROM,
    // INTO, UPDATE or JOIN, in brackets, in double quotes or bare.
    static const QRegularExpression named(
        QStringLiteral("\\b(?:FROM|INTO|UPDATE|JOIN)\\s+(?:\\[([^\\]]+)\\]|\"((?:[^\"]|\"\")+)\"|(\\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = named.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch t = it.next();
        const QString table = !t.captured(1).isEmpty()   ? t.captured(1)
                              : !t.captured(2).isEmpty() ? t.captured(2).replace(QStringLiteral("\"\""), QStringLiteral("\""))
                                                         : t.captured(3);
        columns_.erase(table.toUpper()); // as the table is now, not as first read
        const std::vector<ColumnInfo>& cols = columns(table);
        if (!cols.empty() && std::none_of(cols.begin(), cols.end(), [&](const ColumnInfo& c) {
                return c.name.compare(column, Qt::CaseInsensitive) == 0;
            }))
            return QStringLiteral("Die Spalte %1 fehlt in der Tabelle %2").arg(column, table);
    }
    return QStringLiteral("Die Spalte %1 fehlt in der Datenbank").arg(column);
}

void Connection::release(sqlite3_stmt* stmt)
{
    if (!stmt)
        return;
    if (db_) {
        const char* text = sqlite3_sql(stmt);
        auto it = cache_.find(QString::fromUtf8(text ? text : ""));
        if (it != cache_.end() && it->second.stmt == stmt) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            it->second.inUse = false;
            return;
        }
    }
    sqlite3_finalize(stmt);
}

void Connection::bind(sqlite3_stmt* stmt, const std::vector<vb::Variant>& params)
{
    const int n = sqlite3_bind_parameter_count(stmt);
    if (n != int(params.size()))
        vb::raise(err::Database, QStringLiteral("%1 Parameter erwartet, %2 gegeben")
                                     .arg(n).arg(params.size()));
    for (int i = 0; i < n; ++i) {
        const vb::Variant& v = params[size_t(i)];
        int rc = SQLITE_OK;
        switch (v.type()) {
        case vb::VarType::Empty:
        case vb::VarType::Null: rc = sqlite3_bind_null(stmt, i + 1); break;
        case vb::VarType::Boolean: rc = sqlite3_bind_int(stmt, i + 1, v.asBool() ? 1 : 0); break;
        case vb::VarType::Integer: rc = sqlite3_bind_int(stmt, i + 1, v.asInteger()); break;
        case vb::VarType::Long: rc = sqlite3_bind_int64(stmt, i + 1, v.asLong()); break;
        case vb::VarType::Single: rc = sqlite3_bind_double(stmt, i + 1, double(v.asSingle())); break;
        case vb::VarType::Double: rc = sqlite3_bind_double(stmt, i + 1, v.asDouble()); break;
        case vb::VarType::Date: rc = sqlite3_bind_double(stmt, i + 1, v.asDate().days); break;
        case vb::VarType::String: {
            const QByteArray b = v.asString().toUtf8();
            rc = sqlite3_bind_text(stmt, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            fail(QString());
    }
}

int Connection::execute(const QString& sql, const std::vector<vb::Variant>& params)
{
    sqlite3_stmt* stmt = acquire(sql);
    int rc;
    try {
        bind(stmt, params);
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
    } catch (...) {
        release(stmt);
        throw;
    }
    if (rc != SQLITE_DONE) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(db_));
        release(stmt);
        endIfMissing(msg, sql);
        raiseError(rc, msg + QStringLiteral(" (") + sql + QLatin1Char(')'));
    }
    // A write outside a transaction commits itself, and may have waited for another
    // program's readers while that program renamed a file over the path (see commit()).
    const bool committed = sqlite3_stmt_readonly(stmt) == 0 && sqlite3_get_autocommit(db_) != 0;
    release(stmt);
    if (committed && replacedOnDisk())
        vb::raise(err::Database, sqlite3_changes(db_) > 0 ? writtenAwayText() : replacedText());
    if (startsWithWord(sql, "CREATE") || startsWithWord(sql, "DROP") || startsWithWord(sql, "ALTER")) {
        columns_.clear();
        clearCache();
    }
    return sqlite3_changes(db_);
}

void Connection::executeScript(const QString& sql)
{
    requireOpen();
    vb::command::raiseIfEnded();
    exec(sql);
}

void Connection::exec(const QString& sql)
{
    char* msg = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        const QString m = QString::fromUtf8(msg ? msg : "error");
        sqlite3_free(msg);
        raiseError(sqlite3_extended_errcode(db_), m);
    }
    columns_.clear();
}

std::unique_ptr<Recordset> Connection::openRecordset(const QString& sql,
                                                     const std::vector<vb::Variant>& params)
{
    requireOpen();
    return std::make_unique<Recordset>(shared_from_this(), sql, params);
}

void Connection::begin(Begin how)
{
    requireOpen();
    if (depth_ == 0)
        executeScript(how == Begin::Immediate ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    else
        executeScript(QStringLiteral("SAVEPOINT tarno_sp%1").arg(depth_));
    ++depth_;
}

void Connection::commit()
{
    requireOpen();
    if (depth_ == 0)
        vb::raise(err::Database, QStringLiteral("keine Transaktion offen"));
    if (depth_ > 1) {
        executeScript(QStringLiteral("RELEASE tarno_sp%1").arg(depth_ - 1));
        --depth_;
        return;
    }
    // SQLite looks at the path only as a transaction starts its journal: one that wrote
    // before another save renamed a file over it would commit into the unlinked file,
    // lost without a word.
    const bool wrote = sqlite3_txn_state(db_, "main") == SQLITE_TXN_WRITE;
    if (wrote && replacedOnDisk()) {
        rollback();
        vb::raise(err::Database, replacedText());
    }
    executeScript(QStringLiteral("COMMIT"));
    --depth_;
    // The COMMIT waits for other programs' readers to go; one of them may rename a file over
    // the path meanwhile, and the write then went into the file it renamed away.
    if (wrote && replacedOnDisk())
        vb::raise(err::Database, writtenAwayText());
}

void Connection::rollback()
{
    requireOpen();
    if (depth_ == 0)
        vb::raise(err::Database, QStringLiteral("keine Transaktion offen"));
    const int level = --depth_;
    // SQLite gave the transaction up after a failed write: the failure has been raised, and
    // its journal played back if it could be; once more in case it could not.
    if (sqlite3_get_autocommit(db_)) {
        playBackJournal();
        return;
    }
    // Also after the command ended: a rollback only gives locks back.
    if (level == 0)
        exec(QStringLiteral("ROLLBACK"));
    else
        exec(QStringLiteral("ROLLBACK TO tarno_sp%1; RELEASE tarno_sp%1").arg(level));
}

void Connection::setBusyTimeout(int ms)
{
    requireOpen();
    sqlite3_busy_timeout(db_, ms);
}

int64_t Connection::lastInsertRowid() const
{
    requireOpen();
    return sqlite3_last_insert_rowid(db_);
}

const std::vector<ColumnInfo>& Connection::columns(const QString& table)
{
    requireOpen();
    auto it = columns_.find(table.toUpper());
    if (it != columns_.end())
        return it->second;
    std::vector<ColumnInfo> cols;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = ("PRAGMA table_info(" + quoteIdentifier(table) + ")").toUtf8();
    if (sqlite3_prepare_v2(db_, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        fail(QString());
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ColumnInfo ci;
        ci.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
        ci.declared = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
        ci.type = columnTypeFromDeclared(ci.declared);
        cols.push_back(ci);
    }
    sqlite3_finalize(stmt);
    return columns_[table.toUpper()] = std::move(cols);
}

QStringList Connection::tables()
{
    QStringList out;
    auto rs = openRecordset(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
    while (!rs->eof()) {
        out << vb::CStr(rs->value(0));
        rs->MoveNext();
    }
    return out;
}

void Connection::backupTo(const QString& path)
{
    requireOpen();
    vb::command::raiseIfEnded();
    sqlite3* dest = nullptr;
    if (openSafely(path.toUtf8().constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(dest ? sqlite3_errmsg(dest) : "out of memory");
        sqlite3_close_v2(dest);
        vb::raise(err::Database, msg + QStringLiteral(": ") + path);
    }
    // No journal file beside a new file: one cut off is never put in place, so nothing needs
    // it, and a killed copy would leave it behind (defensive mode refuses journal_mode=OFF;
    // MEMORY keeps it in memory). The copy is in the rollback journal's mode whatever this
    // database's is: a WAL mode it carried would have its commits kept beside the file it
    // replaces.
    int rc = sqlite3_exec(dest, "PRAGMA journal_mode=MEMORY", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        rc = copyAll(db_, dest);
        if (rc == SQLITE_DONE)
            rc = sqlite3_exec(dest, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK
                     ? SQLITE_DONE
                     : sqlite3_extended_errcode(dest);
    }
    const QString msg = QString::fromUtf8(sqlite3_errmsg(dest));
    sqlite3_close_v2(dest);
    if (rc == SQLITE_DONE)
        return;
    if (const QString why = refusalFor(path); !why.isEmpty())
        vb::raise(err::Database, why);
    raiseFor(rc, msg + QStringLiteral(": ") + path);
}

void Connection::restoreFrom(sqlite3* source)
{
    requireOpen();
    vb::command::raiseIfEnded();
    columns_.clear(); // the new content's tables answer from here on
    const int rc = copyAll(source, db_);
    if (rc != SQLITE_DONE)
        raiseFor(rc, QString::fromUtf8(sqlite3_errmsg(db_)) + QStringLiteral(" (") + path_ + QLatin1Char(')'));
}

std::shared_ptr<Connection> Connection::copyToMemory()
{
    requireOpen();
    std::shared_ptr<Connection> copy = memory();
    // The read starts here, under the busy time; the backup then copies that one state.
    Transaction read(*this);
    executeScript(QStringLiteral("SELECT COUNT(*) FROM sqlite_master;"));
    const int rc = copyAll(db_, copy->db_);
    if (rc != SQLITE_DONE)
        raiseFor(rc, QString::fromUtf8(sqlite3_errstr(rc)) + QStringLiteral(" (") + path_ + QLatin1Char(')'));
    read.commit();
    return copy;
}

// --- Transaction ------------------------------------------------------------------------

Transaction::~Transaction()
{
    if (!done_ && c_.isOpen() && c_.transactionDepth() > 0) {
        try {
            c_.rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    if (done_)
        return;
    c_.commit();
    done_ = true;
}

} // namespace db
