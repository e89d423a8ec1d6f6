#include "compute/clsBERECHNEN.h"

#include "platform/db/connection.h"
#include "platform/vb/errorscope.h"
#include "store/clsdaten.h"
#include "store/storedinput.h"
#include "store/wholenumber.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace compute {

namespace {

using store::clsDATEN;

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

// The input of a stored set that passed its check, as the run takes it: only the rows the
// method reads; a Null or a missing row is 0.
InputSet inputOf(const store::StoredInput& s)
{
    InputSet in;
    auto number = [](const store::StoredTable& t, const store::StoredRow* r, const char* column) {
        return store::storedNumber(t.value(r, QString::fromLatin1(column)));
    };
    const store::StoredRow* general = s.E2.rows.empty() ? nullptr : &s.E2.rows.front();
    in.BVERF = int16_t(number(s.E2, general, "BVERF"));
    in.L = number(s.E2, general, "L");
    in.B = number(s.E2, general, "B");
    const int strips = in.plate() ? 2 : 1;
    for (int k = 0; k < strips; ++k) {
        const store::StoredRow* r = s.E2_1.row(k);
        in.IT[k] = int16_t(number(s.E2_1, r, "IT"));
        in.EI[k] = number(s.E2_1, r, "EI");
    }
    for (int c = 0; c < (in.plate() ? 4 : 2); ++c) {
        const store::StoredRow* r = s.E2_2.row(c);
        in.KM[c] = number(s.E2_2, r, "KM");
        in.P[c] = number(s.E2_2, r, "P");
    }
    // A beam's edge loads are those of the row K = 0, like the x strip's.
    for (int k = 0; k < strips; ++k) {
        const store::StoredRow* r = s.E2_3.row(k);
        in.edge[k] = {number(s.E2_3, r, "Q0"), number(s.E2_3, r, "M0"), number(s.E2_3, r, "QN"),
                      number(s.E2_3, r, "MN")};
    }
    // Running numbers from 0 up to the highest; one without a row is no load.
    int64_t last = -1;
    for (const store::StoredRow& r : s.E3.rows)
        last = std::max(last, store::wholeNumber(r.key).value_or(-1));
    in.loads.assign(size_t(last + 1), InputSet::Load{});
    for (const store::StoredRow& r : s.E3.rows) {
        InputSet::Load& l = in.loads[size_t(*store::wholeNumber(r.key))];
        l = {number(s.E3, &r, "P"), number(s.E3, &r, "X"), number(s.E3, &r, "Y"), number(s.E3, &r, "MX"),
             number(s.E3, &r, "MY")};
    }
    return in;
}

} // namespace

bool readInput(const store::Session& session, InputSet& in, Feedback* feedback)
{
    BoxesOnly boxesOnly;
    Feedback& fb = feedback ? *feedback : boxesOnly;
    in = InputSet{};
    vb::Handle<clsDATEN> e2;
    try {
        e2 = accessor(session, "E2");
    } catch (const vb::RtError& e) {
        runErrorScope(fb).show(e);
        return false;
    }
    // Without a working copy, or on an active set whose number is unsound, the accessor has
    // reported it; there is no input set to read.
    if (!e2->connection() || e2->lastError())
        return false;
    // The whole set, then its check, before anything is computed: a value that could not be
    // read, or one the input form would not save, is not computed as something else. Its box
    // ends the reading whichever answer it gets.
    std::optional<store::StoredInput> stored;
    runErrorScope(fb).run([&] {
        store::StoredInput s = store::readStoredInput(*e2->connection(), e2->ESPIDW());
        if (const std::optional<store::InputField> f = store::checkStoredInput(s))
            throw store::refusal(*f);
        stored = std::move(s);
    });
    if (!stored)
        return false;
    in = inputOf(*stored);
    if (noBedding(in)) {
        reportNoBedding(fb);
        return false;
    }
    return true;
}

clsBERECHNEN::clsBERECHNEN(const store::Session& session, Feedback* feedback)
    : session_(session), feedback_(feedback)
{
}

bool clsBERECHNEN::BERECHNUNG(bool newHeader)
{
    BoxesOnly boxesOnly;
    Feedback& fb = feedback_ ? *feedback_ : boxesOnly;
    // The active set, its input and its results are read and written in one transaction that
    // holds the write lock from its start: an input that another program saves meanwhile is
    // either saved before the run reads it or waits for the run to end, so the results stored
    // are those of the input as it is when the run ends. Rolled back when the run fails.
    std::optional<db::Transaction> tx;
    if (session_.cnnX) {
        try {
            tx.emplace(*session_.cnnX, db::Begin::Immediate);
        } catch (const vb::RtError& e) {
            runErrorScope(fb).show(e);
            return false;
        }
    }
    // The result rows go in through prepared statements on the accessors' connection;
    // A1 through its accessor.
    vb::Handle<clsDATEN> a1;
    try {
        if (const int32_t id = newHeader ? session_.activeSet() : 0) {
            session_.cnnX->execute(QStringLiteral("DELETE FROM [A1] WHERE [ID]=?1"), {vb::Variant(id)});
            session_.cnnX->execute(QStringLiteral("INSERT INTO [A1] ([ID],[BONEU]) VALUES (?1,true)"), {vb::Variant(id)});
        }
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

    bool ok = false;
    {
        DatabaseSink sink(*a1);
        try {
            ok = computeRun(input_, sink, &fb);
        } catch (const Unstored&) {
            ok = false;
        }
    }
    if (!ok)
        return false;
    try {
        tx->commit();
    } catch (const vb::RtError& e) {
        // Only the transaction itself can fail here; the run reports its own errors.
        runErrorScope(fb).show(e);
        return false;
    }
    return true;
}

} // namespace compute
