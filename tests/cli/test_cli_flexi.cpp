// velmora-cli abc, flexi and sameas: the JSON, the seed, the refusals.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/format/matchday_file.h"
#include "tests/engine/model/fixture.h"
#include "tests/support/cli_run.h"

using namespace velmora;
using test_support::CliRun;
using test_support::runCli;
using velmora::test::TempDir;

namespace {

// Writes a matchday with 50, 30 and 20 percent in every game. With withOrder each game also gets
// the ranks 1 to 3 in Folge, shifted by one from game to game: game 1 has 3, 1, 2 and game 2 has
// 1, 2, 3. Two file names let both kinds live in one directory.
std::string matchdayFile(const TempDir& dir, bool withOrder) {
    TSpieltag d;
    for (int g = 1; g <= kGames; ++g)
        for (int k = 1; k <= 3; ++k) {
            d.Proz[static_cast<std::size_t>(idx3(g, k))] = k == 1 ? 50 : k == 2 ? 30 : 20;
            if (withOrder)
                d.Folge[static_cast<std::size_t>(idx3(g, k))] = static_cast<std::uint8_t>((k + g) % 3 + 1);
        }
    const auto path = dir / (withOrder ? "tag.sptag" : "ohne.sptag");
    test::writeBytes(path, encodeMatchday(d));
    return path.string();
}

// A structure file: per game the three percentage texts.
std::string structureFile(const TempDir& dir, const std::string& name, int threeWays) {
    std::vector<std::uint8_t> b;
    for (int g = 0; g < kGames; ++g)
        for (const std::string& p : g < threeWays ? std::vector<std::string>{"50", "30", "20"}
                                                  : std::vector<std::string>{"100", "0", "0"}) {
            // Each text takes 11 bytes: its length, then ten characters filled up with zeros. "50"
            // becomes 2, '5', '0' and eight zeros. Three texts for 13 games make 429 bytes.
            b.push_back(static_cast<std::uint8_t>(p.size()));
            for (std::size_t i = 0; i < 10; ++i)
                b.push_back(i < p.size() ? static_cast<std::uint8_t>(p[i]) : 0);
        }
    test::writeBytes(dir / name, b);
    return (dir / name).string();
}

void expectRefusal(const CliRun& r, const std::string& start) {
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.out.empty());
    // rfind from position 0 can match only at the very beginning, so this tests what the message
    // starts with.
    EXPECT_EQ(r.err.rfind(start, 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

}  // namespace

TEST(CliAbc, RowsOfTheMixAndTheSameRowsForTheSameSeed) {
    TempDir dir;
    const std::string day = matchdayFile(dir, true);
    // The three numbers of a mix share out the 13 games: 8 + 3 + 2.
    const CliRun a = runCli({"abc", "--matchday", day, "--mix", "8/3/2", "--seed", "4"});
    ASSERT_EQ(a.code, 0) << a.err;
    const auto j = nlohmann::json::parse(a.out);
    EXPECT_EQ(j["count"], 72);
    EXPECT_EQ(j["rows"].size(), 72u);
    EXPECT_EQ(j["rounds"], 1);
    EXPECT_EQ(j["mixes"], nlohmann::json::array({"8/3/2"}));
    EXPECT_TRUE(j["message"].is_null());
    EXPECT_EQ(runCli({"abc", "--matchday", day, "--mix", "8/3/2", "--seed", "4"}).out, a.out);
    // A different seed has to change the output; otherwise the repeat above would prove nothing
    // about the seed.
    EXPECT_NE(runCli({"abc", "--matchday", day, "--mix", "8/3/2", "--seed", "5"}).out, a.out);

    const CliRun banked =
        runCli({"abc", "--matchday", day, "--mix", "8/3/2", "--bank", "2:0", "--all", "--seed", "1"});
    ASSERT_EQ(banked.code, 0) << banked.err;
    // The bank 2:0 fixes game 2 on `0`, which is index 1 of the row.
    for (const auto& row : nlohmann::json::parse(banked.out)["rows"])
        EXPECT_EQ(row.get<std::string>()[1], '0');
}

TEST(CliAbc, Refusals) {
    TempDir dir;
    const std::string day = matchdayFile(dir, true);
    // 5 + 5 + 4 is 14 and misses the 13 games. The next mix has the right sum and is refused all
    // the same.
    expectRefusal(runCli({"abc", "--matchday", day, "--mix", "5/5/4"}), "Die Summe der Werte");
    expectRefusal(runCli({"abc", "--matchday", day, "--mix", "13/0/0"}), "Ungültige Mischung");
    expectRefusal(runCli({"abc", "--matchday", matchdayFile(dir, false), "--mix", "8/3/2"}),
                  "Für den ABC-Grundtipp braucht es einen Spieltag");
    // Two banks on the same game contradict each other.
    expectRefusal(runCli({"abc", "--matchday", day, "--mix", "8/3/2", "--bank", "3:1", "--bank", "3:2"}),
                  "Wir haben ein Problem");
    // The number must be the whole argument; "7x" is not read as 7.
    expectRefusal(runCli({"abc", "--matchday", day, "--mix", "8/3/2", "--rows", "7x"}), "Die Reihenanzahl");
}

TEST(CliFlexi, SaveAnalyseAndBuild) {
    TempDir dir;
    const std::string file = (dir / "vier.fltpp").string();
    const CliRun saved =
        runCli({"flexi", "save", "--games", "k102,k102,k210,k01,b1,b0,b2,b1,b1,b1,b1,b1,b1", file});
    ASSERT_EQ(saved.code, 0) << saved.err;
    const CliRun analysed = runCli({"flexi", "analyse", file});
    ASSERT_EQ(analysed.code, 0) << analysed.err;
    const auto a = nlohmann::json::parse(analysed.out);
    // Four games are given with k and nine with b, which fill the second and the fourth count.
    EXPECT_EQ(a["kinds"], nlohmann::json::array({0, 4, 0, 9}));
    EXPECT_EQ(a["bankerGames"], nlohmann::json::array({5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(a["reductionCaption"], "Kürzung für 1 ZW und 3 DW");
    ASSERT_FALSE(a["reductionSystems"].empty());
    ASSERT_FALSE(a["variants"].empty());
    for (const auto& v : a["variants"]) {
        EXPECT_EQ(v["baseTip"], -1);
        EXPECT_EQ(v["code"], 0);
        EXPECT_EQ(v["factor"], 1);
    }
    const CliRun built = runCli({"flexi", "build", file, "--variant", "0", "--seed", "2"});
    ASSERT_EQ(built.code, 0) << built.err;
    const auto b = nlohmann::json::parse(built.out);
    // The analysis promises a row count for each variant, and building that variant has to deliver
    // exactly as many.
    EXPECT_EQ(b["rows"].size(), a["variants"][0]["rows"].get<std::size_t>());
    // The two-way game 4 (`0` and `1`) takes column 1, the three-ways 2..4.
    const auto columns = b["reductionColumns"];
    ASSERT_EQ(columns.size(), 13u);
    EXPECT_EQ(columns[3], 1);
    for (const auto& row : b["rows"]) {
        const std::string r = row.get<std::string>();
        // Games 5 to 13 are bankers, so every row ends with their signs in order: `1`, `0`, `2`
        // and six times `1`.
        EXPECT_EQ(r.substr(4), "102111111");
        EXPECT_NE(r[3], '2');
    }
    EXPECT_EQ(runCli({"flexi", "build", file, "--variant", "0", "--seed", "2"}).out, built.out);
    // The only variant is checked at once; of two, none is.
    EXPECT_EQ(runCli({"flexi", "build", file, "--seed", "2"}).out, built.out);
    const std::string two = (dir / "zwei.fltpp").string();
    ASSERT_EQ(
        runCli({"flexi", "save", "--games", "k102,k102,k102,k102,k102,k21,b1,b1,b1,b1,b1,b1,b1", two}).code,
        0);
    // This board yields more than one variant, so without --variant the program asks for a choice
    // instead of taking the first.
    expectRefusal(runCli({"flexi", "build", two, "--range", "1"}), "Bitte wählen Sie mittels Checkbox");
}

TEST(CliFlexi, Refusals) {
    TempDir dir;
    const std::string one = (dir / "eins.fltpp").string();
    ASSERT_EQ(runCli({"flexi", "save", "--games", "g102,b1,b1,b1,b1,b1,b1,b1,b1,b1,b1,b1,b1", one}).code, 0);
    expectRefusal(runCli({"flexi", "analyse", one}), "Sie haben nur die erste Begegnung");
    const std::string same = (dir / "genau.fltpp").string();
    ASSERT_EQ(runCli({"flexi", "save", "--games", "s,k102,k102,b1,b1,b1,b1,b1,b1,b1,b1,b1,b1", same}).code,
              0);
    expectRefusal(runCli({"flexi", "analyse", same}), "Wenn auch nur für eine Begegnung");
    // The same file that was just refused passes once a matchday is given, so the `s` game lacks
    // only that data.
    EXPECT_EQ(runCli({"flexi", "analyse", same, "--matchday", matchdayFile(dir, true)}).code, 0);
    // Only two of 13 games, and the first names the same sign twice.
    expectRefusal(runCli({"flexi", "save", "--games", "g11,b1", one}), "Ungültige Spiele");
    test::writeBytes(dir / "kurz.fltpp", std::vector<std::uint8_t>(200, 0));
    expectRefusal(runCli({"flexi", "analyse", (dir / "kurz.fltpp").string()}), "Die Datei");
}

TEST(CliSameAs, TipsCountsAndTheFailureAsAResult) {
    TempDir dir;
    const std::string eight = structureFile(dir, "acht.tauf", 8);
    const CliRun r = runCli({"sameas", eight, "--rows", "72", "--jede", "--mehr", "3", "--seed", "9"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["found"], 10);
    EXPECT_EQ(j["fullSystem"], 6561);
    // The shares of 72 rows follow the percentages 50, 30 and 20: 36, 21.6 and 14.4, rounded to
    // 36, 22 and 14, which still add up to 72. Eight three-ways also explain the full system of
    // 3^8 = 6561.
    EXPECT_EQ(j["counts"][0], nlohmann::json::array({36, 22, 14}));
    // Game 13 is a 100 percent banker, so all 72 rows carry its sign.
    EXPECT_EQ(j["counts"][12], nlohmann::json::array({72, 0, 0}));
    EXPECT_EQ(j["tips"].size(), 10u);
    EXPECT_EQ(j["tips"][0].size(), 72u);
    EXPECT_EQ(j["runLimit"], 3);
    EXPECT_EQ(runCli({"sameas", eight, "--rows", "72", "--jede", "--mehr", "3", "--seed", "9"}).out, r.out);

    // The 1-0-2 rule alone on two three-ways: no tip, answered as a result.
    const CliRun none = runCli({"sameas", structureFile(dir, "zwei.tauf", 2), "--rows", "5", "--jede"});
    // Finding no tip leaves the code at 0; the reason stands in "messages", and stderr is not used
    // for it.
    ASSERT_EQ(none.code, 0) << none.err;
    const auto n = nlohmann::json::parse(none.out);
    EXPECT_EQ(n["found"], 0);
    EXPECT_TRUE(n["runLimit"].is_null());
    ASSERT_EQ(n["messages"].size(), 1u);
    EXPECT_EQ(n["messages"][0].get<std::string>().rfind("Mir ist es nicht gelungen", 0), 0u);

    // Without a three-way the full system is a single row, exactly the one wanted, so there is
    // nothing to select.
    expectRefusal(runCli({"sameas", structureFile(dir, "bank.tauf", 0), "--rows", "1"}),
                  "Die Tippstruktur lässt sich mit der gewünschten Reihenanzahl als Vollsystem entwickeln.");
    expectRefusal(runCli({"sameas", eight, "--rows", "0"}),
                  "Bitte legen Sie die gewünschte Tippreihen-Anzahl fest.");
    expectRefusal(runCli({"sameas", eight, "--rows", "12a"}), "Die Reihenanzahl");
}
