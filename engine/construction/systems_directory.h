#pragma once
// The system directory: the 297 numbered systems, the reduction systems 500 to 524 and the
// reduction table. Row matrices live in systems_matrix.h.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// Type 2, 3 or 4: every combination of the crossed outcomes lies within type − 1 games of some
// row (prize rank 2, 3 or 4 when the bankers are right). Type 0: no stated guarantee.
struct SystemEntry {
    int number = 0;
    int type = 0;
    int twoWays = 0;     // z
    int threeWays = 0;   // d
    int statedRows = 0;  // the row count the directory states (see rows of the loaded matrix)

    int bankers() const { return 13 - twoWays - threeWays; }
    // Entries 32 and 163 have 14 two-ways and 14 three-ways and never fit a board.
    bool fitsABoard() const { return twoWays + threeWays <= 13; }
};

inline constexpr int kDirectorySize = 297;
inline constexpr int kReductionSeriesFirst = 500;
inline constexpr int kReductionSeriesLast = 524;

// Entries 1..297 in number order.
const std::array<SystemEntry, kDirectorySize>& systemDirectory();
// The reduction systems 500..524 (type 0 in this table: they carry no stated guarantee).
const std::array<SystemEntry, 25>& reductionSeries();
// Any entry of the directory or of the 500 series; nothing for other numbers.
std::optional<SystemEntry> findSystem(int number);
// Every number that has a matrix: 1..297, then 500..524.
std::vector<int> allSystemNumbers();

// "7 Bänke, 3 ZW, 3 DW, 24 TR": bankers, two-ways, three-ways (only when d > 0) and, when
// rows >= 0, the row count.
std::string systemName(int twoWays, int threeWays, int rows = -1);

// The reduction table: row counts of the 1., 2. and 3. Kürzung per (z, d) and whether each is
// offered. Keys with z + d <= 13; for z = 0 only d >= 1.
struct ReductionTableEntry {
    int twoWays = 0;
    int threeWays = 0;
    std::array<int, 3> rows{};
    std::array<bool, 3> available{};
};
const std::vector<ReductionTableEntry>& reductionTable();
std::optional<ReductionTableEntry> findReductionTableEntry(int twoWays, int threeWays);

}  // namespace velmora
