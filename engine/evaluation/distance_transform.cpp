/*
 * Turns the per-cell row counts at distance 0 into counts at distances 0 to K − 1, in place and
 * with whole cells as vectors. transformDistances collects the games with more than one allowed
 * outcome and splits them into trailing games, whose groups fit inside one inner block, and
 * leading games, whose groups span blocks. LaneOps::group does the arithmetic for one group, and
 * both loop nests end in it. The steps of different games commute, which is what allows the
 * trailing games to run before the leading ones.
 */
#include "engine/evaluation/distance_transform.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

// The vector helpers are always inlined into the clones, so no vector crosses a call.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace velmora {

namespace detail {

// The vector helpers are always inlined, so no vector crosses a call; GCC still reports the ABI
// note at the end of each file that includes this header.
#pragma GCC diagnostic ignored "-Wpsabi"

template <typename Count, std::size_t K>
struct LaneOps {
    using Cell = DistanceLanes<Count, K>;
    typedef Count V __attribute__((vector_size(sizeof(Count) * K)));

    [[gnu::always_inline]] static V load(const Cell* p) {
        V v;
        std::memcpy(&v, p->n.data(), sizeof v);
        return v;
    }
    [[gnu::always_inline]] static void store(Cell* p, V v) { std::memcpy(p->n.data(), &v, sizeof v); }

    // Lane t takes lane t − 1, lane 0 becomes 0: "times t" of the generating function.
    template <std::size_t... I>
    [[gnu::always_inline]] static V shifted(V v, std::index_sequence<I...>) {
        // Index 0 picks from the zero vector and index K + j picks lane j of v. K = 4 gives the
        // indices 0, 4, 5, 6, so {a, b, c, d} becomes {0, a, b, c}. The top lane drops out, which
        // is the truncation at distance K − 1.
        return __builtin_shufflevector(V{}, v, (I == 0 ? 0 : static_cast<int>(K + I - 1))...);
    }
    [[gnu::always_inline]] static V up(V v) { return shifted(v, std::make_index_sequence<K>{}); }

    // One group of `radix` runs of `width` cells.
    [[gnu::always_inline]] static void group(Cell* __restrict a, Cell* __restrict b, Cell* __restrict c,
                                             int radix, std::size_t width) {
        // With radix 2 the run c is not touched, so a caller may pass a in its place without
        // breaking the __restrict promise.
        if (radix == 2) {
            for (std::size_t i = 0; i < width; ++i) {
                // The old values are all loaded before the first store, because each sum needs the
                // untransformed neighbours. From a = {1, 0} and b = {0, 0} come a = {1, 0} and b =
                // {0, 1}.
                const V x = load(a + i), y = load(b + i);
                store(a + i, x + up(y));
                store(b + i, y + up(x));
            }
        } else {
            for (std::size_t i = 0; i < width; ++i) {
                const V x = load(a + i), y = load(b + i), z = load(c + i);
                store(a + i, x + up(y + z));
                store(b + i, y + up(x + z));
                store(c + i, z + up(x + y));
            }
        }
    }
};

struct GameDim {
    int radix;
    std::size_t stride;  // in cells
};

}  // namespace detail

// Compiled for AVX2 and for the baseline; the loader picks the clone the processor runs.
template <typename Count, std::size_t K>
[[gnu::target_clones("avx2", "default")]] bool transformDistances(std::span<DistanceLanes<Count, K>> cells,
                                                                  const CandidateSpace& space,
                                                                  Progress* progress) {
    static_assert(K >= 2);
    using Ops = detail::LaneOps<Count, K>;
    using Cell = DistanceLanes<Count, K>;
    constexpr std::size_t kInnerBytes = 128 * 1024;  // within a core's second-level cache
    constexpr std::size_t kStripBytes = 2048;

    std::vector<detail::GameDim> dims;  // game 1 first
    for (int g = 1; g <= kGames; ++g)
        if (space.allowedCount(g) > 1)
            dims.push_back({space.allowedCount(g), static_cast<std::size_t>(space.stride(g))});
    std::size_t split = dims.size();
    std::size_t inner = 1;
    // Takes games from the last one backwards while a block still fits. This relies on the last
    // variable game having stride 1 and each earlier one the product of the radices after it. With
    // 16-byte cells and 13 games of radix 3, 3^8 = 6561 cells (104,976 bytes) fit and 3^9 do not,
    // so inner is 6561 and outerBlocks 243.
    while (split > 0 && inner * static_cast<std::size_t>(dims[split - 1].radix) * sizeof(Cell) <= kInnerBytes)
        inner *= static_cast<std::size_t>(dims[--split].radix);
    const std::size_t outerBlocks = cells.size() / inner;
    const std::size_t strip = std::max<std::size_t>(1, kStripBytes / sizeof(Cell));
    // Rounded up because the last strip may be narrower: 6561 cells in strips of 128 give 52
    // strips, the last 33 wide. Without leading games the second phase is skipped and adds no
    // steps.
    const std::size_t strips = split > 0 ? (inner + strip - 1) / strip : 0;
    const std::uint64_t steps = outerBlocks + strips;
    std::uint64_t done = 0;
    auto step = [&]() {
        if (!progress) return true;
        progress->report(done, steps);
        return !progress->stopRequested();
    };

    Cell* const data = cells.data();
    for (std::size_t o = 0; o < outerBlocks; ++o, ++done) {
        // Reports and polls for a stop only at every 64th block, starting with block 0; the strips
        // below touch all blocks and poll each time.
        if ((o & 63) == 0 && !step()) return false;
        Cell* const block = data + o * inner;
        for (std::size_t d = split; d < dims.size(); ++d) {
            const auto [radix, stride] = dims[d];
            const std::size_t span = stride * static_cast<std::size_t>(radix);
            for (std::size_t base = 0; base < inner; base += span) {
                Cell* const a = block + base;
                Ops::group(a, a + stride, radix == 3 ? a + 2 * stride : a, radix, stride);
            }
        }
    }
    // A leading game connects only cells at the same offset within their blocks, so one strip of
    // offsets can pass through all leading games before the next strip starts.
    for (std::size_t offset = 0; split > 0 && offset < inner; offset += strip, ++done) {
        if (!step()) return false;
        const std::size_t width = std::min(strip, inner - offset);
        for (std::size_t d = 0; d < split; ++d) {
            const auto [radix, stride] = dims[d];
            const std::size_t blocks = stride / inner;  // the game's stride in inner blocks
            const std::size_t span = blocks * static_cast<std::size_t>(radix);
            for (std::size_t base = 0; base < outerBlocks; base += span)
                for (std::size_t j = 0; j < blocks; ++j) {
                    Cell* const a = data + (base + j) * inner + offset;
                    // The runs start at least inner cells apart and offset + width stays within
                    // inner, so they do not overlap, as group requires.
                    Ops::group(a, a + stride, radix == 3 ? a + 2 * stride : a, radix, width);
                }
        }
    }
    if (progress) progress->report(steps, steps);
    return true;
}

// The template body is visible only here, so another Count or K needs its own instantiation in
// this list to link.
template bool transformDistances<std::uint16_t, 2>(std::span<DistanceLanes<std::uint16_t, 2>>,
                                                   const CandidateSpace&, Progress*);
template bool transformDistances<std::uint16_t, 4>(std::span<DistanceLanes<std::uint16_t, 4>>,
                                                   const CandidateSpace&, Progress*);
template bool transformDistances<std::uint16_t, 8>(std::span<DistanceLanes<std::uint16_t, 8>>,
                                                   const CandidateSpace&, Progress*);
template bool transformDistances<std::uint32_t, 2>(std::span<DistanceLanes<std::uint32_t, 2>>,
                                                   const CandidateSpace&, Progress*);
template bool transformDistances<std::uint32_t, 4>(std::span<DistanceLanes<std::uint32_t, 4>>,
                                                   const CandidateSpace&, Progress*);
template bool transformDistances<std::uint32_t, 8>(std::span<DistanceLanes<std::uint32_t, 8>>,
                                                   const CandidateSpace&, Progress*);

}  // namespace velmora
