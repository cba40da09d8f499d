// Drawing model speed: a drawing of 1,000,000 entities on 20,000 layers saved
// and read as DXF, and layer lookup by name.
#include "bench/BenchSupport.h"
#include "platform/cad/Document.h"
#include "platform/cad/DxfWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

// Entity i goes on layer i % kLayers, so each of the 20,000 layers gets 50 of the 1,000,000
// entities.
constexpr int kLayers = 20000;
constexpr int kEntities = 1000000;

// The number is padded to five digits, so 42 gives "G-00042-L".
QString layerName(int i) { return QStringLiteral("G-%1-L").arg(i, 5, 10, QLatin1Char('0')); }

// Polylines, texts with extended data, lines, points and circles spread over the layers.
std::unique_ptr<cad::Document> bigDrawing() {
    auto d = std::make_unique<cad::Document>();
    std::vector<cad::Layer*> layers;
    layers.reserve(kLayers);
    for (int i = 0; i < kLayers; ++i) layers.push_back(d->Layers().Add(layerName(i)));
    cad::ModelSpace& ms = d->ModelSpace();
    // The kind cycles with i % 5; x grows by 0.01 per entity while y repeats every 1,000 entities,
    // e.g. i = 1234 gives x 12.34, y 23.4.
    for (int i = 0; i < kEntities; ++i) {
        d->setActiveLayer(layers[size_t(i % kLayers)]);
        const double x = i * 0.01, y = (i % 1000) * 0.1;
        switch (i % 5) {
        case 0: ms.AddLightWeightPolyline({x, y, x + 1, y, x + 1, y + 1, x + 2, y + 0.5}); break;
        case 1: {
            cad::Text* t = ms.AddText(QStringLiteral("101.%1").arg(i % 1000), {x, y, 0}, 0.2);
            t->setRotation(1.5707963267949);
            // Both i % 5 == 1 and i % 50 == 1 hold for one entity in 50, so one text in ten
            // carries extended data (DXF group codes 1001, the application name, then 1000, a
            // string).
            if (i % 50 == 1) t->SetXData({1001, 1000}, {"MY_APP", "02-540"});
            break;
        }
        case 2: ms.AddLine({x, y, 0}, {x + 1, y + 2, 0}); break;
        case 3: ms.AddPoint({x, y, 100.25}); break;
        default: ms.AddCircle({x, y, 0}, 0.5); break;
        }
    }
    return d;
}

cad::Document& drawing() {
    // Built on the first call and kept for the whole run, so both DXF benchmarks share one drawing
    // and its build is never timed.
    static std::unique_ptr<cad::Document> d = bigDrawing();
    return *d;
}

QTemporaryDir& tempDir() {
    // Static so the file the save benchmark writes is still there for the load benchmark.
    static QTemporaryDir dir;
    return dir;
}

void BM_SaveMillionEntities(benchmark::State& state) {
    cad::Document& d = drawing();
    const QString file = tempDir().filePath("big.dxf");
    for (auto _ : state) cad::writeDxf(d, file);
    state.counters["MB"] = double(QFile(file).size()) / 1e6;
}
BENCHMARK(BM_SaveMillionEntities)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

void BM_LoadMillionEntities(benchmark::State& state) {
    const QString file = tempDir().filePath("big.dxf");
    // When only the load benchmark is selected, the file has not been written yet, so it is made
    // here, outside the timed loop.
    if (!QFile::exists(file)) cad::writeDxf(drawing(), file);
    int count = 0;
    for (auto _ : state) {
        auto d = cad::Document::open(file);
        count = d->ModelSpace().Count();
        benchmark::DoNotOptimize(count);
    }
    state.counters["entities"] = count;
}
BENCHMARK(BM_LoadMillionEntities)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

void BM_LayerLookupByName(benchmark::State& state) {
    cad::Document d;
    for (int i = 0; i < kLayers; ++i) d.Layers().Add(layerName(i));
    std::vector<QString> names;
    std::mt19937 rng(7);
    // The layers were added in upper case and are looked up in lower case, 4,096 names drawn with
    // a fixed seed so each run asks for the same ones.
    for (int i = 0; i < 4096; ++i) names.push_back(layerName(int(rng() % kLayers)).toLower());
    size_t i = 0;
    for (auto _ : state) {
        // Since 4,096 is a power of two, the mask wraps the index through the names, e.g. 4,097 &
        // 4,095 = 1.
        benchmark::DoNotOptimize(d.Layers().find(names[i++ & 4095]));
    }
}
BENCHMARK(BM_LayerLookupByName);

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }
