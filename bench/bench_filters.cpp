#include <benchmark/benchmark.h>

#include "engine/processing/filter_chain.h"
#include "engine/processing/special_filters.h"

using namespace velmora;

// The whole chain over the full pool: all nine criteria and all 27 special filters active, with
// bounds that let every row pass, so each of the 31 stages holds all 1,594,323 rows.
static void BM_FilterChainFullPool(benchmark::State& state) {
    const TPufM pool = buildAllRows();
    FilterChainInput in;
    GradeBytes grades{};
    for (int e = 1; e <= kElements; ++e) {
        grades[static_cast<std::size_t>(e - 1)] = static_cast<std::uint8_t>((e - 1) % 3 + 1);
        in.classMasks[static_cast<std::size_t>((e - 1) % 3)].insert(e);
        in.proz[static_cast<std::size_t>(e - 1)] = 100.0 / 3;
    }
    in.groups = {true, true, true, true};
    in.sliders = {0, 13, 0, 13, 0, 13, 0, 13, 0, 12, 0, 13, 0, 13, 0, 13, 0, 2};
    in.special = true;
    for (int i = 1; i <= 27; ++i) {
        auto& d = in.specials[static_cast<std::size_t>(i - 1)];
        d = {0, 13, true, TErg{}};
        for (int g = 1; g <= kGames; g += 2) d.mask.insert(elementOfClass(grades, g, classOfFilter(i)));
    }
    StageTable stages;
    stages[0] = pool;
    // The stage buffers exist from the first run on.
    if (runFilterChain(stages, 1, in).remaining != kAllRowCount) {
        state.SkipWithError("every row must pass all stages");
        return;
    }
    for (auto _ : state) {
        stages[0] = pool;
        const FilterChainResult r = runFilterChain(stages, 1, in);
        benchmark::DoNotOptimize(r.remaining);
        if (r.remaining != kAllRowCount || r.finalStage != 32)
            state.SkipWithError("every row must pass all stages");
    }
}
BENCHMARK(BM_FilterChainFullPool)->Unit(benchmark::kMillisecond);
