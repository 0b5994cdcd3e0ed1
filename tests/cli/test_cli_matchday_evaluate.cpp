#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/format/matchday_file.h"
#include "tests/support/cli_run.h"
#include "tests/support/temp_dir.h"

using namespace velmora;
using test_support::runCli;

TEST(CliOdds, PercentagesAsTheConverterWritesThem) {
    const auto r = runCli({"odds", "1,24", "6,50", "11,0"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "76,71 14,64 8,65\n");
    EXPECT_EQ(runCli({"odds", "3", "3", "3"}).out, "33,34 33,33 33,33\n");
    const auto bad = runCli({"odds", "2", "x", "3"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.out.empty());
    EXPECT_EQ(runCli({"odds", "2", "3"}).code, 2);
}

TEST(CliMatchdayEvaluate, GradesRanksAndResultRow) {
    test_support::TempDir dir;
    TSpieltag day;
    for (int g = 1; g <= kGames; ++g) {
        day.Proz[idx3(g, 1)] = 40;
        day.Proz[idx3(g, 2)] = 30;
        day.Proz[idx3(g, 3)] = 30;
        day.Erg[g - 1] = g == 13 ? 2 : 1;
    }
    ASSERT_TRUE(writeMatchdayFile(dir / "t.sptag", day));
    const auto r = runCli({"matchday", "evaluate", (dir / "t.sptag").string(), "--dlimit", "30"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["Grad"][0], 1);
    EXPECT_EQ(j["Grad"][1], 2);
    EXPECT_EQ(j["Grad"][2], 4) << "30 is not above the D-limit 30";
    EXPECT_EQ(j["Rang"][0], 1);
    EXPECT_EQ(j["Rang"][3], 2);
    EXPECT_EQ(j["Reihe"], "1111111111112");
    EXPECT_EQ(j["Wechsel"], 1);
    EXPECT_EQ(j["ZeichenAnz"], nlohmann::json({12, 0, 1}));
    EXPECT_EQ(j["GradAnz"], nlohmann::json({12, 0, 0, 1}));
    EXPECT_NEAR(j["QFaktor"].get<double>(), 1594323 * std::pow(0.4, 12) * 0.3, 1e-9);

    const auto noLimit = runCli({"matchday", "evaluate", (dir / "t.sptag").string(), "--dlimit", "x"});
    EXPECT_EQ(noLimit.code, 2);
    EXPECT_EQ(runCli({"matchday", "evaluate", (dir / "missing.sptag").string()}).code, 2);
}
