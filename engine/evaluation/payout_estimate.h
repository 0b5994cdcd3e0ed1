#pragma once
// Estimated winners and payouts of a matchday: what the four prize classes would pay if every row
// of the stake were played by the tendencies.

#include <array>
#include <optional>
#include <string>

#include "engine/model/records.h"
#include "engine/model/row.h"

namespace velmora {

inline constexpr const char* kEstimateStakeMessage =
    "Der Einsatz muss eine positive ganze Zahl von Reihen sein.";
inline constexpr const char* kEstimateNoTendenciesMessage =
    "Der Spieltag hat keine Tendenzen.\r\rOhne sie kann ich keine Quoten schätzen.";

// Stake per row in euros, the share of the stake paid out, and the shares of classes I–IV.
inline constexpr double kEstimateRowPrice = 0.50;
inline constexpr double kEstimatePayoutShare = 0.60;
inline constexpr std::array<double, 4> kEstimateClassShares{0.35, 0.20, 0.20, 0.25};

struct PayoutEstimate {
    std::array<double, 4> expectedWinners{};       // classes I–IV: 13, 12, 11, 10 hits
    std::array<std::optional<double>, 4> payouts;  // euros, rounded down to 10 cents; none: "unbesetzt"
    std::array<std::string, 4> payoutTexts;        // "%.2n" or "unbesetzt"
};

// Per number of hits k = 0..13 the share of all rows with exactly k hits on `result` when each
// game's outcome is played with its tendency: the coefficients of Π (p·x + 1 − p).
std::array<double, 14> hitDistribution(const TSpieltag& matchday, const TErg& result);

// The estimate for `stakeRows` rows (> 0) on `result` (13 outcomes). The matchday must have
// tendencies (`hasTendencies`).
PayoutEstimate estimatePayouts(const TSpieltag& matchday, const TErg& result, long long stakeRows);

// The result row a matchday holds (its `Erg` digits).
TErg resultRowOf(const TSpieltag& matchday);

}  // namespace velmora
