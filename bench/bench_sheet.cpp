// Workbook speed: a sheet of 1,000,000 cells written in constant memory, and a
// level book of 800,000 lines (ORVANE_BENCH_ROWS to change it), the largest
// workbook the program imports, read row by row within the reader's limits;
// the peak memory of the process is reported beside the time.
#include "bench/BenchSupport.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Peak resident memory of the process in megabytes (VmHWM).
double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void writeCells(int rows, const QString& file) {
    sheet::Workbook book(sheet::Workbook::Options{true});
    sheet::Worksheet& ws = book.addWorksheet(QStringLiteral("Levels"));
    sheet::CellFormat bold;
    bold.bold = true;
    sheet::CellFormat level;
    level.numberFormat = QStringLiteral("#0.000");
    for (int c = 0; c < 10; ++c) ws.writeText(0, c, QStringLiteral("Col %1").arg(c), bold);
    for (int r = 1; r < rows; ++r) {
        ws.writeText(r, 0, QStringLiteral("%1-%2").arg(r / 1000, 2, 10, QLatin1Char('0')).arg(r % 1000, 3, 10, QLatin1Char('0')));
        for (int c = 1; c < 9; ++c) ws.writeNumber(r, c, r * 0.001 + c, level);
        ws.writeFormula(sheet::cellName(r, 9), QStringLiteral("=B%1+C%1").arg(r + 1), r * 0.002 + 3);
    }
    ws.autofit(QStringLiteral("A:J"));
    ws.setPrintTitleRows(0, 0);
    book.saveAs(file);
}

void BM_MillionCellsConstantMemory(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath("big.xlsx");
    for (auto _ : state) {
        QFile::remove(file);
        writeCells(100000, file); // 100,000 rows of 10 cells
    }
    state.counters["peak_MB"] = peakMegabytes();
    state.counters["file_MB"] = double(QFile(file).size()) / 1e6;
}
BENCHMARK(BM_MillionCellsConstantMemory)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_ReadLevelBookRowByRow(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath("LevelBook.xlsx");
    const char* rows = std::getenv("ORVANE_BENCH_ROWS");
    writeCells(rows ? std::atoi(rows) : 800000, file);
    long long cells = 0;
    for (auto _ : state) {
        sheet::XlsxReader reader(file);
        reader.forEachRow(QStringLiteral("Levels"), [&](int, const std::vector<sheet::CellValue>& row) {
            cells += qsizetype(row.size());
            return true;
        });
    }
    state.counters["cells"] = double(cells) / double(state.iterations());
    state.counters["peak_MB"] = peakMegabytes();
    state.counters["file_MB"] = double(QFile(file).size()) / 1e6;
}
BENCHMARK(BM_ReadLevelBookRowByRow)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }
