#pragma once
// The permutation tool: the rows of a structure that score 12 or 13 hits against one given row,
// each with the quote factor over the games in which it agrees with the given row.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model/row.h"
#include "engine/processing/tip_structure.h"

namespace velmora {

inline constexpr const char* kNoThirteenOutcomesMessage =
    "Ich kann keine 13 Gewinnzahlen ausmachen.\r\rIch mache erstmal nichts.";
inline constexpr const char* kNoStructureRowsMessage =
    "Tippreihen wurden noch nicht eingelesen, so dass eine Tippstruktur nicht ermittelt werden konnte."
    "\r\rIch mache erstmal nichts.";

// The given row of the edit field: blanks, ";", tabs and "," removed, then 13 outcome characters.
std::optional<TAnalyseArray> givenRowOf(std::string_view text);

struct PermutationLine {
    std::array<std::string, 13> cells;  // the agreeing games' outcome characters; the other empty
    bool fullHit = false;               // the given row itself (13 hits)
    std::optional<double> factor;       // with tendencies: 1594323 × Π over the agreeing games
    std::string factorText;             // "%.4n" below 1, else "%.2n"
};

struct [[nodiscard]] Permutations {
    std::vector<PermutationLine> lines;  // in the order of the table of all rows
    // Over the 12-hit lines that have a factor.
    std::optional<double> average, smallest, largest;
};

// Every row without an excluded outcome that agrees with `given` in 12 or 13 games. Without
// tendencies (`proz` null or game 1 outcome `1` at 0) the lines carry no factor.
Permutations permutationsOf(const TAnalyseArray& given, TErg excluded, const std::array<double, 39>* proz);

// The summary labels: "%.2n" above 1, else "%.4n".
std::string permutationSummaryText(double value);

// Kind of a board cell of the structure: 0 unused (face colour), else the kind of the game
// (1 banker, 2 two-way, 3 three-way).
int boardKind(const AnalysedStructure& s, int game, int position);

}  // namespace velmora
