/*
 * Evaluates rows of tips against the current result while games are still running. Rows, result
 * and chances are bit sets, so the hits of a row are the bits it shares with the result, and its
 * chances the bits it shares with the set from chanceSet(). evaluateLive() does this for each tab
 * and adds up the totals, while evaluateByText() reaches its counts by comparing text cells.
 */
#include "engine/live/live_evaluation.h"

#include <algorithm>
#include <bit>

#include "engine/matchday/evaluation.h"
#include "engine/model/numbers.h"
#include "engine/model/quote_factor.h"

namespace velmora {

LockedGames lockedOfMatchday(const TSpieltag& day) {
    LockedGames locked{};
    for (std::size_t g = 0; g < locked.size(); ++g) locked[g] = day.Fix[g] != 0 || day.Ers[g] != 0;
    return locked;
}

// A locked game adds only the sign of its result, an open one its whole mask. A row with one hit
// in two locked games and a sign in each of three open ones thus has 1 + 3 = 4 chances.
TErg chanceSet(TErg result, const LockedGames& locked) {
    TErg chance;
    for (int g = 1; g <= kGames; ++g)
        chance = chance | (locked[static_cast<std::size_t>(g - 1)] ? result & gameMask(g) : gameMask(g));
    return chance;
}

bool liveOddsShown(const TSpieltag& day, TDate webTime) {
    // Both are needed: the web time must have reached Datum + 2, and the fourth payout must be
    // there.
    return toSeconds(webTime) >= toSeconds(day.Datum + 2) && day.Quote[3] > 0;
}

namespace {
// Both histograms in one pass. Four interleaved copies of each, so that neighbouring rows with the
// same counts do not wait on each other's increments; room for any popcount of a 64-bit set.
void countHitsAndChances(std::span<const TErg> rows, TErg result, TErg chance, HitDistribution& hitCounts,
                         HitDistribution& chanceCounts) {
    constexpr std::size_t kWays = 4;
    std::array<std::array<std::uint32_t, 65>, kWays> h{}, c{};
    const std::uint64_t r = result.bits, o = chance.bits;
    std::size_t i = 0;
    // Takes whole groups of four; of 10 rows, 8 are counted here and the last 2 in the loop below,
    // into the first copy.
    for (; i + kWays <= rows.size(); i += kWays)
        for (std::size_t k = 0; k < kWays; ++k) {
            const std::uint64_t row = rows[i + k].bits;
            ++h[k][static_cast<std::size_t>(std::popcount(row & r))];
            ++c[k][static_cast<std::size_t>(std::popcount(row & o))];
        }
    for (; i < rows.size(); ++i) {
        ++h[0][static_cast<std::size_t>(std::popcount(rows[i].bits & r))];
        ++c[0][static_cast<std::size_t>(std::popcount(rows[i].bits & o))];
    }
    // Cleared first because the copies are added on top; counts beyond the size of the target
    // arrays are not carried over.
    hitCounts = {};
    chanceCounts = {};
    for (std::size_t k = 0; k < kWays; ++k)
        for (std::size_t n = 0; n < hitCounts.size(); ++n) {
            hitCounts[n] += h[k][n];
            chanceCounts[n] += c[k][n];
        }
}
}  // namespace

LiveEvaluation evaluateLive(const LiveEvaluationInput& input, std::span<const std::vector<TErg>> tabs) {
    LiveEvaluation e;
    const std::string row = resultText(input.result);
    // Characters for which positionOfChar() gives 0 are not counted as a sign.
    for (const char c : row)
        if (const int k = positionOfChar(c)) ++e.signCounts[static_cast<std::size_t>(k - 1)];
    e.signChanges = signChangesOfText(row);
    e.allLocked = std::all_of(input.locked.begin(), input.locked.end(), [](bool b) { return b; });

    // Without tendencies the quote factor and the span keep their initial values.
    if (input.tendencies) {
        const Tendencies& proz = *input.tendencies;
        e.quoteFactor = quoteFactor(proz, input.result);
        // Both bounds start at the number of all rows and shrink by one percentage per game. An
        // open game with 50, 30 and 20 multiplies the lower bound by 0.2 and the upper by 0.5;
        // once locked on the sign with 30, it multiplies both by 0.3.
        QuoteSpan span{kAllRowCount, kAllRowCount};
        for (int g = 1; g <= kGames; ++g) {
            const double* p = &proz[static_cast<std::size_t>(idx3(g, 1))];
            if (input.locked[static_cast<std::size_t>(g - 1)]) {
                // Stays 0 when the result holds no sign for a locked game, which makes both bounds
                // 0.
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

    const TErg chance = chanceSet(input.result, input.locked);
    for (const std::vector<TErg>& rows : tabs) {
        TabEvaluation tab;
        tab.rows = rows.size();
        countHitsAndChances(rows, input.result, chance, tab.hitDistribution, tab.chanceDistribution);
        // With every game locked the chances would only repeat the hits, so they are emptied here,
        // before the totals are added up.
        if (e.allLocked) tab.chanceDistribution = {};
        tab.classes = classesOf(tab.hitDistribution);
        tab.winnings = winningsOf(tab.classes, input.oddsTexts);
        for (std::size_t h = 0; h < e.totalHits.size(); ++h) {
            e.totalHits[h] += tab.hitDistribution[h];
            e.totalChances[h] += tab.chanceDistribution[h];
        }
        for (std::size_t c = 0; c < 4; ++c) {
            e.totalClasses[c] += tab.classes[c];
            // A class without an amount adds 0 to the total.
            e.totalWinnings[c] += tab.winnings.amount[c].value_or(0);
        }
        e.grandTotal += tab.winnings.total;
        // The tab is moved away, so this must follow the last use of its values.
        e.tabs.push_back(std::move(tab));
    }
    return e;
}

std::vector<std::uint8_t> rowChances(std::span<const TErg> rows, TErg chance) {
    std::vector<std::uint8_t> chances;
    chances.reserve(rows.size());
    for (const TErg row : rows) chances.push_back(static_cast<std::uint8_t>(hits(row, chance)));
    return chances;
}

std::vector<double> rowQuoteFactors(std::span<const TErg> rows, const Tendencies& tendencies) {
    std::vector<double> factors;
    factors.reserve(rows.size());
    for (const TErg row : rows) factors.push_back(quoteFactor(tendencies, row));
    return factors;
}

std::string liveQuoteFactorText(double factor) {
    // The limits of the two texts differ: 0.5 gets two decimals here but four in
    // rowQuoteFactorText(). Exactly 0.1 still gets four here, and exactly 1 gets two there.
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
            // An empty cell is never a hit, even when the result field is empty too.
            const bool same = !cells[g].empty() && cells[g] == resultFields[g];
            if (same) ++hits;
            // A hit counts as a chance even in a locked game; in an open game any filled cell
            // does. So chances are never fewer than hits.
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
