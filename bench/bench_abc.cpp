// The ABC base tip: 21 rounds around 6/6/1 reach 33,462 rows; the hash set beside the pairwise
// removal of equal rows, and the quick thinning at a target just below the rows reached.

#include <benchmark/benchmark.h>

#include <random>

#include "engine/construction/abc_tip.h"

namespace {

using namespace velmora;

std::array<std::uint8_t, kElements> folge() {
    std::array<std::uint8_t, kElements> f{};
    const std::array<std::array<int, 3>, 3> orders{{{1, 2, 3}, {2, 3, 1}, {3, 1, 2}}};
    for (int g = 0; g < kGames; ++g)
        for (int k = 0; k < 3; ++k)
            f[static_cast<std::size_t>(3 * g + k)] = static_cast<std::uint8_t>(
                orders[static_cast<std::size_t>(g % 3)][static_cast<std::size_t>(k)]);
    return f;
}

void runAbc(benchmark::State& state, int wanted, bool pairwise) {
    AbcSettings s;
    s.mix = {6, 6, 1};
    s.wanted = wanted;
    s.allOutcomes = false;
    std::uint64_t seed = 1;
    std::size_t rows = 0;
    for (auto _ : state) {
        std::mt19937_64 rng(seed++);
        const AbcResult r = pairwise ? buildAbcTipByLoop(folge(), s, rng) : buildAbcTip(folge(), s, rng);
        rows = r.rows.size();
        benchmark::DoNotOptimize(r.rows.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_Rounds21_HashSet(benchmark::State& s) {
    runAbc(s, 99999, false);
}
void BM_Rounds21_Pairwise(benchmark::State& s) {
    runAbc(s, 99999, true);
}
// 33,000 wanted: all 21 rounds, then the quick thinning of 33,462 rows to 33,000.
void BM_Rounds21_QuickThinning(benchmark::State& s) {
    runAbc(s, 33000, false);
}

BENCHMARK(BM_Rounds21_HashSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rounds21_Pairwise)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Rounds21_QuickThinning)->Unit(benchmark::kMillisecond);

}  // namespace
