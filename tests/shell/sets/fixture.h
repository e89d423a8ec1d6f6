#pragma once
// Test fixtures of the input-set dialogs: project databases made from the schema, a main
// window stand-in, and a helper that acts on a modal dialog once it is shown.
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/runtime.h"
#include "shell/sets/mainlink.h"
#include "support/dbcount.h"
#include "support/schemafile.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace setstest {

// Creates an empty project database at path (folders included).
inline std::shared_ptr<db::Connection> makeProject(const QString& path)
{
    return testsupport::makeSchemaDatabase(path, QStringLiteral("project"));
}

inline void addE1(db::Connection& c, int id, const vb::Variant& ken, const vb::Variant& kom, bool akt)
{
    c.execute(QStringLiteral("INSERT INTO [E1] ([ID],[KEN],[KOM],[AKT]) VALUES (?1,?2,?3,?4)"),
              {vb::Variant(int32_t(id)), ken, kom, vb::Variant(akt)});
}

const QStringList kAllProjectTables = {
    "E1", "E2", "E2_1", "E2_2", "E2_3", "E3", "E4", "A1", "A2_1", "A2_2", "A2_3", "A3",
    "G0", "G1", "G2_1", "G2_2", "G3", "G4"};

// The rows addRowsEverywhere gives a set in a table: one where a set has one row.
inline size_t rowsPerSet(const QString& table)
{
    return table == QLatin1String("E2") || table == QLatin1String("E4") ? 1 : 2;
}

// Rows in every project table but E1 for the set (rowsPerSet), with values that differ by
// table, row and column (seed keeps two sets apart).
inline void addRowsEverywhere(db::Connection& c, int id, int seed)
{
    for (const QString& t : kAllProjectTables) {
        if (t == QLatin1String("E1"))
            continue;
        const auto cols = c.columns(t);
        for (int row = 0; row < int(rowsPerSet(t)); ++row) {
            QStringList marks;
            std::vector<vb::Variant> values;
            for (size_t j = 0; j < cols.size(); ++j) {
                marks << QStringLiteral("?%1").arg(j + 1);
                const int n = seed * 100 + row * 10 + int(j);
                switch (cols[j].type) {
                case db::ColumnType::Text:
                    values.emplace_back(QStringLiteral("%1-%2").arg(t).arg(n));
                    break;
                case db::ColumnType::Boolean: values.emplace_back(bool((n + row) % 2)); break;
                case db::ColumnType::Single: values.emplace_back(float(n) + 0.25f); break;
                case db::ColumnType::SmallInt: values.emplace_back(int16_t(n % 300)); break;
                default: values.emplace_back(int32_t(n)); break;
                }
            }
            values[0] = vb::Variant(int32_t(id));
            c.execute(QStringLiteral("INSERT INTO [%1] VALUES (%2)").arg(t, marks.join(',')), values);
        }
    }
}

// All rows of a set in a table, without the ID, in index order.
inline std::vector<std::vector<vb::Variant>> rowsOf(db::Connection& c, const QString& table, int id)
{
    std::vector<std::vector<vb::Variant>> out;
    auto rs = c.openRecordset(QStringLiteral("SELECT * FROM [%1] WHERE [ID]=?1 ORDER BY rowid").arg(table),
                              {vb::Variant(int32_t(id))});
    while (!rs->eof()) {
        std::vector<vb::Variant> r;
        for (int j = 1; j < rs->fieldCount(); ++j)
            r.push_back(rs->value(j));
        out.push_back(std::move(r));
        rs->MoveNext();
    }
    return out;
}

using testsupport::count;

// The entries of a list box, top to bottom.
inline QStringList texts(const QListWidget* l)
{
    QStringList s;
    for (int i = 0; i < l->count(); ++i)
        s << l->item(i)->text();
    return s;
}

// Row count of every project table.
inline std::map<QString, int> tableCounts(db::Connection& c)
{
    std::map<QString, int> m;
    for (const QString& t : kAllProjectTables)
        m[t] = count(c, QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(t));
    return m;
}

// KEN -> AKT of E1.
inline std::map<QString, bool> activeFlags(db::Connection& c)
{
    std::map<QString, bool> m;
    auto rs = c.openRecordset(QStringLiteral("SELECT [KEN],[AKT] FROM [E1]"));
    while (!rs->eof()) {
        const vb::Variant k = rs->value(0);
        m[k.isNull() ? QString() : vb::CStr(k)] = vb::CBool(rs->value(1));
        rs->MoveNext();
    }
    return m;
}

// The main window as the dialogs see it.
class FakeMain : public shell::sets::MainLink {
public:
    QString tag_;
    int sprache_ = 3;
    std::shared_ptr<db::Connection> cnn;
    int statusRefreshes = 0;
    bool geaendert = false;
    QString pfad, projektName, xmdb;
    std::vector<bool> menuStates;
    QWidget win;

    FakeMain() { win.resize(1000, 700); }

    QString tag() const override { return tag_; }
    void setTag(const QString& t) override { tag_ = t; }
    int sprache() const override { return sprache_; }
    std::shared_ptr<db::Connection> cnnX() const override { return cnn; }
    void datensatzStatus() override { ++statusRefreshes; }
    void setBoGeaendert(bool c) override { geaendert = c; }
    QString projektsPfad() const override { return pfad; }
    QString projekt() const override { return projektName; }
    QString xmdbPfad() const override { return xmdb; }
    QString menuCaption(const QString& name) const override
    {
        const bool en = sprache_ == 1;
        if (name == QLatin1String("mnuAUSWAHL"))
            return en ? "&Select" : "&Auswahl";
        if (name == QLatin1String("mnuLOESCHEN"))
            return en ? "&Delete" : "&Löschen";
        if (name == QLatin1String("mnuEXPIMP"))
            return "&Export-Import";
        return {};
    }
    void setMainMenusEnabled(bool e) override { menuStates.push_back(e); }
    QWidget* window() override { return &win; }
};

// Runs f on the modal dialog of type T as soon as it is shown (once).
template <class T>
void whenShown(std::function<void(T*)> f, int tries = 0)
{
    QTimer::singleShot(tries == 0 ? 0 : 1, [f, tries] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
            f(d);
            return;
        }
        if (tries < 3000)
            whenShown<T>(f, tries + 1);
    });
}

} // namespace setstest
