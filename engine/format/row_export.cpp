/*
 * Exports rows as separated text, either from a display grid or straight from a pool. Each source
 * has the same steps: build the text, refuse to write when it is empty, then save. The upload form
 * is the text export with the comma fixed as separator. Pools can also be turned into grids, with
 * a heading line and a number column that the text export leaves out.
 */
#include "engine/format/row_export.h"

#include "engine/format/codepage.h"
#include "engine/format/tip_file.h"

namespace velmora {

std::string textExport(const TextGrid& grid, TextSeparator separator) {
    const std::string_view sep = separatorText(separator);
    const std::size_t columns = columnCount(grid);
    std::string text;
    for (std::size_t line = 1; line < grid.size(); ++line) {
        if (cellOf(grid, 1, line).empty()) continue;
        for (std::size_t c = 1; c < columns; ++c) {
            if (c > 1) text += sep;
            text += cellOf(grid, c, line);
        }
        text += "\r\n";
    }
    return text;
}

IoResult writeTextExport(const std::filesystem::path& path, const TextGrid& grid, TextSeparator separator) {
    const std::string text = textExport(grid, separator);
    // Tested before saving, so an existing file is not replaced by an empty one.
    if (text.empty()) return IoResult::failure(kNothingToSaveMessage);
    return saveFile(path, utf8ToCp1252(text));
}

IoResult writeUploadExport(const std::filesystem::path& path, const TextGrid& grid) {
    return writeTextExport(path, grid, TextSeparator::Komma);
}

TextGrid rowsToGrid(const std::vector<TAnalyseArray>& rows) {
    TextGrid grid(rows.size() + 1);
    // The heading has 14 empty cells, as wide as the lines below: the number and 13 outcomes.
    grid[0].resize(kGames + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto& line = grid[i + 1];
        line.push_back(std::to_string(i + 1));
        // The outcome value becomes its digit, so 2 gives "2".
        for (const std::uint8_t d : rows[i]) line.push_back(std::string(1, static_cast<char>('0' + d)));
    }
    return grid;
}

std::string textExport(const TPufM& rows, TextSeparator separator) {
    return writePoolText(rows, separatorText(separator));
}

IoResult writeTextExport(const std::filesystem::path& path, const TPufM& rows, TextSeparator separator) {
    const std::string text = textExport(rows, separator);
    // Also reached when the pool has rows but `writePoolText` could turn none of them into text.
    if (text.empty()) return IoResult::failure(kNothingToSaveMessage);
    return saveFile(path, text);
}

IoResult writeUploadExport(const std::filesystem::path& path, const TPufM& rows) {
    return writeTextExport(path, rows, TextSeparator::Komma);
}

TextGrid rowsToGrid(const TPufM& rows) {
    return rowsToGrid(ergRowsToAnalyse(rows));
}

}  // namespace velmora
