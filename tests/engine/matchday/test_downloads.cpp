#include <gtest/gtest.h>

#include <curl/curl.h>

#include "engine/format/matchday_file.h"
#include "engine/format/results_file.h"
#include "engine/io/data_folder.h"
#include "engine/io/file_io.h"
#include "engine/matchday/downloads.h"
#include "tests/engine/model/fixture.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dir.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {
using Answer = test_support::HttpServer::Answer;

struct Fixture {
    test_support::TempDir dir;
    test_support::HttpServer server;
    CurlHttpClient http{std::chrono::seconds(5), std::chrono::seconds(2)};
    DataPaths paths;
    Fixture() { EXPECT_TRUE(prepareDataFolder(dir / "daten", paths)); }
    MakerServer maker() const { return MakerServer(server.base()); }
    bool tempFolderEmpty() const { return fs::is_empty(paths.temp); }
};

std::string text(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

Bytes resultsBytes(TDate date, const std::string& row) {
    TErgebnisRecord r;
    r.Datum = date;
    r.Reihe = row;
    for (int i = 0; i < 26; ++i) r.Tor[i] = i % 3;
    return encodeResults(r);
}

Bytes matchdayBytes(TDate date, const std::string& homeTeam) {
    TSpieltag r{};
    r.Datum = date;
    r.Team[0] = homeTeam;
    for (std::size_t e = 0; e < 39; ++e) r.Proz[e] = e % 3 == 0 ? 50 : 25;
    return encodeMatchday(r);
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
        EXPECT_FALSE(downloadFile(f.http, f.server.base() + path, f.paths.temp, target)) << path;
        std::string text;
        EXPECT_TRUE(readTextFile(target, text)) << path;
        EXPECT_EQ(text, "old content") << path;
        EXPECT_TRUE(f.tempFolderEmpty()) << path;
    }
    EXPECT_TRUE(downloadFile(f.http, f.server.base() + "/ok", f.paths.temp, target));
    std::string text;
    EXPECT_TRUE(readTextFile(target, text));
    EXPECT_EQ(text, "ABCDE");
    EXPECT_TRUE(f.tempFolderEmpty());
}

TEST(Download, MatchdayFileIntoTheMatchdayFolder) {
    Fixture f;
    const TDate day = encodeDate(2026, 1, 3);
    const Bytes record = matchdayBytes(day, "Hertha BSC");
    f.server.serve("/downloads/spieltage/03012026.sptag", {200, text(record)});
    const MatchdayDownload d = downloadMatchday(f.http, f.maker(), f.paths.spieltage, f.paths.temp, day);
    EXPECT_TRUE(d.connected);
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.file, f.paths.spieltage / "03012026.sptag");
    EXPECT_EQ(test::readBytes(d.file), record);
    EXPECT_TRUE(f.tempFolderEmpty());

    const MatchdayDownload offline = downloadMatchday(
        f.http, MakerServer("http://127.0.0.1:" + std::to_string(test_support::closedPort())),
        f.paths.spieltage, f.paths.temp, day);
    EXPECT_FALSE(offline.connected);
    EXPECT_FALSE(offline.ok);
    EXPECT_EQ(offline.error, httpErrorText(CURLE_COULDNT_CONNECT));
}

// What a hostile or broken server answered in place of a matchday file; none of it may replace
// the good file already in the folder, and nothing may stay behind in the temporary folder.
TEST(Download, NoBadAnswerReplacesAGoodMatchdayFile) {
    Fixture f;
    test_support::HttpServer other;
    const TDate day = encodeDate(2026, 1, 3);
    const std::string path = "/downloads/spieltage/03012026.sptag";
    const Bytes good = matchdayBytes(day, "Hertha BSC");
    const std::string fresh = text(matchdayBytes(day, "Union Berlin"));
    std::string pageOfRecordSize = "<html><body>Seite nicht gefunden</body></html>";
    pageOfRecordSize.resize(kMatchdayRecordSize, ' ');
    std::string wildPercent = fresh;
    wildPercent.replace(matchday_offset::Proz, 8, text(Bytes{0, 0, 0, 0, 0, 0, 0xF8, 0x7F}));  // NaN
    other.serve(path, {200, fresh});
    const std::string tooShort = "sie hat 1000 statt 1648 Bytes";
    const struct {
        const char* what;
        Answer answer;
        std::string reason;
    } cases[] = {
        {"unclosed script", {200, "<html><script>x</script", "text/html"}, "sie hat 23 statt 1648 Bytes"},
        {"soft 404",
         {200, "<html><body>Seite nicht gefunden</body></html>", "text/html"},
         "statt 1648 Bytes"},
        {"soft 404 of record size", {200, pageOfRecordSize, "text/html"}, "kein lesbarer Spieltag"},
        {"tendency not a number", {200, wildPercent}, "kein lesbarer Spieltag"},
        {"short body", {200, fresh.substr(0, 1000)}, tooShort},
        {"cut without length",
         {.status = 200, .body = fresh.substr(0, 1000), .withoutLength = true},
         tooShort},
        {"length too small", {.status = 200, .body = fresh, .contentLength = 1000}, tooShort},
        {"length too large", {.status = 200, .body = fresh, .contentLength = 2000}, "zu groß"},
        {"body too large", {200, fresh + "x"}, "zu groß"},
        {"100 MB", {.status = 200, .fillerBytes = 100'000'000}, "zu groß"},
        {"100 MB without length",
         {.status = 200, .withoutLength = true, .fillerBytes = 100'000'000},
         "zu groß"},
        {"another host",
         {.status = 302, .location = "http://localhost:" + std::to_string(other.port()) + path},
         "anderen Rechner"},
        {"not found", {404, "weg"}, "Status 404"},
    };
    for (const auto& c : cases) {
        test::writeBytes(f.paths.spieltage / "03012026.sptag", good);
        f.server.serve(path, c.answer);
        const MatchdayDownload d = downloadMatchday(f.http, f.maker(), f.paths.spieltage, f.paths.temp, day);
        EXPECT_TRUE(d.connected) << c.what;
        EXPECT_FALSE(d.ok) << c.what;
        EXPECT_NE(d.error.find(c.reason), std::string::npos) << c.what << ": " << d.error;
        EXPECT_EQ(test::readBytes(f.paths.spieltage / "03012026.sptag"), good) << c.what;
        EXPECT_TRUE(f.tempFolderEmpty()) << c.what;
    }
    EXPECT_TRUE(other.requests().empty()) << "the other host is never asked";

    // A server that accepts and says nothing is ended by the time limit of the whole download.
    CurlHttpClient quick(std::chrono::milliseconds(300), std::chrono::milliseconds(300));
    f.server.serve(path, {.silent = true});
    const MatchdayDownload silent = downloadMatchday(quick, f.maker(), f.paths.spieltage, f.paths.temp, day);
    EXPECT_FALSE(silent.ok);
    EXPECT_EQ(silent.error, httpErrorText(CURLE_OPERATION_TIMEDOUT));
    EXPECT_EQ(test::readBytes(f.paths.spieltage / "03012026.sptag"), good);
    EXPECT_TRUE(f.tempFolderEmpty());
}

TEST(Download, NoBadAnswerReplacesAGoodResultsFile) {
    Fixture f;
    const TDate day = encodeDate(2026, 1, 3);
    const std::string path = "/downloads/spieltage/ergebnisse/03.01.2026.erg";
    const fs::path file = f.paths.ergebnisse / "03.01.2026.erg";
    const Bytes good = resultsBytes(day, "1020111002221");
    const std::string fresh = text(resultsBytes(day, "2222222222222"));
    std::string badRow = fresh;
    badRow[results_offset::Reihe + 5] = 'x';
    std::string badGoals = fresh;
    badGoals.replace(results_offset::Tor, 4, text(Bytes{0xFE, 0xFF, 0xFF, 0xFF}));  // -2
    std::string pageOfRecordSize = "<html>Nicht da</html>";
    pageOfRecordSize.resize(kResultsRecordSize, ' ');
    const struct {
        const char* what;
        Answer answer;
        std::string reason;
    } cases[] = {
        {"soft 404", {200, "<html><body>Seite nicht gefunden</body></html>", "text/html"}, "statt 128 Bytes"},
        {"soft 404 of record size", {200, pageOfRecordSize, "text/html"}, "keine lesbare Ergebnis-Datei"},
        {"a matchday file", {200, text(matchdayBytes(day, "Hertha BSC"))}, "zu groß"},
        {"result row not of 1, 0, 2", {200, badRow}, "keine lesbare Ergebnis-Datei"},
        {"negative goals", {200, badGoals}, "keine lesbare Ergebnis-Datei"},
        {"cut without length",
         {.status = 200, .body = fresh.substr(0, 100), .withoutLength = true},
         "sie hat 100 statt 128 Bytes"},
    };
    for (const auto& c : cases) {
        test::writeBytes(file, good);
        f.server.serve(path, c.answer);
        const ResultsDownload d =
            downloadResults(f.http, f.maker(), f.paths.ergebnisse, f.paths.temp, day, day + 2);
        EXPECT_FALSE(d.downloaded) << c.what;
        EXPECT_EQ(d.message, kResultsNotYetOnlineMessage) << c.what;
        EXPECT_NE(d.error.find(c.reason), std::string::npos) << c.what << ": " << d.error;
        EXPECT_EQ(test::readBytes(file), good) << c.what;
        ASSERT_TRUE(d.results) << c.what << ": the file from before is read";
        EXPECT_EQ(d.results->Reihe, "1020111002221") << c.what;
        EXPECT_TRUE(f.tempFolderEmpty()) << c.what;
    }
    f.server.serve(path, {200, fresh});
    const ResultsDownload d =
        downloadResults(f.http, f.maker(), f.paths.ergebnisse, f.paths.temp, day, day + 2);
    EXPECT_TRUE(d.downloaded);
    EXPECT_EQ(test::readBytes(file), Bytes(fresh.begin(), fresh.end()));
}

TEST(Download, ResultsByDayAfterTheMatchday) {
    Fixture f;
    const TDate day = encodeDate(2026, 1, 3);
    // on the Saturday itself nothing happens
    EXPECT_FALSE(
        downloadResults(f.http, f.maker(), f.paths.ergebnisse, f.paths.temp, day, day + 0.9).attempted);
    EXPECT_TRUE(f.server.requests().empty());

    // two and five days after, without a file online: the two messages
    ResultsDownload two = downloadResults(f.http, f.maker(), f.paths.ergebnisse, f.paths.temp, day, day + 2);
    EXPECT_TRUE(two.attempted);
    EXPECT_FALSE(two.downloaded);
    EXPECT_EQ(two.message, kResultsNotYetOnlineMessage);
    EXPECT_FALSE(two.results);
    EXPECT_EQ(downloadResults(f.http, f.maker(), f.paths.ergebnisse, f.paths.temp, day, day + 5).message,
              kResultsNotOnlineMessage);

    // on the Sunday the file is downloaded and read
    const Bytes bytes = resultsBytes(day, "1020111002221");
    f.server.serve("/downloads/spieltage/ergebnisse/03.01.2026.erg",
                   {200, std::string(bytes.begin(), bytes.end())});
    ResultsDownload sunday =
        downloadResults(f.http, f.maker(), f.paths.ergebnisse, f.paths.temp, day, day + 1.2);
    EXPECT_TRUE(sunday.downloaded);
    ASSERT_TRUE(sunday.results);
    EXPECT_EQ(sunday.results->Reihe, "1020111002221");
    EXPECT_TRUE(fs::exists(f.paths.ergebnisse / "03.01.2026.erg"));

    // a file already there is read even when the new download fails
    f.server.serve("/downloads/spieltage/ergebnisse/03.01.2026.erg", {404, "weg"});
    ResultsDownload again =
        downloadResults(f.http, f.maker(), f.paths.ergebnisse, f.paths.temp, day, day + 2);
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
