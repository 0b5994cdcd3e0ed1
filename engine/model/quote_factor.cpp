#include "engine/model/quote_factor.h"

#include <bit>

namespace velmora {

double quoteFactor(const std::array<double, 39>& proz, TErg row) {
    double f = kAllRowCount;
    std::uint64_t bits = row.bits;
    while (bits) {
        const int e = std::countr_zero(bits);
        f *= proz[static_cast<std::size_t>(e - 1)] / 100.0;
        bits &= bits - 1;
    }
    return f;
}

double quoteFactor(const std::array<double, 39>& proz, const TAnalyseArray& row) {
    return quoteFactor(proz, analyseToErg(row));
}

float quoteFactorSingle(const std::array<double, 39>& proz, TErg row) {
    float f = static_cast<float>(kAllRowCount);
    std::uint64_t bits = row.bits;
    while (bits) {
        const int e = std::countr_zero(bits);
        f *= static_cast<float>(proz[static_cast<std::size_t>(e - 1)]) / 100.0f;
        bits &= bits - 1;
    }
    return f;
}

}  // namespace velmora
