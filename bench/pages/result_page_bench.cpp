// The result page of a beam of IT = 20, 200 and 1000 sections and of a plate of 100 x 100,
// 300 x 300 and 1000 x 1000 sections (a million grid points), each computed once: how long the page takes to build from the
// stored results (load, pictures, header and footer, offscreen) and to print on one PDF
// sheet (DRUCKEN, including the redraw on the screen).
#include "compute/clsBERECHNEN.h"
#include "pages/headless.h"
#include "pages/result/mdiseite1.h"
#include "platform/db/connection.h"
#include "platform/vb/messages.h"
#include "platform/vb/variant.h"
#include "store/session.h"
#include "store/schema.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <memory>

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The input set written by fill, computed, and its page built once (the first build that
// writes the pictures' settings).
std::shared_ptr<db::Connection> computed(const QString& file, const std::function<void(db::Connection&)>& fill)
{
    auto c = store::createDatabase(folder().filePath(file), store::DatabaseKind::Project, true);
    fill(*c);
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

// One project database per section count: a 10 m beam with two loads.
std::shared_ptr<db::Connection> beamOf(int it)
{
    static std::map<int, std::shared_ptr<db::Connection>> made;
    auto& c = made[it];
    if (!c)
        c = computed(QStringLiteral("beam-%1.mdb").arg(it), [it](db::Connection& d) {
            d.execute(QStringLiteral("INSERT INTO E1 (ID, KEN, KOM, AKT) VALUES (1, 'Balken', 'Bench', 1)"));
            d.execute(QStringLiteral("INSERT INTO E2 (ID, L, B, BVERF) VALUES (1, 10, 1, 0)"));
            d.execute(QStringLiteral("INSERT INTO E2_1 (ID, K, EI, IT) VALUES (1, 0, 312.5, ?)"), {vb::Variant(int16_t(it))});
            d.execute(QStringLiteral("INSERT INTO E2_2 (ID, K, KM, P) VALUES (1, 0, 20, 50), (1, 1, 20, 50)"));
            d.execute(QStringLiteral("INSERT INTO E2_3 (ID, K, Q0, M0, QN, MN) VALUES (1, 0, 0, 0, 0, 0)"));
            d.execute(QStringLiteral("INSERT INTO E3 (ID, I1, X, Y, P, MX, MY) VALUES (1, 0, 2.5, 0, 200, 0, 0), (1, 1, 7.5, 0, 200, 0, 0)"));
        });
    return c;
}

// A 30 x 20 m plate with n sections in each direction, a load at each quarter point.
std::shared_ptr<db::Connection> plateOf(int n)
{
    static std::map<int, std::shared_ptr<db::Connection>> made;
    auto& c = made[n];
    if (!c)
        c = computed(QStringLiteral("plate-%1.mdb").arg(n), [n](db::Connection& d) {
            using V = vb::Variant;
            d.execute(QStringLiteral("INSERT INTO E1 (ID, KEN, KOM, AKT) VALUES (1, 'Platte', 'Bench', 1)"));
            d.execute(QStringLiteral("INSERT INTO E2 (ID, L, B, BVERF) VALUES (1, 30, 20, 1)"));
            d.execute(QStringLiteral("INSERT INTO E2_1 (ID, K, EI, IT) VALUES (1, 0, 1000, ?), (1, 1, 1000, ?)"),
                      {V(int16_t(n)), V(int16_t(n))});
            d.execute(QStringLiteral("INSERT INTO E2_2 (ID, K, KM, P) VALUES (1, 0, 30, 20), (1, 1, 30, 20), (1, 2, 30, 20), (1, 3, 30, 20)"));
            d.execute(QStringLiteral("INSERT INTO E2_3 (ID, K, Q0, M0, QN, MN) VALUES (1, 0, 0, 0, 0, 0), (1, 1, 0, 0, 0, 0)"));
            d.execute(QStringLiteral("INSERT INTO E3 (ID, I1, X, Y, P, MX, MY) VALUES (1, 0, 7.5, 5, 800, 0, 0), "
                                     "(1, 1, 22.5, 5, 800, 50, 0), (1, 2, 7.5, 15, 800, 0, -50), (1, 3, 22.5, 15, 800, 0, 0)"));
        });
    return c;
}

std::shared_ptr<db::Connection> projectOf(const benchmark::State& state)
{
    return state.range(1) == 1 ? plateOf(int(state.range(0))) : beamOf(int(state.range(0)));
}

void BuildPage(benchmark::State& state)
{
    pages::HeadlessHost host(projectOf(state));
    for (auto _ : state) {
        pages::result::mdiSEITE1 page(host);
        page.Form_Load();
        benchmark::DoNotOptimize(page.fields().M.data());
    }
}

void PrintPage(benchmark::State& state)
{
    pages::HeadlessHost host(projectOf(state));
    pages::result::mdiSEITE1 page(host);
    page.Form_Load();
    host.printer().setPdfFile(folder().filePath(QStringLiteral("page.pdf")));
    for (auto _ : state)
        page.DRUCKEN();
}

// Arguments: sections, and 0 for a beam or 1 for a plate (sections in each direction).
BENCHMARK(BuildPage)->ArgsProduct({{20, 200, 1000}, {0}})->Args({100, 1})->Args({300, 1})->Args({1000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(PrintPage)->ArgsProduct({{20, 200, 1000}, {0}})->Args({100, 1})->Args({300, 1})->Args({1000, 1})->Unit(benchmark::kMillisecond);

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
