#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "tests/engine/model/fixture.h"
#include "tests/support/cli_run.h"

using namespace velmora;
using test_support::CliRun;
using test_support::runCli;
using velmora::test::ByteImage;
using velmora::test::TempDir;

namespace {

void expectBadInput(const CliRun& r, const std::string& mentions) {
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(mentions), std::string::npos) << r.err;
}

std::vector<std::uint8_t> tipRecords(std::initializer_list<std::string_view> rows) {
    std::vector<std::uint8_t> b;
    for (const std::string_view row : rows) {
        std::vector<std::uint8_t> r(40, 0);
        for (int g = 1; g <= 13; ++g)
            r[3 * (g - 1) + (row[g - 1] == '1' ? 1 : row[g - 1] == '0' ? 2 : 3)] = 1;
        b.insert(b.end(), r.begin(), r.end());
    }
    return b;
}

// A matchday whose tendencies are 50 / 30 / 20 in every game.
std::vector<std::uint8_t> matchday(bool withTendencies) {
    ByteImage b(1648);
    b.f64(0, 46025);
    if (withTendencies)
        for (int i = 0; i < 39; ++i)
            b.f64(816 + 8 * static_cast<std::size_t>(i), i % 3 == 0 ? 50 : i % 3 == 1 ? 30 : 20);
    return b.bytes;
}

}  // namespace

TEST(CliAnalyse, CountsBestHitsOfATipFileAndOfText) {
    TempDir dir;
    test::writeBytes(dir / "t.tt13", tipRecords({"1111111111111", "1100000000000", "1122222222220"}));
    test::writeBytes(dir / "t.txt",
                     {'1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '\r', '\n'});
    const CliRun tip = runCli({"analyse", (dir / "t.tt13").string()});
    ASSERT_EQ(tip.code, 0) << tip.err;
    const auto j = nlohmann::ordered_json::parse(tip.out);
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"rows", "candidates", "hits", "score"}));
    EXPECT_EQ(j["rows"], 3);
    EXPECT_EQ(j["candidates"], 118098);  // bankers 1 and 2, a two-way in 13
    ASSERT_EQ(j["hits"].size(), 14u);
    EXPECT_EQ(j["hits"][13], 3);
    std::uint64_t sum = 0;
    for (const auto& h : j["hits"]) sum += h.get<std::uint64_t>();
    EXPECT_EQ(sum, 118098u);
    EXPECT_TRUE(j["score"].is_number());

    const CliRun single = runCli({"analyse", (dir / "t.txt").string()});
    ASSERT_EQ(single.code, 0) << single.err;
    EXPECT_EQ(single.out,
              "{\"rows\":1,\"candidates\":1,\"hits\":[0,0,0,0,0,0,0,0,0,0,0,0,0,1],\"score\":0.0}\n");
}

TEST(CliAnalyse, GuaranteeNamesTheFirstFailingRow) {
    TempDir dir;
    test::writeBytes(dir / "t.tt13", tipRecords({"1111111111111", "1100000000000", "1122222222220"}));
    const CliRun twelve = runCli({"analyse", (dir / "t.tt13").string(), "--guarantee", "12"});
    ASSERT_EQ(twelve.code, 0) << twelve.err;
    EXPECT_EQ(twelve.out, "{\"passed\":false,\"first_failing\":\"1111111111100\"}\n");
    test::writeBytes(dir / "one.tt13", tipRecords({"1111111111111"}));
    const CliRun passed = runCli({"analyse", "--guarantee=10", (dir / "one.tt13").string()});
    EXPECT_EQ(passed.out, "{\"passed\":true,\"first_failing\":null}\n");
}

TEST(CliAnalyse, BadInput) {
    TempDir dir;
    test::writeBytes(dir / "t.tt13", tipRecords({"1111111111111"}));
    expectBadInput(runCli({"analyse"}), "Aufruf");
    expectBadInput(runCli({"analyse", (dir / "t.tt13").string(), "--guarantee", "9"}), "Garantie \"9\"");
    expectBadInput(runCli({"analyse", (dir / "t.tt13").string(), "--guarantee"}), "--guarantee");
    expectBadInput(runCli({"analyse", (dir / "fehlt.tt13").string()}), "fehlt.tt13");
    test::writeBytes(dir / "kaputt.txt", {'1', '2', '3', '\n'});
    expectBadInput(runCli({"analyse", (dir / "kaputt.txt").string()}), "Zeile 1");
}

TEST(CliQcheck, FactorsAndClasses) {
    TempDir dir;
    test::writeBytes(dir / "s.sptag", matchday(true));
    test::writeBytes(dir / "t.tt13", tipRecords({"1111111111111", "2222222222222"}));
    const std::string text = "1;1;1;1;1;1;1;1;1;1;1;1;1\r\n2;2;2;2;2;2;2;2;2;2;2;2;2\r\n";
    test::writeBytes(dir / "t.csv", std::vector<std::uint8_t>(text.begin(), text.end()));
    for (const char* file : {"t.tt13", "t.csv"}) {
        const CliRun r = runCli({"qcheck", "--matchday", (dir / "s.sptag").string(), (dir / file).string()});
        ASSERT_EQ(r.code, 0) << r.err;
        const auto j = nlohmann::json::parse(r.out);
        ASSERT_EQ(j["rows"].size(), 2u);
        EXPECT_EQ(j["rows"][0]["row"], "1111111111111");
        EXPECT_DOUBLE_EQ(j["rows"][0]["factor"].get<double>(), 1594323 * std::pow(0.5, 13));
        EXPECT_DOUBLE_EQ(j["rows"][1]["factor"].get<double>(), 1594323 * std::pow(0.2, 13));
        ASSERT_EQ(j["classes"].size(), 12u);
        EXPECT_EQ(j["classes"][0]["label"], "0,00 >= < 16,22") << file;
        EXPECT_EQ(j["classes"][0]["count"], 1);
        EXPECT_EQ(j["classes"][11]["count"], 1);
        EXPECT_EQ(j["largest"], j["rows"][0]["factor"]);
    }
}

TEST(CliQcheck, BadInput) {
    TempDir dir;
    test::writeBytes(dir / "leer.sptag", matchday(false));
    test::writeBytes(dir / "s.sptag", matchday(true));
    test::writeBytes(dir / "t.tt13", tipRecords({"1111111111111"}));
    test::writeBytes(dir / "leer.tt13", {});
    expectBadInput(runCli({"qcheck", (dir / "t.tt13").string()}), "Aufruf");
    expectBadInput(runCli({"qcheck", "--matchday", (dir / "leer.sptag").string(), (dir / "t.tt13").string()}),
                   "kein Spieltag mit Prozentwerten");
    expectBadInput(runCli({"qcheck", "--matchday", (dir / "s.sptag").string(), (dir / "leer.tt13").string()}),
                   "Bitte lassen Sie Tippreihen einlesen");
    expectBadInput(
        runCli({"qcheck", "--matchday", (dir / "fehlt.sptag").string(), (dir / "t.tt13").string()}),
        "fehlt.sptag");
}
