#pragma once
// Text exports of a row grid.
//
// Each grid line 1..last whose column 1 is not empty becomes one line: its cells from column 1 to
// the last column joined by the chosen separator. Lines end in CR LF; the file is Windows-1252.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/format/row_text.h"
#include "engine/io/file_io.h"
#include "engine/model/row.h"
#include "engine/model/text_grid.h"

namespace velmora {

// The export text in UTF-8 (every line followed by CR LF); empty when the grid has no row.
std::string textExport(const TextGrid& grid, TextSeparator separator);

// Writes the export in Windows-1252. A grid without rows gives kNothingToSaveMessage and writes
// nothing.
IoResult writeTextExport(const std::filesystem::path& path, const TextGrid& grid, TextSeparator separator);
// The lottery operator's upload form: the comma form.
IoResult writeUploadExport(const std::filesystem::path& path, const TextGrid& grid);

// Grid lines for rows: column 0 the row number from 1, columns 1..13 the outcome characters.
TextGrid rowsToGrid(const std::vector<TAnalyseArray>& rows);

// The same exports of a row list held whole (windows whose grid shows only the first lines):
// one line per row, its 13 outcomes joined by the separator. An empty list gives
// kNothingToSaveMessage and writes nothing.
std::string textExport(const TPufM& rows, TextSeparator separator);
IoResult writeTextExport(const std::filesystem::path& path, const TPufM& rows, TextSeparator separator);
IoResult writeUploadExport(const std::filesystem::path& path, const TPufM& rows);
TextGrid rowsToGrid(const TPufM& rows);

}  // namespace velmora
