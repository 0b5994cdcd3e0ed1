#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/cli_run.h"

using velmora::test_support::CliRun;
using velmora::test_support::runCli;

TEST(CliRow, NumbersAndRowsBothWays) {
    struct Case {
        const char* arg;
        const char* expected;
    };
    for (const Case c :
         {Case{"3", "1111111111101\n"}, Case{"0", "1111111111111\n"}, Case{"1594322", "2222222222222\n"},
          Case{"2222222222222", "1594322\n"}, Case{"1111111111110", "1\n"}}) {
        const CliRun r = runCli({"row", c.arg});
        EXPECT_EQ(r.code, 0) << c.arg;
        EXPECT_EQ(r.out, c.expected) << c.arg;
    }
}

TEST(CliRow, BadInputGivesOneGermanLineAndCode2) {
    for (const char* bad : {"1594323", "-1", "abc", "111111111111", "1111111111113", ""}) {
        const CliRun r = runCli({"row", bad});
        EXPECT_EQ(r.code, 2) << bad;
        EXPECT_TRUE(r.out.empty()) << bad;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << bad;
        EXPECT_NE(r.err.find("Ungültige Eingabe"), std::string::npos) << bad;
    }
    EXPECT_EQ(runCli({"row"}).code, 2);
    EXPECT_EQ(runCli({"frobnicate"}).code, 2);
}

TEST(CliRow, VersionOfTheRealBinary) {
    const std::string cmd = std::string(VELMORA_CLI_PATH) + " --version";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buf[128] = {};
    const size_t n = fread(buf, 1, sizeof buf - 1, pipe);
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(std::string(buf, n), "velmora-cli 2.3.0.1\n");
}
