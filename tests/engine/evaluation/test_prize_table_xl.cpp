#include <gtest/gtest.h>

#include <random>

#include "engine/construction/pool.h"
#include "engine/construction/systems_expand.h"
#include "engine/evaluation/prize_table_xl.h"
#include "tests/support/random_tip.h"

using namespace velmora;

namespace {

TErg row(std::string_view text) {
    return *textToErg(text);
}

// The counts of a line's shown levels 13 … L; the rest must be 0.
std::vector<std::uint32_t> shown(const PrizeTableXl& xl, const XlLine& line) {
    const auto levels = static_cast<std::size_t>(xl.levels());
    for (std::size_t t = levels; t < line.counts.size(); ++t) EXPECT_EQ(line.counts[t], 0u);
    return {line.counts.begin(), line.counts.begin() + static_cast<std::ptrdiff_t>(levels)};
}

void expectSame(const PrizeTableXl& engine, const PrizeTableXl& loop, const std::string& what) {
    ASSERT_FALSE(engine.stopped) << what;
    EXPECT_EQ(engine.lowest, loop.lowest) << what;
    EXPECT_EQ(engine.results, loop.results) << what;
    EXPECT_EQ(engine.guarantee, loop.guarantee) << what;
    ASSERT_EQ(engine.table.size(), loop.table.size()) << what;
    for (std::size_t i = 0; i < engine.table.size(); ++i) {
        EXPECT_EQ(shown(engine, engine.table[i]), shown(loop, loop.table[i])) << what << " line " << i;
        EXPECT_EQ(engine.table[i].results, loop.table[i].results) << what << " line " << i;
    }
}

class StopAt : public Progress {
  public:
    explicit StopAt(int asks) : left_(asks) {}
    bool stopRequested() override { return --left_ < 0; }

  private:
    int left_;
};

}  // namespace

TEST(PrizeTableXl, EngineAndLoopAgreeOnRandomTips) {
    std::mt19937 gen(4404);
    struct Case {
        int bankers, twoWays;
        std::size_t rows;
    };
    // 16-bit counts below 65,536 rows, 32-bit from there (the big tips repeat rows). At low L the
    // tips of 2/3 and 6/1 have more distinct distributions than a sixteenth of their results, which
    // takes the table from sorting instead of hashing.
    const Case cases[] = {{5, 3, 50},  {4, 0, 200},   {7, 6, 3},     {0, 8, 40},    {9, 1, 1},
                          {2, 3, 300}, {8, 2, 70000}, {6, 1, 66000}, {10, 3, 65535}};
    for (const Case& c : cases)
        for (int lowest = 7; lowest <= 12; ++lowest) {
            const auto tip = test_support::randomTip(
                gen, test_support::randomStructure(gen, c.bankers, c.twoWays), c.rows);
            const std::string what = std::to_string(c.bankers) + "/" + std::to_string(c.twoWays) + ", " +
                                     std::to_string(c.rows) + " rows, L = " + std::to_string(lowest);
            expectSame(buildPrizeTableXl(tip, lowest), buildPrizeTableXlByLoop(tip, lowest), what);
        }
}

TEST(PrizeTableXl, FullSystemOfThreeThreeWays) {
    const TPufM tip = fullSystem(structureOf(*parseOutcomeGroups("1,1,1,1,1,102,1,102,1,1,102,1,1")));
    ASSERT_EQ(tip.size(), 27u);
    const PrizeTableXl xl = buildPrizeTableXl(tip, 12);
    EXPECT_EQ(xl.results, 27u);
    EXPECT_EQ(xl.guarantee[13], 27u);
    EXPECT_EQ(shareText(xl.guarantee[13], xl.results), "100,00");
    ASSERT_EQ(xl.table.size(), 1u);
    EXPECT_EQ(shown(xl, xl.table[0]), (std::vector<std::uint32_t>{1, 6}));  // 6 rows one game away
    EXPECT_EQ(xl.table[0].results, 27u);
    const PrizeTableXl ten = buildPrizeTableXl(tip, 10);
    EXPECT_EQ(shown(ten, ten.table[0]), (std::vector<std::uint32_t>{1, 6, 12, 8}));
}

TEST(PrizeTableXl, LinesAreKeyedOnTheExactCounts) {
    // One row A and 100 copies of B, three games apart. The result A gives one row with 13 hits,
    // the results two games from A a hundred rows with 12: weighted as 10^17 and 10^15 per row
    // they would share a line. Rows with 11 hits and fewer (below L) do not split a line.
    std::vector<TErg> tip{row("1111111111111")};
    tip.insert(tip.end(), 100, row("2221111111111"));
    const PrizeTableXl xl = buildPrizeTableXl(tip, 12);
    EXPECT_EQ(xl.results, 8u);
    ASSERT_EQ(xl.table.size(), 4u);
    const std::vector<std::pair<std::vector<std::uint32_t>, std::uint64_t>> expected{
        {{100, 0}, 1}, {{1, 0}, 1}, {{0, 100}, 3}, {{0, 1}, 3}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shown(xl, xl.table[i]), expected[i].first) << i;
        EXPECT_EQ(xl.table[i].results, expected[i].second) << i;
    }
    EXPECT_EQ(xl.guarantee, (HitCounts{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 2}));
}

TEST(PrizeTableXl, SharesByTheirSize) {
    EXPECT_EQ(shareText(1, 3), "33,33");
    EXPECT_EQ(shareText(11, 200), "5,500");
    EXPECT_EQ(shareText(1, 200), "0,5000");
    EXPECT_EQ(shareText(1, 1594323), "0,000063");
    EXPECT_EQ(shareText(0, 10), "0,000000");
}

TEST(PrizeTableXl, EmptyTipAndStop) {
    const PrizeTableXl empty = buildPrizeTableXl({}, 12);
    EXPECT_EQ(empty.results, 0u);
    EXPECT_TRUE(empty.table.empty());
    std::mt19937 gen(4405);
    const auto tip = test_support::randomTip(gen, test_support::randomStructure(gen, 2, 2), 100);
    for (const int asks : {0, 3, 20}) {
        StopAt stop(asks);
        EXPECT_TRUE(buildPrizeTableXl(tip, 7, &stop).stopped) << asks;
    }
    StopAt stopLoop(10);
    EXPECT_TRUE(buildPrizeTableXlByLoop(tip, 7, &stopLoop).stopped);
}
