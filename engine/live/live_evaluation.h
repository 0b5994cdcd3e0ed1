#pragma once
// The evaluation of the live view: for every opened tip the hits each row has now ("Richtig"),
// the hits it can still reach ("Chance"), the rows per class and the winnings once the odds are
// known, the quote factor of the result row and its span while games are open.
//
// Per row two popcounts: row ∩ result set and row ∩ chance set (the result of a locked game, all
// three outcomes of an open one); the classes and winnings come from the win check.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/evaluation/win_check.h"
#include "engine/matchday/tendencies.h"
#include "engine/model/records.h"
#include "engine/model/row.h"

namespace velmora {

using LockedGames = std::array<bool, kGames>;

// The locked set a matchday file gives: its finished and its cancelled games.
LockedGames lockedOfMatchday(const TSpieltag& day);
// The result of a locked game, all three outcomes of an open one.
TErg chanceSet(TErg result, const LockedGames& locked);

// Odds count only while shown: from two days after the matchday's date on (web time, whole
// seconds) and when the class IV odds are above 0.
bool liveOddsShown(const TSpieltag& day, TDate webTime);

struct QuoteSpan {
    double lower = 0, upper = 0;
};

struct LiveEvaluationInput {
    TErg result;  // one element per game
    LockedGames locked{};
    std::optional<Tendencies> tendencies;    // none: no quote factors
    std::array<std::string, 4> oddsTexts{};  // the odds fields of classes I..IV, empty while not shown
};

struct TabEvaluation {
    std::size_t rows = 0;
    HitDistribution hitDistribution{};     // rows per number of hits now
    HitDistribution chanceDistribution{};  // rows per number of hits still reachable; 0 when all are locked
    ClassCounts classes{};                 // rows in the classes I..IV
    Winnings winnings;                     // per class: count × odds, for odds above 0
};

struct LiveEvaluation {
    std::array<int, 3> signCounts{};  // `1`, `0`, `2` in the result row
    int signChanges = 0;
    std::optional<double> quoteFactor;  // of the result row, with tendencies
    std::optional<QuoteSpan> span;      // with tendencies: open games at their third- and first-ranked
    bool allLocked = false;             // then there are no chances
    std::vector<TabEvaluation> tabs;
    HitDistribution totalHits{};
    HitDistribution totalChances{};
    ClassCounts totalClasses{};
    std::array<double, 4> totalWinnings{};
    double grandTotal = 0;
};

// One pass per tab with both popcounts, the histograms in the same pass; evaluate once per poll,
// not per changed counter. The rows' own hits and chances are popcounts too, formed where they are
// shown (the win check's checkRows, rowChances).
LiveEvaluation evaluateLive(const LiveEvaluationInput& input, std::span<const std::vector<TErg>> tabs);

// Per row the hits it can still reach: popcount(row ∩ chance set).
std::vector<std::uint8_t> rowChances(std::span<const TErg> rows, TErg chance);

// The quote factor of each row ("Tipp-QF").
std::vector<double> rowQuoteFactors(std::span<const TErg> rows, const Tendencies& tendencies);
// "%.2n" above 0.1, else "%.4n" (the result row's factor and its span).
std::string liveQuoteFactorText(double factor);
// "%.4n" below 1, else "%.2n" (a row's factor).
std::string rowQuoteFactorText(double factor);

// The evaluation as a grid of texts would do it, kept as the oracle and the benchmark's baseline:
// per row its 13 cell texts against the result field texts; locked games count only on their
// result, open games always.
struct TextLoopEvaluation {
    std::vector<int> hits, chances;
    HitDistribution hitDistribution{}, chanceDistribution{};
};
TextLoopEvaluation evaluateByText(std::span<const std::array<std::string, kGames>> rows,
                                  const std::array<std::string, kGames>& resultFields,
                                  const LockedGames& locked);

}  // namespace velmora
