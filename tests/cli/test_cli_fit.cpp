// velmora-cli fit score, fit, system expand and show --smallest, reduce and create.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/engine/model/fixture.h"
#include "tests/support/cli_run.h"

using namespace velmora;
using test_support::CliRun;
using test_support::runCli;
using velmora::test::TempDir;

namespace {

// A board names the crossed signs of all 13 games, separated by commas: 102 is a three-way, a
// single sign a banker. The number of rows is the product of the choices, here 3^4 = 81; the
// boards below have 243, 9 and 3^13 = 1,594,323.
const std::string kFourThreeWays = "102,102,102,102,1,1,1,1,1,1,1,1,1";
const std::string kFiveThreeWays = "102,102,102,102,102,1,1,1,1,1,1,1,1";
const std::string kTwoThreeWays = "102,102,1,1,1,1,1,1,1,1,1,1,1";
const std::string kThirteen = "102,102,102,102,102,102,102,102,102,102,102,102,102";

// System 2 on the first four games in stored column order.
const std::vector<std::string> kSystemTwo{"1111111111111", "1000111111111", "1222111111111",
                                          "0102111111111", "0021111111111", "0210111111111",
                                          "2120111111111", "2012111111111", "2201111111111"};

// Writes the rows with CR LF ends and hands back the path as a string, ready to be used as an
// argument.
std::string writeRows(const TempDir& dir, const std::string& name, const std::vector<std::string>& rows) {
    std::string text;
    for (const auto& r : rows) text += r + "\r\n";
    test::writeBytes(dir / name, std::vector<std::uint8_t>(text.begin(), text.end()));
    return (dir / name).string();
}

std::vector<std::string> poolOf(const std::string& structure) {
    const CliRun r = runCli({"pool", "--structure", structure});
    std::vector<std::string> rows;
    // Each printed row takes 14 characters, 13 signs and a newline, so the rows are cut out by
    // position. This relies on the output holding nothing but rows.
    for (std::size_t at = 0; at < r.out.size(); at += 14) rows.push_back(r.out.substr(at, 13));
    return rows;
}

nlohmann::json runJson(const std::vector<std::string>& args) {
    const CliRun r = runCli(args);
    // A wrong exit code does not stop here; parse then throws if stdout holds no JSON, and the
    // test fails with the error text already reported.
    EXPECT_EQ(r.code, 0) << r.err;
    return nlohmann::json::parse(r.out);
}

TEST(CliFit, ScoreOverTheBoardsFullSystem) {
    TempDir dir;
    const auto file = writeRows(dir, "s2.txt", kSystemTwo);
    const auto j = runJson({"fit", "score", "--board", kFourThreeWays, file});
    EXPECT_EQ(j["rows"], 9);
    EXPECT_EQ(j["candidates"], 81);
    // Each of the nine rows has 4 * 2 = 8 neighbours that differ in one game. As 9 + 9 * 8 = 81,
    // every candidate is either a row itself or one game away from exactly one row.
    EXPECT_EQ(j["hits"][12], 72);
    EXPECT_EQ(j["hits"][13], 9);
    // The share of candidates with 13 hits times the weighted share with 12: 1/9 * 7040 * 8/9,
    // about 695.3. EXPECT_DOUBLE_EQ allows for rounding in the last digits.
    EXPECT_DOUBLE_EQ(j["score"].get<double>(), 9.0 / 81.0 * (7040.0 * 72.0 / 81.0));
    // The same rows on a board with a fifth three-way: each counts over all 13 games.
    const auto wider = runJson({"fit", "score", "--board=" + kFiveThreeWays, file});
    EXPECT_EQ(wider["candidates"], 243);
    // All nine rows have `1` in game 5. For each of the other two signs there, the 72 candidates
    // that had 12 hits drop to 11, which gives 144. Each candidate counts once, with its best row.
    EXPECT_EQ(wider["hits"][11], 72 * 2);
}

TEST(CliFit, ThinsFillsAndKeepsAtItWithTheSameSeedRepeating) {
    TempDir dir;
    const auto full = writeRows(dir, "full.txt", poolOf(kFourThreeWays));
    // The file name stands between the options on purpose of no special order: arguments without a
    // leading option name may come anywhere.
    const std::vector<std::string> thin{"fit", "--board", kFourThreeWays, "--target",
                                        "72",  full,      "--seed",       "9"};
    const auto a = runJson(thin);
    EXPECT_EQ(a["count"], 72);
    EXPECT_EQ(a["rows"].size(), 72u);
    // No --passes is given, so 200 is the default. Without a --goal nothing ends the search early,
    // and "goal" stays false.
    EXPECT_EQ(a["passes"], 200);
    EXPECT_FALSE(a["goal"].get<bool>());
    EXPECT_GT(a["variants"].get<int>(), 10);
    EXPECT_EQ(runJson(thin), a);

    auto fewer = thin;
    fewer.insert(fewer.end(), {"--passes", "30"});
    EXPECT_EQ(runJson(fewer)["passes"], 30);

    // Unshuffled runs repeat without a seed.
    const std::vector<std::string> ordered{"fit", "--board",      kFourThreeWays, "--target=40",
                                           full,  "--no-shuffle", "--passes=15"};
    EXPECT_EQ(runJson(ordered), runJson(ordered));

    const auto nine = writeRows(dir, "nine.txt", kSystemTwo);
    const auto filled = runJson({"fit", "--board", kFourThreeWays, "--target", "12", nine, "--seed", "1"});
    ASSERT_EQ(filled["count"], 12);
    // Filling up from 9 to 12 rows only appends: the given rows stay at the front in their order.
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(filled["rows"][i], kSystemTwo[i]);

    const auto kept = runJson({"fit", "--board", kFourThreeWays, "--target", "9", nine});
    EXPECT_EQ(kept["rows"], kSystemTwo);
    // With as many rows as wanted there is nothing to search, so the rows come back as they were
    // and no pass is made.
    EXPECT_EQ(kept["passes"], 0);

    const auto quick =
        runJson({"fit", "--board", kFourThreeWays, "--target", "20", full, "--quick", "--seed", "2"});
    EXPECT_EQ(quick["count"], 20);
    // The quick way reaches the size without trying any variants.
    EXPECT_EQ(quick["variants"], 0);
}

TEST(CliFit, AHitTargetAtTheFirstVariantAndPrivilegedRows) {
    TempDir dir;
    const auto nine = writeRows(dir, "nine.txt", poolOf(kTwoThreeWays));
    const auto goal = runJson(
        {"fit", "--board", kTwoThreeWays, "--target", "3", nine, "--goal", "9:1:weniger", "--seed", "4"});
    EXPECT_TRUE(goal["goal"].get<bool>());
    EXPECT_EQ(goal["variants"], 1);
    // Rows on this board differ in at most two games, so no candidate can have fewer than 11 hits.
    // "Fewer than 1 with 9 hits" is thus true of any selection, which is why the first variant
    // already meets the goal.
    EXPECT_EQ(goal["hits"][9], 0);

    // `1` in game 1 privileged: no such row is thinned away.
    const auto full = writeRows(dir, "full.txt", poolOf(kFourThreeWays));
    const auto kept = runJson({"fit", "--board", kFourThreeWays, "--target", "27", full, "--privileged",
                               "1=1", "--passes", "60", "--seed", "5"});
    ASSERT_EQ(kept["count"], 27);
    // Of the 81 rows 3^3 = 27 begin with `1`, exactly the target, so the result has to be these
    // rows and no others.
    for (const auto& row : kept["rows"]) EXPECT_EQ(row.get<std::string>()[0], '1');
}

TEST(CliSystem, ExpandAndTheSmallestCode) {
    // Three-ways on games 1, 5, 9, 13: row 2 of system 2 (1222) gives `1` in game 1, `0` in the others.
    const auto j =
        runJson({"system", "expand", "2", "--board", "102,1,1,1,102,1,1,1,102,1,1,1,102", "--stored-order"});
    EXPECT_EQ(j["system"], 2);
    ASSERT_EQ(j["rows"].size(), 9u);
    // The second stored row starts with 1000; its four signs land in games 1, 5, 9 and 13, and the
    // bankers between them stay `1`.
    EXPECT_EQ(j["rows"][1], "1111011101110");
    const std::vector<std::string> seeded{"system", "expand", "2", "--board", kFourThreeWays, "--seed", "3"};
    EXPECT_EQ(runJson(seeded), runJson(seeded));

    const CliRun smallest = runCli({"system", "show", "90", "--smallest"});
    EXPECT_EQ(smallest.code, 0);
    EXPECT_EQ(std::count(smallest.out.begin(), smallest.out.end(), '\n'), 549);
    const CliRun stated = runCli({"system", "show", "90"});
    EXPECT_EQ(std::count(stated.out.begin(), stated.out.end(), '\n'), 555);
    // The smaller code is the beginning of the longer one: the 555 rows are its 549 and six more.
    EXPECT_EQ(stated.out.substr(0, smallest.out.size()), smallest.out);
    // A system that has no smaller code refuses the option instead of showing its ordinary rows.
    EXPECT_EQ(runCli({"system", "show", "2", "--smallest"}).code, 2);
}

TEST(CliReduce, FirstDegreeOnFiveThreeWaysAndToAWantedSize) {
    const auto j = runJson({"reduce", "--board", kFiveThreeWays, "--degree", "1", "--seed", "1"});
    EXPECT_EQ(j["system"], 6);
    EXPECT_EQ(j["rows"].size(), 27u);
    const auto wanted =
        runJson({"reduce", "--board", kFiveThreeWays, "--degree", "1", "--wanted", "30", "--seed", "1"});
    // The system itself has 27 rows, so three more are added to reach the wanted size.
    EXPECT_EQ(wanted["rows"].size(), 30u);
    const auto none = runJson({"reduce", "--board", kFourThreeWays, "--degree", "3"});
    // Finding no system is an answer and not an error: runJson has already checked that the code
    // is 0.
    EXPECT_TRUE(none["system"].is_null());
    EXPECT_TRUE(none["rows"].empty());
}

TEST(CliCreate, FullSystemSpecialAndTheQuestionOfAMismatch) {
    const auto full = runJson({"create", "--board", kFourThreeWays, "--full"});
    EXPECT_EQ(full["how"], "full");
    EXPECT_EQ(full["rows"].size(), 81u);
    EXPECT_TRUE(full["info"].is_null());

    // 1,594,323 rows are refused with a text in "info", again with code 0.
    const auto huge = runJson({"create", "--board", kThirteen, "--full"});
    EXPECT_EQ(huge["how"], "none");
    EXPECT_EQ(huge["info"], "Die Anzahl der Tippreihen ist f\u00fcr die Tabelle zu gro\u00df.");

    const auto exact = runJson({"create", "--board", kFourThreeWays, "--special", "--target", "81"});
    // The target equals the whole 81 rows, so there is nothing to thin out and the result counts
    // as a full system.
    EXPECT_EQ(exact["how"], "full");
    EXPECT_EQ(exact["info"], "Die gekreuzte Tippstruktur konnte als Vollsystem entwickelt werden.");

    const auto thinned = runJson({"create", "--board", kFourThreeWays, "--special", "--target", "72",
                                  "--passes", "20", "--seed", "1"});
    EXPECT_EQ(thinned["how"], "thinned");
    EXPECT_EQ(thinned["rows"].size(), 72u);

    const auto system = runJson({"create", "--board", kFourThreeWays, "--system", "2", "--stored-order"});
    EXPECT_EQ(system["how"], "system");
    EXPECT_EQ(system["system"], 2);
    EXPECT_EQ(system["rows"], kSystemTwo);

    const auto mismatch = runJson({"create", "--board", kFourThreeWays, "--system", "1"});
    // System 1 does not fit four three-ways. The program cannot wait for an answer here, so it
    // returns the question in "info" and leaves the rows empty.
    EXPECT_EQ(mismatch["how"], "none");
    EXPECT_TRUE(mismatch["rows"].empty());
    EXPECT_NE(mismatch["info"].get<std::string>().find("Soll ich die gekreuzte Tippstruktur als Vollsystem"),
              std::string::npos);

    // Six three-ways make 729 rows. For a target of 100 the way is reported as "special", unlike
    // the thinning from 81 to 72 above.
    const auto special = runJson({"create", "--board", "102,102,102,102,102,102,1,1,1,1,1,1,1", "--special",
                                  "--target", "100", "--passes", "10", "--seed", "2"});
    EXPECT_EQ(special["how"], "special");
    EXPECT_EQ(special["rows"].size(), 100u);
}

TEST(CliFit, BadInputGivesOneGermanLineAndCode2) {
    TempDir dir;
    const auto rows = writeRows(dir, "rows.txt", kSystemTwo);
    const std::string missing = (dir / "fehlt.txt").string();
    // Each case breaks one rule of an otherwise usable command: a short board, a missing argument,
    // a number out of range, an unknown word, options that exclude each other. The file holds nine
    // valid rows, so it is not the cause unless its name is left out or points nowhere.
    const std::vector<std::vector<std::string>> cases{
        {"fit", "score", "--board", "102,102,1", rows},
        {"fit", "score", "--board", kFourThreeWays},
        {"fit", "score", "--board", kFourThreeWays, missing},
        {"fit", "--board", kFourThreeWays, "--target", "0", rows},
        {"fit", "--board", kFourThreeWays, "--target", "100000", rows},
        {"fit", "--board", kFourThreeWays, "--target", "zehn", rows},
        {"fit", "--board", kFourThreeWays, "--target", "5", rows, "--goal", "9:1"},
        {"fit", "--board", kFourThreeWays, "--target", "5", rows, "--goal", "13:1:weniger"},
        {"fit", "--board", kFourThreeWays, "--target", "5", rows, "--goal", "9:1:vielleicht"},
        {"fit", "--board", kFourThreeWays, "--target", "5", rows, "--privileged", "1=3"},
        {"fit", "--board", kFourThreeWays, "--target", "5", rows, "--privileged", "14=1"},
        {"fit", "--board", kFourThreeWays, "--target", "5", rows, "--privileged", "1=1,2=1,3=1,4=1,5=1"},
        {"fit", "--board", kFourThreeWays, "--target", "5", rows, "--privileged", "5=2"},      // not crossed
        {"fit", "--board", kFourThreeWays, "--target", "5", rows, "--privileged", "1=1,1=0"},  // one game
        {"fit", "--board", kFourThreeWays, "--target", "5", rows, "--passes", "0"},
        {"fit", "--board", kFourThreeWays, "--target", "5", rows, "--force", "6"},
        {"fit", "--board", kFourThreeWays, "--target", "5", rows, "--frobnicate"},
        {"reduce", "--board", kFiveThreeWays, "--degree", "4"},
        {"reduce", "--board", kFiveThreeWays},
        {"reduce", "--board", kFiveThreeWays, "--degree", "1", "--wanted", "0"},
        {"reduce", "--board", kFiveThreeWays, "--degree", "1", "--privileged", "6=0"},
        {"create", "--board", kFourThreeWays, "--system", "298"},
        {"create", "--board", kFourThreeWays, "--full", "--system", "2"},
        {"create", "--board", kFourThreeWays, "--special"},
        {"create", "--board", kFourThreeWays, "--full", "--target", "5"},
        {"system", "expand", "1", "--board", kFourThreeWays},
        {"system", "expand", "999", "--board", kFourThreeWays},
        {"system", "expand", "2"},
    };
    for (const auto& args : cases) {
        const CliRun r = runCli(args);
        std::string line;
        for (const auto& a : args) line += a + " ";
        EXPECT_EQ(r.code, 2) << line;
        EXPECT_TRUE(r.out.empty()) << line;
        // Counting newlines instead of looking for the first one also catches a usage text of
        // several lines.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << line << r.err;
    }
    // Game 5 is a banker on `1`, so a `2` there cannot be privileged. The loop only checked the
    // form of the answer; here the words are checked too.
    EXPECT_NE(runCli({"fit", "--board", kFourThreeWays, "--target", "5", rows, "--privileged", "5=2"})
                  .err.find("Wir haben ein Problem"),
              std::string::npos);
}

TEST(CliFit, HelpListsTheCommands) {
    // Help is asked for, so it is expected on stdout, not among the errors.
    const CliRun r = runCli({"--help"});
    for (const char* word : {"fit score --board S", "reduce --board S --degree", "create --board S",
                             "system list | show N [--smallest]", "--goal X:L:weniger|mehr"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

}  // namespace
