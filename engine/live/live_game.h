#pragma once
// The 13 games of the live view as the live-score source reads and changes them, built from a
// matchday record and the team-name list.

#include <array>
#include <string>
#include <vector>

#include "engine/live/page_parser.h"
#include "engine/model/records.h"

namespace velmora {

// The most characters a page name keeps.
inline constexpr std::size_t kPageNameChars = 30;

struct LiveGame {
    TDate kickOff = 0;       // 0 or less: none
    std::string home, away;  // the names as the live-score page writes them
    int homeGoals = 0, awayGoals = 0;
    bool manual = false;     // the result was given without live score ("E"): never asked for
    bool finished = false;   // no longer asked for
    bool cancelled = false;  // counts with a substitute result
    int state = kStateUnknown;
    std::string status;  // the status label
};
using LiveGames = std::array<LiveGame, kGames>;

// The page name of a matchday name: when the pair list (own name, page name, own name, …) holds
// it at an own-name position, compared without regard to case, the name after it, cut to 30
// characters; else the name itself.
std::string pageName(const std::string& name, const std::vector<std::string>& pairList);

// Kick-offs, page names, goals (a negative stored goal is the manual marker, its counters 0) and
// the finished and cancelled flags of a matchday.
LiveGames liveGamesOf(const TSpieltag& day, const std::vector<std::string>& pairList);

// The outcome of a score: `1` when home leads, `0` when level, `2` when away leads.
char outcomeOfScore(int home, int away);

// Takes a reading into its game: score, state and status; "beendet" sets the finished flag.
// Returns whether the score changed. A reading that did not match changes nothing.
bool applyReading(LiveGame& game, const GameReading& reading);

}  // namespace velmora
