#pragma once
// Random tips for comparing an engine with its loop: a structure of bankers, two-ways and
// three-ways on shuffled games with shuffled outcomes, and rows drawn on it. Seeded by the test.

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "engine/model/row.h"

namespace velmora::test_support {

// Per game the allowed positions (1..3, ascending).
struct RandomStructure {
    std::array<std::vector<int>, 13> positions;

    TErg crossed() const {
        TErg cells;
        for (int g = 1; g <= 13; ++g)
            for (const int k : positions[static_cast<std::size_t>(g - 1)]) cells.insert(elementOf(g, k));
        return cells;
    }
};

// `bankers` games with one outcome, `twoWays` with two, the rest with three.
inline RandomStructure randomStructure(std::mt19937& gen, int bankers, int twoWays) {
    std::array<int, 13> games{};
    for (int g = 0; g < 13; ++g) games[g] = g;
    std::shuffle(games.begin(), games.end(), gen);
    RandomStructure s;
    for (int i = 0; i < 13; ++i) {
        std::vector<int> all{1, 2, 3};
        std::shuffle(all.begin(), all.end(), gen);
        const int n = i < bankers ? 1 : i < bankers + twoWays ? 2 : 3;
        all.resize(static_cast<std::size_t>(n));
        std::sort(all.begin(), all.end());
        s.positions[static_cast<std::size_t>(games[i])] = all;
    }
    return s;
}

inline std::vector<TErg> randomTip(std::mt19937& gen, const RandomStructure& s, std::size_t rows) {
    std::vector<TErg> tip;
    for (std::size_t r = 0; r < rows; ++r) {
        TErg t;
        for (int g = 1; g <= 13; ++g) {
            const auto& p = s.positions[static_cast<std::size_t>(g - 1)];
            t.insert(elementOf(g, p[std::uniform_int_distribution<std::size_t>(0, p.size() - 1)(gen)]));
        }
        tip.push_back(t);
    }
    return tip;
}

}  // namespace velmora::test_support
