/*
 * Groups all results that can be formed from the outcomes a tip uses by how many rows reach each
 * hit level. The fast path maps the rows into a CandidateSpace, takes the guarantee counts from
 * analyseHitsIn, then runs the distance transform over one cell per result and merges cells whose
 * packed lanes agree. Merging starts in a TupleCounter and switches to sorting every key once too
 * many distinct lines turn up. A stop request in a phase comes back as false or a stopped table,
 * and the caller then drops what was built so far.
 */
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

// The union of the rows' outcomes. The space built from it covers each row, which is why
// distributions can dereference indexOf without testing it.
TErg usedBy(std::span<const TErg> rows) {
    TErg used;
    for (const TErg row : rows) used = used | row;
    return used;
}

// The shown lanes of a cell packed into 64-bit words, lane 0 in the top bits of word 0: comparing
// the words in order compares the counts of 13, 12, … hits in order.
template <typename Count, std::size_t K>
struct PackedKeys {
    // With 16-bit counts four lanes share a word, so K = 8 takes two words; with 32-bit counts two
    // lanes share one and K = 8 takes four.
    static constexpr std::size_t kBits = 8 * sizeof(Count);
    static constexpr std::size_t kPerWord = 64 / kBits;
    static constexpr std::size_t kWords = (K + kPerWord - 1) / kPerWord;
    using Key = std::array<std::uint64_t, kWords>;

    // Every lane packed; `mask` then keeps the shown ones.
    static Key pack(const DistanceLanes<Count, K>& cell, const Key& mask) {
        // Lane t lands in word t / kPerWord, earlier lanes higher up. For 16-bit counts lane 5
        // goes to word 1 with a shift of 64 − 16 × 2 = 32.
        Key key{};
        for (std::size_t t = 0; t < K; ++t)
            key[t / kPerWord] |= static_cast<std::uint64_t>(cell.n[t]) << (64 - kBits * (t % kPerWord + 1));
        for (std::size_t w = 0; w < kWords; ++w) key[w] &= mask[w];
        return key;
    }
    // Packs lanes filled with ones through pack itself, so the mask follows the key layout. It is
    // needed because K can exceed the shown levels: for degree 2 there are four lanes, and lane 3
    // would otherwise split lines that look equal.
    static Key maskOf(std::size_t shown) {
        DistanceLanes<Count, K> all;
        for (std::size_t t = 0; t < shown; ++t) all.n[t] = static_cast<Count>(~Count{0});
        Key ones{};
        ones.fill(~std::uint64_t{0});
        return pack(all, ones);
    }
    // Reverses pack for the shown lanes; the counts behind them keep the zeros of XlLine. The case
    // kBits == 64 is separate because shifting a 64-bit value by 64 is undefined.
    static XlLine line(const Key& key, std::size_t shown, std::uint64_t results) {
        XlLine l;
        constexpr std::uint64_t mask = kBits == 64 ? ~0ull : (std::uint64_t{1} << kBits) - 1;
        for (std::size_t t = 0; t < shown; ++t)
            l.counts[t] =
                static_cast<std::uint32_t>((key[t / kPerWord] >> (64 - kBits * (t % kPerWord + 1))) & mask);
        l.results = results;
        return l;
    }
    struct Greater {
        bool operator()(const Key& a, const Key& b) const {
            for (std::size_t i = 0; i < kWords; ++i)
                if (a[i] != b[i]) return a[i] > b[i];
            return false;
        }
    };
};

// When the distinct distributions grow past a sixteenth of the cells (at low L nearly every result
// has one of its own), sorting every cell's key is cheaper than the hash table.
std::size_t hashedLinesLimit(std::size_t cells) {
    // For 3^13 = 1,594,323 cells the limit is 99,645 lines; up to 16,384 cells the floor of 1,024
    // applies.
    return std::max<std::size_t>(1024, cells / 16);
}

// The distinct distributions over distances 0..degree (hits 13 .. 13 − degree) of every cell.
template <typename Count, std::size_t K>
bool distributions(std::span<const TErg> rows, const CandidateSpace& space, int degree, Progress* progress,
                   std::vector<XlLine>& table) {
    using Keys = PackedKeys<Count, K>;
    using Key = typename Keys::Key;
    std::vector<DistanceLanes<Count, K>> cells(space.size());
    std::vector<std::uint64_t> at;
    at.reserve(rows.size());
    for (const TErg row : rows) at.push_back(*space.indexOf(row));
    addRows<Count, K>(cells, at);
    // From here on lane t of a cell holds the rows at distance t from that result, that is the
    // rows with 13 − t hits.
    if (!transformDistances<Count, K>(cells, space, progress)) return false;

    const std::size_t shown = static_cast<std::size_t>(degree) + 1;
    const Key mask = Keys::maskOf(shown);
    constexpr std::size_t kStep = 1 << 16;
    TupleCounter<std::uint64_t, Keys::kWords> counter;
    Key last{};
    std::uint64_t run = 0;  // cells in a row with the key `last`, not yet counted
    bool hashed = true;
    const std::size_t limit = hashedLinesLimit(cells.size());
    // Equal neighbouring cells are gathered into one run, so the table is touched once per run and
    // not once per cell. The loop also ends as soon as the counter passes the limit; its partial
    // counts are then abandoned, and the sort below starts again from all cells.
    for (std::size_t i = 0; i < cells.size() && hashed; ++i) {
        if ((i & (kStep - 1)) == kStep - 1 && progress && progress->stopRequested()) return false;
        const Key key = Keys::pack(cells[i], mask);
        if (run > 0 && key == last) {
            ++run;
            continue;
        }
        if (run > 0) counter.add(last, run);
        last = key;
        run = 1;
        hashed = counter.size() <= limit;
    }
    // The last run is still pending when the loop ends, since a run is added only when a different
    // key follows it.
    if (hashed) {
        if (run > 0) counter.add(last, run);
        for (const auto& [key, times] : counter.sortedDescending())
            table.push_back(Keys::line(key, shown, times));
        return true;
    }

    std::vector<Key> keys(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) keys[i] = Keys::pack(cells[i], mask);
    // Swapping with an empty vector releases the cells before the sort, where clear() would keep
    // their capacity allocated.
    std::vector<DistanceLanes<Count, K>>().swap(cells);
    if (progress && progress->stopRequested()) return false;
    // The sort cannot be interrupted, so a stop is asked for right before and right after it.
    std::sort(keys.begin(), keys.end(), typename Keys::Greater());
    if (progress && progress->stopRequested()) return false;
    table.reserve(keys.size() / 2);
    for (std::size_t i = 0; i < keys.size();) {
        std::size_t j = i + 1;
        while (j < keys.size() && keys[j] == keys[i]) ++j;
        table.push_back(Keys::line(keys[i], shown, j - i));
        i = j;
    }
    return true;
}

template <typename Count>
bool distributionsBySize(std::span<const TErg> rows, const CandidateSpace& space, int degree,
                         Progress* progress, std::vector<XlLine>& table) {
    // Picks the smallest lane count offered that holds degree + 1 levels: L = 12 gives degree 1
    // and two lanes, L = 10 degree 3 and four, L = 7 degree 6 and eight.
    if (degree <= 1) return distributions<Count, 2>(rows, space, degree, progress, table);
    if (degree <= 3) return distributions<Count, 4>(rows, space, degree, progress, table);
    return distributions<Count, 8>(rows, space, degree, progress, table);
}

// The reports of one phase of the run as its share of the whole run, 0..kWhole.
constexpr std::uint64_t kWhole = 1000;
// Maps done / total of a phase onto from..to. In the phase 250..1000 a half-finished step reports
// 250 + 750 / 2 = 625. A done beyond total is cut off, and a total of 0 does not divide by zero.
class PhaseProgress final : public Progress {
  public:
    PhaseProgress(Progress* outer, std::uint64_t from, std::uint64_t to)
        : outer_(outer), from_(from), to_(to) {}
    void report(std::uint64_t done, std::uint64_t total) override {
        if (outer_)
            outer_->report(from_ + (to_ - from_) * std::min(done, total) / std::max<std::uint64_t>(total, 1),
                           kWhole);
    }
    bool stopRequested() override { return outer_ && outer_->stopRequested(); }
    // Gives null when there is no outer progress, so the callee sees the same "no progress" as the
    // caller passed.
    Progress* orNull() { return outer_ ? this : nullptr; }

  private:
    Progress* outer_;
    std::uint64_t from_, to_;
};

PrizeTableXl stoppedTable() {
    PrizeTableXl t;
    t.stopped = true;
    return t;
}

}  // namespace

PrizeTableXl buildPrizeTableXl(std::span<const TErg> rows, int lowest, Progress* progress) {
    PrizeTableXl xl;
    xl.lowest = lowest = std::clamp(lowest, kXlLowestMin, kXlLowestDefault);
    // Leaves before a space is built: the guarantee stays all zero and the table empty, with only
    // `lowest` set.
    if (rows.empty()) return xl;
    const CandidateSpace space = CandidateSpace::ofUsed(usedBy(rows));
    xl.results = space.size();
    const std::vector<TErg> tip(rows.begin(), rows.end());
    PhaseProgress analysing(progress, 0, kWhole / 4);
    const HitAnalysis analysis = analyseHitsIn(space, tip, std::nullopt, analysing.orNull());
    if (analysis.stopped) return stoppedTable();
    xl.guarantee = analysis.hits;
    const int degree = kGames - lowest;
    PhaseProgress tabling(progress, kWhole / 4, kWhole);
    // Counts never exceed the number of rows: 16 bits hold them below 65,536 rows.
    const bool ok = rows.size() < 65536
                        ? distributionsBySize<std::uint16_t>(rows, space, degree, tabling.orNull(), xl.table)
                        : distributionsBySize<std::uint32_t>(rows, space, degree, tabling.orNull(), xl.table);
    if (!ok) return stoppedTable();
    if (progress) progress->report(kWhole, kWhole);
    return xl;
}

PrizeTableXl buildPrizeTableXlByLoop(std::span<const TErg> rows, int lowest, Progress* progress) {
    PrizeTableXl xl;
    xl.lowest = lowest = std::clamp(lowest, kXlLowestMin, kXlLowestDefault);
    if (rows.empty()) return xl;
    const CandidateSpace space = CandidateSpace::ofUsed(usedBy(rows));
    xl.results = space.size();
    // The descending order of the map's keys yields the lines in the same order as the packed keys
    // of the fast path, so both tables can be compared directly.
    std::map<std::array<std::uint32_t, kXlMaxLevels>, std::uint64_t, std::greater<>> lines;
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
        std::array<std::uint32_t, kXlMaxLevels> key{};
        // 13 hits go to index 0. Rows below `lowest` are left out of the key and so cannot split a
        // line, though they still count towards the best row.
        for (int w = kGames; w >= lowest; --w)
            key[static_cast<std::size_t>(kGames - w)] = perHits[static_cast<std::size_t>(w)];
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
    // A whole of 0 is shown as 0 percent, which falls into the band with six decimals.
    const double p = whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole) * 100.0;
    const int decimals = p < 0.001 ? 6 : p < 1 ? 4 : p < 10 ? 3 : 2;
    return formatNumber(p, decimals);
}

}  // namespace velmora
