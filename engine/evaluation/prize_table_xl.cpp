#include "engine/evaluation/prize_table_xl.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/evaluation/distance_transform.h"
#include "engine/evaluation/tuple_counter.h"
#include "engine/model/numbers.h"
#include "engine/processing/candidate_space.h"

namespace velmora {

namespace {

TErg usedBy(std::span<const TErg> rows) {
    TErg used;
    for (const TErg row : rows) used = used | row;
    return used;
}

// The distinct distributions over distances 0..degree (hits 13 .. 13 − degree) of every cell.
template <typename Count, std::size_t K>
bool distributions(std::span<const TErg> rows, const CandidateSpace& space, int degree, Progress* progress,
                   std::vector<XlLine>& table) {
    using Lanes = DistanceLanes<Count, K>;
    std::vector<Lanes> cells(space.size());
    for (const TErg row : rows) ++cells[*space.indexOf(row)].n[0];
    if (!transformDistances<Count, K>(cells, space, progress)) return false;

    TupleCounter<Count, K> counter;
    const std::size_t shown = static_cast<std::size_t>(degree) + 1;
    constexpr std::size_t kStep = 1 << 16;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i % kStep == kStep - 1 && progress && progress->stopRequested()) return false;
        std::array<Count, K> key = cells[i].n;
        for (std::size_t t = shown; t < K; ++t) key[t] = 0;
        counter.add(key);
    }
    for (const auto& [key, times] : counter.sortedDescending()) {
        XlLine line;
        line.counts.assign(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(shown));
        line.results = times;
        table.push_back(std::move(line));
    }
    return true;
}

template <typename Count>
bool distributionsBySize(std::span<const TErg> rows, const CandidateSpace& space, int degree,
                         Progress* progress, std::vector<XlLine>& table) {
    if (degree <= 1) return distributions<Count, 2>(rows, space, degree, progress, table);
    if (degree <= 3) return distributions<Count, 4>(rows, space, degree, progress, table);
    return distributions<Count, 8>(rows, space, degree, progress, table);
}

PrizeTableXl stoppedTable() {
    PrizeTableXl t;
    t.stopped = true;
    return t;
}

}  // namespace

PrizeTableXl buildPrizeTableXl(std::span<const TErg> rows, int lowest, Progress* progress) {
    PrizeTableXl xl;
    xl.lowest = lowest = std::clamp(lowest, kXlLowestMin, kXlLowestDefault);
    if (rows.empty()) return xl;
    const CandidateSpace space = CandidateSpace::ofUsed(usedBy(rows));
    xl.results = space.size();
    const std::vector<TErg> tip(rows.begin(), rows.end());
    const HitAnalysis analysis = analyseHitsIn(space, tip, std::nullopt, progress);
    if (analysis.stopped) return stoppedTable();
    xl.guarantee = analysis.hits;
    const int degree = kGames - lowest;
    // Counts never exceed the number of rows: 16 bits hold them below 65,536 rows.
    const bool ok = rows.size() < 65536
                        ? distributionsBySize<std::uint16_t>(rows, space, degree, progress, xl.table)
                        : distributionsBySize<std::uint32_t>(rows, space, degree, progress, xl.table);
    if (!ok) return stoppedTable();
    return xl;
}

PrizeTableXl buildPrizeTableXlByLoop(std::span<const TErg> rows, int lowest, Progress* progress) {
    PrizeTableXl xl;
    xl.lowest = lowest = std::clamp(lowest, kXlLowestMin, kXlLowestDefault);
    if (rows.empty()) return xl;
    const CandidateSpace space = CandidateSpace::ofUsed(usedBy(rows));
    xl.results = space.size();
    std::map<std::vector<std::uint32_t>, std::uint64_t, std::greater<>> lines;
    for (std::uint64_t r = 0; r < space.size(); ++r) {
        const TErg result = space.row(r);
        std::array<std::uint32_t, 14> perHits{};
        int best = 0;
        for (const TErg row : rows) {
            const int h = hits(row, result);
            ++perHits[static_cast<std::size_t>(h)];
            best = std::max(best, h);
        }
        ++xl.guarantee[static_cast<std::size_t>(best)];
        std::vector<std::uint32_t> key;
        for (int w = kGames; w >= lowest; --w) key.push_back(perHits[static_cast<std::size_t>(w)]);
        ++lines[key];
        if (progress) {
            progress->report(r + 1, space.size());
            if (progress->stopRequested()) return stoppedTable();
        }
    }
    for (const auto& [counts, results] : lines) xl.table.push_back({counts, results});
    return xl;
}

std::string shareText(std::uint64_t part, std::uint64_t whole) {
    const double p = whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole) * 100.0;
    const int decimals = p < 0.001 ? 6 : p < 1 ? 4 : p < 10 ? 3 : 2;
    return formatNumber(p, decimals);
}

}  // namespace velmora
