// Row-count fitting: the engine beside the plain loops on the same inputs.
//   Score       10,000 rows over the 236,196 rows of 2 two-ways and 10 three-ways.
//   Thinning    the 59,049 rows of 10 three-ways to 1,000 (20 passes) and to 50,000 (5 passes);
//               a restart once the threshold is below 0: (Restart/114 − Restart/14) / 100.
//   Filling     system 243 (2,916 rows) to 20,000 over the 708,588 rows of 2 two-ways and 11
//               three-ways, and system 293 (9,477 rows) to 10,000 over 11 three-ways; one restart
//               each (the hit target holds for every variant).

#include <benchmark/benchmark.h>

#include <random>

#include "engine/construction/fitting.h"
#include "engine/construction/systems_expand.h"
#include "engine/construction/systems_matrix.h"

namespace {

using namespace velmora;

// Three-ways on the first games, then two-ways (`1`, `0`), `1` elsewhere.
TErg board(int threeWays, int twoWays) {
    TErg crosses;
    for (int g = 1; g <= kGames; ++g) {
        crosses.insert(elementOf(g, 1));
        if (g <= threeWays + twoWays) crosses.insert(elementOf(g, 2));
        if (g <= threeWays) crosses.insert(elementOf(g, 3));
    }
    return crosses;
}

TPufM randomRowsOn(TErg crosses, std::size_t n) {
    const TPufM all = fullSystem(structureOf(crosses));
    std::mt19937_64 gen(20260214);
    std::uniform_int_distribution<std::size_t> pick(0, all.size() - 1);
    TPufM rows;
    for (std::size_t i = 0; i < n; ++i) rows.push_back(all[pick(gen)]);
    return rows;
}

TPufM systemOn(int number, TErg crosses) {
    const BoardStructure b = structureOf(crosses);
    return expandSystem(*loadSystem(number), b, storedColumnOrder(b));
}

struct ScoreCase {
    TErg crosses = board(10, 2);
    TPufM rows = randomRowsOn(crosses, 10000);
};
const ScoreCase& scoreCase() {
    static const ScoreCase c;
    return c;
}

void BM_ScoreEngine(benchmark::State& state) {
    const auto& c = scoreCase();
    for (auto _ : state) benchmark::DoNotOptimize(scoreRows(c.crosses, c.rows).weight);
}
void BM_ScoreLoop(benchmark::State& state) {
    const auto& c = scoreCase();
    for (auto _ : state) benchmark::DoNotOptimize(scoreRowsByLoop(c.crosses, c.rows).weight);
}

struct ThinCase {
    TErg crosses = board(10, 0);
    TPufM rows = fullSystem(structureOf(crosses));
};
const ThinCase& thinCase() {
    static const ThinCase c;
    return c;
}

template <FitResult (*Thin)(TErg, const TPufM&, std::size_t, const FitSettings&, std::mt19937_64&, Progress&)>
void thinning(benchmark::State& state) {
    const auto& c = thinCase();
    FitSettings s;
    s.passBudget = static_cast<std::uint64_t>(state.range(1));
    Progress none;
    for (auto _ : state) {
        std::mt19937_64 rng(7);
        const FitResult r = Thin(c.crosses, c.rows, static_cast<std::size_t>(state.range(0)), s, rng, none);
        benchmark::DoNotOptimize(r.rows.data());
        state.counters["variants"] = static_cast<double>(r.variants);
    }
}
void BM_ThinEngine(benchmark::State& state) {
    thinning<thinRows>(state);
}
void BM_ThinLoop(benchmark::State& state) {
    thinning<thinRowsByLoop>(state);
}
// From 1,000 rows on: after 14 passes the threshold is below 0, and every pass is a restart.
void BM_ThinRestartEngine(benchmark::State& state) {
    thinning<thinRows>(state);
}

struct FillCase {
    TErg crosses;
    TPufM start;
    std::size_t target;
};
const FillCase& fillCase(int which) {
    static const FillCase wide{board(11, 2), systemOn(243, board(11, 2)), 20000};
    static const FillCase s293{board(11, 0), systemOn(293, board(11, 0)), 10000};
    return which == 0 ? wide : s293;
}

template <FitResult (*Fill)(TErg, const TPufM&, std::size_t, const FitSettings&, std::mt19937_64&, Progress&)>
void filling(benchmark::State& state) {
    const FillCase& c = fillCase(static_cast<int>(state.range(0)));
    FitSettings s;
    s.goal = {true, 13, 0, GoalDirection::More};  // met by the first variant: one restart
    Progress none;
    for (auto _ : state) {
        std::mt19937_64 rng(3);
        const FitResult r = Fill(c.crosses, c.start, c.target, s, rng, none);
        benchmark::DoNotOptimize(r.rows.data());
        state.counters["passes"] = static_cast<double>(r.passes);
    }
}
void BM_FillEngine(benchmark::State& state) {
    filling<fillRows>(state);
}
void BM_FillLoop(benchmark::State& state) {
    filling<fillRowsByLoop>(state);
}

}  // namespace

BENCHMARK(BM_ScoreEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThinEngine)->Args({1000, 20})->Args({50000, 5})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThinRestartEngine)->Args({1000, 14})->Args({1000, 114})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillEngine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// The loops take seconds: one run each.
BENCHMARK(BM_ScoreLoop)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThinLoop)->Args({1000, 20})->Args({50000, 5})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillLoop)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
