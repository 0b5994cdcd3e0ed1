#include "engine/processing/permutations.h"

#include <algorithm>

#include "engine/model/numbers.h"
#include "engine/processing/quote_check.h"

namespace velmora {

std::optional<TAnalyseArray> givenRowOf(std::string_view text) {
    std::string kept;
    for (const char c : text)
        if (c != ' ' && c != ';' && c != '\t' && c != ',') kept += c;
    if (kept.size() != static_cast<std::size_t>(kGames)) return std::nullopt;
    return textToAnalyse(kept);
}

namespace {
std::string lineFactorText(double f) {
    return formatNumber(f, f < 1 ? 4 : 2);
}
}  // namespace

Permutations permutationsOf(const TAnalyseArray& given, TErg excluded, const std::array<double, 39>* proz) {
    const bool withFactors = proz && hasFirstTendency(*proz);
    const TErg givenRow = analyseToErg(given);
    std::vector<std::pair<std::uint32_t, PermutationLine>> found;
    auto allowed = [&](TErg row) { return (row & excluded).empty(); };
    auto add = [&](TErg row, int differingGame) {
        if (!allowed(row)) return;
        PermutationLine line;
        line.fullHit = differingGame == 0;
        double factor = kAllRowCount;
        for (int g = 1; g <= kGames; ++g) {
            if (g == differingGame) continue;
            const std::uint8_t d = given[static_cast<std::size_t>(g - 1)];
            line.cells[static_cast<std::size_t>(g - 1)] = std::string(1, static_cast<char>('0' + d));
            if (withFactors)
                factor *= (*proz)[static_cast<std::size_t>(elementOf(g, positionOfDigit(d)) - 1)] / 100;
        }
        if (withFactors) {
            line.factor = factor;
            line.factorText = lineFactorText(factor);
        }
        found.emplace_back(numberOfRow(row), std::move(line));
    };
    add(givenRow, 0);
    for (int g = 1; g <= kGames; ++g) {
        const int own = positionOfDigit(given[static_cast<std::size_t>(g - 1)]);
        for (int k = 1; k <= 3; ++k) {
            if (k == own) continue;
            TErg other = givenRow;
            other.erase(elementOf(g, own));
            other.insert(elementOf(g, k));
            add(other, g);
        }
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Permutations result;
    double sum = 0;
    int n = 0;
    for (auto& [number, line] : found) {
        if (!line.fullHit && line.factor) {
            const double f = *line.factor;
            sum += f;
            ++n;
            result.smallest = result.smallest ? std::min(*result.smallest, f) : f;
            result.largest = result.largest ? std::max(*result.largest, f) : f;
        }
        result.lines.push_back(std::move(line));
    }
    if (n > 0) result.average = sum / n;
    return result;
}

std::string permutationSummaryText(double value) {
    return formatNumber(value, value > 1 ? 2 : 4);
}

int boardKind(const AnalysedStructure& s, int game, int position) {
    if (s.rows == 0 || s.count(game, position) == 0) return 0;
    return s.used[static_cast<std::size_t>(game - 1)];
}

}  // namespace velmora
