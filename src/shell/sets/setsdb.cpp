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

std::optional<int32_t> copySet(db::Connection& src, int32_t id, db::Connection& tgt, const QStringList& tables)
{
    // The write lock from the start: SQLite refuses at once, without waiting, to turn a read
    // into a write while another program holds the write lock, and the new ID is read first.
    db::Transaction tx(tgt, db::Begin::Immediate);
    // Another program may have deleted the set while this one waited for the lock: nothing
    // that may be left under its ID is copied then.
    if (!readSet(src, id))
        return std::nullopt;
    const int32_t newId = nextSetId(tgt);
    // Rows left under the new ID by an earlier deletion must not mix with the copy.
    for (const QString& t : tables)
        tgt.execute(QStringLiteral("DELETE FROM ") + bracketed(t) + QStringLiteral(" WHERE [ID]=?1"),
                    {vb::Variant(newId)});

    for (const QString& t : tables) {
        auto in = src.openRecordset(QStringLiteral("SELECT * FROM ") + bracketed(t)
                                        + QStringLiteral(" WHERE [ID]=?1"),
                                    {vb::Variant(id)});
        if (in->eof()) {
            in->close();
            continue;
        }
        std::vector<std::vector<vb::Variant>> buffer;
        const int cols = in->fieldCount();
        in->MoveFirst();
        while (!in->eof()) {
            std::vector<vb::Variant> row(static_cast<size_t>(cols));
            for (int j = 0; j < cols; ++j)
                row[static_cast<size_t>(j)] = in->value(j);
            buffer.push_back(std::move(row));
            in->MoveNext();
        }
        in->close();

        auto out = tgt.openRecordset(QStringLiteral("SELECT * FROM ") + bracketed(t)
                                         + QStringLiteral(" WHERE [ID]=?1"),
                                     {vb::Variant(newId)});
        if (out->fieldCount() != cols)
            vb::raise(db::err::Database,
                      QStringLiteral("Die Tabelle %1 hat in den beiden Datenbanken verschiedene Spalten.")
                          .arg(t));
        for (const auto& row : buffer) {
            out->AddNew();
            out->setValue(0, vb::Variant(newId));
            for (int j = 1; j < cols; ++j)
                out->setValue(j, row[static_cast<size_t>(j)]);
            out->Update();
        }
        out->close();
    }
    tx.commit();
    return newId;
}

} // namespace shell::sets
