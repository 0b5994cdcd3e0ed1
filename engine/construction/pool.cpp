#include "engine/construction/pool.h"

#include <algorithm>

#include "engine/matchday/tendencies.h"

namespace velmora {

std::size_t structurePoolSize(TErg excluded) {
    std::size_t size = 1;
    for (int g = 1; g <= kGames; ++g) size *= static_cast<std::size_t>(3 - (excluded & gameMask(g)).size());
    return size;
}

void buildStructurePool(const TPufM& allRows, TErg excluded, TPufM& out) {
    if (excluded.empty()) {
        out = allRows;
        return;
    }
    // Every row is written and the write position advances only for rows that pass, so the pass
    // has no branch to mispredict; one spare entry takes the write after the last passing row.
    const std::uint64_t mask = excluded.bits;
    const std::size_t expected = allRows.size() == static_cast<std::size_t>(kAllRowCount)
                                     ? structurePoolSize(excluded)
                                     : allRows.size();
    out.resize(expected + 1);
    TErg* dst = out.data();
    TErg* const full = dst + expected;
    const std::size_t n = allRows.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TErg row = allRows[i];
        *dst = row;
        dst += (row.bits & mask) == 0 ? 1 : 0;
        if (dst == full) [[unlikely]] {
            // A table that is not the canonical one may hold more passing rows than expected.
            out.resize(expected);
            for (std::size_t j = i + 1; j < n; ++j)
                if ((allRows[j].bits & mask) == 0) out.push_back(allRows[j]);
            return;
        }
    }
    out.resize(static_cast<std::size_t>(dst - out.data()));
}

TPufM buildStructurePool(const TPufM& allRows, TErg excluded) {
    TPufM out;
    buildStructurePool(allRows, excluded, out);
    return out;
}

std::optional<TErg> parseOutcomeGroups(std::string_view text) {
    TErg inPlay;
    int game = 1;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view group =
            text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        if (game > kGames || group.empty()) return std::nullopt;
        for (const char c : group) {
            const int k = positionOfChar(c);
            if (k == 0 || inPlay.contains(elementOf(game, k))) return std::nullopt;
            inPlay.insert(elementOf(game, k));
        }
        ++game;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (game != kGames + 1) return std::nullopt;
    return inPlay;
}

std::array<TErg, 3> excludedByGrade(TErg excluded, const std::array<std::uint8_t, 39>& grades) {
    std::array<TErg, 3> out{};
    for (int e = 1; e <= kElements; ++e) {
        if (!excluded.contains(e)) continue;
        const int grade = grades[static_cast<std::size_t>(e - 1)];
        if (grade >= 1 && grade <= 4) out[static_cast<std::size_t>(std::min(grade, 3) - 1)].insert(e);
    }
    return out;
}

bool rebuildClassMasks(AppState& state) {
    const auto& grades = state.aktSpieltag.Grad;
    if (grades[0] == 0 && grades[1] == 0) return false;
    const ClassMasks masks = classMasksOf(grades);
    state.classMasks = masks.masks;
    state.classCounts = masks.counts;
    return true;
}

StructurePoolHandOver handOverStructurePool(AppState& state, const TTippVerteilung& counts) {
    if (state.allRows.size() != static_cast<std::size_t>(kAllRowCount)) state.buildAllRows();
    StructurePoolHandOver h;
    h.excluded = excludedElements(counts);
    h.excludedByGrade = excludedByGrade(h.excluded, state.aktSpieltag.Grad);
    buildStructurePool(state.allRows, h.excluded, state.slot(1));
    h.poolSize = state.slot(1).size();
    rebuildClassMasks(state);
    state.currentSlot = 1;
    return h;
}

}  // namespace velmora
