#pragma once
// The search of the row view: the rows that hold a given combination of outcomes.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model/coding.h"
#include "engine/model/row.h"

namespace velmora {

inline constexpr const char* kNoSearchEntryMessage =
    "Sie müssen mindestens einen Spielausgang eintragen.\r\rIch breche erst einmal ab.";

// The row set of a grid line: per game the element of its cell's outcome; an empty cell (or
// anything but `1`, `0`, `2`) adds nothing.
TErg rowSetOfCells(std::span<const std::string, kGames> cells);

// The search set of 13 fields, each empty or `1`, `0`, `2`; none when every field is empty.
std::optional<TErg> searchSetOfFields(std::span<const std::string, kGames> fields);
// The same from a text of 13 characters `1`, `0`, `2` or `-` (no entry); none for another text.
struct SearchPattern {
    bool valid = false;
    std::optional<TErg> set;  // none when every game is `-`
};
SearchPattern parseSearchPattern(std::string_view text);

// The indexes of the rows that hold every element of the search set, in row order.
std::vector<std::size_t> searchRows(std::span<const TErg> rows, TErg searchSet);

// "Keine Reihe", "1 Reihe", "N Reihen".
std::string searchResultText(std::size_t found);

}  // namespace velmora
