#pragma once
// The cell texts of a string grid as the engine sees them: grid[row][column], row 0 and column 0
// being the fixed header row and column. Lines may be shorter than the widest line; a missing
// cell reads as empty.

#include <algorithm>
#include <string>
#include <vector>

namespace velmora {

using TextGrid = std::vector<std::vector<std::string>>;

inline const std::string& cellOf(const TextGrid& grid, std::size_t column, std::size_t row) {
    static const std::string empty;
    if (row >= grid.size() || column >= grid[row].size()) return empty;
    return grid[row][column];
}

inline std::size_t columnCount(const TextGrid& grid) {
    std::size_t n = 0;
    for (const auto& line : grid) n = std::max(n, line.size());
    return n;
}

}  // namespace velmora
