// Statement speed on generated data held in memory.
// - BM_LeadPasses: the lead statement's calculation (stretches, the four lead
//   passes of the default list, the requirements and the totals) over 2,000
//   and 20,000 rows 20 m apart; "time_per_row" should stay about the same.
// - BM_LeadWideWindow: rows 1 m apart, so the 1000 m pass looks up to a
//   thousand rows either way: the time grows with the lead window, not with
//   the square of the rows.
// - BM_Statement: the earthwork statement of 20,000 chainages of 40 readings
//   with camber correction and imaginary sections on (the database reading
//   is not part of it).
#include "bench/BenchSupport.h"
#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"
#include "statements/EarthworkStatement.h"
#include "statements/LeadStatement.h"
#include "statements/StatementGrid.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

// A haulage grid as the earthwork statement hands it over: cut and fill means
// that swing between surplus and shortfall stretches.
ui::GridModel haulageGrid(int rows, double spacing) {
    std::mt19937 rng(20240612);
    std::uniform_real_distribution<double> area(0.0, 12.0), jitter(0.0, 0.5);
    ui::GridModel g;
    stmt::layLeadGrid(g, stmt::LeadDistances{});
    g.setRows(rows + 1);
    double km = 0;
    for (int r = 1; r <= rows; ++r) {
        const double dist = r == 1 ? 0 : spacing + jitter(rng) * spacing / 20;
        km += dist / 1000;
        g.setText(r, stmt::lc::SrNo, vb::CStr(r));
        g.setText(r, stmt::lc::Chan, vb::Format(km, u"#0.000#"));
        g.setText(r, stmt::lc::Dist, r == 1 ? QStringLiteral("--") : vb::Format(dist, u"#0.00"));
        // Long stretches of cutting, then of filling.
        const bool cutting = (r / 40) % 2 == 0;
        g.setText(r, stmt::lc::CtMean, vb::Format(cutting ? area(rng) : area(rng) / 10, u"#0.000"));
        g.setText(r, stmt::lc::FlMean, vb::Format(cutting ? area(rng) / 10 : area(rng), u"#0.000"));
    }
    return g;
}

void leadPasses(benchmark::State& state, double spacing) {
    const int rows = int(state.range(0));
    const ui::GridModel source = haulageGrid(rows, spacing);
    const stmt::LeadDistances leads;
    QString borrow;
    for (auto _ : state) {
        state.PauseTiming();
        ui::GridModel g = source;
        state.ResumeTiming();
        borrow = stmt::calculateLead(g, leads, {}).txtBrw;
        benchmark::DoNotOptimize(g.rows());
    }
    state.counters["time_per_row"] = benchmark::Counter(double(rows) * double(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["borrow_pit"] = vb::Val(borrow);
}

void BM_LeadPasses(benchmark::State& state) { leadPasses(state, 20); }
void BM_LeadWideWindow(benchmark::State& state) { leadPasses(state, 1); }

store::CSectRow reading(const QString& chn, const QString& side, float oft, double grl, double frl) {
    store::CSectRow r;
    r.chn = chn;
    r.Side = side;
    r.oft = oft;
    r.Grl = grl;
    r.FRL = frl;
    return r;
}

std::vector<stmt::StoredSection> sections(int count) {
    std::mt19937 rng(20240613);
    std::uniform_real_distribution<double> step(-0.3, 0.3), lift(-1.5, 1.5), area(0.0, 15.0);
    std::vector<stmt::StoredSection> out(size_t(count), stmt::StoredSection{});
    double grl = 100;
    for (int i = 0; i < count; ++i) {
        stmt::StoredSection& s = out[size_t(i)];
        grl += step(rng);
        const double frl = grl + lift(rng);
        s.row.chn = G2().FtoS(20.0 * i, 3);
        s.row.Grl = grl;
        s.row.FRL = frl;
        (frl > grl ? s.row.LfA : s.row.LcA) = area(rng);
        (frl > grl ? s.row.RfA : s.row.RcA) = area(rng);
        s.row.LgA = s.row.RgA = 0.4;
        s.row.LExCrW = s.row.RExCrW = 3.5;
        s.row.LRW = s.row.RRW = 6;
        s.readings.push_back(reading(s.row.chn, QStringLiteral("C"), 0, grl, frl));
        for (const char* side : {"L", "R"}) {
            double g = grl;
            for (int k = 1; k < 20; ++k) {
                g += step(rng) / 3;
                const double f = k * 0.75 <= 6 ? frl - 0.02 * k : 0;
                s.readings.push_back(reading(s.row.chn, QString::fromLatin1(side), float(k * 0.75), g, f));
            }
        }
    }
    return out;
}

void BM_Statement(benchmark::State& state) {
    const auto all = sections(20000);
    stmt::StatementOptions o;
    o.chkCamberCorr = true;
    o.chkImagine = true;
    ui::GridModel g(2, stmt::sc::Count);
    stmt::layStatementGrid(g);
    for (auto _ : state) {
        const stmt::StatementOutcome out = stmt::computeStatement(g, all, o);
        benchmark::DoNotOptimize(out.totals.cut);
    }
    state.counters["rows"] = double(g.rows());
    state.counters["time_per_chainage"] = benchmark::Counter(
        20000.0 * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_LeadPasses)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeadWideWindow)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Statement)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }
