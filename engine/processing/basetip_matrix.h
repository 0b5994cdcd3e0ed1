#pragma once
// The row matrix of a base-tip system: per row, for each two-way game 1 (the base tip) or 2
// (Ausweichtipp I), then for each three-way game 1, 2 or 3 (Ausweichtipp II). Bankers have no
// column; they always take the base tip.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct BaseTipMatrix {
    int twoWays = 0;
    int threeWays = 0;
    std::vector<std::uint8_t> values;  // row-major, width() values per row
    int rowCount = 0;                  // kept apart so that a matrix without columns has rows too

    int width() const { return twoWays + threeWays; }
    int rows() const { return rowCount; }
    std::span<const std::uint8_t> row(int i) const {
        return {values.data() + static_cast<std::size_t>(i) * width(), static_cast<std::size_t>(width())};
    }
    void addRow(std::span<const std::uint8_t> digits) {
        values.insert(values.end(), digits.begin(), digits.end());
        ++rowCount;
    }
    // The number of alternatives a row takes (its base-tip errors when it is the result).
    int alternatives(int i) const;
    friend bool operator==(const BaseTipMatrix&, const BaseTipMatrix&) = default;
};

// Lines starting with '#' and blank lines are skipped, every other line is one row of z + d
// digits (1/2 in the two-way columns, 1/2/3 in the three-way columns). Nothing when a line has
// the wrong width or a value out of range.
std::optional<BaseTipMatrix> parseBaseTipMatrix(int twoWays, int threeWays, std::string_view text);

// One row per line, the digits run together, each line ended by '\n'.
std::string baseTipMatrixText(const BaseTipMatrix& matrix);

// Every combination of the columns (the full system): 2^z · 3^d rows, the first column slowest.
BaseTipMatrix fullBaseTipMatrix(int twoWays, int threeWays);

}  // namespace velmora
