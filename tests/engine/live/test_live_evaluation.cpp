/*
 * Checks the evaluation of betting rows against a result row of 13 games, of which some are locked
 * and the rest still open. Most cases build an input from a result, locks, odds or tendencies, run
 * evaluateLive over one or more tabs, and compare the per-tab figures and the totals with numbers
 * worked out by hand. The last case does without hand-made numbers: it compares evaluateLive,
 * checkRows and rowChances with a second evaluation that goes through the rows as text.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/live/live_evaluation.h"
#include "engine/live/live_game.h"
#include "tests/support/random_tip.h"

using namespace velmora;

namespace {
// The result of textToErg is dereferenced without a test, so the text must be a valid row of 13
// signs.
TErg row(const char* text) {
    return *textToErg(text);
}

// Locks games 1 to n, stored at indices 0 to n - 1. n must not exceed the number of games, as the
// index is not checked.
LockedGames lockedFirst(int n) {
    LockedGames locked{};
    for (int g = 0; g < n; ++g) locked[static_cast<std::size_t>(g)] = true;
    return locked;
}

// Tendencies 50/30/20 in every game.
Tendencies even() {
    // Position 1 of a game holds the tendency of sign 1, position 2 that of sign 0 and position 3
    // that of sign 2. The order is therefore 1, 0, 2 and not numeric.
    Tendencies t{};
    for (int g = 1; g <= kGames; ++g) {
        t[static_cast<std::size_t>(idx3(g, 1))] = 50;
        t[static_cast<std::size_t>(idx3(g, 2))] = 30;
        t[static_cast<std::size_t>(idx3(g, 3))] = 20;
    }
    return t;
}
}  // namespace

TEST(LiveEvaluation, OutcomeOfAScore) {
    EXPECT_EQ(outcomeOfScore(2, 2), '0');
    EXPECT_EQ(outcomeOfScore(3, 2), '1');
    EXPECT_EQ(outcomeOfScore(2, 3), '2');
    EXPECT_EQ(outcomeOfScore(0, 0), '0');
}

TEST(LiveEvaluation, ChancesOfOpenAndLockedGames) {
    LiveEvaluationInput in;
    in.result = row("1111111111111");
    // Games 11 to 13 stay open. A row's chance is its hits on the locked games plus one for each
    // open game: 10 + 3 = 13 for the first row, 9 + 3 = 12 for the second, 0 + 3 = 3 for the
    // third.
    in.locked = lockedFirst(10);
    const std::vector<std::vector<TErg>> tabs{{row("1111111111222"),    // right on all locked games
                                               row("2111111111111"),    // wrong on a locked game
                                               row("0000000000000")}};  // wrong everywhere
    const LiveEvaluation e = evaluateLive(in, tabs);
    ASSERT_EQ(e.tabs.size(), 1u);
    const TabEvaluation& tab = e.tabs[0];
    // Hits ignore the locks and compare all 13 signs with the current result. That is why the
    // first row has 10 hits but 13 chances.
    EXPECT_EQ(checkRows(tabs[0], in.result).hits, (std::vector<std::uint8_t>{10, 12, 0}));
    EXPECT_EQ(rowChances(tabs[0], chanceSet(in.result, in.locked)), (std::vector<std::uint8_t>{13, 12, 3}));
    EXPECT_EQ(tab.chanceDistribution[13], 1u);
    EXPECT_EQ(tab.chanceDistribution[12], 1u);
    EXPECT_EQ(tab.chanceDistribution[3], 1u);
    EXPECT_EQ(tab.hitDistribution[10], 1u);
    // The classes run from 13 hits down to 10. The rows with 12 and 10 hits fill the second and
    // fourth, and the row without hits falls in none.
    EXPECT_EQ(tab.classes, (ClassCounts{0, 1, 0, 1}));
    EXPECT_FALSE(e.allLocked);

    in.locked = lockedFirst(13);
    const LiveEvaluation all = evaluateLive(in, tabs);
    EXPECT_TRUE(all.allLocked);
    EXPECT_EQ(all.tabs[0].chanceDistribution, HitDistribution{}) << "no chances when every game is locked";
    EXPECT_EQ(all.totalChances, HitDistribution{});
}

TEST(LiveEvaluation, ResultRowQuoteFactorAndItsSpan) {
    LiveEvaluationInput in;
    in.result = row("1021111111112");
    in.locked = lockedFirst(12);
    in.tendencies = even();
    const LiveEvaluation e = evaluateLive(in, {});
    EXPECT_EQ(e.signCounts, (std::array<int, 3>{10, 1, 2}));
    // The sign changes from one game to the next at 1-0, 0-2, 2-1 and, before the last game, 1-2.
    // The run of nine equal signs in between adds nothing.
    EXPECT_EQ(e.signChanges, 4);
    // Ten games at 50 %, one at 30 %, two at 20 % (game 13 among them).
    const double qf = 1594323.0 * std::pow(0.5, 10) * 0.3 * 0.2 * 0.2;
    ASSERT_TRUE(e.quoteFactor);
    EXPECT_NEAR(*e.quoteFactor, qf, 1e-9);
    ASSERT_TRUE(e.span);
    // Game 13 is open: its smallest and largest tendency bound the span.
    EXPECT_NEAR(e.span->lower, qf, 1e-9);
    // Game 13 stands at sign 2 with 20 %, already its smallest tendency, so the lower bound equals
    // the factor itself. For the upper bound its 0.2 is replaced by 0.5, which gives about 46.71.
    EXPECT_NEAR(e.span->upper, qf / 0.2 * 0.5, 1e-9);
    // Both the factor and its span are derived from the tendencies, so without them each stays
    // empty instead of becoming 0.
    in.tendencies.reset();
    EXPECT_FALSE(evaluateLive(in, {}).quoteFactor);
    EXPECT_FALSE(evaluateLive(in, {}).span);
    // Values below 1 are written with four decimals, values from 1 upwards with two and a point
    // between the thousands. 0.99994 is close to the border but still rounds to 0,9999 and not to
    // 1,0000.
    EXPECT_EQ(liveQuoteFactorText(0.1), "0,1000");
    EXPECT_EQ(liveQuoteFactorText(1234.5), "1.234,50");
    EXPECT_EQ(rowQuoteFactorText(0.99994), "0,9999");
    EXPECT_EQ(rowQuoteFactorText(1), "1,00");
}

TEST(LiveEvaluation, WinningsPerTabAndTotals) {
    LiveEvaluationInput in;
    in.result = row("1111111111111");
    // The odds come in as German number texts, one for each class from 13 hits down to 10. A class
    // whose text is no number pays nothing, even when a row reaches it.
    in.oddsTexts = {"10.000,00", "unbesetzt", "12,50", "2,00"};
    const std::vector<std::vector<TErg>> tabs{
        {row("1111111111111"), row("1111111111112"), row("1111111111122")},
        {row("1111111111122"), row("1111111111122"), row("2222222222222")}};
    const LiveEvaluation e = evaluateLive(in, tabs);
    // The three rows have 13, 12 and 11 hits, so the sum is 10000 + 0 + 12.50.
    EXPECT_EQ(e.tabs[0].winnings.total, 10000 + 12.5) << "class II is unbesetzt";
    EXPECT_EQ(e.tabs[1].winnings.total, 25);
    EXPECT_EQ(e.totalClasses, (ClassCounts{1, 1, 3, 0}));
    // Class III collects one row from the first tab and two from the second: 3 × 12.50 = 37.50.
    // These sums have exact binary values, so comparing them with == is sound.
    EXPECT_EQ(e.totalWinnings, (std::array<double, 4>{10000, 0, 37.5, 0}));
    EXPECT_EQ(e.grandTotal, 10037.5);
    EXPECT_EQ(e.totalHits[0], 1u);
    EXPECT_EQ(e.totalHits[11], 3u);
}

TEST(LiveEvaluation, OddsAreShownFromTwoDaysAfterTheDate) {
    TSpieltag day;
    day.Datum = encodeDate(2026, 1, 3);
    day.Quote = {100000, 1000, 100, 10};
    // Dates count in days, so 1.0 / 86400 is one second. The odds stay hidden one second before
    // the two days are over and appear exactly at the limit.
    EXPECT_FALSE(liveOddsShown(day, day.Datum + 2 - 1.0 / 86400));
    EXPECT_TRUE(liveOddsShown(day, day.Datum + 2));
    day.Quote[3] = 0;
    EXPECT_FALSE(liveOddsShown(day, day.Datum + 5)) << "class IV odds of 0: not yet known";
    // Fix and Ers are counted from 0 here, so indices 2 and 4 mean games 3 and 5. Either mark is
    // enough to lock a game.
    day.Fix[2] = 1;
    day.Ers[4] = 1;  // a cancelled game counts with its substitute result
    EXPECT_EQ(lockedOfMatchday(day), (LockedGames{false, false, true, false, true}));
}

TEST(LiveEvaluation, PopcountsAgreeWithTheTextLoop) {
    // The fixed seed makes the generator deliver the same sequence on each run, so a failing trial
    // can be repeated.
    std::mt19937 gen(45);
    for (int trial = 0; trial < 20; ++trial) {
        const auto structure = test_support::randomStructure(gen, 4, 5);
        const std::vector<TErg> rows = test_support::randomTip(gen, structure, 300);
        LiveEvaluationInput in;
        // The remainder keeps the number below kAllRowCount, the range from which rowOfNumber is
        // given its rows.
        in.result = rowOfNumber(static_cast<std::uint32_t>(gen() % kAllRowCount));
        for (auto& l : in.locked) l = gen() % 2 == 0;
        std::vector<std::array<std::string, kGames>> texts;
        for (const TErg r : rows) {
            std::array<std::string, kGames> cells;
            const std::string t = *ergToText(r);
            // The text loop expects one string per game, so each row is cut into 13 strings of one
            // character.
            for (std::size_t g = 0; g < cells.size(); ++g) cells[g] = std::string(1, t[g]);
            texts.push_back(cells);
        }
        std::array<std::string, kGames> fields;
        const std::string result = resultText(in.result);
        for (std::size_t g = 0; g < fields.size(); ++g) fields[g] = std::string(1, result[g]);
        const LiveEvaluation e = evaluateLive(in, std::vector<std::vector<TErg>>{rows});
        const TextLoopEvaluation loop = evaluateByText(texts, fields, in.locked);
        ASSERT_EQ(e.tabs[0].hitDistribution, loop.hitDistribution);
        // With every game locked, evaluateLive leaves the chance distribution at zero, so it can't
        // be compared with the text loop. The chances of the single rows are compared below in
        // either case.
        if (!e.allLocked) {
            ASSERT_EQ(e.tabs[0].chanceDistribution, loop.chanceDistribution);
        }
        const std::vector<std::uint8_t> hitsOfRows = checkRows(rows, in.result).hits;
        const std::vector<std::uint8_t> chancesOfRows = rowChances(rows, chanceSet(in.result, in.locked));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ASSERT_EQ(hitsOfRows[i], loop.hits[i]);
            ASSERT_EQ(chancesOfRows[i], loop.chances[i]);
        }
    }
}
