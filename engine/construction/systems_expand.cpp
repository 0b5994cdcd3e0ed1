#include "engine/construction/systems_expand.h"

#include <numeric>

namespace velmora {

bool BoardStructure::complete() const {
    for (const auto& g : games)
        if (g.count == 0) return false;
    return true;
}

BoardStructure structureOf(TErg board) {
    BoardStructure s;
    for (int g = 1; g <= kGames; ++g) {
        auto& game = s.games[g - 1];
        for (int k = 1; k <= 3; ++k)
            if (board.contains(elementOf(g, k))) game.positions[game.count++] = k;
        if (game.count == 2) ++s.twoWays;
        if (game.count == 3) ++s.threeWays;
    }
    return s;
}

ColumnAssignment storedColumnOrder(const BoardStructure& board) {
    ColumnAssignment columns{};
    int two = 0, three = 0;
    for (int g = 0; g < kGames; ++g) {
        if (board.games[g].count == 2) columns[g] = ++two;
        if (board.games[g].count == 3) columns[g] = board.twoWays + ++three;
    }
    return columns;
}

namespace {
std::vector<int> shuffledColumns(int count, std::mt19937_64& rng) {
    std::vector<int> p(count);
    std::iota(p.begin(), p.end(), 1);
    fisherYatesShuffle(std::span<int>(p), rng);
    return p;
}
}  // namespace

ColumnAssignment randomColumnOrder(const BoardStructure& board, std::mt19937_64& rng) {
    const auto two = shuffledColumns(board.twoWays, rng);
    const auto three = shuffledColumns(board.threeWays, rng);
    ColumnAssignment columns{};
    int i = 0, k = 0;
    for (int g = 0; g < kGames; ++g) {
        if (board.games[g].count == 2) columns[g] = two[i++];
        if (board.games[g].count == 3) columns[g] = board.twoWays + three[k++];
    }
    return columns;
}

namespace {
TPufM expand(const SystemMatrix& matrix, const BoardStructure& board, const ColumnAssignment& columns,
             bool twoWaysOpen) {
    TPufM rows;
    rows.reserve(matrix.rows());
    // With open two-ways the matrix's three-way columns 1..d stand for board columns z + 1 .. z + d.
    const int offset = twoWaysOpen ? board.twoWays : 0;
    for (int r = 0; r < matrix.rows(); ++r) {
        const auto values = matrix.row(r);
        TErg row;
        for (int g = 1; g <= kGames; ++g) {
            const auto& game = board.games[g - 1];
            const int column = columns[g - 1];
            int position = 0;
            if (game.count == 1) {
                position = game.positions[0];
            } else if (game.count == 2) {
                if (twoWaysOpen) continue;
                position = game.positions[values[column - 1] - 4];
            } else if (game.count == 3) {
                position = game.positions[values[column - 1 - offset] - 1];
            }
            if (position != 0) row.insert(elementOf(g, position));
        }
        rows.push_back(row);
    }
    return rows;
}
}  // namespace

TPufM expandSystem(const SystemMatrix& matrix, const BoardStructure& board, const ColumnAssignment& columns) {
    if (matrix.twoWays != board.twoWays || matrix.threeWays != board.threeWays || !board.complete())
        return {};
    return expand(matrix, board, columns, false);
}

TPufM expandThreeWays(const SystemMatrix& matrix, const BoardStructure& board,
                      const ColumnAssignment& columns) {
    if (matrix.twoWays != 0 || matrix.threeWays != board.threeWays || !board.complete()) return {};
    return expand(matrix, board, columns, true);
}

std::uint64_t fullSystemCount(const BoardStructure& board) {
    std::uint64_t count = 1;
    for (int i = 0; i < board.twoWays; ++i) count *= 2;
    for (int i = 0; i < board.threeWays; ++i) count *= 3;
    return count;
}

TPufM fullSystem(const BoardStructure& board) {
    if (!board.complete()) return {};
    TPufM rows;
    rows.reserve(fullSystemCount(board));
    std::array<int, kGames> choice{};
    while (true) {
        TErg row;
        for (int g = 1; g <= kGames; ++g)
            row.insert(elementOf(g, board.games[g - 1].positions[choice[g - 1]]));
        rows.push_back(row);
        int g = kGames - 1;
        while (g >= 0 && ++choice[g] == board.games[g].count) choice[g--] = 0;
        if (g < 0) break;
    }
    return rows;
}

}  // namespace velmora
