/*
 * Tests the built-in demo server by calling demoReply with hand-made requests and a chosen time,
 * so neither a socket nor the real clock is involved. Expected contents come from the sample
 * files, or from reading the reply with the same parsers that serve real answers. A DemoSite needs
 * its folder set; with `replayed` and `script` set as well, replies for that matchday depend on
 * where the virtual time stands relative to the script's start.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/format/matchday_file.h"
#include "engine/live/demo_site.h"
#include "engine/live/web_time.h"
#include "engine/matchday/downloads.h"
#include "engine/model/matchday_rules.h"
#include "engine/model/update.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// Built from the source folder given at compile time, so the tests do not depend on the working
// directory.
const fs::path kSamples = fs::path(VELMORA_SOURCE_DIR) / "data" / "samples";

// Takes the bytes over unchanged, zero bytes included. A failed read marks the test as failed and
// yields an empty text.
std::string fileText(const fs::path& file) {
    Bytes b;
    EXPECT_TRUE(readFile(file, b));
    return {b.begin(), b.end()};
}

// Splits the target at the first question mark: "/?d=-1" gives path "/" and query "d=-1". Nothing
// is decoded, so "%2F" reaches the server code as it stands.
HttpRequestHead get(const std::string& target, const std::string& method = "GET") {
    HttpRequestHead r;
    r.method = method;
    r.target = target;
    const std::size_t q = target.find('?');
    r.path = target.substr(0, q);
    r.query = q == std::string::npos ? "" : target.substr(q + 1);
    return r;
}

std::string dateOf(const HttpReply& reply) {
    for (const auto& [name, value] : reply.headers)
        if (name == "Date") return value;
    // Without a Date header the result is empty, which never equals the expected date.
    return {};
}

}  // namespace

// Only the fixed paths, and only files whose names have the fixed form; every answer has the
// virtual clock's Date.
TEST(DemoSite, ServesTheMakersFilesAndNothingElse) {
    DemoSite site;
    site.folder = kSamples;
    const TDate now = *parseDateTime("01.06.2025 12:00:00");
    struct Case {
        std::string target;
        int status;
        std::string body;  // empty: not compared
    };
    // The refused paths try to leave the folder by "..", plain or with encoded slashes, shorten
    // the date to seven digits, or ask for a folder or an unlisted file. On the live page, one day
    // back is answered and seven days back is not.
    const Case cases[] = {
        {"/downloads/spieltage/31082024.sptag", 200, fileText(kSamples / "Spieltage" / "31082024.sptag")},
        {"/downloads/spieltage/ergebnisse/31.08.2024.erg", 200,
         fileText(kSamples / "Spieltage" / "Ergebnisse" / "31.08.2024.erg")},
        {"/downloads/ligen.dat", 200, fileText(kSamples / "Einstellungen" / "ligen.dat")},
        {"/downloads/meineseine.dat", 200, fileText(kSamples / "Einstellungen" / "MeineSeine.dat")},
        {"/news/aktuell.php", 200, demoNewsPage()},
        {"/downloads/spieltage/01012030.sptag", 404, ""},  // no such matchday
        {"/downloads/spieltage/../../Einstellungen/ligen.dat", 404, ""},
        {"/downloads/spieltage/..%2F..%2Fligen.dat", 404, ""},
        {"/downloads/spieltage/3108202.sptag", 404, ""},
        {"/downloads/spieltage/", 404, ""},
        {"/downloads/vlmupdate.exe", 404, ""},
        {"/source/D1.csv", 404, ""},
        {"/?d=-7", 404, ""},
        {"/?d=-1", 200, ""},
    };
    for (const Case& c : cases) {
        const HttpReply r = demoReply(site, get(c.target), now);
        EXPECT_EQ(r.status, c.status) << c.target;
        if (!c.body.empty()) {
            // Compared with == inside EXPECT_TRUE so that a failure does not print whole binary
            // files.
            EXPECT_TRUE(r.body == c.body) << c.target;
        }
        EXPECT_EQ(dateOf(r), dateHeaderOf(now)) << c.target;
    }
    // The path is one that GET answers with 200, so the 400 comes from the method alone.
    EXPECT_EQ(demoReply(site, get("/downloads/ligen.dat", "POST"), now).status, 400);
    const HttpReply version = demoReply(site, get("/downloads/verinfos.vlm"), now);
    const auto info = parseVersionFile(Bytes(version.body.begin(), version.body.end()));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->version, VELMORA_VERSION);
}

TEST(DemoSite, TheLotteryPageGivesStakeAndPayoutsInTheLinesTheOddsQueryReads) {
    DemoSite site;
    site.folder = kSamples;
    TSpieltag day;
    ASSERT_TRUE(readMatchdayFile(kSamples / "Spieltage" / "31082024.sptag", day));
    const TDate now = *parseDateTime("01.06.2025 12:00:00");
    const HttpReply r =
        demoReply(site, get(std::string(kLotteryPagePath) + "?ziehungsDatum=31.08.2024"), now);
    ASSERT_EQ(r.status, 200);
    const OddsPage page = parseOddsPage(htmlToText(r.body));
    EXPECT_TRUE(page.stakeAvailable);
    EXPECT_EQ(page.stake, "750.000,00");
    ASSERT_TRUE(page.payouts.has_value());
    // The expected payouts are worked out from the matchday file, so page and file cannot drift
    // apart unnoticed.
    EXPECT_EQ(*page.payouts, *payoutTexts(day));
    const OddsPage none = parseOddsPage(htmlToText(
        demoReply(site, get(std::string(kLotteryPagePath) + "?ziehungsDatum=01.01.2030"), now).body));
    // A day without a draw still has the stake line, only without an amount. This lets the query
    // tell "nothing there yet" from a page it cannot read.
    EXPECT_TRUE(none.stakeLineFound);
    EXPECT_FALSE(none.stakeAvailable);
}

// While the replayed matchday runs on the virtual clock, its file comes without goals, results or
// payouts, its results file is not there yet and the lottery has no payouts; afterwards all of it.
TEST(DemoSite, TheReplayedMatchdayIsServedAsBeforeItsGamesUntilTheyAreOver) {
    DemoSite site;
    site.folder = kSamples;
    TSpieltag day;
    ASSERT_TRUE(readMatchdayFile(kSamples / "Spieltage" / "31082024.sptag", day));
    site.replayed = day;
    site.script = replayScript(day, {}, 1);
    const std::string matchday = "/downloads/spieltage/31082024.sptag";
    const std::string results = "/downloads/spieltage/ergebnisse/31.08.2024.erg";
    const std::string lottery = std::string(kLotteryPagePath) + "?ziehungsDatum=31.08.2024";

    // One hour after the start, while the games are still running.
    const TDate during = site.script.start + encodeTime(1, 0);
    const HttpReply file = demoReply(site, get(matchday), during);
    ASSERT_EQ(file.status, 200);
    ASSERT_EQ(file.body.size(), kMatchdayRecordSize);
    const TSpieltag served = decodeMatchday(reinterpret_cast<const std::uint8_t*>(file.body.data()));
    EXPECT_EQ(served.Team, day.Team);
    EXPECT_EQ(served.Proz, day.Proz);
    // Compared with a value-initialised array of the same type, that is, every goal entry at zero;
    // the payouts are checked likewise.
    EXPECT_EQ(served.Tor, decltype(day.Tor){});
    EXPECT_EQ(served.Quote, decltype(day.Quote){});
    EXPECT_EQ(demoReply(site, get(results), during).status, 404);
    EXPECT_FALSE(parseOddsPage(htmlToText(demoReply(site, get(lottery), during).body)).stakeAvailable);

    // TDate counts in days, so this is four days after the start, not four hours.
    const TDate after = site.script.start + 4;
    // Once the games are over, the stored file is served byte for byte.
    EXPECT_TRUE(demoReply(site, get(matchday), after).body ==
                fileText(kSamples / "Spieltage" / "31082024.sptag"));
    EXPECT_EQ(demoReply(site, get(results), after).status, 200);
    EXPECT_TRUE(parseOddsPage(htmlToText(demoReply(site, get(lottery), after).body)).stakeAvailable);
}
