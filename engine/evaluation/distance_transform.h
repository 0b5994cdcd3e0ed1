#pragma once
// How many rows lie at distance 0, 1, …, K − 1 from every cell of a candidate space, in one pass
// per game instead of a loop over cells × rows.
//
// A cell starts with the number of rows on it at distance 0. Per game, every cell adds, shifted
// one distance up, the counts of the other cells of its group (the cells that differ from it in
// that game alone): the polynomial product of the rows' generating functions, truncated to
// degree K − 1. After all games, lane t of a cell counts the rows that differ from it in exactly
// t games. A count never exceeds the number of rows, so `Count` needs to hold that number only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/processing/candidate_space.h"
#include "engine/processing/progress.h"

namespace velmora {

template <typename Count, std::size_t K>
struct alignas(sizeof(Count) * K >= 32 ? 32 : sizeof(Count) * K) DistanceLanes {
    std::array<Count, K> n{};
};

namespace detail {

template <typename Count, std::size_t K>
inline void addShifted(DistanceLanes<Count, K>& to, const DistanceLanes<Count, K>& from) {
    for (std::size_t t = K - 1; t >= 1; --t) to.n[t] = static_cast<Count>(to.n[t] + from.n[t - 1]);
}

template <typename Count, std::size_t K>
inline DistanceLanes<Count, K> sum(const DistanceLanes<Count, K>& a, const DistanceLanes<Count, K>& b) {
    DistanceLanes<Count, K> s;
    for (std::size_t t = 0; t < K; ++t) s.n[t] = static_cast<Count>(a.n[t] + b.n[t]);
    return s;
}

// One game of `count` cells `stride` apart in blocks of count × stride.
template <typename Count, std::size_t K>
void transformGame(std::span<DistanceLanes<Count, K>> cells, int count, std::uint64_t stride) {
    const std::uint64_t block = stride * static_cast<std::uint64_t>(count);
    DistanceLanes<Count, K>* base = cells.data();
    const DistanceLanes<Count, K>* const end = base + cells.size();
    if (count == 2) {
        for (; base < end; base += block)
            for (std::uint64_t i = 0; i < stride; ++i) {
                DistanceLanes<Count, K>& a = base[i];
                DistanceLanes<Count, K>& b = base[i + stride];
                const DistanceLanes<Count, K> oldA = a;
                addShifted(a, b);
                addShifted(b, oldA);
            }
    } else if (count == 3) {
        for (; base < end; base += block)
            for (std::uint64_t i = 0; i < stride; ++i) {
                DistanceLanes<Count, K>& a = base[i];
                DistanceLanes<Count, K>& b = base[i + stride];
                DistanceLanes<Count, K>& c = base[i + 2 * stride];
                const DistanceLanes<Count, K> bc = sum(b, c), ac = sum(a, c), ab = sum(a, b);
                addShifted(a, bc);
                addShifted(b, ac);
                addShifted(c, ab);
            }
    }
}

}  // namespace detail

// `cells` has space.size() entries holding the rows per cell in lane 0 (the other lanes 0). Games
// with one allowed outcome change nothing. False when stopped between games; the cells are then
// of no use.
template <typename Count, std::size_t K>
bool transformDistances(std::span<DistanceLanes<Count, K>> cells, const CandidateSpace& space,
                        Progress* progress = nullptr) {
    static_assert(K >= 1);
    if constexpr (K == 1) return true;
    for (int g = kGames; g >= 1; --g) {
        if (progress && progress->stopRequested()) return false;
        detail::transformGame(cells, space.allowedCount(g), space.stride(g));
        if (progress) progress->report(static_cast<std::uint64_t>(kGames - g + 1), kGames);
    }
    return true;
}

}  // namespace velmora
