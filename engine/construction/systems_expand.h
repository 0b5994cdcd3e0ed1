#pragma once
// A board (the crossed outcomes of the 13 games), its per-game structure map, the column
// assignment of a system's matrix to the games, the expansion of a matrix onto the board, and the
// full system of the board.

#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <utility>

#include "engine/construction/systems_matrix.h"
#include "engine/model/row.h"

namespace velmora {

// Per game: the crossed outcomes as positions 1..3 in the order `1`, `0`, `2`, and their number.
// A game with one crossed outcome is a banker, with two a two-way, with three a three-way.
struct GameStructure {
    int count = 0;
    std::array<int, 3> positions{};
};

struct BoardStructure {
    std::array<GameStructure, kGames> games{};
    int twoWays = 0;
    int threeWays = 0;

    // True when every game has at least one crossed outcome.
    bool complete() const;
};

// The board is a pattern: the set of crossed elements.
BoardStructure structureOf(TErg board);

// System column per game (index game − 1): 1..z for the two-ways, z + 1 .. z + d for the
// three-ways, 0 for every other game.
using ColumnAssignment = std::array<int, kGames>;

// Fisher–Yates over the whole list: from the last position down, each position takes the item at
// a uniform index among the positions not yet fixed (itself included).
template <typename T>
void fisherYatesShuffle(std::span<T> items, std::mt19937_64& rng) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
        std::uniform_int_distribution<int> pick(0, i);
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(pick(rng))]);
    }
}

// Two-way games in game order take columns 1..z, three-way games z + 1 .. z + d.
ColumnAssignment storedColumnOrder(const BoardStructure& board);
// The two-way games take the columns of a random permutation of 1..z, the three-way games z plus
// a random permutation of 1..d (Fisher–Yates, a uniform index among the positions not yet fixed).
ColumnAssignment randomColumnOrder(const BoardStructure& board, std::mt19937_64& rng);

// Maps each matrix row onto the board, keeping the matrix order: a two-way game takes its first
// (4) or second (5) crossed outcome, a three-way game its crossed outcome number 1..3, a banker
// its outcome. Empty when the matrix does not have the board's two-ways and three-ways.
TPufM expandSystem(const SystemMatrix& matrix, const BoardStructure& board, const ColumnAssignment& columns);

// As expandSystem for a matrix of three-way columns only (z = 0, the board's d): the two-way
// games are left without an element, to be filled by the caller.
TPufM expandThreeWays(const SystemMatrix& matrix, const BoardStructure& board,
                      const ColumnAssignment& columns);

// Rows of the full system: 2^z · 3^d.
std::uint64_t fullSystemCount(const BoardStructure& board);
// Every row of the board, game 1 outermost, each game through its crossed outcomes in the order
// `1`, `0`, `2`. Empty for an incomplete board.
TPufM fullSystem(const BoardStructure& board);

}  // namespace velmora
