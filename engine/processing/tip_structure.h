#pragma once
// The structure of a tip as its rows show it ("Tipp-Struktur"): per game and outcome how many
// rows use it, bankers, two-ways and three-ways, and how often each outcome occurs within a row.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/construction/structure.h"  // gameListText
#include "engine/model/row.h"

namespace velmora {

struct [[nodiscard]] AnalysedStructure {
    int rows = 0;                  // N
    std::array<int, 39> counts{};  // rows using element e, at e − 1
    std::array<int, 13> used{};    // outcomes with a count above 0, per game
    std::vector<int> bankerGames, twoWayGames, threeWayGames;
    TErg excluded;        // every outcome with count 0
    TErg twoWayExcluded;  // the unused outcome of each two-way game
    // frequency[k − 1][n]: the rows in which the outcome of position k occurs exactly n times.
    std::array<std::array<int, 14>, 3> frequency{};

    int bankers() const { return static_cast<int>(bankerGames.size()); }
    int twoWays() const { return static_cast<int>(twoWayGames.size()); }
    int threeWays() const { return static_cast<int>(threeWayGames.size()); }
    int count(int game, int position) const {
        return counts[static_cast<std::size_t>(3 * (game - 1) + position - 1)];
    }
    // 3^three-ways × 2^two-ways; 0 without rows.
    std::uint64_t candidateCount() const;
};

AnalysedStructure analyseStructure(const std::vector<TAnalyseArray>& rows);

// "einer Bank" or n + " Bänken", then with two-ways " und " + "einem Zweiweg" or n + " Zweiwegen".
std::string structureDescription(int bankers, int twoWays);
// "Tipp-Struktur der " + N + " Tippreihen"
std::string structureHeadline(int rows);

// The basic filter window's note on what the structure takes out of the pool of all rows.
std::string poolReductionText(const AnalysedStructure& s, std::uint64_t poolSize);

}  // namespace velmora
