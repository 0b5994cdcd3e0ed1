/*
 * Runs whole polls against a local HTTP server: games are planned for a given time, the planned
 * day pages are fetched with a real client, and the scores found are written back into the games.
 * The same games then feed the next plan, so a finished game drops out of later polls. The cases
 * cover the normal course over two polls, the failures that end a poll, and a matchday served from
 * generated replay pages. Each server answers by path, and its request list shows what was really
 * fetched.
 */
#include <gtest/gtest.h>

#include "engine/live/page_query.h"
#include "engine/live/replay.h"
#include "tests/engine/live/live_fixture.h"
#include "tests/support/http_server.h"

using namespace velmora;
using test_support::HttpServer;

namespace {
// The text must be a valid date and time, since the parse result is dereferenced untested.
TDate at(const char* text) {
    return *parseDateTime(text);
}

// Builds one game in the markup the parser looks for: a span before the names, a link whose class
// tells live from finished, and a break that ends the block.
std::string gameLine(const std::string& pairing, const std::string& cls, const std::string& score,
                     const std::string& tail) {
    return "<div><span>15:30</span> " + pairing + " <a href=\"/s\" class=\"" + cls + "\">" + score + "</a> " +
           tail + "<br /></div>";
}

// Fills only games 1 to 3 and leaves the others at their defaults. Game 3 is played the evening
// before, so it belongs on the page with d=-1.
LiveGames threeGames() {
    LiveGames games;
    const char* kickOffs[] = {"03.01.2026 15:30:00", "03.01.2026 18:30:00", "02.01.2026 20:30:00"};
    for (int g = 0; g < 3; ++g) {
        games[static_cast<std::size_t>(g)].kickOff = at(kickOffs[g]);
        games[static_cast<std::size_t>(g)].home = "Heim " + std::to_string(g + 1);
        games[static_cast<std::size_t>(g)].away = "Gast " + std::to_string(g + 1);
    }
    return games;
}

HttpServer::Answer html(std::string body) {
    return {200, std::move(body), "text/html"};
}
}  // namespace

TEST(PageQuery, EachListedDayPageIsFetchedOnceAndItsGamesTakenIn) {
    HttpServer server;
    server.serve("/", html(gameLine("Heim 1 - Gast 1", "live", "1 - 0", "67'") +
                           gameLine("Heim 2 - Gast 2", "live", "0 - 0", "12'")));
    server.serve("/?d=-1", html(gameLine("Heim 3 - Gast 3", "fin", "2 - 2", "")));
    CurlHttpClient client(std::chrono::milliseconds(3000));
    LiveGames games = threeGames();
    // At its original 18:30 game 2 would not have started at 16:40 and would be left out. Moved to
    // 15:30, it shares the first page with game 1.
    games[1].kickOff = at("03.01.2026 15:30:00");
    const QueryPlan plan = planQuery(games, at("03.01.2026 16:40:00"));
    ASSERT_EQ(plan.days[0], (std::vector<int>{1, 2}));
    const PollResult r = queryPages(client, server.base(), plan, games);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.matched);
    // Game 2 was found on the page, but its 0 - 0 equals the goals it already had, so it isn't
    // reported. Game 3 is reported from the second page.
    EXPECT_EQ(r.changed, (std::vector<int>{1, 3})) << "0 - 0 is no change";
    EXPECT_EQ(games[0].homeGoals, 1);
    EXPECT_EQ(games[0].status, "67. Min.");
    EXPECT_FALSE(games[0].finished);
    EXPECT_TRUE(games[2].finished);
    EXPECT_EQ(games[2].status, "beendet");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u) << "one request per day page, not per game";
    EXPECT_EQ(requests[0].path, "/");
    EXPECT_EQ(requests[1].path, "/?d=-1");

    // The finished game is no longer asked for; a game not on the page keeps what it had.
    server.serve("/", html(gameLine("Heim 2 - Gast 2", "live", "0 - 1", "30'")));
    const QueryPlan next = planQuery(games, at("03.01.2026 16:50:00"));
    EXPECT_FALSE(next.offsetOf(3));
    const PollResult second = queryPages(client, server.base(), next, games);
    EXPECT_EQ(second.changed, std::vector<int>{2});
    // Index 0 is game 1: a reading exists because the game was asked for, but it is unmatched. Its
    // goals and status must therefore survive from the first poll.
    EXPECT_FALSE(second.readings[0]->matched);
    EXPECT_EQ(games[0].homeGoals, 1);
    EXPECT_EQ(games[0].status, "67. Min.");
    // Two requests from the first poll and one from the second. The page with d=-1 is no longer
    // fetched, as game 3 was the only game on it.
    EXPECT_EQ(server.requests().size(), 3u);
}

TEST(PageQuery, FailuresStopThePoll) {
    HttpServer server;
    CurlHttpClient client(std::chrono::milliseconds(3000));
    LiveGames games = threeGames();
    const QueryPlan plan = planQuery(games, at("03.01.2026 16:00:00"));
    // An empty base address ends the poll before any request, which the count of one further down
    // confirms.
    EXPECT_EQ(queryPages(client, "", plan, games).error, kNoLiveAddressMessage);

    server.serve("/", {500, "kaputt", "text/plain"});
    const PollResult broken = queryPages(client, server.base(), plan, games);
    EXPECT_FALSE(broken.ok());
    EXPECT_NE(broken.error.find("500"), std::string::npos) << broken.error;
    // Game 3 puts a second day page in the plan, so a poll that went on after the error would show
    // two requests.
    EXPECT_EQ(server.requests().size(), 1u) << "the poll stops at the first failure";

    HttpServer::Answer large = html(gameLine("Heim 1 - Gast 1", "live", "5 - 0", ""));
    // The filler alone reaches the limit, and the game line comes on top of it. The line holds a 5
    // - 0 that must not get into the games.
    large.fillerBytes = kMaxLivePageBytes;
    server.serve("/", large);
    const PollResult tooLarge = queryPages(client, server.base(), plan, games);
    EXPECT_EQ(tooLarge.error, kLivePageTooLargeMessage);
    EXPECT_EQ(games[0].homeGoals, 0);

    HttpServer::Answer unannounced = large;
    // Without an announced length the size can't be judged in advance, so the limit has to act on
    // the bytes as they arrive.
    unannounced.withoutLength = true;
    server.serve("/", unannounced);
    EXPECT_EQ(queryPages(client, server.base(), plan, games).error, kLivePageTooLargeMessage);

    // The game line takes fewer than 100 bytes, so the 200 left free for it keep the page just
    // under the limit. The score stands at the very end, which shows that the page is read in
    // full.
    HttpServer::Answer justFits =
        html(std::string(kMaxLivePageBytes - 200, ' ') + gameLine("Heim 1 - Gast 1", "live", "5 - 0", ""));
    server.serve("/", justFits);
    const PollResult fits = queryPages(client, server.base(), plan, games);
    EXPECT_TRUE(fits.ok()) << fits.error;
    EXPECT_EQ(games[0].homeGoals, 5);
}

TEST(PageQuery, TheReplaysPagesServeAWholePoll) {
    const TSpieltag day = test::pairingsMatchday(encodeDate(2026, 1, 3), encodeTime(15, 30));
    const ReplayScript script = replayScript(day, {}, 3);
    HttpServer server;
    const TDate now = at("03.01.2026 17:40:00");
    // With an empty base, dayPageAddress returns just the path, such as "/?d=-3", which is the key
    // the server needs. Offsets 0 to 6 are all the days a plan can reach.
    for (int d = 0; d < 7; ++d) server.serve(dayPageAddress("", d), html(replayDayPage(script, now, d)));
    CurlHttpClient client(std::chrono::milliseconds(3000));
    LiveGames games = liveGamesOf(day, {});
    const PollResult r = queryPages(client, server.base(), planQuery(games, now), games);
    ASSERT_TRUE(r.ok()) << r.error;
    // 17:40 is 130 minutes after the kick-off, late enough for the script to show each game as
    // finished with its final score.
    for (std::size_t g = 0; g < kGames; ++g) {
        EXPECT_TRUE(games[g].finished);
        EXPECT_EQ(games[g].homeGoals, script.games[g].finalHome);
        EXPECT_EQ(games[g].awayGoals, script.games[g].finalAway);
    }
    // The poll has marked all games as finished, so a plan for the same moment has nothing left to
    // ask.
    EXPECT_FALSE(planQuery(games, now).any);
}
