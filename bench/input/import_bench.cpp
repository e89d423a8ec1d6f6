// A measurement file in layout A, four lines a cycle, read and imported into a grid of an
// index column and two formatted value columns: 25,000 to 100,000 lines (6,250 to 25,000
// rows). The time per line must stay flat as the file grows.
#include "input/clsflx.h"
#include "input/measurementfile.h"
#include "platform/grid/gridwidget.h"
#include "platform/grid/overlays.h"
#include "platform/vb/messages.h"
#include "platform/surface/painter.h"
#include "platform/vb/locale.h"
#include "store/session.h"
#include "store/schema.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Narrows to 16 bits, so v must lie within -32768 to 32767; the calls below pass 0 to 15.
const vb::Variant I(int v) { return vb::Variant(int16_t(v)); }

QByteArray layoutAFile(int lines)
{
    QByteArray out;
    // Eight bytes hold the longest value line, "999.25" with its CR LF, so the buffer does not
    // grow while it is filled.
    out.reserve(lines * 8);
    for (int i = 0; i < lines; ++i) {
        const int cycle = i / 4;
        switch (i % 4) {
        case 0: out += "3\r\n"; break;
        case 1: out += QByteArray::number(cycle) + "\r\n"; break;
        case 2: out += QByteArray::number(cycle % 1000) + ".25\r\n"; break;
        default: out += "-" + QByteArray::number(cycle % 97) + ".5\r\n"; break;
        }
    }
    return out;
}

// ZL must equal the four lines that layoutAFile writes per cycle. Presets stores the same 4, 2 and
// 3 in the database for the full import, so change both together.
input::ImportSettings settings()
{
    input::ImportSettings s;
    s.ZL = 4;
    input::ImportField p1, p2;
    p1.POSITION = I(2);
    p1.column = 1;
    p2.POSITION = I(3);
    p2.column = 2;
    s.fields = {p1, p2};
    return s;
}

// The reading alone, from memory.
void BM_ReadLayoutA(benchmark::State& state)
{
    const int lines = int(state.range(0));
    QByteArray data = layoutAFile(lines);
    const input::ImportSettings s = settings();
    for (auto _ : state) {
        // A new buffer and reader per iteration start at the first byte again; the file text
        // itself is built once, untimed.
        QBuffer b(&data);
        b.open(QIODevice::ReadOnly);
        input::LineReader in(b);
        input::ImportedRows rows(2);
        const input::ReadResult r = input::readMeasurementFile(in, s, rows);
        // For 25,000 lines this expects 2 + 6250 - 1 = 6251 rows. Line counts should stay
        // multiples of 4, so that the last cycle is whole.
        if (r.end != input::ReadEnd::Regular || rows.rows() != 2 + lines / 4 - 1)
            state.SkipWithError("reading failed");
        benchmark::DoNotOptimize(rows.cells().data());
    }
    state.SetComplexityN(lines);
    state.SetItemsProcessed(state.iterations() * lines);
}

// The session is declared after the folder and so destroyed before it: its connections are let go
// before QTemporaryDir deletes the database files.
struct Presets {
    QTemporaryDir dir;
    Presets()
    {
        auto project = store::createDatabase(dir.filePath(QStringLiteral("TARNO.mdb")), store::DatabaseKind::Project);
        auto presets = store::createDatabase(dir.filePath(QStringLiteral("VORGABE.mdb")), store::DatabaseKind::Presets);
        // IDK 1 ties the two field rows to this preset. The name Logger is what IMPORTIEREN is
        // given, and P1 and P2 are the names given to ELSELEK.
        presets->execute(QStringLiteral("INSERT INTO TARNO_VE1 (IDK, AKVK, ZL) VALUES (1, 'Logger', 4)"));
        presets->execute(QStringLiteral("INSERT INTO TARNO_VE2 (IDK, MNR, SPALTE, POSITION, FAKTOR) "
                                        "VALUES (1, 0, 'P1', 2, 1), (1, 1, 'P2', 3, 1)"));
        session.cnnX = project;
        session.cnnX_V = presets;
    }
    store::Session session;
};

// The whole import: presets, reading, clean-up, refresh with formats and numbering.
void BM_ImportLayoutA(benchmark::State& state)
{
    const int lines = int(state.range(0));
    Presets presets;
    const QString path = presets.dir.filePath(QStringLiteral("messung.txt"));
    {
        // The block closes the file, which flushes it, before the first import opens it by its
        // path.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(layoutAFile(lines));
    }
    for (auto _ : state) {
        // Every iteration imports into a new grid, whose making and showing are not timed.
        state.PauseTiming();
        auto form = std::make_unique<QWidget>();
        auto* grid = new grid::GridWidget(form.get());
        grid->setGeometry(10, 10, 400, 300);
        form->show();
        grid->model().setCols(3);
        input::clsFLX editor(presets.session);
        editor.EFLX(grid);
        editor.ELSB({I(15), I(15), I(15)});
        editor.ELSTYP({I(1), I(0), I(0)});
        editor.ELFORMAT({"", "#0.00", "#0.00"});
        editor.ELSELEK({"Nr", "P1", "P2"});
        state.ResumeTiming();
        if (!editor.IMPORTIEREN(QStringLiteral("Logger"), path) || grid->model().rows() != 1 + lines / 4)
            state.SkipWithError("import failed");
        state.PauseTiming();
        // The form is the grid's parent, so this deletes the grid too, outside the timing.
        form.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(lines);
    state.SetItemsProcessed(state.iterations() * lines);
}

} // namespace

// Complexity fits the times of the three sizes to a line through the N set by SetComplexityN; a
// large deviation shows that the time per line is not flat.
BENCHMARK(BM_ReadLayoutA)->Arg(25000)->Arg(50000)->Arg(100000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportLayoutA)->Arg(25000)->Arg(50000)->Arg(100000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    // Must precede the QApplication, which picks its platform plugin when it is made; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    // Lives until main returns, so all benchmarks run under the English locale, whose decimal
    // point is the one layoutAFile writes.
    vb::LocaleScope english(vb::Locale::english());
    vb::ScriptedMessages quiet; // a box must not wait for a click
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
