#pragma once
// The two sorts of a grid's data rows (lines 1..n) by the texts of one column. Whole lines move;
// the header line stays.

#include <cstddef>

#include "engine/model/text_grid.h"

namespace velmora {

// The column of the live row grids whose cells carry thousands points ("Tipp-QF").
inline constexpr std::size_t kTipQuoteFactorColumn = 16;

// By integer value, equal values keeping their order. Empty, "-" and "---" cells count as 0;
// cells that are no integer follow all others, in their order. Nothing happens when the column's
// cell in line 1 is "---".
void sortGridByInteger(TextGrid& grid, std::size_t column, bool descending);

// By German decimal value. Nothing happens when the column's cell in line 1 is "---" or empty. In
// column 16 every "." is removed from the cells first, for good. A line's place is 1 + the number
// of lines with a smaller value + the number of later lines with the same value, so ascending
// puts equal values in reverse order and descending (the mirrored place) keeps their order.
// Cells that are no number follow all others, in their order.
void sortGridByDecimal(TextGrid& grid, std::size_t column, bool descending);

}  // namespace velmora
