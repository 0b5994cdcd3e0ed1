#pragma once
// The prize patterns of a base-tip system over all its cases. A case gives every non-banker game
// a result among its tipped outcomes (the base tip or an alternative); its GTF is the number of
// games whose result is not the base tip, and its pattern the GTF with the numbers of rows with
// 13, 12, 11 and 10 right (bankers count as right).
//
// computeGuaranteePatterns needs one pass per game over the cases (the distance transform), not a
// pass over the rows per case; computeGuaranteePatternsByLoop is the plain loop over cases × rows.
// Both give the same patterns.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/processing/basetip_matrix.h"
#include "engine/processing/progress.h"

namespace velmora {

struct GuaranteePattern {
    int gtf = 0;
    std::array<std::uint32_t, 4> ranks{};  // rows with 13, 12, 11, 10 right
    std::uint64_t cases = 0;
    friend bool operator==(const GuaranteePattern&, const GuaranteePattern&) = default;
};

struct [[nodiscard]] GuaranteePatterns {
    bool stopped = false;  // nothing else is valid
    int maxGtf = 0;        // ZW + DW
    std::uint64_t cases = 0;
    // Distinct patterns ordered by GTF, then by the four counts in order.
    std::vector<GuaranteePattern> patterns;
};

GuaranteePatterns computeGuaranteePatterns(const BaseTipMatrix& matrix, Progress* progress = nullptr);
GuaranteePatterns computeGuaranteePatternsByLoop(const BaseTipMatrix& matrix, Progress* progress = nullptr);

}  // namespace velmora
