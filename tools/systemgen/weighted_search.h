#pragma once
// Weighted local search for covering codes. The code keeps a fixed size while it searches; every
// step removes the codeword whose words are least needed and adds the word that covers most of
// what is uncovered, both measured with word weights that grow while a word stays uncovered (so
// the search leaves the regions it keeps failing on). When every word is covered the size drops by
// one and the search goes on.

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/systemgen/code.h"

namespace systemgen {

enum class MoveKind {
    Pair,      // any codeword jumps into the ball of an uncovered word
    Step,      // a codeword one coordinate away from covering an uncovered word takes that step
    Exchange,  // the least needed codeword leaves, the best word of an uncovered word's ball joins
};

struct WeightedOptions {
    int R = 1;
    std::size_t target = 0;     // stop when a cover of this size is reached
    double secondsTotal = 60;   // wall-clock budget
    std::size_t jumpTo = 0;     // first remove codewords down to this size (0: one below the start)
    int tenure = 4;             // steps an added word may not leave again
    int candidates = 0;         // words of the chosen ball measured per step (0: all)
    double forgetAbove = 300;   // mean weight that triggers forgetting
    double forgetFactor = 0.3;  // weights are multiplied by this when forgetting
    MoveKind moves = MoveKind::Pair;
    bool weighted = true;  // raise the weights of uncovered words (else plain tabu search)
    // When set (one flag per word of the space): only these words may become codewords.
    const std::vector<std::uint8_t>* allowed = nullptr;
    std::uint64_t seed = 1;
};

// Starts from `start` (a greedy cover when empty) and descends; `onImproved` receives every
// smaller cover found. Returns the smallest cover found (no rows when the allowed words cannot
// cover the space).
Code weightedDescent(int z, int d, const Code& start, const WeightedOptions& options,
                     const std::function<void(const Code&)>& onImproved);

}  // namespace systemgen
