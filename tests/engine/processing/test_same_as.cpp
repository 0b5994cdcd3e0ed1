// The same-as tip: target counts, refusals, the counting bounds against exhaustive search, and the
// repaired search against the plain loop of shuffles.

#include <gtest/gtest.h>

#include <set>

#include "engine/processing/same_as.h"

using namespace velmora;

namespace {

// Per game the outcomes' counts; bankers are games with one count N.
SameAsCounts countsOf(std::initializer_list<std::array<int, 3>> free, int rows) {
    SameAsCounts c{};
    std::size_t g = 0;
    for (const auto& f : free) c[g++] = f;
    for (; g < kGames; ++g) c[g] = {rows, 0, 0};
    return c;
}

SameAsRules rulesOf(int rows, bool every, bool runs, int limit = 3) {
    SameAsRules r;
    r.rows = rows;
    r.everyOutcome = every;
    r.limitRuns = runs;
    r.runLimit = limit;
    return r;
}

class StopAfter : public Progress {
  public:
    explicit StopAfter(std::uint64_t questions) : left_(questions) {}
    bool stopRequested() override { return left_ == 0 || --left_ == 0; }

  private:
    std::uint64_t left_;
};

// Every row of the space of `outcomes` (per free game 2 or 3), as position indices 0..2.
std::vector<std::vector<int>> spaceOf(const std::vector<int>& outcomes) {
    std::vector<std::vector<int>> rows{{}};
    for (const int k : outcomes) {
        std::vector<std::vector<int>> next;
        for (const auto& r : rows)
            for (int p = 0; p < k; ++p) {
                auto n = r;
                n.push_back(p);
                next.push_back(n);
            }
        rows = next;
    }
    return rows;
}

bool holdsAll(const std::vector<int>& row) {
    unsigned seen = 0;
    for (const int p : row) seen |= 1u << p;
    return seen == 7u;
}

SameAsCounts countsOfRows(const std::vector<std::vector<int>>& rows, std::size_t games) {
    SameAsCounts c{};
    for (std::size_t g = 0; g < kGames; ++g) c[g] = {static_cast<int>(rows.size()), 0, 0};
    for (std::size_t g = 0; g < games; ++g) {
        c[g] = {0, 0, 0};
        for (const auto& r : rows) ++c[g][static_cast<std::size_t>(r[g])];
    }
    return c;
}

}  // namespace

TEST(SameAs, CountsAddUpAfterRounding) {
    std::array<double, kElements> p{};
    p[0] = 33.4, p[1] = 33.3, p[2] = 33.3;  // game 1
    p[3] = 50, p[4] = 50, p[5] = 0;         // game 2: two halves of 5 round to 4, 4 → 5, 4 … then 5, 5
    p[6] = 100;                             // game 3: banker
    const SameAsCounts c = sameAsCounts(p, 10);
    EXPECT_EQ(c[0], (std::array<int, 3>{4, 3, 3}));
    EXPECT_EQ(c[1], (std::array<int, 3>{5, 5, 0}));
    EXPECT_EQ(c[2], (std::array<int, 3>{10, 0, 0}));
    // 20/20/60 of 3 rows: 0.6, 0.6, 1.8 round to 1, 1, 2: one too many, the largest gives it.
    p[0] = 20, p[1] = 20, p[2] = 60;
    EXPECT_EQ(sameAsCounts(p, 3)[0], (std::array<int, 3>{1, 1, 1}));
    for (int g = 0; g < kGames; ++g)
        EXPECT_EQ(c[static_cast<std::size_t>(g)][0] + c[static_cast<std::size_t>(g)][1] +
                      c[static_cast<std::size_t>(g)][2],
                  10);
}

TEST(SameAs, RefusalsBeforeTheSearch) {
    Progress none;
    std::mt19937_64 rng(1);
    // Bankers only: the full system has one row.
    const SameAsResult bankers = searchSameAs(countsOf({}, 1), rulesOf(1, true, true), rng, none);
    EXPECT_EQ(bankers.refusal, same_as_message::fullSystem());
    EXPECT_EQ(bankers.fullSystem, 1u);
    const SameAsResult zero = searchSameAs(countsOf({}, 0), rulesOf(0, true, true), rng, none);
    EXPECT_EQ(zero.refusal, same_as_message::noRows());
    // Two three-ways hold 9 rows: 9 wanted is the full system.
    const SameAsResult full =
        searchSameAs(countsOf({{3, 3, 3}, {3, 3, 3}}, 9), rulesOf(9, false, false), rng, none);
    EXPECT_EQ(full.refusal, same_as_message::fullSystem());
}

TEST(SameAs, BoundsAnswerImpossibleCasesAtOnce) {
    Progress none;
    std::mt19937_64 rng(1);
    // The 1-0-2 rule alone on two free games can never be met.
    const SameAsCounts two = countsOf({{2, 1, 1}, {2, 1, 1}}, 4);
    EXPECT_FALSE(sameAsBoundsAllow(two, rulesOf(4, true, false)));
    const SameAsResult r = searchSameAs(two, rulesOf(4, true, false), rng, none);
    EXPECT_TRUE(r.bounded);
    EXPECT_TRUE(r.tips.empty());
    EXPECT_EQ(r.messages, std::vector<std::string>{same_as_message::noTip()});
    EXPECT_EQ(r.attempts, 0u);
    // With the run rule the tolerance can rise: no bound.
    EXPECT_TRUE(sameAsBoundsAllow(two, rulesOf(4, true, true)));
    // `2` on only 3 of 4 rows over three free games: one row lacks it.
    EXPECT_FALSE(sameAsBoundsAllow(countsOf({{2, 1, 1}, {2, 1, 1}, {2, 2, 0}}, 4), rulesOf(4, true, false)));
    // Five distinct rows over three two-ways with a single second outcome in each game: four rows
    // at most deviate in one game or none, the fifth needs a second deviation the counts lack.
    EXPECT_FALSE(sameAsBoundsAllow(countsOf({{4, 1, 0}, {4, 1, 0}, {4, 1, 0}}, 5), rulesOf(5, false, false)));
    EXPECT_TRUE(sameAsBoundsAllow(countsOf({{3, 2, 0}, {3, 2, 0}, {4, 1, 0}}, 5), rulesOf(5, false, false)));
}

TEST(SameAs, BoundsNeverRefuseWhatExhaustiveSearchSolves) {
    std::mt19937_64 pick(99);
    for (const std::vector<int>& outcomes :
         {std::vector<int>{2, 2, 2}, std::vector<int>{3, 3}, std::vector<int>{2, 3},
          std::vector<int>{3, 3, 3}, std::vector<int>{2, 2, 3}, std::vector<int>{2, 2, 2, 2}}) {
        const auto space = spaceOf(outcomes);
        const std::size_t f = space.size();
        for (const bool every : {false, true}) {
            std::vector<std::vector<int>> usable;
            for (const auto& r : space)
                if (!every || holdsAll(r)) usable.push_back(r);
            for (int trial = 0; trial < 400; ++trial) {
                // A random subset of the usable rows: its counts are solvable by construction.
                std::vector<std::vector<int>> subset;
                for (const auto& r : usable)
                    if (pick() % 2) subset.push_back(r);
                const int n = static_cast<int>(subset.size());
                if (n < 2 || static_cast<std::size_t>(n) >= f) continue;
                const SameAsCounts c = countsOfRows(subset, outcomes.size());
                // Only counts whose free games are those of the space (no game became a banker).
                if (sameAsFreeGames(c, n).size() != outcomes.size() || sameAsFullSystem(c, n) != f) continue;
                EXPECT_TRUE(sameAsBoundsAllow(c, rulesOf(n, every, false))) << "space " << f << " rows " << n;
            }
        }
    }
}

TEST(SameAs, RepairedSearchAndPlainLoopFindValidTips) {
    std::mt19937 gen(2024);
    int both = 0;
    for (int trial = 0; trial < 40; ++trial) {
        const int free = 4 + static_cast<int>(gen() % 4);
        const int n = 6 + static_cast<int>(gen() % 30);
        SameAsCounts c{};
        for (int g = 0; g < kGames; ++g) {
            if (g >= free) {
                c[static_cast<std::size_t>(g)] = {0, n, 0};
                continue;
            }
            const int a = 1 + static_cast<int>(gen() % static_cast<unsigned>(n - 1));
            const int b = static_cast<int>(gen() % static_cast<unsigned>(n - a + 1));
            c[static_cast<std::size_t>(g)] = {a, b, n - a - b};
            if (b == n - a) c[static_cast<std::size_t>(g)] = {a, n - a, 0};
        }
        const bool every = gen() % 2, runs = gen() % 2;
        SameAsRules rules = rulesOf(n, every, runs, 2 + static_cast<int>(gen() % 2));
        rules.maxTips = 3;
        if (static_cast<std::uint64_t>(n) >= sameAsFullSystem(c, n)) continue;
        // Cases without a tip would run to the failure bound: both searches get a budget.
        StopAfter questions(3000);
        std::mt19937_64 a(static_cast<std::uint64_t>(trial)), b(static_cast<std::uint64_t>(trial));
        const SameAsResult fast = searchSameAs(c, rules, a, questions);
        StopAfter budget(60000);
        const SameAsResult plain = searchSameAsByLoop(c, rules, b, budget);
        for (const SameAsTip& tip : fast.tips)
            EXPECT_TRUE(sameAsTipValid(tip, c, rules, fast.runLimit, fast.rowTolerance)) << trial;
        for (const SameAsTip& tip : plain.tips)
            EXPECT_TRUE(sameAsTipValid(tip, c, rules, plain.runLimit, plain.rowTolerance)) << trial;
        // What the plain loop finds, the repaired search finds as well.
        if (!plain.tips.empty()) {
            EXPECT_FALSE(fast.tips.empty()) << trial;
            ++both;
        }
    }
    EXPECT_GT(both, 5);
}

TEST(SameAs, TheWindowsDefaultCaseFindsTenTips) {
    // 72 rows on 8 three-ways at 50/30/20 with both rules at their defaults.
    std::array<double, kElements> p{};
    for (int g = 0; g < kGames; ++g) {
        const std::size_t e = static_cast<std::size_t>(3 * g);
        if (g < 8)
            p[e] = 50, p[e + 1] = 30, p[e + 2] = 20;
        else
            p[e] = 100;
    }
    const SameAsCounts c = sameAsCounts(p, 72);
    const SameAsRules rules = rulesOf(72, true, true, 3);
    Progress none;
    std::mt19937_64 rng(8);
    int announced = 0;
    const SameAsResult r =
        searchSameAs(c, rules, rng, none, [&](const SameAsTip&, int found) { announced = found; });
    ASSERT_EQ(r.tips.size(), 10u);
    EXPECT_EQ(announced, 10);
    EXPECT_EQ(r.runLimit, 3);
    EXPECT_EQ(r.rowTolerance, 0);
    EXPECT_TRUE(r.messages.empty());
    std::set<SameAsTip> distinct(r.tips.begin(), r.tips.end());
    EXPECT_EQ(distinct.size(), 10u);
    for (const SameAsTip& tip : r.tips) EXPECT_TRUE(sameAsTipValid(tip, c, rules, 3, 0));
}

TEST(SameAs, StopEndsWithoutTheFailureMessage) {
    const SameAsCounts c = countsOf({{20, 15, 15}, {20, 15, 15}, {20, 15, 15}, {20, 15, 15}}, 50);
    SameAsRules rules = rulesOf(50, true, true, 1);
    StopAfter stop(1);
    std::mt19937_64 rng(2);
    const SameAsResult r = searchSameAsByLoop(c, rules, rng, stop);
    EXPECT_TRUE(r.stopped);
    EXPECT_TRUE(r.tips.empty());
    EXPECT_TRUE(r.messages.empty());
}

TEST(SameAs, RelaxedRulesAreNamedAsTheyStand) {
    EXPECT_EQ(
        same_as_message::rowToleranceRaised(3),
        "Das Toleranzlimit für Tippreihen, die nicht alle Tippzeichen enthalten, musste stellenweise auf 3 "
        "hochgesetzt werden.");
    EXPECT_EQ(same_as_message::runLimitRaised(7),
              "Die Toleranz für Tippzeichen in Folge musste stellenweise auf 7 erhöht werden.");
    // Runs of at most 1 over five free games: a row then holds at most three `1`, twelve rows with
    // one exception at most 38 of the 40 `1` the counts ask for. The limit rises.
    const SameAsCounts c = countsOf({{8, 2, 2}, {8, 2, 2}, {8, 2, 2}, {8, 2, 2}, {8, 2, 2}}, 12);
    SameAsRules rules = rulesOf(12, false, true, 1);
    rules.maxTips = 1;
    Progress none;
    std::mt19937_64 rng(4);
    const SameAsResult r = searchSameAs(c, rules, rng, none);
    ASSERT_EQ(r.tips.size(), 1u);
    EXPECT_GT(r.runLimit, 1);
    EXPECT_EQ(r.messages, std::vector<std::string>{same_as_message::runLimitRaised(r.runLimit)});
    EXPECT_TRUE(sameAsTipValid(r.tips[0], c, rules, r.runLimit, 0));
}
