#include "engine/processing/filter_check.h"

#include "engine/model/quote_factor.h"

namespace velmora {

WinningRowProfile winningRowProfile(TSpieltag& day) {
    WinningRowProfile p;
    for (int g = 1; g <= kGames; ++g) {
        const int digit = day.Erg[static_cast<std::size_t>(g - 1)];
        p.row += static_cast<char>('0' + (digit <= 2 ? digit : 0));
    }
    const TErg row = *textToErg(p.row);
    if (static_cast<std::int8_t>(day.GradAnz[0]) < 0) {
        std::array<int, 4> counts{};
        for (int g = 1; g <= kGames; ++g) {
            const int pos = positionOfChar(p.row[static_cast<std::size_t>(g - 1)]);
            const int grade = day.Grad[static_cast<std::size_t>(idx3(g, pos))];
            if (grade >= 1 && grade <= 4) ++counts[static_cast<std::size_t>(grade - 1)];
        }
        for (std::size_t c = 0; c < 4; ++c) day.GradAnz[c] = static_cast<std::uint8_t>(counts[c]);
    }
    for (std::size_t c = 0; c < 4; ++c) p.classCounts[c] = day.GradAnz[c];
    for (int k = 1; k <= 3; ++k) p.signCounts[static_cast<std::size_t>(k - 1)] = countOfPosition(row, k);
    p.changes = outcomeChanges(row);
    if (day.Proz[0] > 0 && day.Proz[38] > 0) p.quoteFactor = quoteFactor(day.Proz, row);
    return p;
}

FilterCheckResult checkFilters(const WinningRowProfile& p, const SliderValues& s,
                               const std::array<SpecialFilterDefinition, 27>& specials) {
    FilterCheckResult r;
    const std::array<double, 9> values{static_cast<double>(p.classCounts[0]),
                                       static_cast<double>(p.classCounts[1]),
                                       static_cast<double>(p.classCounts[2]),
                                       static_cast<double>(p.classCounts[3]),
                                       static_cast<double>(p.changes),
                                       static_cast<double>(p.signCounts[0]),
                                       static_cast<double>(p.signCounts[1]),
                                       static_cast<double>(p.signCounts[2]),
                                       p.quoteFactor.value_or(0)};
    for (int c = 0; c < 9; ++c) {
        const bool checkable = c != 8 || p.quoteFactor.has_value();
        const double v = values[static_cast<std::size_t>(c)];
        r.boundPasses[static_cast<std::size_t>(2 * c)] =
            !checkable || v >= s[static_cast<std::size_t>(2 * c)];
        r.boundPasses[static_cast<std::size_t>(2 * c + 1)] =
            !checkable || v <= s[static_cast<std::size_t>(2 * c + 1)];
    }
    const std::optional<TErg> row = textToErg(p.row);
    for (int i = 1; i <= 27; ++i) {
        const SpecialFilterDefinition& d = specials[static_cast<std::size_t>(i - 1)];
        if (!d.active || d.mask.empty() || !row) continue;
        const int n = hits(*row, d.mask);
        r.specials.push_back({i, n >= d.min, n <= d.max});
    }
    for (const bool b : r.boundPasses) r.failed += b ? 0 : 1;
    for (const SpecialCheck& sc : r.specials) r.failed += (sc.minHolds ? 0 : 1) + (sc.maxHolds ? 0 : 1);
    r.passed = 18 + 2 * static_cast<int>(r.specials.size()) - r.failed;
    return r;
}

}  // namespace velmora
