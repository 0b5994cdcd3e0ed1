/*
 * Tests what is derived from sets of rows and from tendencies: the per-game profile of a tip, the
 * combinations of element groups, the size of a full system and the quote factor of a single row.
 * Inputs are built in memory from row texts or element numbers, and the expected values are small
 * enough to count by hand.
 */
#include <gtest/gtest.h>

#include "engine/model/records.h"

using namespace velmora;

TEST(Records, ProfileOfATip) {
    // game 1 banker `0`, game 2 two-way `1`/`2`, game 3 three-way, the rest banker `1`
    const std::vector<TErg> rows{*textToErg("0101111111111"), *textToErg("0221111111111"),
                                 *textToErg("0111111111111")};
    // The profile counts the distinct outcomes per game. Game 2 reads 1, 2, 1 down the rows: two
    // outcomes, so no banker (-1), positions 1 and 3, and counts of 2 and 1. The m102 masks have
    // one bit per digit, so game 3 with 0, 2 and 1 sets all three.
    const TTippProfil p = profileOf(rows);
    EXPECT_EQ(p.art[0], 1);
    EXPECT_EQ(p.Bank[0], 2);
    EXPECT_EQ(p.art[1], 2);
    EXPECT_EQ(p.Bank[1], -1);
    EXPECT_EQ(p.Zw[idx2(2, 1)], 1);
    EXPECT_EQ(p.Zw[idx2(2, 2)], 3);
    EXPECT_EQ(p.art[2], 3);
    EXPECT_EQ(p.tz[idx3(2, 1)], 2);
    EXPECT_EQ(p.tz[idx3(2, 3)], 1);
    EXPECT_EQ(p.m102[2], 0b111);
    EXPECT_EQ(p.m102[0], 0b001);  // digit 0
}

TEST(Records, CombinationsListFirstEntrySlowest) {
    const TZwArray zw{{1, 3}, {4, 5}};
    const auto c = combinations(zw);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0], TErg{(1ull << 1) | (1ull << 4)});
    EXPECT_EQ(c[1], TErg{(1ull << 1) | (1ull << 5)});
    EXPECT_EQ(c[2], TErg{(1ull << 3) | (1ull << 4)});
    const TDwArray dw{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    EXPECT_EQ(combinations(dw).size(), 27u);
    // No groups give one empty combination, as an empty product is 1.
    EXPECT_EQ(combinations(TZwArray{}).size(), 1u);
}

TEST(Records, FullSystemOfAStructure) {
    TTippStruktur s;
    for (int g = 1; g <= kGames; ++g) s.outcomes[g - 1] = TErg{1ull << elementOf(g, 1)};
    EXPECT_EQ(s.fullSystemRows(), 1u);
    s.outcomes[0] = gameMask(1);
    s.outcomes[1].insert(elementOf(2, 3));
    EXPECT_EQ(s.kind(1), StructureKind::ThreeWay);
    EXPECT_EQ(s.kind(2), StructureKind::TwoWay);
    // The row count is the product of the outcomes per game: 3 · 2 · 1 … = 6.
    EXPECT_EQ(s.fullSystemRows(), 6u);
}

#include "engine/model/quote_factor.h"

TEST(QuoteFactor, ProductOfTheRowsTendencies) {
    std::array<double, 39> proz{};
    for (int g = 1; g <= kGames; ++g) {
        proz[idx3(g, 1)] = 100.0 / 3;
        proz[idx3(g, 2)] = 100.0 / 3;
        proz[idx3(g, 3)] = 100.0 / 3;
    }
    // A game contributes its percentage divided by 100/3, so even tendencies multiply to 1. Below,
    // 50 gives 1.5 and 100/6 gives 0.5.
    EXPECT_NEAR(quoteFactor(proz, *textToErg("1021000111222")), 1.0, 1e-9) << "a random row";
    proz[idx3(1, 1)] = 50;
    proz[idx3(1, 3)] = 100.0 / 6;
    EXPECT_NEAR(quoteFactor(proz, *textToErg("1111111111111")), 1.5, 1e-9);
    EXPECT_NEAR(quoteFactor(proz, *textToErg("2111111111111")), 0.5, 1e-9);
    // The single-precision variant needs the wider tolerance.
    EXPECT_NEAR(quoteFactorSingle(proz, *textToErg("2111111111111")), 0.5f, 1e-5);
    proz[idx3(7, 2)] = 0;  // unknown tendency
    // One zero tendency makes the whole product 0, compared exactly.
    EXPECT_EQ(quoteFactor(proz, *textToErg("1111110111111")), 0.0);
}
