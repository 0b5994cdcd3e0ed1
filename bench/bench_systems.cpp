// Proving the stored systems: the ball-marking check of every typed system against its type,
// and the breadth-first covering radius of every system that fits a board.
#include <benchmark/benchmark.h>

#include "engine/construction/systems_directory.h"
#include "engine/construction/systems_matrix.h"
#include "engine/construction/systems_verify.h"

namespace {

using namespace velmora;

std::vector<std::pair<SystemEntry, SystemMatrix>> loadAll() {
    std::vector<std::pair<SystemEntry, SystemMatrix>> all;
    for (const int number : allSystemNumbers()) {
        const auto e = *findSystem(number);
        if (e.fitsABoard()) all.emplace_back(e, *loadSystem(number));
    }
    return all;
}

void BM_CoverCheckAllTypedSystems(benchmark::State& state) {
    const auto all = loadAll();
    for (auto _ : state) {
        int good = 0;
        for (const auto& [e, m] : all)
            if (e.type >= 2) good += coversWithin(m, e.type - 1);
        benchmark::DoNotOptimize(good);
    }
}
BENCHMARK(BM_CoverCheckAllTypedSystems)->Unit(benchmark::kMillisecond);

void BM_CoveringRadiusAllSystems(benchmark::State& state) {
    const auto all = loadAll();
    for (auto _ : state) {
        int sum = 0;
        for (const auto& [e, m] : all) sum += coveringRadius(m);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_CoveringRadiusAllSystems)->Unit(benchmark::kMillisecond);

void BM_LoadAllSystems(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(loadAll());
}
BENCHMARK(BM_LoadAllSystems)->Unit(benchmark::kMillisecond);

}  // namespace
