#pragma once
// Export of a grid into a spreadsheet file (.xlsx).
//
// The sheet holds the grid's lines first..last and columns first..`lastColumn`, from cell A1 on;
// first is 0 with headers and 1 without. In cells without the text number format, a text that
// reads as a German number is stored as that number, as a spreadsheet does with typed text.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/file_io.h"
#include "engine/model/text_grid.h"

namespace velmora {

// The layout kinds of the callers: 0 (structure and quote tables), 2, 3, 5 (row lists, analysis)
// and 6 (titled tables of 8 columns). Any other kind exports without formats.
enum class SheetLayout { Kind0 = 0, Kind2 = 2, Kind3 = 3, Kind5 = 5, Kind6 = 6 };

// Shown when no application for .xlsx files can be started; the exported file stays where it is.
inline std::string noSpreadsheetAppMessage(const std::string& file) {
    return "Auf Ihrem Rechner lässt sich kein Tabellenprogramm für .xlsx-Dateien starten.\r\rDie Tabelle "
           "wurde gespeichert in:\r" +
           file;
}

// Letters of a 1-based column: 1 → "A", 26 → "Z", 27 → "AA", 300 → "KN".
std::string columnLetters(std::size_t column);

// A sheet name the format accepts: at most 31 characters, none of []:*?/\ (each becomes "_"),
// no apostrophe at either end; "Tabelle1" when nothing is left.
std::string validSheetName(std::string_view name);

IoResult exportXlsx(const std::filesystem::path& path, const TextGrid& grid, std::string_view sheetName,
                    std::size_t lastColumn, bool withHeaders, int layoutKind);

}  // namespace velmora
