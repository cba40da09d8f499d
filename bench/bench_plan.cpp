// A 1,000,000-point path from a KML file: read into the point grid, projected
// to UTM with its distances, chainages and bearings, and written out again as
// a KML file with a placemark for each point. Each stage is timed on its own,
// then the three together.
#include "BenchSupport.h"
#include "core/ProjectSchema.h"
#include "plan/KmlExport.h"
#include "plan/KmlRead.h"
#include "plan/PathCalc.h"
#include "plan/PathGrid.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

constexpr int Points = 1000000;

struct Files {
    QTemporaryDir dir;
    QString input = dir.filePath(QStringLiteral("path.kml"));
    QString output = dir.filePath(QStringLiteral("Plan.kml"));
    QString templ = files::join(files::defaultsFolder(), QStringLiteral("plan.kml"));

    Files() {
        // A path running north-east over some 1,300 km, across zone edges.
        QFile f(input);
        if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the input");
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\r\n"
                "<Document><Placemark><name>Road</name><LineString><coordinates>\r\n");
        QByteArray line;
        for (int i = 0; i < Points; ++i) {
            line = QByteArray::number(75.5 + i * 0.000009, 'f', 7) + ',' +
                   QByteArray::number(23.0 + i * 0.000006, 'f', 7) + ",0 ";
            if (i % 8 == 7) line += "\r\n";
            f.write(line);
        }
        f.write("\r\n</coordinates></LineString></Placemark></Document></kml>\r\n");
    }
};

Files& files() {
    static Files f;
    return f;
}

void read(ui::GridModel& g) {
    // A path of a million points: more than a KML path may hold by default.
    const plan::KmlPath path = plan::readKml(files().input, plan::KmlLimits{.maxPoints = 2'000'000});
    if (!path.ok()) throw std::runtime_error(path.error.toStdString());
    plan::loadKmlPoints(g, path, false);
}

void BM_Import(benchmark::State& state) {
    for (auto _ : state) {
        ui::GridModel g;
        plan::setUpPointGrid(g);
        read(g);
        benchmark::DoNotOptimize(g.rows());
    }
    state.counters["points"] = Points;
}

void BM_Convert(benchmark::State& state) {
    ui::GridModel g;
    plan::setUpPointGrid(g);
    read(g);
    for (auto _ : state) {
        const QString error = plan::calculatePath(g, QStringLiteral("00-000"), 3);
        if (!error.isEmpty()) state.SkipWithError(error.toStdString().c_str());
    }
    state.counters["last cum. km"] = g.text(g.rows() - 1, plan::pc::Cum).toDouble() / 1000;
}

void BM_Export(benchmark::State& state) {
    ui::GridModel g;
    plan::setUpPointGrid(g);
    read(g);
    plan::calculatePath(g, QStringLiteral("00-000"), 3);
    for (auto _ : state) plan::exportKml(g, files().templ, files().output);
    state.counters["MB"] = double(QFile(files().output).size()) / (1024.0 * 1024.0);
}

// The calculated path stored into LLNED of a project database, in one
// transaction, and read back in point order.
void BM_StorePoints(benchmark::State& state) {
    ui::GridModel g;
    plan::setUpPointGrid(g);
    read(g);
    plan::calculatePath(g, QStringLiteral("00-000"), 3);
    db::Database project = ProjectSchema::createProjectFile(files().dir.filePath(QStringLiteral("Road.mdb")));
    for (auto _ : state) plan::writePathPoints(project, g);
    state.counters["read back"] = double(plan::readPathPoints(project).size());
    project.Close();
}

void BM_ImportConvertExport(benchmark::State& state) {
    for (auto _ : state) {
        ui::GridModel g;
        plan::setUpPointGrid(g);
        read(g);
        plan::calculatePath(g, QStringLiteral("00-000"), 3);
        plan::exportKml(g, files().templ, files().output);
    }
}

} // namespace

BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Convert)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StorePoints)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportConvertExport)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }
