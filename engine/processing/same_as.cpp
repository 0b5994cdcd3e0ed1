/*
 * Searches for tips: sets of distinct rows in which each game shows its outcomes exactly as often
 * as prescribed. sameAsCounts derives those counts from percentages; games with a single outcome
 * are fixed, and the others become the columns of an Arrangement. Both searches share runSearch,
 * which refuses hopeless input, repeats passes and relaxes limits as failures add up; one repairs
 * shuffles by swaps, the other merely reshuffles. Cells move only within their column, so the
 * counts hold throughout. sameAsTipValid checks a tip independently of that bookkeeping.
 */
#include "engine/processing/same_as.h"

#include <algorithm>
#include <limits>

#include "engine/model/numbers.h"

namespace velmora {

namespace {

constexpr std::size_t kCheckEvery = 256;  // swaps between two stop questions

// Fixed to 64 bits so that a plain literal such as 1 can be compared with a 64-bit quotient;
// std::max would not deduce a common type.
std::uint64_t maxOf(std::uint64_t a, std::uint64_t b) {
    return a > b ? a : b;
}

// Index of the largest count, ties to the first.
int largest(const std::array<int, 3>& c) {
    int best = 0;
    for (int k = 1; k < 3; ++k)
        if (c[static_cast<std::size_t>(k)] > c[static_cast<std::size_t>(best)]) best = k;
    return best;
}

// With counts that add up to the rows, a fixed game gives 1 and a free game 2 or 3.
int usedOutcomes(const std::array<int, 3>& c) {
    return (c[0] > 0) + (c[1] > 0) + (c[2] > 0);
}

// The fewest deviations n distinct rows of the space can have: rows with j deviations number the
// j-th elementary symmetric sum of (k_g − 1); the greedy takes the rows with fewest first.
long double fewestDeviations(std::uint64_t n, const std::vector<int>& outcomesPerGame) {
    // A deviation is a cell that differs from its game's most frequent outcome. The vector holds
    // the coefficients of the product of (1 + (k - 1)x): games with 3 and 2 outcomes give {1, 3,
    // 2}, that is one row without deviation, three with one and two with two.
    std::vector<long double> e{1.0L};
    for (const int k : outcomesPerGame) {
        std::vector<long double> next(e.size() + 1, 0.0L);
        for (std::size_t j = 0; j < e.size(); ++j) {
            next[j] += e[j];
            // The new game deviates in one of its k - 1 other outcomes, which moves the rows up by
            // one deviation.
            next[j + 1] += e[j] * static_cast<long double>(k - 1);
        }
        e = std::move(next);
    }
    // Five rows from {1, 3, 2} take 1 at cost 0, 3 at cost 1 and 1 at cost 2, so the minimum is 5.
    long double left = static_cast<long double>(n), total = 0;
    for (std::size_t j = 0; j < e.size() && left > 0; ++j) {
        const long double take = std::min(left, e[j]);
        total += take * static_cast<long double>(j);
        left -= take;
    }
    return total;
}

// The arrangement of the free games' columns into rows, with the bookkeeping of its violations.
// Cells hold positions 0..2 (`1`, `0`, `2`), column-major.
class Arrangement {
  public:
    // The counts of each free game must add up to the rows, since the fill below writes without a
    // bound and would run into the next column. The counters do not describe the cells until
    // shuffle has run.
    Arrangement(const SameAsCounts& counts, const std::vector<int>& freeGames, const SameAsRules& rules)
        : n_(static_cast<std::size_t>(rules.rows)), m_(freeGames.size()), rules_(rules) {
        cols_.resize(m_ * n_);
        for (std::size_t c = 0; c < m_; ++c) {
            const auto& cg = counts[static_cast<std::size_t>(freeGames[c] - 1)];
            std::size_t at = c * n_;
            // digits 0, 1, 2 in that order: positions 2, 1, 3
            for (const int p : {1, 0, 2})
                for (int k = 0; k < cg[static_cast<std::size_t>(p)]; ++k)
                    cols_[at++] = static_cast<std::uint8_t>(p);
        }
        pow3_.resize(m_ + 1, 1);
        for (std::size_t c = 1; c <= m_; ++c) pow3_[c] = pow3_[c - 1] * 3;
        // One counter for each possible row, 3^m in total; 13 free games need 1,594,323 of them.
        keyCount_.assign(pow3_[m_], 0);
        key_.assign(n_, 0);
        lack_.assign(n_, 0);
        run_.assign(n_, 0);
    }

    // Must come before shuffle: the run flags are computed in add against the limit of that
    // moment, and changing the limit does not refresh them.
    void setLimits(int runLimit, int tolerance, int runTolerance) {
        runLimit_ = runLimit;
        tolerance_ = tolerance;
        runTolerance_ = runTolerance;
    }

    void shuffle(std::mt19937_64& rng) {
        for (std::size_t c = 0; c < m_; ++c) {
            std::uint8_t* col = cols_.data() + c * n_;
            // A Fisher-Yates shuffle inside one column changes the order of the outcomes but not
            // their counts.
            for (std::size_t i = n_ - 1; i > 0; --i) {
                std::uniform_int_distribution<std::size_t> pick(0, i);
                std::swap(col[i], col[pick(rng)]);
            }
        }
        // Clears just the counters the previous arrangement used, which is far cheaper than wiping
        // the whole table. It has to happen before add overwrites the old keys.
        for (std::size_t i = 0; i < n_; ++i) keyCount_[key_[i]] = 0;
        duplicates_ = lacking_ = runs_ = 0;
        for (std::size_t i = 0; i < n_; ++i) add(i);
    }

    // Duplicates count in full, the other two kinds only beyond their tolerance: 8 lacking rows
    // with a tolerance of 5 add 3. Zero means the arrangement is a tip.
    std::uint64_t violations() const {
        std::uint64_t v = duplicates_;
        if (rules_.everyOutcome && lacking_ > static_cast<std::uint64_t>(tolerance_))
            v += lacking_ - static_cast<std::uint64_t>(tolerance_);
        if (rules_.limitRuns && runs_ > static_cast<std::uint64_t>(runTolerance_))
            v += runs_ - static_cast<std::uint64_t>(runTolerance_);
        return v;
    }

    // A row is worth changing when it contributes to a violation that still counts. Once the
    // lacking rows are within tolerance, they are no longer bad.
    bool bad(std::size_t i) const {
        return keyCount_[key_[i]] > 1 ||
               (rules_.everyOutcome && lack_[i] && lacking_ > static_cast<std::uint64_t>(tolerance_)) ||
               (rules_.limitRuns && run_[i] && runs_ > static_cast<std::uint64_t>(runTolerance_));
    }

    // Repairs the shuffled arrangement with up to `budget` swaps; true when it has no violation.
    bool repair(std::uint64_t budget, std::mt19937_64& rng, Progress& progress, std::uint64_t& swaps,
                bool& stopped) {
        std::uint64_t v = violations();
        if (v == 0) return true;
        // Without columns nothing can be swapped, and the range m_ - 1 below would wrap around.
        if (m_ == 0) return false;
        badList_.clear();
        std::uniform_int_distribution<std::size_t> pickColumn(0, m_ - 1), pickRow(0, n_ - 1);
        for (std::uint64_t step = 0; step < budget; ++step) {
            // Steps are counted whether or not they swap, and step 0 asks too.
            if (step % kCheckEvery == 0 && progress.stopRequested()) {
                stopped = true;
                return false;
            }
            // The list can hold outdated and repeated entries, because rows are pushed back
            // without a search. Rebuilding it when it runs empty or exceeds four times the rows
            // keeps it useful and bounded.
            if (badList_.empty() || badList_.size() > 4 * n_) {
                badList_.clear();
                for (std::size_t i = 0; i < n_; ++i)
                    if (bad(i)) badList_.push_back(i);
                // A remaining violation implies at least one bad row, so an empty list after a
                // full scan means v is 0.
                if (badList_.empty()) return v == 0;
            }
            std::uniform_int_distribution<std::size_t> pickBad(0, badList_.size() - 1);
            const std::size_t at = pickBad(rng);
            const std::size_t i = badList_[at];
            // Overwriting with the last entry removes the pick in constant time; the order of the
            // list does not matter.
            badList_[at] = badList_.back();
            badList_.pop_back();
            // An earlier swap may have repaired this row since it was listed.
            if (!bad(i)) continue;
            const std::size_t c = pickColumn(rng), j = pickRow(rng);
            std::uint8_t* col = cols_.data() + c * n_;
            // Equal outcomes make the swap pointless. This also covers j == i, where swapCells
            // would take the same row out of the counters twice.
            if (col[i] == col[j]) {
                badList_.push_back(i);
                continue;
            }
            // Counts swaps that are undone below as well.
            ++swaps;
            swapCells(col, i, j);
            const std::uint64_t w = violations();
            // Equal results are accepted, which lets the search drift sideways instead of getting
            // stuck. A worse one is reverted by the same swap, which restores cells and counters
            // alike.
            if (w > v) {
                swapCells(col, i, j);
                badList_.push_back(i);
                continue;
            }
            v = w;
            if (v == 0) return true;
            // Either row may have become or stayed bad through the swap, so both are examined
            // again.
            if (bad(i)) badList_.push_back(i);
            if (bad(j)) badList_.push_back(j);
        }
        return false;
    }

    // The arrangement as full rows, bankers included.
    SameAsTip tip(const std::array<int, kGames>& bankerPosition, const std::vector<int>& freeGames) const {
        // The fixed outcome is written for each game first, then the free columns overwrite their
        // own games. Cells store positions from 0, digitOfPosition takes them from 1, hence the +
        // 1.
        SameAsTip rows(n_);
        for (std::size_t i = 0; i < n_; ++i) {
            for (int g = 1; g <= kGames; ++g)
                rows[i][static_cast<std::size_t>(g - 1)] = static_cast<std::uint8_t>(
                    digitOfPosition(bankerPosition[static_cast<std::size_t>(g - 1)]));
            for (std::size_t c = 0; c < m_; ++c)
                rows[i][static_cast<std::size_t>(freeGames[c] - 1)] =
                    static_cast<std::uint8_t>(digitOfPosition(cols_[c * n_ + i] + 1));
        }
        return rows;
    }

  private:
    // Takes the row out of the counters by its stored key and flags, so it must run before add
    // replaces them. Three equal rows count as 2 duplicates; removing one leaves a count of 2 and
    // 1 duplicate.
    void remove(std::size_t i) {
        if (--keyCount_[key_[i]] >= 1) --duplicates_;
        lacking_ -= lack_[i];
        runs_ -= run_[i];
    }

    // Recomputes key and flags of row i from its cells and counts them. The key is a base-3 number
    // with the first column lowest: positions 2, 0, 1 give 2 + 0 + 9 = 11.
    void add(std::size_t i) {
        std::uint32_t key = 0;
        unsigned seen = 0;
        int run = 0, longest = 0;
        int last = -1;
        for (std::size_t c = 0; c < m_; ++c) {
            const int p = cols_[c * n_ + i];
            key += static_cast<std::uint32_t>(p) * pow3_[c];
            seen |= 1u << p;
            // Runs are measured across the free games alone, so fixed games between them neither
            // extend nor break a run. The start value -1 matches no position.
            run = p == last ? run + 1 : 1;
            last = p;
            longest = std::max(longest, run);
        }
        key_[i] = key;
        if (keyCount_[key]++ >= 1) ++duplicates_;
        // Bits 0 to 2 mark the positions seen; 7 means that all three occur.
        lack_[i] = seen != 7u;
        // A run exactly as long as the limit is still allowed.
        run_[i] = longest > runLimit_;
        lacking_ += lack_[i];
        runs_ += run_[i];
    }

    // Keeps the counters in step with the cells without rescanning the other rows.
    void swapCells(std::uint8_t* col, std::size_t i, std::size_t j) {
        remove(i);
        remove(j);
        std::swap(col[i], col[j]);
        add(i);
        add(j);
    }

    std::size_t n_, m_;
    SameAsRules rules_;
    // Row i of column c lies at c * n_ + i.
    std::vector<std::uint8_t> cols_;
    std::vector<std::uint32_t> pow3_;
    // Number of current rows with a given key; above 1 means duplicates.
    std::vector<std::uint32_t> keyCount_;
    std::vector<std::uint32_t> key_;
    std::vector<std::uint8_t> lack_, run_;
    // Candidates for repair, kept as a member so that its memory is reused between attempts.
    std::vector<std::size_t> badList_;
    // Surplus copies of rows, rows lacking an outcome and rows with too long a run, before any
    // tolerance is applied.
    std::uint64_t duplicates_ = 0, lacking_ = 0, runs_ = 0;
    int runLimit_ = 0, tolerance_ = 0, runTolerance_ = 0;
};

// Failed counts towards the failure limit; Stopped ends the run and keeps the tips found so far.
enum class PassEnd { Found, Failed, Stopped };

// One pass: the repaired attempts, or the plain shuffles.
using PassRunner = std::function<PassEnd(Arrangement&, SameAsResult&)>;

// The checks run from cheap to costly before the search allocates its tables. The limits start
// strict and are only ever raised, so tips found earlier also satisfy the final values reported in
// the result.
SameAsResult runSearch(const SameAsCounts& counts, const SameAsRules& rules, Progress& progress,
                       const SameAsTipFound& onTip, const PassRunner& pass) {
    SameAsResult res;
    res.counts = counts;
    res.runLimit = rules.runLimit;
    if (rules.rows <= 0) {
        res.refusal = same_as_message::noRows();
        return res;
    }
    res.fullSystem = sameAsFullSystem(counts, rules.rows);
    // No set of distinct rows can exceed the full system, and one of equal size is the full system
    // itself, so there is nothing to search.
    if (static_cast<std::uint64_t>(rules.rows) >= res.fullSystem) {
        res.refusal = same_as_message::fullSystem();
        return res;
    }
    if (!sameAsBoundsAllow(counts, rules)) {
        res.bounded = true;
        res.messages.push_back(same_as_message::noTip());
        return res;
    }
    const SameAsParameters par = sameAsParameters(rules);
    const std::vector<int> freeGames = sameAsFreeGames(counts, rules.rows);
    std::array<int, kGames> bankerPosition{};
    for (int g = 1; g <= kGames; ++g) {
        const auto& c = counts[static_cast<std::size_t>(g - 1)];
        // Filled for free games as well, where tip overwrites it.
        bankerPosition[static_cast<std::size_t>(g - 1)] = largest(c) + 1;
    }
    Arrangement arr(counts, freeGames, rules);

    std::uint64_t failStep = par.failureStep, rowStep = par.rowRuleStep;
    int found = 0, relaxations = 0;
    int limit = rules.runLimit, tolerance = 0;
    const std::uint64_t failureLimit = par.failureLimit();
    while (true) {
        // Repeated on each turn because the relaxations below may have changed the limits; the
        // next pass begins with a shuffle and picks them up.
        arr.setLimits(limit, tolerance, par.runTolerance);
        const PassEnd end = pass(arr, res);
        if (end == PassEnd::Stopped) {
            res.stopped = true;
            break;
        }
        if (end == PassEnd::Found) {
            res.tips.push_back(arr.tip(bankerPosition, freeGames));
            ++found;
            if (onTip) onTip(res.tips.back(), found);
        } else {
            ++res.failures;
        }
        // The gauge follows failures, since these are what exhaust the search; a found tip does
        // not advance it.
        progress.report(res.failures, failureLimit);
        const std::uint64_t f = res.failures;
        // The run limit rises only while the tips found do not outnumber the earlier raises, and
        // not beyond runLimitMax.
        if (rules.limitRuns && relaxations >= found && f > 0 && f % failStep == 0 &&
            rules.runLimitMax > limit) {
            // The step grows faster each time: starting from 11, raises without any tip come at
            // 11, 22 and 88 failures, and the step after that is 528.
            failStep = static_cast<std::uint64_t>(relaxations + 1) * failStep * 2;
            ++relaxations;
            ++limit;
        }
        // Requires more raises of the run limit than tips, so the tolerance stays 0 until that
        // limit has been raised at least once.
        if (rules.everyOutcome && found < relaxations && f > 0 && f % rowStep == 0) {
            tolerance += par.toleranceStep;
            rowStep += failStep;
        }
        if (found >= rules.maxTips || res.failures >= failureLimit) break;
    }
    res.runLimit = limit;
    res.rowTolerance = tolerance;
    // A run that was stopped has not shown that a tip is out of reach, so it gets no such message.
    if (res.tips.empty() && !res.stopped) res.messages.push_back(same_as_message::noTip());
    if (!res.tips.empty() && limit > rules.runLimit)
        res.messages.push_back(same_as_message::runLimitRaised(limit));
    if (tolerance > 0) res.messages.push_back(same_as_message::rowToleranceRaised(tolerance));
    return res;
}

}  // namespace

// Rounding each share separately can miss the row total, so the largest count absorbs the
// difference. For 10 rows, 35/35/30 percent round to 4, 4, 3 and become 3, 4, 3.
SameAsCounts sameAsCounts(const std::array<double, kElements>& percent, int rows) {
    SameAsCounts counts{};
    for (int g = 1; g <= kGames; ++g) {
        auto& c = counts[static_cast<std::size_t>(g - 1)];
        int sum = 0;
        for (int k = 0; k < 3; ++k) {
            const double p = percent[static_cast<std::size_t>(3 * (g - 1) + k)];
            c[static_cast<std::size_t>(k)] = static_cast<int>(roundHalfEven(p * rows / 100.0, 0));
            if (c[static_cast<std::size_t>(k)] < 0) c[static_cast<std::size_t>(k)] = 0;
            sum += c[static_cast<std::size_t>(k)];
        }
        for (; sum > rows; --sum) --c[static_cast<std::size_t>(largest(c))];
        // The first of equal counts receives the missing row: three equal shares of 10 rows go
        // from 3, 3, 3 to 4, 3, 3. If all shares are 0, the first outcome takes every row.
        for (; sum < rows; ++sum) ++c[static_cast<std::size_t>(largest(c))];
    }
    return counts;
}

// A game whose rows all hold one outcome is left out. Game numbers start at 1, so callers subtract
// 1 to index the counts.
std::vector<int> sameAsFreeGames(const SameAsCounts& counts, int rows) {
    std::vector<int> games;
    for (int g = 1; g <= kGames; ++g) {
        const auto& c = counts[static_cast<std::size_t>(g - 1)];
        if (c[0] != rows && c[1] != rows && c[2] != rows) games.push_back(g);
    }
    return games;
}

// Number of different rows the used outcomes permit: two free games with 3 outcomes and one with 2
// give 18.
std::uint64_t sameAsFullSystem(const SameAsCounts& counts, int rows) {
    std::uint64_t f = 1;
    for (const int g : sameAsFreeGames(counts, rows))
        f *= usedOutcomes(counts[static_cast<std::size_t>(g - 1)]) == 3 ? 3 : 2;
    return f;
}

// 100 rows give 5000 attempts per pass and 20 passes; with everyOutcome the failure step is then
// 11, otherwise 81. More rows mean fewer attempts, but at least one, and the lower bound of 1 row
// avoids a division by zero.
SameAsParameters sameAsParameters(const SameAsRules& rules) {
    SameAsParameters p;
    const std::uint64_t n = static_cast<std::uint64_t>(std::max(1, rules.rows));
    p.attempts = maxOf(1, 500000 / n);
    p.passes = maxOf(1, 100000 / p.attempts);
    p.failureStep = rules.everyOutcome
                        ? static_cast<std::uint64_t>(roundedQuotient(static_cast<long long>(p.passes), 2)) + 1
                        : 4 * p.passes + 1;
    p.rowRuleStep = 2 * p.passes;
    p.toleranceStep = static_cast<int>(roundedQuotient(static_cast<long long>(n), 60));
    p.runTolerance = static_cast<int>(roundedQuotient(static_cast<long long>(n), 12));
    return p;
}

// Tests necessary conditions only: false proves that no tip exists, true promises nothing. The
// chosen rows and the rows left over from the full system must each have enough deviations to be
// distinct.
bool sameAsBoundsAllow(const SameAsCounts& counts, const SameAsRules& rules) {
    const int n = rules.rows;
    const std::vector<int> freeGames = sameAsFreeGames(counts, n);
    const std::uint64_t full = sameAsFullSystem(counts, n);
    if (n <= 0 || static_cast<std::uint64_t>(n) >= full) return true;  // refused before, not bounded
    std::vector<int> kinds;
    long double tipDeviations = 0, restDeviations = 0;
    const std::uint64_t rest = full - static_cast<std::uint64_t>(n);
    for (const int g : freeGames) {
        const auto& c = counts[static_cast<std::size_t>(g - 1)];
        const int k = usedOutcomes(c);
        kinds.push_back(k);
        // Rows of this game that do not hold its most frequent outcome.
        tipDeviations += n - c[static_cast<std::size_t>(largest(c))];
        // In the full system each used outcome of a game appears equally often, in 3 of 9 rows for
        // two games with three outcomes. A count of 4 there cannot be met by distinct rows.
        const long long share = static_cast<long long>(full / static_cast<std::uint64_t>(k));
        long long restMax = 0;
        for (const int x : c) {
            if (x == 0) continue;
            const long long left = share - x;
            if (left < 0) return false;  // more rows with the outcome than the full system holds
            restMax = std::max(restMax, left);
        }
        // The same measure for the leftover rows, taken from whichever outcome is most frequent
        // among them.
        restDeviations += static_cast<long double>(rest) - static_cast<long double>(restMax);
    }
    if (tipDeviations < fewestDeviations(static_cast<std::uint64_t>(n), kinds)) return false;
    if (restDeviations < fewestDeviations(rest, kinds)) return false;
    // Without the run rule the row tolerance never rises above 0 in runSearch, so each row really
    // needs all three outcomes. That takes three free games and at least n cells of each outcome.
    if (rules.everyOutcome && !rules.limitRuns) {
        if (freeGames.size() < 3) return false;
        for (int k = 0; k < 3; ++k) {
            long long total = 0;
            for (const int g : freeGames)
                total += counts[static_cast<std::size_t>(g - 1)][static_cast<std::size_t>(k)];
            if (total < n) return false;
        }
    }
    return true;
}

// A pass shuffles and repairs until one attempt succeeds, the attempts run out or the swap budget
// is spent. The lambda holds its values by reference, which works because runSearch finishes
// before this function returns.
SameAsResult searchSameAs(const SameAsCounts& counts, const SameAsRules& rules, std::mt19937_64& rng,
                          Progress& progress, const SameAsTipFound& onTip) {
    const SameAsParameters par = sameAsParameters(rules);
    const std::uint64_t n = static_cast<std::uint64_t>(std::max(1, rules.rows));
    const std::uint64_t m = sameAsFreeGames(counts, rules.rows).size();
    return runSearch(counts, rules, progress, onTip, [&](Arrangement& arr, SameAsResult& res) {
        std::uint64_t passSwaps = 0;
        const std::uint64_t swapBudget = par.attempts * n;
        for (std::uint64_t a = 0; a < par.attempts && passSwaps < swapBudget; ++a) {
            if (progress.stopRequested()) return PassEnd::Stopped;
            ++res.attempts;
            arr.shuffle(rng);
            bool stopped = false;
            std::uint64_t used = 0;
            // The budget limits the steps of one repair, while the pass is charged for the swaps
            // actually made.
            const bool ok = arr.repair(std::min(n * m, swapBudget - passSwaps), rng, progress, used, stopped);
            passSwaps += used;
            res.swaps += used;
            if (stopped) return PassEnd::Stopped;
            if (ok) return PassEnd::Found;
            if (used == 0) ++passSwaps;  // an attempt that cannot swap still spends the pass
        }
        return PassEnd::Failed;
    });
}

// Relies on chance alone: each attempt is a fresh shuffle that must already be free of violations.
SameAsResult searchSameAsByLoop(const SameAsCounts& counts, const SameAsRules& rules, std::mt19937_64& rng,
                                Progress& progress, const SameAsTipFound& onTip) {
    const SameAsParameters par = sameAsParameters(rules);
    return runSearch(counts, rules, progress, onTip, [&](Arrangement& arr, SameAsResult& res) {
        for (std::uint64_t a = 0; a < par.attempts; ++a) {
            if (progress.stopRequested()) return PassEnd::Stopped;
            ++res.attempts;
            arr.shuffle(rng);
            if (arr.violations() == 0) return PassEnd::Found;
        }
        return PassEnd::Failed;
    });
}

// Expects the limits the search ended with, runLimit and rowTolerance of its result; stricter
// values may reject a tip found after a relaxation.
bool sameAsTipValid(const SameAsTip& tip, const SameAsCounts& counts, const SameAsRules& rules, int runLimit,
                    int rowTolerance) {
    if (tip.size() != static_cast<std::size_t>(rules.rows)) return false;
    for (int g = 1; g <= kGames; ++g) {
        std::array<int, 3> c{};
        for (const auto& row : tip) {
            const int d = row[static_cast<std::size_t>(g - 1)];
            // Checked before the conversion, which is meant for the digits 0 to 2.
            if (d > 2) return false;
            ++c[static_cast<std::size_t>(positionOfDigit(d) - 1)];
        }
        if (c != counts[static_cast<std::size_t>(g - 1)]) return false;
    }
    // Fixed games are equal in all rows once the counts match, so leaving them out of the keys
    // hides no duplicate. The row rules ignore them as well, just as in Arrangement.
    const std::vector<int> freeGames = sameAsFreeGames(counts, rules.rows);
    const int runTolerance = sameAsParameters(rules).runTolerance;
    std::vector<std::string> keys;
    int lacking = 0, runs = 0;
    for (const auto& row : tip) {
        std::string key;
        unsigned seen = 0;
        int run = 0, longest = 0, last = -1;
        for (const int g : freeGames) {
            const int d = row[static_cast<std::size_t>(g - 1)];
            key += static_cast<char>('0' + d);
            seen |= 1u << d;
            run = d == last ? run + 1 : 1;
            last = d;
            longest = std::max(longest, run);
        }
        keys.push_back(key);
        lacking += seen != 7u;
        runs += longest > runLimit;
    }
    // Sorting brings equal keys together, so comparing neighbours is enough.
    std::sort(keys.begin(), keys.end());
    if (std::adjacent_find(keys.begin(), keys.end()) != keys.end()) return false;
    if (rules.everyOutcome && lacking > rowTolerance) return false;
    if (rules.limitRuns && runs > runTolerance) return false;
    return true;
}

namespace same_as_message {
std::string noRows() {
    return "Bitte legen Sie die gewünschte Tippreihen-Anzahl fest.\r\rIch breche erst einmal ab.";
}
std::string noRowsTaken() {
    return "Bitte gebeen Sie die gewünschte Tippreihen-Anzahl an.\r\rIch breche erst einmal ab.";
}
std::string fullSystem() {
    return "Die Tippstruktur lässt sich mit der gewünschten Reihenanzahl als Vollsystem entwickeln.\r\r"
           "Eine abweichende Tippzeichen-Verteilung ist mit der Reihenanzahl nicht möglich. Ich breche daher "
           "ab.";
}
// Serves both the case ruled out by the bounds before searching and the search that ran to its end
// without a tip.
std::string noTip() {
    return "Mir ist es nicht gelungen, einen Tipp zu erstellen. Vermutlich lässt die Tippstruktur keine "
           "ausreichend hohe Anzahl an Varianten zu.";
}
std::string runLimitRaised(int limit) {
    return "Die Toleranz für Tippzeichen in Folge musste stellenweise auf " + std::to_string(limit) +
           " erhöht werden.";
}
std::string rowToleranceRaised(int tolerance) {
    return "Das Toleranzlimit für Tippreihen, die nicht alle Tippzeichen enthalten, musste stellenweise "
           "auf " +
           std::to_string(tolerance) + " hochgesetzt werden.";
}
}  // namespace same_as_message

}  // namespace velmora
