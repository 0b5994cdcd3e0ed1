#pragma once
// The row pool: every row a tip structure allows, cut out of the table of all rows in one pass.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/construction/structure.h"
#include "engine/model/app_state.h"
#include "engine/model/row.h"

namespace velmora {

// 2^(two-ways) × 3^(three-ways) of the structure that excludes `excluded`; 0 when a game has all
// three outcomes excluded.
std::size_t structurePoolSize(TErg excluded);

// Every row of `allRows` that holds no element of `excluded`, in the order of `allRows`; with
// nothing excluded a copy. One linear pass; `out` is sized once.
void buildStructurePool(const TPufM& allRows, TErg excluded, TPufM& out);
TPufM buildStructurePool(const TPufM& allRows, TErg excluded);

// The outcomes in play per game as 13 comma-separated groups of outcome characters
// ("1,10,102,1,1,1,1,1,1,1,1,1,1"): the elements in play. None for anything else (a group that is
// empty, repeats an outcome or holds another character; not exactly 13 groups).
std::optional<TErg> parseOutcomeGroups(std::string_view text);

// The excluded elements by their grade A, B and C (D counted as C); an element without grade is
// in none. Shown by the special filters.
std::array<TErg, 3> excludedByGrade(TErg excluded, const std::array<std::uint8_t, 39>& grades);

// The grade class masks of the current matchday, when it has grades (the grade of game 1 outcome
// `1` or `0` is above 0); otherwise they stay as they are. Returns whether they were rebuilt.
bool rebuildClassMasks(AppState& state);

struct [[nodiscard]] StructurePoolHandOver {
    TErg excluded;
    std::array<TErg, 3> excludedByGrade{};
    std::size_t poolSize = 0;
};

// Hands a structure's pool to the filter chain: pool slot 1 becomes the rows that the counts
// allow (the table of all rows is built first when missing), the grade class masks are rebuilt
// and the current pool slot becomes 1.
StructurePoolHandOver handOverStructurePool(AppState& state, const TTippVerteilung& counts);

}  // namespace velmora
