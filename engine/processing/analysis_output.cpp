#include "engine/processing/analysis_output.h"

#include <cstdio>

#include "engine/matchday/tendencies.h"
#include "engine/model/numbers.h"
#include "engine/processing/candidate_space.h"

namespace velmora {

std::string hitShareText(std::uint64_t count, std::uint64_t total) {
    if (count == 0 || total == 0) return "0 %";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%2.4f",
                  static_cast<double>(count) / static_cast<double>(total) * 100);
    std::string text(buffer);
    for (char& c : text)
        if (c == '.') c = ',';
    return text + " %";
}

TextGrid hitTable(const HitCounts& hits, bool thousandsPoints) {
    std::uint64_t total = 0;
    for (const auto h : hits) total += h;
    TextGrid g{{"Richtig", "Anzahl", "in %"}};
    for (int k = 0; k <= kGames; ++k) {
        const std::uint64_t h = hits[static_cast<std::size_t>(k)];
        g.push_back({std::to_string(k),
                     thousandsPoints ? formatNumber(static_cast<double>(h), 0) : std::to_string(h),
                     hitShareText(h, total)});
    }
    return g;
}

TextGrid structureTable(const AnalysedStructure& s) {
    return {{"Struktur", "Anzahl", "Begegnungen"},
            {"Bänke", std::to_string(s.bankers()), gameListText(s.bankerGames)},
            {"Zweiwege", std::to_string(s.twoWays()), gameListText(s.twoWayGames)},
            {"Dreiwege", std::to_string(s.threeWays()), gameListText(s.threeWayGames)}};
}

TextGrid frequencyTable(const AnalysedStructure& s) {
    TextGrid g{{"Häufigkeit", "1", "0", "2"}};
    for (int n = 0; n <= kGames; ++n) {
        std::vector<std::string> line{std::to_string(n)};
        for (int k = 0; k < 3; ++k)
            line.push_back(formatNumber(
                static_cast<double>(s.frequency[static_cast<std::size_t>(k)][static_cast<std::size_t>(n)]),
                0));
        g.push_back(std::move(line));
    }
    return g;
}

StructureHandOver handOverStructure(AppState& state, const AnalysedStructure& s) {
    StructureHandOver h;
    state.slot(1) = CandidateSpace(s.excluded).rows();
    state.currentSlot = 1;
    h.poolSize = state.slot(1).size();
    const auto& grades = state.aktSpieltag.Grad;
    for (int e = 1; e <= kElements; ++e) {
        if (!s.excluded.contains(e)) continue;
        const int grade = grades[static_cast<std::size_t>(e - 1)];
        if (grade >= 1) h.excludedByGrade[static_cast<std::size_t>(std::min(grade, 3) - 1)].insert(e);
    }
    if (grades[0] > 0 || grades[1] > 0) {
        const ClassMasks masks = classMasksOf(grades);
        state.classMasks = masks.masks;
        state.classCounts = masks.counts;
    }
    h.description = poolReductionText(s, h.poolSize);
    return h;
}

}  // namespace velmora
