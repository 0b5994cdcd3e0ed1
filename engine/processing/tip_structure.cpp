#include "engine/processing/tip_structure.h"

#include "engine/model/coding.h"
#include "engine/model/numbers.h"

namespace velmora {

std::uint64_t AnalysedStructure::candidateCount() const {
    if (rows == 0) return 0;
    std::uint64_t n = 1;
    for (int i = 0; i < threeWays(); ++i) n *= 3;
    for (int i = 0; i < twoWays(); ++i) n *= 2;
    return n;
}

AnalysedStructure analyseStructure(const std::vector<TAnalyseArray>& rows) {
    AnalysedStructure s;
    s.rows = static_cast<int>(rows.size());
    for (const TAnalyseArray& row : rows) {
        std::array<int, 3> inRow{};
        for (int g = 1; g <= kGames; ++g) {
            const int k = positionOfDigit(row[static_cast<std::size_t>(g - 1)]);
            ++s.counts[static_cast<std::size_t>(3 * (g - 1) + k - 1)];
            ++inRow[static_cast<std::size_t>(k - 1)];
        }
        for (int k = 0; k < 3; ++k)
            ++s.frequency[static_cast<std::size_t>(k)][static_cast<std::size_t>(inRow[k])];
    }
    for (int g = 1; g <= kGames; ++g) {
        int used = 0;
        for (int k = 1; k <= 3; ++k) {
            if (s.count(g, k) > 0)
                ++used;
            else
                s.excluded.insert(elementOf(g, k));
        }
        s.used[static_cast<std::size_t>(g - 1)] = used;
        if (used == 1) s.bankerGames.push_back(g);
        if (used == 2) {
            s.twoWayGames.push_back(g);
            for (int k = 1; k <= 3; ++k)
                if (s.count(g, k) == 0) s.twoWayExcluded.insert(elementOf(g, k));
        }
        if (used == 3) s.threeWayGames.push_back(g);
    }
    return s;
}

std::string structureDescription(int bankers, int twoWays) {
    std::string text = bankers == 1 ? "einer Bank" : std::to_string(bankers) + " Bänken";
    if (twoWays > 0)
        text +=
            " und " + (twoWays == 1 ? std::string("einem Zweiweg") : std::to_string(twoWays) + " Zweiwegen");
    return text;
}

std::string structureHeadline(int rows) {
    return "Tipp-Struktur der " + formatNumber(rows, 0) + " Tippreihen";
}

std::string poolReductionText(const AnalysedStructure& s, std::uint64_t poolSize) {
    if (s.excluded.empty())
        return "Ihre Tippstruktur enthält ausschließlich Dreiwege, schließt somit keine Tippreihen aus.";
    return "Ihre Tippstruktur mit " + structureDescription(s.bankers(), s.twoWays()) + " nimmt " +
           formatNumber(static_cast<double>(kAllRowCount - poolSize), 0) + " Reihen aus dem Pool.";
}

}  // namespace velmora
