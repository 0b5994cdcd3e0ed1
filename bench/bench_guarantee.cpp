// The guarantee table of base-tip systems over 13 three-ways (1,594,323 cases): the distance
// transform with 3 to 1,594,323 rows (the full system) beside the loop over cases × rows at 480
// and 10,000 rows; and a system of the full pool imported (its text built and written, 41 MB) and
// read back.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/format/system_text.h"
#include "engine/processing/basetip_matrix.h"
#include "engine/processing/guarantee_patterns.h"
#include "engine/processing/system_import.h"

namespace {

// Fills a 13-column matrix with independently drawn values 1 to 3, so rows can repeat. The seed
// includes the row count: each size gets its own rows, and a rerun with the same size gets the
// same ones.
velmora::BaseTipMatrix randomMatrix(std::size_t rows) {
    velmora::BaseTipMatrix m;
    m.threeWays = 13;
    std::mt19937 gen(4713u + static_cast<unsigned>(rows));
    // One buffer serves every row; all 13 values are overwritten before each addRow.
    std::vector<std::uint8_t> r(13);
    for (std::size_t i = 0; i < rows; ++i) {
        for (auto& v : r) v = static_cast<std::uint8_t>(1 + gen() % 3);
        m.addRow(r);
    }
    return m;
}

void BM_GuaranteeTransform(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    // 1,594,323 is 3 to the power 13, every possible row once. That count takes the full system,
    // because the same number of random draws would repeat some rows and miss others.
    const velmora::BaseTipMatrix m = rows == 1594323 ? velmora::fullBaseTipMatrix(0, 13) : randomMatrix(rows);
    for (auto _ : state) benchmark::DoNotOptimize(velmora::computeGuaranteePatterns(m).patterns.size());
}
BENCHMARK(BM_GuaranteeTransform)
    ->Arg(3)
    ->Arg(480)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1594323)
    ->Unit(benchmark::kMillisecond);

void BM_GuaranteeLoop(benchmark::State& state) {
    const velmora::BaseTipMatrix m = randomMatrix(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(velmora::computeGuaranteePatternsByLoop(m).patterns.size());
}
// The loop's cost grows with cases × rows: at 10,000 rows that is about 15.9 billion pairs, hence
// a single iteration.
BENCHMARK(BM_GuaranteeLoop)->Arg(480)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every row of the pool as rows of the import, their system text written and read back.
void BM_ImportFullPool(benchmark::State& state) {
    std::vector<velmora::TAnalyseArray> rows;
    const velmora::BaseTipMatrix full = velmora::fullBaseTipMatrix(0, 13);
    rows.reserve(static_cast<std::size_t>(full.rows()));
    // Indexed by the matrix value: 1, 2, 3 become the row digits 1, 0, 2. Slot 0 only fills the
    // place, so that the value can be the index without a subtraction.
    static constexpr std::uint8_t kDigit[4] = {0, 1, 0, 2};
    for (int i = 0; i < full.rows(); ++i) {
        velmora::TAnalyseArray r{};
        for (int g = 0; g < 13; ++g)
            r[static_cast<std::size_t>(g)] = kDigit[full.row(i)[static_cast<std::size_t>(g)]];
        rows.push_back(r);
    }
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "velmora-bench-pool.esys";
    // Analysis, text generation and file writing are timed together; building the rows above is
    // not. Each iteration writes to the same path, and the file is removed after the last one.
    for (auto _ : state) {
        const auto analysis = velmora::analyseRows(rows);
        velmora::SystemText text = velmora::generateSystemText(*analysis, rows);
        if (!velmora::writeSystemTextFile(file, text)) state.SkipWithError("write failed");
        benchmark::DoNotOptimize(text.matrix.values.data());
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_ImportFullPool)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadFullPoolSystem(benchmark::State& state) {
    const velmora::BaseTipMatrix full = velmora::fullBaseTipMatrix(0, 13);
    // The text is put together directly from the full matrix, without the analysis, since only the
    // reading is measured here.
    velmora::SystemText text;
    text.dw = 13;
    text.matrix = full;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "velmora-bench-read.esys";
    // Written once before the timed loop, so that every iteration reads the same file.
    if (!velmora::writeSystemTextFile(file, text)) state.SkipWithError("write failed");
    for (auto _ : state) {
        const velmora::SystemTextRead read = velmora::readSystemTextFile(file);
        if (!read.text) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(read.text->matrix.values.data());
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_ReadFullPoolSystem)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
