/*
 * Builds the lines of the row list from tip records, outcome sets or a text grid, runs the check
 * over them and gives the text and colours of their cells. Game g sits in cells[g - 1], while the
 * shown columns count from 0 for the number to 14 for the hits. checkLines fills in the hits that
 * sortLinesByHits and the hit column read, so it has to run before them unless a grid already
 * brought hits along.
 */
#include "engine/evaluation/win_check_list.h"

#include <algorithm>
#include <cctype>

#include "engine/format/tip_file.h"

namespace velmora {

TErg WinCheckLine::row() const {
    TErg r;
    for (int g = 1; g <= kGames; ++g)
        if (const int k = positionOfChar(cells[static_cast<std::size_t>(g - 1)]); k != 0)
            r.insert(elementOf(g, k));
    return r;
}

WinCheckLines linesOfRecords(const std::vector<TScheinOffen>& records) {
    WinCheckLines lines(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto cells = tipRecordCells(records[i]);
        // Only the first character of a cell text is kept; 0 marks a game without tick, which
        // row() later leaves out of the set.
        for (std::size_t g = 0; g < cells.size(); ++g) lines[i].cells[g] = cells[g].empty() ? 0 : cells[g][0];
        lines[i].number = static_cast<std::uint32_t>(i + 1);
    }
    return lines;
}

WinCheckLines linesOfRows(const std::vector<TErg>& rows) {
    WinCheckLines lines(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The positions are tried in the order 1 to 3 and the first one found wins, so a game with
        // several outcomes keeps one cell; a game with none stays 0.
        for (int g = 1; g <= kGames; ++g)
            for (int k = 1; k <= 3; ++k)
                if (rows[i].contains(elementOf(g, k))) {
                    lines[i].cells[static_cast<std::size_t>(g - 1)] = charOfPosition(k);
                    break;
                }
        lines[i].number = static_cast<std::uint32_t>(i + 1);
    }
    return lines;
}

WinCheckLines linesOfGrid(const TextGrid& grid) {
    WinCheckLines lines;
    for (std::size_t r = 1; r < grid.size(); ++r) {
        WinCheckLine line;
        for (int g = 1; g <= kGames; ++g) {
            const std::string& cell = cellOf(grid, static_cast<std::size_t>(g), r);
            if (cell.size() == 1 && isOutcomeChar(cell[0]))
                line.cells[static_cast<std::size_t>(g - 1)] = cell[0];
        }
        // The row number comes along when the grid has one (blanks around it are its centring).
        const std::string& number = cellOf(grid, 0, r);
        const std::size_t first = number.find_first_not_of(' '), last = number.find_last_not_of(' ');
        const std::string digits =
            first == std::string::npos ? std::string() : number.substr(first, last - first + 1);
        // The grid position is the fallback number. A cell such as "  12 " replaces it by 12; a
        // blank cell or one with other characters does not. At most nine digits are read, so the
        // value fits 32 bits and std::stoul cannot throw.
        line.number = static_cast<std::uint32_t>(r);
        if (!digits.empty() && digits.size() <= 9 &&
            std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
            line.number = static_cast<std::uint32_t>(std::stoul(digits));
        const std::string& hits = cellOf(grid, 14, r);
        // Unlike the number, the hits are not trimmed: " 9" leaves them unset. Two digits at most
        // keep std::stoi in range.
        if (!hits.empty() && hits.size() <= 2 &&
            std::all_of(hits.begin(), hits.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
            line.hits = std::stoi(hits);
        lines.push_back(line);
    }
    return lines;
}

TErg resultOfFields(const std::array<std::string, kGames>& fields) {
    TErg result;
    for (int g = 1; g <= kGames; ++g) {
        const std::string& f = fields[static_cast<std::size_t>(g - 1)];
        // Only an exact single character counts, so "10" or " 1" leaves the game unknown.
        if (f.size() == 1 && isOutcomeChar(f[0])) result.insert(elementOf(g, positionOfChar(f[0])));
    }
    return result;
}

WinCheck checkLines(WinCheckLines& lines, TErg result) {
    std::vector<TErg> rows;
    rows.reserve(lines.size());
    for (const WinCheckLine& line : lines)
        if (line.isRow()) rows.push_back(line.row());
    WinCheck check = checkRows(rows, result);
    std::size_t next = 0;
    for (WinCheckLine& line : lines)
        if (line.isRow()) line.hits = check.hits[next++];
    return check;
}

void sortLinesByHits(WinCheckLines& lines) {
    if (lines.empty() || !lines[0].hits) return;
    // Lines without hits sort like 0 hits; equal hits keep their previous order.
    std::stable_sort(lines.begin(), lines.end(), [](const WinCheckLine& a, const WinCheckLine& b) {
        return a.hits.value_or(0) > b.hits.value_or(0);
    });
}

// Numbers taken from a grid may repeat; such lines stay in the order they have when this sort
// starts.
void sortLinesByNumber(WinCheckLines& lines) {
    std::stable_sort(lines.begin(), lines.end(),
                     [](const WinCheckLine& a, const WinCheckLine& b) { return a.number < b.number; });
}

std::vector<TErg> rowsOfLines(const WinCheckLines& lines) {
    std::vector<TErg> rows;
    for (const WinCheckLine& line : lines)
        if (line.isRow()) rows.push_back(line.row());
    return rows;
}

std::string lineCellText(const WinCheckLine& line, int column) {
    if (column == 0) return std::to_string(line.number);
    if (column >= 1 && column <= kGames) {
        const char c = line.cells[static_cast<std::size_t>(column - 1)];
        return c == 0 ? std::string() : std::string(1, c);
    }
    if (column == 14) return line.hits ? std::to_string(*line.hits) : std::string();
    return {};
}

WinCheckCellLook winCheckCellLook(const WinCheckLine& line, int column, TErg result) {
    WinCheckCellLook look;
    if (column >= 1 && column <= kGames) {
        const char c = line.cells[static_cast<std::size_t>(column - 1)];
        // The mask cuts the result down to this one game; nothing left means its outcome is
        // unknown, and the cell stays white.
        const TErg game = result & gameMask(column);
        if (c == 0 || game.empty()) return look;
        look.background = game.contains(elementOf(column, positionOfChar(c))) ? 0xCEFFCE : 0xFFBFBF;
        return look;
    }
    if (column == 14 && line.hits) {
        switch (*line.hits) {
            case 10:
                look.background = 0xFEF5D3;
                break;
            case 11:
                look.background = 0xFCE99E;
                break;
            case 12:
                look.background = 0xFADC67;
                break;
            case 13:
                look.background = 0xF9CA0D;
                look.bold = true;
                break;
            default:
                // Any other number of hits still gets a tint of its own, which sets a checked line
                // apart from the plain white of an unchecked one.
                look.background = 0xFFFEF9;
        }
    }
    return look;
}

}  // namespace velmora
