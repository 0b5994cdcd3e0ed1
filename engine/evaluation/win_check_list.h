#pragma once
// The row list of the win check: lines of 13 outcome cells (a cell may be empty), each with its
// row number and, after a check, its hits. A line whose game 1 is empty is no row: every
// operation passes it over.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/evaluation/win_check.h"
#include "engine/model/row.h"
#include "engine/model/text_grid.h"

namespace velmora {

struct WinCheckLine {
    std::array<char, kGames> cells{};  // '1', '0', '2', or 0 for an empty cell
    std::uint32_t number = 0;          // the row number shown in column 0
    std::optional<int> hits;           // column 14 ("Richtig") after a check
    // Column 1 holds an outcome.
    bool isRow() const { return cells[0] != 0; }
    // The outcomes as a set; an empty cell adds nothing.
    TErg row() const;
};
using WinCheckLines = std::vector<WinCheckLine>;

// Lines numbered from 1: the records of a tip file (a game without tick gives an empty cell),
// rows, or a hand-over grid (column 0 the row number, kept when it is one, columns 1 … 13 the
// cells, column 14 the hits, row 0 the header).
WinCheckLines linesOfRecords(const std::vector<TScheinOffen>& records);
WinCheckLines linesOfRows(const std::vector<TErg>& rows);
WinCheckLines linesOfGrid(const TextGrid& grid);

// The check: the hits of every row line into the line, the distribution and the classes of all.
WinCheck checkLines(WinCheckLines& lines, TErg result);

// Both sorts are stable. By hits, the highest first, only after a check (line 1 has hits); back
// by row number, the smallest first.
void sortLinesByHits(WinCheckLines& lines);
void sortLinesByNumber(WinCheckLines& lines);

// The result row of the 13 result fields: a field holding `1`, `0` or `2` is a known game, any
// other text (an empty field) an unknown one.
TErg resultOfFields(const std::array<std::string, kGames>& fields);

// The row lines for saving as a tip file, in list order.
std::vector<TErg> rowsOfLines(const WinCheckLines& lines);

// The text of cell (column, line) of the row list: column 0 the row number, 1 … 13 the cells, 14
// the hits (empty before a check).
std::string lineCellText(const WinCheckLine& line, int column);

// ---- Colours --------------------------------------------------------------------------------

// Background of a cell of the row list as 0xRRGGBB, and whether its text is bold. A game cell is
// white while the game's result field is empty, light green when it equals the result and light
// red when not; the hit cell shades from 10 to 13 hits. An empty cell is only background.
struct WinCheckCellLook {
    std::uint32_t background = 0xFFFFFF;
    bool bold = false;
};
// `column` 1 … 14; an empty cell is white.
WinCheckCellLook winCheckCellLook(const WinCheckLine& line, int column, TErg result);

}  // namespace velmora
