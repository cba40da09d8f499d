// Section design speed: Check (ChkMe) and Cal (CalMis + CalCal) of 20,000
// generated sections of 40 readings each, held in memory. Each section is put
// into the reading grid as the editor's load does, then designed or measured;
// "Load" alone is the baseline to take off. The counter "time_per_section" is the
// time per section.
#include "bench/BenchSupport.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "platform/vb/Vb.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/design/SectionDesign.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kSections = 20000;
constexpr int kReadingsPerSide = 20;
// A tenth as many sections of ten times the readings: the time per reading
// should stay about the same (no step grows with the square of the readings).
constexpr int kLongSections = 2000;
constexpr int kLongReadingsPerSide = 200;

struct Reading {
    bool right;
    float offset, grl;
};
struct Section {
    float grl, frl;
    std::vector<Reading> readings;
};

// Rolling ground around 100 m, the formation up to 1.5 m above or below it.
std::vector<Section> generate(int count, int readingsPerSide) {
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<float> step(-0.35f, 0.35f), lift(-1.5f, 1.5f), jitter(0.0f, 0.4f);
    std::vector<Section> out(size_t(count), Section{});
    for (Section& s : out) {
        s.grl = 100 + step(rng) * 10;
        s.frl = s.grl + lift(rng);
        s.readings.reserve(size_t(2 * readingsPerSide));
        for (int side = 0; side < 2; ++side) {
            float g = s.grl;
            for (int k = 1; k <= readingsPerSide; ++k) {
                g += step(rng);
                s.readings.push_back({side == 1, k * 1.0f + jitter(rng), g});
            }
        }
    }
    return out;
}

const std::vector<Section>& sections() {
    static const std::vector<Section> all = generate(kSections, kReadingsPerSide);
    return all;
}

const std::vector<Section>& longSections() {
    static const std::vector<Section> all = generate(kLongSections, kLongReadingsPerSide);
    return all;
}

struct Editor {
    ui::GridModel grid{2, design::gc::Count};
    design::TemplatePanel tpl;
    design::DesignEnv env;
    design::LayerPanel layers{tpl, env};
    design::AreaLabels labels;
    design::SectionDesign d{grid, tpl, layers, labels, env};

    Editor() {
        for (int i = 0; i < 2; ++i) {
            tpl.txtCamWt[i] = "3.5";
            tpl.txtCrgCam[i] = "2.5";
            tpl.txtSldCam[i] = "4";
        }
        tpl.txtLW = tpl.txtRW = "6";
        tpl.txtDGNp[0] = tpl.txtDGNp[1] = "0.5";
        env.sectionChainage = "00-000";
    }

    void load(const Section& s) {
        design::initReadingGrid(grid);
        grid.reserveRows(int(s.readings.size()) + 40);
        grid.setText(1, design::gc::Grl, vb::CStr(s.grl));
        grid.setText(1, design::gc::Frl, vb::CStr(s.frl));
        grid.setRows(int(s.readings.size()) + 2);
        int r = 2;
        for (const Reading& x : s.readings) {
            grid.setText(r, design::gc::Side, x.right ? QStringLiteral("Right") : QStringLiteral("Left"));
            grid.setText(r, design::gc::Offset, vb::CStr(x.offset));
            grid.setText(r, design::gc::Grl, vb::CStr(x.grl));
            ++r;
        }
    }
};

// Messages go to a silent dialog service; the benchmark counts them.
ui::ScriptedDialogs* silence() {
    static ui::ScriptedDialogs* scripted = nullptr;
    if (!scripted) {
        auto fresh = std::make_unique<ui::ScriptedDialogs>([](const QString&) {});
        scripted = fresh.get();
        ui::setDialogs(std::move(fresh));
    }
    scripted->clearLog();
    return scripted;
}

void perSection(benchmark::State& state, int count = kSections) {
    state.counters["time_per_section"] = benchmark::Counter(
        double(count) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Load(benchmark::State& state) {
    silence();
    const auto& all = sections();
    Editor e;
    for (auto _ : state) {
        for (const Section& s : all) e.load(s);
        benchmark::DoNotOptimize(e.grid.rows());
    }
    perSection(state);
}

void BM_Check(benchmark::State& state) {
    ui::ScriptedDialogs* shown = silence();
    const auto& all = sections();
    Editor e;
    long rows = 0, failed = 0;
    for (auto _ : state) {
        for (const Section& s : all) {
            e.load(s);
            if (e.d.ChkMe() == design::CheckResult::Failed) ++failed;
            rows += e.grid.rows();
        }
    }
    perSection(state);
    state.counters["rows_per_section"] = double(rows) / double(kSections) / double(state.iterations());
    state.counters["messages"] = double(shown->messages().size());
    state.counters["failed"] = double(failed);
}

void BM_Cal(benchmark::State& state) {
    silence();
    const auto& all = sections();
    Editor e;
    for (auto _ : state) {
        for (const Section& s : all) {
            e.load(s);
            e.d.CalMis();
            e.d.CalCal();
        }
    }
    perSection(state);
}

void BM_CheckLong(benchmark::State& state) {
    silence();
    const auto& all = longSections();
    Editor e;
    for (auto _ : state) {
        for (const Section& s : all) {
            e.load(s);
            e.d.ChkMe();
        }
    }
    perSection(state, kLongSections);
}

BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Cal)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CheckLong)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }
