// The ABC base tip: the mix table and its rounds, rows of the chosen mix, thinning, the
// messages, bankers from the privileged outcomes and the plain removal of equal rows.

#include <gtest/gtest.h>

#include <set>

#include "engine/construction/abc_tip.h"

using namespace velmora;

namespace {

// Per game the order `1`, `0`, `2` by tendency, except where `orders` names another.
std::array<std::uint8_t, kElements> folgeOf(std::array<int, 3> order = {1, 2, 3}) {
    // Slot 3 * g + k, both counted from 0, holds the outcome code at rank k of a game. The codes
    // 1, 2, 3 stand for `1`, `0`, `2`.
    std::array<std::uint8_t, kElements> f{};
    for (int g = 0; g < kGames; ++g)
        for (int k = 0; k < 3; ++k)
            f[static_cast<std::size_t>(3 * g + k)] =
                static_cast<std::uint8_t>(order[static_cast<std::size_t>(k)]);
    return f;
}

// A mixed order: game g's favourite cycles through the three outcomes.
std::array<std::uint8_t, kElements> mixedFolge() {
    std::array<std::uint8_t, kElements> f{};
    // Game 0 ranks its outcomes 1, 2, 3, game 1 ranks them 2, 3, 1, and game 3 starts over. Rank
    // and outcome code thus differ in most games, so a mix-up of the two shows in the tests.
    const std::array<std::array<int, 3>, 3> orders{{{1, 2, 3}, {2, 3, 1}, {3, 1, 2}}};
    for (int g = 0; g < kGames; ++g)
        for (int k = 0; k < 3; ++k)
            f[static_cast<std::size_t>(3 * g + k)] = static_cast<std::uint8_t>(
                orders[static_cast<std::size_t>(g % 3)][static_cast<std::size_t>(k)]);
    return f;
}

// Per row the number of games at each rank.
std::array<int, 3> mixOfRow(TErg row, const std::array<std::uint8_t, kElements>& folge) {
    // Games count from 1 here, hence the g - 1 in the slot, and code is a rank rather than an
    // outcome. For a row with one outcome per game the three counts add up to 13.
    std::array<int, 3> m{};
    for (int g = 1; g <= kGames; ++g)
        for (int code = 1; code <= 3; ++code)
            if (row.contains(elementOf(g, folge[static_cast<std::size_t>(3 * (g - 1) + code - 1)])))
                ++m[static_cast<std::size_t>(code - 1)];
    return m;
}

// Leaves the list of bankers at its default; tests that need it set it afterwards.
AbcSettings settings(AbcMix mix, int wanted, bool all = false) {
    AbcSettings s;
    s.mix = mix;
    s.wanted = wanted;
    s.allOutcomes = all;
    return s;
}

}  // namespace

TEST(AbcTip, MixTableAndTheRoundsAfterTheFirst) {
    // Positions count from 1, ordered by A and then by B. The mixes with A from 0 to 7 take 14 +
    // 13 + ... + 7 = 84 places, and 8/3/2 is the fourth with A = 8, so 88. A mix that does not add
    // up to 13 gets 0.
    EXPECT_EQ(abcMixPosition({8, 3, 2}), 88);
    EXPECT_EQ(abcMixPosition({11, 2, 0}), 102);
    EXPECT_EQ(abcMixPosition({13, 0, 0}), 105);
    EXPECT_EQ(abcMixPosition({0, 0, 13}), 1);
    EXPECT_EQ(abcMixPosition({5, 5, 4}), 0);
    // Further rounds alternate above and below the start, one step further out each time.
    EXPECT_EQ(abcRoundPositions(88, 6), (std::vector<int>{89, 87, 90, 86, 91, 85}));
    // The table itself is indexed from 0, so index 88 is position 89, the first neighbour of
    // 8/3/2.
    EXPECT_EQ(mixTable()[88], (AbcMix{8, 4, 1}));
    EXPECT_EQ(mixTable()[90], (AbcMix{9, 0, 4}));
    // The table ends at 105, so after 105 and 99 the positions continue below only. The offsets
    // from 102 are then 9, 21, 45 and 93, each twice the one before plus 3, starting from 3.
    EXPECT_EQ(abcRoundPositions(102, 10), (std::vector<int>{103, 101, 104, 100, 105, 99, 93, 81, 57, 9}));
    // The next offset leaves the table on both sides: no further round.
    EXPECT_EQ(abcRoundPositions(102, 20).size(), 10u);
}

TEST(AbcTip, EightThreeTwoThinnedToSeventyTwoKeepsTheMix) {
    const auto folge = mixedFolge();
    std::mt19937_64 rng(7);
    const AbcResult r = buildAbcTip(folge, settings({8, 3, 2}, 72), rng);
    ASSERT_EQ(r.rows.size(), 72u);
    EXPECT_EQ(r.rounds, 1);
    EXPECT_TRUE(r.message.empty());
    std::set<std::uint64_t> distinct;
    for (const TErg row : r.rows) {
        EXPECT_EQ(row.size(), 13);
        // Thinning may drop whole rows but not alter one, so the exact mix must survive in each
        // row.
        EXPECT_EQ(mixOfRow(row, folge), (std::array<int, 3>{8, 3, 2}));
        distinct.insert(row.bits);
    }
    EXPECT_EQ(distinct.size(), 72u);
    // All 1287 patterns of the first round are distinct rows.
    std::mt19937_64 again(7);
    // 1287 is the number of ways to choose the eight A games out of 13. A fresh generator with the
    // same seed keeps this call independent of the first.
    EXPECT_EQ(buildAbcTip(folge, settings({8, 3, 2}, 1287), again).rows.size(), 1287u);
}

TEST(AbcTip, ElevenTwoZeroGivesSeventyEightRowsInTheFirstRound) {
    const auto folge = mixedFolge();
    std::mt19937_64 rng(3);
    const AbcResult all = buildAbcTip(folge, settings({11, 2, 0}, 78), rng);
    // Choosing the eleven A games out of 13 also fixes the two B games, which gives 78 rows.
    EXPECT_EQ(all.rows.size(), 78u);
    EXPECT_EQ(all.rounds, 1);
    const AbcResult thinned = buildAbcTip(folge, settings({11, 2, 0}, 72), rng);
    EXPECT_EQ(thinned.rows.size(), 72u);
    // Wanting more moves on to the neighbours 12/0/1 and 11/1/1.
    const AbcResult more = buildAbcTip(folge, settings({11, 2, 0}, 100), rng);
    // Guards the access to mixes[1] below. The first round supplies 78 rows, too few for 100, so a
    // second mix has to follow.
    ASSERT_GE(more.mixes.size(), 2u);
    EXPECT_EQ(more.mixes[1], (AbcMix{12, 0, 1}));
    EXPECT_EQ(more.rows.size(), 100u);
}

TEST(AbcTip, MessagesStopOrReport) {
    std::mt19937_64 rng(1);
    // 5 + 5 + 4 is 14, one more than the number of games.
    const AbcResult sum = buildAbcTip(mixedFolge(), settings({5, 5, 4}, 72), rng);
    EXPECT_TRUE(sum.failed);
    EXPECT_EQ(sum.message, abc_message::wrongSum());
    EXPECT_TRUE(sum.rows.empty());

    // An order of zeros names no outcome for any game.
    std::array<std::uint8_t, kElements> none{};
    const AbcResult noOrder = buildAbcTip(none, settings({8, 3, 2}, 72), rng);
    EXPECT_TRUE(noOrder.failed);
    EXPECT_EQ(noOrder.message, abc_message::noOrder());

    // Every A outcome `1`, every B `0`: 11/2/0 never holds a `2`.
    const AbcResult empty = buildAbcTip(folgeOf({1, 2, 3}), settings({11, 2, 0}, 72, true), rng);
    EXPECT_FALSE(empty.failed);
    EXPECT_TRUE(empty.rows.empty());
    // With allOutcomes set the mix stays the same in each round instead of moving to its
    // neighbours. Running out of rounds is reported by a message, but failed remains false.
    EXPECT_EQ(empty.rounds, 21);
    EXPECT_EQ(empty.mixes, std::vector<AbcMix>(21, AbcMix{11, 2, 0}));
    EXPECT_EQ(empty.message, abc_message::tooFew());
}

TEST(AbcTip, PrivilegedOutcomesBecomeBankers) {
    AbcSettings s = settings({8, 3, 2}, 72);
    // The pair with game 0 names no real game and must not keep the rows from being built.
    s.bank = {{3, 3}, {0, 1}, {7, 2}};
    std::mt19937_64 rng(5);
    const AbcResult r = buildAbcTip(mixedFolge(), s, rng);
    // Without this check an empty result would pass, because the loop would have nothing to test.
    ASSERT_FALSE(r.rows.empty());
    for (const TErg row : r.rows) {
        EXPECT_TRUE(row.contains(elementOf(3, 3)));
        EXPECT_TRUE(row.contains(elementOf(7, 2)));
        // The banker takes the place of the game's former outcome; adding it would leave two
        // outcomes in game 3.
        EXPECT_EQ((row & gameMask(3)).size(), 1);
        EXPECT_EQ(row.size(), 13);
    }
    // Two different outcomes for game 4 cannot both be fixed, so the build stops and names the
    // game.
    s.bank = {{4, 1}, {4, 3}};
    const AbcResult twice = buildAbcTip(mixedFolge(), s, rng);
    EXPECT_TRUE(twice.failed);
    EXPECT_EQ(twice.message, workbench_message::privilegeContradiction(4));
}

TEST(AbcTip, HashedAndPairwiseRemovalGiveTheSameRows) {
    for (const AbcMix mix : {AbcMix{8, 3, 2}, AbcMix{6, 6, 1}, AbcMix{10, 1, 2}, AbcMix{3, 10, 0}}) {
        for (const bool all : {false, true}) {
            // Both builds draw random numbers, so each needs its own generator with the same seed;
            // sharing one would give them different draws.
            std::mt19937_64 a(11), b(11);
            const AbcResult fast = buildAbcTip(mixedFolge(), settings(mix, 3000, all), a);
            const AbcResult plain = buildAbcTipByLoop(mixedFolge(), settings(mix, 3000, all), b);
            // Compares the rows including their order. The 3000 wanted are far more than the 286
            // ways to place the three A games of 3/10/0.
            EXPECT_EQ(fast.rows, plain.rows) << abcMixText(mix);
            EXPECT_EQ(fast.mixes, plain.mixes);
        }
    }
}
