/*
 * Checks how sample matchdays are built from season tables in CSV form. readSourceGames turns one
 * table into games or an error, sampleMatchdays joins the games of two leagues into matchdays, and
 * buildSamples does the whole way from the source folder to the written files. The first test
 * builds everything anew and compares it with the committed samples, so a change to the output
 * format or to the calculation requires regenerating them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/format/matchday_file.h"
#include "engine/matchday/sample_season.h"
#include "engine/model/coding.h"
#include "tests/support/temp_dir.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// The source folder comes from a macro set by the build, so the tests do not depend on the
// directory they are started in.
const fs::path kSamples = fs::path(VELMORA_SOURCE_DIR) / "data" / "samples";

// Every file below `root` except the source season and the README, by relative path.
std::map<std::string, std::string> filesBelow(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        // The generic form uses forward slashes on every platform, so the "source/" prefix and the
        // map keys match on Windows too.
        const std::string relative = fs::relative(entry.path(), root).generic_string();
        if (relative.starts_with("source/") || relative == "README.md") continue;
        // Binary mode prevents line ends from being translated, which would falsify a comparison
        // by bytes.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[relative] = bytes.str();
    }
    return files;
}

constexpr const char* kHeader =
    "Div,Date,Time,HomeTeam,AwayTeam,FTHG,FTAG,FTR,B365H,B365D,B365A,AvgH,AvgD,AvgA\r\n";

}  // namespace

TEST(SampleSeason, TheCommittedSamplesRegenerateByteForByte) {
    test_support::TempDir out;
    const IoResult r = buildSamples(kSamples / "source", out.path());
    ASSERT_TRUE(r) << r.error;
    const auto built = filesBelow(out.path());
    const auto committed = filesBelow(kSamples);
    // The loop below looks up each built file among the committed ones; the equal count catches
    // the reverse, a committed file that is no longer built.
    EXPECT_EQ(built.size(), committed.size());
    for (const auto& [name, bytes] : built) {
        const auto other = committed.find(name);
        ASSERT_NE(other, committed.end()) << name << " is not committed";
        EXPECT_TRUE(other->second == bytes) << name << " differs";
    }
    int matchdays = 0;
    for (const auto& [name, bytes] : built) matchdays += name.ends_with(".sptag");
    EXPECT_EQ(matchdays, 32);
}

// The expected 60.43 can be worked out from the reciprocals of the three odds, scaled to 100: they
// give 18.50, 21.07 and 60.42, which is 0.01 short. 60.43 is what remains of 100 after the first
// two.
TEST(SampleSeason, AMatchdayHoldsTheRoundInKickOffOrderInGermanTime) {
    TSpieltag day;
    ASSERT_TRUE(readMatchdayFile(kSamples / "Spieltage" / "24082024.sptag", day));
    EXPECT_EQ(formatDate(day.Datum), "24.08.2024");
    // The Friday opener, 19:30 in the source's UK time.
    EXPECT_EQ(day.Team[idx2(1, 1)], "Borussia Mönchengladbach");
    EXPECT_EQ(day.Team[idx2(1, 2)], "Bayer Leverkusen");
    EXPECT_EQ(formatDateTime(day.Anstoss[0]), "23.08.2024 20:30:00");
    EXPECT_EQ(day.Erg[0], 2);
    // Games 1 to 9 belong to league 0 and games 10 to 13 to league 1. Each league is sorted by
    // itself, so game 10 may kick off before game 9 and is left out of the comparison.
    for (int g = 2; g <= kGames; ++g) {
        EXPECT_EQ(day.Liga[static_cast<std::size_t>(g - 1)], g <= 9 ? 0 : 1) << g;
        if (g != 10) {
            EXPECT_LE(day.Anstoss[static_cast<std::size_t>(g - 2)],
                      day.Anstoss[static_cast<std::size_t>(g - 1)])
                << g;
        }
    }
    // Tendencies from the market average 5.16 / 4.53 / 1.58.
    EXPECT_DOUBLE_EQ(day.Proz[idx3(1, 3)], 60.43);
    EXPECT_GT(day.Quote[3], 0);
}

TEST(SampleSeason, ASourceLineThatCannotBeReadIsRefusedWithItsNumber) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string good =
        "D1,23/08/2024,19:30,M'gladbach,Leverkusen,2,3,A,5.25,4.5,1.55,5.16,4.53,1.58\r\n";
    const Case cases[] = {
        {std::string(kHeader) + good, ""},
        {std::string(kHeader) + good + "D1,31/02/2024,19:30,A,B,1,1,D,2,3,4,2,3,4\r\n",
         "Zeile 3 der Datei D1.csv kann ich nicht lesen."},
        {std::string(kHeader) + "D1,23/08/2024,19:30,A,B,2,1,A,2,3,4,2,3,4\r\n",
         "Zeile 2 der Datei D1.csv kann ich nicht lesen."},  // the result letter contradicts the goals
        {std::string(kHeader) + "D1,23/08/2024,19:30,A,B,2,1,H,2,3,4,2,3,0.9\r\n",
         "Zeile 2 der Datei D1.csv kann ich nicht lesen."},
        {std::string(kHeader) + "D1,23/08/2024,19:30,A,B,2,1,H\r\n",
         "Zeile 2 der Datei D1.csv kann ich nicht lesen."},
        {"Div,Date\r\n" + good, "Die Datei D1.csv hat nicht die erwarteten Spalten (Zeile 1)."},
    };
    for (const Case& c : cases) {
        const SourceReadResult r = readSourceGames(c.text, "D1.csv");
        EXPECT_EQ(r.error, c.error);
        // One bad line discards the whole table: in the second case the good game before it is not
        // returned either.
        EXPECT_EQ(r.games.size(), c.error.empty() ? 1u : 0u);
    }
}

TEST(SampleSeason, AnUnknownTeamStopsTheBuild) {
    const std::string line = "D1,24/08/2024,14:30,Nowhere,Leverkusen,2,3,A,5.25,4.5,1.55,5.16,4.53,1.58\r\n";
    std::string first = kHeader, second = kHeader;
    // Nine games and four games make a full matchday of 13, so the unknown name is the reason for
    // stopping and not an incomplete round.
    for (int i = 0; i < 9; ++i) first += line;
    for (int i = 0; i < 4; ++i) second += "D2,24/08/2024,12:00,Hannover,Hamburg,1,1,D,2,3,4,2,3,4\r\n";
    const SampleMatchdays r =
        sampleMatchdays(readSourceGames(first, "D1.csv").games, readSourceGames(second, "D2.csv").games);
    EXPECT_EQ(r.error, "Den Verein \"Nowhere\" kenne ich nicht: er fehlt in der Namenstabelle.");
    EXPECT_TRUE(r.matchdays.empty());
}
