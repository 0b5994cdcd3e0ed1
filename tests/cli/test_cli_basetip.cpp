/*
 * Runs the `basetip` and `guarantee` commands of the command line and checks exit code, JSON, text
 * rows and error line. Each test makes a temporary folder and points the data folder at it before
 * its first command, so both objects have to live until the last check. A built-in system is
 * listed, shown, applied to a tip and evaluated; the import test feeds the files it has just
 * written back into the same commands.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/cli_run.h"
#include "tests/support/scoped_data_folder.h"
#include "tests/support/temp_dir.h"

using namespace velmora;
using test_support::runCli;

namespace {

// Five games with one outcome and eight with two, 5 + 8 = 13. It spans 2^8 = 256 results, the
// number of cases that the guarantee of system 22 must report.
constexpr const char* kEightTwoWays = "1,1,1,1,1,10,10,10,10,10,10,10,10";

// Binary mode keeps each \r\n as written. The temporary stream closes at the end of the statement,
// so the file is complete before a command reads it.
void writeText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        out.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}

}  // namespace

TEST(CliBasetip, ListsTheSystemsThatFitATip) {
    test_support::TempDir dir;
    test_support::ScopedDataFolder data(dir.path());
    const auto r = runCli({"basetip", "list", "--tip", kEightTwoWays});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    ASSERT_FALSE(j.empty());
    EXPECT_EQ(j[0]["key"], 22);
    EXPECT_EQ(j[0]["kind"], "builtin");
    EXPECT_EQ(j[0]["entry"], "16 TR, 1. Rang bei 2 GTF|2. R-Garantie bei 1 GTF");
    for (const auto& e : j) {
        EXPECT_EQ(e["bz"], 5);
        EXPECT_EQ(e["zw"], 8);
    }
    const auto all = nlohmann::json::parse(runCli({"basetip", "list"}).out);
    EXPECT_EQ(all.size(), 83u + 457u);
    EXPECT_EQ(all.back()["kind"], "constructed");
}

TEST(CliBasetip, ShowsAppliesAndComputesTheGuaranteeTable) {
    test_support::TempDir dir;
    test_support::ScopedDataFolder data(dir.path());
    const auto shown = runCli({"basetip", "show", "22"});
    ASSERT_EQ(shown.code, 0) << shown.err;
    EXPECT_EQ(linesOf(shown.out).size(), 16u);
    EXPECT_EQ(linesOf(shown.out)[0], "21211111");
    EXPECT_EQ(linesOf(runCli({"basetip", "block", "9"}).out).size(), 27u);

    const auto applied = runCli({"basetip", "apply", "22", "--tip", kEightTwoWays});
    ASSERT_EQ(applied.code, 0) << applied.err;
    // A shown row has one digit per two-way, the position within that game's field: `21211111` on
    // eight fields `10` gives 0,1,0,1,1,1,1,1 behind the five fixed 1s.
    EXPECT_EQ(linesOf(applied.out)[0], "1111101011111");
    // The same seed must repeat its rows exactly, and they must differ from the run without a
    // seed.
    const auto seeded = runCli({"basetip", "apply", "22", "--tip", kEightTwoWays, "--seed", "3"});
    EXPECT_EQ(seeded.out, runCli({"basetip", "apply", "22", "--tip", kEightTwoWays, "--seed", "3"}).out);
    EXPECT_NE(seeded.out, applied.out);

    const auto g = runCli({"guarantee", "22"});
    ASSERT_EQ(g.code, 0) << g.err;
    const auto j = nlohmann::json::parse(g.out);
    EXPECT_EQ(j["name"], "GTS mit 5 BZ, mit 8 ZW, ohne DW in 16 Tippreihen");
    EXPECT_EQ(j["cases"], 256);
    EXPECT_EQ(j["conclusion"][0], "Chance auf 1. Rang nur bei 2 GTF.");
    // The cases of the single patterns must add up to the 256 results of the tip.
    std::uint64_t cases = 0;
    for (const auto& p : j["patterns"]) cases += p["cases"].get<std::uint64_t>();
    EXPECT_EQ(cases, 256u);
}

TEST(CliBasetip, ImportWritesTheSystemAndItsRecordAndReadsThemBack) {
    test_support::TempDir dir;
    test_support::ScopedDataFolder data(dir.path());
    // `xx` is no row and is dropped, so four rows remain. Game 1 takes 1, 0, 2, 1 and is a
    // three-way, game 2 takes 0, 1, 0, 1 and is a two-way; games 5 to 13 stay fixed.
    writeText(dir / "rows.txt", "1021111111111\r\n0101111111111\r\nxx\r\n2012111111111\r\n1111111111111\r\n");
    const std::string esys = (dir / "mine.esys").string();
    const auto r = runCli({"basetip", "import", (dir / "rows.txt").string(), "--out", esys, "--note",
                           "eins\nzwei", "--order", "012,01,102,21,1,1,1,1,1,1,1,1,1"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["bz"], 9);
    EXPECT_EQ(j["zw"], 2);
    EXPECT_EQ(j["dw"], 2);
    EXPECT_EQ(j["tr"], 4);
    EXPECT_EQ(j["tip"], "012,01,102,21,1,1,1,1,1,1,1,1,1");
    const auto ksys = (dir / "mine.ksys").string();
    ASSERT_TRUE(std::filesystem::exists(ksys));
    const auto g = runCli({"guarantee", ksys});
    ASSERT_EQ(g.code, 0) << g.err;
    EXPECT_EQ(nlohmann::json::parse(g.out)["name"], "ImpS mit 9 BZ, mit 2 ZW, mit 2 DW in 4 Tippreihen");
    const auto applied = runCli({"basetip", "apply", esys, "--tip", "012,01,102,21,1,1,1,1,1,1,1,1,1"});
    ASSERT_EQ(applied.code, 0) << applied.err;
    EXPECT_EQ(applied.out, "1021111111111\n0101111111111\n2012111111111\n1111111111111\n");
}

TEST(CliBasetip, BadInputIsOneGermanLineAndExitCodeTwo) {
    test_support::TempDir dir;
    test_support::ScopedDataFolder data(dir.path());
    writeText(dir / "none.txt", "abc\r\n");
    const std::vector<std::vector<std::string>> lines{
        {"basetip"},
        {"basetip", "show", "99"},
        {"basetip", "block", "30"},
        {"basetip", "list", "--tip", "1,1"},
        {"basetip", "apply", "0", "--tip", kEightTwoWays},  // 13 three-ways do not fit
        {"basetip", "apply", "22", "--tip", kEightTwoWays, "--seed", "x"},
        {"basetip", "import", (dir / "none.txt").string(), "--out", (dir / "n.esys").string()},
        {"basetip", "import", (dir / "missing.txt").string(), "--out", (dir / "m.esys").string()},
        {"guarantee", (dir / "missing.ksys").string()},
        {"guarantee"},
    };
    for (const auto& args : lines) {
        const auto r = runCli(args);
        EXPECT_EQ(r.code, 2) << args.size();
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // An import that finds no valid row must leave neither the system nor its record behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "n.esys"));
    EXPECT_FALSE(std::filesystem::exists(dir / "n.ksys"));
}
