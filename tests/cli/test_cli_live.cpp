/*
 * Runs the live, look and demo-server commands end to end and checks their exit code, JSON and
 * German refusal lines. Tests write matchday, tip or page files into the fixture's own folder,
 * call runCli and pass the result to parsed or to a refusal check. Local HttpServer objects take
 * the place of the live page site and the time server, so each answer is fixed by the test. The
 * two long-running servers are started as real processes through ReplayProcess, whose first output
 * line gives the address that the test then asks. In the replay test the matchday file carries
 * goals and finished flags from one poll to the next.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/format/lists.h"
#include "engine/format/matchday_file.h"
#include "engine/format/setting_keys.h"
#include "engine/format/settings.h"
#include "engine/format/tip_file.h"
#include "engine/io/data_folder.h"
#include "engine/live/page_query.h"
#include "engine/live/replay.h"
#include "engine/live/web_time.h"
#include "tests/engine/live/live_fixture.h"
#include "tests/engine/model/fixture.h"
#include "tests/support/cli_run.h"
#include "tests/support/http_server.h"
#include "tests/support/scoped_data_folder.h"

using namespace velmora;
using json = nlohmann::ordered_json;
using test_support::CliRun;
using test_support::HttpServer;
using test_support::runCli;

// POSIX leaves this declaration to the program. ReplayProcess hands it to posix_spawn so that the
// child runs with the test's environment.
extern char** environ;

namespace {

TDate at(const char* text) {
    return *parseDateTime(text);
}

// A data folder of its own for every test, so no command sees the user's settings.
struct LiveCli : ::testing::Test {
    // The order of these members matters: data is built from dir, and being declared later it is
    // also destroyed before dir. SetUp prepares the same "daten" folder, so settings written
    // through paths are the ones the commands read.
    test::TempDir dir;
    test_support::ScopedDataFolder data{dir / "daten"};
    DataPaths paths;
    void SetUp() override { ASSERT_TRUE(prepareDataFolder(dir / "daten", paths)); }

    // Saturday 03.01.2026: games 1 to 12 at 15:30, game 13 on Friday 20:30; tendencies 50/30/20.
    TSpieltag matchday() const {
        TSpieltag day = test::pairingsMatchday(encodeDate(2026, 1, 3), encodeTime(15, 30));
        for (int g = 1; g <= kGames; ++g) {
            day.Proz[static_cast<std::size_t>(idx3(g, 1))] = 50;
            day.Proz[static_cast<std::size_t>(idx3(g, 2))] = 30;
            day.Proz[static_cast<std::size_t>(idx3(g, 3))] = 20;
        }
        // Dates count in days with the time of day as a fraction, so one day less plus 20:30 gives
        // Friday evening. This puts game 13 on another day page than the other twelve.
        day.Anstoss[12] = day.Datum - 1 + encodeTime(20, 30);
        // Payouts for 13 hits, 12 hits, 11 hits and so on downwards; the totals in the evaluation
        // test are sums of these values.
        day.Quote = {50000, 1000, 50, 5};
        return day;
    }
    // With the default name a second call replaces the same file, so a test can change its
    // matchday, write it again and keep using the path it already has.
    std::string write(const TSpieltag& day, const std::string& name = "03012026.sptag") const {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(writeMatchdayFile(path, day));
        return path;
    }
    std::string tip(const std::string& name, const std::vector<const char*>& rows) const {
        std::vector<TErg> list;
        // Each row must be text that textToErg accepts, since its result is dereferenced without a
        // check.
        for (const char* r : rows) list.push_back(*textToErg(r));
        const std::string path = (dir / name).string();
        EXPECT_TRUE(writeTipFile(path, list));
        return path;
    }
};

// The checks are EXPECT because ASSERT cannot be used in a function that returns a value. If a
// command fails, its stderr is shown and the parse of output that is no JSON then throws, which
// fails the test as well.
json parsed(const CliRun& r) {
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return json::parse(r.out);
}

// ordered_json keeps the keys as they were written, so comparing this list checks the order of the
// output fields and not just their presence.
std::vector<std::string> keys(const json& j) {
    std::vector<std::string> k;
    for (auto it = j.begin(); it != j.end(); ++it) k.push_back(it.key());
    return k;
}

// One German line on stderr, nothing on stdout, exit code 2.
void expectRefusal(const CliRun& r, const std::string& line) {
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, line + "\n");
}

void expectRefusalMentioning(const CliRun& r, const std::string& part) {
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    // The first line break must be the last character, which allows one line only. With an empty
    // stderr both sides wrap to npos and agree; the search for the part below is what fails then.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
}

// Builds one game as the live page shows it. The names follow the "Heim g" and "Gast g" pattern of
// the matchday so that the game is matched. The time is 15:30 even for game 13, which is still
// matched in the poll test although it kicks off at 20:30.
std::string gameLine(int g, const std::string& cls, const std::string& score, const std::string& tail) {
    return "<div><span>15:30</span> Heim " + std::to_string(g) + " - Gast " + std::to_string(g) +
           " <a href=\"/s\" class=\"" + cls + "\">" + score + "</a> " + tail + "<br /></div>\n";
}

}  // namespace

TEST_F(LiveCli, WebTimeFromAHeaderOrAServer) {
    // This is the very moment German summer time begins: 01:00 UTC would be 02:00 in winter time,
    // but the clock jumps to 03:00.
    const json j = parsed(runCli({"live", "webtime", "Sun, 29 Mar 2026 01:00:00 GMT"}));
    EXPECT_EQ(keys(j), (std::vector<std::string>{"header", "utc", "german", "summer"}));
    EXPECT_EQ(j["utc"], "29.03.2026 01:00:00");
    EXPECT_EQ(j["german"], "29.03.2026 03:00:00");
    EXPECT_EQ(j["summer"], true);

    HttpServer server;
    // In January German time is one hour ahead of UTC, so 14:00 GMT must come out as 15:00.
    server.setDate("Sat, 03 Jan 2026 14:00:00 GMT");
    const json fetched = parsed(runCli({"live", "webtime", "--url", server.base() + "/"}));
    EXPECT_EQ(fetched["header"], "Sat, 03 Jan 2026 14:00:00 GMT");
    EXPECT_EQ(fetched["german"], "03.01.2026 15:00:00");
    EXPECT_EQ(server.requests().at(0).method, "HEAD");

    expectRefusal(runCli({"live", "webtime", "Sat, 03 Foo 2026 14:00:00 GMT"}), kUnknownMonthMessage);
    // The server now answers with status 200 but without a date, so the refusal must come from the
    // missing time and not from a failed request.
    server.setDate(std::nullopt);
    server.serve("/", {200, "", "text/html"});
    expectRefusal(runCli({"live", "webtime", "--url", server.base() + "/"}), kUnreadableTimeMessage);
    expectRefusalMentioning(runCli({"live", "webtime", "--url",
                                    "http://127.0.0.1:" + std::to_string(test_support::closedPort())}),
                            "Server");
}

TEST_F(LiveCli, PlanOfDaysAndPanels) {
    TSpieltag day = matchday();
    day.Anstoss[1] = day.Datum + encodeTime(15, 45);  // starts soon at 15:30
    day.Fix[2] = 1;                                   // finished
    day.Tor[idx2(7, 1)] = -1;                         // "E": given without live score
    const std::string file = write(day);
    const json j = parsed(runCli({"live", "plan", "--matchday", file, "--now", "03.01.2026 15:30:00"}));
    EXPECT_EQ(keys(j), (std::vector<std::string>{"any", "days", "panels"}));
    EXPECT_EQ(j["any"], true);
    EXPECT_EQ(j["days"][0], (std::vector<int>{1, 4, 5, 6, 8, 9, 10, 11, 12}));
    // The index into days is the number of days back: 0 is the matchday's Saturday, 1 the Friday
    // of game 13. Missing from today's list are game 2 (not yet started), game 3 (finished) and
    // game 7 (no live score).
    EXPECT_EQ(j["days"][1], std::vector<int>{13});
    EXPECT_EQ(j["days"].size(), 7u);
    // Game 1 kicked off exactly at the given time and already counts as running. Game 2, fifteen
    // minutes before its start, gets the other colour.
    EXPECT_EQ(j["panels"][0], "#FFFF80");
    EXPECT_EQ(j["panels"][1], "#00FF00");
    EXPECT_TRUE(j["panels"][2].is_null());
    EXPECT_TRUE(j["panels"][6].is_null());
    EXPECT_TRUE(j["panels"][12].is_null()) << "only today's panels";

    // One time lacks the seconds, one has an impossible day and one is no time at all; all three
    // get the same message with the input quoted.
    for (const char* bad : {"03.01.2026 15:30", "32.01.2026 15:30:00", "heute"})
        expectRefusal(runCli({"live", "plan", "--matchday", file, "--now", bad}),
                      std::string("Die Zeit \"") + bad + "\" ist keine Zeit der Form TT.MM.JJJJ hh:mm:ss.");
    expectRefusalMentioning(runCli({"live", "plan", "--matchday", (dir / "fehlt.sptag").string(), "--now",
                                    "03.01.2026 15:30:00"}),
                            "fehlt.sptag");
}

TEST_F(LiveCli, ParseAPageWithTranslatedNames) {
    TSpieltag day = matchday();
    day.Team[static_cast<std::size_t>(idx2(2, 1))] = "1. FC Köln";
    day.Team[static_cast<std::size_t>(idx2(2, 2))] = "Waldhof";
    const std::string file = write(day);
    const std::string names = (dir / "MeineSeine.dat").string();
    // The list is keyed in lower case while the matchday says "Waldhof", so this entry also covers
    // a lookup that must not depend on case.
    ASSERT_TRUE(writeTeamNameList(names, {{"waldhof", "SV Waldhof (Mannheim)"}}));
    const std::string page = (dir / "seite.html").string();
    {
        std::ofstream out(page, std::ios::binary);
        // Three cases on one page: a running game in added time, a finished one with an umlaut and
        // a translated name, and one whose score of 99 is not accepted.
        out << gameLine(1, "live", "2 - 1", "45+2'")
            << "<div><span>15:30</span> 1. FC K\xC3\xB6ln - SV Waldhof (Mannheim) <a class=\"fin\">0 - "
               "3</a><br />\n"
            << gameLine(3, "live", "99 - 1", "");
    }
    const json j = parsed(runCli({"live", "parse", page, "--matchday", file, "--names", names}));
    ASSERT_EQ(j["games"].size(), 13u);
    const json& g1 = j["games"][0];
    EXPECT_EQ(keys(g1), (std::vector<std::string>{"game", "names", "matched", "home", "away", "state", "text",
                                                  "minute", "added"}));
    EXPECT_EQ(g1["home"], 2);
    EXPECT_EQ(g1["state"], 4);
    EXPECT_EQ(g1["text"], "Nachspielzeit 1. HZ");
    EXPECT_EQ(g1["minute"], 45);
    EXPECT_EQ(g1["added"], 2);
    const json& g2 = j["games"][1];
    // The names reported are those looked for on the page, so the second team appears in its
    // translated form.
    EXPECT_EQ(g2["names"], (std::vector<std::string>{"1. FC Köln", "SV Waldhof (Mannheim)"}));
    EXPECT_EQ(g2["away"], 3);
    EXPECT_EQ(g2["text"], "beendet");
    EXPECT_TRUE(g2["minute"].is_null());
    // Game 3 is on the page with the refused score, game 4 is not there at all. Both must read as
    // unmatched with null fields, not as 0 - 0.
    for (int g : {3, 4}) {
        const json& n = j["games"][g - 1];
        EXPECT_EQ(n["matched"], false);
        for (const char* k : {"home", "away", "state", "text", "minute", "added"})
            EXPECT_TRUE(n[k].is_null()) << k;
    }

    const std::string large = (dir / "gross.html").string();
    {
        std::ofstream out(large, std::ios::binary);
        // The spaces alone fill the limit and the game line takes the page past it. The line
        // itself is valid, so only the size can cause the refusal.
        out << std::string(kMaxLivePageBytes, ' ') << gameLine(1, "live", "1 - 0", "");
    }
    expectRefusal(runCli({"live", "parse", large, "--matchday", file}), kLivePageTooLargeMessage);
}

TEST_F(LiveCli, PollAsksEachDayPageOnce) {
    HttpServer site;
    // Today's page has games 1 and 2 only, so the other games asked for today stay unmatched.
    site.serve("/", {200, gameLine(1, "live", "1 - 0", "67'") + gameLine(2, "live", "0 - 0", "Halbzeit"),
                     "text/html"});
    site.serve("/?d=-1", {200, gameLine(13, "fin", "2 - 2", ""), "text/html"});
    HttpServer clock;
    clock.setDate("Sat, 03 Jan 2026 15:40:00 GMT");  // 16:40 German time
    TSpieltag day = matchday();
    // Index 4 is game 5. Its finished flag keeps it from being asked, which shows as a null
    // "asked" below.
    day.Fix[4] = 1;
    const std::string file = write(day);
    const json j = parsed(runCli(
        {"live", "poll", "--matchday", file, "--site", site.base(), "--time-server", clock.base() + "/"}));
    EXPECT_EQ(keys(j), (std::vector<std::string>{"now", "days", "panels", "matched", "changed", "games"}));
    EXPECT_EQ(j["now"], "03.01.2026 16:40:00");
    EXPECT_EQ(j["matched"], true);
    // Compared with the goals in the file, which are all 0: game 1 (1 - 0) and game 13 (2 - 2)
    // differ, while game 2 is matched at 0 - 0 and so is not a change.
    EXPECT_EQ(j["changed"], (std::vector<int>{1, 13}));
    const json& g1 = j["games"][0];
    EXPECT_EQ(keys(g1), (std::vector<std::string>{"game", "matched", "home", "away", "state", "text",
                                                  "minute", "added", "asked"}));
    EXPECT_EQ(g1["text"], "67. Min.");
    EXPECT_EQ(g1["asked"], 0);
    EXPECT_EQ(j["games"][1]["text"], "Halbzeit");
    EXPECT_TRUE(j["games"][4]["asked"].is_null()) << "finished in the file";
    EXPECT_EQ(j["games"][12]["asked"], 1);
    EXPECT_EQ(j["games"][12]["state"], 5);
    EXPECT_EQ(j["games"][2]["matched"], false);
    const auto requests = site.requests();
    // Eleven of today's games are still open, yet today's page is fetched once, followed by one
    // request for yesterday's.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/");
    EXPECT_EQ(requests[1].path, "/?d=-1");

    // With --now no time server is asked; the counters come from the file.
    day.Tor[0] = 1;
    // The file now holds the 1 - 0 of game 1, so the same page leaves game 13 as the only change.
    write(day);
    const json fixed = parsed(
        runCli({"live", "poll", "--matchday", file, "--site", site.base(), "--now", "03.01.2026 16:40:00"}));
    EXPECT_EQ(fixed["changed"], std::vector<int>{13});
}

TEST_F(LiveCli, PollRefusals) {
    const std::string file = write(matchday());
    expectRefusal(runCli({"live", "poll", "--matchday", file, "--now", "03.01.2026 16:00:00"}),
                  "Für die Live-Abfrage ist keine Adresse eingestellt.");
    HttpServer site;
    site.serve("/", {500, "kaputt", "text/plain"});
    // From here on the address comes from the settings, so the calls below need no --site.
    ASSERT_TRUE(Settings(paths.settingsFile()).write(kLiveTickerAddress, site.base()));
    expectRefusalMentioning(runCli({"live", "poll", "--matchday", file, "--now", "03.01.2026 16:00:00"}),
                            "500");
    HttpServer clock;
    // "Dez" is the German short form and no valid month in an HTTP date. The site still answers
    // 500 at this point, so getting the month message shows that the time is fetched before any
    // page.
    clock.setDate("Sat, 03 Dez 2026 14:00:00 GMT");
    expectRefusal(runCli({"live", "poll", "--matchday", file, "--time-server", clock.base()}),
                  kUnknownMonthMessage);
    HttpServer::Answer large{200, gameLine(1, "live", "1 - 0", ""), "text/html"};
    // The filler alone reaches the limit, and the valid game line in the body puts the answer over
    // it.
    large.fillerBytes = kMaxLivePageBytes;
    site.serve("/", large);
    expectRefusal(runCli({"live", "poll", "--matchday", file, "--now", "03.01.2026 16:00:00"}),
                  kLivePageTooLargeMessage);
}

TEST_F(LiveCli, EvaluateTabsAndTotals) {
    const std::string file = write(matchday());
    const std::string a = tip("erster.tt13", {"1111111111111", "1111111111112", "0000000000000"});
    const std::string b = tip("zweiter.tt13", {"1111111111122"});
    const json j = parsed(runCli({"live", "evaluate", "--matchday", file, "--result", "1111111111111",
                                  "--locked", "1,2,3,4,5,6,7,8,9,10", "--now", "05.01.2026 00:00:00", a, b}));
    EXPECT_EQ(keys(j), (std::vector<std::string>{"result", "zeichen", "wechsel", "qf", "span", "odds", "tabs",
                                                 "totals"}));
    EXPECT_EQ(j["zeichen"], (std::vector<int>{13, 0, 0}));
    EXPECT_EQ(j["wechsel"], 0);
    // The factor is 3^13 = 1,594,323 possible rows times the tendency of each result. With
    // thirteen home wins at 50 percent that is 1,594,323 / 8,192, about 194.62.
    EXPECT_NEAR(j["qf"].get<double>(), 1594323 * std::pow(0.5, 13), 1e-9);
    // Games 1 to 10 are locked at 50 percent. The three open games count with their smallest
    // tendency of 20 percent for the lower end, about 12.46, and with their largest of 50 percent
    // for the upper end, which here equals the factor itself.
    EXPECT_NEAR(j["span"]["lower"].get<double>(), 1594323 * std::pow(0.5, 10) * std::pow(0.2, 3), 1e-9);
    EXPECT_NEAR(j["span"]["upper"].get<double>(), j["qf"].get<double>(), 1e-9);
    EXPECT_EQ(j["odds"], (std::vector<double>{50000, 1000, 50, 5}));
    const json& t = j["tabs"][0];
    EXPECT_EQ(keys(t), (std::vector<std::string>{"name", "rows", "richtig", "chance", "anzahl", "gewinn",
                                                 "tippgewinn", "hits", "chances", "tippqf"}));
    EXPECT_EQ(t["name"], "erster");
    EXPECT_EQ(t["rows"], 3);
    EXPECT_EQ(t["hits"], (std::vector<int>{13, 12, 0}));
    // The most hits a row can still reach: its hits in the ten locked games plus the three open
    // ones. Row 2 misses only in open game 13 and can still get 13; row 3 has none among the
    // locked games and ends at 3.
    EXPECT_EQ(t["chances"], (std::vector<int>{13, 13, 3}));
    EXPECT_EQ(t["richtig"].size(), 14u);
    EXPECT_EQ(t["richtig"][0], 1);   // 13 hits
    EXPECT_EQ(t["richtig"][13], 1);  // 0 hits
    // Counts rows by their best reachable result. Rows 1 and 2 can both still reach 13 hits, and
    // row 3 with at most 3 appears in no class.
    EXPECT_EQ(t["chance"], (std::vector<int>{2, 0, 0, 0}));
    EXPECT_EQ(t["anzahl"], (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(t["gewinn"], (std::vector<double>{50000, 1000, 0, 0}));
    EXPECT_EQ(t["tippgewinn"], 51000);
    EXPECT_NEAR(t["tippqf"][0].get<double>(), j["qf"].get<double>(), 1e-9);
    EXPECT_EQ(j["tabs"][1]["anzahl"], (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(j["totals"]["anzahl"], (std::vector<int>{1, 1, 1, 0}));
    // 50,000 for 13 hits and 1,000 for 12 from the first tip file, plus 50 for the 11 hits in the
    // second.
    EXPECT_EQ(j["totals"]["gesamtgewinn"], 51050);
    EXPECT_EQ(j["totals"]["chance"], (std::vector<int>{3, 0, 0, 0}));

    // Without --now the odds are held; with all games locked there are no chances.
    const json held = parsed(
        runCli({"live", "evaluate", "--matchday", file, "--result", "1111111111111", "--locked", "all", a}));
    EXPECT_TRUE(held["odds"].is_null());
    EXPECT_EQ(held["tabs"][0]["gewinn"], (std::vector<double>{0, 0, 0, 0}));
    EXPECT_TRUE(held["tabs"][0]["chance"].is_null());
    EXPECT_TRUE(held["tabs"][0]["chances"].is_null());
    EXPECT_TRUE(held["totals"]["chance"].is_null());
    // With no open game left nothing can move the factor, so both ends of the span coincide.
    EXPECT_EQ(held["span"]["lower"], held["span"]["upper"]);
    // Before two days after the date the odds are not shown.
    EXPECT_TRUE(parsed(runCli({"live", "evaluate", "--matchday", file, "--result", "1111111111111", "--now",
                               "04.01.2026 23:59:59", a}))["odds"]
                    .is_null());
    // The file's finished flags are the default locked set; without tendencies no quote factors.
    TSpieltag plain = matchday();
    // The finished flags of all games stand in for --locked all, which is why the chances are null
    // here as well.
    plain.Proz = {};
    plain.Fix.fill(1);
    const json noTendencies = parsed(runCli(
        {"live", "evaluate", "--matchday", write(plain, "ohne.sptag"), "--result", "0000000000000", a}));
    EXPECT_TRUE(noTendencies["qf"].is_null());
    EXPECT_TRUE(noTendencies["span"].is_null());
    EXPECT_TRUE(noTendencies["tabs"][0]["tippqf"].is_null());
    EXPECT_TRUE(noTendencies["tabs"][0]["chances"].is_null());
}

TEST_F(LiveCli, EvaluateRefusals) {
    const std::string file = write(matchday());
    const std::string a = tip("erster.tt13", {"1111111111111"});
    // In turn: one character short, a dash that only a search pattern may hold, and a digit
    // outside 0 to 2.
    for (const char* row : {"111111111111", "11111111111-1", "1111111111113"})
        expectRefusal(
            runCli({"live", "evaluate", "--matchday", file, "--result", row, a}),
            std::string("Die Ergebnisreihe \"") + row + "\" besteht nicht aus 13 Zeichen 1, 0 oder 2.");
    // Covers numbers just below and above the range 1 to 13, an empty entry between commas, a
    // wrong separator and the German "alle" in place of "all".
    for (const char* locked : {"0", "14", "1,,2", "1;2", "alle", ""})
        expectRefusal(
            runCli(
                {"live", "evaluate", "--matchday", file, "--result", "1111111111111", "--locked", locked, a}),
            std::string("Die gesperrten Spiele \"") + locked +
                "\" sind keine Liste von Spielnummern 1 bis 13 (durch Kommas getrennt), none oder all.");
    expectRefusalMentioning(runCli({"live", "evaluate", "--matchday", file, "--result", "1111111111111",
                                    (dir / "fehlt.tt13").string()}),
                            "fehlt.tt13");
    const std::string odd = (dir / "schief.tt13").string();
    test::writeBytes(odd, std::vector<std::uint8_t>(41, 0));
    expectRefusalMentioning(
        runCli({"live", "evaluate", "--matchday", file, "--result", "1111111111111", odd}), "schief.tt13");
    expectRefusalMentioning(runCli({"live", "evaluate", "--matchday", file, "--result", "1111111111111"}),
                            "Aufruf");
}

TEST_F(LiveCli, LookFindsRowsHoldingTheCombination) {
    const std::string a =
        tip("erster.tt13", {"1000000000002", "1000000000000", "2000000000002", "1111111111112"});
    // A dash leaves a game open, so only games 1 and 13 count. Rows 1 and 4 fit; row 2 ends in 0
    // and row 3 starts with 2. Row numbers in the answer start at 1.
    const json j = parsed(runCli({"look", a, "--search", "1-----------2"}));
    EXPECT_EQ(keys(j), (std::vector<std::string>{"found", "text", "rows"}));
    EXPECT_EQ(j["found"], 2);
    EXPECT_EQ(j["text"], "2 Reihen");
    EXPECT_EQ(j["rows"], (std::vector<int>{1, 4}));
    const json one = parsed(runCli({"look", a, "--search", "-1-----------"}));
    EXPECT_EQ(one["text"], "1 Reihe");
    // Finding nothing is a normal result with exit code 0 and an empty list, unlike the pattern of
    // dashes only, which is refused below.
    const json none = parsed(runCli({"look", a, "--search", "------------1"}));
    EXPECT_EQ(none["text"], "Keine Reihe");
    EXPECT_TRUE(none["rows"].empty());
    expectRefusal(runCli({"look", a, "--search", "-------------"}),
                  "Sie müssen mindestens einen Spielausgang eintragen. Ich breche erst einmal ab.");
    expectRefusal(runCli({"look", a, "--search", "1x-----------"}),
                  "Das Suchmuster \"1x-----------\" besteht nicht aus 13 Zeichen 1, 0, 2 oder -.");
    expectRefusalMentioning(runCli({"look", (dir / "fehlt.tt13").string(), "--search", "1------------"}),
                            "fehlt.tt13");
}

TEST_F(LiveCli, HelpNamesTheCommands) {
    const CliRun r = runCli({"--help"});
    EXPECT_EQ(r.code, 0);
    for (const char* c : {"live webtime", "live plan", "live parse", "live poll", "live evaluate",
                          "live replay", "look TIPP.tt13 --search"})
        EXPECT_NE(r.out.find(c), std::string::npos) << c;
}

namespace {
// The real velmora-cli serving a replay, stopped by its process id when the test ends.
class ReplayProcess {
  public:
    explicit ReplayProcess(const std::vector<std::string>& args) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        // The child writes through its stdout copy and has no use for the read end.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<std::string> all{VELMORA_CLI_PATH};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of all, so they are taken only once that vector is
        // complete, and it must outlive the posix_spawn call. The list has to end with a null
        // pointer.
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        // posix_spawn reports failure by its return value and may leave the id undefined, so it is
        // set back to -1, which the destructor takes as nothing to stop.
        if (posix_spawn(&pid_, VELMORA_CLI_PATH, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        // The parent's copy of the write end is closed by now. Were it open, a child that dies
        // early would never give firstLine an end of file.
        out_ = fds[0];
    }
    ~ReplayProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            // Gives the process up to 100 times 20 ms, about two seconds, to end after SIGTERM.
            for (int i = 0; i < 100 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // Zero means the child is still running, so it is killed and then reaped. If the loop
            // above already collected it, waitpid returns -1 here and no signal goes to an id that
            // may belong to another process.
            if (::waitpid(pid_, &status, WNOHANG) == 0) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
            }
        }
        if (out_ >= 0) ::close(out_);
    }
    // The first line the process writes, waiting at most five seconds.
    std::string firstLine() {
        // Reads byte by byte so that nothing behind the line break is taken from the pipe. On a
        // timeout, an error or end of file the text so far is returned, possibly empty, and the
        // callers notice by the missing address.
        std::string line;
        char c;
        while (line.find('\n') == std::string::npos) {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0 || ::read(out_, &c, 1) != 1) break;
            line += c;
        }
        return line;
    }
    // Whether it ended by itself after SIGTERM with exit code 0.
    bool stopsOnRequest() {
        ::kill(pid_, SIGTERM);
        int status = 0;
        // Blocks until the child has ended. Call this once and only for a process that has
        // started; the tests make sure of that by checking the banner first.
        const pid_t done = ::waitpid(pid_, &status, 0);
        // The child is reaped now, so the destructor must not signal this id again.
        pid_ = -1;
        // A process ended by the signal itself does not count as exited, so this holds only if the
        // program handles SIGTERM and returns 0.
        return done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
};

// Whether /proc/net/tcp lists a listening socket on 127.0.0.1 at the port, and none elsewhere.
bool listensOnLoopbackOnly(int port) {
    std::ifstream tcp("/proc/net/tcp");
    std::string line;
    char hex[8];
    // The table shows ports as four hex digits, for example 8080 as ":1F90".
    std::snprintf(hex, sizeof hex, ":%04X", port);
    bool loopback = false, other = false;
    while (std::getline(tcp, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        if (state != "0A" || local.size() < 5 || local.substr(local.size() - 5) != hex) continue;
        (local.substr(0, 8) == "0100007F" ? loopback : other) = true;
    }
    return loopback && !other;
}
}  // namespace

TEST_F(LiveCli, AReplayOfThreePolls) {
    // Game 1 kicks off at 14:00, the others at 15:30: the replay's clock starts at 13:40 and runs
    // 2,400 times as fast as real time.
    TSpieltag day = matchday();
    day.Anstoss[0] = day.Datum + encodeTime(14, 0);
    // Moves game 13 from Friday to Saturday, so that all thirteen games are on today's page.
    day.Anstoss[12] = day.Datum + encodeTime(15, 30);
    const std::string file = write(day);
    // Port 0 lets the system choose a free port; the real one is read from the banner.
    ReplayProcess replay(
        {"live", "replay", "--matchday", file, "--port", "0", "--speed", "2400", "--seed", "5"});
    const std::string banner = replay.firstLine();
    const std::size_t address = banner.find("http://127.0.0.1:");
    ASSERT_NE(address, std::string::npos) << banner;
    // The address ends at the first blank or comma after it, and the port is what follows its last
    // colon.
    const std::string base = banner.substr(address, banner.find_first_of(" ,", address) - address);
    const int port = std::stoi(base.substr(base.rfind(':') + 1));
    EXPECT_TRUE(listensOnLoopbackOnly(port)) << "the replay listens on 127.0.0.1 only";

    // The same matchday and seed as the started replay, so both hold the same goals. It is built
    // before keep changes the goals and flags in day.
    const ReplayScript script = replayScript(day, {}, 5);
    CurlHttpClient client(std::chrono::milliseconds(3000));
    // Waits until the replay's own clock has reached the time. At this speed a real second is 40
    // virtual minutes and the pause of 25 ms is one, so the wait overshoots only slightly. It
    // gives up after 400 tries.
    auto waitFor = [&](TDate when) {
        for (int i = 0; i < 400; ++i) {
            const WebTime t = fetchWebTime(client, base + "/");
            if (t && t.german >= when) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    };
    auto pollOnce = [&] {
        return parsed(
            runCli({"live", "poll", "--matchday", file, "--site", base, "--time-server", base + "/"}));
    };
    // The live view keeps the goals and the finished flags between polls; here the file does.
    auto keep = [&](const json& poll) {
        for (int g = 1; g <= kGames; ++g) {
            const json& game = poll["games"][static_cast<std::size_t>(g - 1)];
            if (!game["matched"].get<bool>()) continue;
            day.Tor[static_cast<std::size_t>(idx2(g, 1))] = game["home"];
            day.Tor[static_cast<std::size_t>(idx2(g, 2))] = game["away"];
            // Once written to the file, this flag stops the next poll from asking for the game.
            if (game["state"] == kStateFinished) day.Fix[static_cast<std::size_t>(g - 1)] = 1;
        }
        // Goes to the default name, which is the very file the next poll reads.
        write(day);
    };
    // Each poll shows what the replay's script holds at the poll's time (the page comes a moment
    // after the time: a few virtual minutes at this speed), and lists as changed exactly the games
    // whose score differs from the one kept.
    auto expectScript = [&](const json& poll) {
        const TDate now = *parseDateTime(poll["now"].get<std::string>());
        std::vector<int> changed;
        for (int g = 1; g <= kGames; ++g) {
            const json& game = poll["games"][static_cast<std::size_t>(g - 1)];
            if (!game["matched"].get<bool>()) continue;
            const ReplayGame& scripted = script.games[static_cast<std::size_t>(g - 1)];
            const ReplayMoment early = replayMoment(scripted, now);
            // Five virtual minutes are 125 ms of real time at this speed. A goal falling between
            // the clock request and the page request may or may not be in the score, so anything
            // from early to late is accepted.
            const ReplayMoment late = replayMoment(scripted, now + encodeTime(0, 5));
            const int home = game["home"], away = game["away"];
            EXPECT_TRUE(home >= early.home && home <= late.home) << g;
            EXPECT_TRUE(away >= early.away && away <= late.away) << g;
            // day still holds the goals of the poll before, so expectScript has to run before keep
            // for the same poll.
            if (home != day.Tor[static_cast<std::size_t>(idx2(g, 1))] ||
                away != day.Tor[static_cast<std::size_t>(idx2(g, 2))])
                changed.push_back(g);
        }
        EXPECT_EQ(poll["changed"], changed);
        return changed.size();
    };

    // 14:20: game 1 runs in its 21st minute, the others have not kicked off and are not asked.
    ASSERT_TRUE(waitFor(at("03.01.2026 14:20:00")));
    const json first = pollOnce();
    EXPECT_EQ(first["days"][0], std::vector<int>{1});
    EXPECT_EQ(first["games"][0]["state"], kStateLive);
    std::size_t changes = expectScript(first);
    keep(first);

    // 15:55: game 1 is over, the others run in their 26th minute.
    ASSERT_TRUE(waitFor(at("03.01.2026 15:55:00")));
    const json second = pollOnce();
    EXPECT_EQ(second["games"][0]["state"], kStateFinished);
    EXPECT_EQ(second["games"][0]["text"], "beendet");
    for (int g = 2; g <= kGames; ++g)
        EXPECT_EQ(second["games"][static_cast<std::size_t>(g - 1)]["asked"], 0) << g;
    changes += expectScript(second);
    keep(second);

    // 16:40: the finished game is no longer asked for; the others are in the second half.
    ASSERT_TRUE(waitFor(at("03.01.2026 16:40:00")));
    const json third = pollOnce();
    EXPECT_TRUE(third["games"][0]["asked"].is_null());
    EXPECT_EQ(third["days"][0].size(), 12u);
    for (int g = 2; g <= kGames; ++g) {
        const json& game = third["games"][static_cast<std::size_t>(g - 1)];
        EXPECT_EQ(game["state"], kStateLive) << g;
        EXPECT_GE(game["minute"].get<int>(), 46) << g;
    }
    changes += expectScript(third);
    EXPECT_GT(changes, 0u) << "the scores changed over the three polls";

    EXPECT_TRUE(replay.stopsOnRequest());
}

TEST_F(LiveCli, ReplayRefusals) {
    const std::string file = write(matchday());
    expectRefusalMentioning(runCli({"live", "replay", "--matchday", file, "--speed", "0"}),
                            "Geschwindigkeit");
    expectRefusalMentioning(runCli({"live", "replay", "--matchday", file, "--port", "70000"}), "Port");
    expectRefusalMentioning(runCli({"live", "replay", "--matchday", (dir / "fehlt.sptag").string()}),
                            "fehlt.sptag");
    HttpServer taken;
    expectRefusalMentioning(
        runCli({"live", "replay", "--matchday", file, "--port", std::to_string(taken.port())}), "nicht frei");
}

namespace {
// Sends `request` to 127.0.0.1:port and returns what comes back until the server closes.
std::string rawExchange(int port, const std::string& request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        (void)::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        char buf[4096];
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 3000) <= 0) break;
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            answer.append(buf, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return answer;
}
}  // namespace

// The try-out server: the maker's files, the lottery page and the clock from the sample season,
// on 127.0.0.1 only; a request too large or malformed gets 400 and the server goes on.
TEST_F(LiveCli, TheTryOutServerServesTheSampleSeason) {
    const std::string probe = (dir / "probe").string();
    ReplayProcess demo(
        {"demo-server", "--port", "0", "--replay", "31.08.2024", "--speed", "60", "--prepare", probe});
    const std::string banner = demo.firstLine();
    const std::size_t address = banner.find("http://127.0.0.1:");
    ASSERT_NE(address, std::string::npos) << banner;
    const std::string base = banner.substr(address, banner.find_first_of(" ,", address) - address);
    const int port = std::stoi(base.substr(base.rfind(':') + 1));
    EXPECT_TRUE(listensOnLoopbackOnly(port));
    EXPECT_NE(banner.find("ab 30.08.2024"), std::string::npos) << banner;  // 20 minutes before Friday's game

    const std::filesystem::path samples = std::filesystem::path(VELMORA_SOURCE_DIR) / "data" / "samples";
    // The prepared data folder points every server at this one and has the lists.
    DataPaths prepared;
    ASSERT_TRUE(prepareDataFolder(probe, prepared));
    const Settings settings(prepared.settingsFile());
    EXPECT_EQ(settings.read(kServerAddress), base);
    EXPECT_EQ(settings.read(kLotteryAddress), base);
    EXPECT_EQ(settings.read(kLiveTickerAddress), base);
    EXPECT_EQ(settings.read(kTimeServerAddress), base + "/");
    EXPECT_EQ(test::readBytes(prepared.teamNameList()),
              test::readBytes(samples / "Einstellungen" / "MeineSeine.dat"));
    const CliRun download =
        runCli({"download", "matchday", "24.08.2024", "--to", dir.path().string(), "--server", base});
    ASSERT_EQ(download.code, 0) << download.err;
    EXPECT_EQ(test::readBytes(dir / "24082024.sptag"),
              test::readBytes(samples / "Spieltage" / "24082024.sptag"));
    const CliRun payouts = runCli({"download", "payouts", "24.08.2024", "--server", base});
    ASSERT_EQ(payouts.code, 0) << payouts.err;
    EXPECT_NE(payouts.out.find("750.000,00"), std::string::npos) << payouts.out;
    // The web time is the replay's clock.
    CurlHttpClient client(std::chrono::milliseconds(3000));
    const WebTime t = fetchWebTime(client, base + "/");
    ASSERT_TRUE(t);
    EXPECT_EQ(formatDate(t.german), "30.08.2024");

    EXPECT_EQ(rawExchange(port, "GET / HTTP/1.1\r\nX: " + std::string(70000, 'a') + "\r\n\r\n").substr(0, 12),
              "HTTP/1.1 400");
    EXPECT_EQ(rawExchange(port, "NONSENSE\r\n\r\n").substr(0, 12), "HTTP/1.1 400");
    EXPECT_EQ(
        rawExchange(port, "GET /downloads/spieltage/../../source/D1.csv HTTP/1.1\r\n\r\n").substr(0, 12),
        "HTTP/1.1 404");
    EXPECT_EQ(rawExchange(port, "GET /downloads/ligen.dat HTTP/1.1\r\n\r\n").substr(0, 15),
              "HTTP/1.1 200 OK");
    EXPECT_TRUE(demo.stopsOnRequest());
}

TEST_F(LiveCli, TheTryOutServerRefusesWhatItCannotServe) {
    expectRefusalMentioning(runCli({"demo-server", "--replay", "01.01.2030"}), "keinen Spieltag");
    expectRefusalMentioning(runCli({"demo-server", "--replay", "gestern"}), "kein Datum");
    expectRefusalMentioning(runCli({"demo-server", "--folder", (dir / "leer").string()}), "keine Spieltage");
    expectRefusalMentioning(runCli({"demo-server", "--speed", "-1"}), "Geschwindigkeit");
}
