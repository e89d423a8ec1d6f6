#include "compute/clsBERECHNEN.h"

#include "platform/db/connection.h"
#include "platform/errorscope.h"
#include "store/clsdaten.h"

#include <sqlite3.h>

#include <cmath>

namespace compute {

namespace {

using store::clsDATEN;
using store::Selection;

std::unique_ptr<clsDATEN> accessor(const char* table)
{
    auto d = std::make_unique<clsDATEN>();
    d->setETABELLE(QString::fromLatin1(table));
    return d;
}

// A write the accessor has already reported.
struct Unstored {};

// Writes the result rows of one input set. The run has removed the set's earlier rows,
// so every row is new: one prepared INSERT per table, inside the run's transaction.
class DatabaseSink : public ResultSink {
public:
    explicit DatabaseSink(clsDATEN& a1) : a1_(a1), cnn_(*a1.connection()), id_(a1.ESPIDW())
    {
    }
    ~DatabaseSink() override
    {
        for (sqlite3_stmt* s : {ins2_1_, ins2_2_, ins2_3_, ins3_})
            if (s)
                cnn_.release(s);
    }

    void clearResults() override
    {
        // One statement per table: the accessor's row-by-row delete would take seconds
        // for the million grid rows of a large plate.
        for (const char* table : {"A2_1", "A2_2", "A2_3", "A3"})
            cnn_.execute(QStringLiteral("DELETE FROM [%1] WHERE [ID] = ?").arg(QLatin1String(table)),
                         {vb::Variant(id_)});
    }

    void writeA2_1(int16_t K, int16_t i, const RowA2_1& r) override
    {
        insert(ins2_1_, "INSERT INTO [A2_1] ([ID],[K],[I1],[X],[P],[M],[KM],[F],[S]) VALUES (?,?,?,?,?,?,?,?,?)",
               K, i, {r.X, r.P, r.M, r.KM, r.F, r.S});
    }
    void writeA2_2(int16_t K, int16_t i, const RowA2_2& r) override
    {
        insert(ins2_2_, "INSERT INTO [A2_2] ([ID],[K],[I1],[X],[Q],[M]) VALUES (?,?,?,?,?,?)", K, i,
               {r.X, r.Q, r.M});
    }
    void writeA2_3(int16_t K, int16_t i, const RowA2_3& r) override
    {
        insert(ins2_3_, "INSERT INTO [A2_3] ([ID],[K],[I1],[X],[Q],[M]) VALUES (?,?,?,?,?,?)", K, i,
               {r.X, r.Q, r.M});
    }
    void writeA3(int16_t i, int16_t j, const RowA3& r) override
    {
        insert(ins3_,
               "INSERT INTO [A3] ([ID],[I1],[I2],[X],[Y],[S],[KM],[F],[QX],[QY],[MX],[MY]) "
               "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
               i, j, {r.X, r.Y, r.S, r.KM, r.F, r.QX, r.QY, r.MX, r.MY});
    }
    void writeA1(float SP, float SPS) override
    {
        // The set's A1 row holds the result page's options too: written column by column.
        // The accessor shows its own box when it cannot write.
        if (!a1_.DVTS(QStringLiteral("SP"), SP) || !a1_.DVTS(QStringLiteral("SPS"), SPS))
            throw Unstored();
    }

private:
    void insert(sqlite3_stmt*& stmt, const char* sql, int k1, int k2, std::initializer_list<float> values)
    {
        if (!stmt)
            stmt = cnn_.acquire(QString::fromLatin1(sql));
        sqlite3_bind_int(stmt, 1, id_);
        sqlite3_bind_int(stmt, 2, k1);
        sqlite3_bind_int(stmt, 3, k2);
        int n = 4;
        for (float v : values) {
            if (std::isnan(v))
                sqlite3_bind_null(stmt, n++);
            else
                sqlite3_bind_double(stmt, n++, double(v));
        }
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE)
            cnn_.fail(QString::fromLatin1(sql));
    }

    clsDATEN& a1_;
    db::Connection& cnn_;
    int32_t id_;
    sqlite3_stmt* ins2_1_ = nullptr;
    sqlite3_stmt* ins2_2_ = nullptr;
    sqlite3_stmt* ins2_3_ = nullptr;
    sqlite3_stmt* ins3_ = nullptr;
};

// Reads the input set; false when the user cancelled an error box.
bool readInput(InputSet& in, clsDATEN& e2, clsDATEN& e2_1, clsDATEN& e2_2, clsDATEN& e2_3, clsDATEN& e3)
{
    vb::ErrorScope scope(QStringLiteral("Laufzeit-Fehler:"), QStringLiteral("Auswerten/Neuberechnen"));
    const QString K = QStringLiteral("K");
    auto byK = [&K](int k) { return Selection(K, vb::Variant(int16_t(k))); };
    scope.run({[&] { e2.DTVI(QStringLiteral("BVERF"), in.BVERF); },
               [&] { e2.DTVS(QStringLiteral("L"), in.L); },
               [&] { e2.DTVS(QStringLiteral("B"), in.B); }});
    if (scope.left())
        return false;
    const bool plate = in.plate();
    const int strips = plate ? 2 : 1;
    const int corners = plate ? 4 : 2;
    for (int k = 0; k < strips && !scope.left(); ++k) {
        scope.step([&] { e2_1.DTVI(QStringLiteral("IT"), in.IT[k], byK(k)); });
        scope.step([&] { e2_1.DTVS(QStringLiteral("EI"), in.EI[k], byK(k)); });
    }
    for (int c = 0; c < corners && !scope.left(); ++c) {
        scope.step([&] { e2_2.DTVS(QStringLiteral("KM"), in.KM[c], byK(c)); });
        scope.step([&] { e2_2.DTVS(QStringLiteral("P"), in.P[c], byK(c)); });
    }
    // A beam's edge loads are those of the row K = 0, like the x strip's.
    for (int k = 0; k < strips && !scope.left(); ++k) {
        InputSet::Edge& e = in.edge[k];
        scope.run({[&] { e2_3.DTVS(QStringLiteral("Q0"), e.Q0, byK(k)); },
                   [&] { e2_3.DTVS(QStringLiteral("M0"), e.M0, byK(k)); },
                   [&] { e2_3.DTVS(QStringLiteral("QN"), e.QN, byK(k)); },
                   [&] { e2_3.DTVS(QStringLiteral("MN"), e.MN, byK(k)); }});
    }
    if (scope.left())
        return false;
    int16_t mini = 0, maxi = 0, count = 0;
    const QString I1 = QStringLiteral("I1");
    scope.step([&] { e3.INDEX(mini, maxi, count, Selection(I1)); });
    if (count > 0 && maxi >= 0) {
        in.loads.assign(std::size_t(maxi) + 1, InputSet::Load{});
        for (int n = 0; n <= maxi && !scope.left(); ++n) {
            InputSet::Load& l = in.loads[std::size_t(n)];
            const Selection row(I1, vb::Variant(int16_t(n)));
            scope.step([&] { e3.DTVS(QStringLiteral("P"), l.P, row); });
            scope.step([&] { e3.DTVS(QStringLiteral("X"), l.X, row); });
            scope.step([&] { e3.DTVS(QStringLiteral("MX"), l.MX, row); });
            if (plate) {
                scope.step([&] { e3.DTVS(QStringLiteral("Y"), l.Y, row); });
                scope.step([&] { e3.DTVS(QStringLiteral("MY"), l.MY, row); });
            }
        }
    }
    return !scope.left();
}

} // namespace

clsBERECHNEN::clsBERECHNEN(ProgressSink* progress)
    : progress_(progress)
{
}

bool clsBERECHNEN::BERECHNUNG()
{
    // The result rows go in through prepared statements on the accessors' connection;
    // A1 through its accessor.
    std::unique_ptr<clsDATEN> a1, e2, e2_1, e2_2, e2_3, e3;
    try {
        a1 = accessor("A1");
        e2 = accessor("E2");
        e2_1 = accessor("E2_1");
        e2_2 = accessor("E2_2");
        e2_3 = accessor("E2_3");
        e3 = accessor("E3");
    } catch (const vb::RtError& e) {
        vb::ErrorScope(QStringLiteral("Laufzeit-Fehler:"), QStringLiteral("Auswerten/Neuberechnen")).report(e);
        return false;
    }
    // Without a working copy the accessors have already reported it; nothing to compute on.
    if (!a1->connection())
        return false;
    input_ = InputSet{};
    if (!readInput(input_, *e2, *e2_1, *e2_2, *e2_3, *e3)) {
        // A run left while reading leaves the bar at 0, as the run itself would.
        if (progress_)
            progress_->setValue(0);
        return false;
    }

    db::Connection& cnn = *a1->connection();
    bool ok = false;
    try {
        db::Transaction tx(cnn);
        {
            DatabaseSink sink(*a1);
            try {
                ok = computeRun(input_, sink, progress_);
            } catch (const Unstored&) {
                ok = false;
            }
        }
        if (ok)
            tx.commit();
    } catch (const vb::RtError& e) {
        // Only the transaction itself can fail here; the run reports its own errors.
        vb::ErrorScope(QStringLiteral("Laufzeit-Fehler:"), QStringLiteral("Auswerten/Neuberechnen")).report(e);
        return false;
    }
    return ok;
}

} // namespace compute
