#include "compute/clsBERECHNEN.h"

#include "platform/db/connection.h"
#include "platform/vb/errorscope.h"
#include "store/clsdaten.h"
#include "store/wholenumber.h"

#include <sqlite3.h>

#include <cmath>
#include <functional>

namespace compute {

namespace {

using store::clsDATEN;
using store::Selection;

vb::Handle<clsDATEN> accessor(const store::Session& session, const char* table)
{
    auto d = std::make_unique<clsDATEN>(session);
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

// Reads the whole input set before anything is computed. The first read that fails ends
// the reading with false, whichever answer its box got: a value that was not read must not
// be computed as 0. A read the accessor reported with its own box raises its error here, so
// that the run's box follows.
class InputReader {
public:
    explicit InputReader(Feedback& feedback) : scope_(runErrorScope(feedback)) {}

    bool read(const clsDATEN& d, const std::function<bool()>& f)
    {
        if (scope_.failed())
            return false;
        scope_.run([&] {
            if (!f())
                throw d.lastError().value_or(vb::RtError(vb::err::InvalidCall));
        });
        return !scope_.failed();
    }
    bool fail(const vb::RtError& e)
    {
        if (!scope_.failed())
            scope_.run([&e] { throw e; });
        return false;
    }
    bool ok() const { return !scope_.failed(); }

private:
    vb::ErrorScope scope_;
};

bool readInputTables(InputSet& in, clsDATEN& e2, clsDATEN& e2_1, clsDATEN& e2_2, clsDATEN& e2_3, clsDATEN& e3,
                     Feedback& feedback)
{
    InputReader r(feedback);
    const QString K = QStringLiteral("K");
    auto byK = [&K](int k) { return Selection(K, vb::Variant(int16_t(k))); };
    auto single = [&r](clsDATEN& d, const char* column, float& v, const Selection& s = {}) {
        return r.read(d, [&] { return d.DTVS(QString::fromLatin1(column), v, s); });
    };
    // The directions, ends and corners that K numbers: a K that is no whole number, or lies
    // outside its table's range, would leave the values of its row unread as 0.
    auto directions = [&](clsDATEN& d, int16_t last) {
        int16_t mini = 0, maxi = 0, count = 0;
        if (!r.read(d, [&] { return d.INDEX(mini, maxi, count, Selection(K)); }))
            return false;
        if (count > 0 && (mini < 0 || maxi > last))
            return r.fail(store::outOfRange(d.ETABELLE(), K, mini < 0 ? mini : maxi, 0, last));
        return true;
    };
    if (!r.read(e2, [&] { return e2.DTVI(QStringLiteral("BVERF"), in.BVERF); }) || !single(e2, "L", in.L)
        || !single(e2, "B", in.B))
        return false;
    if (!directions(e2_1, 1) || !directions(e2_2, 3) || !directions(e2_3, 1))
        return false;
    const bool plate = in.plate();
    const int strips = plate ? 2 : 1;
    const int corners = plate ? 4 : 2;
    for (int k = 0; k < strips; ++k)
        if (!r.read(e2_1, [&] { return e2_1.DTVI(QStringLiteral("IT"), in.IT[k], byK(k)); })
            || !single(e2_1, "EI", in.EI[k], byK(k)))
            return false;
    // The sections the input form lets through: 1 to kMaxSections in x, no more in y than in
    // x. Beyond them the system and a plate's grid grow past any input the form accepts.
    const QString IT = QStringLiteral("IT");
    if (in.IT[0] < 1 || in.IT[0] > kMaxSections)
        return r.fail(store::outOfRange(e2_1.ETABELLE(), IT, in.IT[0], 1, kMaxSections));
    if (plate && (in.IT[1] < 1 || in.IT[1] > in.IT[0]))
        return r.fail(store::outOfRange(e2_1.ETABELLE(), IT, in.IT[1], 1, in.IT[0]));
    for (int c = 0; c < corners; ++c)
        if (!single(e2_2, "KM", in.KM[c], byK(c)) || !single(e2_2, "P", in.P[c], byK(c)))
            return false;
    // A beam's edge loads are those of the row K = 0, like the x strip's.
    for (int k = 0; k < strips; ++k) {
        InputSet::Edge& e = in.edge[k];
        if (!single(e2_3, "Q0", e.Q0, byK(k)) || !single(e2_3, "M0", e.M0, byK(k))
            || !single(e2_3, "QN", e.QN, byK(k)) || !single(e2_3, "MN", e.MN, byK(k)))
            return false;
    }
    int16_t mini = 0, maxi = 0, count = 0;
    const QString I1 = QStringLiteral("I1");
    if (!r.read(e3, [&] { return e3.INDEX(mini, maxi, count, Selection(I1)); }))
        return false;
    if (count == 0)
        return true;
    // Running numbers start at 0: a negative one has no place among the loads.
    if (mini < 0)
        return r.fail(store::outOfRange(e3.ETABELLE(), I1, mini, 0, INT16_MAX));
    in.loads.assign(std::size_t(maxi) + 1, InputSet::Load{});
    for (int n = 0; n <= maxi; ++n) {
        InputSet::Load& l = in.loads[std::size_t(n)];
        const Selection row(I1, vb::Variant(int16_t(n)));
        if (!single(e3, "P", l.P, row) || !single(e3, "X", l.X, row) || !single(e3, "MX", l.MX, row))
            return false;
        if (plate && (!single(e3, "Y", l.Y, row) || !single(e3, "MY", l.MY, row)))
            return false;
    }
    return r.ok();
}

} // namespace

bool readInput(const store::Session& session, InputSet& in, Feedback* feedback)
{
    BoxesOnly boxesOnly;
    Feedback& fb = feedback ? *feedback : boxesOnly;
    vb::Handle<clsDATEN> e2, e2_1, e2_2, e2_3, e3;
    try {
        e2 = accessor(session, "E2");
        e2_1 = accessor(session, "E2_1");
        e2_2 = accessor(session, "E2_2");
        e2_3 = accessor(session, "E2_3");
        e3 = accessor(session, "E3");
    } catch (const vb::RtError& e) {
        runErrorScope(fb).show(e);
        return false;
    }
    // Without a working copy, or on an active set whose number is unsound, the accessor has
    // reported it; there is no input set to read.
    if (!e2->connection() || e2->lastError())
        return false;
    in = InputSet{};
    return readInputTables(in, *e2, *e2_1, *e2_2, *e2_3, *e3, fb);
}

clsBERECHNEN::clsBERECHNEN(const store::Session& session, Feedback* feedback)
    : session_(session), feedback_(feedback)
{
}

bool clsBERECHNEN::BERECHNUNG()
{
    BoxesOnly boxesOnly;
    Feedback& fb = feedback_ ? *feedback_ : boxesOnly;
    // The result rows go in through prepared statements on the accessors' connection;
    // A1 through its accessor.
    vb::Handle<clsDATEN> a1;
    try {
        a1 = accessor(session_, "A1");
    } catch (const vb::RtError& e) {
        runErrorScope(fb).show(e);
        return false;
    }
    // Without a working copy, or with an active set whose number is no whole number, the
    // accessor has already reported it; nothing to compute on (set 0 is not the active one).
    if (!a1->connection() || a1->lastError())
        return false;
    inputRead_ = readInput(session_, input_, &fb);
    if (!inputRead_) {
        // A run left while reading leaves the bar at 0, as the run itself would.
        fb.setProgress(0);
        return false;
    }

    db::Connection& cnn = *a1->connection();
    bool ok = false;
    try {
        db::Transaction tx(cnn);
        {
            DatabaseSink sink(*a1);
            try {
                ok = computeRun(input_, sink, &fb);
            } catch (const Unstored&) {
                ok = false;
            }
        }
        if (ok)
            tx.commit();
    } catch (const vb::RtError& e) {
        // Only the transaction itself can fail here; the run reports its own errors.
        runErrorScope(fb).show(e);
        return false;
    }
    return ok;
}

} // namespace compute
