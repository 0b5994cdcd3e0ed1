#pragma once
// Reading one game from a day page of the live-score site: the game's block of markup, its score,
// its state and the minute.

#include <optional>
#include <string>
#include <string_view>

#include "engine/live/page_pattern.h"

namespace velmora {

// Match states and their texts; any other code reads "unbekannt".
enum LiveState : int {
    kStateUnknown = 0,
    kStateNotStarted = 1,
    kStateLive = 2,
    kStateHalfTime = 3,
    kStateAddedTime = 4,
    kStateFinished = 5,
    kStatePostponed = 6,
    kStateCancelled = 7,
};
std::string stateText(int state);

// A goal count above this is no score.
inline constexpr int kMaxGoals = 30;
// The longest block that is classified.
inline constexpr std::size_t kMaxBlockChars = 2000;
// The block of a game whose markup has no "<br />" after its names.
inline constexpr std::size_t kBlockWithoutBreakChars = 400;

struct GameReading {
    bool matched = false;  // the score was found; nothing else is set otherwise
    int home = 0, away = 0;
    int state = kStateUnknown;
    std::string text;  // what the status label shows
    std::optional<int> minute, added;
};

// The patterns of one pairing, compiled once per poll.
class GamePatterns {
  public:
    // Page names as the site writes them; empty names match nothing.
    GamePatterns(std::string_view home, std::string_view away);
    bool usable() const { return usable_; }
    // The first place the two names stand as "home - away", markup and blanks around the dash.
    std::optional<PatternMatch> findPairing(const PageText& page) const;
    // The first score link after the pairing: group 1 "fin" or "live", groups 2 and 3 the goals.
    std::optional<PatternMatch> findScore(const PageText& page) const;

  private:
    bool usable_;
    PagePattern lead_, pairing_, score_;
};

// The game's block: from the last "<span" at or before the character after the pairing's start
// (or the page start) to the end of the first "<br />" at or after the pairing's start, or over
// 400 characters without one; at most kMaxBlockChars characters.
PageText gameBlock(const PageText& page, std::size_t pairingStart);

// The state a block shows (lower-cased first): "beendet" before "Halbzeit" before added time
// before "live" before a kick-off time; else unknown.
int classifyBlock(const PageText& block);

struct MinuteReading {
    std::optional<int> minute, added;
};
// "67+2" gives minute and added minutes; else "67+" the minute; else "67'" the minute.
MinuteReading readMinute(const PageText& block);

// The status label for a state: the minute + ". Min." while live ("live" without a minute),
// "Halbzeit", "Nachspielzeit 1. HZ" at minute 45 or else "90. Min. Nachspielzeit", "beendet";
// the state text otherwise.
std::string statusText(int state, std::optional<int> minute);

// Everything the page says of one game. Without the score the reading is not matched and the
// game keeps score, state and text; a goal count above kMaxGoals is no score.
GameReading readGame(const PageText& page, const GamePatterns& patterns);
GameReading readGame(const PageText& page, std::string_view home, std::string_view away);

}  // namespace velmora
