#pragma once
// Grades and ranks of the outcomes of a matchday, from its tendencies.

#include <array>
#include <cstdint>
#include <string>

#include "engine/model/row.h"

namespace velmora {

using Tendencies = std::array<double, 39>;  // percent, game-major: (g, k) at 3·(g − 1) + k − 1
using OutcomeBytes = std::array<std::uint8_t, 39>;

// Per game: an outcome that beats both others is "A", one other "B", none "C" — or "D" when its
// tendency is not above `dLimit`. p_i beats p_j when larger; on equal values the draw beats both
// others and `1` beats `2`.
OutcomeBytes computeGrades(const Tendencies& proz, double dLimit);

// For each grade 1..4 the elements whose outcome has that grade, and their number.
struct ClassMasks {
    std::array<TErg, 4> masks{};
    std::array<int, 4> counts{};
};
ClassMasks classMasksOf(const OutcomeBytes& grades);

// Per game the positions by falling tendency, ties to the lower position.
OutcomeBytes computeFolge(const Tendencies& proz);

// Ranks 1..39: place p of every game goes to ranks 13·(p − 1) + 1 .. 13·p, by falling tendency,
// ties to the earlier game. `rangSpiel[r − 1]` is the game holding rank r.
struct Ranks {
    OutcomeBytes rang{};
    OutcomeBytes rangSpiel{};
};
Ranks computeRanks(const Tendencies& proz, const OutcomeBytes& folge);

// Both the first tendency (game 1, `1`) and the last (game 13, `2`) are above 0.
bool hasTendencies(const Tendencies& proz);

}  // namespace velmora
