/*
 * Thins a list of rows to a target count, or fills it up from the rows of a board, and scores
 * results by how well they cover that board. A run repeats variants: each shuffles an index list
 * and makes passes with a changing agreement threshold θ until the target is met, then is scored
 * and offered to BestVariant. RunStop ends the run on request, on a spent pass budget or when a
 * pass or scoring is broken off; a hit target that is met ends it too. The drivers thinWith,
 * thinQuicklyWith and fillWith are templates, so the fast classes and the plain loops run under
 * the same control flow and draw from the generator in the same order.
 */
#include "engine/construction/fitting.h"

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>

#include "engine/construction/systems_expand.h"
#include "engine/model/numbers.h"
#include "engine/processing/candidate_space.h"

namespace velmora {

namespace {

using IndexList = std::vector<std::uint32_t>;

// How often the fast loops ask their Progress between steps.
constexpr std::size_t kCheckEvery = 1024;

// The stop flag of a run: the Progress asked to stop, the pass budget is spent, or the hit target
// holds.
class RunStop {
  public:
    RunStop(Progress& progress, std::uint64_t budget) : progress_(progress), budget_(budget) {}
    // A stop request is remembered: once seen, the Progress is not asked again, and the run cannot
    // resume even if the request is withdrawn.
    bool operator()() {
        if (!halted_ && progress_.stopRequested()) halted_ = true;
        return halted_ || spent_;
    }
    void halt() { halted_ = true; }
    void passDone() {
        ++passes_;
        // A budget of 0 means no limit. The flag is only read between passes, so the pass that
        // spends the budget is finished and its result can still be used.
        if (budget_ != 0 && passes_ >= budget_) spent_ = true;
        progress_.report(passes_, budget_);
    }
    std::uint64_t passes() const { return passes_; }

  private:
    Progress& progress_;
    std::uint64_t budget_;
    std::uint64_t passes_ = 0;
    bool halted_ = false;
    bool spent_ = false;
};

// A null Progress stands for a run that cannot be stopped, as in quick thinning and while
// FastFiller is set up.
bool stopAsked(Progress* progress) {
    return progress != nullptr && progress->stopRequested();
}

IndexList identityList(std::size_t n) {
    IndexList list(n);
    std::iota(list.begin(), list.end(), 0u);
    return list;
}

void shuffleList(IndexList& list, bool shuffle, std::mt19937_64& rng) {
    if (shuffle) fisherYatesShuffle(std::span<std::uint32_t>(list), rng);
}

CandidateSpace boardSpace(TErg board) {
    return CandidateSpace(kAllElements - board);
}

// Calls f(i, j) for every cell i of `inner`, in its order, with j the index of the same row in
// `outer`, a space that allows every outcome `inner` allows.
template <typename F>
void forEachCellIn(const CandidateSpace& inner, const CandidateSpace& outer, F&& f) {
    const std::uint64_t n = inner.size();
    // An empty space has a game without allowed outcomes, whose first offset below would stay
    // unset.
    if (n == 0) return;
    std::array<std::array<std::uint64_t, 3>, kGames> offset{};
    std::array<int, kGames> count{}, digit{};
    std::uint64_t j = 0;
    for (int g = 1; g <= kGames; ++g) {
        const auto gi = static_cast<std::size_t>(g - 1);
        count[gi] = inner.allowedCount(g);
        // For each digit of a game in `inner`, stores what the same outcome adds to an index of
        // `outer`. An index is the sum of digit times stride, so j can be kept up to date by
        // swapping single terms.
        for (int k = 1; k <= 3; ++k)
            if (const int d = inner.digitOf(g, k); d >= 0)
                offset[gi][static_cast<std::size_t>(d)] =
                    static_cast<std::uint64_t>(outer.digitOf(g, k)) * outer.stride(g);
        j += offset[gi][0];
    }
    for (std::uint64_t i = 0; i < n; ++i) {
        f(i, j);
        // Counts up like an odometer with the last game fastest: the term of the old digit leaves
        // j and that of the new one enters, and a game that has run through its outcomes returns
        // to digit 0 and carries to the game before it.
        for (int gi = kGames - 1; gi >= 0; --gi) {
            const auto g = static_cast<std::size_t>(gi);
            j -= offset[g][static_cast<std::size_t>(digit[g])];
            if (++digit[g] < count[g]) {
                j += offset[g][static_cast<std::size_t>(digit[g])];
                break;
            }
            digit[g] = 0;
            j += offset[g][0];
        }
    }
}

// The best agreement with `rows` of every row of the board, in full-system order; none when
// stopped. Rows outside the board are looked at in the space of the board's and their outcomes.
std::optional<std::vector<std::uint8_t>> bestHitsOnBoard(const CandidateSpace& board, TErg boardElements,
                                                         const TPufM& rows, Progress* progress) {
    // A row with an outcome the board lacks has no cell in the board's space, yet its agreement in
    // the other games still counts. The wider space gives it a cell; the answers are then copied
    // back for the board's cells alone.
    const TErg outside = usedOutcomes(rows) - boardElements;
    if (outside.empty()) return bestHits(board, rows, progress);
    const CandidateSpace wide(kAllElements - (boardElements | outside));
    const auto best = bestHits(wide, rows, progress);
    if (!best) return std::nullopt;
    std::vector<std::uint8_t> onBoard(board.size());
    forEachCellIn(board, wide, [&](std::uint64_t i, std::uint64_t j) { onBoard[i] = (*best)[j]; });
    return onBoard;
}

RowScore finishScore(const HitCounts& hits, std::size_t rows, std::uint64_t candidates) {
    RowScore s;
    s.candidates = candidates;
    s.hits = hits;
    s.score = hitScore(hits, rows, candidates);
    s.weight = scoreWeight(hits);
    return s;
}

TPufM rowsOf(const TPufM& rows, const IndexList& list) {
    TPufM out;
    out.reserve(list.size());
    for (const auto i : list) out.push_back(rows[i]);
    return out;
}

// ---- Thinning passes ----------------------------------------------------------------------------

// One pass as the algorithm states it: for each position p, every later position i, from the
// last down, is removed when its row agrees with row p in more than θ games (every one when θ is
// below 0), unless it is spared: privileged at a position above F. Stops at `target` rows.
// False when stopped before.
bool loopThinningPass(const TPufM& rows, IndexList& list, int theta, std::size_t target, TErg privileged,
                      long long force, Progress* progress) {
    // The target is tested only after a removal, so the list must be longer than `target` on
    // entry; a list already at the target would shrink past it. Both drivers start a pass only on
    // a longer list.
    for (std::size_t p = 0; p + 1 < list.size(); ++p) {
        if (stopAsked(progress)) return false;
        // Going downwards, an erase at i leaves the positions still to be visited unchanged, so i
        // is the row's current position when it is compared with `force`.
        for (std::size_t i = list.size() - 1; i > p; --i) {
            if (static_cast<long long>(i) > force && !privileged.empty() &&
                rows[list[i]].includes(privileged))
                continue;
            if (theta < 0 || hits(rows[list[p]], rows[list[i]]) > theta) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                if (list.size() == target) return true;
            }
        }
    }
    return true;
}

// Counts of kept positions, for the current position of a row in a pass.
class KeptCounter {
  public:
    // Builds a Fenwick tree over n ones in linear time: each node adds its finished sum to the
    // next node that covers it. For n = 4 the nodes 1 to 4 hold 1, 2, 1, 4.
    void reset(std::size_t n) {
        tree_.assign(n + 1, 0);
        for (std::size_t i = 1; i <= n; ++i) {
            ++tree_[i];
            const std::size_t up = i + (i & (~i + 1));
            if (up <= n) tree_[up] += tree_[i];
        }
    }
    void remove(std::size_t position) {
        // Positions count from 0 and tree nodes from 1. Each position may be removed once per
        // reset; a second removal would make the sums too small.
        for (std::size_t i = position + 1; i < tree_.size(); i += i & (~i + 1)) --tree_[i];
    }
    // Kept positions before `position`.
    long long before(std::size_t position) const {
        long long s = 0;
        // Dropping the lowest set bit jumps over the range a node has already summed: after
        // reset(4), before(3) adds nodes 3 and 2, 1 + 2 = 3.
        for (std::size_t i = position; i > 0; i -= i & (~i + 1)) s += tree_[i];
        return s;
    }

  private:
    std::vector<std::int32_t> tree_;
};

// The same passes through an index of the rows by their cell in the space of their outcomes: the
// rows near row p are looked up in the ball of radius 12 − θ around it while that ball is smaller
// than the rest of the list, else the rest is scanned. Removals go in descending position as in
// the loop; the current position of a privileged row comes from a count of the kept positions.
class FastThinner {
  public:
    // Groups the rows by cell once, so that the passes can ask which rows lie in a cell. The
    // thinner keeps a reference to `rows`, which must outlive it and stay unchanged.
    explicit FastThinner(const TPufM& rows)
        : rows_(rows), space_(CandidateSpace::ofUsed(usedOutcomes(rows))) {
        cellOf_.resize(rows.size());
        // Cells are stored in 32 bits, hence the bound. If a row has no cell the index is given up
        // altogether, and the passes fall back to scanning, which gives the same removals.
        indexed_ = space_.size() > 0 && space_.size() < (std::uint64_t{1} << 31);
        for (std::size_t w = 0; w < rows.size() && indexed_; ++w) {
            const auto cell = space_.indexOf(rows[w]);
            if (!cell)
                indexed_ = false;
            else
                cellOf_[w] = static_cast<std::uint32_t>(*cell);
        }
        if (indexed_) {
            // A counting sort: the counts are stored one place to the right, so after summing, the
            // rows of cell c lie from bucketStart_[c] up to bucketStart_[c + 1].
            bucketStart_.assign(space_.size() + 1, 0);
            for (const auto c : cellOf_) ++bucketStart_[c + 1];
            for (std::size_t c = 0; c < space_.size(); ++c) bucketStart_[c + 1] += bucketStart_[c];
            bucketRows_.resize(rows.size());
            std::vector<std::uint32_t> fill(bucketStart_.begin(), bucketStart_.end() - 1);
            for (std::size_t w = 0; w < rows.size(); ++w)
                bucketRows_[fill[cellOf_[w]]++] = static_cast<std::uint32_t>(w);
            // Cells within each radius: the coefficients of the product of (1 + (a − 1)·x) over
            // the games with a > 1 outcomes, summed.
            std::array<std::uint64_t, kGames + 1> exact{};
            exact[0] = 1;
            for (int g = 1; g <= kGames; ++g) {
                const int a = space_.allowedCount(g);
                if (a > 1) games_.push_back({space_.stride(g), a});
                // Radii run downwards so that exact[r - 1] is still the value without game g, and
                // each game is counted once. With three outcomes in all 13 games, radius 1 covers
                // 1 + 13·2 = 27 cells and radius 2 adds 78·4 = 312, giving 339.
                for (int r = kGames; r >= 1; --r)
                    exact[static_cast<std::size_t>(r)] +=
                        exact[static_cast<std::size_t>(r - 1)] * static_cast<std::uint64_t>(a - 1);
            }
            std::uint64_t sum = 0;
            for (int r = 0; r <= kGames; ++r) ballSize_[static_cast<std::size_t>(r)] = sum += exact[r];
        }
        positionOf_.assign(rows.size(), -1);
    }

    RowScore score(TErg board, const TPufM& selection, Progress* progress) const {
        return scoreRows(board, selection, progress);
    }

    bool pass(IndexList& list, int theta, std::size_t target, TErg privileged, long long force,
              Progress* progress) {
        const std::size_t m = list.size();
        if (m <= target) return true;
        const bool everyPair = theta < 0;
        // Agreeing in more than θ games is the same as differing in at most 12 − θ: at θ = 10 the
        // ball has radius 2 and holds the rows with 11, 12 or 13 common games.
        const int radius = kGames - 1 - theta;
        if (!everyPair && radius < 0) return true;  // no two rows agree in more than 13 games

        next_.resize(m);
        previous_.resize(m);
        kept_.assign(m, 1);
        for (std::size_t q = 0; q < m; ++q) {
            // The pass works on positions in the list as it was on entry. next_ and previous_ link
            // the positions still kept, with m as the end and -1 before the start, so a removal
            // moves nothing until the list is compacted below.
            positionOf_[list[q]] = static_cast<std::int32_t>(q);
            next_[q] = static_cast<std::int32_t>(q + 1);
            previous_[q] = static_cast<std::int32_t>(q) - 1;
        }
        const bool spares = !privileged.empty();
        if (spares) counter_.reset(m);

        std::size_t keptCount = m;
        bool reached = false, stopped = false;
        std::size_t rank = 0;  // the current position of p
        for (std::int32_t p = 0; p < static_cast<std::int32_t>(m) && !reached; p = next_[p], ++rank) {
            // No kept row follows p, so there is nothing left to compare.
            if (rank + 1 >= keptCount) break;
            if (rank % kCheckEvery == 0 && stopAsked(progress)) {
                stopped = true;
                break;
            }
            matches_.clear();
            const std::size_t rest = keptCount - rank - 1;
            const TErg rowP = rows_[list[static_cast<std::size_t>(p)]];
            // The ball is searched only when it has fewer cells than the rows left to scan; both
            // ways find the same matches.
            if (!everyPair && indexed_ && ballSize_[static_cast<std::size_t>(radius)] < rest) {
                collectBall(cellOf_[list[static_cast<std::size_t>(p)]], radius, p);
                // The ball delivers positions in no useful order. Descending order is what the
                // loop uses, and it decides which rows are gone when the target is reached and
                // which current position a privileged row has.
                std::sort(matches_.begin(), matches_.end(), std::greater<>());
            } else {
                for (std::int32_t q = next_[p]; q < static_cast<std::int32_t>(m); q = next_[q])
                    if (everyPair || hits(rowP, rows_[list[static_cast<std::size_t>(q)]]) > theta)
                        matches_.push_back(q);
                std::reverse(matches_.begin(), matches_.end());
            }
            for (const std::int32_t q : matches_) {
                const auto uq = static_cast<std::size_t>(q);
                // before(uq) is the row's position among those still kept. Matches are taken from
                // the back, so removals made for this p have not yet shifted it.
                if (spares && rows_[list[uq]].includes(privileged) && counter_.before(uq) > force) continue;
                kept_[uq] = 0;
                if (previous_[uq] >= 0) next_[static_cast<std::size_t>(previous_[uq])] = next_[uq];
                // The last position has no successor to relink: its next_ is m, one past the
                // arrays.
                if (next_[uq] < static_cast<std::int32_t>(m))
                    previous_[static_cast<std::size_t>(next_[uq])] = previous_[uq];
                if (spares) counter_.remove(uq);
                if (--keptCount == target) {
                    reached = true;
                    break;
                }
            }
        }

        // Returns positionOf_ to -1 for the rows of this list, including removed ones. Without it
        // the next pass would find rows in the buckets that are no longer in its list.
        for (const auto w : list) positionOf_[w] = -1;
        std::size_t out = 0;
        // Kept entries move forward in their old order. This also happens after a stop, so `list`
        // then holds a valid but unfinished state.
        for (std::size_t q = 0; q < m; ++q)
            if (kept_[q]) list[out++] = list[q];
        list.resize(out);
        return !stopped;
    }

  private:
    struct Game {
        std::uint64_t stride;
        int count;
    };

    // Every kept position after p whose row lies within `radius` games of `cell`.
    void collectBall(std::uint32_t cell, int radius, std::int32_t p) {
        std::array<int, kGames> digits{};
        for (std::size_t j = 0; j < games_.size(); ++j)
            digits[j] =
                static_cast<int>((cell / games_[j].stride) % static_cast<std::uint64_t>(games_[j].count));
        // The centre is a cell of its own: other rows equal to row p lie there, and visit()
        // reports changed cells only.
        collectCell(cell, p);
        visit(0, radius, cell, digits, p);
    }
    void visit(std::size_t from, int left, std::uint64_t cell, const std::array<int, kGames>& digits,
               std::int32_t p) {
        if (left == 0) return;
        // Changes one game at a time and goes on only with later games, so each cell of the ball
        // is reached once and no row is matched twice. Games with one outcome are not in games_,
        // as they cannot differ.
        for (std::size_t j = from; j < games_.size(); ++j) {
            const std::uint64_t base = cell - static_cast<std::uint64_t>(digits[j]) * games_[j].stride;
            for (int a = 0; a < games_[j].count; ++a) {
                if (a == digits[j]) continue;
                const std::uint64_t other = base + static_cast<std::uint64_t>(a) * games_[j].stride;
                collectCell(other, p);
                visit(j + 1, left - 1, other, digits, p);
            }
        }
    }
    void collectCell(std::uint64_t cell, std::int32_t p) {
        for (std::uint32_t b = bucketStart_[cell]; b < bucketStart_[cell + 1]; ++b) {
            // Rows outside the current list have position -1. Together with the test against p
            // this drops them, row p itself and the rows before it.
            const std::int32_t q = positionOf_[bucketRows_[b]];
            if (q > p && kept_[static_cast<std::size_t>(q)]) matches_.push_back(q);
        }
    }

    const TPufM& rows_;
    CandidateSpace space_;
    bool indexed_ = false;
    std::vector<std::uint32_t> cellOf_;
    std::vector<std::uint32_t> bucketStart_, bucketRows_;
    std::vector<Game> games_;
    std::array<std::uint64_t, kGames + 1> ballSize_{};
    std::vector<std::int32_t> positionOf_, next_, previous_, matches_;
    std::vector<std::uint8_t> kept_;
    KeptCounter counter_;
};

// Offers the interface of FastThinner with the plain loops behind it, so that thinWith and
// thinQuicklyWith can run either one.
class LoopThinner {
  public:
    explicit LoopThinner(const TPufM& rows) : rows_(rows) {}
    RowScore score(TErg board, const TPufM& selection, Progress* progress) const {
        return scoreRowsByLoop(board, selection, progress);
    }
    bool pass(IndexList& list, int theta, std::size_t target, TErg privileged, long long force,
              Progress* progress) {
        return loopThinningPass(rows_, list, theta, target, privileged, force, progress);
    }

  private:
    const TPufM& rows_;
};

// The choice between the variants of a run: the best score so far and the variant to return.
template <typename Variant>
class BestVariant {
  public:
    // A variant whose scoring was interrupted is kept only when there is none yet.
    void interrupted(const Variant& v) {
        if (!variant_) variant_ = v;
    }
    // Takes a scored variant when it meets the hit target or beats the best score; returns whether
    // the hit target holds.
    bool offer(const Variant& v, const RowScore& s, const HitTarget& goal) {
        // A variant that meets the target replaces the held one even with a lower weight. On equal
        // weight the earlier variant stays, as the comparison is strict.
        const bool met = goal.active && goal.met(s.hits);
        if (met || !bestWeight_ || s.weight > *bestWeight_) {
            variant_ = v;
            score_ = s;
        }
        // Kept apart from score_, because after a met target the held variant need not be the one
        // with the best weight.
        if (!bestWeight_ || s.weight > *bestWeight_) bestWeight_ = s.weight;
        return met;
    }
    const std::optional<Variant>& variant() const { return variant_; }
    const std::optional<RowScore>& score() const { return score_; }

  private:
    std::optional<Variant> variant_;
    std::optional<RowScore> score_;  // of variant_, when it was scored
    std::optional<std::int64_t> bestWeight_;
};

template <typename Thinner>
FitResult thinWith(Thinner& thinner, TErg board, const TPufM& rows, std::size_t target, const FitSettings& s,
                   std::mt19937_64& rng, Progress& progress) {
    FitResult result;
    // Nothing to remove: the rows come back as they are, without a score. fitRows handles the
    // equal count itself and scores it.
    if (target >= rows.size()) {
        result.rows = rows;
        return result;
    }
    if (target == 0) return result;
    const long long t = static_cast<long long>(target);
    // The position above which privileged rows are spared. For 50 wanted rows and strength 2 it is
    // 50 − 20 = 30; strength 5 gives 0, so a privileged row is then spared wherever it stands
    // behind the row it is compared with.
    const long long force = s.forceCount > 0 ? t - roundedQuotient(t * s.strength, 5) : 0;
    RunStop stop(progress, s.passBudget);
    BestVariant<IndexList> best;
    int theta = kGames;
    IndexList list;
    while (!stop()) {
        list = identityList(rows.size());
        do {
            // Shuffled before each pass, since the rows in front survive and remove those behind
            // them. The first pass of a run has θ = 12 and so removes only rows that agree with an
            // earlier one in all 13 games.
            shuffleList(list, s.shuffle, rng);
            --theta;
            // A pass that was broken off still counts as a pass, and halt() keeps the outer loop
            // from starting another variant.
            if (!thinner.pass(list, theta, target, s.privileged, force, &progress)) stop.halt();
            stop.passDone();
        } while (list.size() != target && !stop());
        // The inner loop ended by a stop before the target was reached. The unfinished list is
        // dropped and an earlier variant, if there is one, is returned.
        if (list.size() != target) break;
        const RowScore score = thinner.score(board, rowsOf(rows, list), &progress);
        if (score.interrupted) {
            best.interrupted(list);
            break;
        }
        ++result.variants;
        if (best.offer(list, score, s.goal)) {
            result.goal = true;
            break;
        }
    }
    result.passes = stop.passes();
    if (best.variant()) {
        result.rows = rowsOf(rows, *best.variant());
        result.complete = true;
        if (best.score()) {
            result.scored = true;
            result.score = *best.score();
        }
    } else {
        // Without a finished variant the first `target` rows of the input are returned, and
        // `complete` and `scored` are not set, which is how a caller can tell.
        result.rows.assign(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(target));
    }
    return result;
}

template <typename Thinner>
FitResult thinQuicklyWith(Thinner& thinner, const TPufM& rows, std::size_t target, std::mt19937_64& rng,
                          bool shuffle) {
    FitResult result;
    if (target >= rows.size()) {
        result.rows = rows;
        result.complete = target == rows.size();
        return result;
    }
    result.complete = true;
    if (target == 0) return result;
    // With 13 outcomes in the first row the first pass runs at θ = 11 and removes rows sharing 12
    // or 13 games. Below 0 every later row goes and none is spared, so the loop ends after at most
    // 13 passes, even for rows that share nothing.
    int theta = rows.front().size() - 1;
    IndexList list = identityList(rows.size());
    while (list.size() > target) {
        shuffleList(list, shuffle, rng);
        --theta;
        (void)thinner.pass(list, theta, target, TErg{}, 0, nullptr);
        ++result.passes;
    }
    result.rows = rowsOf(rows, list);
    return result;
}

// ---- Filling ------------------------------------------------------------------------------------

// The filling as the algorithm states it: every candidate compared with every row of W.
class LoopFiller {
  public:
    // `start` is held by reference and copied at each reset(), so it must outlive the filler.
    LoopFiller(TErg board, const TPufM& start, TErg privileged, long long force)
        : board_(board),
          candidates_(fullSystem(structureOf(board))),
          start_(start),
          privileged_(privileged),
          force_(force) {}
    void reset() {
        rows_ = start_;
        notes_.clear();
    }
    std::size_t size() const { return rows_.size(); }
    const IndexList& notes() const { return notes_; }
    bool pass(const IndexList& list, int theta, std::size_t target, Progress* progress) {
        for (const auto index : list) {
            if (stopAsked(progress)) return false;
            const TErg c = candidates_[index];
            // Once `force` rows have been appended, only candidates holding all privileged
            // outcomes are taken; a force of 0 switches the rule off.
            if (force_ > 0 && static_cast<long long>(notes_.size()) >= force_ && !c.includes(privileged_))
                continue;
            bool skip = false;
            for (const TErg w : rows_)
                if (hits(c, w) > theta || c == w) {
                    skip = true;
                    break;
                }
            if (skip) continue;
            rows_.push_back(c);
            // Notes are indexes into the full system. fillWith turns them back into rows through
            // the board's space, so both must number the rows alike.
            notes_.push_back(index);
            if (rows_.size() == target) return true;
        }
        return true;
    }
    RowScore score(Progress* progress) const { return scoreRowsByLoop(board_, rows_, progress); }

  private:
    TErg board_;
    TPufM candidates_;
    const TPufM& start_;
    TErg privileged_;
    long long force_;
    TPufM rows_;
    IndexList notes_;
};

// The same filling over each candidate's distance to W: a transform of the starting rows, copied
// at each restart; a candidate passes at θ when its distance is at least 13 − θ and not 0; an
// appended row lowers the distances by a breadth-first search that stops where nothing drops.
// At the end of a variant the distances are its hit counts.
class FastFiller {
  public:
    FastFiller(TErg board, const TPufM& start, TErg privileged, long long force)
        : space_(boardSpace(board)), startSize_(start.size()), force_(force) {
        // Without a Progress this cannot be stopped, so a result is there to be read. The
        // distances are computed once, and reset() copies them for each variant.
        auto best = bestHitsOnBoard(space_, board, start, nullptr);
        startDistance_.resize(best->size());
        for (std::size_t i = 0; i < best->size(); ++i)
            startDistance_[i] = static_cast<std::uint8_t>(kGames - (*best)[i]);
        for (int g = 1; g <= kGames; ++g)
            if (space_.allowedCount(g) > 1) games_.push_back({space_.stride(g), space_.allowedCount(g)});
        // For each privileged element, notes the digit its game must have, so that holdsPrivileged
        // can test a cell index without building the row.
        for (int e = 1; e <= kElements; ++e) {
            if (!privileged.contains(e)) continue;
            const int g = gameOfElement(e);
            privileged_.push_back(
                {space_.stride(g), space_.allowedCount(g), space_.digitOf(g, positionOfElement(e))});
        }
    }
    void reset() {
        distance_ = startDistance_;
        notes_.clear();
    }
    std::size_t size() const { return startSize_ + notes_.size(); }
    const IndexList& notes() const { return notes_; }
    bool pass(const IndexList& list, int theta, std::size_t target, Progress* progress) {
        // At θ = 6 a candidate needs distance 7 or more, that is, at most 6 games in common with
        // each row of W. At θ = 13 the need is 0, and the separate test for distance 0 keeps rows
        // out that are already there.
        const int need = kGames - theta;
        for (std::size_t j = 0; j < list.size(); ++j) {
            if (j % (4 * kCheckEvery) == 0 && stopAsked(progress)) return false;
            const std::uint32_t c = list[j];
            const int d = distance_[c];
            if (d == 0 || d < need) continue;
            if (force_ > 0 && static_cast<long long>(notes_.size()) >= force_ && !holdsPrivileged(c))
                continue;
            notes_.push_back(c);
            // Must follow at once: the next candidates in the list are judged against the rows
            // appended so far.
            lower(c);
            if (size() == target) return true;
        }
        return true;
    }
    RowScore score(Progress*) const {
        HitCounts h{};
        // A cell at distance d agrees with its nearest row in 13 − d games, so counting the
        // distances gives the hit counts without another search. The Progress is not asked and the
        // score is never interrupted.
        for (const std::uint8_t d : distance_) ++h[static_cast<std::size_t>(kGames - d)];
        return finishScore(h, size(), space_.size());
    }

  private:
    struct Digit {
        std::uint64_t stride;
        int count;
        int digit;  // the digit a privileged element needs (−1: not on the board)
    };
    struct Game {
        std::uint64_t stride;
        int count;
    };
    bool holdsPrivileged(std::uint32_t c) const {
        // A privileged outcome that is not on the board has digit -1, which no cell matches, so no
        // further candidate then passes once the force applies.
        for (const Digit& p : privileged_)
            if (static_cast<int>((c / p.stride) % static_cast<std::uint64_t>(p.count)) != p.digit)
                return false;
        return true;
    }
    void lower(std::uint32_t source) {
        distance_[source] = 0;
        queue_.clear();
        queue_.push_back(source);
        // The queue grows while it is read, and cells come out in order of their distance from
        // `source`.
        for (std::size_t head = 0; head < queue_.size(); ++head) {
            const std::uint32_t u = queue_[head];
            const std::uint8_t next = static_cast<std::uint8_t>(distance_[u] + 1);
            for (const Game& g : games_) {
                const auto digit = static_cast<int>((u / g.stride) % static_cast<std::uint64_t>(g.count));
                const std::uint64_t base = u - static_cast<std::uint64_t>(digit) * g.stride;
                for (int a = 0; a < g.count; ++a) {
                    if (a == digit) continue;
                    const auto v =
                        static_cast<std::uint32_t>(base + static_cast<std::uint64_t>(a) * g.stride);
                    // Stopping here loses nothing: distances of neighbouring cells differ by at
                    // most 1, so a cell that could be lowered further on is also reached through
                    // cells that were lowered. A cell at distance 4 next to `source` drops to 1
                    // and passes 2 on; one already at 1 ends the search there.
                    if (distance_[v] > next) {
                        distance_[v] = next;
                        queue_.push_back(v);
                    }
                }
            }
        }
    }

    CandidateSpace space_;
    std::size_t startSize_;
    long long force_;
    std::vector<std::uint8_t> startDistance_, distance_;
    std::vector<Game> games_;
    std::vector<Digit> privileged_;
    IndexList notes_, queue_;
};

template <typename Filler>
FitResult fillWith(TErg board, const TPufM& rows, std::size_t target, const FitSettings& s,
                   std::mt19937_64& rng, Progress& progress) {
    FitResult result;
    result.rows = rows;
    if (target <= rows.size()) return result;
    const CandidateSpace space = boardSpace(board);
    const std::size_t wanted = target - rows.size();

    std::vector<bool> inTip(space.size(), false);
    std::size_t onBoard = 0;
    // Counts the board rows already in the tip. Rows outside the board have no index, and repeated
    // rows are counted once, so `onBoard` can be less than rows.size().
    for (const TErg row : rows)
        if (const auto i = space.indexOf(row); i && !inTip[*i]) {
            inTip[*i] = true;
            ++onBoard;
        }
    const std::size_t missing = space.size() - onBoard;
    // Not enough unused board rows: all of them are appended in board order, no random draw is
    // made, and the result carries a message and no score.
    if (wanted > missing) {
        for (std::uint64_t i = 0; i < space.size(); ++i)
            if (!inTip[i]) result.rows.push_back(space.row(i));
        result.info = fit_message::boardRunsOut(missing, target, wanted);
        return result;
    }

    const long long k = static_cast<long long>(wanted);
    // The number of appended rows after which only privileged candidates count: for 20 wanted rows
    // and strength 3 it is 20 − 6 = 14, so the last 6 must be privileged.
    const long long force = s.forceCount > 0 ? k - roundedQuotient(k * s.strength, 10) : 0;
    Filler filler(board, rows, s.privileged, force);
    IndexList list = identityList(space.size());
    RunStop stop(progress, s.passBudget);
    BestVariant<IndexList> best;
    while (!stop()) {
        filler.reset();
        int theta = 6;  // Round(13 / 2), half to even
        // Starts strict and loosens by one game per pass, so widely spaced rows go in first. A
        // variant has at most 8 passes, θ = 6 to 13.
        do {
            shuffleList(list, s.shuffle, rng);
            if (!filler.pass(list, theta, target, &progress)) stop.halt();
            ++theta;
            stop.passDone();
        } while (filler.size() != target && theta <= kGames && !stop());
        // The variant fell short, either because of a stop, which the loop condition then sees, or
        // because the force rule left too few candidates; in that case a new variant starts.
        if (filler.size() != target) continue;
        const RowScore score = filler.score(&progress);
        if (score.interrupted) {
            best.interrupted(filler.notes());
            break;
        }
        ++result.variants;
        if (best.offer(filler.notes(), score, s.goal)) {
            result.goal = true;
            break;
        }
    }
    result.passes = stop.passes();
    // No variant was finished: `rows` still holds the input unchanged, as the message tells the
    // user.
    if (!best.variant()) {
        result.info = fit_message::fillStopped(target);
        return result;
    }
    // The input rows stay in front and the appended ones follow in the order in which the variant
    // took them.
    for (const auto i : *best.variant()) result.rows.push_back(space.row(i));
    result.complete = true;
    if (best.score()) {
        result.scored = true;
        result.score = *best.score();
    }
    return result;
}

}  // namespace

// ---- Score --------------------------------------------------------------------------------------

std::int64_t scoreWeight(const HitCounts& h) {
    // Higher is better. Per candidate the weights are 21120 for a best agreement of 12, 1760 for
    // 11, 300 for 10, −1500 for 9, −2400 for 8 and −3000 for 7; other counts do not matter. One at
    // 12, two at 11 and one at 9 give 21120 + 3520 − 1500 = 23140. Whole numbers keep the
    // comparison of variants exact.
    auto c = [&](int k) { return static_cast<std::int64_t>(h[static_cast<std::size_t>(k)]); };
    return 3 * (100 * c(10) + 7040 * c(12) - 1000 * c(7) - 800 * c(8) - 500 * c(9)) + 1760 * c(11);
}

RowScore scoreRows(TErg board, const TPufM& rows, Progress* progress) {
    const CandidateSpace space = boardSpace(board);
    if (space.size() == 0) return {};
    const auto best = bestHitsOnBoard(space, board, rows, progress);
    // An interrupted scoring returns no partial counts, just the flag, which callers have to test
    // before using the score. An empty board gives a default score without that flag.
    if (!best) return RowScore{.interrupted = true};
    HitCounts h{};
    // Each board row is counted once under its best agreement with the list, so the counts add up
    // to the size of the board.
    for (const std::uint8_t b : *best) ++h[b];
    return finishScore(h, rows.size(), space.size());
}

// Finds the same counts by comparing each board row with each listed row, leaving the inner loop
// early at 13 hits, which cannot be beaten.
RowScore scoreRowsByLoop(TErg board, const TPufM& rows, Progress* progress) {
    const TPufM candidates = fullSystem(structureOf(board));
    if (candidates.empty()) return {};
    HitCounts h{};
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i % kCheckEvery == 0 && stopAsked(progress)) return RowScore{.interrupted = true};
        int best = 0;
        for (const TErg row : rows) {
            best = std::max(best, hits(candidates[i], row));
            if (best == kGames) break;
        }
        ++h[static_cast<std::size_t>(best)];
    }
    return finishScore(h, rows.size(), candidates.size());
}

bool HitTarget::met(const HitCounts& h) const {
    // Also guards the array access: a class outside 0 to 13 never holds, whatever the limit. Both
    // directions are strict, so a count equal to the limit meets neither.
    if (!active || hitClass < 0 || hitClass > kGames) return false;
    const auto count = static_cast<long long>(h[static_cast<std::size_t>(hitClass)]);
    return direction == GoalDirection::Fewer ? count < limit : count > limit;
}

// ---- Thinning and filling -----------------------------------------------------------------------

FitResult thinRows(TErg board, const TPufM& rows, std::size_t target, const FitSettings& settings,
                   std::mt19937_64& rng, Progress& progress) {
    // The index is built here from the input rows and lives for this call; the passes only shuffle
    // and shorten index lists.
    FastThinner thinner(rows);
    return thinWith(thinner, board, rows, target, settings, rng, progress);
}

FitResult thinRowsByLoop(TErg board, const TPufM& rows, std::size_t target, const FitSettings& settings,
                         std::mt19937_64& rng, Progress& progress) {
    LoopThinner thinner(rows);
    return thinWith(thinner, board, rows, target, settings, rng, progress);
}

FitResult fillRows(TErg board, const TPufM& rows, std::size_t target, const FitSettings& settings,
                   std::mt19937_64& rng, Progress& progress) {
    return fillWith<FastFiller>(board, rows, target, settings, rng, progress);
}

FitResult fillRowsByLoop(TErg board, const TPufM& rows, std::size_t target, const FitSettings& settings,
                         std::mt19937_64& rng, Progress& progress) {
    return fillWith<LoopFiller>(board, rows, target, settings, rng, progress);
}

FitResult fitRows(TErg board, const TPufM& rows, std::size_t target, const FitSettings& settings,
                  std::mt19937_64& rng, Progress& progress) {
    if (target < rows.size()) return thinRows(board, rows, target, settings, rng, progress);
    if (target > rows.size()) return fillRows(board, rows, target, settings, rng, progress);
    // The count already fits, so the rows are only scored. `complete` is set even if the scoring
    // was interrupted; `scored` tells the two cases apart.
    FitResult result;
    result.rows = rows;
    result.complete = true;
    result.score = scoreRows(board, rows, &progress);
    result.scored = !result.score.interrupted;
    return result;
}

// Needs no board: one variant is made and returned unscored, without a Progress, so the caller
// cannot stop it.
FitResult thinRowsQuickly(const TPufM& rows, std::size_t target, std::mt19937_64& rng, bool shuffle) {
    FastThinner thinner(rows);
    return thinQuicklyWith(thinner, rows, target, rng, shuffle);
}

FitResult thinRowsQuicklyByLoop(const TPufM& rows, std::size_t target, std::mt19937_64& rng, bool shuffle) {
    LoopThinner thinner(rows);
    return thinQuicklyWith(thinner, rows, target, rng, shuffle);
}

namespace fit_message {

// `missing` is the number of board rows not yet in the tip, `wanted` the number asked for: from 60
// rows to a target of 100 with 30 left on the board, the text names 30, 100 and 40.
std::string boardRunsOut(std::size_t missing, std::size_t target, std::size_t wanted) {
    return "Die gekreuzte Tippstruktur hat nur " + formatNumber(static_cast<double>(missing), 0) +
           " Tippreihen, die nicht schon im Tipp stehen; f\u00fcr " +
           formatNumber(static_cast<double>(target), 0) + " Tippreihen fehlen " +
           formatNumber(static_cast<double>(wanted), 0) + ".\r\rIch habe alle angeh\u00e4ngt.";
}

std::string fillStopped(std::size_t target) {
    return "Das Auff\u00fcllen wurde beendet, bevor eine Variante mit " +
           formatNumber(static_cast<double>(target), 0) +
           " Tippreihen fertig war.\r\rDie Tippreihen bleiben, wie sie waren.";
}

}  // namespace fit_message

}  // namespace velmora
