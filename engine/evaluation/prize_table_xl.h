#pragma once
// The prize table XL of any tip: every result made of the outcomes the tip uses, how often the
// tip's best row reaches 13, 12, … 0 hits over them (the guarantee table), and every distinct
// distribution of the rows over the hit levels 13 down to L with the number of results that give
// it.
//
// buildPrizeTableXl takes the guarantee table from the hit analysis over the same space and the
// distributions from one distance transform over the whole space to degree 13 − L; the lines are
// keyed on the exact counts of the shown levels, so no two distributions share a line however
// large their counts (levels below L never split a line). buildPrizeTableXlByLoop is the plain
// loop over results × rows; both give the same table.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/model/row.h"
#include "engine/processing/hit_analysis.h"
#include "engine/processing/progress.h"

namespace velmora {

inline constexpr int kXlLowestDefault = 12;
inline constexpr int kXlLowestMin = 7;
inline constexpr int kXlMaxLevels = 14 - kXlLowestMin;

struct XlLine {
    std::array<std::uint32_t, kXlMaxLevels> counts{};  // rows with 13, 12, …, L hits; 0 below L
    std::uint64_t results = 0;                         // results that give this distribution
    friend bool operator==(const XlLine&, const XlLine&) = default;
};

struct [[nodiscard]] PrizeTableXl {
    bool stopped = false;  // nothing else is valid
    int lowest = kXlLowestDefault;
    int levels() const { return 14 - lowest; }  // the shown levels 13 … L
    std::uint64_t results = 0;
    HitCounts guarantee{};  // results whose best row has 0..13 hits
    // By the counts of 13 hits descending, ties by 12 hits, and so on down to L.
    std::vector<XlLine> table;
};

// `lowest` is L, 7..12 (a value outside is taken as the nearer end). An empty tip gives no results.
PrizeTableXl buildPrizeTableXl(std::span<const TErg> rows, int lowest, Progress* progress = nullptr);
PrizeTableXl buildPrizeTableXlByLoop(std::span<const TErg> rows, int lowest, Progress* progress = nullptr);

// A share in percent, part / whole × 100, with thousands points: 6 decimals below 0.001, 4 below
// 1, 3 below 10, else 2.
std::string shareText(std::uint64_t part, std::uint64_t whole);

}  // namespace velmora
