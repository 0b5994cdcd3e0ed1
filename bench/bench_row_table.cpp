#include <benchmark/benchmark.h>

#include "engine/model/row.h"

static void BM_BuildAllRows(benchmark::State& state) {
    for (auto _ : state) {
        auto rows = velmora::buildAllRows();
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_BuildAllRows)->Unit(benchmark::kMillisecond);
