#pragma once
// The text and colour rules of the live view and the row view: cell colours of the tip grids, the
// colours of the profile panels and state bars, the main outcome of a game, the polling interval
// and the picture cut of the row view. Colours are 0x00BBGGRR.

#include <array>
#include <optional>
#include <string_view>

#include "engine/model/coding.h"
#include "engine/model/records.h"

namespace velmora {

struct CellStyle {
    Colour background = kWhite;
    bool whiteBold = false;  // bold white text instead of black
    bool bold = false;       // bold black text
};

// A game cell of a tip row against the game's current outcome: #008000 (bold white) when equal
// and locked, #CEFFCE when equal and open, #FF3300 (bold white) when different and locked,
// #FFBFBF when different and open.
CellStyle gameCellStyle(bool equalsCurrent, bool locked);
// "Richtig" and "Chance" cells: 10 #FEF5D3, 11 #FCE99E, 12 #FADC67, 13 #F9CA0D bold, any other
// value (and "---") #FFFEF9.
CellStyle hitCellStyle(std::string_view text);
// "Tipp-QF" cells by the value with every "." removed: below 1 #01547E and below 5 #018CD8 (both
// bold white), below 10 #49BEFE, below 20 #AFE1FE, below 50 #D9F2FF; none from 50 on.
std::optional<CellStyle> quoteFactorCellStyle(std::string_view text);

// The game number panel of a tab by the game's kind in the tip: "offen" #FFFFFF, "Bank" #93FF93,
// "ZW" #BCE2FA, "DW" #FDF3CC.
Colour kindColour(int kind);
// The state bar: cancelled #24B8FF, else finished red, else green.
Colour stateBarColour(bool finished, bool cancelled);

// The main outcome (position 1..3) of a game from its counts of `1`, `0`, `2`: the first outcome
// when all three are equal; otherwise the outcome with two points, where each outcome scores for
// every other with a smaller count, `1` also for every other with an equal non-zero count, and
// `2` also when its count equals the non-zero count of `0`.
int mainOutcome(const std::array<std::int32_t, 3>& counts);
int mainOutcome(const TTippProfil& profile, int game);

// After the kick-off the main outcome panel is green when it equals the game's current outcome and
// red otherwise (white text); before, none: the face colour with black text.
std::optional<Colour> mainOutcomeColour(bool afterKickOff, bool equalsCurrent);

// Polling interval positions 1..6: 1, 3, 5, 10, 15, 20 minutes; other positions are clamped.
int pollIntervalMinutes(int position);

// The part of the row view's picture cut off below: 432 − 18 × grid lines, at least 0.
int lookPictureCut(int gridLines);

}  // namespace velmora
