// Benchmarks of the computation: a beam of 1000 sections and plates of 100 x 100 and
// 1000 x 1000 sections computed and stored in a project database file; the banded
// solver against the dense one; heap use of one strip as the section count grows; and
// the cost of one value written through the table accessor's column writer.
#include "compute/clsBERECHNEN.h"
#include "compute/gauss.h"
#include "compute/strip.h"
#include "platform/db/connection.h"
#include "platform/vb/messages.h"
#include "store/clsdaten.h"
#include "store/session.h"
#include "store/yield.h"
#include "store/schema.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Heap in use and its peak, for the memory figures.
namespace {
std::atomic<long long> heapNow{0}, heapPeak{0};
}

void* operator new(std::size_t n)
{
    void* p = std::malloc(n + 16);
    if (!p)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(p) = n;
    const long long now = heapNow += (long long)n;
    long long peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return static_cast<char*>(p) + 16;
}
void operator delete(void* p) noexcept
{
    if (!p)
        return;
    char* base = static_cast<char*>(p) - 16;
    heapNow -= (long long)*reinterpret_cast<std::size_t*>(base);
    std::free(base);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// A project database file with one active input set.
struct Project {
    QTemporaryDir dir;
    std::shared_ptr<db::Connection> cnn;

    Project(int bverf, int itx, int ity)
    {
        cnn = store::createDatabase(dir.filePath(QStringLiteral("TARNO.mdb")), store::DatabaseKind::Project);
        using V = vb::Variant;
        cnn->execute(QStringLiteral("INSERT INTO E1 (ID, KEN, AKT) VALUES (1, 'B', 1)"));
        cnn->execute(QStringLiteral("INSERT INTO E2 (ID, L, B, BVERF) VALUES (1, 30, 20, ?)"), {V(int16_t(bverf))});
        cnn->execute(QStringLiteral("INSERT INTO E2_1 (ID, K, EI, IT) VALUES (1, 0, 2000, ?)"), {V(int16_t(itx))});
        cnn->execute(QStringLiteral("INSERT INTO E2_1 (ID, K, EI, IT) VALUES (1, 1, 2000, ?)"), {V(int16_t(ity))});
        for (int k = 0; k < 4; ++k)
            cnn->execute(QStringLiteral("INSERT INTO E2_2 (ID, K, KM, P) VALUES (1, ?, ?, 10)"),
                         {V(int16_t(k)), V(float(20 + 5 * k))});
        cnn->execute(QStringLiteral("INSERT INTO E3 (ID, I1, X, Y, P, MX, MY) VALUES (1, 0, 15, 10, 500, 20, -20)"));
        cnn->execute(QStringLiteral("INSERT INTO E3 (ID, I1, X, Y, P, MX, MY) VALUES (1, 1, 7.3, 3.1, 200, 0, 0)"));
        cnn->execute(QStringLiteral("INSERT INTO A1 (ID, BONEU) VALUES (1, 1)"));
        session.cnnX = cnn;
    }
    store::Session session;
};

void computeAndStore(benchmark::State& state, int bverf, int itx, int ity)
{
    vb::ScriptedMessages boxes; // no box is expected; none may wait for a click
    Project project(bverf, itx, ity);
    for (auto _ : state) {
        compute::clsBERECHNEN calc(project.session);
        if (!calc.BERECHNUNG())
            state.SkipWithError("computation failed");
    }
    state.counters["boxes"] = double(boxes.boxes().size());
}

void BM_Beam(benchmark::State& state) { computeAndStore(state, 0, int(state.range(0)), 0); }
BENCHMARK(BM_Beam)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_Plate(benchmark::State& state)
{
    computeAndStore(state, 1, int(state.range(0)), int(state.range(0)));
}
BENCHMARK(BM_Plate)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plate)->Arg(1000)->Iterations(2)->Unit(benchmark::kMillisecond);

// The strip's system, for the solvers.
compute::StripInput beamInput(int IT)
{
    compute::StripInput s;
    s.IT = int16_t(IT);
    s.length = 30;
    s.width = 2;
    s.EI = 2000;
    s.ks = 40000;
    s.ke = 60000;
    s.ps = s.pe = 20;
    s.loads = {{500, 15, 20}};
    return s;
}

// The assembled system of a beam strip with IT sections.
struct BeamSystem {
    explicit BeamSystem(int IT) : strip(beamInput(IT)), n(strip.N()), A0(n, compute::kLower, compute::kUpper),
                                  b0(std::size_t(n), 0.0)
    {
        strip.assemble(A0, b0);
    }
    const compute::Strip strip;
    const int n;
    compute::BandMatrix A0;
    std::vector<double> b0;
};

void BM_GaussBanded(benchmark::State& state)
{
    vb::ScriptedMessages boxes;
    const BeamSystem sys(int(state.range(0)));
    for (auto _ : state) {
        compute::BandMatrix A = sys.A0;
        std::vector<double> b = sys.b0, X(static_cast<std::size_t>(sys.n));
        benchmark::DoNotOptimize(compute::GAUSS(A, int16_t(sys.n), b, X));
    }
}
BENCHMARK(BM_GaussBanded)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_GaussDense(benchmark::State& state)
{
    vb::ScriptedMessages boxes;
    const BeamSystem sys(int(state.range(0)));
    const std::vector<double> dense0 = sys.A0.dense();
    for (auto _ : state) {
        std::vector<double> A = dense0, b = sys.b0, X(static_cast<std::size_t>(sys.n));
        benchmark::DoNotOptimize(compute::GAUSS_DENSE(A, int16_t(sys.n), b, X));
    }
}
BENCHMARK(BM_GaussDense)->Arg(250)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GaussDense)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Peak heap of building and solving one strip.
void BM_StripMemory(benchmark::State& state)
{
    vb::ScriptedMessages boxes;
    const int IT = int(state.range(0));
    long long peak = 0;
    for (auto _ : state) {
        const long long before = heapNow.load();
        heapPeak = before;
        compute::Strip strip(beamInput(IT));
        benchmark::DoNotOptimize(strip.solve());
        peak = heapPeak.load() - before;
    }
    state.counters["peak_bytes"] = double(peak);
    state.counters["bytes_per_section"] = double(peak) / IT;
}
BENCHMARK(BM_StripMemory)->Arg(250)->Arg(1000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

// One value through the accessor's single-value writer on a table of n result rows:
// what each of the 10^6 x 9 values of a large plate would cost that way.
void BM_AccessorValueWrite(benchmark::State& state)
{
    vb::ScriptedMessages boxes;
    Project project(1, 10, 10);
    const int rows = int(state.range(0));
    {
        db::Transaction tx(*project.cnn);
        for (int i = 0; i < rows; ++i)
            project.cnn->execute(QStringLiteral("INSERT INTO A3 (ID, I1, I2, S) VALUES (1, ?, ?, 1)"),
                                 {vb::Variant(int16_t(i / 1000)), vb::Variant(int16_t(i % 1000))});
        tx.commit();
    }
    store::clsDATEN a3(project.session);
    a3.setETABELLE(QStringLiteral("A3"));
    int i = 0;
    db::Transaction tx(*project.cnn);
    for (auto _ : state) {
        const int r = i++ % rows;
        a3.DVTS(QStringLiteral("F"), 2.0f,
                store::Selection(QStringLiteral("I1"), vb::Variant(int16_t(r / 1000)), QStringLiteral("I2"),
                                 vb::Variant(int16_t(r % 1000))));
    }
    tx.commit();
}
BENCHMARK(BM_AccessorValueWrite)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// Where that time goes: the same write without its yield to the event loop.
void BM_AccessorValueWriteNoYield(benchmark::State& state)
{
    store::setYieldHook([](void*) {}, nullptr);
    BM_AccessorValueWrite(state);
    store::setYieldHook(nullptr, nullptr);
}
BENCHMARK(BM_AccessorValueWriteNoYield)->Arg(1000000)->Unit(benchmark::kMicrosecond);


} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
