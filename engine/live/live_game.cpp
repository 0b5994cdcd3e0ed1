/*
 * Builds the live view's games from a matchday record and updates them from live-score readings.
 * liveGamesOf sets the starting state and translates both team names through pageName, which
 * compares names in folded form; applyReading later overwrites score, state and status in place.
 */
#include "engine/live/live_game.h"

#include "engine/format/codepage.h"
#include "engine/live/page_pattern.h"

namespace velmora {

namespace {
// Windows-1252 letters folded to lower case: ASCII, the Latin-1 capitals and Š, Œ, Ž, Ÿ.
std::string foldCase(const std::string& utf8) {
    std::string bytes = utf8ToCp1252(utf8);
    for (char& c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Folding works on single bytes, where a capital and its small letter lie 0x20 apart: Ä
        // 0xC4 becomes ä 0xE4. 0xD7 is left out because it is the multiplication sign, which would
        // turn into the division sign 0xF7.
        if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7))
            c = static_cast<char>(b + 0x20);
        else if (b == 0x8A || b == 0x8C || b == 0x8E)
            c = static_cast<char>(b + 0x10);
        else if (b == 0x9F)
            c = static_cast<char>(0xFF);
    }
    return bytes;
}
}  // namespace

std::string pageName(const std::string& name, const std::vector<std::string>& pairList) {
    const std::string folded = foldCase(name);
    // Steps by whole pairs and takes the first match; the bound i + 1 skips a last name without a
    // partner.
    for (std::size_t i = 0; i + 1 < pairList.size(); i += 2) {
        if (foldCase(pairList[i]) != folded) continue;
        const std::string& partner = pairList[i + 1];
        return partner.substr(0, advanceChars(partner, 0, kPageNameChars));
    }
    return name;
}

LiveGames liveGamesOf(const TSpieltag& day, const std::vector<std::string>& pairList) {
    LiveGames games;
    for (int g = 1; g <= kGames; ++g) {
        LiveGame& game = games[static_cast<std::size_t>(g - 1)];
        game.kickOff = day.Anstoss[static_cast<std::size_t>(g - 1)];
        game.home = pageName(day.Team[static_cast<std::size_t>(idx2(g, 1))], pairList);
        game.away = pageName(day.Team[static_cast<std::size_t>(idx2(g, 2))], pairList);
        const int home = day.Tor[static_cast<std::size_t>(idx2(g, 1))];
        const int away = day.Tor[static_cast<std::size_t>(idx2(g, 2))];
        // The home goal alone decides the manual marker. A stored −1 and −1 gives a manual game
        // whose counters both start at 0.
        game.manual = home < 0;
        game.homeGoals = std::max(home, 0);
        game.awayGoals = std::max(away, 0);
        game.finished = day.Fix[static_cast<std::size_t>(g - 1)] != 0;
        game.cancelled = day.Ers[static_cast<std::size_t>(g - 1)] != 0;
    }
    return games;
}

char outcomeOfScore(int home, int away) {
    return home > away ? '1' : home == away ? '0' : '2';
}

bool applyReading(LiveGame& game, const GameReading& reading) {
    if (!reading.matched) return false;
    // Must be compared before the score is overwritten. The result covers the score only: a
    // reading of 2:1 over 2:1 returns false even when state and status are new.
    const bool changed = reading.home != game.homeGoals || reading.away != game.awayGoals;
    game.homeGoals = reading.home;
    game.awayGoals = reading.away;
    game.state = reading.state;
    game.status = reading.text;
    // The flag is only set here, so a later reading with another state does not reopen the game.
    if (reading.state == kStateFinished) game.finished = true;
    return changed;
}

}  // namespace velmora
