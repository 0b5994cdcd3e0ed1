/*
 * Follows matchday files from a folder to the finished statistics tables. collectMatchdays reads
 * the files, drops those that are too recent and thins the rest to a weekly grid; selectMatchdays
 * then picks indexes from that grid, and evaluateStatistics counts only the picked days. The tests
 * check each stage with small folders or one or two matchdays whose counts can be worked out by
 * hand. Dates are day numbers whose fraction is the time of day.
 */
#include <gtest/gtest.h>

#include "engine/evaluation/statistics.h"
#include "engine/model/dates.h"
#include "tests/support/statistics_folder.h"

using namespace velmora;
using namespace velmora::test_support;

namespace {

const TDate kNow = kMarch25 + 0.5;  // 25.03.2021 12:00

std::vector<std::string> dates(const std::vector<TSpStat>& grid) {
    std::vector<std::string> out;
    for (const TSpStat& s : grid) out.push_back(formatDate(s.datum));
    return out;
}

// Builds a matchday by writing a real file and reading it back, so its fields are filled by the
// same code as in use. The date argument replaces the one in d, which is why callers can pass 0
// there.
TSpStat day(TDate date, StatisticsDay d = {}) {
    d.date = date;
    const std::vector<std::uint8_t> bytes = statisticsMatchday(d);
    TempDir dir;
    test::writeBytes(dir / "x.sptag", bytes);
    // Reading ten days later satisfies the age rule. As the only file it also starts the grid, so
    // any weekday works.
    CollectedMatchdays c = collectMatchdays(dir.path(), date + 10);
    EXPECT_TRUE(c.result) << c.result.error;
    return c.matchdays.at(0);
}

}  // namespace

TEST(StatisticsCollect, MarchFolderKeepsTheSaturdaysInDateOrderAndDropsTheMidweekAndTodaysFile) {
    TempDir dir;
    writeMarchFolder(dir.path());
    test::writeBytes(dir / "notiz.txt", std::vector<std::uint8_t>(1648, 0));   // not a matchday name
    test::writeBytes(dir / "kurz.sptag", std::vector<std::uint8_t>(1647, 0));  // not one record
    const CollectedMatchdays c = collectMatchdays(dir.path(), kNow);
    ASSERT_TRUE(c.result) << c.result.error;
    EXPECT_EQ(c.files, 5u);
    // The counts narrow step by step: 5 readable files, 4 old enough, and 3 left in the grid once
    // the midweek day is dropped. So kept is counted before the grid is applied.
    EXPECT_EQ(c.kept, 4u);  // 25 March lies less than a day back
    EXPECT_EQ(dates(c.matchdays), (std::vector<std::string>{"06.03.2021", "13.03.2021", "20.03.2021"}));
    EXPECT_EQ(c.matchdays[1].fn.filename(), "13032021.SPTAG");
}

TEST(StatisticsCollect, DateRuleKeepsTheTimeOfDay) {
    // A matchday is kept once more than a whole day has passed since its date.
    for (const auto& [now, kept] : {std::pair{kMarch6 + 1.0, 0u}, std::pair{kMarch6 + 1.01, 1u}}) {
        TempDir dir;
        writeStatisticsDay(dir / "a.sptag", {kMarch6});
        writeStatisticsDay(dir / "ohne.sptag", {0});  // no date: never kept
        // At exactly 1.0 the matchday is still refused, at 1.01 it is accepted. The file without a
        // date would raise the count to 2 if it passed.
        EXPECT_EQ(collectMatchdays(dir.path(), now).kept, kept) << now;
    }
}

TEST(StatisticsCollect, GridStartsAtTheFirstSaturdayNotAtAnEarlierMidweekFile) {
    TempDir dir;
    // This is the earliest file, yet it neither starts the grid nor appears in it, because 6 March
    // is a Saturday.
    writeStatisticsDay(dir / "a.sptag", {kMarch6 - 3});  // Wednesday 3 March
    writeStatisticsDay(dir / "b.sptag", {kMarch6});
    writeStatisticsDay(dir / "c.sptag", {kMarch13});
    EXPECT_EQ(dates(collectMatchdays(dir.path(), kNow).matchdays),
              (std::vector<std::string>{"06.03.2021", "13.03.2021"}));
    // Without any Saturday the grid starts at the earliest date.
    TempDir midweek;
    writeStatisticsDay(midweek / "a.sptag", {kMarch6 - 3});
    writeStatisticsDay(midweek / "b.sptag", {kMarch6 + 5});  // Thursday: off the grid
    // 17 March is 14 days after 3 March and so on the grid, while 11 March is 8 days after it. The
    // empty week of 10 March leaves no entry.
    writeStatisticsDay(midweek / "c.sptag", {kMarch13 + 4});
    EXPECT_EQ(dates(collectMatchdays(midweek.path(), kNow).matchdays),
              (std::vector<std::string>{"03.03.2021", "17.03.2021"}));
}

TEST(StatisticsCollect, OfTwoFilesOfOneDayTheFirstInFinderOrderWinsAndTheTimeOfDayDoesNotMatter) {
    TempDir dir;
    // Stands at 18:00, later than the other file at midnight, so ordering by time instead of by
    // name would choose the wrong one.
    writeStatisticsDay(dir / "a.sptag", {kMarch6 + 0.75, "2222222222222"});
    writeStatisticsDay(dir / "b.sptag", {kMarch6});
    const CollectedMatchdays c = collectMatchdays(dir.path(), kNow);
    ASSERT_EQ(c.matchdays.size(), 1u);
    EXPECT_EQ(c.matchdays[0].fn.filename(), "a.sptag");
}

TEST(StatisticsSelect, DateRangeAndQuoteFactorChoices) {
    const std::vector<TSpStat> grid{
        day(kMarch6, {0, "1111100002222", true, -1, 3}),     // jackpot, factor 3
        day(kMarch13, {0, "1111100002222", true, 500, 7}),   // factor 7
        day(kMarch20, {0, "1111100002222", true, 800, -1}),  // no factor
    };
    // Expected values are positions in the grid, not dates. Date range and factor filter each have
    // their own switch and both must hold when both are on: the jackpot day is index 0, so the
    // range 1 to 2 combined with the jackpot choice finds nothing.
    struct Case {
        StatisticsSelection sel;
        std::vector<std::size_t> expected;
    };
    const std::vector<Case> cases{
        {{false, 0, 0, false, QuoteFactorChoice::Jackpot, 5}, {0, 1, 2}},
        {{true, 1, 2, false, QuoteFactorChoice::Jackpot, 5}, {1, 2}},
        {{true, 2, 1, false, QuoteFactorChoice::Jackpot, 5}, {}},  // "bis" before "von"
        {{false, 0, 0, true, QuoteFactorChoice::Jackpot, 5}, {0}},
        {{true, 1, 2, true, QuoteFactorChoice::Jackpot, 5}, {}},
        {{false, 0, 0, true, QuoteFactorChoice::Below, 5}, {0}},  // unknown −1 is not below
        {{false, 0, 0, true, QuoteFactorChoice::Above, 5}, {1}},
        {{false, 0, 0, true, QuoteFactorChoice::Above, 0}, {0, 1}},
        {{true, 0, 1, true, QuoteFactorChoice::Below, 300}, {0, 1}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(selectMatchdays(grid, cases[i].sel), cases[i].expected) << "case " << i;
}

TEST(StatisticsTables, CountsOfGradesSignsChangesAndRanks) {
    const std::vector<TSpStat> grid{day(kMarch6), day(kMarch13, {0, "1111111111111", false})};
    const StatisticsTables t = evaluateStatistics(grid, {0, 1});
    // The second matchday carries no data. It raises these three counters and adds nothing to the
    // tables, as the total of 4 further down confirms.
    EXPECT_EQ(t.withoutDataG1, 1);
    EXPECT_EQ(t.withoutDataG2, 1);
    EXPECT_EQ(t.withoutDataG3, 1);
    // Stored grades 5, 4, 4, 0; signs 5, 4, 4; two changes.
    EXPECT_EQ(t.G1[0][5], 1);
    EXPECT_EQ(t.G1[1][4], 1);
    EXPECT_EQ(t.G1[3][0], 1);
    EXPECT_EQ(t.G3[0][5], 1);
    EXPECT_EQ(t.G3[2][4], 1);
    // Column 1 stands for two changes.
    EXPECT_EQ(t.G2[1], 1);
    int total = 0;
    for (const auto& row : t.G1)
        for (int v : row) total += v;
    EXPECT_EQ(total, 4);  // one matchday, one count per grade

    // Hits at A ranks 1..5, B ranks 19..22, C ranks 36..39: for each class and k the row that
    // holds the matchday.
    struct Case {
        int cls, k, upperHits, lowerHits;  // lowerHits −1: k beyond the lower table
    };
    // Each class covers 13 ranks: 1 to 13, 14 to 26 and 27 to 39. The upper table looks at the
    // first k ranks of a class, the lower one at the last k. For class 1 and k = 6 that is 14 to
    // 19 with one hit (19) and 21 to 26 with two (21 and 22).
    const std::vector<Case> cases{
        {0, 3, 3, 0}, {0, 5, 5, 0},   {0, 9, 5, 1},   {0, 13, 5, -1}, {1, 3, 0, 0},
        {1, 5, 0, 1}, {1, 6, 1, 2},   {1, 8, 3, 4},   {1, 13, 4, -1}, {2, 3, 0, 3},
        {2, 9, 0, 4}, {2, 10, 1, -1}, {2, 13, 4, -1},
    };
    for (const Case& c : cases) {
        const auto& upper = t.upper[static_cast<std::size_t>(c.cls)];
        for (int row = 0; row <= 13; ++row) {
            const RankCell cell = upper[static_cast<std::size_t>(row)][static_cast<std::size_t>(c.k - 3)];
            // Fewer than row ranks cannot hold row hits, so such a cell is empty rather than 0.
            // Columns start at k = 3, hence the offset.
            if (row > c.k)
                EXPECT_FALSE(cell) << "upper class " << c.cls << " k " << c.k << " row " << row;
            else
                EXPECT_EQ(cell, row == c.upperHits ? 1 : 0)
                    << "upper class " << c.cls << " k " << c.k << " row " << row;
        }
        // The lower table ends at k = 9, so a larger k would index past its columns.
        if (c.lowerHits < 0) continue;
        const auto& lower = t.lower[static_cast<std::size_t>(c.cls)];
        for (int row = 0; row <= 9; ++row) {
            const RankCell cell = lower[static_cast<std::size_t>(row)][static_cast<std::size_t>(c.k - 3)];
            if (row > c.k)
                EXPECT_FALSE(cell);
            else
                EXPECT_EQ(cell, row == c.lowerHits ? 1 : 0)
                    << "lower class " << c.cls << " k " << c.k << " row " << row;
        }
    }
}

TEST(StatisticsTables, ValuesOutsideTheColumnsCountNowhere) {
    TSpStat s = day(kMarch6);
    s.tzWechsel = 0;  // G2 has no column 0
    // Columns end at 13 hits, so 14 must be dropped, neither clamped to the last column nor
    // written past it. The zeros behind it are valid and land in column 0.
    s.tendAnzahl = {14, 0, 0, 0};
    StatisticsTables t = evaluateStatistics({s}, {0});
    for (int v : t.G2) EXPECT_EQ(v, 0);
    for (int v : t.G1[0]) EXPECT_EQ(v, 0);
    EXPECT_EQ(t.G1[1][0], 1);
    // A value that fits no column is not the same as missing data, so this counter stays at 0.
    EXPECT_EQ(t.withoutDataG2, 0);
}
