#pragma once
// The search for the row matrix of a base-tip system: a fixed number of distinct rows over the
// mixed space (digit 0 = the base tip), each taking one of the allowed numbers of alternatives
// and every required number at least once, such that the words of given GTF (their numbers of
// alternatives) lie within 1, 2 or 3 games of a row, and the number of words at distance exactly
// 1 (or at most 1) from the rows falls in a window. A simulated annealing over exchanges of one
// row: a word that stays uncovered gains weight, the chance count outside its window costs its
// distance to it.

#include <array>
#include <cstdint>
#include <vector>

#include "tools/systemgen/code.h"

namespace systemgen {

struct BaseTipGoal {
    int z = 0, d = 0;
    std::size_t rows = 0;
    std::vector<std::uint8_t> allowedWeight;   // z + d + 1 flags: numbers of alternatives a row may take
    std::vector<std::uint8_t> requiredWeight;  // each of these taken by at least one row
    // cover[k][g], k = 1..3: every word with g alternatives lies within k games of a row.
    std::array<std::vector<std::uint8_t>, 4> cover;
    bool chance = false;
    bool chanceAtLeast = false;                // count words within 1 game, not exactly 1 game
    std::uint64_t chanceLo = 0, chanceHi = 0;  // the window of the count
};

struct BaseTipOutcome {
    Code code;         // digits 0-based, the best state found
    bool met = false;  // every condition holds
    std::uint64_t uncovered = 0;
    std::uint64_t chanceCount = 0;
    double seconds = 0;
};

// Nothing is searched when fewer words than rows are allowed (met stays false, no rows).
BaseTipOutcome searchBaseTip(const BaseTipGoal& goal, double seconds, std::uint64_t seed);

}  // namespace systemgen
