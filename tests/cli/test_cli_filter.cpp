#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/format/filter_files.h"
#include "engine/format/matchday_file.h"
#include "engine/io/file_io.h"
#include "engine/matchday/tendencies.h"
#include "tests/support/cli_run.h"
#include "tests/support/temp_dir.h"

using namespace velmora;
using test_support::runCli;

TEST(CliFilter, SurvivingRowsAndTheSummary) {
    test_support::TempDir dir;
    TSpieltag day;
    for (int g = 1; g <= kGames; ++g) {
        day.Proz[idx3(g, 1)] = 50;
        day.Proz[idx3(g, 2)] = 30;
        day.Proz[idx3(g, 3)] = 20;
    }
    day.Grad = computeGrades(day.Proz, 12);
    ASSERT_TRUE(writeMatchdayFile(dir / "t.sptag", day));
    FilterParameters p;
    p.groups = {false, true, false, false};
    p.sliders = defaultSliderValues();
    p.sliders[8] = 1;  // at least one change
    p.special = true;
    p.specials[2].cells[0] = "X";  // filter 3: class C (`2`) in game 1 at most 0 times
    p.specials[2].min = 0;
    p.specials[2].max = 0;
    p.specials[2].checked = true;
    ASSERT_TRUE(writeFilterFile(dir / "f.fil", p));
    ASSERT_TRUE(saveFile(dir / "r.txt", std::string_view("1111111111111\n1011111111111\n2011111111111\n")));
    const std::vector<std::string> args{"filter",
                                        "--matchday",
                                        (dir / "t.sptag").string(),
                                        "--fil",
                                        (dir / "f.fil").string(),
                                        "--in",
                                        (dir / "r.txt").string()};
    const auto r = runCli(args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "1011111111111\n");
    const auto summary = nlohmann::json::parse(r.err);
    EXPECT_EQ(summary["removed"]["wechsel"], 1);
    EXPECT_TRUE(summary["removed"]["tendenz"].is_null());
    EXPECT_EQ(summary["special"][2], 1);
    EXPECT_EQ(summary["remaining"], 1);

    auto withSummary = args;
    withSummary.push_back("--summary");
    const auto s = runCli(withSummary);
    EXPECT_EQ(nlohmann::json::parse(s.out)["removedTotal"], 2);

    EXPECT_EQ(runCli({"filter", "--matchday", (dir / "t.sptag").string()}).code, 2);
    const auto missing = runCli({"filter", "--matchday", (dir / "x.sptag").string(), "--fil",
                                 (dir / "f.fil").string(), "--in", (dir / "r.txt").string()});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("x.sptag"), std::string::npos);
}
