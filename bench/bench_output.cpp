// Pasted rows and merging: the read-out and the duplicate check of 1,000,000 pasted rows, and the
// merge of two 1,000,000-row tips, each beside a std::set of the lines run in the same program.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/format/tip_file.h"
#include "engine/output/row_lists.h"

namespace {

constexpr std::size_t kRows = 1000000;

// 1,000,000 random rows (repeats among them), the draw written "X", ";" between the outcomes,
// CR LF after each line: about 27 MB.
const std::string& pastedText() {
    // Built on the first call and shared from then on, so the read-out and the std::set comparison
    // work on identical bytes. Both fetch it before their timed loop.
    static const std::string text = [] {
        std::mt19937 random(46);
        std::string t;
        // 13 outcomes, 12 separators and CR LF make 27 bytes a line, so the text grows without
        // reallocation.
        t.reserve(kRows * 27);
        for (std::size_t r = 0; r < kRows; ++r) {
            for (int g = 0; g < velmora::kGames; ++g) {
                if (g > 0) t += ';';
                t += "1X2"[random() % 3];
            }
            t += "\r\n";
        }
        return t;
    }();
    return text;
}

// The row is drawn by its number among the 1,594,323 possible ones, so a tip can contain the same
// row more than once. The merge benchmarks all use seeds 1 and 2 and therefore merge the same two
// tips.
velmora::TPufM randomRows(unsigned seed) {
    std::mt19937 random(seed);
    velmora::TPufM rows(kRows);
    for (velmora::TErg& row : rows)
        row = velmora::rowOfNumber(static_cast<std::uint32_t>(random() % 1594323));
    return rows;
}

void BM_PasteReadOutAndDuplicates(benchmark::State& state) {
    const std::string& text = pastedText();
    for (auto _ : state) {
        // The duplicate check works on the rows just read, so the measured time covers the whole
        // path from pasted text to duplicates.
        const velmora::RowTextRead read = velmora::readPastedRows(text);
        const std::vector<std::size_t> duplicates = velmora::duplicateRows(read.rows);
        benchmark::DoNotOptimize(duplicates.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PasteReadOutAndDuplicates)->Unit(benchmark::kMillisecond);

// The text compared line by line in a std::set, as a line-text check does it.
void BM_PasteLinesStdSet(benchmark::State& state) {
    const std::string& text = pastedText();
    for (auto _ : state) {
        // The set is created anew in each iteration; kept across iterations, it would report every
        // line as a duplicate from the second one on.
        std::set<std::string> seen;
        std::size_t duplicates = 0;
        std::size_t at = 0;
        while (at < text.size()) {
            // Every line of pastedText ends in LF, so the search always succeeds and the last step
            // lands exactly on the text's size. A text without a final LF must not be used here:
            // end would be npos, and end + 1 would wrap to 0.
            const std::size_t end = text.find('\n', at);
            std::string line = text.substr(at, end - at);
            // The CR left before the LF is dropped, so only the outcomes and their separators are
            // compared.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // insert reports false for a line already in the set. The first occurrence is not
            // counted: a line present three times gives two duplicates.
            if (!seen.insert(std::move(line)).second) ++duplicates;
            at = end + 1;
        }
        benchmark::DoNotOptimize(duplicates);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PasteLinesStdSet)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_MergeRowsBitSet(benchmark::State& state) {
    // Both tips are drawn before the loop, so only the merge is timed.
    const velmora::TPufM left = randomRows(1), right = randomRows(2);
    for (auto _ : state) {
        const velmora::RowMerge merge = velmora::mergeRows(left, right);
        benchmark::DoNotOptimize(merge.duplicates);
    }
}
BENCHMARK(BM_MergeRowsBitSet)->Unit(benchmark::kMillisecond);

void BM_MergeRowsStdSet(benchmark::State& state) {
    const velmora::TPufM left = randomRows(1), right = randomRows(2);
    for (auto _ : state) {
        // Building the left set, including the conversion of each row to text, belongs to the
        // measured merge.
        std::set<std::string> leftRows;
        for (const velmora::TErg row : left) leftRows.insert(*velmora::ergToText(row));
        std::size_t duplicates = 0;
        std::vector<std::size_t> added;
        for (std::size_t i = 0; i < right.size(); ++i) {
            // Right rows are looked up among the left ones only. A row repeated within the right
            // tip but absent from the left is added each time it occurs.
            if (leftRows.contains(*velmora::ergToText(right[i])))
                ++duplicates;
            else
                added.push_back(i);
        }
        benchmark::DoNotOptimize(duplicates);
    }
}
BENCHMARK(BM_MergeRowsStdSet)->Unit(benchmark::kMillisecond)->Iterations(2);

// Both tips as 40 MB tip files: read, records to rows, merged.
void BM_MergeTipFiles(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "velmora-bench-merge";
    std::filesystem::create_directories(folder);
    const auto leftFile = folder / "links.tt13", rightFile = folder / "rechts.tt13";
    // The files are written before the timed loop; the iterations only read them.
    if (!velmora::writeTipFile(leftFile, randomRows(1)) || !velmora::writeTipFile(rightFile, randomRows(2))) {
        state.SkipWithError("tip files not written");
        return;
    }
    for (auto _ : state) {
        // Fresh vectors in each iteration, so the memory for the records is part of the measured
        // time.
        std::vector<velmora::TScheinOffen> l, r;
        if (!velmora::readTipFile(leftFile, l) || !velmora::readTipFile(rightFile, r)) {
            state.SkipWithError("tip files not read");
            break;
        }
        // Sized up front, so row i of a tip is record i of its file.
        velmora::TPufM left(l.size()), right(r.size());
        for (std::size_t i = 0; i < l.size(); ++i) left[i] = velmora::tipRecordToErg(l[i]);
        for (std::size_t i = 0; i < r.size(); ++i) right[i] = velmora::tipRecordToErg(r[i]);
        const velmora::RowMerge merge = velmora::mergeRows(left, right);
        benchmark::DoNotOptimize(merge.duplicates);
    }
    // Removes both tip files together with their folder, also after a failed read, which leaves
    // the loop by break.
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MergeTipFiles)->Unit(benchmark::kMillisecond);

}  // namespace
