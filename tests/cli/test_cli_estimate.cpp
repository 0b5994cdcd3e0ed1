/*
 * Checks the payout estimate of the `estimate` command on matchday files with round percentages.
 * `writeDay` stores a matchday, the command reads it with a stake in rows, and the tests compare
 * expected winners, payouts and their texts. The second test gives stakes, files and rows that
 * must be refused with an exact message.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/format/matchday_file.h"
#include "engine/model/coding.h"
#include "tests/support/cli_run.h"
#include "tests/support/temp_dir.h"

using namespace velmora;
using test_support::runCli;

namespace {

// Every game 50 / 30 / 20 with result `1`: 8192 rows expect one winner of class I.
std::string writeDay(const test_support::TempDir& dir, bool tendencies) {
    TSpieltag day;
    day.Datum = 46025;
    // Games count from 1 in `idx3` but from 0 in `Erg`. With `tendencies` false the percentages
    // keep their initial values, which the command must take as no tendencies.
    for (int g = 1; g <= kGames; ++g) {
        if (tendencies) {
            day.Proz[idx3(g, 1)] = 50;
            day.Proz[idx3(g, 2)] = 30;
            day.Proz[idx3(g, 3)] = 20;
        }
        day.Erg[g - 1] = 1;
    }
    const std::string file = (dir / "day.sptag").string();
    EXPECT_TRUE(writeMatchdayFile(file, day));
    return file;
}

}  // namespace

TEST(CliEstimate, EstimatesThePayoutsOfTheMatchdaysResultOrAGivenOne) {
    test_support::TempDir dir;
    const std::string day = writeDay(dir, true);
    const auto r = runCli({"estimate", "--matchday", day, "--stake", "8192"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    // No `--result` is given, so the stored row of thirteen 1s counts: 8192 · 0.5^13 = 8192 / 8192
    // = 1.
    EXPECT_NEAR(j["expected_winners"][0].get<double>(), 1.0, 1e-9);
    EXPECT_NEAR(j["payouts"][0].get<double>(), 860.1, 1e-9);
    EXPECT_EQ(j["payouts_text"], nlohmann::json({"860,10", "37,80", "6,30", "2,10"}));
    // The row of all draws: each hit has 30 %, so class I expects 8192 · 0.3^13 winners.
    const auto draws =
        runCli({"estimate", "--matchday", day, "--stake", "8192", "--result", "0000000000000"});
    ASSERT_EQ(draws.code, 0) << draws.err;
    const auto d = nlohmann::json::parse(draws.out);
    EXPECT_TRUE(d["payouts"][0].is_null());
    EXPECT_EQ(d["payouts_text"][0], "unbesetzt");
}

TEST(CliEstimate, RefusesABadStakeAMatchdayWithoutTendenciesAndABadRow) {
    test_support::TempDir dir;
    const std::string day = writeDay(dir, true);
    // A folder of its own, because `writeDay` uses the same file name each time and would
    // overwrite the first matchday.
    test_support::TempDir other;
    const std::string bare = writeDay(other, false);
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"estimate", "--matchday", day, "--stake", "0"},
         "Der Einsatz muss eine positive ganze Zahl von Reihen sein.\n"},
        {{"estimate", "--matchday", day, "--stake", "12,5"},
         "Der Einsatz muss eine positive ganze Zahl von Reihen sein.\n"},
        {{"estimate", "--matchday", day, "--stake", "-3"},
         "Der Einsatz muss eine positive ganze Zahl von Reihen sein.\n"},
        {{"estimate", "--matchday", bare, "--stake", "10"},
         "Der Spieltag hat keine Tendenzen.  Ohne sie kann ich keine Quoten schätzen.\n"},
        {{"estimate", "--matchday", day, "--stake", "10", "--result", "1111"},
         "Ungültige Gewinnreihe \"1111\": erwartet werden 13 Zeichen 1, 0, 2.\n"},
    };
    for (const Case& c : cases) {
        const auto r = runCli(c.args);
        // Index 4 is the stake in each case above; a new case has to keep this order of arguments.
        EXPECT_EQ(r.code, 2) << c.args[4];
        EXPECT_EQ(r.err, c.err) << c.args[4];
        EXPECT_EQ(r.out, "");
    }
}
