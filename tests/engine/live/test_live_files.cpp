/*
 * Checks how the results of a live matchday reach storage. The first case turns goal texts, result
 * row and odds into a matchday record and follows the derived counts and the quote factor,
 * including input that is refused. The second writes a results file and reads it back, then locks
 * and opens games in the query state file. Both start from the same pairings fixture and depend on
 * a date, which also gives the files their names.
 */
#include <gtest/gtest.h>

#include "engine/format/matchday_file.h"
#include "engine/format/results_file.h"
#include "engine/live/live_files.h"
#include "engine/model/numbers.h"
#include "tests/engine/live/live_fixture.h"
#include "tests/engine/model/fixture.h"

using namespace velmora;

namespace {
// Sets every goal field to "0" and takes the row unchecked, so that a case can also pass in a row
// of the wrong length.
LiveResults results(const char* row) {
    LiveResults r;
    r.goalTexts.fill("0");
    r.resultRow = row;
    return r;
}
}  // namespace

TEST(LiveFiles, TheSavedRecordCarriesTheDaysResults) {
    TSpieltag loaded = test::pairingsMatchday(encodeDate(2026, 1, 3), encodeTime(15, 30));
    for (int g = 1; g <= kGames; ++g) {
        loaded.Proz[static_cast<std::size_t>(idx3(g, 1))] = 50;
        loaded.Proz[static_cast<std::size_t>(idx3(g, 2))] = 30;
        loaded.Proz[static_cast<std::size_t>(idx3(g, 3))] = 20;
        // The grades 1, 2 and 4 leave grade 3 unused, so the counts per grade must show a gap at
        // that place.
        loaded.Grad[static_cast<std::size_t>(idx3(g, 1))] = 1;
        loaded.Grad[static_cast<std::size_t>(idx3(g, 2))] = 2;
        loaded.Grad[static_cast<std::size_t>(idx3(g, 3))] = 4;
    }
    loaded.Quote = {1, 2, 3, 4};
    LiveResults r = results("1021111111110");
    // Two neighbouring fields belong to one game, home goals first. The letters E and A are stored
    // as -1, while "---" and an empty field become 0.
    r.goalTexts[0] = "2";
    r.goalTexts[1] = "1";
    r.goalTexts[2] = "E";
    r.goalTexts[3] = "A";
    r.goalTexts[4] = "---";
    r.goalTexts[5] = "";
    r.odds = std::array<double, 4>{100000, 900, 40, 6};
    const LiveRecordResult saved = liveMatchdayRecord(loaded, r);
    ASSERT_TRUE(saved.record) << saved.error;
    const TSpieltag& d = *saved.record;
    EXPECT_EQ(std::vector<int>(d.Tor.begin(), d.Tor.begin() + 6), (std::vector<int>{2, 1, -1, -1, 0, 0}));
    EXPECT_EQ(std::vector<int>(d.Erg.begin(), d.Erg.begin() + 3), (std::vector<int>{1, 0, 2}));
    // The counts follow the order 1, 0, 2: ten times sign 1, twice sign 0 and once sign 2.
    EXPECT_EQ(d.ZeichenAnz, (std::array<std::uint8_t, 3>{10, 2, 1}));
    // Each game counts under the grade of the sign that occurred, stored at grade - 1. Ten games
    // have grade 1, two have grade 2 and one has grade 4.
    EXPECT_EQ(d.GradAnz, (std::array<std::uint8_t, 4>{10, 2, 0, 1}));
    EXPECT_EQ(d.Wechsel, 4);
    EXPECT_EQ(d.Quote, (std::array<double, 4>{100000, 900, 40, 6}));
    EXPECT_EQ(d.Einsatz, loaded.Einsatz) << "no stake held: the record's stays";
    // 10 × 50 %, 2 × 30 %, 1 × 20 %, shown with two decimals.
    EXPECT_DOUBLE_EQ(d.QFaktor, roundHalfEven(1594323 * std::pow(0.5, 10) * 0.3 * 0.3 * 0.2, 2));
    EXPECT_EQ(d.Team, loaded.Team);

    loaded.Proz = {};
    // Without tendencies no factor can be worked out, and -1 marks it as absent.
    EXPECT_EQ(liveMatchdayRecord(loaded, results("1111111111111")).record->QFaktor, -1);
    LiveResults bad = results("1111111111111");
    // Index 25 is the last of the 26 goal fields, the away goals of game 13. The message must name
    // the game, not the field.
    bad.goalTexts[25] = "x";
    EXPECT_EQ(liveMatchdayRecord(loaded, bad).error, "Das Torfeld \"x\" von Spiel 13 ist keine Zahl.");
    // The row has only twelve signs, so no record is made.
    EXPECT_FALSE(liveMatchdayRecord(loaded, results("111111111111")).record);
}

TEST(LiveFiles, ResultsFileAndQueryState) {
    test::TempDir dir;
    TSpieltag day = test::pairingsMatchday(encodeDate(2026, 1, 3), encodeTime(15, 30));
    day.Tor[0] = 3;
    day.Tor[25] = -1;
    day.Erg = {1, 0, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2};
    ASSERT_TRUE(writeLiveResultsFile(dir / "spieltage" / "ergebnisse", day));
    TErgebnisRecord back;
    // Only the folder is handed to the writer. The file name is formed from the matchday's date.
    ASSERT_TRUE(readResultsFile(dir / "spieltage" / "ergebnisse" / "03.01.2026.erg", back));
    EXPECT_EQ(back.Reihe, "1021111111002");
    EXPECT_EQ(back.Tor[0], 3);
    EXPECT_EQ(back.Tor[25], -1);
    EXPECT_EQ(back.Datum, day.Datum);

    const auto state = queryStateFile(dir.path(), day.Datum);
    EXPECT_EQ(state.filename(), "03.01.2026.ini");
    ASSERT_TRUE(writeGameLocked(state, 3, true));
    ASSERT_TRUE(writeGameLocked(state, 13, true));
    // Opening game 3 must not touch the entry of game 13 written before it. After this only game
    // 13, at index 12, is still locked.
    ASSERT_TRUE(writeGameLocked(state, 3, false));
    LockedGames expected{};
    expected[12] = true;
    EXPECT_EQ(readLockedGames(state), expected);
    const std::string text = test::readText(state);
    EXPECT_NE(text.find("[Abgefragt]"), std::string::npos) << text;
    EXPECT_NE(text.find("13=1"), std::string::npos) << text;
    ASSERT_TRUE(writeAllGamesOpen(state));
    EXPECT_EQ(readLockedGames(state), LockedGames{});
    // A state file that does not exist reads as all games open, not as an error.
    EXPECT_EQ(readLockedGames(dir / "fehlt.ini"), LockedGames{});
}
