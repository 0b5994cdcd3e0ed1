#include "engine/processing/filter_chain.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/model/quote_factor.h"

namespace velmora {

QuoteSliderLimits quoteSliderLimits(const QuoteRange& range) {
    QuoteSliderLimits l;
    l.lowerMin = static_cast<int>(std::trunc(range.min));
    l.upperMax = static_cast<int>(std::trunc(range.max)) + 1;
    l.upperMin = l.lowerMin + 1;
    l.lowerMax = l.upperMax - 1;
    return l;
}

QuoteRange quoteFactorRange(const TPufM& rows, const std::array<double, 39>& proz) {
    QuoteRange r;
    if (proz[0] == 0) return r;
    // Per game the factor of each 3-bit pattern (one bit set in a row); multiplied in game order
    // in single precision, exactly as factor by factor.
    std::array<std::array<float, 8>, 13> t{};
    for (int g = 0; g < kGames; ++g)
        for (int k = 0; k < 3; ++k)
            t[static_cast<std::size_t>(g)][std::size_t{1} << k] =
                static_cast<float>(proz[static_cast<std::size_t>(3 * g + k)]) / 100.0f;
    const auto factor = [&t](std::uint64_t bits) {
        float f = static_cast<float>(kAllRowCount);
        bits >>= 1;
        for (std::size_t g = 0; g < 13; ++g, bits >>= 3) f *= t[g][bits & 7];
        return f;
    };
    float lo = 1e16f, hi = -1e12f;
    std::size_t i = 0;
    for (; i + 4 <= rows.size(); i += 4) {
        const float a = factor(rows[i].bits), b = factor(rows[i + 1].bits), c = factor(rows[i + 2].bits),
                    d = factor(rows[i + 3].bits);
        lo = std::min(lo, std::min(std::min(a, b), std::min(c, d)));
        hi = std::max(hi, std::max(std::max(a, b), std::max(c, d)));
    }
    for (; i < rows.size(); ++i) {
        const float f = factor(rows[i].bits);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    r.ok = true;
    r.min = lo;
    r.max = hi;
    return r;
}

namespace {
// Copies the rows that pass without a branch per row: each row is written, and the write position
// moves on only when it passes.
template <typename Pred>
long long filterInto(const TPufM& from, TPufM& to, Pred pass) {
    // Growing only where the stage held fewer rows before spares clearing memory that is
    // overwritten right away.
    if (to.size() < from.size()) to.resize(from.size());
    TErg* out = to.data();
    std::size_t n = 0;
    for (const TErg row : from) {
        out[n] = row;
        n += pass(row) ? 1 : 0;
    }
    to.resize(n);
    return static_cast<long long>(from.size() - n);
}

// The quote factor of a row from four look-ups: games 1–4, 5–8 and 9–12 each index a table by their
// twelve element bits, game 13 by its three. The product runs in the same order as factor by factor.
class FactorTable {
  public:
    explicit FactorTable(const std::array<double, 39>& proz) {
        for (int chunk = 0; chunk < 3; ++chunk) {
            auto& t = chunks_[static_cast<std::size_t>(chunk)];
            t.assign(4096, 1.0);
            for (std::size_t bits = 0; bits < 4096; ++bits) {
                double f = chunk == 0 ? static_cast<double>(kAllRowCount) : 1.0;
                for (int b = 0; b < 12; ++b)
                    if (bits >> b & 1u) f *= proz[static_cast<std::size_t>(12 * chunk + b)] / 100.0;
                t[bits] = f;
            }
        }
        for (std::size_t bits = 0; bits < 8; ++bits) {
            double f = 1.0;
            for (int b = 0; b < 3; ++b)
                if (bits >> b & 1u) f *= proz[static_cast<std::size_t>(36 + b)] / 100.0;
            last_[bits] = f;
        }
    }
    double factor(TErg row) const {
        const std::uint64_t b = row.bits >> 1;  // element e at bit e − 1
        return chunks_[0][b & 4095] * chunks_[1][(b >> 12) & 4095] * chunks_[2][(b >> 24) & 4095] *
               last_[(b >> 36) & 7];
    }

  private:
    std::array<std::vector<double>, 3> chunks_;
    std::array<double, 8> last_{};
};
}  // namespace

FilterChainResult runFilterChain(StageTable& stages, int startStage, FilterChainInput in,
                                 const std::function<bool()>& stop) {
    FilterChainResult res;
    res.removedByGroup.fill(-1);
    int current = startStage;
    const auto stage = [&stages](int n) -> TPufM& { return stages[static_cast<std::size_t>(n - 1)]; };

    if (in.groups[0] && (in.classMasks[0].empty() || in.classMasks[1].empty())) {
        res.tendencyGroupCleared = true;
        in.groups[0] = false;
    }
    const auto advance = [&](auto pass) {
        const long long removed = filterInto(stage(current), stage(current + 1), pass);
        ++current;
        return removed;
    };
    const auto cancelled = [&] { return stop && stop(); };

    for (int group = 1; group <= 4 && !res.stopped; ++group) {
        if (cancelled()) break;
        const std::size_t gi = static_cast<std::size_t>(group - 1);
        if (in.groups[gi] && current < kStages) {
            switch (group) {
                case 1: {
                    ClassCriterion c{in.classMasks,
                                     {sliderRange(in.sliders, 1), sliderRange(in.sliders, 2),
                                      sliderRange(in.sliders, 3), sliderRange(in.sliders, 4)}};
                    res.removedByGroup[gi] = advance([&c](TErg row) { return c.passes(row); });
                    break;
                }
                case 2: {
                    const IntRange r = sliderRange(in.sliders, 5);
                    res.removedByGroup[gi] = advance([r](TErg row) { return r.holds(outcomeChanges(row)); });
                    break;
                }
                case 3: {
                    const IntRange r1 = sliderRange(in.sliders, 6), r0 = sliderRange(in.sliders, 7),
                                   r2 = sliderRange(in.sliders, 8);
                    res.removedByGroup[gi] = advance([=](TErg row) {
                        return r1.holds(countOfPosition(row, 1)) && r0.holds(countOfPosition(row, 2)) &&
                               r2.holds(countOfPosition(row, 3));
                    });
                    break;
                }
                case 4: {
                    if (!(in.proz[0] > 0)) break;  // no tendencies: the stage does not advance
                    res.quoteRange = quoteFactorRange(stage(current), in.proz);
                    if (!res.quoteRange.ok) {
                        res.quoteRangeFailed = true;
                        break;
                    }
                    int& lo = in.sliders[16];
                    int& hi = in.sliders[17];
                    const QuoteSliderLimits limits = quoteSliderLimits(res.quoteRange);
                    lo = std::clamp(lo, limits.lowerMin, limits.lowerMax);
                    hi = std::clamp(hi, limits.upperMin, limits.upperMax);
                    // The largest int has no successor: the range is then that one value.
                    if (!(lo < hi)) hi = lo < std::numeric_limits<int>::max() ? lo + 1 : lo;
                    const FactorTable table(in.proz);
                    const double dlo = lo, dhi = hi;
                    res.removedByGroup[gi] = advance([&](TErg row) {
                        const double f = table.factor(row);
                        return f >= dlo && f <= dhi;
                    });
                    break;
                }
            }
        }
        if (stage(current).empty()) res.stopped = true;
    }
    res.lowerSlider91 = in.sliders[16];
    res.upperSlider92 = in.sliders[17];
    if (!res.stopped && in.special && !cancelled()) {
        for (std::size_t i = 0; i < in.specials.size(); ++i) {
            const SpecialFilterDefinition& d = in.specials[i];
            if (!d.active || d.mask.empty() || stage(current).empty() || current >= kStages) continue;
            if (cancelled()) break;
            const IntRange r{d.min, d.max};
            const TErg mask = d.mask;
            res.removedBySpecial[i] = advance([r, mask](TErg row) { return r.holds(hits(row, mask)); });
            res.removedBySpecials += res.removedBySpecial[i];
        }
    }
    // Stages after the last one written are empty (their buffers are reused by the next run).
    for (int st = current + 1; st <= kStages; ++st) stages[static_cast<std::size_t>(st - 1)].clear();
    res.noneActive = current == startStage;
    res.finalStage = current;
    res.remaining = static_cast<long long>(stage(current).size());
    res.removed = static_cast<long long>(stage(startStage).size()) - res.remaining;
    return res;
}

int stageToPassOn(const StageTable& stages, bool unfiltered) {
    if (unfiltered) return 1;
    for (int s = kStages; s >= 1; --s)
        if (!stages[static_cast<std::size_t>(s - 1)].empty()) return s;
    return 1;
}

}  // namespace velmora
