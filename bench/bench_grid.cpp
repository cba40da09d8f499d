// Grid model fill and grid view paint at 1,000,000 rows x 12 columns.
// Reports time, the memory the cells hold (cellBytes) and the process's
// resident memory (from /proc/self/statm) after the fill.
#include "platform/ui/GridModel.h"
#include "platform/widgets/GridView.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Cols = 12;

double residentMB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Level and offset texts as the section grids hold them, made up front so the
// benchmark measures the grid and not number formatting.
std::vector<QString> numberTexts() {
    std::vector<QString> out;
    out.reserve(4096);
    for (int i = 0; i < 4096; ++i) out.push_back(QString::number(90.0 + i * 0.005, 'f', 3));
    return out;
}

void fill(ui::GridModel& g, const std::vector<QString>& numbers, bool remarks) {
    const size_t n = numbers.size();
    for (int r = 1; r < g.rows(); ++r)
        for (int c = 0; c < Cols; ++c) {
            if (remarks && c == Cols - 1)
                g.setText(r, c, QStringLiteral("Remark of reading ") + QString::number(r));  // 20+ characters, each its own
            else
                g.setText(r, c, numbers[(size_t(r) * Cols + size_t(c)) % n]);
        }
}

void report(benchmark::State& state, const ui::GridModel& g, double rssBefore) {
    state.counters["cells"] = double(g.rows() - 1) * Cols;
    state.counters["cellBytesMB"] = double(g.cellBytes()) / (1024.0 * 1024.0);
    state.counters["rssMB"] = residentMB();
    state.counters["rssGrowthMB"] = residentMB() - rssBefore;
}

// Fills a fresh grid of state.range(0) rows per iteration; with remarks the
// last column holds a text of its own in every row.
void fillBench(benchmark::State& state, bool remarks) {
    const auto numbers = numberTexts();
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const double before = residentMB();
        state.ResumeTiming();
        ui::GridModel g(rows + 1, Cols, 1, 1);
        fill(g, numbers, remarks);
        benchmark::DoNotOptimize(g.text(rows / 2, remarks ? Cols - 1 : 5));
        state.PauseTiming();
        report(state, g, before);
        state.ResumeTiming();
    }
}

void BM_FillNumbers(benchmark::State& state) { fillBench(state, false); }
BENCHMARK(BM_FillNumbers)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FillWithRemarks(benchmark::State& state) { fillBench(state, true); }
BENCHMARK(BM_FillWithRemarks)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Rows appended one at a time with addItem, as loads and imports do.
void BM_AddItemRows(benchmark::State& state) {
    const int rows = int(state.range(0));
    for (auto _ : state) {
        ui::GridModel g(1, Cols, 1, 0);
        g.reserveRows(rows + 1);
        g.setVisible(false);
        for (int r = 0; r < rows; ++r) g.addItem(QStringLiteral("Left\t2.50\t101.250\t100.995\t0.255\t\t0.64"));
        g.setVisible(true);
        benchmark::DoNotOptimize(g.rows());
    }
}
BENCHMARK(BM_AddItemRows)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// One repaint of a view over the filled grid, scrolled to the middle.
void BM_PaintView(benchmark::State& state) {
    const auto numbers = numberTexts();
    const int rows = int(state.range(0));
    ui::GridModel g(rows + 1, Cols, 1, 1);
    fill(g, numbers, false);
    ui::GridView view(g);
    view.resize(1000, 700);
    view.setTopRow(rows / 2);
    for (auto _ : state) {
        QImage img = view.viewport()->grab().toImage();
        benchmark::DoNotOptimize(img.bits());
    }
}
BENCHMARK(BM_PaintView)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
