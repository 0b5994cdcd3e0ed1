#pragma once
// One poll of the live-score site: each listed day page is fetched once, every game listed for it
// is read from it and taken into the live games.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/http_client.h"
#include "engine/live/live_game.h"
#include "engine/live/query_plan.h"
#include "engine/processing/progress.h"

namespace velmora {

inline constexpr const char* kNoLiveAddressMessage = "Für die Live-Abfrage ist keine Adresse eingestellt.";
inline constexpr const char* kLivePageTooLargeMessage =
    "Die Seite des Live-Tickers ist größer als 1 MB; ich werte sie nicht aus.";

struct [[nodiscard]] PollResult {
    std::string error;         // the poll stopped there; the games read before keep what they read
    bool stopped = false;      // the caller asked to stop before a page; the pages read before count
    bool matched = false;      // some game's score was found
    std::vector<int> changed;  // games whose score changed, ascending
    std::array<std::optional<GameReading>, kGames> readings;  // for every game asked for
    bool ok() const { return error.empty(); }
};

// A page body as the patterns read it, or the message for one above 1 MiB.
struct DecodedPage {
    PageText page;
    std::string error;
};
DecodedPage decodeDayPage(const HttpResponse& response);

// Reads the games of `plan` from the day pages below `site` into `games`. With `progress`, each
// listed page is a step, and a stop asked for before a page ends the poll there.
PollResult queryPages(HttpClient& client, std::string_view site, const QueryPlan& plan, LiveGames& games,
                      Progress* progress = nullptr);

}  // namespace velmora
