// One column of 10,000 rows written and read through the table accessor, on a project
// database file: the array members, and single values one call per row as the computation
// writes its results; writes with each row committed on its own and inside one transaction.
#include "platform/vb/messages.h"
#include "store/clsdaten.h"
#include "store/session.h"
#include "store/yield.h"
#include "store/schema.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Sizes the arrays, the single-value loops and the item counts alike, so that the rates of all
// benchmarks are per row and can be compared.
constexpr int kRows = 10000;

// The session is destroyed before the folder, as it is declared later, but cnn is a second owner
// of the connection. The E1 row with AKT set makes set 1 the active one and is written before any
// accessor is made.
struct Project {
    QTemporaryDir dir;
    std::shared_ptr<db::Connection> cnn;
    Project()
    {
        cnn = store::createDatabase(dir.filePath(QStringLiteral("TARNO.mdb")), store::DatabaseKind::Project);
        cnn->execute(QStringLiteral("INSERT INTO E1 (ID, KEN, AKT) VALUES (1, 'B', 1)"));
        session.cnnX = cnn;
    }
    store::Session session;
};

// Steps of 0.5 are exact in a float: offset 0 gives 0 to 4999.5, offset 1 gives 1 to 5000.5. A new
// offset therefore changes the value of every row.
std::vector<float> values(float offset)
{
    std::vector<float> v(kRows);
    for (int i = 0; i < kRows; ++i)
        v[size_t(i)] = float(i) * 0.5f + offset;
    return v;
}

// Body of both insert benchmarks, which differ only in whether a transaction encloses the array
// write.
void writeArray(benchmark::State& state, bool transaction)
{
    Project p;
    store::clsDATEN d(p.session);
    d.setETABELLE(QStringLiteral("A2_1"));
    float offset = 0;
    for (auto _ : state) {
        // Emptying the table and building the values are not timed; each timed write finds no rows
        // in A2_1.
        state.PauseTiming();
        p.cnn->execute(QStringLiteral("DELETE FROM A2_1"));
        const std::vector<float> v = values(offset++);
        state.ResumeTiming();
        // Stays null without a transaction. Otherwise it lives for one iteration, and its start
        // and commit count towards the time.
        std::unique_ptr<db::Transaction> t;
        if (transaction)
            t = std::make_unique<db::Transaction>(*p.cnn);
        if (!d.DVTSF(QStringLiteral("F"), v, {QStringLiteral("K"), 0}))
            state.SkipWithError("write failed");
        if (t)
            t->commit();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_WriteColumnRowByRow(benchmark::State& state) { writeArray(state, false); }
void BM_WriteColumnInTransaction(benchmark::State& state) { writeArray(state, true); }

void BM_UpdateColumnInTransaction(benchmark::State& state)
{
    Project p;
    store::clsDATEN d(p.session);
    d.setETABELLE(QStringLiteral("A2_1"));
    // Fills the table once, untimed. It is not emptied afterwards, so the timed writes meet rows
    // that are already there.
    d.DVTSF(QStringLiteral("F"), values(0), {QStringLiteral("K"), 0});
    // Starts at 1 because the rows already hold the values of offset 0; the first timed round thus
    // changes them too.
    float offset = 1;
    for (auto _ : state) {
        // Unlike in writeArray, building the values is part of the measured time here.
        const std::vector<float> v = values(offset++);
        db::Transaction t(*p.cnn);
        if (!d.DVTSF(QStringLiteral("F"), v, {QStringLiteral("K"), 0}))
            state.SkipWithError("write failed");
        t.commit();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ReadColumn(benchmark::State& state)
{
    Project p;
    store::clsDATEN d(p.session);
    d.setETABELLE(QStringLiteral("A2_1"));
    {
        // The block ends the transaction before the reads begin.
        db::Transaction t(*p.cnn);
        d.DVTSF(QStringLiteral("F"), values(0), {QStringLiteral("K"), 0});
        t.commit();
    }
    // Allocated once and overwritten by each read, so its allocation is not timed.
    std::vector<float> out(kRows);
    for (auto _ : state) {
        if (!d.DTVSF(QStringLiteral("F"), out, {QStringLiteral("K"), 0}))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The computation's pattern: one DVTS per value, each row named by K and I1.
void BM_WriteSingleValuesInTransaction(benchmark::State& state)
{
    Project p;
    store::clsDATEN d(p.session);
    d.setETABELLE(QStringLiteral("A2_1"));
    float offset = 0;
    for (auto _ : state) {
        // One transaction spans all 10,000 calls, so the result shows the cost per call rather
        // than that of a commit per row.
        db::Transaction t(*p.cnn);
        for (int i = 0; i < kRows; ++i)
            if (!d.DVTS(QStringLiteral("F"), float(i) + offset, {QStringLiteral("K"), 0, QStringLiteral("I1"), i}))
                state.SkipWithError("write failed");
        t.commit();
        // Would give a second round new values; with the single iteration registered below, every
        // call names a row that is not there yet.
        ++offset;
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ReadSingleValues(benchmark::State& state)
{
    Project p;
    store::clsDATEN d(p.session);
    d.setETABELLE(QStringLiteral("A2_1"));
    {
        db::Transaction t(*p.cnn);
        // Row i holds the value i, under the same K and I1 by which the timed loop asks for it.
        for (int i = 0; i < kRows; ++i)
            d.DVTS(QStringLiteral("F"), float(i), {QStringLiteral("K"), 0, QStringLiteral("I1"), i});
        t.commit();
    }
    for (auto _ : state) {
        // Only keeps the reads from being optimised away. The total of about 49,995,000 lies
        // beyond 16,777,216, up to which a float holds every whole number, so it is no exact
        // check.
        float sum = 0;
        for (int i = 0; i < kRows; ++i) {
            float f = 0;
            d.DTVS(QStringLiteral("F"), f, {QStringLiteral("K"), 0, QStringLiteral("I1"), i});
            sum += f;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

// One iteration is fixed for the row-by-row and single-value runs; for the others the library
// chooses the count.
BENCHMARK(BM_WriteColumnRowByRow)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WriteColumnInTransaction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateColumnInTransaction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSingleValuesInTransaction)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReadSingleValues)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // the writer yields to its event loop once per row
    vb::ScriptedMessages quiet;        // a failure box must not wait for a click
    // Takes the library's own options out of argv; the benchmarks registered above run only in the
    // next call, when the application and the message handler exist.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
