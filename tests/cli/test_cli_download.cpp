/*
 * Tests the `download` command against a local HTTP server, from the request to the file on disk
 * or the JSON on stdout. The fixture gives each test a prepared data folder and a server; a test
 * registers an answer for a path, runs the command and compares bytes or messages. The server
 * address comes either from the settings file, which must then be written before the command runs,
 * or from `--server`. Failure cases also check that a file from before the download keeps its
 * content.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/format/matchday_file.h"
#include "engine/format/results_file.h"
#include "engine/format/setting_keys.h"
#include "engine/format/settings.h"
#include "engine/io/data_folder.h"
#include "engine/matchday/downloads.h"
#include "tests/engine/model/fixture.h"
#include "tests/support/cli_run.h"
#include "tests/support/http_server.h"
#include "tests/support/scoped_data_folder.h"

using namespace velmora;
using test_support::CliRun;
using test_support::runCli;
namespace fs = std::filesystem;

namespace {
// A data folder of its own for every test, so the command never sees the user's settings.
struct DownloadCli : ::testing::Test {
    // Has to stand before `data`, whose initializer uses it; members are destroyed in reverse
    // order, so the folder also outlives `data`.
    test::TempDir dir;
    test_support::ScopedDataFolder data{dir / "daten"};
    test_support::HttpServer server;
    // Runs before each test body and fills `paths`. A failed ASSERT here keeps the body from
    // running with empty paths.
    void SetUp() override { ASSERT_TRUE(prepareDataFolder(dir / "daten", paths)); }
    DataPaths paths;
    // Opens the settings file anew on each call, so a value written here reaches the command
    // through the file and not through a shared object.
    Settings settings() const { return Settings(paths.settingsFile()); }
};

// Copies by range and not as a C string, because the records contain zero bytes that would end the
// text early.
std::string text(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

// Only the date and the first team are set; two records with different team names are enough to
// tell which one ended up on disk.
Bytes matchdayRecord(TDate day, const std::string& team) {
    TSpieltag r{};
    r.Datum = day;
    r.Team[0] = team;
    return encodeMatchday(r);
}

// One German line on stderr, nothing on stdout, exit code 2.
void expectFailure(const CliRun& r, const std::string& line) {
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, line + "\n");
}

const TDate kDay = encodeDate(2025, 1, 4);
// The matchday file has its date without dots, the results file with dots and in a folder of its
// own; the local file names follow the same two forms.
const char* kMatchdayPath = "/downloads/spieltage/04012025.sptag";
const char* kResultsPath = "/downloads/spieltage/ergebnisse/04.01.2025.erg";
}  // namespace

TEST_F(DownloadCli, MatchdayIntoTheFolderFromTheConfiguredServer) {
    const Bytes record = matchdayRecord(kDay, "Hertha BSC");
    server.serve(kMatchdayPath, {200, text(record)});
    ASSERT_TRUE(settings().write(kServerAddress, server.base()));
    // The test does not create the folder `hier`, so the command has to make it. No `--server` is
    // given: the address can only come from the settings.
    const CliRun r = runCli({"download", "matchday", "04.01.2025", "--to", (dir / "hier").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(nlohmann::json::parse(r.out)["Datei"], (dir / "hier" / "04012025.sptag").string());
    EXPECT_EQ(test::readBytes(dir / "hier" / "04012025.sptag"), record);

    // without --to: the data folder's matchday folder, as in the window
    const CliRun here = runCli({"download", "matchday", "4.1.2025"});
    ASSERT_EQ(here.code, 0) << here.err;
    // `4.1.2025` without leading zeros must lead to the same file name as `04.01.2025`.
    EXPECT_EQ(test::readBytes(paths.spieltage / "04012025.sptag"), record);
    EXPECT_TRUE(fs::is_empty(paths.temp));
}

TEST_F(DownloadCli, AFailedMatchdayDownloadLeavesTheFileAndSaysWhy) {
    // The target of the redirect below. It holds a valid record, so following the redirect would
    // replace the file with another team's; its request list must stay empty.
    test_support::HttpServer other;
    other.serve(kMatchdayPath, {200, text(matchdayRecord(kDay, "Union Berlin"))});
    const fs::path file = dir / "hier" / "04012025.sptag";
    fs::create_directories(file.parent_path());
    const Bytes good = matchdayRecord(kDay, "Hertha BSC");
    const std::string failed = "Der Spieltag 04.01.2025 kann nicht vom Server geladen werden. Grund: ";
    // The soft 404 is a page with status 200, caught only by its size: 33 bytes where a matchday
    // has 1648. The 100 MB answer announces no length, so the limit has to take effect while the
    // data is being read.
    const struct {
        const char* what;
        test_support::HttpServer::Answer answer;
        std::string line;
    } cases[] = {
        {"soft 404",
         {200, "<html>Seite nicht gefunden</html>", "text/html"},
         failed + "Die Datei vom Server ist kein Spieltag: sie hat 33 statt 1648 Bytes."},
        {"another host",
         {.status = 302, .location = "http://localhost:" + std::to_string(other.port()) + kMatchdayPath},
         failed + "Der Server leitet auf einen anderen Rechner um; der Umleitung wird nicht gefolgt."},
        {"100 MB",
         {.status = 200, .withoutLength = true, .fillerBytes = 100'000'000},
         failed + "Die Antwort des Servers ist zu groß (mehr als 1.648 Bytes)."},
        {"missing", {404, "weg"}, failed + "Der Server antwortet mit dem Status 404."},
    };
    for (const auto& c : cases) {
        // Restored for each case, so that damage done by one answer cannot show up in the next.
        test::writeBytes(file, good);
        server.serve(kMatchdayPath, c.answer);
        const CliRun r = runCli({"download", "matchday", "04.01.2025", "--to", file.parent_path().string(),
                                 "--server", server.base()});
        expectFailure(r, c.line);
        EXPECT_EQ(test::readBytes(file), good) << c.what;
    }
    EXPECT_TRUE(other.requests().empty());

    // Without a connection the message has another beginning than for a server that answers badly,
    // but the file must stay just the same.
    const CliRun offline =
        runCli({"download", "matchday", "04.01.2025", "--to", file.parent_path().string(), "--server",
                "http://127.0.0.1:" + std::to_string(test_support::closedPort())});
    expectFailure(
        offline,
        "Für den Download muss eine Verbindung zum Internet bestehen. Ich breche ab. Grund: Der Server "
        "nimmt keine Verbindung an (Verbindung abgelehnt oder Server nicht erreichbar).");
    EXPECT_EQ(test::readBytes(file), good);
}

TEST_F(DownloadCli, Results) {
    TErgebnisRecord results;
    results.Datum = kDay;
    results.Reihe = "1020111002221";
    const Bytes record = encodeResults(results);
    const fs::path folder = dir / "erg";
    server.serve(kResultsPath, {200, text(record)});
    const CliRun r =
        runCli({"download", "results", "04.01.2025", "--to", folder.string(), "--server", server.base()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(test::readBytes(folder / "04.01.2025.erg"), record);

    // a page in place of the file: the window's message, the file stays
    server.serve(kResultsPath, {200, "<html>Seite nicht gefunden</html>", "text/html"});
    expectFailure(
        runCli({"download", "results", "04.01.2025", "--to", folder.string(), "--server", server.base()}),
        std::string(kResultsNotOnlineMessage) +
            " Grund: Die Datei vom Server ist keine Ergebnis-Datei: sie hat 33 statt 128 Bytes.");
    // The second download goes to the same folder and name, so the record of the first one must
    // survive the page.
    EXPECT_EQ(test::readBytes(folder / "04.01.2025.erg"), record);

    // before the day after the matchday there is nothing to ask for
    expectFailure(runCli({"download", "results", "04.01.2200", "--server", server.base()}),
                  kResultsTooEarlyMessage);
}

TEST_F(DownloadCli, PayoutsAsJson) {
    const std::string page =
        "<html><body><p>Spieleinsatz: 1.000.000,00 EUR</p><p>Quote:</p><p>unbesetzt</p><p>Quote:</p>"
        "<p>5.000,00 EUR</p><p>Quote:</p><p>200,00 EUR</p><p>Quote:</p><p>20,50 EUR</p></body></html>";
    server.serve(kLotteryPagePath, {200, page, "text/html"});
    ASSERT_TRUE(settings().write(kLotteryAddress, server.base()));
    const CliRun r = runCli({"download", "payouts", "04.01.2025"});
    ASSERT_EQ(r.code, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["Datum"], "04.01.2025");
    EXPECT_EQ(j["Einsatz"], "1.000.000,00");
    EXPECT_EQ(j["Quote"], nlohmann::json::array({"unbesetzt", "5.000,00", "200,00", "20,50"}));
    EXPECT_NE(server.requests().back().path.find("ziehungsDatum=04.01.2025"), std::string::npos);

    // In order: a stake line without an amount, no stake line at all, one payout where four are
    // needed, and a script element whose end tag is cut off. The last must end with a message and
    // not search on for the tag.
    const struct {
        std::string body;
        std::string line;
    } cases[] = {
        {"<html><body><p>Spieleinsatz: nicht verfügbar</p></body></html>", kNoStakeDataText},
        {"<html><body><p>Keine Daten</p></body></html>", kNoStakeLineMessage},
        {"<html><body><p>Spieleinsatz: 5 EUR</p><p>Quote:</p><p>1</p></body></html>", kPayoutsMissingMessage},
        {"<body><p>Spieleinsatz: 5 EUR</p><script>x</script", kPayoutsMissingMessage},  // ends, too
    };
    for (const auto& c : cases) {
        server.serve(kLotteryPagePath, {200, c.body, "text/html"});
        expectFailure(runCli({"download", "payouts", "04.01.2025"}), c.line);
    }
    server.serve(kLotteryPagePath, {500, "kaputt"});
    expectFailure(runCli({"download", "payouts", "04.01.2025", "--server", server.base()}),
                  std::string(kNoOddsPageMessage) + " Grund: Der Server antwortet mit dem Status 500.");
}

TEST_F(DownloadCli, BadCommandLines) {
    const std::string usage =
        "Aufruf: velmora-cli download matchday|results DATUM [--to ORDNER] [--server URL] | download payouts "
        "DATUM [--server URL]";
    // `payouts` writes no file and so refuses `--to`; a second date and an option without its
    // value are usage errors too.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"download"},
             {"download", "matchday"},
             {"download", "fixtures", "04.01.2025"},
             {"download", "payouts", "04.01.2025", "--to", "x"},
             {"download", "matchday", "04.01.2025", "05.01.2025"},
             {"download", "matchday", "04.01.2025", "--to"},
         })
        expectFailure(runCli(args), usage);
    // The form is right but February has no 31st, so the date gets its own message and not the
    // usage line.
    expectFailure(runCli({"download", "matchday", "31.02.2025"}),
                  "Das Datum \"31.02.2025\" ist kein Datum der Form TT.MM.JJJJ.");
    EXPECT_NE(runCli({"--help"}).out.find("download matchday|results DATUM"), std::string::npos);
}
