/*
 * Plays a day's games back as a page that readGame can parse. replayScript fixes the final scores,
 * goal minutes and start time once from a seed; replayTime maps real time to replay time;
 * replayDayPage writes the page for a given time, asking replayMoment for the score and clock of
 * each listed game. A moment is computed afresh from the script and the time, so times may be
 * asked for in any order.
 */
#include "engine/live/replay.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/live/query_plan.h"

namespace velmora {

namespace {
constexpr std::int64_t kMinute = 60;
// Real minutes after the kick-off at which the phases begin.
constexpr int kFirstAdded = 45, kHalfTime = 48, kSecondHalf = 63, kSecondAdded = 108, kOver = 112;

// Goals of one side drawn from the generator's raw output (the same on every standard library).
int drawGoals(std::mt19937& random) {
    const unsigned r = random() % 100;
    return r < 30 ? 0 : r < 65 ? 1 : r < 85 ? 2 : r < 95 ? 3 : 4;
}

// Real minutes after the kick-off at which a goal of a game minute falls.
int elapsedOfMinute(int minute) {
    // Minute 45 falls 44 minutes after the kick-off, minute 46 at 63, after added time and the
    // break, and minute 90 at 107.
    return minute <= 45 ? minute - 1 : minute - 46 + kSecondHalf;
}

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}
}  // namespace

ReplayScript replayScript(const TSpieltag& day, const std::vector<std::string>& pairList,
                          std::uint32_t seed) {
    ReplayScript script;
    std::mt19937 random(seed);
    const LiveGames live = liveGamesOf(day, pairList);
    TDate first = 0;
    for (int g = 1; g <= kGames; ++g) {
        const LiveGame& source = live[static_cast<std::size_t>(g - 1)];
        ReplayGame& game = script.games[static_cast<std::size_t>(g - 1)];
        game.number = g;
        // A kick-off of 0 keeps a manual game out of the start time below and off the pages.
        game.kickOff = source.manual ? 0 : source.kickOff;
        game.home = source.home;
        game.away = source.away;
        const int drawnHome = drawGoals(random), drawnAway = drawGoals(random);
        // A score of 0-0 is taken from the file only when Fix is set; otherwise the drawn goals
        // stand.
        const bool fromFile =
            day.Fix[static_cast<std::size_t>(g - 1)] != 0 || source.homeGoals > 0 || source.awayGoals > 0;
        game.finalHome = fromFile ? std::min(source.homeGoals, kMaxGoals) : drawnHome;
        game.finalAway = fromFile ? std::min(source.awayGoals, kMaxGoals) : drawnAway;
        for (int i = 0; i < game.finalHome + game.finalAway; ++i)
            game.goals.push_back({static_cast<int>(random() % 90) + 1, i < game.finalHome});
        // The stable sort keeps goals of the same minute in drawn order, so the script does not
        // depend on the library's sort.
        std::stable_sort(game.goals.begin(), game.goals.end(),
                         [](const ReplayGoal& a, const ReplayGoal& b) { return a.minute < b.minute; });
        if (game.kickOff > 0 && (first <= 0 || game.kickOff < first)) first = game.kickOff;
    }
    // Twenty minutes lie ahead of the 15-minute window in planQuery, so the replay starts before
    // the first panel changes colour.
    script.start = fromSeconds(toSeconds(first) - 20 * kMinute);
    return script;
}

ReplayMoment replayMoment(const ReplayGame& game, TDate now) {
    ReplayMoment m;
    const std::int64_t seconds = toSeconds(now) - toSeconds(game.kickOff);
    if (game.kickOff <= 0 || seconds < 0) return m;
    const std::int64_t elapsed = seconds / kMinute;
    m.started = true;
    for (const ReplayGoal& goal : game.goals)
        if (elapsed >= elapsedOfMinute(goal.minute)) ++(goal.home ? m.home : m.away);
    // The clock is written in the forms readMinute parses: 44 elapsed minutes show 45', 45 show
    // 45+1', 63 show 46' and 108 show 90+1'; from 112 on the game is over.
    if (elapsed < kFirstAdded)
        m.clock = std::to_string(elapsed + 1) + "'";
    else if (elapsed < kHalfTime)
        m.clock = "45+" + std::to_string(elapsed - kFirstAdded + 1) + "'";
    else if (elapsed < kSecondHalf)
        m.clock = "Halbzeit";
    else if (elapsed < kSecondAdded)
        m.clock = std::to_string(elapsed - kSecondHalf + 46) + "'";
    else if (elapsed < kOver)
        m.clock = "90+" + std::to_string(elapsed - kSecondAdded + 1) + "'";
    else {
        m.finished = true;
        m.clock = "Ende";
    }
    return m;
}

TDate replayTime(const ReplayScript& script, double realSeconds, double speed) {
    return fromSeconds(toSeconds(script.start) + std::llround(realSeconds * speed));
}

std::string replayDayPage(const ReplayScript& script, TDate now, int offset) {
    // now counts in midnight days and games by kickOffDay, as in planQuery, so a game listed there
    // for an offset stands on that offset's page at the same time.
    const std::int64_t day = toSeconds(now) / 86400 - offset;
    std::string page =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Live-Ergebnisse</title></head>\n<body>\n"
        "<div class=\"nav\"><a href=\"/?d=-1\">gestern</a></div>\n";
    for (const ReplayGame& game : script.games) {
        if (game.kickOff <= 0 || game.home.empty() || game.away.empty() || kickOffDay(game.kickOff) != day)
            continue;
        int h = 0, m = 0, s = 0;
        decodeTime(game.kickOff, h, m, s);
        const ReplayMoment moment = replayMoment(game, now);
        const std::string link = "<a href=\"/spiel/" + std::to_string(game.number) + "\"";
        page += "<div class=\"match\"><span>" + twoDigits(h) + ":" + twoDigits(m) + "</span> " + game.home +
                " - " + game.away + " ";
        // The score link pattern does not accept the class pre, so a game not yet begun reads as
        // unmatched.
        if (!moment.started)
            page += link + " class=\"pre\">-:-</a>";
        else
            page += link + " class=\"" + (moment.finished ? "fin" : "live") + "\">" +
                    std::to_string(moment.home) + " - " + std::to_string(moment.away) +
                    "</a> <span class=\"min\">" + moment.clock + "</span>";
        // gameBlock ends at this break, which keeps the next game's clock out of the block.
        page += "<br /></div>\n";
    }
    page += "</body></html>\n";
    return page;
}

}  // namespace velmora
