/*
 * Tests the commands `wincheck`, `prizetable` and `prizetable-xl`, which compare rows of tips with
 * results. Helpers build tip records and matchdays byte by byte, so the tests state the file
 * layout themselves and do not rely on the program's own writers. `run` expects success and
 * returns the JSON with its keys in output order; the last test calls the command directly and
 * expects one error line. Most expected numbers can be worked out by hand from the small systems
 * used.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/engine/model/fixture.h"
#include "tests/support/cli_run.h"

using namespace velmora;
using test_support::CliRun;
using test_support::runCli;
using velmora::test::ByteImage;
using velmora::test::TempDir;
using Json = nlohmann::ordered_json;

namespace {

// One 40-byte record per text: `1`, `0`, `2` tick that outcome, `-` leaves the game without tick.
std::vector<std::uint8_t> tipRecords(std::initializer_list<std::string_view> rows) {
    // Byte 0 of a record stays 0 and each game has three bytes, for 1, 0 and 2 in this order. A 2
    // in game 13 sets byte 3 · 12 + 3 = 39, the last one. Each text needs 13 characters, and one
    // other than `1`, `0` or `-` counts as 2.
    std::vector<std::uint8_t> b;
    for (const std::string_view row : rows) {
        std::vector<std::uint8_t> r(40, 0);
        for (int g = 1; g <= 13; ++g) {
            const char c = row[static_cast<std::size_t>(g - 1)];
            if (c != '-') r[static_cast<std::size_t>(3 * (g - 1) + (c == '1' ? 1 : c == '0' ? 2 : 3))] = 1;
        }
        b.insert(b.end(), r.begin(), r.end());
    }
    return b;
}

std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// A matchday with results and class odds, as stored at their offsets.
std::vector<std::uint8_t> matchday(const std::array<std::uint8_t, 13>& results,
                                   const std::array<double, 4>& odds) {
    // The date is at 0, the results take one byte each from 1388 to 1400, and the four odds are
    // doubles at 1600, 1608, 1616 and 1624.
    ByteImage b(1648);
    b.f64(0, 46025);
    for (std::size_t g = 0; g < 13; ++g) b.u8(1388 + g, results[g]);
    for (std::size_t i = 0; i < 4; ++i) b.f64(1600 + 8 * i, odds[i]);
    return b.bytes;
}

// Follows the order of output, which `ordered_json` keeps; plain `json` would sort the names and
// hide a changed order.
std::vector<std::string> keys(const Json& j) {
    std::vector<std::string> k;
    for (const auto& [key, value] : j.items()) k.push_back(key);
    return k;
}

// EXPECT and not ASSERT, since ASSERT needs a function that returns void. Output is parsed only
// after exit code 0, because parsing an empty text would throw.
Json run(std::vector<std::string> args) {
    const CliRun r = runCli(std::move(args));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return r.code == 0 ? Json::parse(r.out) : Json();
}

}  // namespace

TEST(CliWincheck, ChecksATipFileAgainstAPartlyKnownResult) {
    TempDir dir;
    test::writeBytes(dir / "t.tt13", tipRecords({"1111111111111", "1111111111222", "-111111111111",
                                                 "1111-11111111", "2222222221111"}));
    const Json j = run({"wincheck", (dir / "t.tt13").string(), "--result", "111111111111-", "--odds",
                        "1.234,50", "1234.50", "12a", "2,5"});
    EXPECT_EQ(keys(j),
              (std::vector<std::string>{"result", "rows", "hits", "distribution", "classes", "odds_text",
                                        "odds", "winnings", "winnings_text", "total", "total_text"}));
    EXPECT_EQ(j["result"], "111111111111-");
    EXPECT_EQ(j["rows"], 5);
    // Game 13 is not known; a record without a tick in game 1 is no row, another game without a
    // tick a miss.
    EXPECT_EQ(j["hits"].dump(), "[12,10,null,11,3]");
    // The index is the number of hits: one row each with 3, 10, 11 and 12. The record that is no
    // row is missing here, though it counts in `rows`.
    EXPECT_EQ(j["distribution"].dump(), "[0,0,0,1,0,0,0,0,0,0,1,1,1,0]");
    EXPECT_EQ(j["classes"].dump(), "[0,1,1,1]");
    // The comma is the decimal sign and a dot only groups digits: `1234.50` becomes 123450. `12a`
    // is no number and gives null.
    EXPECT_EQ(j["odds"].dump(), "[1234.5,123450.0,null,2.5]");
    // Winners times odds per class. Class III has a winner but no usable odds, so it is null and
    // not 0, and the total leaves it out: 123450 + 2.5.
    EXPECT_EQ(j["winnings"].dump(), "[0.0,123450.0,null,2.5]");
    EXPECT_EQ(j["winnings_text"].dump(), R"(["0,00","123.450,00","","2,50"])");
    EXPECT_EQ(j["total"], 123452.5);
    EXPECT_EQ(j["total_text"], "123.452,50");
}

TEST(CliWincheck, ResultAndOddsFromAMatchday) {
    TempDir dir;
    test::writeBytes(dir / "t.txt", bytesOf("1021000111222\r\n1021000111221\r\n"));
    test::writeBytes(dir / "m.sptag", matchday({1, 0, 2, 1, 0, 0, 0, 1, 1, 1, 2, 2, 2}, {0, 5000, 80.5, 7}));
    const Json j = run({"wincheck", (dir / "t.txt").string(), "--matchday", (dir / "m.sptag").string()});
    EXPECT_EQ(j["result"], "1021000111222");
    EXPECT_EQ(j["hits"].dump(), "[13,12]");
    EXPECT_EQ(j["odds_text"].dump(), R"(["unbesetzt","5.000,00","80,50","7,00"])");
    EXPECT_EQ(j["winnings_text"].dump(), R"(["","5.000,00","0,00","0,00"])");
    EXPECT_EQ(j["total_text"], "5.000,00");
    // Typed odds take the place of the matchday's.
    const Json typed = run({"wincheck", (dir / "t.txt").string(), "--matchday", (dir / "m.sptag").string(),
                            "--odds", "10", "", "", ""});
    // One row with 13 hits times 10. The fields left empty do not fall back to the 5000 stored for
    // class II.
    EXPECT_EQ(typed["total"], 10.0);

    // Without a class IV payout no odds are taken; a stored digit other than 1, 0, 2 is no result.
    test::writeBytes(dir / "n.sptag",
                     matchday({1, 0, 2, 1, 0, 0, 0, 1, 1, 1, 2, 2, 9}, {100000, 5000, 80.5, 0}));
    const Json none = run({"wincheck", (dir / "t.txt").string(), "--matchday", (dir / "n.sptag").string()});
    EXPECT_EQ(none["result"], "102100011122-");
    EXPECT_EQ(none["odds_text"].dump(), R"(["","","",""])");
    EXPECT_EQ(none["total_text"], "0,00");
}

TEST(CliWincheck, CrossBoardFullAndVewSystems) {
    const std::string board = "10,10,10,10,102,102,102,102,1,1,1,1,1";
    // With the board alone no result is needed and only its key figures come back: 2^4 · 3^4 = 16
    // · 81 = 1296 full rows.
    const Json only = run({"wincheck", "--board", board});
    EXPECT_EQ(
        only.dump(),
        R"({"board":{"bankers":5,"two_ways":4,"three_ways":4,"full_rows":1296,"full_rows_text":"1.296",)"
        R"("full_allowed":true,"vew":15,"vew_text":"mit 144 Tippreihen"}})");

    const Json full = run({"wincheck", "--board", board, "--full", "--result", "1111111111111"});
    // A full system is reported by its distribution only, without hits for the single rows.
    EXPECT_FALSE(full.contains("hits"));
    // The distribution below adds up to this number. It starts at 5 hits with 2^4 = 16 rows: each
    // two-way is wrong in one way, each three-way in two.
    EXPECT_EQ(full["rows"], 1296);
    // x^5 (1 + x)^4 (2 + x)^4: the bankers always right, one right outcome among the two or three
    // crossed ones.
    EXPECT_EQ(full["distribution"].dump(), "[0,0,0,0,0,16,96,248,360,321,180,62,12,1]");
    EXPECT_EQ(full["board"]["vew"], 15);

    const Json vew = run({"wincheck", "--board", board, "--vew", "--result", "1111111111111"});
    EXPECT_EQ(vew["rows"], 144);
    // The reduced system has real rows, so each one gets its own entry, and the distribution must
    // count the same 144.
    EXPECT_EQ(vew["hits"].size(), 144u);
    EXPECT_EQ(vew["system"].dump(), R"({"number":15,"name":"5 Bänke, 4 ZW, 4 DW, 144 TR"})");
    std::uint64_t counted = 0;
    for (const auto& n : vew["distribution"]) counted += n.get<std::uint64_t>();
    EXPECT_EQ(counted, 144u);

    // More than 64,000 rows: counted by formula, not developable in the window.
    const Json big = run({"wincheck", "--board", "102,102,102,102,102,102,102,102,102,102,10,1,1", "--full",
                          "--result", "1111111111111"});
    // Ten three-ways and one two-way: 3^10 · 2 = 59049 · 2 = 118098. No VEW system has this shape,
    // so that field is null.
    EXPECT_EQ(big["rows"], 118098);
    EXPECT_EQ(big["board"]["full_allowed"], false);
    EXPECT_EQ(big["board"]["vew"], nullptr);
}

TEST(CliPrizetable, TableOfATipFileWithSkippedRecords) {
    TempDir dir;
    // The full system of two two-ways and one three-way on games 11 to 13, one record with a game
    // without tick.
    std::vector<std::string> texts;
    // Two outcomes in game 11, two in game 12 and three in game 13 give 2 · 2 · 3 = 12 rows.
    for (const char* a : {"1", "0"})
        for (const char* b : {"0", "2"})
            for (const char* c : {"1", "0", "2"}) texts.push_back(std::string("1111111111") + a + b + c);
    std::vector<std::uint8_t> bytes;
    for (const std::string& t : texts) {
        const auto r = tipRecords({t});
        bytes.insert(bytes.end(), r.begin(), r.end());
    }
    const auto broken = tipRecords({"11111-1111102"});
    bytes.insert(bytes.end(), broken.begin(), broken.end());
    test::writeBytes(dir / "voll.tt13", bytes);

    const Json j = run({"prizetable", (dir / "voll.tt13").string()});
    EXPECT_EQ(keys(j), (std::vector<std::string>{"info", "bankers", "two_ways", "three_ways", "rows",
                                                 "results", "skipped", "cases"}));
    // The shape is taken from the twelve valid rows only; the record with the gap changes neither
    // the number of rows nor that of the bankers.
    EXPECT_EQ(j["info"], "Für: voll.tt13 → 10 Bänke, 2 ZW, ein DW in 12 TR");
    EXPECT_EQ(j["rows"], 12);
    EXPECT_EQ(j["results"], 12);
    EXPECT_EQ(j["skipped"], 1);
    // Cases are pairs of wrong bankers and wrong two-ways with at most three errors together,
    // since a fourth would leave fewer than 10 hits. (0,3) is missing because there are just two
    // two-ways.
    ASSERT_EQ(j["cases"].size(), 9u);  // (0,0) (0,1) (0,2) (1,0) (1,1) (1,2) (2,0) (2,1) (3,0)
    // With all games covered one row is right. One error is possible in 1 + 1 + 2 = 4 ways, two in
    // 1 + 2 + 2 = 5, three in 1 · 1 · 2 = 2, together the 12 rows.
    EXPECT_EQ(
        j["cases"][0].dump(),
        R"({"bankers_wrong":0,"two_ways_wrong":0,"from":0,"to":0,"plates":[{"kind":"immer","wins":[1,4,5,2]}]})");
    EXPECT_EQ(j["cases"][1]["from"], 1);
    EXPECT_EQ(j["cases"][1]["to"], 2);

    const Json none = run({"prizetable", (dir / "voll.tt13").string(), "--mode", "ohne"});
    // Starts at 1, so only the cases with an error must be without plates; the first one is not
    // checked.
    for (std::size_t i = 1; i < none["cases"].size(); ++i)
        EXPECT_TRUE(none["cases"][i]["plates"].empty()) << i;
}

TEST(CliPrizetable, TextFilesSystemsAndTheSystemList) {
    TempDir dir;
    // x in the first line is the draw; 25 characters take every second; 24 and 26 are skipped.
    test::writeBytes(dir / "r.txt",
                     bytesOf("111111111111x\r\n1-1-1-1-1-1-1-1-1-1-1-2-2\r\n"
                             "1-1-1-1-1-1-1-1-1-1-1-2-\r\n1-1-1-1-1-1-1-1-1-1-1-2-22\r\n\r\n"));
    const Json t = run({"prizetable", (dir / "r.txt").string()});
    // The two rows differ in games 12 and 13, which makes two two-ways and eleven bankers. The
    // empty last line counts neither as a row nor as skipped.
    EXPECT_EQ(t["rows"], 2);
    EXPECT_EQ(t["skipped"], 2);
    EXPECT_EQ(t["info"], "Für: r.txt → 11 Bänke, 2 ZW, ohne DW in 2 TR");

    const Json s = run({"prizetable", "--system", "1", "--mode", "bankfehler"});
    EXPECT_EQ(s["info"], "Für System: 8 Bänke, 5 ZW, 8 TR");
    EXPECT_EQ(s["rows"], 8);
    // Results are counted over the whole board, 2^5 = 32 for five two-ways, while the system plays
    // only 8 of them.
    EXPECT_EQ(s["results"], 32);
    EXPECT_EQ(s["skipped"], 0);

    const Json slip = run({"prizetable", "systems", "--slip"});
    ASSERT_EQ(slip.size(), 15u);
    EXPECT_EQ(slip[0].dump(), R"({"number":1,"name":"8 Bänke, 5 ZW, 8 TR"})");
    const Json all = run({"prizetable", "systems"});
    EXPECT_GT(all.size(), 15u);
}

TEST(CliPrizetableXl, GuaranteeAndDistributionsOfASeparatedText) {
    TempDir dir;
    // Semicolons in the third line: every line is split there. The full system of three
    // three-ways on games 11 to 13.
    std::string text;
    for (const char a : std::string("102"))
        for (const char b : std::string("102"))
            for (const char c : std::string("102")) {
                for (int g = 0; g < 10; ++g) text += "1;";
                // The first part has to be a std::string: adding a char to a literal would move a
                // pointer and not join text.
                text += std::string(1, a) + ";" + b + ";" + c + "\r\n";
            }
    text += "kein;Tipp\r\n";
    test::writeBytes(dir / "dw.txt", bytesOf(text));
    const Json j = run({"prizetable-xl", (dir / "dw.txt").string(), "--lowest", "10"});
    EXPECT_EQ(keys(j), (std::vector<std::string>{"rows", "results", "lowest", "skipped", "guarantee",
                                                 "guarantee_share", "table"}));
    EXPECT_EQ(j["rows"], 27);
    EXPECT_EQ(j["results"], 27);
    EXPECT_EQ(j["lowest"], 10);
    EXPECT_EQ(j["skipped"], 1);
    // Indexed by hits like the distribution. As the system is full, each of the 27 results has a
    // row with 13 hits.
    EXPECT_EQ(j["guarantee"].dump(), "[0,0,0,0,0,0,0,0,0,0,0,0,0,27]");
    EXPECT_EQ(j["guarantee_share"][13], "100,00");
    // A count of zero gives an empty share and not 0,00.
    EXPECT_EQ(j["guarantee_share"][12], "");
    // Rows with 13, 12, 11 and 10 hits for each result: 1, then 3 · 2 = 6, 3 · 4 = 12 and 2^3 = 8,
    // together 27.
    EXPECT_EQ(j["table"].dump(), R"([{"counts":[1,6,12,8],"results":27,"share":"100,00"}])");

    // Fewer than three lines: the last one tells the layout.
    test::writeBytes(dir / "zwei.txt", bytesOf("1111111111111\n1111111111112\n"));
    const Json two = run({"prizetable-xl", (dir / "zwei.txt").string()});
    EXPECT_EQ(two["results"], 2);
    // The rows differ in game 13 only, so for either result one row has 13 hits and the other 12.
    EXPECT_EQ(two["table"].dump(), R"([{"counts":[1,1],"results":2,"share":"100,00"}])");
}

TEST(CliEvaluation, BadInputGivesOneGermanLineAndExitTwo) {
    TempDir dir;
    // One byte more than a whole record of 40, so the length cannot be that of a tip file.
    test::writeBytes(dir / "short.tt13", std::vector<std::uint8_t>(41, 0));
    test::writeBytes(dir / "t.tt13", tipRecords({"1111111111111", "1111111111110"}));
    // Two equal rows leave 13 bankers, and the three rows of `dw.txt` make each game a three-way;
    // the table refuses both extremes.
    test::writeBytes(dir / "bank.tt13", tipRecords({"1111111111111", "1111111111111"}));
    test::writeBytes(dir / "dw.txt", bytesOf("1111111111111\n0000000000000\n2222222222222\n"));
    test::writeBytes(dir / "leer.txt", {});
    test::writeBytes(dir / "leer.tt13", {});
    // Not empty, but without a tip: it must get another message than the two files of length zero.
    test::writeBytes(dir / "blank.txt", bytesOf(" \r\n\r\n"));
    test::writeBytes(dir / "quatsch.txt", bytesOf("Tippreihen\r\n"));
    const std::string tip = (dir / "t.tt13").string(), vewless = "10,1,1,1,1,1,1,1,1,1,1,1,1";
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // `mentions` is a part of the message that has to appear, such as the file name or the word
    // `Aufruf` for a wrong combination of arguments.
    const std::vector<Case> cases{
        {{"wincheck", (dir / "fehlt.tt13").string(), "--result", "1111111111111"}, "fehlt.tt13"},
        {{"wincheck", (dir / "short.tt13").string(), "--result", "1111111111111"}, "short.tt13"},
        {{"wincheck", tip, "--result", "111111111111"}, "Gewinnreihe"},
        {{"wincheck", tip, "--result", "11111111111x1"}, "Gewinnreihe"},
        {{"wincheck", tip}, "Aufruf"},
        {{"wincheck", tip, "--result", "1111111111111", "--matchday", "m.sptag"}, "Aufruf"},
        {{"wincheck", "--board", "1,1,1", "--full", "--result", "1111111111111"}, "Ankreuzbild"},
        {{"wincheck", "--board", "1,,1,1,1,1,1,1,1,1,1,1,1"}, "Ankreuzbild"},
        {{"wincheck", "--board", vewless, "--vew", "--result", "1111111111111"}, "kein VEW-System"},
        {{"wincheck", "--board", vewless, "--full", "--vew", "--result", "1111111111111"}, "Aufruf"},
        {{"wincheck", tip, "--result", "1111111111111", "--odds", "1", "2", "3"}, "vier Quoten"},
        {{"prizetable", tip, "--mode", "alles"}, "alles"},
        {{"prizetable", "--system", "0"}, "System"},
        {{"prizetable", "--system", "32"}, "System"},
        {{"prizetable", "--system", "298"}, "System"},
        {{"prizetable", "--system", "4x"}, "System"},
        {{"prizetable", (dir / "bank.tt13").string()}, "ausschließlich mit Bänken"},
        {{"prizetable", (dir / "dw.txt").string()}, "ausschließlich mit Dreiwegen"},
        {{"prizetable", (dir / "leer.txt").string()}, "Die Datei ist leer."},
        {{"prizetable", (dir / "leer.tt13").string()}, "Die Datei ist leer."},
        {{"prizetable", (dir / "blank.txt").string()}, "13 Tippzeichen"},
        {{"prizetable", (dir / "quatsch.txt").string()}, "13 Tippzeichen"},
        {{"prizetable", tip, "--system", "4"}, "Aufruf"},
        {{"prizetable", "systems", "--alle"}, "Aufruf"},
        {{"prizetable-xl", tip, "--lowest", "13"}, "13"},
        {{"prizetable-xl", tip, "--lowest", "6"}, "6"},
        {{"prizetable-xl", (dir / "leer.txt").string()}, "Die Datei ist leer."},
        {{"prizetable-xl", (dir / "short.tt13").string()}, "short.tt13"},
        {{"prizetable-xl"}, "Aufruf"},
    };
    for (const Case& c : cases) {
        const CliRun r = runCli(c.args);
        // Joins the arguments, so that a failed check names its case.
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        EXPECT_EQ(r.code, 2) << line;
        EXPECT_EQ(r.out, "") << line;
        // Has to stop here on an empty text: size() - 1 would wrap round to the value that find
        // returns for no match, and the next check would pass.
        ASSERT_FALSE(r.err.empty()) << line;
        // The first line end must be the last character, which allows exactly one line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << line << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << line << r.err;
    }
}
