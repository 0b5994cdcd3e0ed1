#pragma once
// The try-out server's answers: the maker's web server, the lottery operator's results page and
// the live-score day pages, all from the sample season, with the Date header of a virtual clock.

#include <filesystem>
#include <optional>

#include "engine/io/loopback_server.h"
#include "engine/live/replay.h"

namespace velmora {

struct DemoSite {
    // The sample data, laid out like the data folder (Spieltage, Spieltage/Ergebnisse,
    // Einstellungen); empty: only the live-score pages.
    std::filesystem::path folder;
    ReplayScript script;  // the matchday whose games the live-score pages show
    // The replayed matchday as its file holds it. Until its last game is over on the virtual clock
    // the server gives it as before the kick-off (no goals, no results, no payouts), its results
    // file is not yet there and the lottery page has no payouts yet.
    std::optional<TSpieltag> replayed;
};

// The replayed matchday as it looks before its games: goals, results, evaluation and payouts gone.
TSpieltag beforeKickOff(TSpieltag day);

// The answer to one request at German time `now`. The version file names this program's own
// version (there is no update to fetch from it). Only the fixed paths are served, and only files
// of the folder whose names have the fixed form; everything else is 404. Every answer carries the
// Date header of `now`.
HttpReply demoReply(const DemoSite& site, const HttpRequestHead& request, TDate now);

// The lottery operator's page of one matchday: stake and the four payouts in the lines the odds
// query reads; without the matchday, or before its payouts exist, the stake says "nicht".
std::string demoLotteryPage(const TSpieltag* day);

// The news page of the try-out server.
std::string demoNewsPage();

}  // namespace velmora
