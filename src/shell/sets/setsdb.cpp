#include "shell/sets/setsdb.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/runtime.h"

namespace shell::sets {

namespace {

bool flag(const vb::Variant& v)
{
    return !v.isNull() && !v.isEmpty() && vb::CBool(v);
}

E1Row e1Row(const db::Recordset& rs)
{
    E1Row r;
    r.id = vb::CLng(rs.value(QStringLiteral("ID")));
    r.ken = vb::textOf(rs.value(QStringLiteral("KEN")));
    r.kom = vb::textOf(rs.value(QStringLiteral("KOM")));
    r.akt = flag(rs.value(QStringLiteral("AKT")));
    return r;
}

std::vector<E1Row> e1Rows(db::Connection& c, const QString& sql)
{
    std::vector<E1Row> rows;
    auto rs = c.openRecordset(sql);
    if (!rs->eof()) {
        rs->MoveFirst();
        while (!rs->eof()) {
            rows.push_back(e1Row(*rs));
            rs->MoveNext();
        }
    }
    rs->close();
    return rows;
}

QString bracketed(const QString& table)
{
    return QLatin1Char('[') + table + QLatin1Char(']');
}

} // namespace

const QStringList kSetTables = {
    QStringLiteral("E1"),   QStringLiteral("E2"),   QStringLiteral("E2_1"), QStringLiteral("E2_2"),
    QStringLiteral("E2_3"), QStringLiteral("E3"),   QStringLiteral("E4"),   QStringLiteral("A1"),
    QStringLiteral("A2_1"), QStringLiteral("A2_2"), QStringLiteral("A2_3"), QStringLiteral("A3"),
    QStringLiteral("G0"),
};

const QStringList COPYTABLES = {
    QStringLiteral("E1"),   QStringLiteral("E2"),   QStringLiteral("E2_1"), QStringLiteral("E2_2"),
    QStringLiteral("E2_3"), QStringLiteral("E3"),   QStringLiteral("E4"),   QStringLiteral("A1"),
    QStringLiteral("A2_1"), QStringLiteral("A2_2"), QStringLiteral("A2_3"), QStringLiteral("A3"),
    QStringLiteral("G0"),   QStringLiteral("G1"),   QStringLiteral("G2_1"), QStringLiteral("G2_2"),
    QStringLiteral("G3"),
};

std::vector<E1Row> selectableSets(db::Connection& c)
{
    return e1Rows(c, QStringLiteral("SELECT * FROM [E1] WHERE ID>0 ORDER BY [KEN]"));
}

void storeActive(db::Connection& c, const std::vector<std::pair<int32_t, bool>>& states)
{
    db::Transaction tx(c);
    for (const auto& [id, active] : states)
        c.execute(QStringLiteral("UPDATE [E1] SET [AKT]=?1 WHERE [ID]=?2 AND [ID]>0"),
                  {vb::Variant(active), vb::Variant(id)});
    tx.commit();
}

std::vector<E1Row> activeSets(db::Connection& c)
{
    return e1Rows(c, QStringLiteral("SELECT * FROM [E1] WHERE [AKT]=true AND [ID]>0"));
}

void deleteSet(db::Connection& c, int32_t id)
{
    db::Transaction tx(c);
    for (const QString& t : kSetTables)
        c.execute(QStringLiteral("DELETE FROM ") + bracketed(t) + QStringLiteral(" WHERE [ID]=?1"),
                  {vb::Variant(id)});
    tx.commit();
}

std::vector<ListEntry> listSets(db::Connection& c)
{
    std::vector<ListEntry> out;
    auto rs = c.openRecordset(QStringLiteral("SELECT * FROM [E1] WHERE [KEN]<>'M' ORDER BY [KEN]"));
    if (!rs->eof()) {
        rs->MoveFirst();
        while (!rs->eof()) {
            // By position: ID, KEN, KOM.
            ListEntry e;
            e.id = vb::CLng(rs->value(0));
            e.ken = vb::textOf(rs->value(1));
            e.text = e.ken + QStringLiteral(" (") + vb::textOf(rs->value(2)) + QLatin1Char(')');
            out.push_back(std::move(e));
            rs->MoveNext();
        }
    }
    rs->close();
    return out;
}

std::optional<E1Row> readSet(db::Connection& c, int32_t id)
{
    auto rs = c.openRecordset(QStringLiteral("SELECT * FROM [E1] WHERE [ID]=?1"), {vb::Variant(id)});
    std::optional<E1Row> r;
    if (!rs->eof()) {
        rs->MoveFirst();
        E1Row row;
        row.id = vb::CLng(rs->value(0));
        row.ken = vb::textOf(rs->value(1));
        row.kom = vb::textOf(rs->value(2));
        r = row;
    }
    rs->close();
    return r;
}

bool kenExists(db::Connection& c, const QString& ken)
{
    auto rs = c.openRecordset(QStringLiteral("SELECT * FROM [E1] WHERE [KEN]=?1"), {vb::Variant(ken)});
    const bool found = !rs->eof();
    rs->close();
    return found;
}

int32_t nextSetId(db::Connection& c)
{
    auto rs = c.openRecordset(QStringLiteral("SELECT * FROM [E1] ORDER BY [ID]"));
    int32_t next = 1;
    if (!rs->eof()) {
        rs->MoveLast();
        const vb::Variant last = rs->value(0);
        if (!last.isNull() && !last.isEmpty())
            next = vb::checkedLong(static_cast<long long>(vb::CLng(last)) + 1);
    }
    rs->close();
    return next;
}

namespace {

// A set's rows in one table, with the columns' names as that database spells them.
struct TableRows {
    QString table;
    QStringList columns;
    std::vector<std::vector<vb::Variant>> rows;
};

TableRows readRows(db::Connection& c, const QString& table, int32_t id)
{
    TableRows out{table, {}, {}};
    auto rs = c.openRecordset(QStringLiteral("SELECT * FROM ") + bracketed(table) + QStringLiteral(" WHERE [ID]=?1"),
                              {vb::Variant(id)});
    const int cols = rs->fieldCount();
    for (int j = 0; j < cols; ++j)
        out.columns << rs->fieldName(j);
    if (!rs->eof()) {
        rs->MoveFirst();
        while (!rs->eof()) {
            std::vector<vb::Variant> row(static_cast<size_t>(cols));
            for (int j = 0; j < cols; ++j)
                row[static_cast<size_t>(j)] = rs->value(j);
            out.rows.push_back(std::move(row));
            rs->MoveNext();
        }
    }
    rs->close();
    return out;
}

// Where each of from's columns stands in to, by name as SQL compares names (letter case
// ignored); empty when the two do not hold the same names.
std::vector<int> columnMap(const QStringList& from, const db::Recordset& to)
{
    if (from.size() != to.fieldCount())
        return {};
    std::vector<int> map;
    for (const QString& name : from) {
        const int j = to.fieldIndex(name);
        if (j < 0)
            return {};
        map.push_back(j);
    }
    return map;
}

void writeRows(db::Connection& tgt, const TableRows& in, int32_t newId)
{
    auto out = tgt.openRecordset(QStringLiteral("SELECT * FROM ") + bracketed(in.table)
                                     + QStringLiteral(" WHERE [ID]=?1"),
                                 {vb::Variant(newId)});
    // Another project's table may hold the same columns in another order: a value goes to the
    // column of its name, and a table that has other columns takes nothing.
    const std::vector<int> to = columnMap(in.columns, *out);
    if (to.empty())
        vb::raise(db::err::Database,
                  QStringLiteral("Die Tabelle %1 hat in den beiden Datenbanken verschiedene Spalten.").arg(in.table));
    const int idColumn = out->fieldIndex(QStringLiteral("ID"));
    for (const auto& row : in.rows) {
        out->AddNew();
        for (size_t j = 0; j < row.size(); ++j)
            out->setValue(to[j], to[j] == idColumn ? vb::Variant(newId) : row[j]);
        out->Update();
    }
    out->close();
}

} // namespace

const QStringList kOneRowTables = {QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E4")};

CopyResult copySet(db::Connection& src, int32_t id, db::Connection& tgt, const QStringList& tables)
{
    // The write lock from the start: SQLite refuses at once, without waiting, to turn a read
    // into a write while another program holds the write lock, and the new ID is read first.
    db::Transaction tx(tgt, db::Begin::Immediate);

    // The set as it is at one moment, read after that lock was waited for: another program's
    // deletion between two tables would leave some of them without the set's rows.
    std::vector<TableRows> set;
    {
        db::Transaction read(src);
        for (const QString& t : tables)
            set.push_back(readRows(src, t, id));
        read.commit();
    }

    CopyResult result;
    for (const TableRows& t : set) {
        if (t.table.compare(QLatin1String("E1"), Qt::CaseInsensitive) == 0 && t.rows.empty()) {
            // Deleted, also while this one waited for the lock: nothing left under its ID is copied.
            result.outcome = CopyResult::Outcome::NotInSource;
            return result;
        }
        if (t.rows.size() > 1 && kOneRowTables.contains(t.table, Qt::CaseInsensitive))
            result.crowded << t.table;
    }
    if (!result.crowded.isEmpty()) {
        // Which of its rows would be the set's is not known: copied, both would count.
        result.outcome = CopyResult::Outcome::Damaged;
        return result;
    }

    result.newId = nextSetId(tgt);
    // Rows left under the new ID by an earlier deletion must not mix with the copy.
    for (const QString& t : tables)
        tgt.execute(QStringLiteral("DELETE FROM ") + bracketed(t) + QStringLiteral(" WHERE [ID]=?1"),
                    {vb::Variant(result.newId)});
    for (const TableRows& t : set)
        if (!t.rows.empty())
            writeRows(tgt, t, result.newId);
    tx.commit();
    return result;
}

} // namespace shell::sets
