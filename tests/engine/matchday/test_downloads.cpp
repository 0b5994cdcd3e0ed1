#include <gtest/gtest.h>

#include "engine/format/results_file.h"
#include "engine/io/file_io.h"
#include "engine/matchday/downloads.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dir.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {
struct Fixture {
    test_support::TempDir dir;
    test_support::HttpServer server;
    CurlHttpClient http{std::chrono::seconds(5), std::chrono::seconds(2)};
    DataPaths paths;
    fs::path temp;
    Fixture() {
        EXPECT_TRUE(prepareDataFolder(dir / "daten", paths));
        temp = dir / "tmp.tmp";
    }
    MakerServer maker() const { return MakerServer(server.base()); }
};

Bytes resultsBytes(TDate date, const std::string& row) {
    TErgebnisRecord r;
    r.Datum = date;
    r.Reihe = row;
    for (int i = 0; i < 26; ++i) r.Tor[i] = i % 3;
    return encodeResults(r);
}
}  // namespace

TEST(Download, FileNeedsSuccessAndFourBytesAndLeavesTheTargetOtherwise) {
    Fixture f;
    f.server.serve("/ok", {200, "ABCDE"});
    f.server.serve("/short", {200, "ABC"});
    f.server.serve("/error", {500, "a long error page"});
    const fs::path target = f.dir / "target";
    ASSERT_TRUE(saveFile(target, std::string_view("old content")));
    for (const char* path : {"/short", "/error", "/missing"}) {
        EXPECT_FALSE(downloadFile(f.http, f.server.base() + path, f.temp, target)) << path;
        std::string text;
        EXPECT_TRUE(readTextFile(target, text)) << path;
        EXPECT_EQ(text, "old content") << path;
    }
    EXPECT_TRUE(downloadFile(f.http, f.server.base() + "/ok", f.temp, target));
    std::string text;
    EXPECT_TRUE(readTextFile(target, text));
    EXPECT_EQ(text, "ABCDE");
}

TEST(Download, MatchdayFileIntoTheMatchdayFolder) {
    Fixture f;
    const TDate day = encodeDate(2026, 1, 3);
    f.server.serve("/downloads/spieltage/03012026.sptag", {200, std::string(1648, 'x')});
    const MatchdayDownload d = downloadMatchday(f.http, f.maker(), f.paths, f.temp, day);
    EXPECT_TRUE(d.connected);
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.file, f.paths.spieltage / "03012026.sptag");
    EXPECT_EQ(fs::file_size(d.file), 1648u);

    const MatchdayDownload offline = downloadMatchday(
        f.http, MakerServer("http://127.0.0.1:" + std::to_string(test_support::closedPort())), f.paths,
        f.temp, day);
    EXPECT_FALSE(offline.connected);
    EXPECT_FALSE(offline.ok);
}

TEST(Download, ResultsByDayAfterTheMatchday) {
    Fixture f;
    const TDate day = encodeDate(2026, 1, 3);
    // on the Saturday itself nothing happens
    EXPECT_FALSE(downloadResults(f.http, f.maker(), f.paths, f.temp, day, day + 0.9).attempted);
    EXPECT_TRUE(f.server.requests().empty());

    // two and five days after, without a file online: the two messages
    ResultsDownload two = downloadResults(f.http, f.maker(), f.paths, f.temp, day, day + 2);
    EXPECT_TRUE(two.attempted);
    EXPECT_FALSE(two.downloaded);
    EXPECT_EQ(two.message, kResultsNotYetOnlineMessage);
    EXPECT_FALSE(two.results);
    EXPECT_EQ(downloadResults(f.http, f.maker(), f.paths, f.temp, day, day + 5).message,
              kResultsNotOnlineMessage);

    // on the Sunday the file is downloaded and read
    const Bytes bytes = resultsBytes(day, "1020111002221");
    f.server.serve("/downloads/spieltage/ergebnisse/03.01.2026.erg",
                   {200, std::string(bytes.begin(), bytes.end())});
    ResultsDownload sunday = downloadResults(f.http, f.maker(), f.paths, f.temp, day, day + 1.2);
    EXPECT_TRUE(sunday.downloaded);
    ASSERT_TRUE(sunday.results);
    EXPECT_EQ(sunday.results->Reihe, "1020111002221");
    EXPECT_TRUE(fs::exists(f.paths.ergebnisse / "03.01.2026.erg"));

    // a file already there is read even when the new download fails
    f.server.serve("/downloads/spieltage/ergebnisse/03.01.2026.erg", {404, "weg"});
    ResultsDownload again = downloadResults(f.http, f.maker(), f.paths, f.temp, day, day + 2);
    EXPECT_FALSE(again.downloaded);
    EXPECT_EQ(again.message, kResultsNotYetOnlineMessage);
    ASSERT_TRUE(again.results);
    EXPECT_EQ(again.results->Reihe, "1020111002221");
}

TEST(OddsPage, StakeAndPayoutsFromTheBodyText) {
    const std::string html =
        "<html><head><style>p{}</style><script>var x='Spieleinsatz: 1';</script></head><body>"
        "<h1>TOTO Ergebnisse</h1><div>Spieleinsatz: 1.234.567,50 EUR</div>"
        "<table><tr><td>Rang 1</td></tr><tr><td>Quote:</td></tr><tr><td>unbesetzt</td></tr>"
        "<tr><td>Quote:</td></tr><tr><td>12.345,60 EUR</td></tr>"
        "<tr><td>Quote:</td></tr><tr><td>456,70&nbsp;EUR</td></tr>"
        "<tr><td>Quote:</td></tr><tr><td>23,40 EUR</td></tr></table></body></html>";
    const std::string text = htmlToText(html);
    EXPECT_EQ(text.find("var x"), std::string::npos) << "scripts are no text";
    const OddsPage page = parseOddsPage(text);
    EXPECT_TRUE(page.stakeLineFound);
    EXPECT_TRUE(page.stakeAvailable);
    EXPECT_EQ(page.stake, "1.234.567,50");
    ASSERT_TRUE(page.payouts);
    EXPECT_EQ(*page.payouts, (std::array<std::string, 4>{"unbesetzt", "12.345,60", "456,70", "23,40"}));

    const OddsPage none =
        parseOddsPage(htmlToText("<body><p>Spieleinsatz: nicht verfügbar</p><p>Quote:</p><p>1</p></body>"));
    EXPECT_TRUE(none.stakeLineFound);
    EXPECT_FALSE(none.stakeAvailable);
    EXPECT_FALSE(none.payouts) << "fewer than four payouts keep the grid";
    EXPECT_FALSE(parseOddsPage("Keine Daten\n").stakeLineFound);
    EXPECT_EQ(lotteryPageUrl("https://lotto.example/", "03.01.2026"),
              "https://lotto.example/portal/zahlen-quoten/gewinnzahlen/toto/"
              "zahlen-und-quoten.jsp?ziehungsDatum=03.01.2026");
    EXPECT_EQ(lotteryPageUrl("http://h", "a&b=c"),
              std::string("http://h") + kLotteryPagePath + "?ziehungsDatum=a%26b%3Dc");
}

// Pages that broke the text extraction: each must give an answer, and the text before the fault
// must survive.
TEST(OddsPage, HostilePagesEndTheParser) {
    const std::string stake = "<body><p>Spieleinsatz: 5 EUR</p>";
    const std::pair<std::string, std::string> cases[] = {
        {stake + "<script>x</script", "Spieleinsatz: 5 EUR\n"},  // closing tag without '>'
        {stake + "<style>a</style", "Spieleinsatz: 5 EUR\n"},
        {stake + "<script>x", "Spieleinsatz: 5 EUR\n"},  // no closing tag at all
        {stake + "<SCRIPT>x</SCRIPT>y", "Spieleinsatz: 5 EUR\ny\n"},
        {stake + "<p", "Spieleinsatz: 5 EUR\n"},  // a tag cut off
        {stake + "&amp&#;&#x;&#99999999999;", "Spieleinsatz: 5 EUR\n&amp&#;&#x;&#99999999999;\n"},
    };
    for (const auto& [html, text] : cases) {
        EXPECT_EQ(htmlToText(html), text) << html;
        EXPECT_EQ(parseOddsPage(htmlToText(html)).stake, "5") << html;
    }
}

TEST(OddsPage, PagesAreBoundedAndScannedOnce) {
    // Texts that a search from the start after every hit would take hours over.
    const std::string ampersands = "<body>" + std::string(kMaxPageBytes - 6, '&');
    EXPECT_EQ(htmlToText(ampersands).size(), kMaxPageBytes - 6 + 1);
    std::string euros = "Spieleinsatz: ";
    while (euros.size() < 3'000'000) euros += "EUR";
    euros += "7\n";
    const OddsPage page = parseOddsPage(euros);
    EXPECT_TRUE(page.stakeAvailable);
    EXPECT_EQ(page.stake, "7");
    // nested "EUR" is removed once, from left to right
    EXPECT_EQ(parseOddsPage("Spieleinsatz: EEURUR 3\n").stake, "EUR 3");

    // A page beyond the limit is refused as a whole.
    const std::string filler(kMaxPageBytes, 'x');
    EXPECT_EQ(htmlToText("<body><p>Spieleinsatz: 5 EUR</p>" + filler), "");
    EXPECT_FALSE(parseOddsPage("Spieleinsatz: 5\n" + filler).stakeLineFound);
}

TEST(SaturdayLists, FromJuly2005UpToTwoDaysAgo) {
    // Tuesday 13.01.2026: last Saturday on or before Sunday 11.01. is 10.01.
    const SaturdayLists tue = saturdayLists(encodeDate(2026, 1, 13) + 0.5);
    EXPECT_EQ(tue.odds.front(), encodeDate(2005, 7, 2));
    EXPECT_EQ(tue.odds.back(), encodeDate(2026, 1, 10));
    EXPECT_EQ(tue.saved.back(), encodeDate(2026, 1, 17));
    EXPECT_EQ(tue.saved.size(), tue.odds.size() + 1);
    // Sunday 11.01.2026: today − 2 is Friday 09.01. → 03.01.; S′ adds 10.01. and 17.01.
    const SaturdayLists sun = saturdayLists(encodeDate(2026, 1, 11) + 0.5);
    EXPECT_EQ(sun.odds.back(), encodeDate(2026, 1, 3));
    EXPECT_EQ(sun.saved.size(), sun.odds.size() + 2);
    EXPECT_EQ(sun.saved.back(), encodeDate(2026, 1, 17));
}
