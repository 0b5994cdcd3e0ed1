/*
 * Checks the statistics drawn from a set of 13-game rows against small hand-counted examples,
 * together with the German sentences built from them. The same result object feeds the counts, the
 * candidate number and the texts.
 */
#include <gtest/gtest.h>

#include "engine/processing/tip_structure.h"
#include "tests/engine/model/fixture.h"

using namespace velmora;
using velmora::test::rows;

TEST(TipStructure, CountsKindsAndFrequencies) {
    // Read by column: games 1 and 2 hold only `1`, game 13 holds `1` and `0` but no `2`, and the
    // ten games between show all three signs. The second argument of count runs 1, 2, 3 for `1`,
    // `0`, `2`.
    const AnalysedStructure s = analyseStructure(rows({"1111111111111", "1100000000000", "1122222222220"}));
    EXPECT_EQ(s.rows, 3);
    EXPECT_EQ(s.count(1, 1), 3);
    EXPECT_EQ(s.count(1, 2), 0);
    EXPECT_EQ(s.count(3, 2), 1);
    EXPECT_EQ(s.count(13, 1), 1);
    EXPECT_EQ(s.count(13, 2), 2);
    EXPECT_EQ(s.count(13, 3), 0);
    EXPECT_EQ(s.bankerGames, (std::vector<int>{1, 2}));
    EXPECT_EQ(s.twoWayGames, (std::vector<int>{13}));
    EXPECT_EQ(s.threeWayGames, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(s.twoWayExcluded, TErg{std::uint64_t{1} << elementOf(13, 3)});
    TErg excluded;
    for (const int e : {elementOf(1, 2), elementOf(1, 3), elementOf(2, 2), elementOf(2, 3), elementOf(13, 3)})
        excluded.insert(e);
    EXPECT_EQ(s.excluded, excluded);
    EXPECT_EQ(s.candidateCount(), 118098u);  // 3^10 × 2

    // Row 1: thirteen `1`; row 2: two `1`, eleven `0`; row 3: two `1`, one `0`, ten `2`.
    std::array<std::array<int, 14>, 3> frequency{};
    // frequency[sign][n] is the number of rows with that sign exactly n times, so n runs from 0 to
    // 13 and each sign's entries add up to the 3 rows.
    frequency[0][13] = 1, frequency[0][2] = 2;
    frequency[1][0] = 1, frequency[1][11] = 1, frequency[1][1] = 1;
    frequency[2][0] = 2, frequency[2][10] = 1;
    EXPECT_EQ(s.frequency, frequency);
    EXPECT_EQ(gameListText(s.threeWayGames), "3 4 5 6 7 8 9 10 11 12");
    EXPECT_EQ(structureHeadline(s.rows), "Tipp-Struktur der 3 Tippreihen");
    EXPECT_EQ(structureHeadline(177147), "Tipp-Struktur der 177.147 Tippreihen");
    // 3^13 = 1594323 possible rows less 118098 candidates leaves 1476225.
    EXPECT_EQ(poolReductionText(s, s.candidateCount()),
              "Ihre Tippstruktur mit 2 Bänken und einem Zweiweg nimmt 1.476.225 Reihen aus dem Pool.");
}

TEST(TipStructure, NoRowsNoCandidates) {
    const AnalysedStructure s = analyseStructure({});
    EXPECT_EQ(s.candidateCount(), 0u);
    EXPECT_EQ(s.excluded, kAllElements);
}

TEST(TipStructure, Descriptions) {
    // A count of one is written as a word, zero two-ways drop out of the text, but zero bankers
    // are still named.
    const std::vector<std::tuple<int, int, std::string>> cases{
        {2, 0, "2 Bänken"},
        {1, 1, "einer Bank und einem Zweiweg"},
        {1, 0, "einer Bank"},
        {3, 1, "3 Bänken und einem Zweiweg"},
        {0, 3, "0 Bänken und 3 Zweiwegen"},
        {13, 0, "13 Bänken"},
    };
    for (const auto& [bankers, twoWays, text] : cases)
        EXPECT_EQ(structureDescription(bankers, twoWays), text);
}

TEST(TipStructure, OnlyThreeWaysExcludeNothing) {
    const AnalysedStructure s = analyseStructure(rows({"1111111111111", "0000000000000", "2222222222222"}));
    EXPECT_EQ(s.threeWays(), 13);
    EXPECT_EQ(poolReductionText(s, 1594323),
              "Ihre Tippstruktur enthält ausschließlich Dreiwege, schließt somit keine Tippreihen aus.");
}
