#pragma once
// The win check: the hits of tip rows against a result row whose games may be partly unknown,
// the rows per prize class, the odds and the winnings, the counters of the cross board and the
// hit distribution of a full system, which needs no row at all.
//
// A result row is held as the set of the elements of its known games, so the hits of a row are
// popcount(row & result): an unknown game never matches.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/construction/systems_expand.h"
#include "engine/model/records.h"
#include "engine/model/row.h"

namespace velmora {

// Rows per number of hits 0..13.
using HitDistribution = std::array<std::uint64_t, 14>;
// Rows in the prize classes I..IV (13, 12, 11, 10 hits).
using ClassCounts = std::array<std::uint64_t, 4>;

// 13 characters `1`, `0`, `2` or `-` (game not yet known). None for anything else.
std::optional<TErg> parseResultText(std::string_view text);
// The known games' outcomes, `-` for an unknown game.
std::string resultText(TErg result);
// The stored results of a matchday: a stored digit other than 1, 0 or 2 leaves its game unknown.
TErg matchdayResult(const TSpieltag& day);

struct [[nodiscard]] WinCheck {
    std::vector<std::uint8_t> hits;  // per row
    HitDistribution distribution{};
    ClassCounts classes{};
};

// One pass of popcounts over the rows. A row may lack a game (a tip record without tick): that
// game is a miss.
WinCheck checkRows(std::span<const TErg> rows, TErg result);
// The rows per class from a distribution.
ClassCounts classesOf(const HitDistribution& distribution);

// The distribution of every row the board allows, without forming them: per game with c crossed
// outcomes, m = 1 when the known result is among them (else 0), the factor (c − m) + m·x; the
// coefficients of the product are the rows per number of hits. An incomplete board gives 0 rows.
HitDistribution fullSystemDistribution(const BoardStructure& board, TErg result);

// ---- Odds and winnings -----------------------------------------------------------------------

// An odds field: every "." and every blank removed, the rest must be digits with at most one ","
// (the decimal comma) and at least one digit. "1.234,50" is 1234.5, "1234.50" is 123450; "12a",
// "1,2,3", "" and "unbesetzt" are no odds.
std::optional<double> readOddsText(std::string_view text);

struct [[nodiscard]] Winnings {
    std::array<std::optional<double>, 4> odds{};
    std::array<std::optional<double>, 4> amount{};  // class count × odds
    std::array<std::string, 4> amountText{};        // "%.2n", empty without odds
    double total = 0;
    std::string totalText = "0,00";
};
Winnings winningsOf(const ClassCounts& classes, const std::array<std::string, 4>& oddsTexts);

// The odds fields a matchday gives: its stored payouts ("%.2n", "unbesetzt" for none) when the
// class IV payout is above 0, else four empty fields.
std::array<std::string, 4> matchdayOddsTexts(const TSpieltag& day);

// ---- Cross board -----------------------------------------------------------------------------

inline constexpr std::uint64_t kMaxFullSystemRows = 64000;

struct [[nodiscard]] BoardCounters {
    int bankers = 13;  // 13 − two-ways − three-ways
    int twoWays = 0;
    int threeWays = 0;
    std::uint64_t fullRows = 1;  // 2^two-ways × 3^three-ways
    std::string fullRowsText = "1";
    bool complete = false;     // every game has a cross
    bool fullAllowed = false;  // complete and at most kMaxFullSystemRows
    int vewSystem = 0;         // the VEW system of a complete board, 0 for none
    std::string vewText;       // "mit 144 Tippreihen", empty without a VEW system
};
// Always from the whole current board, so that nothing of an earlier board stays behind.
BoardCounters boardCounters(const BoardStructure& board);

// ---- The loop -------------------------------------------------------------------------------

// The check as the row list does it, cell by cell: a game counts when the row's character equals
// the result field's text (an empty field never matches). Rows and result as 13 characters,
// `-` for an unknown result game.
WinCheck checkRowsByLoop(std::span<const std::string> rows, std::string_view result);

}  // namespace velmora
