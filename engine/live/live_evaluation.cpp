#include "engine/live/live_evaluation.h"

#include <algorithm>
#include <bit>

#include "engine/matchday/evaluation.h"
#include "engine/model/numbers.h"
#include "engine/model/quote_factor.h"

namespace velmora {

LockedGames lockedOfMatchday(const TSpieltag& day) {
    LockedGames locked{};
    for (std::size_t g = 0; g < locked.size(); ++g) locked[g] = day.Fix[g] != 0;
    return locked;
}

TErg chanceSet(TErg result, const LockedGames& locked) {
    TErg chance;
    for (int g = 1; g <= kGames; ++g)
        chance = chance | (locked[static_cast<std::size_t>(g - 1)] ? result & gameMask(g) : gameMask(g));
    return chance;
}

bool liveOddsShown(const TSpieltag& day, TDate webTime) {
    return toSeconds(webTime) >= toSeconds(day.Datum + 2) && day.Quote[3] > 0;
}

LiveEvaluation evaluateLive(const LiveEvaluationInput& input, std::span<const std::vector<TErg>> tabs) {
    LiveEvaluation e;
    const std::string row = resultText(input.result);
    for (const char c : row)
        if (const int k = positionOfChar(c)) ++e.signCounts[static_cast<std::size_t>(k - 1)];
    e.signChanges = signChangesOfText(row);
    e.allLocked = std::all_of(input.locked.begin(), input.locked.end(), [](bool b) { return b; });

    if (input.tendencies) {
        const Tendencies& proz = *input.tendencies;
        e.quoteFactor = quoteFactor(proz, input.result);
        QuoteSpan span{kAllRowCount, kAllRowCount};
        for (int g = 1; g <= kGames; ++g) {
            const double* p = &proz[static_cast<std::size_t>(idx3(g, 1))];
            if (input.locked[static_cast<std::size_t>(g - 1)]) {
                double own = 0;
                for (int k = 1; k <= 3; ++k)
                    if (input.result.contains(elementOf(g, k))) own = p[k - 1];
                span.lower *= own / 100.0;
                span.upper *= own / 100.0;
            } else {
                span.lower *= std::min({p[0], p[1], p[2]}) / 100.0;
                span.upper *= std::max({p[0], p[1], p[2]}) / 100.0;
            }
        }
        e.span = span;
    }

    const std::uint64_t chanceMask = chanceSet(input.result, input.locked).bits;
    for (const std::vector<TErg>& rows : tabs) {
        TabEvaluation tab;
        tab.rows = rows.size();
        tab.check = checkRows(rows, input.result);
        if (!e.allLocked) {
            tab.chances.resize(rows.size());
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const int c = std::popcount(rows[i].bits & chanceMask);
                tab.chances[i] = static_cast<std::uint8_t>(c);
                ++tab.chanceDistribution[static_cast<std::size_t>(c)];
            }
        }
        tab.winnings = winningsOf(tab.check.classes, input.oddsTexts);
        for (std::size_t h = 0; h < e.totalHits.size(); ++h) {
            e.totalHits[h] += tab.check.distribution[h];
            e.totalChances[h] += tab.chanceDistribution[h];
        }
        for (std::size_t c = 0; c < 4; ++c) {
            e.totalClasses[c] += tab.check.classes[c];
            e.totalWinnings[c] += tab.winnings.amount[c].value_or(0);
        }
        e.grandTotal += tab.winnings.total;
        e.tabs.push_back(std::move(tab));
    }
    return e;
}

std::vector<double> rowQuoteFactors(std::span<const TErg> rows, const Tendencies& tendencies) {
    std::vector<double> factors;
    factors.reserve(rows.size());
    for (const TErg row : rows) factors.push_back(quoteFactor(tendencies, row));
    return factors;
}

std::string liveQuoteFactorText(double factor) {
    return formatNumber(factor, factor > 0.1 ? 2 : 4);
}

std::string rowQuoteFactorText(double factor) {
    return formatNumber(factor, factor < 1 ? 4 : 2);
}

TextLoopEvaluation evaluateByText(std::span<const std::array<std::string, kGames>> rows,
                                  const std::array<std::string, kGames>& resultFields,
                                  const LockedGames& locked) {
    TextLoopEvaluation e;
    for (const auto& cells : rows) {
        int hits = 0, chances = 0;
        for (std::size_t g = 0; g < static_cast<std::size_t>(kGames); ++g) {
            const bool same = !cells[g].empty() && cells[g] == resultFields[g];
            if (same) ++hits;
            if (same || (!locked[g] && !cells[g].empty())) ++chances;
        }
        e.hits.push_back(hits);
        e.chances.push_back(chances);
        ++e.hitDistribution[static_cast<std::size_t>(hits)];
        ++e.chanceDistribution[static_cast<std::size_t>(chances)];
    }
    return e;
}

}  // namespace velmora
