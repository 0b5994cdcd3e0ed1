#include "engine/evaluation/payout_estimate.h"

#include <cmath>

#include "engine/model/coding.h"
#include "engine/model/numbers.h"

namespace velmora {

std::array<double, 14> hitDistribution(const TSpieltag& matchday, const TErg& result) {
    std::array<double, 14> coefficients{};
    coefficients[0] = 1.0;
    for (int game = 1; game <= kGames; ++game) {
        double p = 0;
        for (int position = 1; position <= 3; ++position)
            if (result.contains(elementOf(game, position))) p = matchday.Proz[idx3(game, position)] / 100.0;
        // Multiply by (p·x + 1 − p), highest power first so that each coefficient is read before
        // it is overwritten.
        for (int k = game; k >= 1; --k) coefficients[k] = coefficients[k] * (1 - p) + coefficients[k - 1] * p;
        coefficients[0] *= 1 - p;
    }
    return coefficients;
}

PayoutEstimate estimatePayouts(const TSpieltag& matchday, const TErg& result, long long stakeRows) {
    const std::array<double, 14> shares = hitDistribution(matchday, result);
    const double rows = static_cast<double>(stakeRows);
    PayoutEstimate estimate;
    for (int c = 0; c < 4; ++c) {
        const double winners = rows * shares[13 - c];
        estimate.expectedWinners[c] = winners;
        const double pool = kEstimateRowPrice * rows * kEstimatePayoutShare * kEstimateClassShares[c];
        if (winners >= 1.0 - 1e-9) {  // one expected winner, up to the rounding of the product
            // Down to whole 10 cents; the small allowance keeps 12.3 from becoming 12.2.
            const double payout = std::floor(pool / winners * 10.0 + 1e-9) / 10.0;
            estimate.payouts[c] = payout;
            estimate.payoutTexts[c] = formatNumber(payout, 2);
        } else {
            estimate.payoutTexts[c] = "unbesetzt";
        }
    }
    return estimate;
}

TErg resultRowOf(const TSpieltag& matchday) {
    TErg row;
    for (int game = 1; game <= kGames; ++game)
        row.insert(elementOf(game, positionOfDigit(matchday.Erg[game - 1])));
    return row;
}

}  // namespace velmora
