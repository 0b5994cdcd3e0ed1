#pragma once
// Row matrices of the systems. A matrix row holds z two-way values (4 = the game's first crossed
// outcome, 5 = its second) and then d three-way values (1, 2, 3 = first, second, third outcome).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct SystemMatrix {
    int twoWays = 0;
    int threeWays = 0;
    std::vector<std::uint8_t> values;  // row-major, width() values per row

    int width() const { return twoWays + threeWays; }
    int rows() const { return width() == 0 ? 0 : static_cast<int>(values.size()) / width(); }
    std::span<const std::uint8_t> row(int i) const {
        return {values.data() + static_cast<std::size_t>(i) * width(), static_cast<std::size_t>(width())};
    }
    std::string rowText(int i) const;
};

// Parses the matrix text of the data files: lines starting with '#' and blank lines are skipped,
// every other line is one row of z + d digits. Nothing when a line has the wrong width or a
// value outside 4/5 (two-way columns) or 1..3 (three-way columns).
std::optional<SystemMatrix> parseSystemMatrix(int twoWays, int threeWays, std::string_view text);

// The stored matrix of system `number` (1..297 or 500..524); a copy, as loading a system copies
// its matrix. Nothing for other numbers.
std::optional<SystemMatrix> loadSystem(int number);

// Row count of the stored matrix of system `number` (0 when there is none). This is the count the
// program works with; it differs from the stated count where the directory is at fault.
int storedRowCount(int number);

// The name of system `number` with the row count of its stored matrix, e.g. system 4:
// "7 Bänke, 3 ZW, 3 DW, 24 TR". Empty for an unknown number.
std::string storedSystemName(int number);

// A typed system (type 2 to 4) whose stored matrix is a covering code filled up to the stated
// row count with further distinct rows: the code alone, its first rows, holds the same guarantee
// (system 90: 549 of its 555 rows). Its row count, 0 when the system has no smaller code.
int smallestRowCount(int number);
// The matrix of that smaller code; nothing when there is none.
std::optional<SystemMatrix> loadSmallestSystem(int number);

// The compiled-in text of system `number` (empty when there is none).
std::string_view storedSystemText(int number);

}  // namespace velmora
