// The evaluation engines beside their loops: the prize table (distance transform per set of wrong
// two-ways) on 2 bankers, 3 two-ways and 8 three-ways with 2,000 rows and on 3 two-ways and 10
// three-ways with 20,000 rows; the prize table XL (one transform over the whole space) at L = 12,
// 10 and 7; and the win check of a tip holding all 1,594,323 rows.

#include <benchmark/benchmark.h>

#include <random>

#include "engine/evaluation/prize_table.h"
#include "engine/evaluation/prize_table_xl.h"
#include "engine/evaluation/win_check.h"

namespace {

using velmora::TErg;

// Rows drawn at random on `bankers` games with `1`, then `twoWays` games with `1`/`0`, the rest
// three-ways.
std::vector<TErg> randomTip(int bankers, int twoWays, std::size_t rows) {
    std::mt19937 gen(20260144u + static_cast<unsigned>(rows) + static_cast<unsigned>(17 * bankers + twoWays));
    std::vector<TErg> tip;
    for (std::size_t i = 0; i < rows; ++i) {
        TErg row;
        for (int g = 1; g <= velmora::kGames; ++g) {
            const int outcomes = g <= bankers ? 1 : g <= bankers + twoWays ? 2 : 3;
            row.insert(velmora::elementOf(g, 1 + static_cast<int>(gen() % static_cast<unsigned>(outcomes))));
        }
        tip.push_back(row);
    }
    return tip;
}

// From 3 rows on, every outcome of every game is in use: the XL runs over all 1,594,323 results.
std::vector<TErg> fullSpaceTip(std::size_t rows) {
    std::vector<TErg> tip{*velmora::textToErg("1111111111111"), *velmora::textToErg("0000000000000"),
                          *velmora::textToErg("2222222222222")};
    const auto rest = randomTip(0, 0, rows - 3);
    tip.insert(tip.end(), rest.begin(), rest.end());
    return tip;
}

void prizeTable(benchmark::State& state, bool loop) {
    const int bankers = static_cast<int>(state.range(0));
    const int twoWays = static_cast<int>(state.range(1));
    const auto tip = randomTip(bankers, twoWays, static_cast<std::size_t>(state.range(2)));
    const velmora::BoardStructure board = velmora::tipBoard(tip);
    for (auto _ : state) {
        const auto table = loop
                               ? velmora::buildPrizeTableByLoop(tip, board, velmora::PrizeTableMode::Complete)
                               : velmora::buildPrizeTable(tip, board, velmora::PrizeTableMode::Complete);
        benchmark::DoNotOptimize(table.cases.data());
    }
}

void BM_PrizeTableEngine(benchmark::State& state) {
    prizeTable(state, false);
}
void BM_PrizeTableLoop(benchmark::State& state) {
    prizeTable(state, true);
}

void xl(benchmark::State& state, bool loop) {
    const auto tip = fullSpaceTip(static_cast<std::size_t>(state.range(1)));
    const int lowest = static_cast<int>(state.range(0));
    std::size_t lines = 0;
    for (auto _ : state) {
        const auto table =
            loop ? velmora::buildPrizeTableXlByLoop(tip, lowest) : velmora::buildPrizeTableXl(tip, lowest);
        lines = table.table.size();
        benchmark::DoNotOptimize(table.table.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_PrizeTableXlEngine(benchmark::State& state) {
    xl(state, false);
}
void BM_PrizeTableXlLoop(benchmark::State& state) {
    xl(state, true);
}

void BM_WinCheckAllRows(benchmark::State& state) {
    const velmora::TPufM all = velmora::buildAllRows();
    const TErg result = *velmora::parseResultText("1021000111222");
    for (auto _ : state) {
        const auto check = velmora::checkRows(all, result);
        benchmark::DoNotOptimize(check.hits.data());
    }
}

}  // namespace

// Args: bankers, two-ways, rows.
BENCHMARK(BM_PrizeTableEngine)->Args({2, 3, 2000})->Args({0, 3, 20000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrizeTableLoop)->Args({2, 3, 2000})->Iterations(1)->Unit(benchmark::kMillisecond);
// Args: L, rows.
BENCHMARK(BM_PrizeTableXlEngine)
    ->Args({12, 3})
    ->Args({12, 100})
    ->Args({12, 10000})
    ->Args({12, 100000})
    ->Args({10, 10000})
    ->Args({7, 100000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrizeTableXlLoop)->Args({10, 10000})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WinCheckAllRows)->Unit(benchmark::kMillisecond);
