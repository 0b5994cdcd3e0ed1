#pragma once
// What the analysis window shows and hands on: the table of best hits, and the structure's pool
// for the filter stages.

#include <array>
#include <cstdint>
#include <string>

#include "engine/model/app_state.h"
#include "engine/model/text_grid.h"
#include "engine/processing/hit_analysis.h"
#include "engine/processing/tip_structure.h"

namespace velmora {

inline constexpr const char* kNoRowsNoStructureMessage =
    "Ohne Tippreihen kann ich keine Tippstruktur erkennen.\r\rIch breche erst einmal ab.";

// The share of a count in percent with four decimals and a decimal comma, followed by " %"
// ("%2.4f %%"); "0 %" for a count of 0.
std::string hitShareText(std::uint64_t count, std::uint64_t total);

// The hit table: header "Richtig", "Anzahl", "in %", then one line per hit count 0..13 with the
// count ("%.0n", or without thousands points for the spreadsheet) and its share.
TextGrid hitTable(const HitCounts& hits, bool thousandsPoints);

// The structure table: header "Struktur", "Anzahl", "Begegnungen", then bankers, two-ways and
// three-ways with their number and games.
TextGrid structureTable(const AnalysedStructure& s);

// The frequency table: header "Häufigkeit", "1", "0", "2", then one line per number of
// occurrences 0..13, the counts with thousands points.
TextGrid frequencyTable(const AnalysedStructure& s);

// Pool slot 1 becomes every row the structure allows, in the order of the table of all rows, and
// the current slot 1; the grade class masks follow the current matchday when it has grades.
struct [[nodiscard]] StructureHandOver {
    std::uint64_t poolSize = 0;
    // The excluded outcomes by their grade A, B, C (D counted as C); outcomes without grade in none.
    std::array<TErg, 3> excludedByGrade{};
    std::string description;  // the basic filter window's note on the pool
};
StructureHandOver handOverStructure(AppState& state, const AnalysedStructure& s);

}  // namespace velmora
