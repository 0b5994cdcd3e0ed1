#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/format/matchday_file.h"
#include "tests/support/cli_run.h"
#include "tests/support/temp_dir.h"

using velmora::test_support::CliRun;
using velmora::test_support::runCli;

TEST(CliPool, RowsInCanonicalOrder) {
    const CliRun r = runCli({"pool", "--structure", "1,10,102,1,1,1,1,1,1,1,1,1,1"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out,
              "1111111111111\n1101111111111\n1121111111111\n1011111111111\n1001111111111\n1021111111111\n");
    EXPECT_TRUE(r.err.empty());
    EXPECT_EQ(runCli({"pool", "--structure=10,10,1,1,1,1,1,1,1,1,1,1,1"}).out,
              "1111111111111\n1011111111111\n0111111111111\n0011111111111\n");
}

TEST(CliPool, CountOnly) {
    struct Case {
        const char* structure;
        const char* count;
    };
    for (const Case c :
         {Case{"1,10,102,1,1,1,1,1,1,1,1,1,1", "6\n"}, Case{"2,2,2,2,2,2,2,2,2,2,2,2,2", "1\n"},
          Case{"102,102,102,102,102,102,102,102,102,102,102,102,102", "1594323\n"}}) {
        const CliRun r = runCli({"pool", "--count", "--structure", c.structure});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out, c.count) << c.structure;
    }
}

TEST(CliPool, TheFullPool) {
    const CliRun r = runCli({"pool", "--structure", "102,102,102,102,102,102,102,102,102,102,102,102,102"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1594323);
    EXPECT_EQ(r.out.substr(0, 28), "1111111111111\n1111111111110\n");
    EXPECT_EQ(r.out.substr(r.out.size() - 14), "2222222222222\n");
}

TEST(CliPool, BadInputGivesOneGermanLineAndCode2) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"pool"},
                                                 {"pool", "--structure"},
                                                 {"pool", "--structure", "1,1,1"},
                                                 {"pool", "--structure", "1,1,1,1,1,1,1,1,1,1,1,1,3"},
                                                 {"pool", "--frobnicate"}}) {
        const CliRun r = runCli(args);
        EXPECT_EQ(r.code, 2) << args.back();
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(CliQuotefactor, EachRowsFactor) {
    velmora::test_support::TempDir dir;
    velmora::TSpieltag day;
    for (int g = 1; g <= velmora::kGames; ++g) {
        day.Proz[velmora::idx3(g, 1)] = 50;
        day.Proz[velmora::idx3(g, 2)] = 25;
        day.Proz[velmora::idx3(g, 3)] = 25;
    }
    const auto file = (dir / "03012026.sptag").string();
    ASSERT_TRUE(velmora::writeMatchdayFile(file, day));
    const CliRun r =
        runCli({"quotefactor", "--matchday", file, "1111111111111", "0111111111111", "2222222222222"});
    EXPECT_EQ(r.code, 0) << r.err;
    // 1594323 × 0.5^13, × 0.5^12 × 0.25, × 0.25^13: exact in binary.
    EXPECT_EQ(r.out, "194.6195068359375\n97.30975341796875\n0.023757264018058777\n");
}

TEST(CliQuotefactor, BadInput) {
    velmora::test_support::TempDir dir;
    const auto file = (dir / "d.sptag").string();
    ASSERT_TRUE(velmora::writeMatchdayFile(file, velmora::TSpieltag{}));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"quotefactor"},
          {"quotefactor", "--matchday", file},
          {"quotefactor", "1111111111111"},
          {"quotefactor", "--matchday", file, "111111111111"},
          {"quotefactor", "--matchday", (dir / "missing.sptag").string(), "1111111111111"}}) {
        const CliRun r = runCli(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}
