#include <gtest/gtest.h>

#include <limits>

#include "engine/format/matchday_file.h"
#include "engine/model/matchday_rules.h"
#include "engine/model/numbers.h"
#include "tests/engine/model/fixture.h"

using namespace velmora;

namespace {
const TDate kSaturday = encodeDate(2026, 1, 3);

MatchdayFields filledFields() {
    MatchdayFields f;
    f.datum = kSaturday;
    for (int g = 1; g <= kGames; ++g) {
        auto& game = f.games[g - 1];
        game.team1 = "Heim " + std::to_string(g);
        game.team2 = "Gast " + std::to_string(g);
        game.league = 2;
        game.percent = {"45,50", "30,00", "24,50"};
        game.grade = {"A", "B", "C"};
        game.rank = {std::to_string(g), std::to_string(13 + g), std::to_string(26 + g)};
        game.goals1 = "2";
        game.goals2 = "1";
        game.result = "1";
    }
    return f;
}
}  // namespace

TEST(MatchdayRules, KickOffFromWeekdayAndTime) {
    const TDate t = encodeTime(20, 30);
    struct Case {
        const char* weekday;
        bool fridayBefore;
        int days;
    };
    for (const Case c :
         {Case{"Sa", false, 0}, Case{"So", false, 1}, Case{"Mo", false, 2}, Case{"Di", false, 3},
          Case{"Mi", false, 4}, Case{"Do", false, 5}, Case{"Fr", false, 6}, Case{"Fr", true, -1},
          Case{"So", true, 1}, Case{"", false, 0}, Case{"xy", false, 0}})
        EXPECT_DOUBLE_EQ(kickOff(kSaturday, c.weekday, t, c.fridayBefore, false), kSaturday + c.days + t)
            << c.weekday;
    EXPECT_EQ(kickOff(kSaturday, "Fr", t, true, true), 0);
    EXPECT_EQ(kickOffText(kSaturday - 1 + t), (KickOffText{"Fr", "20:30"}));
    EXPECT_EQ(kickOffText(-1), (KickOffText{"", "Los"}));
}

TEST(MatchdayRules, TimesAndLastSaturday) {
    for (const char* good : {"15:30", "9:05", " 15:30 ", "23:59:59", "0:00"})
        EXPECT_TRUE(isTimeText(good)) << good;
    for (const char* bad : {"", "15", "24:00", "15:60", "15.30", "ab:cd", "15:3x", "-1:30"})
        EXPECT_FALSE(isTimeText(bad)) << bad;
    EXPECT_DOUBLE_EQ(*parseTimeOfDay("15:30"), 15.5 / 24);

    struct Case {
        TDate day;
        TDate saturday;
    };
    for (const Case c : {Case{kSaturday, kSaturday}, Case{kSaturday + 0.75, kSaturday},
                         Case{kSaturday + 1, kSaturday}, Case{kSaturday + 6.9, kSaturday},
                         Case{kSaturday - 1, kSaturday - 7}, Case{kSaturday + 7, kSaturday + 7}})
        EXPECT_EQ(lastSaturday(c.day), c.saturday) << c.day;
}

TEST(Dates, FileDatesRunFrom1900To2200AndEveryValueConverts) {
    EXPECT_TRUE(isDateInRange(encodeDate(1900, 1, 1)));
    EXPECT_TRUE(isDateInRange(encodeDate(2200, 12, 31) + 0.99));
    EXPECT_FALSE(isDateInRange(encodeDate(1899, 12, 31) + 0.99));
    EXPECT_FALSE(isDateInRange(encodeDate(2201, 1, 1)));
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    for (const double bad : {nan, inf, -inf, 1e300, -1e300}) {
        EXPECT_FALSE(isDateInRange(bad));
        // No conversion of such a value is left undefined: they all give day 0.
        EXPECT_EQ(formatDate(bad), "30.12.1899") << bad;
        EXPECT_EQ(kickOffText(bad), bad < 0 ? (KickOffText{"", "Los"}) : (KickOffText{"Sa", "00:00"})) << bad;
    }
}

TEST(MatchdayRules, FinalFlagsFollowTheKickOff) {
    const TDate kick = kSaturday + encodeTime(15, 30);
    struct Case {
        TDate now;
        std::uint8_t fixBefore;
        std::uint8_t afterRead;   // set 100 minutes after the kick-off
        std::uint8_t beforeSave;  // cleared while the kick-off is more than 1.5 hours away
    };
    for (const Case c : {Case{kick + encodeTime(1, 41), 0, 1, 0}, Case{kick + encodeTime(1, 39), 0, 0, 0},
                         Case{kick - encodeTime(1, 29), 1, 1, 1}, Case{kick - encodeTime(1, 31), 1, 1, 0}}) {
        TSpieltag r;
        r.Anstoss.fill(kick);
        r.Fix.fill(c.fixBefore);
        TSpieltag read = r;
        setFixAfterKickOff(read, c.now);
        EXPECT_EQ(read.Fix[0], c.afterRead) << c.now - kick;
        clearFixBeforeKickOff(r, c.now);
        EXPECT_EQ(r.Fix[0], c.beforeSave) << c.now - kick;
    }
}

TEST(MatchdayRules, ResultFromGoalsAndPayouts) {
    EXPECT_EQ(resultOfGoals("2", "2"), '0');
    EXPECT_EQ(resultOfGoals("2", "3"), '2');
    EXPECT_EQ(resultOfGoals("3", "0"), '1');
    EXPECT_EQ(resultOfGoals("E", "E"), '0');
    EXPECT_EQ(resultOfGoals("E", "1"), '2');

    EXPECT_EQ(payoutsFromCells({"1.234,50", "", "x", "12,5"}), (std::array<double, 4>{1234.5, -1, -1, 12.5}));
    EXPECT_EQ(payoutsFromCells({"1.234,50", "99", "12", ""}), (std::array<double, 4>{0, 0, 0, 0}));

    TSpieltag r;
    EXPECT_FALSE(payoutTexts(r));
    r.Quote = {0, 98765.4, 1234.5, 45.1};
    EXPECT_EQ(payoutTexts(r), (std::array<std::string, 4>{"unbesetzt", "98.765,40", "1.234,50", "45,10"}));
    EXPECT_FALSE(stakeTexts(0));
    EXPECT_EQ(stakeTexts(1234567.5)->stake, "1.234.567,50 ");
    EXPECT_EQ(stakeTexts(1234567.5)->rows, "2.469.135 ");
    EXPECT_FALSE(payoutsShown(kSaturday, kSaturday + 0.99));
    EXPECT_TRUE(payoutsShown(kSaturday, kSaturday + 1));
}

TEST(MatchdayRules, RecordBuiltFromTheEditorFields) {
    MatchdayFields f = filledFields();
    f.fridayBefore = true;
    f.games[0].weekday = "Fr";
    f.games[0].time = "20:30";
    f.games[1].substitute = true;  // substitute result drawn as `2`
    f.games[1].goals1 = f.games[1].goals2 = "E";
    f.games[1].time = "kaputt";
    f.games[1].result = "2";
    f.games[2].goals1 = "";
    f.games[2].goals2 = "---";
    f.games[2].result = "";
    f.games[3].grade = {"", "x", "D"};
    f.games[3].rank = {"", "", ""};
    f.payouts = {"", "98.765,40", "1.234,50", "45,10"};
    f.stake = "1.234.567,50 ";
    f.quoteFactor = "1.234,5678";
    f.signChanges = "6";
    f.gradeCounts = {"5", "4", "", "1"};
    f.signCounts = {"6", "4", "3"};

    TSpieltag previous;
    previous.Folge.fill(2);
    previous.RangSpiel.fill(9);
    previous.Fix.fill(1);
    const TDate now = kSaturday + 3;
    const MatchdayBuildResult built = buildMatchdayRecord(f, previous, now);
    ASSERT_TRUE(built.record) << built.error;
    const TSpieltag& r = *built.record;

    EXPECT_EQ(r.Datum, kSaturday);
    EXPECT_DOUBLE_EQ(r.Anstoss[0], kSaturday - 1 + encodeTime(20, 30));  // Friday before
    EXPECT_EQ(r.Anstoss[1], 0);
    EXPECT_EQ(r.Tor[2], -1);
    EXPECT_EQ(r.Tor[3], -1);
    EXPECT_EQ(r.Ers[1], 1);
    EXPECT_EQ(r.Erg[1], 2);
    EXPECT_EQ(r.Tor[4], 0);
    EXPECT_EQ(r.Tor[5], 0);
    EXPECT_EQ(r.Erg[2], 0);
    EXPECT_DOUBLE_EQ(r.Anstoss[12], kSaturday + encodeTime(15, 30));
    EXPECT_EQ(r.Proz[0], 45.5);
    EXPECT_EQ(r.Grad[idx3(4, 1)], 0);
    EXPECT_EQ(r.Grad[idx3(4, 2)], 0);
    EXPECT_EQ(r.Grad[idx3(4, 3)], 4);
    EXPECT_EQ(r.Rang[idx3(4, 1)], 0);
    EXPECT_EQ(r.Rang[idx3(13, 3)], 39);
    EXPECT_EQ(r.Liga[5], 2);
    EXPECT_EQ(r.Folge, previous.Folge);
    EXPECT_EQ(r.RangSpiel, previous.RangSpiel);
    EXPECT_EQ(r.Fix, previous.Fix);
    EXPECT_EQ(r.Quote, (std::array<double, 4>{-1, 98765.4, 1234.5, 45.1}));
    EXPECT_EQ(r.Einsatz, 1234567.5);
    EXPECT_DOUBLE_EQ(r.QFaktor, 1234.5678);
    EXPECT_EQ(r.Wechsel, 6);
    EXPECT_EQ(r.GradAnz, (std::array<std::uint8_t, 4>{5, 4, 255, 1}));
    EXPECT_EQ(r.ZeichenAnz, (std::array<std::uint8_t, 3>{6, 4, 3}));

    // Shown again after writing and reading, the substitute game's goals read "E".
    TSpieltag back;
    test::TempDir dir;
    ASSERT_TRUE(writeMatchdayFile(dir / "m.sptag", r));
    ASSERT_TRUE(readMatchdayFile(dir / "m.sptag", back));
    EXPECT_EQ(goalsText(back.Tor[idx2(2, 1)]), "E");
    EXPECT_EQ(goalsText(back.Tor[idx2(2, 2)]), "E");
}

TEST(MatchdayRules, UnknownValuesAndFixClearedBeforeTheKickOff) {
    MatchdayFields f = filledFields();
    TSpieltag previous;
    previous.Fix.fill(1);
    const MatchdayBuildResult built =
        buildMatchdayRecord(f, previous, kSaturday);  // games start in 15.5 hours
    ASSERT_TRUE(built.record);
    EXPECT_EQ(built.record->Quote, (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_EQ(built.record->Einsatz, 0);
    EXPECT_EQ(built.record->QFaktor, -1);
    EXPECT_EQ(built.record->Wechsel, 255);
    EXPECT_EQ(built.record->GradAnz, (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
    EXPECT_EQ(built.record->ZeichenAnz, (std::array<std::uint8_t, 3>{255, 255, 255}));
    EXPECT_EQ(built.record->Fix, (std::array<std::uint8_t, 13>{}));
}

TEST(MatchdayRules, UnreadableFieldsStopTheBuild) {
    MatchdayFields f = filledFields();
    f.games[4].time = "15.30";
    MatchdayBuildResult r = buildMatchdayRecord(f, {}, kSaturday);
    EXPECT_FALSE(r.record);
    EXPECT_EQ(
        r.error,
        "Für die Anstoß-Zeit bei Spiel 5 wurde kein lesbares Format, wie z. B. \"15:30\", angegeben.\r\r"
        "Ich breche erst einmal ab.");
    f = filledFields();
    f.games[6].goals2 = "zwei";
    r = buildMatchdayRecord(f, {}, kSaturday);
    EXPECT_FALSE(r.record);
    EXPECT_NE(r.error.find("Spiel 7"), std::string::npos);
    f = filledFields();
    f.games[8].result = "5";
    r = buildMatchdayRecord(f, {}, kSaturday);
    EXPECT_FALSE(r.record);
    EXPECT_NE(r.error.find("Spiel 9"), std::string::npos);
}
