/*
 * Decides which games to ask for on which day page, builds the page address and picks kick-off
 * panel colours, without any state of its own. planQuery files each game under the distance in
 * days between the current time and its kickOffDay, and offsetOf looks a game up in that result.
 */
#include "engine/live/query_plan.h"

namespace velmora {

namespace {
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kSoon = 15 * 60;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    // Plain division rounds toward zero; this rounds down, so second -1 falls on day -1 rather
    // than day 0. b must not be 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
}  // namespace

std::optional<int> QueryPlan::offsetOf(int game) const {
    for (int d = 0; d < kDayPages; ++d)
        for (const int g : days[static_cast<std::size_t>(d)])
            if (g == game) return d;
    return std::nullopt;
}

std::int64_t kickOffDay(TDate kickOff) {
    // Taking off 7 hours moves the edge of the day: 06:59 still falls on the day before, 07:00 on
    // the day itself.
    return floorDiv(toSeconds(kickOff) - 7 * 3600, kDay);
}

QueryPlan planQuery(const LiveGames& games, TDate webTime) {
    QueryPlan plan;
    const std::int64_t now = toSeconds(webTime);
    const std::int64_t today = floorDiv(now, kDay);
    for (int g = 1; g <= kGames; ++g) {
        const LiveGame& game = games[static_cast<std::size_t>(g - 1)];
        if (game.kickOff <= 0 || game.finished || game.manual) continue;
        // today changes at midnight but a kick-off's day at 07:00, so a 02:00 game already has d =
        // 1 on its own date: it goes on page 1 and gets no panel colour.
        const std::int64_t d = today - kickOffDay(game.kickOff);
        if (d < 0 || d >= kDayPages) continue;
        bool take = d > 0;
        if (d == 0) {
            const std::int64_t kickOff = toSeconds(game.kickOff);
            if (now >= kickOff) {
                plan.panels[static_cast<std::size_t>(g - 1)] = kPanelRunning;
                take = true;
            } else if (now >= kickOff - kSoon) {
                plan.panels[static_cast<std::size_t>(g - 1)] = kPanelStartsSoon;
            }
        }
        // Empty names would match any " - " on the page.
        if (take && !game.home.empty() && !game.away.empty()) {
            plan.days[static_cast<std::size_t>(d)].push_back(g);
            plan.any = true;
        }
    }
    return plan;
}

std::string dayPageAddress(std::string_view site, int offset) {
    std::string base(site);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return offset == 0 ? base + "/" : base + "/?d=-" + std::to_string(offset);
}

PanelColour kickOffPanelColour(TDate kickOff, bool finished, TDate now) {
    const std::int64_t t = toSeconds(now), k = toSeconds(kickOff);
    // There is no day limit here, unlike in planQuery: an unfinished game of long ago still counts
    // as running.
    if (t >= k && !finished) return {kPanelRunning, false};
    if (t < k && t >= k - kSoon) return {kPanelStartsSoon, false};
    switch (isoWeekday(kickOff)) {
        case 1:
            return {colourOf(0xAA, 0x37, 0x00), true};
        case 2:
            return {colourOf(0xFF, 0x2D, 0x96), true};
        case 3:
            return {colourOf(0xB8, 0x03, 0x9D), true};
        case 4:
            return {colourOf(0x47, 0x8D, 0x8D), true};
        case 5:
            return {colourOf(0x2E, 0x5C, 0x5C), true};
        case 6:
            return {colourOf(0x94, 0xC9, 0xC9), false};
        default:
            return {colourOf(0x00, 0x4A, 0x6F), true};
    }
}

}  // namespace velmora
