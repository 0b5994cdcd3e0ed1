/*
 * Counts for each possible case of a system's columns how many rows miss it in 0, 1, 2 or 3
 * columns, and groups the cases that share these counts and the number of columns off the base
 * tip. One way marks the rows in a grid with a cell per case and spreads them by a distance
 * transform; the other compares every case with every row. Both step through the cases with the
 * same odometer and finish in the same sort, so their results can be compared directly.
 */
#include "engine/processing/guarantee_patterns.h"

#include <algorithm>
#include <map>

#include "engine/evaluation/distance_transform.h"
#include "engine/evaluation/tuple_counter.h"
#include "engine/processing/candidate_space.h"

namespace velmora {

namespace {

using PatternKey = std::array<std::uint32_t, 5>;  // GTF, then the counts of rank 1 to 4

// Game j + 1 carries column j: two outcomes for a two-way column, three for a three-way one, one
// for the bankers after them.
CandidateSpace spaceOf(const BaseTipMatrix& m) {
    // Keeps the lowest outcomes of each game: a two-way column in game 1 excludes element 3, a
    // banker in game 5 excludes 14 and 15.
    TErg excluded;
    for (int g = 1; g <= kGames; ++g) {
        const int j = g - 1;
        const int allowed = j < m.twoWays ? 2 : j < m.width() ? 3 : 1;
        for (int p = allowed + 1; p <= 3; ++p) excluded.insert(3 * (g - 1) + p);
    }
    return CandidateSpace(excluded);
}

GuaranteePatterns stoppedPatterns() {
    GuaranteePatterns p;
    p.stopped = true;
    return p;
}

// Two two-way and three three-way columns give 4 · 27 = 108 cases; no columns give one case.
std::uint64_t caseCount(const BaseTipMatrix& m) {
    std::uint64_t n = 1;
    for (int j = 0; j < m.width(); ++j) n *= j < m.twoWays ? 2 : 3;
    return n;
}

GuaranteePatterns sorted(const BaseTipMatrix& m, std::vector<std::pair<PatternKey, std::uint64_t>> counted) {
    GuaranteePatterns out;
    out.maxGtf = m.width();
    out.cases = caseCount(m);
    // Needed because the two callers deliver different orders, one descending and one ascending.
    // Keys compare from the left, so patterns with fewer columns off the base tip come first.
    std::sort(counted.begin(), counted.end());
    out.patterns.reserve(counted.size());
    for (const auto& [key, times] : counted)
        out.patterns.push_back({static_cast<int>(key[0]), {key[1], key[2], key[3], key[4]}, times});
    return out;
}

// Steps through the cases in order, keeping the number of non-zero digits.
class CaseOdometer {
  public:
    explicit CaseOdometer(const BaseTipMatrix& m) : m_(m), digits_(static_cast<std::size_t>(m.width()), 0) {}
    int gtf() const { return gtf_; }
    const std::vector<std::uint8_t>& digits() const { return digits_; }
    // The last column runs fastest, matching the candidate order of the grid. A digit leaving 0
    // raises gtf_ and one wrapping back to 0 lowers it again before the carry. After the last case
    // everything is back at zero.
    void next() {
        for (int j = m_.width() - 1; j >= 0; --j) {
            auto& d = digits_[static_cast<std::size_t>(j)];
            const int radix = j < m_.twoWays ? 2 : 3;
            if (d == 0) ++gtf_;
            if (++d < radix) return;
            d = 0;
            --gtf_;
        }
    }

  private:
    const BaseTipMatrix& m_;
    std::vector<std::uint8_t> digits_;
    int gtf_ = 0;
};

template <typename Count>
bool byTransform(const BaseTipMatrix& m, Progress* progress,
                 std::vector<std::pair<PatternKey, std::uint64_t>>& out) {
    const CandidateSpace space = spaceOf(m);
    std::vector<DistanceLanes<Count, 4>> cells(space.size());
    std::vector<std::uint64_t> at;
    at.reserve(static_cast<std::size_t>(m.rows()));
    for (int i = 0; i < m.rows(); ++i) {
        // Matrix digits start at 1 and grid digits at 0. With two two-way columns and one
        // three-way column the strides are 6, 3 and 1, so row 2 1 3 lands at 6 + 0 + 2 = 8.
        std::uint64_t index = 0;
        const auto r = m.row(i);
        for (int j = 0; j < m.width(); ++j)
            index += (r[static_cast<std::size_t>(j)] - 1u) * space.stride(j + 1);
        at.push_back(index);
    }
    addRows<Count, 4>(cells, at);
    if (m.width() > 0 && !transformDistances<Count, 4>(cells, space, progress)) return false;

    TupleCounter<std::uint32_t, 5> counter;
    CaseOdometer odo(m);
    PatternKey last{};
    std::uint64_t run = 0;
    constexpr std::size_t kStep = 1 << 16;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Asks for a stop once every 65536 cells, first at cell 65535.
        if ((i & (kStep - 1)) == kStep - 1 && progress && progress->stopRequested()) return false;
        const auto& c = cells[i].n;
        const PatternKey key{static_cast<std::uint32_t>(odo.gtf()), c[0], c[1], c[2], c[3]};
        // Must come before the continue below, or the odometer would fall behind the cell index.
        odo.next();
        // Equal neighbouring keys are gathered into one run to spare counter calls; the last run
        // is still open after the loop and is added there.
        if (run > 0 && key == last) {
            ++run;
            continue;
        }
        if (run > 0) counter.add(last, run);
        last = key;
        run = 1;
    }
    if (run > 0) counter.add(last, run);
    out = counter.sortedDescending();
    return true;
}

}  // namespace

GuaranteePatterns computeGuaranteePatterns(const BaseTipMatrix& matrix, Progress* progress) {
    std::vector<std::pair<PatternKey, std::uint64_t>> counted;
    // No count can exceed the number of rows, so 16-bit counts hold up to 65535 rows and keep the
    // grid smaller.
    const bool done = matrix.rows() <= 0xFFFF ? byTransform<std::uint16_t>(matrix, progress, counted)
                                              : byTransform<std::uint32_t>(matrix, progress, counted);
    if (!done) return stoppedPatterns();
    return sorted(matrix, std::move(counted));
}

GuaranteePatterns computeGuaranteePatternsByLoop(const BaseTipMatrix& matrix, Progress* progress) {
    const std::uint64_t cases = caseCount(matrix);
    std::map<PatternKey, std::uint64_t> counted;
    CaseOdometer odo(matrix);
    // The lower limit of 1 keeps the modulo below from dividing by zero when there are fewer than
    // 1000 cases.
    const std::uint64_t every = std::max<std::uint64_t>(1, cases / 1000);
    const auto n = static_cast<std::size_t>(matrix.width());
    for (std::uint64_t c = 0; c < cases; ++c) {
        if (progress && c % every == 0) {
            progress->report(c, cases);
            if (progress->stopRequested()) return stoppedPatterns();
        }
        PatternKey key{static_cast<std::uint32_t>(odo.gtf()), 0, 0, 0, 0};
        const auto& digits = odo.digits();
        for (int i = 0; i < matrix.rows(); ++i) {
            const auto r = matrix.row(i);
            int wrong = 0;
            // Stops at the fourth miss, as such rows enter no count. Row 1 2 3 against case digits
            // 0 0 2 misses once and raises key[2]; key[0] holds the GTF.
            for (std::size_t j = 0; j < n && wrong < 4; ++j) wrong += r[j] != digits[j] + 1;
            if (wrong < 4) ++key[static_cast<std::size_t>(wrong) + 1];
        }
        ++counted[key];
        odo.next();
    }
    return sorted(matrix, {counted.begin(), counted.end()});
}

}  // namespace velmora
