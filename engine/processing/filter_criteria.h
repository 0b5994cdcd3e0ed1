#pragma once
// The criteria of the basic and special filters, each a few bit operations on a row.

#include <array>
#include <bit>

#include "engine/model/row.h"

namespace velmora {

// Elements of position k (1 = `1`, 2 = `0`, 3 = `2`) in every game.
constexpr TErg positionMask(int position) {
    TErg m;
    for (int g = 1; g <= kGames; ++g) m.insert(elementOf(g, position));
    return m;
}

// Outcome changes: games 1..12 whose outcome differs from the next game's. Two neighbouring games
// agree exactly when element e and element e + 3 are both in the row.
constexpr int outcomeChanges(TErg row) {
    constexpr std::uint64_t firstTwelve =
        ((std::uint64_t{1} << 37) - 1) & ~std::uint64_t{1};  // elements 1..36
    return 12 - std::popcount(row.bits & (row.bits >> 3) & firstTwelve);
}

constexpr int countOfPosition(TErg row, int position) {
    return (row & positionMask(position)).size();
}

struct IntRange {
    int min = 0, max = 13;
    constexpr bool holds(int v) const { return v >= min && v <= max; }
    friend bool operator==(const IntRange&, const IntRange&) = default;
};

// Classes A..D: n_A in range 1, n_B in range 2, n_C + n_D in range 3, n_D in range 4.
struct ClassCriterion {
    std::array<TErg, 4> masks{};
    std::array<IntRange, 4> ranges{};
    bool passes(TErg row) const {
        const int a = hits(row, masks[0]), b = hits(row, masks[1]), c = hits(row, masks[2]),
                  d = hits(row, masks[3]);
        return ranges[0].holds(a) && ranges[1].holds(b) && ranges[2].holds(c + d) && ranges[3].holds(d);
    }
};

}  // namespace velmora
