#include "engine/processing/hit_analysis.h"

#include <algorithm>
#include <cstring>

namespace velmora {

namespace {

// No candidate is further than 13 games from a tip row, so 13 serves as "far".
constexpr std::uint8_t kFar = 13;
// Bytes of the trailing games that are transformed together while they stay in the first-level
// cache; the leading games are then transformed in column strips of kStrip bytes.
constexpr std::size_t kInnerBlock = 32768;
constexpr std::size_t kStrip = 256;
// Vectors of 32 bytes: the compiler maps them onto AVX2 where the processor has it (see the
// clones of transform) and onto pairs of SSE2 registers elsewhere.
constexpr std::size_t kLanes = 32;
using Bytes32 = std::uint8_t __attribute__((vector_size(kLanes)));
// Strides below this take the narrow pass; the distance array has kPad readable bytes before
// and after it for the narrow pass's loads.
constexpr std::size_t kNarrow = kLanes;
constexpr std::size_t kPad = 2 * kNarrow + kLanes;

#define VELMORA_INLINE [[gnu::always_inline]] inline
// The vector helpers are always inlined into the clones, so no vector crosses a call.
#pragma GCC diagnostic ignored "-Wpsabi"

VELMORA_INLINE Bytes32 load(const std::uint8_t* p) {
    Bytes32 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
VELMORA_INLINE void store(std::uint8_t* p, Bytes32 v) {
    std::memcpy(p, &v, sizeof v);
}
VELMORA_INLINE Bytes32 vmin(Bytes32 a, Bytes32 b) {
    return a < b ? a : b;
}

struct Dim {
    std::size_t radix;
    std::size_t stride;
};

// One game's pass: in each group of `radix` slices of `stride` bytes, every byte becomes the
// smaller of itself and one more than the smallest of its group. (One more than the smallest of
// all equals one more than the smallest of the others wherever the value can change.) The
// smallest of a group does not change in the pass, so a byte may be read before or after its
// own update.
VELMORA_INLINE void groupPass(std::uint8_t* __restrict a, std::uint8_t* __restrict b,
                              std::uint8_t* __restrict c, std::size_t radix, std::size_t width) {
    if (radix == 3) {
        for (std::size_t i = 0; i < width; ++i) {
            const std::uint8_t x = a[i], y = b[i], z = c[i];
            const std::uint8_t m = static_cast<std::uint8_t>(std::min(x, std::min(y, z)) + 1);
            a[i] = std::min(x, m);
            b[i] = std::min(y, m);
            c[i] = std::min(z, m);
        }
    } else {
        for (std::size_t i = 0; i < width; ++i) {
            const std::uint8_t x = a[i], y = b[i];
            a[i] = std::min(x, static_cast<std::uint8_t>(y + 1));
            b[i] = std::min(y, static_cast<std::uint8_t>(x + 1));
        }
    }
}

VELMORA_INLINE void passWide(std::uint8_t* base, std::size_t len, std::size_t radix, std::size_t stride) {
    for (std::size_t g = 0; g < len; g += radix * stride)
        groupPass(base + g, base + g + stride, base + g + 2 * stride, radix, stride);
}

// The pass for strides below kNarrow, where a group is too short for whole vectors: each vector
// of neighbouring bytes takes, lane by lane, the smallest of the group the lane belongs to,
// choosing between the windows −2s..0, −s..+s and 0..+2s by the lane's place in its group.
VELMORA_INLINE void passNarrow(std::uint8_t* x, std::size_t len, std::size_t radix, std::size_t s) {
    const std::size_t period = radix * s;
    std::array<std::uint8_t, 3 * kNarrow + kLanes> place{};
    for (std::size_t q = 0; q < place.size(); ++q) place[q] = static_cast<std::uint8_t>((q % period) / s);
    const std::size_t advance = kLanes % period;
    std::size_t off = 0;
    std::size_t i = 0;
    const Bytes32 one = Bytes32{} + 1;
    for (; i + kLanes <= len; i += kLanes) {
        const Bytes32 c = load(x + i), b = load(x + i - s), d = load(x + i + s);
        const Bytes32 pl = load(place.data() + off);
        Bytes32 m;
        if (radix == 3) {
            const Bytes32 a = load(x + i - 2 * s), e = load(x + i + 2 * s);
            const Bytes32 m0 = vmin(c, vmin(d, e)), m1 = vmin(b, vmin(c, d)), m2 = vmin(a, vmin(b, c));
            m = pl == 0 ? m0 : (pl == 1 ? m1 : m2);
        } else {
            m = pl == 0 ? vmin(c, d) : vmin(b, c);
        }
        store(x + i, vmin(c, m + one));
        off += advance;
        if (off >= period) off -= period;
    }
    for (; i < len; ++i) {
        const std::size_t start = i - ((i % period) / s) * s;
        std::uint8_t m = x[start];
        for (std::size_t j = 1; j < radix; ++j) m = std::min(m, x[start + j * s]);
        x[i] = std::min(x[i], static_cast<std::uint8_t>(m + 1));
    }
}

// The pass of a leading game, restricted to one strip of `width` bytes at `offset` inside each
// inner block of `inner` bytes; `outerStride` counts inner blocks.
VELMORA_INLINE void stripPass(std::uint8_t* base, std::size_t outerBlocks, std::size_t inner,
                              std::size_t offset, std::size_t width, std::size_t radix,
                              std::size_t outerStride) {
    const std::size_t jump = outerStride * inner;
    for (std::size_t g = 0; g < outerBlocks; g += radix * outerStride)
        for (std::size_t o = g; o < g + outerStride; ++o) {
            std::uint8_t* a = base + o * inner + offset;
            groupPass(a, a + jump, a + 2 * jump, radix, width);
        }
}

// Flat candidate index of a row through one table per game: the game's three bits give the
// digit times the stride, or kNoIndex for an outcome outside the space or not one outcome.
class RowIndexer {
  public:
    static constexpr std::uint32_t kNoIndex = 0xFFFFFFFFu;
    explicit RowIndexer(const CandidateSpace& space) {
        for (int g = 1; g <= kGames; ++g) {
            auto& t = table_[static_cast<std::size_t>(g - 1)];
            t.fill(kNoIndex);
            for (int k = 1; k <= 3; ++k) {
                const int d = space.digitOf(g, k);
                if (d >= 0) t[std::size_t{1} << (k - 1)] = static_cast<std::uint32_t>(d * space.stride(g));
            }
        }
    }
    std::uint32_t operator()(TErg row) const {
        std::uint64_t index = 0;
        bool bad = false;
        for (int g = 0; g < kGames; ++g) {
            const std::uint32_t part = table_[static_cast<std::size_t>(g)][(row.bits >> (3 * g + 1)) & 7];
            bad |= part == kNoIndex;
            index += part;
        }
        return bad ? kNoIndex : static_cast<std::uint32_t>(index);
    }

  private:
    std::array<std::array<std::uint32_t, 8>, kGames> table_{};
};

// The distance array with room before and after it; kept between runs of one thread so that its
// pages are not faulted in again each time.
struct Scratch {
    std::vector<std::uint8_t> buffer;
    std::uint8_t* prepare(std::size_t size) {
        if (buffer.size() < size + 2 * kPad) buffer.assign(size + 2 * kPad, kFar);
        std::uint8_t* d = buffer.data() + kPad;
        std::memset(d, kFar, size);
        return d;
    }
};

// Distances in candidate order into `dist`; false when stopped. Compiled for AVX2 and for the
// baseline; the loader picks the clone the processor runs.
[[gnu::target_clones("avx2", "default")]] bool transform(const CandidateSpace& space,
                                                         const std::vector<TErg>& tip, std::uint8_t* dist,
                                                         Progress* progress) {
    const std::size_t size = space.size();
    const RowIndexer indexOf(space);
    for (const TErg row : tip)
        if (const std::uint32_t i = indexOf(row); i != RowIndexer::kNoIndex) dist[i] = 0;

    // The games with a choice, game 1 first; bankers need no pass.
    std::vector<Dim> dims;
    for (int g = 1; g <= kGames; ++g)
        if (space.allowedCount(g) > 1)
            dims.push_back(
                {static_cast<std::size_t>(space.allowedCount(g)), static_cast<std::size_t>(space.stride(g))});

    // Trailing games whose block fits the inner block size; the rest lead.
    std::size_t split = dims.size();
    std::size_t inner = 1;
    while (split > 0 && inner * dims[split - 1].radix <= kInnerBlock) inner *= dims[--split].radix;
    const std::size_t outerBlocks = size / inner;
    const std::size_t strips = split > 0 ? (inner + kStrip - 1) / kStrip : 0;
    const std::uint64_t steps = outerBlocks + strips;
    std::uint64_t done = 0;
    auto step = [&]() {
        if (!progress) return true;
        progress->report(done, steps);
        return !progress->stopRequested();
    };

    for (std::size_t o = 0; o < outerBlocks; ++o, ++done) {
        if (!step()) return false;
        std::uint8_t* block = dist + o * inner;
        for (std::size_t d = split; d < dims.size(); ++d) {
            if (dims[d].stride < kNarrow)
                passNarrow(block, inner, dims[d].radix, dims[d].stride);
            else
                passWide(block, inner, dims[d].radix, dims[d].stride);
        }
    }
    for (std::size_t offset = 0; split > 0 && offset < inner; offset += kStrip, ++done) {
        if (!step()) return false;
        const std::size_t width = std::min(kStrip, inner - offset);
        for (std::size_t d = 0; d < split; ++d)
            stripPass(dist, outerBlocks, inner, offset, width, dims[d].radix, dims[d].stride / inner);
    }
    if (progress) progress->report(steps, steps);
    return true;
}

// Counts of the distances 0..13 as hits 13..0: per value a vector of byte counters, emptied into
// the totals before a byte could overflow.
[[gnu::target_clones("avx2", "default")]] HitCounts countHits(const std::uint8_t* dist, std::size_t n) {
    HitCounts h{};
    std::array<Bytes32, kGames + 1> acc{};
    std::size_t i = 0;
    auto flush = [&] {
        for (int d = 0; d <= kGames; ++d) {
            std::uint64_t sum = 0;
            for (std::size_t l = 0; l < kLanes; ++l) sum += acc[static_cast<std::size_t>(d)][l];
            h[static_cast<std::size_t>(kGames - d)] += sum;
            acc[static_cast<std::size_t>(d)] = Bytes32{};
        }
    };
    while (i + kLanes <= n) {
        const std::size_t end = std::min(n - (n - i) % kLanes, i + 255 * kLanes);
        for (; i < end; i += kLanes) {
            const Bytes32 v = load(dist + i);
            for (int d = 0; d <= kGames; ++d)
                acc[static_cast<std::size_t>(d)] -=
                    reinterpret_cast<Bytes32>(v == static_cast<std::uint8_t>(d));
        }
        flush();
    }
    for (; i < n; ++i) ++h[static_cast<std::size_t>(kGames - dist[i])];
    return h;
}

}  // namespace

TErg usedOutcomes(const std::vector<TErg>& tip) {
    TErg used;
    for (const TErg row : tip) used = used | row;
    return used;
}

std::optional<std::vector<std::uint8_t>> bestHits(const CandidateSpace& space, const std::vector<TErg>& tip,
                                                  Progress* progress) {
    thread_local Scratch scratch;
    std::uint8_t* dist = scratch.prepare(space.size());
    if (!transform(space, tip, dist, progress)) return std::nullopt;
    std::vector<std::uint8_t> best(dist, dist + space.size());
    for (std::uint8_t& d : best) d = static_cast<std::uint8_t>(kGames - d);
    return best;
}

HitAnalysis analyseHits(const std::vector<TErg>& tip, std::optional<int> target, Progress* progress) {
    if (tip.empty()) return {};
    return analyseHitsIn(CandidateSpace::ofUsed(usedOutcomes(tip)), tip, target, progress);
}

HitAnalysis analyseHitsByLoop(const std::vector<TErg>& tip, std::optional<int> target, Progress* progress) {
    if (tip.empty()) return {};
    return analyseHitsByLoopIn(CandidateSpace::ofUsed(usedOutcomes(tip)), tip, target, progress);
}

HitAnalysis analyseHitsIn(const CandidateSpace& space, const std::vector<TErg>& tip,
                          std::optional<int> target, Progress* progress) {
    HitAnalysis result;
    if (tip.empty()) return result;
    result.candidates = space.size();
    thread_local Scratch scratch;
    std::uint8_t* dist = scratch.prepare(space.size());
    if (!transform(space, tip, dist, progress)) {
        result.stopped = true;
        return result;
    }
    std::size_t counted = space.size();
    if (target) {
        const std::uint8_t limit = static_cast<std::uint8_t>(kGames - *target);
        const std::uint8_t* end = dist + space.size();
        const std::uint8_t* it = std::find_if(static_cast<const std::uint8_t*>(dist), end,
                                              [limit](std::uint8_t d) { return d > limit; });
        if (it != end) {
            result.passed = false;
            result.firstFailing = static_cast<std::uint64_t>(it - dist);
            result.firstFailingRow = space.row(*result.firstFailing);
            counted = *result.firstFailing + 1;
        }
    }
    result.hits = countHits(dist, counted);
    return result;
}

// Compiled with the processor's population count where it has one, so that the comparison with
// the transform is against the loop at its best.
[[gnu::target_clones("popcnt", "default")]] HitAnalysis analyseHitsByLoopIn(const CandidateSpace& space,
                                                                            const std::vector<TErg>& tip,
                                                                            std::optional<int> target,
                                                                            Progress* progress) {
    HitAnalysis result;
    if (tip.empty()) return result;
    const TPufM candidates = space.rows();
    result.candidates = candidates.size();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (progress && i % 5000 == 0) {
            progress->report(i, candidates.size());
            if (progress->stopRequested()) {
                result.stopped = true;
                return result;
            }
        }
        int best = 0;
        for (const TErg row : tip) {
            best = std::max(best, hits(row, candidates[i]));
            if (best == kGames) break;
        }
        ++result.hits[static_cast<std::size_t>(best)];
        if (target && best < *target) {
            result.passed = false;
            result.firstFailing = i;
            result.firstFailingRow = candidates[i];
            return result;
        }
    }
    if (progress) progress->report(candidates.size(), candidates.size());
    return result;
}

double hitScore(const HitCounts& h, std::uint64_t tipRows, std::uint64_t candidates) {
    if (candidates == 0) return 0;
    const double n = static_cast<double>(candidates);
    const double x = static_cast<double>(tipRows) / n;
    auto share = [&](double weight, int k) {
        return weight * static_cast<double>(h[static_cast<std::size_t>(k)]) / n;
    };
    return x * (share(100, 10) + share(1760.0 / 3.0, 11) + share(7040, 12) -
                (share(1000, 7) + share(800, 8) + share(500, 9)));
}

}  // namespace velmora
