#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/commands.h"
#include "tests/engine/model/fixture.h"
#include "tests/support/cli_run.h"

using namespace velmora;
using velmora::test::ByteImage;
using velmora::test::TempDir;

namespace {
using test_support::CliRun;

CliRun run(const cli::Args& args) {
    return test_support::runCli(args);
}

// One German line on stderr, nothing on stdout, exit code 2.
void expectBadInput(const CliRun& r, const std::string& mentions) {
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(r.err.find('\r'), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(mentions), std::string::npos) << r.err;
}

std::vector<std::uint8_t> tipRecord(std::string_view row) {
    std::vector<std::uint8_t> b(40, 0);
    for (int g = 1; g <= 13; ++g) b[3 * (g - 1) + (row[g - 1] == '1' ? 1 : row[g - 1] == '0' ? 2 : 3)] = 1;
    return b;
}
}  // namespace

TEST(CliMatchday, ShowsEveryFieldUnderItsRecordName) {
    ByteImage b(1648);
    b.f64(0, 46025);
    b.str(8, "1. FC K\xF6ln");
    b.str(8 + 31 * 25, "Bayern");
    b.f64(816 + 8, 30.5);     // Proz game 1 `0`
    b.u8(1206 + 38, 13);      // RangSpiel rank 39
    b.i32(1284 + 8, -1);      // Tor game 2 home
    b.u8(1388 + 12, 2);       // Erg game 13
    b.u8(1401, 1);            // Fix game 1
    b.u8(1414 + 1, 1);        // Ers game 2
    b.f64(1432, 46024.8125);  // Friday 19:30
    b.i32(1536 + 48, -1);     // Liga game 13
    b.f64(1592, 1000.5);
    b.f64(1600 + 24, 12.5);
    b.u8(1632 + 3, 255);
    b.u8(1636 + 2, 3);
    b.u8(1639, 7);
    b.f64(1640, -1);
    TempDir dir;
    test::writeBytes(dir / "03012026.sptag", b.bytes);

    const CliRun r = run({"matchday", "show", (dir / "03012026.sptag").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = nlohmann::ordered_json::parse(r.out);
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Datum", "Team", "Proz", "Folge", "Rang", "RangSpiel", "Grad",
                                              "Tor", "Erg", "Fix", "Ers", "Anstoss", "Liga", "Einsatz",
                                              "Quote", "GradAnz", "ZeichenAnz", "Wechsel", "QFaktor"}));
    EXPECT_EQ(j["Datum"], 46025.0);
    ASSERT_EQ(j["Team"].size(), 13u);
    EXPECT_EQ(j["Team"][0], (nlohmann::json{"1. FC Köln", ""}));
    EXPECT_EQ(j["Team"][12], (nlohmann::json{"", "Bayern"}));
    for (const char* key : {"Proz", "Folge", "Rang", "RangSpiel", "Grad"})
        EXPECT_EQ(j[key].size(), 39u) << key;
    EXPECT_EQ(j["Proz"][1], 30.5);
    EXPECT_EQ(j["RangSpiel"][38], 13);
    EXPECT_EQ(j["Tor"].size(), 26u);
    EXPECT_EQ(j["Tor"][2], -1);
    EXPECT_EQ(j["Erg"][12], 2);
    EXPECT_EQ(j["Fix"][0], true);
    EXPECT_EQ(j["Fix"][1], false);
    EXPECT_EQ(j["Ers"][1], true);
    EXPECT_EQ(j["Anstoss"][0], 46024.8125);
    EXPECT_EQ(j["Liga"][12], -1);
    EXPECT_EQ(j["Einsatz"], 1000.5);
    EXPECT_EQ(j["Quote"], (nlohmann::json{0.0, 0.0, 0.0, 12.5}));
    EXPECT_EQ(j["GradAnz"], (nlohmann::json{0, 0, 0, 255}));
    EXPECT_EQ(j["ZeichenAnz"], (nlohmann::json{0, 0, 3}));
    EXPECT_EQ(j["Wechsel"], 7);
    EXPECT_EQ(j["QFaktor"], -1.0);
}

TEST(CliMatchday, BadInputGivesOneGermanLine) {
    TempDir dir;
    test::writeBytes(dir / "kurz.sptag", std::vector<std::uint8_t>(100, 0));
    expectBadInput(run({"matchday", "show", (dir / "kurz.sptag").string()}), "kurz.sptag");
    expectBadInput(run({"matchday", "show", (dir / "fehlt.sptag").string()}), "fehlt.sptag");
    expectBadInput(run({"matchday", "zeige"}), "Aufruf");
    expectBadInput(run({"results", "show", (dir / "kurz.sptag").string() + "x"}), "kurz.sptagx");
}

TEST(CliResults, ShowsDateGoalsAndResultRow) {
    ByteImage b(128);
    b.f64(0, 46025);
    b.i32(8, 2);
    b.i32(12, 2);
    b.i32(8 + 4 * 25, -1);
    b.str(112, "1020111002221");
    TempDir dir;
    test::writeBytes(dir / "03.01.2026.erg", b.bytes);
    const CliRun r = run({"results", "show", (dir / "03.01.2026.erg").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["Datum"], 46025.0);
    EXPECT_EQ(j["Tor"].size(), 26u);
    EXPECT_EQ(j["Tor"][0], 2);
    EXPECT_EQ(j["Tor"][25], -1);
    EXPECT_EQ(j["Reihe"], "1020111002221");
}

TEST(CliTip, ShowPrintsOneRowPerLineAndKeepsTheRowsBeforeAFault) {
    TempDir dir;
    std::vector<std::uint8_t> bytes = tipRecord("1021000111222");
    const auto second = tipRecord("2222222222222");
    bytes.insert(bytes.end(), second.begin(), second.end());
    bytes[3] = 1;  // second tick in game 1 of row 1
    test::writeBytes(dir / "t.tt13", bytes);
    CliRun r = run({"tip", "show", (dir / "t.tt13").string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "1021000111222\n2222222222222\n");

    bytes.resize(bytes.size() + 7);
    test::writeBytes(dir / "kaputt.tt13", bytes);
    r = run({"tip", "show", (dir / "kaputt.tt13").string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "1021000111222\n2222222222222\n");
    EXPECT_NE(r.err.find("kaputt.tt13"), std::string::npos);
}

TEST(CliTip, ConvertsTipFilesToEveryTextFormAndBack) {
    TempDir dir;
    std::vector<std::uint8_t> bytes = tipRecord("1021000111222");
    const auto second = tipRecord("0000000000001");
    bytes.insert(bytes.end(), second.begin(), second.end());
    test::writeBytes(dir / "t.tt13", bytes);
    struct Case {
        const char* sep;
        const char* text;
    };
    for (const Case c : {Case{"komma", "1,0,2,1,0,0,0,1,1,1,2,2,2\r\n0,0,0,0,0,0,0,0,0,0,0,0,1\r\n"},
                         Case{"semikolon", "1;0;2;1;0;0;0;1;1;1;2;2;2\r\n0;0;0;0;0;0;0;0;0;0;0;0;1\r\n"},
                         Case{"leerzeichen", "1 0 2 1 0 0 0 1 1 1 2 2 2\r\n0 0 0 0 0 0 0 0 0 0 0 0 1\r\n"},
                         Case{"ohne", "1021000111222\r\n0000000000001\r\n"}}) {
        const auto text = dir / (std::string(c.sep) + ".txt");
        const CliRun r = run({"tip", "convert", (dir / "t.tt13").string(), text.string(), "--sep", c.sep});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(test::readText(text), c.text) << c.sep;
        // and back: text → tip file gives the same bytes
        const auto back = dir / (std::string(c.sep) + ".tt13");
        ASSERT_EQ(run({"tip", "convert", text.string(), back.string()}).code, 0);
        EXPECT_EQ(test::readBytes(back), bytes) << c.sep;
    }
}

TEST(CliTip, ConvertLeavesOutAndCountsRecordsWithAGameWithoutTick) {
    TempDir dir;
    std::vector<std::uint8_t> bytes;
    auto noTickInGame1 = tipRecord("1111111111111"), noTickInGame7 = tipRecord("2222222222222");
    noTickInGame1[1] = 0;
    noTickInGame7[3 * 6 + 3] = 0;
    for (const auto& record :
         {tipRecord("1021000111222"), noTickInGame1, noTickInGame7, tipRecord("0000000000001")})
        bytes.insert(bytes.end(), record.begin(), record.end());
    test::writeBytes(dir / "t.tt13", bytes);
    const auto text = dir / "t.txt";
    const CliRun r = run({"tip", "convert", (dir / "t.tt13").string(), text.string(), "--sep", "ohne"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(test::readText(text), "1021000111222\r\n0000000000001\r\n");
    EXPECT_EQ(r.err, "2 von 4 Datensätzen der Datei \"" + (dir / "t.tt13").string() +
                         "\" haben ein Spiel ohne Kreuz und ergeben keine Tippreihe; die übrigen 2 wurden "
                         "gewandelt.\n");

    // Not one whole row: nothing is written.
    bytes.assign(noTickInGame1.begin(), noTickInGame1.end());
    test::writeBytes(dir / "keine.tt13", bytes);
    const auto none = dir / "keine.txt";
    expectBadInput(run({"tip", "convert", (dir / "keine.tt13").string(), none.string()}),
                   "1 von 1 Datensätzen");
    EXPECT_FALSE(std::filesystem::exists(none));
}

TEST(CliTip, BadInputWritesNothing) {
    TempDir dir;
    test::writeBytes(dir / "t.tt13", tipRecord("1021000111222"));
    const auto out = dir / "aus.txt";
    expectBadInput(run({"tip", "convert", (dir / "t.tt13").string(), out.string(), "--sep", "tab"}), "tab");
    expectBadInput(run({"tip", "convert", (dir / "t.tt13").string(), out.string(), "--sep"}), "--sep");
    expectBadInput(run({"tip", "convert", (dir / "t.tt13").string()}), "Aufruf");
    std::vector<std::uint8_t> broken = tipRecord("1021000111222");
    broken.resize(50);
    test::writeBytes(dir / "kaputt.tt13", broken);
    expectBadInput(run({"tip", "convert", (dir / "kaputt.tt13").string(), out.string()}), "kaputt.tt13");
    test::writeBytes(dir / "leer.tt13", {});
    expectBadInput(run({"tip", "convert", (dir / "leer.tt13").string(), out.string()}),
                   "nichts zu speichern");
    {
        std::ofstream text(dir / "zeilen.txt", std::ios::binary);
        text << "1021000111222\r\n10210001112\r\n";
    }
    const auto tip = dir / "neu.tt13";
    expectBadInput(run({"tip", "convert", (dir / "zeilen.txt").string(), tip.string()}), "Zeile 2");
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_FALSE(std::filesystem::exists(tip));
}

TEST(CliTip, ProgramExitsWithCode2OnBadInput) {
    const std::string command = std::string(VELMORA_CLI_PATH) + " tip show /gibt/es/nicht.tt13 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}
