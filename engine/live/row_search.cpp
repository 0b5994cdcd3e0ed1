/*
 * Turns typed outcomes into one TErg set and finds the rows that contain it. A text pattern is
 * first spread over 13 field strings, so it takes the same path as the grid fields:
 * searchSetOfFields, then rowSetOfCells. The set serves searchRows, and searchResultText words the
 * number of hits.
 */
#include "engine/live/row_search.h"

namespace velmora {

TErg rowSetOfCells(std::span<const std::string, kGames> cells) {
    TErg set;
    for (int g = 1; g <= kGames; ++g) {
        const std::string& cell = cells[static_cast<std::size_t>(g - 1)];
        // Only a one-character cell counts; positionOfChar gives 0 for a character without a
        // position, and the cell then adds nothing.
        if (cell.size() == 1)
            if (const int k = positionOfChar(cell[0])) set.insert(elementOf(g, k));
    }
    return set;
}

std::optional<TErg> searchSetOfFields(std::span<const std::string, kGames> fields) {
    const TErg set = rowSetOfCells(fields);
    // An empty set would be included in every row, so it is reported as no search at all.
    if (set.empty()) return std::nullopt;
    return set;
}

SearchPattern parseSearchPattern(std::string_view text) {
    SearchPattern p;
    if (text.size() != kGames) return p;
    std::array<std::string, kGames> fields;
    for (std::size_t g = 0; g < fields.size(); ++g) {
        const char c = text[g];
        if (c == '-') continue;
        if (!isOutcomeChar(c)) return p;
        fields[g] = std::string(1, c);
    }
    // Set only after all 13 characters passed. Thirteen `-` are therefore valid but carry no set,
    // while a wrong length or character leaves both unset.
    p.valid = true;
    p.set = searchSetOfFields(fields);
    return p;
}

std::vector<std::size_t> searchRows(std::span<const TErg> rows, TErg searchSet) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].includes(searchSet)) found.push_back(i);
    return found;
}

std::string searchResultText(std::size_t found) {
    if (found == 0) return "Keine Reihe";
    return std::to_string(found) + (found == 1 ? " Reihe" : " Reihen");
}

}  // namespace velmora
