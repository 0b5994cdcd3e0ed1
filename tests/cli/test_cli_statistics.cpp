/*
 * Collects matchday files from a prepared folder and evaluates them through the statistics
 * command. The fixture builds a fresh data folder before each test and fills its matchday
 * directory with the March files; commands called without a folder argument fall back to that
 * directory. Collecting decides which files count as matchdays, and evaluating narrows these by
 * date range or quote factor before filling the tables G1 to G9.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/io/data_folder.h"
#include "tests/support/cli_run.h"
#include "tests/support/scoped_data_folder.h"
#include "tests/support/statistics_folder.h"

using namespace velmora;
using namespace velmora::test_support;
using Json = nlohmann::json;

namespace {

// Passed as --now so that the outcome does not depend on the clock of the machine.
const std::string kNow = "25.03.2021 12:00";

// The order of the members matters: data is built from dir, and on destruction it goes before the
// folder is removed.
struct StatisticsCli : ::testing::Test {
    TempDir dir;
    ScopedDataFolder data{dir / "daten"};
    DataPaths paths;
    void SetUp() override {
        ASSERT_TRUE(prepareDataFolder(dir / "daten", paths));
        writeMarchFolder(paths.spieltage);
    }
};

// The whole error text is compared, so a second line or a changed word fails the test.
void expectFailure(const CliRun& r, const std::string& line) {
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, line + "\n");
}

}  // namespace

TEST_F(StatisticsCli, CollectTheMatchdayFolderByDefault) {
    const CliRun r = runCli({"statistics", "collect", "--now", kNow});
    ASSERT_EQ(r.code, 0) << r.err;
    const Json j = Json::parse(r.out);
    EXPECT_EQ(j["files"], 5);
    // Three numbers narrow step by step: five files found, four kept at this time, three accepted
    // as matchdays, which lie a week apart.
    EXPECT_EQ(j["kept"], 4);
    ASSERT_EQ(j["matchdays"].size(), 3u);
    EXPECT_EQ(j["matchdays"][0]["date"], "06.03.2021");
    EXPECT_EQ(j["matchdays"][1]["file"], (paths.spieltage / "2021" / "maerz" / "13032021.SPTAG").string());
    EXPECT_EQ(j["matchdays"][2]["date"], "20.03.2021");
    // A day later the file of 25 March is kept too, and still off the grid.
    const Json later = Json::parse(runCli({"statistics", "collect", "--now", "26.03.2021 12:01"}).out);
    EXPECT_EQ(later["kept"], 5);
    EXPECT_EQ(later["matchdays"].size(), 3u);
}

TEST_F(StatisticsCli, EvaluateWithRangeAndQuoteFactor) {
    const CliRun r =
        runCli({"statistics", "evaluate", paths.spieltage.string(), "--now", kNow, "--from", "13.03.2021"});
    ASSERT_EQ(r.code, 0) << r.err;
    const Json j = Json::parse(r.out);
    EXPECT_EQ(j["matchdays"], 3);
    // The range starts on the second of the three matchdays and has no end, which leaves two.
    EXPECT_EQ(j["selected"], 2);
    EXPECT_EQ(j["dates"], Json::parse(R"(["13.03.2021", "20.03.2021"])"));
    EXPECT_EQ(j["without_data"], Json::parse(R"({"G1": 1, "G2": 1, "G3": 1})"));
    EXPECT_EQ(j["G1"][0][5], 1);  // five results in class A on 13 March
    EXPECT_EQ(j["G2"].size(), 12u);
    EXPECT_EQ(j["G2"][1], 1);
    EXPECT_EQ(j["G3"][1][4], 1);
    // Rows stand for the number of hits, 0 to 13, and columns for ranges of ranks. A null cell
    // marks a count that cannot occur, which keeps it apart from a count of 0.
    ASSERT_EQ(j["G4"].size(), 14u);
    ASSERT_EQ(j["G4"][0].size(), 11u);
    EXPECT_EQ(j["G4"][3][0], 1);           // A ranks 1..3: three hits
    EXPECT_TRUE(j["G4"][4][0].is_null());  // four hits among three ranks: no cell
    ASSERT_EQ(j["G5"].size(), 10u);
    ASSERT_EQ(j["G5"][0].size(), 7u);
    EXPECT_EQ(j["G9"][3][0], 1);   // C ranks 37..39: three hits
    EXPECT_EQ(j["G6"][4][10], 1);  // all 13 B ranks: four hits

    // No folder is given here, so the default one is evaluated. A limit of 300, the largest value
    // accepted, lets all three matchdays through.
    const Json jp =
        Json::parse(runCli({"statistics", "evaluate", "--now", kNow, "--qf", "lt", "--qf-value", "300"}).out);
    EXPECT_EQ(jp["selected"], 3);
    const Json none = Json::parse(runCli({"statistics", "evaluate", "--now", kNow, "--qf", "jp"}).out);
    EXPECT_EQ(none["selected"], 0);
}

TEST_F(StatisticsCli, BadInputIsOneGermanLine) {
    const std::string folder = paths.spieltage.string();
    // 301 and -1 lie just outside the range 0 to 300, and -1 is refused even without --qf. In the
    // last case both dates are collected matchdays, so their reversed order alone is at fault.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"statistics", "collect", (dir / "fehlt").string()},
         "Den Ordner \"" + (dir / "fehlt").string() + "\" gibt es nicht."},
        {{"statistics", "collect", "--now", "morgen"},
         "Die Zeit \"morgen\" ist keine Zeit der Form TT.MM.JJJJ hh:mm."},
        {{"statistics", "evaluate", "--now", kNow, "--from", "24.03.2021"},
         "Für den 24.03.2021 gibt es keinen gesammelten Spieltag."},
        {{"statistics", "evaluate", "--now", kNow, "--qf", "eq"},
         "Die Auswahl \"eq\" für --qf gibt es nicht: jp, lt oder gt."},
        {{"statistics", "evaluate", "--now", kNow, "--qf", "lt", "--qf-value", "301"},
         "Der Wert \"301\" für --qf-value ist keine ganze Zahl von 0 bis 300."},
        {{"statistics", "evaluate", "--now", kNow, "--qf-value", "-1"},
         "Der Wert \"-1\" für --qf-value ist keine ganze Zahl von 0 bis 300."},
        {{"statistics", "evaluate", "--now", kNow, "--from", "20.03.2021", "--to", "06.03.2021"},
         "Bitte korrigieren Sie die Auswertungskriterien."},
    };
    for (const auto& [args, line] : cases) {
        // Names the case in a failure message, since the helper's own line numbers are the same
        // for each of them.
        SCOPED_TRACE(args.back());
        expectFailure(runCli(args), line);
    }
}
