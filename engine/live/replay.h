#pragma once
// The replay of a matchday for trying the live view without a live-score site: the day pages a
// site would show at any moment of a virtual clock, in the markup the live-score source reads.
//
// The clock starts 20 minutes before the first kick-off. A game runs 45 minutes, three minutes
// of added time ("45+2'"), 15 minutes "Halbzeit", 45 minutes and four minutes of added time
// ("90+3'"); then it is over (class="fin"). The goals are the file's where it has any (or the
// result is final), else drawn from the seed; their minutes are always drawn from the seed.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/live/live_game.h"
#include "engine/model/records.h"

namespace velmora {

struct ReplayGoal {
    int minute = 1;    // 1..90
    bool home = true;  // scored by the home side
};

struct ReplayGame {
    int number = 0;
    TDate kickOff = 0;       // 0 or less: the game is not on any page
    std::string home, away;  // page names
    int finalHome = 0, finalAway = 0;
    std::vector<ReplayGoal> goals;  // ascending by minute
};

struct ReplayScript {
    std::array<ReplayGame, kGames> games;
    TDate start = 0;  // 20 minutes before the first kick-off
};

ReplayScript replayScript(const TSpieltag& day, const std::vector<std::string>& pairList, std::uint32_t seed);

// The state of a game at a German time.
struct ReplayMoment {
    bool started = false;
    bool finished = false;
    int home = 0, away = 0;
    std::string clock;  // "23'", "45+2'", "Halbzeit", "90+3'", "Ende"; empty before the kick-off
};
ReplayMoment replayMoment(const ReplayGame& game, TDate now);

// The virtual clock after `realSeconds` at `speed` times real time.
TDate replayTime(const ReplayScript& script, double realSeconds, double speed);

// The day page of `offset` (0 today .. 6) at German time `now`: every game whose kick-off day is
// that day, in game order.
std::string replayDayPage(const ReplayScript& script, TDate now, int offset);

}  // namespace velmora
