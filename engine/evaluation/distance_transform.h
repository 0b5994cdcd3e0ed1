#pragma once
// How many rows lie at distance 0, 1, …, K − 1 from every cell of a candidate space, in one pass
// per game instead of a loop over cells × rows.
//
// A cell starts with the number of rows on it at distance 0. Per game, every cell adds, shifted
// one distance up, the counts of the other cells of its group (the cells that differ from it in
// that game alone): the polynomial product of the rows' generating functions, truncated to
// degree K − 1. After all games, lane t of a cell counts the rows that differ from it in exactly
// t games. A count never exceeds the number of rows, so `Count` needs to hold that number only.
//
// The trailing games are transformed block by block while a block stays in the core's cache, the
// leading games then in strips across the blocks, so the array is read twice, not once per game.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/processing/candidate_space.h"
#include "engine/processing/progress.h"

namespace velmora {

template <typename Count, std::size_t K>
struct alignas(sizeof(Count) * K) DistanceLanes {
    std::array<Count, K> n{};
};

// Adds one row to lane 0 of each cell numbered in `at` (a cell once per row on it). The cells lie
// far apart, so each write is prefetched some rows ahead.
template <typename Count, std::size_t K>
void addRows(std::span<DistanceLanes<Count, K>> cells, std::span<const std::uint64_t> at) {
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < at.size(); ++i) {
        if (i + kAhead < at.size()) __builtin_prefetch(&cells[at[i + kAhead]], 1);
        ++cells[at[i]].n[0];
    }
}

// `cells` has space.size() entries holding the rows per cell in lane 0 (the other lanes 0). Games
// with one allowed outcome change nothing. False when stopped; the cells are then of no use.
// Instantiated for 16- and 32-bit counts with 2, 4 and 8 lanes.
template <typename Count, std::size_t K>
bool transformDistances(std::span<DistanceLanes<Count, K>> cells, const CandidateSpace& space,
                        Progress* progress = nullptr);

}  // namespace velmora
