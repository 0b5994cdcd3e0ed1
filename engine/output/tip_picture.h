#pragma once
// The tip picture: per game of a tip file how many rows bet on 1, 0 and 2, the kind of each game
// that follows from it, the colours of the count cells, the info line, and the matchday's span
// and kick-offs.

#include <array>
#include <string>
#include <vector>

#include "engine/model/coding.h"
#include "engine/model/records.h"
#include "engine/model/row.h"

namespace velmora {

enum class GameKind { None = 0, Banker = 1, TwoWay = 2, ThreeWay = 3 };

struct TipPicture {
    int rows = 0;
    // Per game the rows with 1, 0 and 2 (in this order).
    std::array<std::array<int, 3>, kGames> counts{};
    std::array<GameKind, kGames> kinds{};
    int bankers = 0, twoWay = 0, threeWay = 0;
};

// Every record counts as a row; a game counts the first of 1, 0, 2 whose element is set.
TipPicture tipPicture(const std::vector<TScheinOffen>& records);

inline constexpr Colour kCountMissing = colourOf(0xFF, 0x9B, 0x9B);
inline constexpr Colour kCountBanker = colourOf(0x93, 0xFF, 0x93);
inline constexpr Colour kCountTwoWay = colourOf(0xBC, 0xE2, 0xFA);
inline constexpr Colour kCountThreeWay = colourOf(0xFD, 0xF3, 0xCC);
inline constexpr Colour kCountUnknown = kCountThreeWay;  // "???" before any rows exist
inline constexpr const char* kUnknownCount = "???";

// A count cell: its text (empty for 0) and background.
std::string countCellText(int count);
Colour countCellColour(GameKind kind, int count);

// The info line.
std::string tipRowsText(int rows);     // "Tippreihen: " and the count, nothing after it for 0
std::string bankersText(int bankers);  // "Bänke: " and the count, also 0
std::string twoWayText(int games);     // "ZW: ", nothing after it for 0
std::string threeWayText(int games);   // "DW: ", nothing after it for 0

// "Spieltag: " and the span from the matchday date to the day after: "14./15.3.2015" within a
// month, "31.3./1.4.2015" across months.
std::string matchdaySpanText(TDate date);
// The kick-off of a game: weekday abbreviation, a blank, "hh:nn".
std::string kickOffCellText(TDate kickOff);

// The mixes of 13 games into counts of 1, 0 and 2 (or of A, B and C outcomes): a from 0 to 13
// and for each a, b from 0 to 13 − a; 105 in all.
struct GameMix {
    int a = 0, b = 0, c = 0;
    friend bool operator==(const GameMix&, const GameMix&) = default;
};
const std::array<GameMix, 105>& mixTable();

}  // namespace velmora
