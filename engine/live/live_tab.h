#pragma once
// The row lists of the live view's tabs and of the row view: which text every cell shows and the
// sorts. A tab's hits and chances are popcounts formed when a cell is painted, so a score change
// rewrites no cell; the row view keeps the texts the tab showed when they were handed over.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/model/row.h"

namespace velmora {

// Columns of both grids: 0 the row number, 1..13 the games, then these.
inline constexpr int kLiveColumnRichtig = 14;
inline constexpr int kLiveColumnChance = 15;
inline constexpr int kLiveColumnQuote = 16;
inline constexpr int kLiveColumns = 17;

// The outcome character of a row on a game: the first of `1`, `0`, `2` it holds, 0 for none.
char outcomeOnGame(TErg row, int game);

// What the evaluation gives the cells: the result set, the chance set, whether all games are
// locked (then "Chance" reads "---"), and whether an evaluation ran at all (before, "Richtig" and
// "Chance" are empty).
struct LiveCellState {
    TErg result, chance;
    bool allLocked = false;
    bool evaluated = false;
};

struct LiveTab {
    std::vector<TErg> rows;            // in file order; row number = index + 1
    std::vector<double> quoteFactors;  // per row, empty without a matchday
    std::vector<std::uint32_t> order;  // the lines as shown: indexes into rows

    explicit LiveTab(std::vector<TErg> tipRows = {});
    std::size_t lines() const { return order.size(); }
    TErg rowOfLine(std::size_t line) const { return rows[order[line]]; }
};

// The text of a cell of data line `line` (0-based) of a tab.
std::string liveTabCell(const LiveTab& tab, int column, std::size_t line, const LiveCellState& state);

enum class LiveSort { Number, Hits, Chances, QuoteFactor };
// Stable sorts: by row number ascending; by hits or chances descending; by quote factor ascending.
// Returns false and leaves the order when the column is not filled (hits before an evaluation,
// chances then and while all games are locked, quote factors without a matchday).
bool sortLiveTab(LiveTab& tab, LiveSort sort, const LiveCellState& state);

// ---- The row view's kept lines ----------------------------------------------------------------

struct LookLine {
    std::uint32_t number = 0;
    TErg row;  // the row set: per game the element of its cell's outcome
    std::string richtig, chance, quote;
};

// The lines of a tab as its grid shows them now, in its order.
std::vector<LookLine> lookLinesOf(const LiveTab& tab, const LiveCellState& state);
// The line as comma text: its 17 cells joined by commas.
std::string lookLineText(const LookLine& line);
std::string lookCell(const LookLine& line, int column);

// The same sorts on kept texts: by number (integer sort), by "Richtig" and by "Chance" descending
// (integer sort) and by "Tipp-QF" (decimal sort after every "." is removed) ascending; each only
// when the column's first cell is filled and, for "Chance", not "---".
bool sortLookLines(std::vector<LookLine>& lines, LiveSort sort);

}  // namespace velmora
