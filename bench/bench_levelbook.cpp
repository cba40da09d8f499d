// The level book at field-book sizes: a ground-level book of 800,000 lines
// (ORVANE_BENCH_LINES says otherwise) saved into the project database and
// loaded back, reduced, and edited by row insertion and deletion in the middle;
// a reduced book of an eighth of those lines (100,000: about 11,000 chainages
// of nine readings) carried into the sections of a project by All Update, once
// into a project without sections (every reading and chainage row added) and
// once over the sections it made (every reading written again).
// The book is a grid model of text cells (16 bytes a cell, short texts inline),
// so no object is made per cell or per line; the counters report the memory
// the cells hold.
#include "core/ProjectSchema.h"
#include "core/clsOrvaneG2.h"
#include "levelbook/BookStore.h"
#include "levelbook/Reduction.h"
#include "levelbook/RowCommands.h"
#include "levelbook/Transfer.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using namespace levelbook;

namespace {

int lineCount() {
    const char* n = std::getenv("ORVANE_BENCH_LINES");
    return n ? std::max(10, std::atoi(n)) : 800000;
}

// A book as a surveyor keeps it: a bench mark, then per chainage the centre
// and four readings on either side, a change point every 27 lines.
void fillBook(ui::GridModel& g, int lines) {
    setupBook(g);
    g.setRows(lines + 1);
    g.setText(1, col::Chn, "00-000");
    g.setText(1, col::BS, "1.500");
    g.setText(1, col::RL, "100.000");
    g.setText(1, col::Remark, "BM");
    int chainage = 0, k = 0;
    for (int r = 2; r <= lines; ++r, ++k) {
        if (k % 27 == 26) {
            g.setText(r, col::Chn, "CP");
            g.setText(r, col::FS, vb::Format(1.2 + (r % 7) * 0.005, "#0.000"));
            g.setText(r, col::BS, vb::Format(1.4 + (r % 5) * 0.005, "#0.000"));
            continue;
        }
        const int within = k % 9;
        if (within == 0) chainage += 20;
        g.setText(r, col::Chn, G2().FtoS(chainage, 2));
        if (within == 0) g.setText(r, col::Center, "0");
        else g.setText(r, within <= 4 ? col::Left : col::Right, vb::Format(((within - 1) % 4 + 1) * 1.5, "#0.0##"));
        g.setText(r, col::IS, vb::Format(1.0 + (r % 40) * 0.025, "#0.000"));
    }
}

struct Fixture {
    QTemporaryDir dir;
    db::Database d;
    ui::GridModel ground, formation;
    Fixture() {
        d = ProjectSchema::createProjectFile(dir.filePath("Road.mdb"));
        fillBook(ground, lineCount());
        setupBook(formation);
    }
};

Fixture& fixture() {
    static std::unique_ptr<Fixture> f = std::make_unique<Fixture>();
    return *f;
}

void cellCounters(benchmark::State& state, const ui::GridModel& g) {
    state.counters["lines"] = double(g.rows() - 1);
    state.counters["cellBytesMB"] = double(g.cellBytes()) / (1024.0 * 1024.0);
}

void BM_SaveBooks(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        const SaveOutcome out = saveBooks(f.d, f.ground, f.formation);
        if (!out.saved) state.SkipWithError(out.message.toStdString().c_str());
    }
    cellCounters(state, f.ground);
}
BENCHMARK(BM_SaveBooks)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadBook(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        ui::GridModel g;
        setupBook(g);
        loadBook(f.d, Book::Ground, g);
        benchmark::DoNotOptimize(g.text(g.rows() / 2, col::IS));
        state.PauseTiming();
        cellCounters(state, g);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadBook)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Reduce(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        float hi = 0;
        benchmark::DoNotOptimize(reduceBook(f.ground, hi).missingSight.size());
    }
}
BENCHMARK(BM_Reduce)->Unit(benchmark::kMillisecond)->Iterations(3);

// Ten lines inserted and deleted again in the middle of the book.
void BM_InsertDeleteLines(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.ground.setCurrent(f.ground.rows() / 2, col::IS);
        insertLines(f.ground, 10);
        deleteLines(f.ground, 10);
    }
}
BENCHMARK(BM_InsertDeleteLines)->Unit(benchmark::kMillisecond)->Iterations(5);

// A reduced ground book in a project of its own for the transfer.
struct TransferFixture {
    QTemporaryDir dir;
    db::Database d;
    ui::GridModel ground, formation;
    TransferFixture() {
        d = ProjectSchema::createProjectFile(dir.filePath("Road.mdb"));
        fillBook(ground, std::max(10, lineCount() / 8));
        float hi = 0;
        reduceBook(ground, hi);
        setupBook(formation);
    }
    void transfer(benchmark::State& state) {
        const TransferOutcome out = runTransfer(d, ground, formation, UpdateMode::All, 2);
        if (!out.done) state.SkipWithError(out.message.toStdString().c_str());
    }
    void emptyProject() {
        db::Transaction t(d);
        d.Execute("DELETE FROM CSect");
        d.Execute("DELETE FROM LSect");
        t.Commit();
    }
};

TransferFixture& transferFixture() {
    static std::unique_ptr<TransferFixture> f = std::make_unique<TransferFixture>();
    return *f;
}

void BM_TransferIntoNewSections(benchmark::State& state) {
    TransferFixture& f = transferFixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.emptyProject();
        state.ResumeTiming();
        f.transfer(state);
    }
    cellCounters(state, f.ground);
}
BENCHMARK(BM_TransferIntoNewSections)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TransferOverStoredReadings(benchmark::State& state) {
    TransferFixture& f = transferFixture();
    f.emptyProject();
    f.transfer(state);
    for (auto _ : state) f.transfer(state);
    cellCounters(state, f.ground);
}
BENCHMARK(BM_TransferOverStoredReadings)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    if (!std::getenv("ORVANE_HOME")) setenv("ORVANE_HOME", home.path().toLocal8Bit().constData(), 1);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
