/*
 * Polls the day pages named by a QueryPlan, one request per day that has games, and feeds each
 * page through decodeDayPage, readGame and applyReading. A failed page or a stop request ends the
 * loop but not the function, so games handled on earlier pages keep their results and the change
 * list is still sorted.
 */
#include "engine/live/page_query.h"

#include <algorithm>

namespace velmora {

DecodedPage decodeDayPage(const HttpResponse& response) {
    if (response.body.size() > kMaxLivePageBytes) return {{}, kLivePageTooLargeMessage};
    return {PageText::decode(response.body), {}};
}

PollResult queryPages(HttpClient& client, std::string_view site, const QueryPlan& plan, LiveGames& games,
                      Progress* progress) {
    PollResult result;
    if (site.empty()) {
        result.error = kNoLiveAddressMessage;
        return result;
    }
    std::uint64_t pages = 0, done = 0;
    // Days without games are not counted, so done reaches pages when the loop runs to its end.
    for (const std::vector<int>& listed : plan.days) pages += listed.empty() ? 0 : 1;
    for (int d = 0; d < kDayPages; ++d) {
        const std::vector<int>& listed = plan.days[static_cast<std::size_t>(d)];
        if (listed.empty()) continue;
        if (progress && progress->stopRequested()) {
            result.stopped = true;
            break;
        }
        const HttpResponse response = client.get(dayPageAddress(site, d), kMaxLivePageBytes);
        if (!response.ok) {
            // The transfer stopped at the limit: say so in the live view's words.
            result.error =
                response.error == tooLargeText(kMaxLivePageBytes) ? kLivePageTooLargeMessage : response.error;
            break;
        }
        const DecodedPage decoded = decodeDayPage(response);
        if (!decoded.error.empty()) {
            result.error = decoded.error;
            break;
        }
        for (const int g : listed) {
            LiveGame& game = games[static_cast<std::size_t>(g - 1)];
            const GameReading reading = readGame(decoded.page, game.home, game.away);
            // Stored even when unmatched: an empty entry means the game was not read in this poll,
            // which differs from a page without its score.
            result.readings[static_cast<std::size_t>(g - 1)] = reading;
            result.matched = result.matched || reading.matched;
            if (applyReading(game, reading)) result.changed.push_back(g);
        }
        if (progress) progress->report(++done, pages);
    }
    // The loop goes by day first: games 5 and 7 of today and 2 of yesterday arrive as 5, 7, 2.
    std::sort(result.changed.begin(), result.changed.end());
    return result;
}

}  // namespace velmora
