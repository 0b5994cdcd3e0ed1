#pragma once
// Local search for covering codes: a greedy start, then a tabu search that moves one codeword by
// one coordinate at a time so that a chosen uncovered word becomes covered, picking the move that
// reduces the number of uncovered words most. A descent removes the least useful codeword after
// every success.

#include <cstdint>
#include <functional>
#include <random>

#include "tools/systemgen/code.h"

namespace systemgen {

struct SearchOptions {
    int R = 1;
    std::size_t target = 0;           // stop when a cover of this size is reached
    std::uint64_t itersPerLevel = 0;  // tabu iterations allowed for one size
    double secondsTotal = 60;         // wall-clock budget of the whole descent
    int tenure = 4;
    std::size_t jumpTo = 0;  // first remove codewords down to this size (0: one at a time)
    std::uint64_t seed = 1;
};

// Greedy cover: repeatedly takes a random uncovered word and adds the word of its ball that
// covers most uncovered words (among a sample).
Code greedyCover(int z, int d, int R, std::uint64_t seed);

// Starting from the cover `start` (or a greedy cover when it is empty), removes codewords and
// repairs with tabu search until `target` is reached, the budget is spent or a level fails.
// `onImproved` is called with every new smaller cover.
Code descend(int z, int d, const Code& start, const SearchOptions& options,
             const std::function<void(const Code&)>& onImproved);

// Tabu search at a fixed size: the best (fewest uncovered) code of exactly `size` rows found in
// `iters` iterations; used for partial systems. Returns the number of uncovered words.
std::uint32_t bestPartial(int z, int d, int R, std::size_t size, std::uint64_t iters, std::uint64_t seed,
                          Code& out);

}  // namespace systemgen
