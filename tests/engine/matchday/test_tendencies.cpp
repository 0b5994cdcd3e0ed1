#include <gtest/gtest.h>

#include <cmath>

#include "engine/matchday/evaluation.h"
#include "engine/matchday/odds.h"
#include "engine/matchday/tendencies.h"
#include "engine/model/numbers.h"
#include "engine/model/records.h"

using namespace velmora;

namespace {
Tendencies uniform() {
    Tendencies p{};
    for (int g = 1; g <= kGames; ++g) {
        p[idx3(g, 1)] = 45;
        p[idx3(g, 2)] = 30;
        p[idx3(g, 3)] = 25;
    }
    return p;
}
}  // namespace

TEST(Grades, BeatsAndTiesAndTheDLimit) {
    struct Case {
        double p1, p0, p2, limit;
        const char* grades;  // for `1`, `0`, `2`
    };
    const Case cases[] = {
        {40, 30, 30, 12, "ABC"},                           // the draw wins the tie
        {40, 30, 30, 30, "ABD"},                           // 30 is not above the limit
        {30, 30, 40, 12, "CBA"}, {20, 40, 40, 12, "CAB"},  // draw beats `2` on equal values
        {50, 25, 25, 25, "ABD"}, {34, 33, 33, 12, "ABC"},
        {33, 33, 34, 12, "CBA"}, {40, 20, 40, 12, "ACB"},  // `1` beats `2` on equal values
        {10, 80, 10, 12, "BAD"},  // the draw beats both, `1` beats `2` on the tie, `2` beats none
        {0, 0, 0, 12, "BAD"},
    };
    for (const Case& c : cases) {
        Tendencies p = uniform();
        p[idx3(5, 1)] = c.p1;
        p[idx3(5, 2)] = c.p0;
        p[idx3(5, 3)] = c.p2;
        const OutcomeBytes g = computeGrades(p, c.limit);
        std::string letters;
        for (int k = 1; k <= 3; ++k) letters += gradeLetter(g[idx3(5, k)]);
        EXPECT_EQ(letters, c.grades) << c.p1 << "/" << c.p0 << "/" << c.p2 << " L=" << c.limit;
    }
}

TEST(Grades, ClassMasksCollectTheElementsOfEachGrade) {
    const OutcomeBytes g = computeGrades(uniform(), 26);
    const ClassMasks m = classMasksOf(g);
    EXPECT_EQ(m.counts, (std::array<int, 4>{13, 13, 0, 13}));
    EXPECT_TRUE(m.masks[0].contains(elementOf(1, 1)));
    EXPECT_TRUE(m.masks[3].contains(elementOf(13, 3)));
}

TEST(Ranks, FolgeAndRanksByFallingTendencyEarlierGameFirst) {
    Tendencies p = uniform();
    p[idx3(2, 1)] = 60;  // game 2 has the strongest favourite
    p[idx3(2, 2)] = 20;
    p[idx3(2, 3)] = 20;
    p[idx3(3, 1)] = 30;  // game 3: draw favourite
    p[idx3(3, 2)] = 45;
    p[idx3(3, 3)] = 25;
    const OutcomeBytes folge = computeFolge(p);
    EXPECT_EQ(folge[idx3(3, 1)], 2);
    EXPECT_EQ(folge[idx3(3, 2)], 1);
    EXPECT_EQ(folge[idx3(2, 2)], 2) << "tie: the lower position first";
    EXPECT_EQ(folge[idx3(2, 3)], 3);
    const Ranks r = computeRanks(p, folge);
    EXPECT_EQ(r.rang[idx3(2, 1)], 1);
    // games 1 and 3..13 share 45 %: the earlier game gets the better rank
    EXPECT_EQ(r.rang[idx3(1, 1)], 2);
    EXPECT_EQ(r.rang[idx3(3, 2)], 3);
    EXPECT_EQ(r.rang[idx3(13, 1)], 13);
    EXPECT_EQ(r.rangSpiel[0], 2);
    EXPECT_EQ(r.rangSpiel[1], 1);
    EXPECT_EQ(r.rangSpiel[12], 13);
    // third places: game 2's `2` (20) is below every 25
    EXPECT_EQ(r.rang[idx3(2, 3)], 39);
    EXPECT_EQ(r.rang[idx3(1, 3)], 27);
    // every rank 1..39 exactly once
    std::array<int, 40> seen{};
    for (int e = 0; e < 39; ++e) ++seen[r.rang[e]];
    for (int rank = 1; rank <= 39; ++rank) EXPECT_EQ(seen[rank], 1) << rank;
}

TEST(Evaluation, SignChangesCountsGradesAndQuoteFactor) {
    std::array<std::string, 39> letters;
    for (int g = 1; g <= kGames; ++g) {
        letters[idx3(g, 1)] = "A";
        letters[idx3(g, 2)] = "B";
        letters[idx3(g, 3)] = g == 13 ? "D" : "C";
    }
    Tendencies p = uniform();
    const ResultRowEvaluation ev = evaluateResultRow(" 1020111002221 ", letters, p);
    EXPECT_TRUE(ev.error.empty());
    EXPECT_EQ(ev.signChanges, 7);
    EXPECT_EQ(ev.signCounts, (std::array<int, 3>{5, 4, 4}));
    EXPECT_EQ(ev.gradeCounts, (std::array<int, 4>{5, 4, 4, 0}));
    ASSERT_TRUE(ev.quoteFactor);
    EXPECT_NEAR(*ev.quoteFactor, 1594323 * std::pow(0.45, 5) * std::pow(0.30, 4) * std::pow(0.25, 4), 1e-9);

    const ResultRowEvaluation none = evaluateResultRow("1111111111112", letters, Tendencies{});
    EXPECT_TRUE(none.error.empty());
    EXPECT_EQ(none.gradeCounts[3], 1) << "counts are filled before the quote factor message";
    EXPECT_FALSE(none.quoteFactor);

    EXPECT_EQ(evaluateResultRow("111111111111", letters, p).error, kNot13GamesMessage);
}

TEST(Evaluation, QuoteFactorFormats) {
    EXPECT_EQ(quoteFactorText(1.23456), "1,2346");
    EXPECT_EQ(quoteFactorText(12.3456), "12,346");
    EXPECT_EQ(quoteFactorText(12345.678), "12.345,68");
}

TEST(Odds, ConversionRoundsAndCorrectsTheDifference) {
    struct Case {
        const char* q1;
        const char* q2;
        const char* q3;
        const char* p1;
        const char* p2;
        const char* p3;
    };
    const Case cases[] = {
        {"2,0", "3,0", "6,0", "50,00", "33,33", "16,67"},
        {"1,24", "6,50", "11,0", "76,71", "14,64", "8,65"},
        {"3", "3", "3", "33,34", "33,33", "33,33"},
        {"6,0", "3,0", "2,0", "16,67", "33,33", "50,00"},
    };
    for (const Case& c : cases) {
        const OddsRowConversion r = convertOddsRow({c.q1, c.q2, c.q3});
        ASSERT_EQ(r.status, OddsRowStatus::Converted) << c.q1;
        EXPECT_EQ(r.percent, (std::array<std::string, 3>{c.p1, c.p2, c.p3})) << c.q1;
    }
    EXPECT_EQ(convertOddsRow({"2,0", "", "6,0"}).status, OddsRowStatus::Incomplete);
    EXPECT_EQ(convertOddsRow({"2,0", "x", "6,0"}).status, OddsRowStatus::Invalid);
    EXPECT_EQ(convertOddsRow({"2,0", "0", "6,0"}).status, OddsRowStatus::Invalid);
}

namespace {
std::string lines(int n, const std::string& line, const std::string& eol = "\n") {
    std::string s;
    for (int i = 0; i < n; ++i) s += line + eol;
    return s;
}
}  // namespace

TEST(Odds, ReadingPastedText) {
    const OddsReadResult tabs = readPastedOdds(lines(13, "1,24\t6,50\t11,0"));
    ASSERT_TRUE(tabs.error.empty());
    EXPECT_EQ(tabs.separator, '\t');
    EXPECT_EQ(tabs.cells[12], (std::array<std::string, 3>{"1,24", "6,50", "11,0"}));

    // semicolons win even when the values hold blanks; % signs go; blank runs collapse
    const OddsReadResult semi = readPastedOdds(lines(13, " 1,5 %; 4 ;6  ", "\r\n"));
    ASSERT_TRUE(semi.error.empty());
    EXPECT_EQ(semi.separator, ';');
    EXPECT_EQ(semi.cells[0], (std::array<std::string, 3>{"1,5", "4", "6"}));

    const OddsReadResult blanks = readPastedOdds(lines(6, "2  3 4") + "\n\n" + lines(7, "2 3 4"));
    ASSERT_TRUE(blanks.error.empty()) << "empty lines are removed and do not count";
    EXPECT_EQ(blanks.separator, ' ');

    EXPECT_EQ(readPastedOdds("").error, kOddsTextEmptyMessage);
    EXPECT_EQ(readPastedOdds(lines(12, "2;3;4")).error, kOddsNo13GamesMessage);
    EXPECT_EQ(readPastedOdds(lines(12, "2;3;4") + "2;3\n").error, kOddsNoSeparatorMessage);
}
