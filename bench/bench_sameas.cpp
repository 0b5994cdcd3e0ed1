// The same-as search: the repaired search beside the plain loop of shuffles.
//   Plain/300      300 rows on 9 three-ways at 45/30/25 without rules, ten tips, both searches.
//   Default/72     72 rows on 8 three-ways at 50/30/20 with the window's rules (1-0-2, runs ≤ 3);
//                  the plain loop gets 200,000 attempts and reports its tips as a counter.
//   Rules/1000     1,000 rows on 10 three-ways at 50/30/20 with both rules.
//   Rules/20000    20,000 rows on 13 three-ways at 45/30/25 with both rules.
//   Refusal        the counting bounds answer a case without a tip (1-0-2 on two free games).

#include <benchmark/benchmark.h>

#include <random>

#include "engine/processing/same_as.h"

namespace {

using namespace velmora;

SameAsCounts countsFor(int freeGames, std::array<double, 3> share, int rows) {
    std::array<double, kElements> p{};
    for (int g = 0; g < kGames; ++g)
        for (int k = 0; k < 3; ++k)
            p[static_cast<std::size_t>(3 * g + k)] =
                g < freeGames ? share[static_cast<std::size_t>(k)] : (k == 0 ? 100 : 0);
    return sameAsCounts(p, rows);
}

SameAsRules rules(int rows, bool on) {
    SameAsRules r;
    r.rows = rows;
    r.everyOutcome = on;
    r.limitRuns = on;
    r.runLimit = 3;
    return r;
}

class AttemptBudget : public Progress {
  public:
    explicit AttemptBudget(std::uint64_t n) : left_(n) {}
    bool stopRequested() override { return left_ == 0 || --left_ == 0; }

  private:
    std::uint64_t left_;
};

template <bool Repaired>
void run(benchmark::State& state, const SameAsCounts& counts, const SameAsRules& r, std::uint64_t budget) {
    std::uint64_t seed = 1;
    std::size_t tips = 0;
    for (auto _ : state) {
        std::mt19937_64 rng(seed++);
        Progress unlimited;
        AttemptBudget limited(budget);
        Progress& p = budget == 0 ? unlimited : static_cast<Progress&>(limited);
        const SameAsResult res =
            Repaired ? searchSameAs(counts, r, rng, p) : searchSameAsByLoop(counts, r, rng, p);
        tips += res.tips.size();
        benchmark::DoNotOptimize(res.tips.data());
    }
    state.counters["tips"] =
        benchmark::Counter(static_cast<double>(tips) / static_cast<double>(state.iterations()));
}

void BM_Plain300_Repaired(benchmark::State& s) {
    run<true>(s, countsFor(9, {45, 30, 25}, 300), rules(300, false), 0);
}
void BM_Plain300_Loop(benchmark::State& s) {
    run<false>(s, countsFor(9, {45, 30, 25}, 300), rules(300, false), 0);
}
void BM_Default72_Repaired(benchmark::State& s) {
    run<true>(s, countsFor(8, {50, 30, 20}, 72), rules(72, true), 0);
}
void BM_Default72_Loop200k(benchmark::State& s) {
    run<false>(s, countsFor(8, {50, 30, 20}, 72), rules(72, true), 200000);
}
void BM_Rules1000_Repaired(benchmark::State& s) {
    run<true>(s, countsFor(10, {50, 30, 20}, 1000), rules(1000, true), 0);
}
void BM_Rules20000_Repaired(benchmark::State& s) {
    run<true>(s, countsFor(13, {45, 30, 25}, 20000), rules(20000, true), 0);
}
void BM_Refusal(benchmark::State& s) {
    SameAsRules r = rules(4, true);
    r.limitRuns = false;
    run<true>(s, countsFor(2, {50, 25, 25}, 4), r, 0);
}

BENCHMARK(BM_Plain300_Repaired)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain300_Loop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Default72_Repaired)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Default72_Loop200k)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Rules1000_Repaired)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rules20000_Repaired)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refusal)->Unit(benchmark::kMicrosecond);

}  // namespace
