#pragma once
// Text exports of a row grid and reading rows back from text.
//
// Each grid line 1..last whose column 1 is not empty becomes one line: its cells from column 1 to
// the last column joined by the chosen separator. Lines end in CR LF; the file is Windows-1252.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/file_io.h"
#include "engine/model/row.h"
#include "engine/model/text_grid.h"

namespace velmora {

// The separator choice "Trenner", index 0..3.
enum class TextSeparator { Komma = 0, Semikolon = 1, Leerzeichen = 2, Ohne = 3 };
inline constexpr std::array<std::string_view, 4> kTextSeparatorNames{"Komma", "Semikolon", "Leerzeichen",
                                                                     "ohne"};

std::string_view separatorText(TextSeparator separator);  // ",", ";", " ", ""
std::optional<TextSeparator> separatorOfIndex(int index);

// The export text in UTF-8 (every line followed by CR LF); empty when the grid has no row.
std::string textExport(const TextGrid& grid, TextSeparator separator);

// Writes the export in Windows-1252. A grid without rows gives kNothingToSaveMessage and writes
// nothing.
IoResult writeTextExport(const std::filesystem::path& path, const TextGrid& grid, TextSeparator separator);
// The lottery operator's upload form: the comma form.
IoResult writeUploadExport(const std::filesystem::path& path, const TextGrid& grid);

// Rows read back from text in UTF-8 or Windows-1252 with CR LF, LF or CR line ends. Each
// non-empty line holds one row: either its 13 outcome characters run together, or 13 or more
// values separated by ",", ";", blanks or tabs of which the first 13 are the outcomes (further
// columns, such as a hit count, are ignored). "X" and "x" stand for the draw.
struct [[nodiscard]] RowTextResult {
    std::vector<TAnalyseArray> rows;
    std::string error;  // empty on success; names the first line that holds no row
};
RowTextResult readRowText(std::string_view bytes);
IoResult readRowTextFile(const std::filesystem::path& path, std::vector<TAnalyseArray>& rows);

// Grid lines for rows: column 0 the row number from 1, columns 1..13 the outcome characters.
TextGrid rowsToGrid(const std::vector<TAnalyseArray>& rows);

}  // namespace velmora
