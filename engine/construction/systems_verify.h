#pragma once
// Proofs of the covering property of a row matrix over its whole space {2}^z × {3}^d.

#include <cstdint>

#include "engine/construction/systems_matrix.h"

namespace velmora {

// Number of words of the space, 2^z · 3^d.
std::uint64_t spaceSize(int twoWays, int threeWays);

// Largest space the checkers handle (3^13 words; the boards have 13 games).
inline constexpr std::uint64_t kMaxCheckedSpace = 1594323;

// True when every word of the space lies within `radius` games of some row: marks the ball of
// that radius around every row in a bitmap and checks that every word is marked.
bool coversWithin(const SystemMatrix& matrix, int radius);

// The covering radius actually achieved (largest distance of a word to its nearest row), found
// by a breadth-first search from all rows at once; -1 for an empty matrix or a space larger than
// kMaxCheckedSpace.
int coveringRadius(const SystemMatrix& matrix);

// True when all rows are distinct and every value fits its column.
bool rowsAreDistinctAndValid(const SystemMatrix& matrix);

}  // namespace velmora
