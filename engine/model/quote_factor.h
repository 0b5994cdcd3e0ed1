#pragma once
// The quote factor of a row: 1594323 × Π over the 13 games of (tendency of the row's outcome / 100).
// 1 means as popular as a random row; a larger value a more popular row with a smaller payout.

#include "engine/model/records.h"
#include "engine/model/row.h"

namespace velmora {

// Tendencies in percent, element-indexed: tendency of element e at index e − 1 (the matchday's Proz).
double quoteFactor(const std::array<double, 39>& proz, TErg row);
double quoteFactor(const std::array<double, 39>& proz, const TAnalyseArray& row);
inline double quoteFactor(const TSpieltag& day, TErg row) {
    return quoteFactor(day.Proz, row);
}

// Single precision, factor by factor, as the filters' range computation does.
float quoteFactorSingle(const std::array<double, 39>& proz, TErg row);

}  // namespace velmora
