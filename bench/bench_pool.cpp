#include <benchmark/benchmark.h>

#include "engine/construction/pool.h"
#include "engine/format/row_text.h"

namespace {

const velmora::TPufM& allRows() {
    static const velmora::TPufM rows = velmora::buildAllRows();
    return rows;
}

velmora::TErg excludedOf(const char* groups) {
    return velmora::kAllElements - *velmora::parseOutcomeGroups(groups);
}

void poolBench(benchmark::State& state, velmora::TErg excluded) {
    velmora::TPufM pool;
    for (auto _ : state) {
        velmora::buildStructurePool(allRows(), excluded, pool);
        benchmark::DoNotOptimize(pool.data());
    }
    state.counters["rows"] = static_cast<double>(pool.size());
}

}  // namespace

// Only three-ways: the full pool of 1,594,323 rows.
static void BM_StructurePoolFull(benchmark::State& state) {
    poolBench(state, {});
}
BENCHMARK(BM_StructurePoolFull)->Unit(benchmark::kMillisecond);

// One two-way among twelve three-ways: the linear pass writing 1,062,882 rows.
static void BM_StructurePoolOneTwoWay(benchmark::State& state) {
    poolBench(state, excludedOf("10,102,102,102,102,102,102,102,102,102,102,102,102"));
}
BENCHMARK(BM_StructurePoolOneTwoWay)->Unit(benchmark::kMillisecond);

// A typical tip: 3 bankers, 6 two-ways, 4 three-ways (5,184 rows).
static void BM_StructurePoolTypical(benchmark::State& state) {
    poolBench(state, excludedOf("1,10,02,102,2,12,10,102,1,10,102,12,102"));
}
BENCHMARK(BM_StructurePoolTypical)->Unit(benchmark::kMillisecond);

// The text of the full pool as the pool window shows it.
static void BM_PoolTextFull(benchmark::State& state) {
    for (auto _ : state) {
        std::string text = velmora::poolText(allRows(), velmora::TextSeparator::Komma);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_PoolTextFull)->Unit(benchmark::kMillisecond);
