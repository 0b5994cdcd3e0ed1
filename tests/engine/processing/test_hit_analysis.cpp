/*
 * Checks the hit statistics of a tip, where each candidate row is counted under the best number of
 * hits a tip row gives it. On random tips from fixed seeds the engine and a plain loop must agree
 * field by field; small tips with counts worked out by hand pin the numbers down independently.
 * Further cases cover stopping through a progress object, the empty tip, the weighted score, and
 * the numbering that links a candidate row to its index.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/processing/hit_analysis.h"
#include "engine/processing/tip_structure.h"
#include "tests/support/random_tip.h"

using namespace velmora;

namespace {

// The result is dereferenced without a check, so the text must be a convertible row of thirteen
// outcomes.
TErg row(std::string_view text) {
    return *textToErg(text);
}

using Structure = test_support::RandomStructure;
using test_support::randomStructure;
using test_support::randomTip;

// Non-fatal expectations let one failing case show all differing fields together; `what` names the
// case, since the calls sit in nested loops.
void expectSame(const HitAnalysis& engine, const HitAnalysis& loop, const std::string& what) {
    EXPECT_EQ(engine.stopped, loop.stopped) << what;
    EXPECT_EQ(engine.candidates, loop.candidates) << what;
    EXPECT_EQ(engine.hits, loop.hits) << what;
    EXPECT_EQ(engine.passed, loop.passed) << what;
    EXPECT_EQ(engine.firstFailing, loop.firstFailing) << what;
    EXPECT_EQ(engine.firstFailingRow, loop.firstFailingRow) << what;
}

// left_ counts stop questions, not reports: with 3 the first three are answered no (2, 1, 0 left)
// and the fourth yes (-1).
class StopAfter : public Progress {
  public:
    explicit StopAfter(int reports) : left_(reports) {}
    void report(std::uint64_t, std::uint64_t) override { ++reports; }
    bool stopRequested() override { return --left_ < 0; }
    int reports = 0;

  private:
    int left_;
};

}  // namespace

TEST(HitAnalysis, EngineAndLoopAgreeOnRandomTips) {
    // bankers, two-ways, tip sizes; the rest of the 13 games are three-ways.
    struct Case {
        int bankers, twoWays;
        std::vector<std::size_t> sizes;
    };
    const std::vector<Case> cases{
        {0, 0, {1, 2, 7, 40}},        // the full space
        {2, 0, {1, 5, 60}},           // 177147 candidates
        {0, 6, {3, 30, 200}},         // two-ways only where there are no three-ways
        {3, 4, {1, 9, 100, 1500}},    // mixed
        {5, 5, {2, 20, 300, 2000}},   // small space, many rows
        {8, 3, {1, 4, 30}},           // few three-ways
        {11, 2, {1, 2, 3}},           // tiny
        {13, 0, {1, 4}},              // one candidate
        {0, 13, {1, 17, 400, 5000}},  // two-ways only
        {6, 0, {1, 50, 700, 2187}},   // 3^7 rows, up to more rows than candidates
    };
    std::mt19937 gen(4711);
    for (const Case& c : cases) {
        for (int variant = 0; variant < 2; ++variant) {
            const Structure s = randomStructure(gen, c.bankers, c.twoWays);
            for (const std::size_t size : c.sizes) {
                const auto tip = randomTip(gen, s, size);
                // The same tip runs once without a target and then with three, so the pass verdict
                // and the first failing candidate are compared as well as the counts.
                for (const std::optional<int> target : {std::optional<int>{}, std::optional<int>{10},
                                                        std::optional<int>{11}, std::optional<int>{12}}) {
                    const std::string what = std::to_string(c.bankers) + "B " + std::to_string(c.twoWays) +
                                             "Z, " + std::to_string(size) + " rows, target " +
                                             (target ? std::to_string(*target) : "none");
                    expectSame(analyseHits(tip, target), analyseHitsByLoop(tip, target), what);
                }
            }
        }
    }
}

TEST(HitAnalysis, BestHitOfEveryCandidateMatchesTheLoop) {
    std::mt19937 gen(99);
    for (const auto& [bankers, twoWays] : std::vector<std::pair<int, int>>{{0, 3}, {4, 2}, {1, 12}, {2, 1}}) {
        const Structure s = randomStructure(gen, bankers, twoWays);
        const auto tip = randomTip(gen, s, 25);
        const CandidateSpace space = CandidateSpace::ofUsed(usedOutcomes(tip));
        const auto best = bestHits(space, tip);
        // Fatal, because the loop below dereferences `best` and indexes it by candidate number.
        ASSERT_TRUE(best.has_value());
        const TPufM candidates = space.rows();
        ASSERT_EQ(best->size(), candidates.size());
        // The number of candidates is a product of twos and threes, so a step of 7 shares no
        // factor with it and the sample still varies the outcomes of the last games, at a seventh
        // of the cost.
        for (std::size_t i = 0; i < candidates.size(); i += 7) {
            int expected = 0;
            for (const TErg t : tip) expected = std::max(expected, hits(t, candidates[i]));
            ASSERT_EQ((*best)[i], expected) << "candidate " << i;
        }
    }
}

TEST(HitAnalysis, TipHoldingEveryCandidateHasOnlyThirteens) {
    // The constructor takes what is excluded, not what is used: without the all-`1` and all-`0`
    // rows the full set leaves the thirteen `2`, so 2^13 candidates remain.
    const CandidateSpace space(kAllElements - row("1111111111111") - row("0000000000000"));  // 13 two-ways
    const TPufM all = space.rows();
    ASSERT_EQ(all.size(), 8192u);
    const HitAnalysis r = analyseHits(all);
    EXPECT_EQ(r.candidates, 8192u);
    HitCounts expected{};
    expected[13] = 8192;
    EXPECT_EQ(r.hits, expected);
    EXPECT_TRUE(analyseHits(all, 12).passed);
}

TEST(HitAnalysis, TwoBankersGiveThreeToTheElevenCandidates) {
    // Games 1 and 2 always `1`; the other games use every outcome somewhere.
    const std::vector<TErg> tip{row("1111111111111"), row("1100000000000"), row("1122222222222")};
    // The rows show `1`, `0` and `2` in each of games 3 to 13, so a candidate agrees with exactly
    // one row per game. Eleven agreements over three rows give some row at least 4, plus 2 from
    // the bankers: no candidate ends below 6 hits. Only the three tip rows themselves reach 13.
    const HitAnalysis r = analyseHits(tip);
    EXPECT_EQ(r.candidates, 177147u);
    // Each candidate is counted once, under its best hit, so the classes must add up to 3^11.
    std::uint64_t sum = 0;
    for (const auto h : r.hits) sum += h;
    EXPECT_EQ(sum, 177147u);
    EXPECT_EQ(r.hits[13], 3u);
    EXPECT_EQ(r.hits[0], 0u) << "the bankers always agree";
    EXPECT_EQ(r.hits[1], 0u);
    expectSame(r, analyseHitsByLoop(tip), "two bankers");
}

TEST(HitAnalysis, SingleRowIsItsOwnOnlyCandidate) {
    const HitAnalysis r = analyseHits({row("1021021021021")});
    EXPECT_EQ(r.candidates, 1u);
    HitCounts expected{};
    expected[13] = 1;
    EXPECT_EQ(r.hits, expected);
}

TEST(HitAnalysis, GuaranteeOfTwelveFailsAtTheCandidateTwoGamesAway) {
    // Games 11 to 13 three-ways, the rest bankers `1`. The tip holds every row at least two games
    // away from 1111111111 + "020": that row has 11 hits, every other candidate 12 or 13.
    const TErg missed = row("1111111111020");
    std::vector<TErg> tip;
    // n is read as three base-3 digits with game 13 lowest: 16 gives 1, 2, 1, which is the missed
    // row.
    for (std::uint32_t n = 0; n < 27; ++n) {
        TErg r = row("1111111111111");
        int k = static_cast<int>(n);
        for (int g = 13; g >= 11; --g) {
            // Erasing has to come first: for digit 0 the same element is put back, and the other
            // order would leave the game without an outcome.
            r.erase(elementOf(g, 1));
            r.insert(elementOf(g, k % 3 + 1));
            k /= 3;
        }
        // Of the 27 rows the missed one and its 6 neighbours at one game's distance drop out, 20
        // stay. Each neighbour is one game away from a kept row and so still gets 12.
        if (hits(r, missed) <= 11) tip.push_back(r);
    }
    // Default arguments do not apply through a function pointer, hence the explicit null progress
    // in the calls.
    for (const auto& analyse : {analyseHits, analyseHitsByLoop}) {
        const HitAnalysis twelve = analyse(tip, 12, nullptr);
        EXPECT_FALSE(twelve.passed);
        EXPECT_EQ(twelve.firstFailingRow, missed);
        EXPECT_EQ(twelve.firstFailing, 16u) << "0 2 0 is digit 1, 2, 1 in the order 1, 0, 2: 9 + 6 + 1";
        EXPECT_TRUE(analyse(tip, 11, nullptr).passed);
    }
    const HitAnalysis all = analyseHits(tip);
    EXPECT_EQ(all.hits[11], 1u);
    EXPECT_EQ(all.hits[12] + all.hits[13], 26u);
}

TEST(HitAnalysis, StopEndsTheRunWithoutResult) {
    std::mt19937 gen(1);
    // No bankers and no two-ways make the space large enough for the run to reach a fourth stop
    // question.
    const auto tip = randomTip(gen, randomStructure(gen, 0, 0), 10);
    StopAfter engineStop(3), loopStop(3);
    EXPECT_TRUE(analyseHits(tip, std::nullopt, &engineStop).stopped);
    EXPECT_TRUE(analyseHitsByLoop(tip, std::nullopt, &loopStop).stopped);
    // Three questions answered no and one yes: the step at which the run ends has been reported
    // too.
    EXPECT_EQ(engineStop.reports, 4);
    StopAfter never(1 << 30);
    const HitAnalysis done = analyseHits(tip, std::nullopt, &never);
    EXPECT_FALSE(done.stopped);
    EXPECT_GT(never.reports, 10) << "the gauge moves during a full-space run";
}

TEST(HitAnalysis, EmptyTipHasNoCandidates) {
    const HitAnalysis r = analyseHits({});
    EXPECT_EQ(r.candidates, 0u);
    EXPECT_EQ(r.hits, HitCounts{});
    // With n = 0 the score has to be 0 instead of the result of a division by n.
    EXPECT_EQ(hitScore(r.hits, 0, 0), 0);
}

TEST(HitAnalysis, HitScoreWeighsTenToTwelveAgainstSevenToNine) {
    HitCounts h{};
    // Classes 13 and 0 are filled but do not occur in the expected value, so a score that weighed
    // them would fail.
    h[7] = 1, h[8] = 2, h[9] = 3, h[10] = 4, h[11] = 6, h[12] = 5, h[13] = 99, h[0] = 50;
    // n = 200, x = 20 / 200
    const double expected = 0.1 * (100.0 * 4 / 200 + 1760.0 / 3 * 6 / 200 + 7040.0 * 5 / 200 -
                                   (1000.0 * 1 / 200 + 800.0 * 2 / 200 + 500.0 * 3 / 200));
    EXPECT_DOUBLE_EQ(hitScore(h, 20, 200), expected);
    EXPECT_NEAR(hitScore(h, 20, 200), 17.51, 1e-9);  // 0.1 × (2 + 17.6 + 176 − 20.5)
}

TEST(CandidateSpace, RowsFollowTheTableOfAllRows) {
    // Game 1 without `0`, game 13 without `1` and `2`, the rest bankers on `2` except game 7.
    TErg excluded;
    excluded.insert(elementOf(1, 2));
    for (int g = 2; g <= 12; ++g)
        if (g != 7) excluded = excluded | (gameMask(g) - TErg{std::uint64_t{1} << elementOf(g, 3)});
    excluded.insert(elementOf(13, 1));
    excluded.insert(elementOf(13, 3));
    const CandidateSpace space(excluded);
    // Two outcomes in game 1 times three in game 7. Later games vary fastest, in the order 1, 0,
    // 2: "2222220222220" has digits 1 and 1, so its index is 1 × 3 + 1 = 4.
    ASSERT_EQ(space.size(), 6u);
    const std::vector<std::string> expected{"1222221222220", "1222220222220", "1222222222220",
                                            "2222221222220", "2222220222220", "2222222222220"};
    const TPufM rows = space.rows();
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(*ergToText(rows[i]), expected[i]);
        EXPECT_EQ(space.row(i), rows[i]);
        EXPECT_EQ(space.indexOf(rows[i]), i);
    }
    // Differs from the first candidate only by the excluded `1` in game 13.
    EXPECT_FALSE(space.contains(row("1222221222221")));
}
