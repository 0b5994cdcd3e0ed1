#pragma once
// The messages of the outputs that row grids of finished tips offer (the workbench's pages and the
// row-grid frames of the flexible tip and the base-tip systems), and the notes the basic filter
// window shows on a pool handed in from them.

namespace velmora::row_output_message {

// A grid without rows.
inline constexpr const char* kNothingToExport =
    "Es gibt nichts zu exportieren.\r\rIch breche erst einmal ab.";
inline constexpr const char* kNothingToCopy = "Es gibt nichts zu kopieren.\r\rIch breche erst einmal ab.";
inline constexpr const char* kNothingToAnalyse =
    "Es gibt nichts zu analysieren.\r\rIch breche erst einmal ab.";
inline constexpr const char* kNothingToCheck = "Es gibt nichts zu checken.\r\rIch breche erst einmal ab.";
inline constexpr const char* kNothingToAdjust = "Es gibt nichts anzupassen.\r\rIch breche erst einmal ab.";
inline constexpr const char* kNothingToFilter = "Es gibt nichts zu filtern.\r\rIch breche erst einmal ab.";

// The basic filter window's note on the pool.
inline constexpr const char* kPoolFromBaseTipSystem =
    "Es wurden Tippreihen aus einem Grundtippsystem eingelesen.";
inline constexpr const char* kPoolFromAbc = "Es wurde ein Tippreihen- Pool aus dem ABC-Grundtipp eingelesen.";
inline constexpr const char* kPoolFromReduction =
    "Es wurde ein Tippreihen- Pool aus der Rangkürzung/Optimierung eingelesen.";

}  // namespace velmora::row_output_message
