#pragma once
// VEW systems: the slip systems 1 to 15 of the directory, looked up by the cross board of the win
// check and developed in stored column order.

#include "engine/construction/systems_expand.h"

namespace velmora {

// The first of the systems 1..15 with z two-ways and d three-ways, 0 when there is none.
int vewSystemNumber(int twoWays, int threeWays);

// The rows of VEW system `number` on the board: the two-way games, in game order, take the
// two-way columns, the three-way games the three-way columns. Empty when the board does not fit.
TPufM developVew(int number, const BoardStructure& board);

}  // namespace velmora
