// Fitting rows to a count: the score over a board's full system, the hit target, thinning, quick
// thinning and filling, each fast form against the plain loop on random boards, tips, privileges
// and seeds, and the edge cases of the budget, the hit target and the stop.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "engine/construction/fitting.h"
#include "engine/construction/systems_expand.h"
#include "engine/construction/systems_matrix.h"
#include "tests/support/random_tip.h"

namespace velmora {
namespace {

using test_support::randomStructure;
using test_support::randomTip;

TErg row(std::string_view text) {
    return *textToErg(text);
}

// Board from 13 groups of crossed outcome characters.
TErg boardOf(const std::vector<std::string>& games) {
    TErg board;
    for (int g = 1; g <= kGames; ++g)
        for (char c : games[static_cast<std::size_t>(g - 1)]) board.insert(elementOf(g, positionOfChar(c)));
    return board;
}

// Three-ways on the first `threeWays` games, `1` elsewhere.
TErg threeWayBoard(int threeWays) {
    std::vector<std::string> games(13, "1");
    for (int g = 0; g < threeWays; ++g) games[static_cast<std::size_t>(g)] = "102";
    return boardOf(games);
}

TPufM fullRows(TErg board) {
    return fullSystem(structureOf(board));
}

std::size_t distinctCount(const TPufM& rows) {
    std::set<std::uint64_t> seen;
    for (const TErg r : rows) seen.insert(r.bits);
    return seen.size();
}

// Stops from the moment a pass report says `passes` of `budget` passes are done; scorings ask
// the same Progress, so the pass budget value tells the reports of the fitting apart.
class StopAfterPass : public Progress {
  public:
    StopAfterPass(std::uint64_t passes, std::uint64_t budget) : passes_(passes), budget_(budget) {}
    void report(std::uint64_t done, std::uint64_t total) override {
        if (total == budget_ && done >= passes_) stopping_ = true;
    }
    bool stopRequested() override { return stopping_; }

  private:
    std::uint64_t passes_, budget_;
    bool stopping_ = false;
};

class StopAlways : public Progress {
  public:
    bool stopRequested() override { return true; }
};

void expectSameFit(const FitResult& fast, const FitResult& loop, const std::string& what) {
    EXPECT_EQ(fast.rows, loop.rows) << what;
    EXPECT_EQ(fast.complete, loop.complete) << what;
    EXPECT_EQ(fast.scored, loop.scored) << what;
    EXPECT_EQ(fast.score.hits, loop.score.hits) << what;
    EXPECT_EQ(fast.score.weight, loop.score.weight) << what;
    EXPECT_DOUBLE_EQ(fast.score.score, loop.score.score) << what;
    EXPECT_EQ(fast.variants, loop.variants) << what;
    EXPECT_EQ(fast.passes, loop.passes) << what;
    EXPECT_EQ(fast.goal, loop.goal) << what;
    EXPECT_EQ(fast.info, loop.info) << what;
}

// A random case: a board of at most a few hundred rows, a tip on it with some duplicates and some
// rows outside it, privileged elements on the board, a force count, a hit target.
struct RandomCase {
    TErg board;
    TPufM rows;
    FitSettings settings;
    std::string what;
};

RandomCase randomCase(unsigned seed, std::size_t rowsWanted) {
    std::mt19937 gen(seed);
    const int threeWays = std::uniform_int_distribution<int>(0, 5)(gen);
    const int twoWays = std::uniform_int_distribution<int>(threeWays == 0 ? 2 : 0, 3)(gen);
    const auto s = randomStructure(gen, 13 - threeWays - twoWays, twoWays);
    RandomCase c;
    c.board = s.crossed();
    c.rows = randomTip(gen, s, rowsWanted);
    // Rows outside the board: one game moved to an outcome not crossed.
    for (std::size_t i = 0; i < c.rows.size(); i += 7) {
        const int g = std::uniform_int_distribution<int>(1, 13)(gen);
        const auto& allowed = s.positions[static_cast<std::size_t>(g - 1)];
        if (allowed.size() == 3) continue;
        for (int k = 1; k <= 3; ++k)
            if (std::find(allowed.begin(), allowed.end(), k) == allowed.end()) {
                c.rows[i] = (c.rows[i] - gameMask(g));
                c.rows[i].insert(elementOf(g, k));
                break;
            }
    }
    if (gen() % 2 == 0) {
        // One or two privileged elements on the board, in different games.
        const int g1 = std::uniform_int_distribution<int>(1, 13)(gen);
        const auto& p1 = s.positions[static_cast<std::size_t>(g1 - 1)];
        c.settings.privileged.insert(elementOf(g1, p1[gen() % p1.size()]));
        if (gen() % 2 == 0) {
            const int g2 = g1 % 13 + 1;
            const auto& p2 = s.positions[static_cast<std::size_t>(g2 - 1)];
            c.settings.privileged.insert(elementOf(g2, p2[gen() % p2.size()]));
        }
        if (gen() % 2 == 0) c.settings.forceCount = 1 + static_cast<int>(gen() % 5);
    }
    c.settings.strength = 1 + static_cast<int>(gen() % 5);
    c.settings.shuffle = gen() % 6 != 0;
    c.settings.passBudget = 1 + gen() % 30;
    if (gen() % 3 == 0) {
        c.settings.goal.active = true;
        c.settings.goal.hitClass = 9 + static_cast<int>(gen() % 4);
        c.settings.goal.limit = static_cast<long long>(gen() % 40);
        c.settings.goal.direction = gen() % 2 == 0 ? GoalDirection::Fewer : GoalDirection::More;
    }
    c.what = "seed " + std::to_string(seed) + ", " + std::to_string(threeWays) + " three-ways, " +
             std::to_string(twoWays) + " two-ways, " + std::to_string(c.rows.size()) + " rows";
    return c;
}

TEST(RowScore, FastAndLoopAgreeOnRandomBoardsAndTips) {
    Progress none;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        const RandomCase c = randomCase(seed, 1 + seed * 3);
        const RowScore fast = scoreRows(c.board, c.rows, &none);
        const RowScore loop = scoreRowsByLoop(c.board, c.rows, &none);
        EXPECT_FALSE(fast.interrupted);
        EXPECT_EQ(fast.candidates, loop.candidates) << c.what;
        EXPECT_EQ(fast.hits, loop.hits) << c.what;
        EXPECT_EQ(fast.weight, loop.weight) << c.what;
        EXPECT_DOUBLE_EQ(fast.score, loop.score) << c.what;
    }
}

TEST(RowScore, CountsOverTheFullSystemWithRowsOutsideOverAllGames) {
    // System 2 on four three-ways: 9 rows, every row of the 81 has 12 or 13 right.
    const TErg board = threeWayBoard(4);
    const auto s2 = expandSystem(*loadSystem(2), structureOf(board), storedColumnOrder(structureOf(board)));
    const RowScore s = scoreRows(board, s2);
    EXPECT_EQ(s.candidates, 81u);
    EXPECT_EQ(s.hits[13], 9u);
    EXPECT_EQ(s.hits[12], 72u);
    EXPECT_EQ(s.weight, 3 * 7040 * 72);
    // x = 9 / 81, (7040 · 72) / 81
    EXPECT_DOUBLE_EQ(s.score, 9.0 / 81.0 * (7040.0 * 72.0 / 81.0));

    // One candidate (all bankers `1`); a row with `2` in game 1 and `0` in game 2 agrees in 11.
    const TErg bankers = threeWayBoard(0);
    const RowScore outside = scoreRows(bankers, {row("2011111111111")});
    EXPECT_EQ(outside.candidates, 1u);
    EXPECT_EQ(outside.hits[11], 1u);
    EXPECT_EQ(outside.weight, 1760);
    EXPECT_DOUBLE_EQ(outside.score, 1760.0 / 3.0);
    // The three-way classes 7, 8, 9 count against the score.
    HitCounts h{};
    h[7] = 1, h[8] = 2, h[9] = 3, h[10] = 4, h[11] = 5, h[12] = 6;
    EXPECT_EQ(scoreWeight(h), 3 * (400 + 7040 * 6 - 1000 - 1600 - 1500) + 1760 * 5);

    // An incomplete board has no candidates and scores 0; so do no rows.
    TErg incomplete = threeWayBoard(2) - gameMask(13);
    const RowScore none = scoreRows(incomplete, s2);
    EXPECT_EQ(none.candidates, 0u);
    EXPECT_EQ(none.score, 0);
    const RowScore empty = scoreRows(board, {});
    EXPECT_EQ(empty.hits[0], 81u);
    EXPECT_EQ(empty.score, 0);
}

TEST(RowScore, AStopDuringTheScoringInterruptsIt) {
    StopAlways stop;
    EXPECT_TRUE(scoreRows(threeWayBoard(13), {row("1111111111111")}, &stop).interrupted);
    EXPECT_TRUE(scoreRowsByLoop(threeWayBoard(4), {row("1111111111111")}, &stop).interrupted);
}

TEST(HitTarget, FewerAndMoreAgainstTheLimit) {
    HitCounts h{};
    h[9] = 3;
    struct Case {
        bool active;
        int hitClass;
        long long limit;
        GoalDirection direction;
        bool met;
    };
    const Case cases[] = {
        {false, 9, 4, GoalDirection::Fewer, false},  // unticked
        {true, 9, 4, GoalDirection::Fewer, true},   {true, 9, 3, GoalDirection::Fewer, false},
        {true, 9, 2, GoalDirection::More, true},    {true, 9, 3, GoalDirection::More, false},
        {true, 10, 1, GoalDirection::Fewer, true},  {true, 10, 0, GoalDirection::More, false},
    };
    for (const auto& c : cases) {
        const HitTarget goal{c.active, c.hitClass, c.limit, c.direction};
        EXPECT_EQ(goal.met(h), c.met) << c.hitClass << " " << c.limit;
    }
}

TEST(Thinning, FastAndLoopAgreeOnRandomBoardsTipsPrivilegesAndSeeds) {
    for (unsigned seed = 1; seed <= 120; ++seed) {
        const RandomCase c = randomCase(1000 + seed, 20 + (seed * 37) % 220);
        const std::size_t target = 1 + (seed * 13) % (c.rows.size() - 1);
        Progress none;
        std::mt19937_64 a(seed), b(seed);
        const FitResult fast = thinRows(c.board, c.rows, target, c.settings, a, none);
        const FitResult loop = thinRowsByLoop(c.board, c.rows, target, c.settings, b, none);
        expectSameFit(fast, loop, c.what + ", target " + std::to_string(target));
        EXPECT_EQ(a(), b()) << "the generators part: " << c.what;
        if (fast.complete) {
            EXPECT_EQ(fast.rows.size(), target);
        }
    }
}

TEST(Thinning, FastAndLoopAgreeOnTheFullSystemOfManyThreeWays) {
    // Larger lists, where the fast pass looks rows up in the index.
    const TErg board = threeWayBoard(7);
    const TPufM rows = fullRows(board);
    for (unsigned seed = 1; seed <= 4; ++seed) {
        FitSettings s;
        s.passBudget = 4 + seed;
        if (seed % 2 == 0) {
            s.privileged.insert(elementOf(1, 2));
            s.forceCount = 3;
        }
        Progress none;
        std::mt19937_64 a(seed), b(seed);
        const std::size_t target = 100 + 200 * seed;
        expectSameFit(thinRows(board, rows, target, s, a, none),
                      thinRowsByLoop(board, rows, target, s, b, none), "seed " + std::to_string(seed));
    }
}

TEST(Thinning, FullSystemOfEightyOneToNineRunsTheWholeBudget) {
    const TErg board = threeWayBoard(4);
    FitSettings s;
    s.passBudget = 25;
    Progress none;
    std::mt19937_64 rng(7);
    const FitResult r = thinRows(board, fullRows(board), 9, s, rng, none);
    EXPECT_EQ(r.passes, 25u);
    EXPECT_FALSE(r.goal);
    EXPECT_TRUE(r.complete);
    EXPECT_TRUE(r.scored);
    EXPECT_GE(r.variants, 2u);
    ASSERT_EQ(r.rows.size(), 9u);
    EXPECT_EQ(distinctCount(r.rows), 9u);
    const RowScore again = scoreRows(board, r.rows);
    EXPECT_EQ(r.score.hits, again.hits);
}

TEST(Thinning, AHitTargetStopsAtTheFirstVariantThatMeetsIt) {
    // Two three-ways: every row of the 9 has at least 11 right, so there is never a 9.
    const TErg board = threeWayBoard(2);
    FitSettings s;
    s.passBudget = 100;
    s.goal = {true, 9, 1, GoalDirection::Fewer};
    Progress none;
    std::mt19937_64 rng(3);
    const FitResult r = thinRows(board, fullRows(board), 3, s, rng, none);
    EXPECT_TRUE(r.goal);
    EXPECT_EQ(r.variants, 1u);
    EXPECT_LT(r.passes, 100u);
    EXPECT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.score.hits[9], 0u);

    // "mehr": more than 0 rows at 13 hits holds for every variant as well.
    s.goal = {true, 13, 0, GoalDirection::More};
    std::mt19937_64 again(3);
    const FitResult more = fillRows(board, {row("1111111111111")}, 4, s, again, none);
    EXPECT_TRUE(more.goal);
    EXPECT_EQ(more.variants, 1u);
}

TEST(Thinning, EqualScoresTieAndTheFirstVariantStays) {
    // The three rows of one three-way: any two of them score alike.
    const TErg board = threeWayBoard(1);
    const TPufM rows = fullRows(board);
    FitSettings s;
    s.passBudget = 2;  // nothing goes at threshold 12, one row at 11
    Progress none;
    std::mt19937_64 first(11), many(11);
    const FitResult one = thinRows(board, rows, 2, s, first, none);
    s.passBudget = 40;
    const FitResult forty = thinRows(board, rows, 2, s, many, none);
    EXPECT_EQ(one.variants, 1u);
    EXPECT_GT(forty.variants, 10u);
    EXPECT_EQ(forty.rows, one.rows);
}

TEST(Thinning, PrivilegedRowsAreSpared) {
    // Without force every privileged row at a position above 0 stays: thinning the 81 rows of four
    // three-ways to 27 keeps the 27 rows with `1` in game 1 when game 1 `1` is privileged.
    const TErg board = threeWayBoard(4);
    FitSettings s;
    s.privileged.insert(elementOf(1, 1));
    s.passBudget = 60;
    Progress none;
    std::mt19937_64 rng(5);
    const FitResult r = thinRows(board, fullRows(board), 27, s, rng, none);
    ASSERT_TRUE(r.complete);
    for (const TErg kept : r.rows) EXPECT_TRUE(kept.contains(elementOf(1, 1)));
}

TEST(Thinning, AnInterruptedScoringNeverReplacesAScoredVariant) {
    // Five far rows twenty times each: every pass leaves the five distinct rows.
    const TPufM five{row("1111111111111"), row("0000000000000"), row("2222222222222"), row("1021021021021"),
                     row("0210210210210")};
    TPufM rows;
    for (int i = 0; i < 20; ++i) rows.insert(rows.end(), five.begin(), five.end());
    const TErg board = threeWayBoard(13);
    FitSettings s;
    s.passBudget = 1000;

    StopAfterPass second(2, 1000);  // the second variant's scoring is stopped
    std::mt19937_64 rng(1);
    const FitResult r = thinRows(board, rows, 5, s, rng, second);
    EXPECT_EQ(r.variants, 1u);
    EXPECT_EQ(r.passes, 2u);
    EXPECT_TRUE(r.scored);
    EXPECT_EQ(r.score.hits, scoreRows(board, r.rows).hits);
    EXPECT_FALSE(r.goal);

    StopAfterPass first(1, 1000);  // the only variant's scoring is stopped: it is kept, unscored
    s.goal = {true, 9, 1'000'000'000, GoalDirection::Fewer};
    std::mt19937_64 rng2(1);
    const FitResult kept = thinRows(board, rows, 5, s, rng2, first);
    EXPECT_EQ(kept.variants, 0u);
    EXPECT_TRUE(kept.complete);
    EXPECT_FALSE(kept.scored);
    EXPECT_FALSE(kept.goal);  // an interrupted scoring is no hit target
    EXPECT_EQ(distinctCount(kept.rows), 5u);
}

TEST(Thinning, StoppedBeforeAnyVariantCutsToTheFirstRowsAndZeroReturnsAtOnce) {
    const TErg board = threeWayBoard(4);
    const TPufM rows = fullRows(board);
    StopAlways stop;
    FitSettings s;
    std::mt19937_64 rng(1);
    const FitResult stopped = thinRows(board, rows, 10, s, rng, stop);
    EXPECT_FALSE(stopped.complete);
    EXPECT_EQ(stopped.rows, TPufM(rows.begin(), rows.begin() + 10));

    Progress none;  // no budget: a target of 0 must not wait for one
    const FitResult zero = thinRows(board, rows, 0, s, rng, none);
    EXPECT_TRUE(zero.rows.empty());
    EXPECT_EQ(zero.passes, 0u);
    EXPECT_TRUE(thinRowsQuickly(rows, 0, rng).rows.empty());
}

TEST(QuickThinning, FastAndLoopAgreeAndKeepTheirRemovals) {
    for (unsigned seed = 1; seed <= 80; ++seed) {
        const RandomCase c = randomCase(5000 + seed, 10 + (seed * 53) % 400);
        const std::size_t target = 1 + (seed * 7) % (c.rows.size() - 1);
        std::mt19937_64 a(seed), b(seed);
        const FitResult fast = thinRowsQuickly(c.rows, target, a, c.settings.shuffle);
        const FitResult loop = thinRowsQuicklyByLoop(c.rows, target, b, c.settings.shuffle);
        EXPECT_EQ(fast.rows, loop.rows) << c.what;
        EXPECT_EQ(fast.passes, loop.passes) << c.what;
        EXPECT_EQ(fast.rows.size(), target) << c.what;
    }
    // The first pass (threshold 11) of an unshuffled list: row 0 removes the rows that agree with it
    // in 12 or 13 games, the last first; rows further away stay.
    const TPufM rows{row("1111111111111"), row("1111111111110"), row("1111111111100"), row("1111111111111"),
                     row("0000000000000")};
    std::mt19937_64 rng(1);
    const FitResult once = thinRowsQuickly(rows, 3, rng, false);
    EXPECT_EQ(once.rows, (TPufM{row("1111111111111"), row("1111111111100"), row("0000000000000")}));
    EXPECT_EQ(once.passes, 1u);
    EXPECT_EQ(thinRowsQuickly(rows, 9, rng, false).rows, rows);
}

TEST(Filling, FastAndLoopAgreeOnRandomBoardsTipsPrivilegesAndSeeds) {
    for (unsigned seed = 1; seed <= 120; ++seed) {
        const RandomCase c = randomCase(9000 + seed, 1 + (seed * 29) % 60);
        const std::uint64_t full = fullSystemCount(structureOf(c.board));
        const std::size_t target = c.rows.size() + 1 + (seed * 11) % (full / 2 + 2);
        Progress none;
        std::mt19937_64 a(seed), b(seed);
        const FitResult fast = fillRows(c.board, c.rows, target, c.settings, a, none);
        const FitResult loop = fillRowsByLoop(c.board, c.rows, target, c.settings, b, none);
        expectSameFit(fast, loop, c.what + ", target " + std::to_string(target));
        EXPECT_EQ(a(), b()) << "the generators part: " << c.what;
    }
}

TEST(Filling, FromNineToTwelveAddsOnlyRowsOfTheBoardNotInTheTip) {
    const TErg board = threeWayBoard(4);
    const auto start =
        expandSystem(*loadSystem(2), structureOf(board), storedColumnOrder(structureOf(board)));
    FitSettings s;
    s.passBudget = 30;
    Progress none;
    std::mt19937_64 rng(2);
    const FitResult r = fillRows(board, start, 12, s, rng, none);
    ASSERT_EQ(r.rows.size(), 12u);
    EXPECT_EQ(TPufM(r.rows.begin(), r.rows.begin() + 9), start);
    const TPufM all = fullRows(board);
    std::set<std::uint64_t> seen;
    for (const TErg added : TPufM(r.rows.begin() + 9, r.rows.end())) {
        EXPECT_NE(std::find(all.begin(), all.end(), added), all.end());
        EXPECT_EQ(std::find(start.begin(), start.end(), added), start.end());
        EXPECT_TRUE(seen.insert(added.bits).second);
    }
    EXPECT_TRUE(r.info.empty());
}

TEST(Filling, TheBoardRunningOutEndsAtOnceWithEveryMissingRow) {
    // Nine rows on two three-ways; three in the tip, one of them twice; twelve wanted.
    const TErg board = threeWayBoard(2);
    const TPufM all = fullRows(board);
    const TPufM start{all[4], all[0], all[4], all[8]};
    FitSettings s;
    Progress none;  // no budget: it must end by itself
    std::mt19937_64 rng(1);
    const FitResult r = fillRows(board, start, 12, s, rng, none);
    TPufM expected = start;
    for (const int i : {1, 2, 3, 5, 6, 7}) expected.push_back(all[static_cast<std::size_t>(i)]);
    EXPECT_EQ(r.rows, expected);
    EXPECT_EQ(r.passes, 0u);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.info, fit_message::boardRunsOut(6, 12, 8));
    EXPECT_NE(r.info.find("angeh\u00e4ngt"), std::string::npos);
}

TEST(Filling, StoppedBeforeAnyCompleteVariantReturnsTheTipWithAnInformation) {
    // Forcing demands privileged additions, but the privileged outcome is not on the board.
    const TErg board = threeWayBoard(3);
    FitSettings s;
    s.privileged.insert(elementOf(13, 3));
    s.forceCount = 2;
    s.strength = 1;
    s.passBudget = 20;
    const TPufM start{row("1111111111111")};
    Progress none;
    std::mt19937_64 a(4), b(4);
    const FitResult r = fillRows(board, start, 20, s, a, none);
    expectSameFit(r, fillRowsByLoop(board, start, 20, s, b, none), "forced without privileged rows");
    EXPECT_EQ(r.rows, start);
    EXPECT_EQ(r.passes, 20u);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.info, fit_message::fillStopped(20));
}

TEST(Filling, ForcedAdditionsAfterTheFreeOnesHoldThePrivilegedElements) {
    // k = 20 new rows, strength 2: the first 20 − Round(20 / 10 · 2) = 16 are free, the last 4
    // hold `2` in game 1.
    const TErg board = threeWayBoard(5);
    FitSettings s;
    s.privileged.insert(elementOf(1, 3));
    s.forceCount = 5;
    s.strength = 2;
    s.passBudget = 16;
    const TPufM start{row("1111111111111")};
    Progress none;
    std::mt19937_64 rng(8);
    const FitResult r = fillRows(board, start, 21, s, rng, none);
    ASSERT_TRUE(r.complete);
    for (std::size_t i = 17; i < 21; ++i) EXPECT_TRUE(r.rows[i].contains(elementOf(1, 3))) << i;
}

TEST(Fitting, AtTheTargetTheRowsAreScoredAsTheyAre) {
    const TErg board = threeWayBoard(3);
    const TPufM rows = fullRows(board);
    Progress none;
    std::mt19937_64 rng(1);
    const FitResult r = fitRows(board, rows, rows.size(), FitSettings{}, rng, none);
    EXPECT_EQ(r.rows, rows);
    EXPECT_TRUE(r.scored);
    EXPECT_EQ(r.score.hits[13], 27u);
    EXPECT_EQ(r.passes, 0u);
}

}  // namespace
}  // namespace velmora
