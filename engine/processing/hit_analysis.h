#pragma once
// The hit analysis of a tip: every row its structure allows (the candidates), the best number of
// hits any tip row scores against each, the counts of these best values h0..h13, the guarantee
// check and the hit score.
//
// analyseHits gets the best hits from a distance transform over the candidate space: distance 0
// at every tip row, then per game every candidate takes the smaller of its own distance and one
// more than the distance of the candidates that differ from it only in that game. After all games
// a candidate's best hit is 13 minus its distance. The cost depends on the number of candidates,
// not on the number of tip rows. analyseHitsByLoop is the plain candidates × rows loop; both give
// the same result.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/model/row.h"
#include "engine/processing/candidate_space.h"
#include "engine/processing/progress.h"

namespace velmora {

using HitCounts = std::array<std::uint64_t, 14>;  // index = best hits 0..13

struct [[nodiscard]] HitAnalysis {
    bool stopped = false;  // the run was stopped: nothing else is valid
    std::uint64_t candidates = 0;
    // Without a target: the counts of every candidate. With a target that failed: the counts of
    // the candidates up to and including the first failing one, as far as the loop got.
    HitCounts hits{};
    bool passed = true;                         // no candidate below the target
    std::optional<std::uint64_t> firstFailing;  // candidate index of the first one below the target
    std::optional<TErg> firstFailingRow;
};

// The elements the tip's rows use; the candidates are the rows made of these alone.
TErg usedOutcomes(const std::vector<TErg>& tip);

// `target` is 10, 11 or 12 for a guarantee check, none to count everything. An empty tip has no
// candidates.
HitAnalysis analyseHits(const std::vector<TErg>& tip, std::optional<int> target = std::nullopt,
                        Progress* progress = nullptr);
HitAnalysis analyseHitsByLoop(const std::vector<TErg>& tip, std::optional<int> target = std::nullopt,
                              Progress* progress = nullptr);

// The same over a given candidate space, of which every tip row must be a member.
HitAnalysis analyseHitsIn(const CandidateSpace& space, const std::vector<TErg>& tip,
                          std::optional<int> target = std::nullopt, Progress* progress = nullptr);
HitAnalysis analyseHitsByLoopIn(const CandidateSpace& space, const std::vector<TErg>& tip,
                                std::optional<int> target = std::nullopt, Progress* progress = nullptr);

// The best hit of every candidate of `space` against the tip, in candidate order; none when
// stopped. Every tip row must be a candidate of the space.
std::optional<std::vector<std::uint8_t>> bestHits(const CandidateSpace& space, const std::vector<TErg>& tip,
                                                  Progress* progress = nullptr);

// The hit score ("Trefferquote"): with n candidates and x = tip rows ÷ n,
// x × (100·h10/n + 1760/3·h11/n + 7040·h12/n − (1000·h7/n + 800·h8/n + 500·h9/n)); 0 without
// candidates.
double hitScore(const HitCounts& hits, std::uint64_t tipRows, std::uint64_t candidates);

}  // namespace velmora
