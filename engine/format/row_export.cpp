#include "engine/format/row_export.h"

#include "engine/format/codepage.h"
#include "engine/format/tip_file.h"
#include "engine/model/numbers.h"

namespace velmora {

std::string_view separatorText(TextSeparator separator) {
    switch (separator) {
        case TextSeparator::Komma:
            return ",";
        case TextSeparator::Semikolon:
            return ";";
        case TextSeparator::Leerzeichen:
            return " ";
        case TextSeparator::Ohne:
            return "";
    }
    return "";
}

std::optional<TextSeparator> separatorOfIndex(int index) {
    if (index < 0 || index > 3) return std::nullopt;
    return static_cast<TextSeparator>(index);
}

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
    if (text.empty()) return IoResult::failure(kNothingToSaveMessage);
    return saveFile(path, utf8ToCp1252(text));
}

IoResult writeUploadExport(const std::filesystem::path& path, const TextGrid& grid) {
    return writeTextExport(path, grid, TextSeparator::Komma);
}

namespace {
bool isSeparator(char c) {
    return c == ',' || c == ';' || c == ' ' || c == '\t';
}

std::optional<TAnalyseArray> rowOfLine(std::string_view line) {
    std::vector<std::string> values;
    std::string current;
    bool separated = false;
    for (const char c : line) {
        if (isSeparator(c)) {
            separated = true;
            if (!current.empty()) values.push_back(std::move(current));
            current.clear();
        } else {
            current += (c == 'X' || c == 'x') ? '0' : c;
        }
    }
    if (!current.empty()) values.push_back(std::move(current));
    std::string text;
    if (!separated && values.size() == 1) {
        text = values[0];
    } else {
        if (values.size() < kGames) return std::nullopt;
        for (int g = 0; g < kGames; ++g) {
            if (values[g].size() != 1) return std::nullopt;
            text += values[g];
        }
    }
    return textToAnalyse(text);
}
}  // namespace

RowTextResult readRowText(std::string_view bytes) {
    std::string text = userTextToUtf8(bytes);
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);  // byte-order mark of UTF-8 editors
    RowTextResult result;
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        const std::string_view line = stripped(std::string_view(text).substr(pos, end - pos));
        ++lineNumber;
        pos = end;
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;  // LF alone or the LF of CR LF
        if (line.empty()) continue;
        const auto row = rowOfLine(line);
        if (!row) {
            result.rows.clear();
            result.error = "Zeile " + std::to_string(lineNumber) +
                           " enthält keine Tippreihe aus 13 Zeichen 1, 0, 2: \"" + std::string(line) + "\"";
            return result;
        }
        result.rows.push_back(*row);
    }
    return result;
}

IoResult readRowTextFile(const std::filesystem::path& path, std::vector<TAnalyseArray>& rows) {
    std::string bytes;
    if (IoResult r = readTextFile(path, bytes); !r) return r;
    RowTextResult read = readRowText(bytes);
    if (!read.error.empty())
        return IoResult::failure("Die Datei \"" + displayName(path) + "\" ist unlesbar: " + read.error + ".");
    rows = std::move(read.rows);
    return {};
}

TextGrid rowsToGrid(const std::vector<TAnalyseArray>& rows) {
    TextGrid grid(rows.size() + 1);
    grid[0].resize(kGames + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto& line = grid[i + 1];
        line.push_back(std::to_string(i + 1));
        for (const std::uint8_t d : rows[i]) line.push_back(std::string(1, static_cast<char>('0' + d)));
    }
    return grid;
}

}  // namespace velmora
