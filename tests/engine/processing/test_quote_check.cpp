/*
 * Checks how rows are rated by their quote factor, which is 3^13 times the product of the shares
 * of their thirteen outcomes. The first tests take plain rows and factors; the later ones follow a
 * text grid through its use. There checkGrid must come first: it compacts the grid, fills the
 * factor column and returns the ranking by which rows are cut later, even after sorting. Export
 * then has to leave out emptied lines and the factor column.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/model/quote_factor.h"
#include "engine/processing/quote_check.h"

using namespace velmora;

namespace {

// Per game the favourite gets 50 %, the others 30 % and 20 %; the favourite of game g is
// outcome `1` for odd games, `2` for even ones.
std::array<double, 39> tendencies() {
    // Values are percentages, stored at element number minus one, three neighbouring outcomes per
    // game.
    std::array<double, 39> p{};
    for (int g = 1; g <= 13; ++g) {
        const bool odd = g % 2 == 1;
        p[static_cast<std::size_t>(elementOf(g, 1) - 1)] = odd ? 50 : 20;
        p[static_cast<std::size_t>(elementOf(g, 2) - 1)] = 30;
        p[static_cast<std::size_t>(elementOf(g, 3) - 1)] = odd ? 20 : 50;
    }
    return p;
}

// Dereferenced without a check, so the text must convert to a full row.
TAnalyseArray row(const char* text) {
    return *textToAnalyse(text);
}

TextGrid grid(std::initializer_list<const char*> texts) {
    std::vector<TAnalyseArray> r;
    for (const char* t : texts) r.push_back(row(t));
    return rowGrid(r);
}

// The favourite in every game, hence a product of 0.5^13; the risky row below takes the 20 %
// outcome in every game, hence 0.2^13.
const char* kPopular = "1212121212121";
const char* kRisky = "2121212121212";

std::vector<std::string> outcomeTexts(const TextGrid& g) {
    std::vector<std::string> out;
    for (std::size_t line = 1; line < g.size(); ++line) {
        std::string t;
        for (std::size_t c = 1; c <= 13; ++c) t += cellOf(g, c, line);
        out.push_back(cellOf(g, 0, line) + ":" + t);
    }
    return out;
}

}  // namespace

TEST(QuoteCheck, PopularRowHasTheLargestFactor) {
    const auto p = tendencies();
    const std::vector<TAnalyseArray> rows{row("1111111111111"), row(kRisky), row(kPopular),
                                          row("0000000000000")};
    const QuoteCheck q = checkQuotes(p, rows);
    // Indices into the given rows, counted from 0, whereas row numbers in a grid start at 1.
    EXPECT_EQ(q.largestRow, 2u);
    EXPECT_EQ(q.smallestRow, 1u);
    EXPECT_DOUBLE_EQ(q.largest, 1594323 * std::pow(0.5, 13));
    EXPECT_DOUBLE_EQ(q.smallest, 1594323 * std::pow(0.2, 13));
    EXPECT_EQ(q.ranking, (std::vector<std::size_t>{1, 3, 0, 2})) << "0.2^13 < 0.3^13 < 0.5^7·0.2^6 < 0.5^13";
    double sum = 0;
    for (const auto& r : rows) sum += quoteFactor(p, r);
    EXPECT_DOUBLE_EQ(q.average, sum / 4);
}

TEST(QuoteCheck, EqualFactorsKeepRowOrderInTheRanking) {
    const QuoteCheck q =
        checkQuotes(tendencies(), {row("0000000000000"), row(kPopular), row("0000000000000")});
    // The ranking runs from the smallest factor to the largest; rows 0 and 2 tie and keep their
    // order.
    EXPECT_EQ(q.ranking, (std::vector<std::size_t>{0, 2, 1}));
    EXPECT_EQ(q.smallestRow, 0u) << "the first of equal rows";
}

TEST(QuoteCheck, ClassesOfTwelve) {
    struct Case {
        std::vector<double> factors;
        std::string firstLabel, lastLabel;
        std::array<int, 12> counts;
    };
    const std::vector<Case> cases{
        // lower 0.5, upper 2.0001, width 0.13; the last class reaches to int(2.06) + 1.
        {{0.5, 1.0, 2.0}, "0,50 >= < 0,63", "1,93 >= < 3,00", {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1}},
        // One factor: width 0, eleven empty classes, the last from 1.23 to 2.
        {{1.2345}, "1,23 >= < 1,23", "1,23 >= < 2,00", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        // Width 1.01 / 12 rounds down to 0.08: the last class would end at int(1.96) + 1 = 2 below
        // the largest factor 2.01; it reaches to 3 instead.
        {{1.0, 2.0099}, "1,00 >= < 1,08", "1,88 >= < 3,00", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        const double lo = *std::min_element(c.factors.begin(), c.factors.end());
        const double hi = *std::max_element(c.factors.begin(), c.factors.end());
        // Traced for the first case: class k starts at 0.5 + 0.13 k, so the factor 1.0 lies
        // between 0.89 and 1.02 and falls into class 3, while 2.0 lies above 1.93 in the last one.
        const auto classes = factorClasses(c.factors, lo, hi);
        EXPECT_EQ(classes.front().label, c.firstLabel);
        EXPECT_EQ(classes.back().label, c.lastLabel);
        std::array<int, 12> counts{};
        for (int k = 0; k < 12; ++k)
            counts[static_cast<std::size_t>(k)] = classes[static_cast<std::size_t>(k)].count;
        EXPECT_EQ(counts, c.counts) << c.firstLabel;
    }
}

TEST(QuoteCheck, GridCheckRefusesWithoutTendenciesOrRows) {
    TextGrid g = grid({kPopular});
    // The grid does hold a row, so the refusal can only come from the missing tendencies.
    EXPECT_EQ(checkGrid(g, {}).error, kNoTendencyMessage);
    TextGrid empty = rowGrid({});
    EXPECT_EQ(checkGrid(empty, tendencies()).error, kNoRowsToCheckMessage);
    TextGrid emptied = grid({kPopular});
    // The line stays in the grid after emptying, yet it must not count as a row to check.
    emptyLine(emptied, 1);
    EXPECT_EQ(checkGrid(emptied, tendencies()).error, kNoRowsToCheckMessage);
}

TEST(QuoteCheck, GridCheckDropsEmptiedLinesRenumbersAndWritesFactors) {
    TextGrid g = grid({kRisky, "1111111111111", kPopular});
    emptyLine(g, 2);
    const GridCheck c = checkGrid(g, tendencies());
    ASSERT_TRUE(c.check.has_value()) << c.error;
    EXPECT_EQ(outcomeTexts(g),
              (std::vector<std::string>{std::string("1:") + kRisky, std::string("2:") + kPopular}));
    EXPECT_EQ(cellOf(g, 14, 2), "194,6195") << "1594323 / 2^13 with four decimals";
    EXPECT_EQ(c.rowNumbers, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(rowsInGrid(g), 2);
}

TEST(QuoteCheck, CuttingFindsTheRankedRowsAfterSorting) {
    TextGrid g = grid({"1111111111111", kRisky, kPopular, "0000000000000"});
    const GridCheck c = checkGrid(g, tendencies());
    ASSERT_TRUE(c.check.has_value());
    // A copy to compare with, since a refused cut must leave the grid untouched as well as return
    // false.
    TextGrid unchanged = g;
    EXPECT_FALSE(cutOutsideSliders(g, c, 0, 3)) << "both sliders at their ends";
    EXPECT_EQ(g, unchanged);

    // Sorting between check and cut breaks the match of grid lines and ranking indices, so the cut
    // has to find its rows by number.
    sortByFactor(g, true);
    EXPECT_EQ(cellOf(g, 0, 1), "3") << "the popular row first";
    // Sliders are positions in the ranking, here 1, 3, 0, 2. Keeping positions 1 and 2 keeps
    // indices 3 and 0, the rows numbered 4 and 1; rows 2 and 3 are emptied but keep their lines.
    EXPECT_TRUE(cutOutsideSliders(g, c, 1, 2));  // the riskiest and the most popular go
    sortByRowNumber(g);
    EXPECT_EQ(outcomeTexts(g), (std::vector<std::string>{"1:1111111111111", "2:", "3:", "4:0000000000000"}));
    EXPECT_EQ(rowsInGrid(g), 2);
}

TEST(QuoteCheck, SortingByFactorReadsThousandsPoints) {
    TextGrid g = grid({"1111111111111", kPopular, kRisky});
    // No check has run on this grid, so column 14 is created by hand before the factors are
    // written into it.
    g[1].resize(15), g[2].resize(15), g[3].resize(15);
    // Read with the point as a decimal sign, the second factor would be about 1.23 and sort below
    // 999 instead of above it.
    g[1][14] = "999,0000", g[2][14] = "1.234,5000", g[3][14] = "0,0013";
    sortByFactor(g, false);
    EXPECT_EQ(cellOf(g, 0, 1), "3");
    EXPECT_EQ(cellOf(g, 0, 3), "2");
    sortByFactor(g, true);
    EXPECT_EQ(cellOf(g, 0, 1), "2");
}

TEST(QuoteCheck, SliderHelpers) {
    // Both ends count: 9 - 2 + 1 = 8; the third argument is taken off that.
    EXPECT_EQ(rowsBetweenSliders(2, 9, 0), 8);
    EXPECT_EQ(rowsBetweenSliders(2, 9, 1), 7);
    EXPECT_EQ(sliderPanelWidth(1, 2), 78) << "78.5 to even";
    // In line with a full width of 157: 157 × 3 / 10 = 47.1 gives 47, as 157 / 2 gave 78.5 above.
    EXPECT_EQ(sliderPanelWidth(3, 10), 47);
    EXPECT_EQ(sliderPanelWidth(0, 10), 0);
    EXPECT_EQ(removeRowCaption(4, false), "Tippreihe 4 aussortieren.");
    EXPECT_EQ(removeRowCaption(4, true), "Tippreihe in Zeile 4 aussortieren.");
}

TEST(QuoteCheck, OutputLinesSkipEmptiedRowsAndTheFactor) {
    TextGrid g = grid({"1021021021021", kPopular, "0000000000000"});
    // Run for its side effect: it fills the factor column, which the outputs below must then leave
    // out.
    ASSERT_TRUE(checkGrid(g, tendencies()).check);
    emptyLine(g, 2);
    EXPECT_EQ(rowTextLines(g, TextSeparator::Semikolon),
              (std::vector<std::string>{"1;0;2;1;0;2;1;0;2;1;0;2;1", "0;0;0;0;0;0;0;0;0;0;0;0;0"}));
    EXPECT_EQ(rowTextLines(g, TextSeparator::Ohne),
              (std::vector<std::string>{"1021021021021", "0000000000000"}));
    // Each line ends in CR LF, the last one included.
    EXPECT_EQ(textExport(outcomeColumnsOnly(g), TextSeparator::Leerzeichen),
              "1 0 2 1 0 2 1 0 2 1 0 2 1\r\n0 0 0 0 0 0 0 0 0 0 0 0 0\r\n");
    EXPECT_EQ(gridRows(g), (std::vector<TAnalyseArray>{row("1021021021021"), row("0000000000000")}));
}
