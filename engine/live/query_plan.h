#pragma once
// Which games to ask the live-score site for, on which day page, and the colours of the kick-off
// panels. Date-times compare in whole seconds.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/live/live_game.h"
#include "engine/model/coding.h"

namespace velmora {

// Day pages: offset 0 (today) to 6 (six days ago).
inline constexpr int kDayPages = 7;

// Kick-off panel colours.
inline constexpr Colour kPanelRunning = colourOf(0xFF, 0xFF, 0x80);     // kicked off, not finished: #FFFF80
inline constexpr Colour kPanelStartsSoon = colourOf(0x00, 0xFF, 0x00);  // within the next 15 minutes: #00FF00

struct QueryPlan {
    std::array<std::vector<int>, kDayPages> days;  // game numbers per day offset, in game order
    // A new colour for today's kick-off panels (black text on it); none: the panel keeps its colour.
    std::array<std::optional<Colour>, kGames> panels;
    bool any = false;  // at least one game is asked for
    // The day offset a game is asked on, none when it is not asked for.
    std::optional<int> offsetOf(int game) const;
};

// The day a kick-off belongs to: a game before 07:00 belongs to the previous day.
std::int64_t kickOffDay(TDate kickOff);

// Today's games are asked from their kick-off on (their panel turns #FFFF80) and turn their panel
// #00FF00 in the 15 minutes before; games of the six days before are asked. Never asked: a game
// without kick-off, finished, with the manual marker, or without both page names.
QueryPlan planQuery(const LiveGames& games, TDate webTime);

// The day page of an offset below the site's address: "/" and "/?d=-1" … "/?d=-6".
std::string dayPageAddress(std::string_view site, int offset);

// The colour the 3-minute recolouring gives a kick-off panel: #FFFF80 once kicked off while not
// finished, #00FF00 within 15 minutes before, else the colour of the kick-off's weekday (white
// text except on Saturday's).
struct PanelColour {
    Colour background = kWhite;
    bool whiteText = false;
};
PanelColour kickOffPanelColour(TDate kickOff, bool finished, TDate now);

}  // namespace velmora
