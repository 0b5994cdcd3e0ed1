#include <gtest/gtest.h>

#include <random>

#include "engine/evaluation/payout_estimate.h"
#include "engine/model/coding.h"

using namespace velmora;

namespace {

// Tendencies drawn at random, each game's three summing to 100.
TSpieltag randomTendencies(std::mt19937& gen) {
    TSpieltag day;
    std::uniform_real_distribution<double> share(0.05, 1.0);
    for (int g = 1; g <= kGames; ++g) {
        const double a = share(gen), b = share(gen), c = share(gen);
        day.Proz[idx3(g, 1)] = 100 * a / (a + b + c);
        day.Proz[idx3(g, 2)] = 100 * b / (a + b + c);
        day.Proz[idx3(g, 3)] = 100 * c / (a + b + c);
    }
    return day;
}

}  // namespace

// The share of rows with k hits, summed over every one of the 3^13 rows with its probability.
TEST(PayoutEstimate, HitDistributionAgreesWithTheSumOverEveryRow) {
    std::mt19937 gen(50);
    for (int trial = 0; trial < 2; ++trial) {
        const TSpieltag day = randomTendencies(gen);
        const TErg result = rowOfNumber(static_cast<std::uint32_t>(gen() % 1594323));
        std::array<double, 14> brute{};
        for (std::uint32_t n = 0; n < 1594323; ++n) {
            const TErg row = rowOfNumber(n);
            double probability = 1;
            for (int g = 1; g <= kGames; ++g)
                for (int k = 1; k <= 3; ++k)
                    if (row.contains(elementOf(g, k))) probability *= day.Proz[idx3(g, k)] / 100;
            brute[static_cast<std::size_t>(hits(row, result))] += probability;
        }
        const auto formula = hitDistribution(day, result);
        for (int k = 0; k <= 13; ++k) EXPECT_NEAR(formula[k], brute[k], 1e-12) << "k=" << k;
    }
}

TEST(PayoutEstimate, PoolsShareTheStakeAndEmptyClassesStayUnoccupied) {
    TSpieltag day;
    // Every game: the result `1` at 50 %, so P(13) = 2^-13, P(12) = 13·2^-13, P(11) = 78·2^-13,
    // P(10) = 286·2^-13.
    for (int g = 1; g <= kGames; ++g) {
        day.Proz[idx3(g, 1)] = 50;
        day.Proz[idx3(g, 2)] = 30;
        day.Proz[idx3(g, 3)] = 20;
        day.Erg[g - 1] = 1;
    }
    const TErg result = resultRowOf(day);
    struct Case {
        long long rows;
        std::array<const char*, 4> texts;
    };
    // 8192 rows: pool I = 0.5·8192·0.6·0.35 = 860.16 over 1 winner; II 491.52 over 13 = 37.809…;
    // III 491.52 / 78 = 6.301…; IV 614.4 / 286 = 2.148….
    // 4096 rows: class I expects half a winner and stays unoccupied.
    const Case cases[] = {
        {8192, {"860,10", "37,80", "6,30", "2,10"}},
        {4096, {"unbesetzt", "37,80", "6,30", "2,10"}},
        {81920, {"860,10", "37,80", "6,30", "2,10"}},
    };
    for (const Case& c : cases) {
        const PayoutEstimate e = estimatePayouts(day, result, c.rows);
        EXPECT_NEAR(e.expectedWinners[0], c.rows / 8192.0, 1e-9);
        EXPECT_NEAR(e.expectedWinners[3], 286.0 * c.rows / 8192.0, 1e-9);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(e.payoutTexts[i], c.texts[i]) << c.rows << " class " << i + 1;
        EXPECT_EQ(e.payouts[0].has_value(), c.rows >= 8192);
    }
}
