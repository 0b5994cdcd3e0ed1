#include "engine/processing/filter_chain.h"

#include <cmath>

#include "engine/model/quote_factor.h"

namespace velmora {

QuoteRange quoteFactorRange(const TPufM& rows, const std::array<double, 39>& proz) {
    QuoteRange r;
    if (proz[0] == 0) return r;
    float lo = 1e16f, hi = -1e12f;
    for (const TErg row : rows) {
        const float f = quoteFactorSingle(proz, row);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    r.ok = true;
    r.min = lo;
    r.max = hi;
    return r;
}

namespace {
template <typename Pred>
long long filterInto(const TPufM& from, TPufM& to, Pred pass) {
    to.clear();
    to.reserve(from.size());
    for (const TErg row : from)
        if (pass(row)) to.push_back(row);
    return static_cast<long long>(from.size() - to.size());
}

// Per game and outcome the factor of the quote factor, so a row costs 13 look-ups.
struct FactorTable {
    std::array<double, 40> byElement{};
    explicit FactorTable(const std::array<double, 39>& proz) {
        for (int e = 1; e <= kElements; ++e) byElement[static_cast<std::size_t>(e)] = proz[static_cast<std::size_t>(e - 1)] / 100.0;
    }
    double factor(TErg row) const {
        double f = kAllRowCount;
        std::uint64_t bits = row.bits;
        while (bits) {
            f *= byElement[static_cast<std::size_t>(std::countr_zero(bits))];
            bits &= bits - 1;
        }
        return f;
    }
};
}  // namespace

FilterChainResult runFilterChain(StageTable& stages, int startStage, FilterChainInput in,
                                 const std::function<bool()>& stop) {
    FilterChainResult res;
    res.removedByGroup.fill(-1);
    int current = startStage;
    for (int s = startStage + 1; s <= kStages; ++s) stages[static_cast<std::size_t>(s - 1)].clear();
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
                    ClassCriterion c{in.classMasks, {sliderRange(in.sliders, 1), sliderRange(in.sliders, 2),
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
                    if (!(lo < hi)) hi = lo + 1;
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
