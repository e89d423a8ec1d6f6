/*
 * Runs a SELECT in the constructor, copies its rows into memory and gives the statement back, so
 * that everything afterwards works on rows_ and a position, pos_. Where the SELECT accepts the
 * rowid as an extra first column and its plain columns come from one table, table_ is set and rows
 * can be written back. setValue() and AddNew() gather values in pending_; Update() converts them,
 * writes them by rowid and then brings the snapshot into line. A move writes pending values first,
 * so a write that throws also stops the move. Deleted rows stay in rows_ with a mark, and the
 * moves step over them.
 */
#include "platform/db/recordset.h"
#include "platform/db/storedvalue.h"
#include "platform/vb/runtime.h"

#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace db {

namespace {

// "SELECT a, b FROM t ..." -> "SELECT _rowid_ AS tarno_rowid_, a, b FROM t ...", so that rows
// can be written back. Returns an empty text where that cannot apply.
QString withRowid(const QString& sql)
{
    // This looks at the text alone. A select that passes here but cannot take the rowid is settled
    // by tryAcquire() in the constructor, which then falls back to the text as given.
    int i = 0;
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    if (sql.mid(i, 6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) != 0)
        return QString();
    int j = i + 6;
    // A bracketed name or a star may follow SELECT without a space; a longer word that merely
    // begins with SELECT is turned away.
    if (j >= sql.size() || !(sql[j].isSpace() || sql[j] == QLatin1Char('[') || sql[j] == QLatin1Char('*')))
        return QString();
    const QString rest = sql.mid(j).trimmed();
    // With the rowid in the list no two rows would be equal, and DISTINCT would no longer merge
    // duplicates.
    if (rest.startsWith(QLatin1String("DISTINCT"), Qt::CaseInsensitive))
        return QString();
    // The rowid goes first, so its column number is 0 whatever the list holds: "SELECT * FROM t"
    // becomes "SELECT _rowid_ AS tarno_rowid_, * FROM t".
    return sql.left(j) + QStringLiteral(" _rowid_ AS tarno_rowid_,") + sql.mid(j);
}

} // namespace

Recordset::Recordset(std::shared_ptr<Connection> c, const QString& sql,
                     const std::vector<vb::Variant>& params)
    : conn_(std::move(c))
{
    Connection& cn = conn();
    cn.requireOpen();
    sqlite3_stmt* st = nullptr;
    const QString extended = withRowid(sql);
    if (!extended.isEmpty()) {
        st = cn.tryAcquire(extended);
        hasRowid_ = st != nullptr; // else not a plain one-table select: read only
    }
    if (!st)
        st = cn.acquire(sql);
    try {
        cn.bind(st, params);
        // The added rowid is no field. For "SELECT a, b" the extended statement has three columns,
        // first is 1, and statement column 1 becomes fields_[0].
        const int first = hasRowid_ ? 1 : 0;
        const int n = sqlite3_column_count(st);
        QString table;
        bool oneTable = hasRowid_;
        for (int i = first; i < n; ++i) {
            Field f;
            f.name = QString::fromUtf8(sqlite3_column_name(st, i));
            const char* origin = sqlite3_column_origin_name(st, i);
            const char* tbl = sqlite3_column_table_name(st, i);
            const char* decl = sqlite3_column_decltype(st, i);
            // A computed column has no origin: its column name stays empty, which
            // requireWritable() refuses, and it does not count against the one table.
            if (origin && tbl) {
                f.column = QString::fromUtf8(origin);
                const QString t = QString::fromUtf8(tbl);
                if (table.isEmpty())
                    table = t;
                else if (table.compare(t, Qt::CaseInsensitive) != 0)
                    oneTable = false;
            }
            f.type = columnTypeFromDeclared(decl ? QString::fromUtf8(decl) : QString());
            fields_.push_back(f);
        }
        // Left empty for a select over several tables or without the rowid; an empty table_ is
        // what makes the recordset read only.
        if (oneTable)
            table_ = table;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            Row r;
            if (hasRowid_)
                r.rowid = sqlite3_column_int64(st, 0);
            r.values.reserve(fields_.size());
            for (int i = first; i < n; ++i)
                r.values.push_back(readColumn(st, i, fields_[size_t(i - first)].type));
            rows_.push_back(std::move(r));
        }
        // The loop also ends on an error, so the rows read so far are not taken for the whole
        // result.
        if (rc != SQLITE_DONE)
            cn.fail(sql);
    } catch (...) {
        // The statement goes back on failure as well, before the exception travels on; open_ is
        // still false then.
        cn.release(st);
        throw;
    }
    cn.release(st);
    open_ = true;
    // Without rows, 0 equals the row count, and eof() and bof() are both true.
    pos_ = 0;
    live_ = int(rows_.size());
}

Connection& Recordset::conn() const
{
    return *conn_;
}

vb::Variant Recordset::readColumn(sqlite3_stmt* st, int col, ColumnType t) const
{
    // The storage type is asked before any reading, since SQLite's conversions may leave it
    // undefined.
    const int storage = sqlite3_column_type(st, col);
    if (storage == SQLITE_NULL)
        return vb::Variant::null();
    if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
        const bool isInt = storage == SQLITE_INTEGER;
        const sqlite3_int64 i = sqlite3_column_int64(st, col);
        const double d = sqlite3_column_double(st, col);
        // A whole number column holding a fraction (a foreign tool wrote it) hands it over as
        // stored, as a text it cannot hold: rounded, 2.4 would pass for the 2 it is not.
        const double whole = isInt ? double(i) : d;
        switch (t) {
        case ColumnType::SmallInt:
            // 40000 in a SmallInt column fails the range and is handed over by storedValue() as a
            // Long; a real 3.0 passes both tests and becomes the integer 3.
            if (whole >= -32768 && whole <= 32767 && whole == std::floor(whole))
                return vb::Variant(int16_t(whole));
            break;
        case ColumnType::Integer:
            if (whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max()
                && whole == std::floor(whole))
                return vb::Variant(int32_t(whole));
            break;
        case ColumnType::Single: return vb::Variant(float(isInt ? double(i) : d));
        case ColumnType::Double: return vb::Variant(isInt ? double(i) : d);
        case ColumnType::Boolean: return vb::Variant(isInt ? i != 0 : d != 0.0);
        case ColumnType::Date: return vb::Variant::date(isInt ? double(i) : d);
        // SQLite turns the number into text itself.
        case ColumnType::Text: return textValue(st, col);
        case ColumnType::None:
        case ColumnType::Variant: break;
        }
        return storedValue(st, col);
    }
    // A text column holds text a foreign tool may have written as bytes: read as the text.
    if (t == ColumnType::Text)
        return textValue(st, col);
    vb::Variant raw = storedValue(st, col);
    // From here on the value is a text or a blob in a column that is not Text. A type without a
    // counterpart, given as Empty, takes it as stored; otherwise conversion is tried.
    const vb::VarType to = varTypeOf(t);
    if (to == vb::VarType::Empty)
        return raw;
    try {
        return vb::convert(raw, to);
    } catch (const vb::RtError&) {
        return raw; // text or a blob the column type cannot hold: handed over as stored
    }
}

void Recordset::requireOpen() const
{
    if (!open_)
        vb::raise(err::ClosedObject,
                  QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt nicht zulässig."));
}

void Recordset::requireCurrent() const
{
    requireOpen();
    // The row being added is current although it is not in rows_ yet, so pos_ says nothing about
    // it.
    if (mode_ == Mode::Add)
        return;
    // After Delete() the position is still on the deleted row, so reading it raises until a move
    // leaves it.
    if (pos_ < 0 || pos_ >= int(rows_.size()) || rows_[size_t(pos_)].deleted)
        vb::raise(err::NoCurrentRecord,
                  QStringLiteral("BOF oder EOF ist True, oder der aktuelle Datensatz wurde gelöscht."));
}

void Recordset::requireWritable(int field) const
{
    if (table_.isEmpty() || field < 0 || field >= fieldCount() || fields_[size_t(field)].column.isEmpty())
        vb::raise(err::NotUpdatable,
                  QStringLiteral("Das Feld kann nicht aktualisiert werden."));
}

void Recordset::close()
{
    // Pending values are dropped here, not written, unlike on a move.
    if (open_ && mode_ != Mode::None)
        CancelUpdate();
    open_ = false;
    rows_.clear();
}

bool Recordset::eof() const
{
    requireOpen();
    // The count is asked too because pos_ stays on a deleted row: once the last live row is gone,
    // eof() and bof() are both true without a move.
    return pos_ >= int(rows_.size()) || RecordCount() == 0;
}

bool Recordset::bof() const
{
    requireOpen();
    return pos_ < 0 || RecordCount() == 0;
}

int Recordset::RecordCount() const
{
    requireOpen();
    return live_;
}

void Recordset::MoveFirst()
{
    requireOpen();
    // Update() comes before the search because it may append a row and change pos_.
    if (mode_ != Mode::None)
        Update();
    int p = 0;
    while (p < int(rows_.size()) && rows_[size_t(p)].deleted)
        ++p;
    if (p >= int(rows_.size()))
        vb::raise(err::NoCurrentRecord,
                  QStringLiteral("BOF oder EOF ist True, oder der aktuelle Datensatz wurde gelöscht."));
    pos_ = p;
}

void Recordset::MoveLast()
{
    requireOpen();
    if (mode_ != Mode::None)
        Update();
    // After a pending AddNew() has been written, the new row is the last one, and the position
    // lands on it.
    int p = int(rows_.size()) - 1;
    while (p >= 0 && rows_[size_t(p)].deleted)
        --p;
    if (p < 0)
        vb::raise(err::NoCurrentRecord,
                  QStringLiteral("BOF oder EOF ist True, oder der aktuelle Datensatz wurde gelöscht."));
    pos_ = p;
}

void Recordset::MoveNext()
{
    requireOpen();
    if (mode_ != Mode::None)
        Update();
    // Reaching EOF is allowed, moving on from it is not. With rows 0, 1 and 2 and row 1 deleted,
    // the moves go 0, 2, 3 (EOF), and the next one raises.
    if (pos_ >= int(rows_.size()))
        vb::raise(err::NoCurrentRecord,
                  QStringLiteral("BOF oder EOF ist True, oder der aktuelle Datensatz wurde gelöscht."));
    int p = pos_ + 1;
    while (p < int(rows_.size()) && rows_[size_t(p)].deleted)
        ++p;
    pos_ = p;
}

void Recordset::MovePrevious()
{
    requireOpen();
    if (mode_ != Mode::None)
        Update();
    if (pos_ < 0)
        vb::raise(err::NoCurrentRecord,
                  QStringLiteral("BOF oder EOF ist True, oder der aktuelle Datensatz wurde gelöscht."));
    // At EOF pos_ equals the row count, so one step back starts the search at the last row.
    int p = pos_ - 1;
    while (p >= 0 && rows_[size_t(p)].deleted)
        --p;
    pos_ = p;
}

QString Recordset::fieldName(int i) const
{
    requireOpen();
    if (i < 0 || i >= fieldCount())
        vb::raise(vb::err::Subscript);
    return fields_[size_t(i)].name;
}

ColumnType Recordset::fieldType(int i) const
{
    requireOpen();
    if (i < 0 || i >= fieldCount())
        vb::raise(vb::err::Subscript);
    return fields_[size_t(i)].type;
}

int Recordset::fieldIndex(const QString& name) const
{
    // Case is ignored, and of two fields with the same name the first is found.
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

static int requireField(const Recordset& rs, const QString& name)
{
    const int i = rs.fieldIndex(name);
    if (i < 0)
        vb::raise(err::ItemNotFound, QStringLiteral("Das Objekt ist in der Auflistung nicht vorhanden: ") + name);
    return i;
}

vb::Variant Recordset::value(int i) const
{
    requireCurrent();
    if (i < 0 || i >= fieldCount())
        vb::raise(vb::err::Subscript);
    // The mode is tested first because pending_ is empty outside an edit. A pending value is
    // returned as it was set, before conversion.
    if (mode_ != Mode::None && pending_[size_t(i)])
        return *pending_[size_t(i)];
    // A field of the new row that has not been set has no stored row to fall back on.
    if (mode_ == Mode::Add)
        return vb::Variant::null();
    return rows_[size_t(pos_)].values[size_t(i)];
}

vb::Variant Recordset::value(const QString& name) const
{
    return value(requireField(*this, name));
}

void Recordset::setValue(int i, const vb::Variant& v)
{
    requireCurrent();
    requireWritable(i);
    // The first value set starts the edit; later ones join it, and during AddNew() they go into
    // the new row. Nothing reaches the database before Update() or a move.
    if (mode_ == Mode::None) {
        mode_ = Mode::Edit;
        pending_.assign(fields_.size(), std::nullopt);
    }
    pending_[size_t(i)] = v;
}

void Recordset::setValue(const QString& name, const vb::Variant& v)
{
    setValue(requireField(*this, name), v);
}

void Recordset::AddNew()
{
    requireOpen();
    if (table_.isEmpty())
        vb::raise(err::NotUpdatable, QStringLiteral("Die Datensatzgruppe kann nicht aktualisiert werden."));
    if (mode_ != Mode::None)
        Update();
    // pos_ stays where it was, so CancelUpdate() returns to the former row.
    mode_ = Mode::Add;
    pending_.assign(fields_.size(), std::nullopt);
}

void Recordset::CancelUpdate()
{
    mode_ = Mode::None;
    pending_.clear();
}

void Recordset::Update()
{
    requireOpen();
    if (mode_ == Mode::None)
        return;
    Connection& cn = conn();
    const std::vector<ColumnInfo>& cols = cn.columns(table_);
    // The table's own column type decides the conversion; the type seen by the select serves where
    // the column is not found.
    auto typeOf = [&](const Field& f) {
        for (const ColumnInfo& c : cols)
            if (c.name.compare(f.column, Qt::CaseInsensitive) == 0)
                return c.type;
        return f.type;
    };
    // Convert first: a value the column cannot take fails before anything is written.
    std::vector<vb::Variant> params;
    QStringList names;
    // params[k] belongs to fields_[which[k]]. With a and c set out of a, b, c, which is {0, 2} and
    // the SQL names two columns with two marks.
    std::vector<size_t> which;
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (!pending_[i])
            continue;
        params.push_back(coerceForColumn(*pending_[i], typeOf(fields_[i])));
        names << quoteIdentifier(fields_[i].column);
        which.push_back(i);
    }
    const QString t = quoteIdentifier(table_);
    if (mode_ == Mode::Add) {
        QString sql;
        // AddNew() without any value still adds a row; SQL has no empty column list, hence DEFAULT
        // VALUES.
        if (names.isEmpty()) {
            sql = QStringLiteral("INSERT INTO ") + t + QStringLiteral(" DEFAULT VALUES");
        } else {
            QStringList marks;
            for (qsizetype k = 0; k < names.size(); ++k)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (") + names.join(QLatin1Char(','))
                  + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        cn.execute(sql, params);
        Row r;
        // Read straight after the INSERT, before another insert on this connection can change it.
        r.rowid = cn.lastInsertRowid();
        // The row is built from the converted values and not read back; fields not set are held as
        // Null.
        r.values.assign(fields_.size(), vb::Variant::null());
        for (size_t k = 0; k < which.size(); ++k)
            r.values[which[k]] = params[k];
        rows_.push_back(std::move(r));
        ++live_;
        pos_ = int(rows_.size()) - 1;
    } else {
        if (!names.isEmpty()) {
            QStringList sets;
            for (const QString& n : names)
                sets << n + QStringLiteral("=?");
            // The rowid comes last, to match the mark in WHERE behind those of SET. The loop below
            // runs over which, so it does not take the rowid for a field.
            params.push_back(vb::Variant(double(rows_[size_t(pos_)].rowid)));
            cn.execute(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") + sets.join(QLatin1Char(','))
                           + QStringLiteral(" WHERE _rowid_=?"),
                       params);
            for (size_t k = 0; k < which.size(); ++k)
                rows_[size_t(pos_)].values[which[k]] = params[k];
        }
    }
    // Reached when nothing above threw. After a failed write the values stay pending, to be
    // corrected and written again or cancelled.
    mode_ = Mode::None;
    pending_.clear();
}

void Recordset::Delete()
{
    requireCurrent();
    // A row being added is in no table yet, so deleting it means dropping it.
    if (mode_ == Mode::Add) {
        CancelUpdate();
        return;
    }
    if (table_.isEmpty())
        vb::raise(err::NotUpdatable, QStringLiteral("Die Datensatzgruppe kann nicht aktualisiert werden."));
    CancelUpdate();
    conn().execute(QStringLiteral("DELETE FROM ") + quoteIdentifier(table_) + QStringLiteral(" WHERE _rowid_=?"),
                   {vb::Variant(double(rows_[size_t(pos_)].rowid))});
    // Marked after the statement has run, so a failed DELETE leaves the snapshot as it was. The
    // row is not erased, which keeps pos_ and the other rows' indexes valid; requireCurrent()
    // keeps it from being counted off twice.
    rows_[size_t(pos_)].deleted = true;
    --live_;
}

int64_t Recordset::currentRowid() const
{
    requireCurrent();
    return rows_[size_t(pos_)].rowid;
}

} // namespace db
