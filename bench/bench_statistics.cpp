// Statistics of winning rows over 3,000 matchday files: collecting (finding, reading, the weekly
// grid) and evaluating the nine tables.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/evaluation/statistics.h"
#include "engine/format/matchday_file.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 3000;
// The first matchday of the grid; every later one lies a multiple of seven days after it, so both
// benchmarks derive their upper date limit from this value.
constexpr TDate kFirstSaturday = 38535;  // 02.07.2005

// A folder of 3,000 weekly matchdays in ten subfolders, made once.
const fs::path& folder() {
    // The lambda runs on the first call only. Both benchmarks call folder() ahead of their timed
    // loops, so writing the files is never measured.
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / "velmora-bench-statistics";
        // Leftovers of an earlier run would change the number of matchdays that
        // BM_CollectMatchdays compares with kFiles.
        fs::remove_all(d);
        std::mt19937 random(7);
        for (int i = 0; i < kFiles; ++i) {
            TSpieltag m{};
            m.Datum = kFirstSaturday + 7 * i;
            for (std::size_t e = 0; e < 39; ++e) {
                // 17 and 39 share no factor, so the 39 ranks are a permutation of 1 to 39, shifted
                // by one per file: for i = 0 they begin 1, 18, 35, 13.
                m.Rang[e] = static_cast<std::uint8_t>(1 + (e * 17 + static_cast<std::size_t>(i)) % 39);
                m.Grad[e] = static_cast<std::uint8_t>(1 + random() % 4);
            }
            for (auto& r : m.Erg) r = static_cast<std::uint8_t>(random() % 3);
            m.GradAnz = {5, 4, 3, 1};
            m.ZeichenAnz = {6, 4, 3};
            m.Wechsel = static_cast<std::uint8_t>(random() % 13);
            // % and / bind from left to right, giving 0.0 to 19.9 in steps of 0.1, so the factor
            // lies between 0.5 and 20.4.
            m.QFaktor = 0.5 + random() % 200 / 10.0;
            const fs::path sub = d / std::to_string(i % 10);
            fs::create_directories(sub);
            if (!writeMatchdayFile(sub / matchdayFileName(m.Datum), m)) std::abort();
        }
        return d;
    }();
    return dir;
}

void BM_CollectMatchdays(benchmark::State& state) {
    const fs::path& dir = folder();
    for (auto _ : state) {
        // The limit lies 17 days after the last file's date, so the whole grid fits below it.
        CollectedMatchdays c = collectMatchdays(dir, kFirstSaturday + 7 * kFiles + 10);
        if (c.matchdays.size() != kFiles) state.SkipWithError("not all matchdays on the grid");
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_CollectMatchdays)->Unit(benchmark::kMillisecond);

void BM_EvaluateStatistics(benchmark::State& state) {
    const CollectedMatchdays c = collectMatchdays(folder(), kFirstSaturday + 7 * kFiles + 10);
    // Collecting and selecting stay outside the loop; only the evaluation is timed.
    const std::vector<std::size_t> all =
        selectMatchdays(c.matchdays, {false, 0, 0, false, QuoteFactorChoice::Jackpot, 5});
    for (auto _ : state) benchmark::DoNotOptimize(evaluateStatistics(c.matchdays, all));
}
BENCHMARK(BM_EvaluateStatistics)->Unit(benchmark::kMillisecond);

}  // namespace
