/*
 * Checks the list of rows that agree with a given row in at least 12 of 13 games, together with
 * the factors shown for them. permutationsOf takes the given row, the excluded outcomes and
 * optional percentages; lineText turns each line into a string that can be compared. The last test
 * covers boardKind, which works on an analysed set of rows instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/processing/permutations.h"

using namespace velmora;

namespace {
TAnalyseArray row(const char* text) {
    return *textToAnalyse(text);
}

std::string lineText(const PermutationLine& l) {
    std::string t;
    // A game that differs has an empty cell, shown as a dot, so a line tells where it differs but
    // not by which outcome.
    for (const auto& c : l.cells) t += c.empty() ? "." : c;
    return t;
}
}  // namespace

TEST(Permutations, GivenRowFromTheEditField) {
    EXPECT_EQ(givenRowOf("0111000111022"), row("0111000111022"));
    // Commas, semicolons, spaces and tabs are skipped; exactly 13 outcomes must remain.
    EXPECT_EQ(givenRowOf("0,1,1,1 0 0 0;1\t1 1 0 2 2"), row("0111000111022"));
    EXPECT_FALSE(givenRowOf("011100011102"));
    EXPECT_FALSE(givenRowOf("01110001110222"));
    EXPECT_FALSE(givenRowOf("0111000111023")) << "3 is no outcome";
}

TEST(Permutations, FullSpaceGivesTheRowAndItsTwentySixNeighboursInTableOrder) {
    const Permutations p = permutationsOf(row("1111111111111"), TErg{}, nullptr);
    // The row itself and two other outcomes for each of 13 games: 1 + 26.
    ASSERT_EQ(p.lines.size(), 27u);
    EXPECT_TRUE(p.lines[0].fullHit);
    EXPECT_EQ(lineText(p.lines[0]), "1111111111111");
    EXPECT_EQ(lineText(p.lines[1]), "111111111111.") << "1111111111110 comes next";
    EXPECT_EQ(lineText(p.lines[3]), "11111111111.1");
    EXPECT_EQ(lineText(p.lines[26]), ".111111111111");
    // Without percentages neither the lines nor the summary have factors.
    EXPECT_FALSE(p.lines[1].factor);
    EXPECT_FALSE(p.average);
}

TEST(Permutations, ExcludedOutcomesAndAGivenRowOutsideTheStructure) {
    TErg excluded;
    excluded.insert(elementOf(13, 2));  // no draw in game 13
    EXPECT_EQ(permutationsOf(row("1111111111111"), excluded, nullptr).lines.size(), 26u);
    // The given row has the excluded draw: only the rows differing in game 13 remain, one of them.
    const Permutations p = permutationsOf(row("1111111111110"), excluded, nullptr);
    // Changing any other game would keep the excluded draw in game 13. Only `1` and `2` there give
    // allowed rows, and the given row itself is missing.
    ASSERT_EQ(p.lines.size(), 2u);
    EXPECT_EQ(lineText(p.lines[0]), "111111111111.");
    EXPECT_FALSE(p.lines[0].fullHit);
}

TEST(Permutations, FactorsOverTheAgreeingGames) {
    std::array<double, 39> proz{};
    for (int g = 1; g <= 13; ++g) {
        proz[static_cast<std::size_t>(elementOf(g, 1) - 1)] = g == 1 ? 80 : 50;
        proz[static_cast<std::size_t>(elementOf(g, 2) - 1)] = g == 1 ? 10 : 30;
        proz[static_cast<std::size_t>(elementOf(g, 3) - 1)] = g == 1 ? 10 : 20;
    }
    const Permutations p = permutationsOf(row("1111111111111"), TErg{}, &proz);
    const double all = 1594323 * 0.8 * std::pow(0.5, 12);
    ASSERT_TRUE(p.lines[0].factor);
    EXPECT_DOUBLE_EQ(*p.lines[0].factor, all);
    EXPECT_EQ(p.lines[0].factorText, "311,39");
    // The differing game drops out of the product, so dividing by its share gives the factor:
    // 311.39 / 0.8 is about 389.24.
    EXPECT_DOUBLE_EQ(*p.lines[26].factor, all / 0.8) << "game 1 differs";
    // The full hit is left out of the summary; otherwise its 311.39 would be the smallest.
    EXPECT_DOUBLE_EQ(*p.smallest, all / 0.8);
    EXPECT_DOUBLE_EQ(*p.largest, all / 0.5) << "game 2..13 differs";
    // 24 neighbours differ in games 2 to 13 and 2 in game 1, which averages about 604.8.
    EXPECT_DOUBLE_EQ(*p.average, (24 * all / 0.5 + 2 * all / 0.8) / 26);
    // Values up to and including 1 get four decimals, 1.5 gets two.
    EXPECT_EQ(permutationSummaryText(1), "1,0000");
    EXPECT_EQ(permutationSummaryText(1.5), "1,50");
    EXPECT_EQ(permutationSummaryText(0.25), "0,2500");
}

TEST(Permutations, BoardKinds) {
    // Game 1 has one outcome, game 2 all three and game 3 two; a used outcome returns that number,
    // an unused one 0.
    std::vector<TAnalyseArray> rows{row("1111111111111"), row("1000000000000"), row("1200000000000")};
    const AnalysedStructure s = analyseStructure(rows);
    EXPECT_EQ(boardKind(s, 1, 1), 1);
    EXPECT_EQ(boardKind(s, 1, 2), 0);
    EXPECT_EQ(boardKind(s, 2, 3), 3);
    EXPECT_EQ(boardKind(s, 3, 2), 2);
    EXPECT_EQ(boardKind(s, 3, 3), 0);
    EXPECT_EQ(boardKind(analyseStructure({}), 1, 1), 0);
}
