#pragma once
// Small helpers over elements and rows that many windows share.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/model/row.h"

namespace velmora {

// Element of game g and an outcome character; 0 when the character is no outcome.
constexpr int elementOfChar(int game, char outcome) {
    const int k = positionOfChar(outcome);
    return k == 0 ? 0 : elementOf(game, k);
}

// The element numbers of a set in ascending order, each followed by one blank: "1 5 9 ".
std::string elementSetText(TErg set);

// The outcome character of each element of the set in ascending order, joined by `separator`.
std::string rowSetChars(TErg set, std::string_view separator = {});

// Sign changes of a row: the number of games g = 2..13 whose outcome differs from game g − 1.
// Read from the ascending elements of the set: neighbours whose difference is not 3.
int signChanges(TErg row);
// The same over a row text: characters that differ from their predecessor.
int signChanges(std::string_view rowText);

// Number of set bits in a byte sequence.
int bitCount(std::span<const std::uint8_t> bytes);

}  // namespace velmora
