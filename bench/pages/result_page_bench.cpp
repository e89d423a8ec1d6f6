// The result page of a beam of IT = 20, 200 and 1000 sections, computed once: how long the
// page takes to build from the stored results (load, six pictures, header and footer,
// offscreen) and to print on one PDF sheet (DRUCKEN, including the redraw on the screen).
#include "compute/clsBERECHNEN.h"
#include "pages/headless.h"
#include "pages/result/mdiseite1.h"
#include "platform/db/connection.h"
#include "platform/messages.h"
#include "platform/vb/variant.h"
#include "store/session.h"
#include "store/schema.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// One project database per section count, with the beam computed and its page built once
// (the first build that writes the diagrams' settings).
std::shared_ptr<db::Connection> beamOf(int it)
{
    static std::map<int, std::shared_ptr<db::Connection>> made;
    auto& c = made[it];
    if (c)
        return c;
    c = store::createDatabase(folder().filePath(QStringLiteral("beam-%1.mdb").arg(it)), store::DatabaseKind::Project, true);
    using V = vb::Variant;
    c->execute(QStringLiteral("INSERT INTO E1 (ID, KEN, KOM, AKT) VALUES (1, 'Balken', 'Bench', 1)"));
    c->execute(QStringLiteral("INSERT INTO E2 (ID, L, B, BVERF) VALUES (1, 10, 1, 0)"));
    c->execute(QStringLiteral("INSERT INTO E2_1 (ID, K, EI, IT) VALUES (1, 0, 312.5, ?)"), {V(int16_t(it))});
    c->execute(QStringLiteral("INSERT INTO E2_2 (ID, K, KM, P) VALUES (1, 0, 20, 50), (1, 1, 20, 50)"));
    c->execute(QStringLiteral("INSERT INTO E2_3 (ID, K, Q0, M0, QN, MN) VALUES (1, 0, 0, 0, 0, 0)"));
    c->execute(QStringLiteral("INSERT INTO E3 (ID, I1, X, Y, P, MX, MY) VALUES (1, 0, 2.5, 0, 200, 0, 0), (1, 1, 7.5, 0, 200, 0, 0)"));
    c->execute(QStringLiteral("INSERT INTO E4 (ID, BO0, BO1, BO2, BO3, BO4) VALUES (1, 1, 1, 1, 1, 0)"));
    c->execute(QStringLiteral("INSERT INTO A1 (ID, BONEU) VALUES (1, 1)"));
    store::Session session;
    session.cnnX = c;
    compute::clsBERECHNEN calc(session);
    calc.BERECHNUNG();
    pages::HeadlessHost host(c);
    pages::result::mdiSEITE1 page(host);
    page.Form_Load();
    c->execute(QStringLiteral("UPDATE A1 SET BONEU = 0"));
    return c;
}

void BuildPage(benchmark::State& state)
{
    pages::HeadlessHost host(beamOf(int(state.range(0))));
    for (auto _ : state) {
        pages::result::mdiSEITE1 page(host);
        page.Form_Load();
        benchmark::DoNotOptimize(page.fields().M.data());
    }
}

void PrintPage(benchmark::State& state)
{
    pages::HeadlessHost host(beamOf(int(state.range(0))));
    pages::result::mdiSEITE1 page(host);
    page.Form_Load();
    host.printer().setPdfFile(folder().filePath(QStringLiteral("page.pdf")));
    for (auto _ : state)
        page.DRUCKEN();
}

BENCHMARK(BuildPage)->Arg(20)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintPage)->Arg(20)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vb::ScriptedMessages boxes; // a box would stop the run; none is expected
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return boxes.boxes().empty() ? 0 : 1;
}
