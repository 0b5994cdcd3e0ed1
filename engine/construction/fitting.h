#pragma once
// Bringing a list of rows to an exact count, and the score that chooses between the variants.
//
// Thinning removes rows that resemble a row kept before them, filling appends rows of the board
// that resemble no row of the tip; both restart at random until they are stopped and keep the
// variant with the best score. The score of a selection counts, for every row of the board's full
// system, the best agreement any selected row has with it (a selected row outside the board
// agrees in fewer games, counted over all 13).
//
// Every run takes one generator for all its shuffles and stops when its Progress asks for it
// (the window's time budget and stop buttons), when its pass budget is spent or when the hit
// target holds. A pass is one shuffle and the scan after it at one threshold: the pair loop of a
// thinning, one run over the candidates of a filling. A variant completed by the last pass is
// still scored.
//
// The fast forms (thinRows, fillRows, scoreRows, thinRowsQuickly) work through a row index, a
// distance transform and a breadth-first search; each has its plain loop beside it (…ByLoop),
// which follows the algorithm pair by pair. Both give the same rows, counts and scores for the
// same generator state. Rows hold one outcome per game.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include "engine/model/row.h"
#include "engine/processing/hit_analysis.h"
#include "engine/processing/progress.h"

namespace velmora {

// ---- Score --------------------------------------------------------------------------------------

struct [[nodiscard]] RowScore {
    bool interrupted = false;      // stopped during the scoring: the fields below are of no use
    std::uint64_t candidates = 0;  // rows of the board's full system
    HitCounts hits{};              // per best agreement 0..13, the rows of the full system
    double score = 0;              // the hit score of the selection; 0 without candidates
    // 3 · (100·H10 + 7040·H12 − 1000·H7 − 800·H8 − 500·H9) + 1760·H11: for selections of one size
    // over one board it orders exactly as the score, so that equal scores tie.
    std::int64_t weight = 0;
};

std::int64_t scoreWeight(const HitCounts& hits);

// `board` holds the crossed elements; an incomplete board has no candidates (score 0).
RowScore scoreRows(TErg board, const TPufM& rows, Progress* progress = nullptr);
RowScore scoreRowsByLoop(TErg board, const TPufM& rows, Progress* progress = nullptr);

// ---- Hit target ---------------------------------------------------------------------------------

enum class GoalDirection { Fewer, More };  // "weniger", "mehr"

// Stop as soon as a scored variant has fewer (more) than `limit` rows of the full system at
// `hitClass` best hits.
struct HitTarget {
    bool active = false;
    int hitClass = 9;
    long long limit = 1;
    GoalDirection direction = GoalDirection::Fewer;

    bool met(const HitCounts& hits) const;
};

// ---- Thinning and filling -----------------------------------------------------------------------

struct FitSettings {
    TErg privileged;     // rows holding all of these are spared by the thinning; empty: none
    int forceCount = 0;  // the workbench's force count; 0 without forcing
    int strength = 1;    // the force slider, 1..5
    HitTarget goal;
    bool shuffle = true;           // false: every shuffle keeps its list in order
    std::uint64_t passBudget = 0;  // the run ends after this many passes; 0: no limit
};

struct [[nodiscard]] FitResult {
    TPufM rows;
    bool complete = false;       // the rows are a variant of the target size
    bool scored = false;         // and `score` is theirs (false when its scoring was interrupted)
    RowScore score;              // of the returned variant, when scored
    std::uint64_t variants = 0;  // variants scored completely
    std::uint64_t passes = 0;
    bool goal = false;  // the hit target stopped the run
    std::string info;   // an information for the user; empty when there is none
};

// Thinning to `target` rows below the count. Positions are those of the index list from 0; with a
// force count the thinning spares privileged rows only at positions above
// target − Round(target / 5 · strength), else at every position. Without any complete variant the
// result is the first `target` rows (and at once for a target of 0, which no pass can reach).
FitResult thinRows(TErg board, const TPufM& rows, std::size_t target, const FitSettings& settings,
                   std::mt19937_64& rng, Progress& progress);
FitResult thinRowsByLoop(TErg board, const TPufM& rows, std::size_t target, const FitSettings& settings,
                         std::mt19937_64& rng, Progress& progress);

// Filling up to `target` rows above the count from the board's full system. With a force count
// the additions after the first k − Round(k / 10 · strength) (k new rows) must hold all
// privileged elements. When the board has fewer rows outside the tip than are wanted the run ends
// at once with the tip followed by all of them in full-system order; stopped before the first
// complete variant it returns the tip as it was; each with an information.
FitResult fillRows(TErg board, const TPufM& rows, std::size_t target, const FitSettings& settings,
                   std::mt19937_64& rng, Progress& progress);
FitResult fillRowsByLoop(TErg board, const TPufM& rows, std::size_t target, const FitSettings& settings,
                         std::mt19937_64& rng, Progress& progress);

// Thins above, fills below the target; at the target the rows are scored as they are.
FitResult fitRows(TErg board, const TPufM& rows, std::size_t target, const FitSettings& settings,
                  std::mt19937_64& rng, Progress& progress);

// The quick thinning: no score, no budget, no privileges; passes from threshold 11 down, each on
// the list the pass before left, until `target` rows remain (none for a target of 0). Rows at or
// below the target come back as they are. Gives the rows and the passes.
FitResult thinRowsQuickly(const TPufM& rows, std::size_t target, std::mt19937_64& rng, bool shuffle = true);
FitResult thinRowsQuicklyByLoop(const TPufM& rows, std::size_t target, std::mt19937_64& rng,
                                bool shuffle = true);

namespace fit_message {
// The filling needs more new rows than the board holds outside the tip.
std::string boardRunsOut(std::size_t missing, std::size_t target, std::size_t wanted);
// The filling was stopped before its first complete variant.
std::string fillStopped(std::size_t target);
}  // namespace fit_message

}  // namespace velmora
