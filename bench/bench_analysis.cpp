// Hit analysis over the full space of 13 three-ways (1,594,323 candidates): the distance transform
// of the engine against the candidates × rows loop, for tips of 1, 100, 10,000 and 100,000 rows.

#include <benchmark/benchmark.h>

#include <random>

#include "engine/processing/hit_analysis.h"

namespace {

std::vector<velmora::TErg> randomTip(std::size_t rows) {
    std::mt19937 gen(20260103u + static_cast<unsigned>(rows));
    std::uniform_int_distribution<std::uint32_t> number(0, velmora::kAllRowCount - 1);
    std::vector<velmora::TErg> tip;
    for (std::size_t i = 0; i < rows; ++i) tip.push_back(velmora::rowOfNumber(number(gen)));
    return tip;
}

const velmora::CandidateSpace& fullSpace() {
    static const velmora::CandidateSpace space{velmora::TErg{}};
    return space;
}

void BM_HistogramEngine(benchmark::State& state) {
    const auto tip = randomTip(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const auto result = velmora::analyseHitsIn(fullSpace(), tip);
        benchmark::DoNotOptimize(result.hits.data());
    }
}

void BM_HistogramLoop(benchmark::State& state) {
    const auto tip = randomTip(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const auto result = velmora::analyseHitsByLoopIn(fullSpace(), tip);
        benchmark::DoNotOptimize(result.hits.data());
    }
}

void BM_GuaranteeEngine(benchmark::State& state) {
    const auto tip = randomTip(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const auto result = velmora::analyseHitsIn(fullSpace(), tip, 10);
        benchmark::DoNotOptimize(result.firstFailing);
    }
}

}  // namespace

BENCHMARK(BM_HistogramEngine)->Arg(1)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuaranteeEngine)->Arg(1)->Arg(100000)->Unit(benchmark::kMillisecond);
// The loop needs seconds from 10,000 rows on: one iteration each.
BENCHMARK(BM_HistogramLoop)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistogramLoop)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
