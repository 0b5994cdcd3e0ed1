/*
 * Drives the slip, paste and merge commands on small files written to a temporary folder and
 * compares their JSON with exact values. The slip test chains its steps: fill creates the format
 * file, show must print the same JSON, and marks combines that file with tip rows. The paste and
 * merge tests feed one input through several option sets, which shows what the options change.
 * Failures go through one helper that expects code 2, no output and a single error line.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/engine/model/fixture.h"
#include "tests/support/cli_run.h"

using namespace velmora;
using nlohmann::json;
using velmora::test::TempDir;

namespace {
using test_support::CliRun;
CliRun run(const cli::Args& args) {
    return test_support::runCli(args);
}
// The first newline must be the last character, so exactly one line was written. The emptiness
// check has to come first: for an empty string both find and size() - 1 yield npos, and the
// comparison would pass. The ASSERT leaves only this helper, not the calling test.
void expectBadInput(const CliRun& r, const std::string& mentions) {
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(mentions), std::string::npos) << r.err;
}
void writeText(const std::filesystem::path& path, const std::string& text) {
    test::writeBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}
}  // namespace

TEST(CliSlip, FillShowAndMarks) {
    TempDir dir;
    const std::string slip = (dir / "s.ttadr").string();
    // Four pairs in one row, field x every 200, y of field 1 given; B = 77, C = 480.
    cli::Args args{"slip", "fill", slip, "--fields", "8", "--b", "77", "--c", "480", "--a", "1,1,100,500"};
    // Fields 2 to 8 end in a comma with no y, for example "2,1,300,", and take over y = 500 from
    // field 1.
    for (int f = 2; f <= 8; ++f)
        args.insert(args.end(),
                    {"--a", std::to_string(f) + ",1," + std::to_string(100 + 200 * (f - 1)) + ","});
    const CliRun filled = run(args);
    ASSERT_EQ(filled.code, 0) << filled.err;
    const json j = json::parse(filled.out);
    EXPECT_EQ(j["fields"], 8);
    EXPECT_EQ(j["arrangement"], 0);
    EXPECT_EQ(j["correction"], json::array({0, 0}));
    EXPECT_EQ(j["number"], json::array({-1, -1}));
    EXPECT_EQ(j["boxes"][0][0], json::parse("[[100,500],[139,500],[178,500]]"));
    // Field 8 starts at x = 100 + 7 * 200 = 1500 and game 13 lies C below the first game, at 500 +
    // 480 = 980. The three boxes span B: half of 77 is 38.5, which becomes a step of 39.
    EXPECT_EQ(j["boxes"][7][12], json::parse("[[1500,980],[1539,980],[1578,980]]"));
    // Unused fields beyond the eight stay 0, while extras and numbers that were not given are -1.
    EXPECT_EQ(j["boxes"][8][0][0], json::parse("[0,0]"));
    EXPECT_EQ(j["extras"][3][1], json::parse("[-1,-1]"));
    EXPECT_EQ(test::readBytes(slip).size(), 3840u);
    const CliRun shown = run({"slip", "show", slip});
    ASSERT_EQ(shown.code, 0);
    EXPECT_EQ(json::parse(shown.out), j);

    std::vector<std::string> rows(10, "1021021021021");
    // The dash leaves one game without a tip, so this row yields twelve marks instead of thirteen.
    rows[9] = "2222222222-22";
    test::writeBytes(dir / "t.tt13", test::tipRecords(rows));
    const CliRun marks = run({"slip", "marks", slip, (dir / "t.tt13").string(), "--start", "0", "--end", "99",
                              "--number", "4", "--offset", "10,20", "--extras", "1000"});
    ASSERT_EQ(marks.code, 0) << marks.err;
    const json m = json::parse(marks.out);
    EXPECT_EQ(m["fields"], 8);
    // Ten rows at eight fields per slip fill one slip and put two rows on a second; the end of 99
    // reaches past the last row without an error.
    ASSERT_EQ(m["slips"].size(), 2u);
    EXPECT_EQ(m["slips"][0]["number"], 4);
    EXPECT_EQ(m["slips"][1]["number"], 5);
    EXPECT_EQ(m["slips"][0]["marks"].size(), 8u * 13);  // no extras and no number given in the format
    // The offset is subtracted: the `0` of game 2 sits in the middle box at 139, 540, which
    // becomes 129, 520.
    EXPECT_EQ(m["slips"][0]["marks"][1], json::parse(R"({"x":129,"y":520,"text":"x"})"));
    EXPECT_EQ(m["slips"][1]["marks"].size(), 13u + 12);
    EXPECT_EQ(m["slips"][1]["marks"][0], json::parse(R"({"x":90,"y":480,"text":"x"})"));
    // Mark 13 is the first one of field 2: its `2` is the third box, 300 + 78 - 10 = 368.
    EXPECT_EQ(m["slips"][1]["marks"][13], json::parse(R"({"x":368,"y":480,"text":"x"})"));
}

TEST(CliSlip, BadInput) {
    TempDir dir;
    test::writeBytes(dir / "short.ttadr", std::vector<std::uint8_t>(100, 0));
    expectBadInput(run({"slip", "show", (dir / "short.ttadr").string()}), "kein Schein-Format");
    expectBadInput(
        run({"slip", "fill", (dir / "a.ttadr").string(), "--fields", "8", "--b", "77", "--a", "1,1,1,1"}),
        "C-Wert");
    expectBadInput(run({"slip", "fill", (dir / "a.ttadr").string(), "--fields", "8", "--b", "77", "--c",
                        "480", "--a", "1,1,100,500"}),
                   "2. Tippfeld fehlen Angaben");
    expectBadInput(run({"slip", "fill", (dir / "a.ttadr").string(), "--fields", "9", "--c", "480"}),
                   "8, 10 oder 12");
    // The tip file argument is missing, and the usage line wins over the complaint about the short
    // format file.
    expectBadInput(run({"slip", "marks", (dir / "short.ttadr").string()}), "Aufruf");
}

TEST(CliPaste, ReadAndLines) {
    TempDir dir;
    writeText(dir / "p.txt",
              "1;X;2;1;0;2;1;0;2;1;0;2;0\r\nkein\r\n1;0;2;1;0;2;1;0;2;1;0;2;"
              "0\r\n2\t2\t2\t2\t2\t2\t2\t2\t2\t2\t2\t2\t2\r\n1;0;2;1;0;2;1;0;2;1;0;2;0\r\n");
    CliRun r = run({"paste", "read", (dir / "p.txt").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    json j = json::parse(r.out);
    EXPECT_EQ(j["rows"], json::parse(R"(["1021021021020","1021021021020","2222222222222","1021021021020"])"));
    EXPECT_EQ(j["skipped"], json::parse("[2]"));
    EXPECT_EQ(j["duplicates"], json::parse("[2,4]"));
    EXPECT_EQ(j["message"], "Die 2 markierten Tippreihen können gelöscht werden.");
    r = run({"paste", "read", (dir / "p.txt").string(), "--auto", "--summary"});
    j = json::parse(r.out);
    EXPECT_EQ(j["rows"], 2);
    EXPECT_EQ(j["skipped"], 1);
    EXPECT_EQ(j["duplicates"], 2);
    EXPECT_EQ(j["message"], "2 doppelte Tippreihen wurden gelöscht.");
    r = run({"paste", "lines", (dir / "p.txt").string()});
    j = json::parse(r.out);
    EXPECT_EQ(j["removed"], json::parse("[5]"));
    EXPECT_EQ(j["message"], "Eine doppelte Tippreihe gefunden und ausgesondert");
    expectBadInput(run({"paste", "read", (dir / "none.txt").string()}), "none.txt");
}

TEST(CliMerge, TipFileAndTextByRow) {
    TempDir dir;
    // Both files repeat a row of their own. The merge keeps those repeats and counts one
    // duplicate, the row common to both files: 3 + 3 - 1 = 5.
    test::writeBytes(dir / "l.tt13", test::tipRecords({"1021021021020", "1111111111111", "1111111111111"}));
    writeText(dir / "r.txt", "1;0;2;1;0;2;1;0;2;1;0;2;X\n2222222222222\n2222222222222\n");
    CliRun r = run({"merge", (dir / "l.tt13").string(), (dir / "r.txt").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(
        json::parse(r.out),
        json::parse(
            R"({"rows":["1021021021020","1111111111111","1111111111111","2222222222222","2222222222222"],"duplicates":1})"));
    r = run({"merge", (dir / "l.tt13").string(), (dir / "r.txt").string(), "--shared"});
    EXPECT_EQ(json::parse(r.out), json::parse(R"({"rows":["1021021021020"]})"));
    r = run({"merge", (dir / "l.tt13").string(), (dir / "r.txt").string(), "--summary"});
    EXPECT_EQ(json::parse(r.out), json::parse(R"({"rows":5,"duplicates":1})"));
    writeText(dir / "bad.txt", "1111111111111\n11111\n");
    expectBadInput(run({"merge", (dir / "l.tt13").string(), (dir / "bad.txt").string()}), "Zeile 2");
}
