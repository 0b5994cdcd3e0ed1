/*
 * Exports a text grid as an Excel workbook of one sheet through libxlsxwriter. exportXlsx builds
 * the book in a temporary file, reads that back and saves it to the target, so a failed build
 * leaves the target alone. The layout kind selects alignment, text format and fitted columns;
 * cells without text format that look like German numbers are stored as numbers. After the
 * workbook has been created, errors only clear a flag, so that closing the book and removing the
 * temporary file still take place.
 */
#include "engine/format/xlsx_export.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "engine/model/numbers.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {
// Excel's limit for one cell; libxlsxwriter refuses longer strings, so they are cut before
// writing.
constexpr std::size_t kMaxCellChars = 32767;
// The sheet just written, read back to be saved: a sheet of a million rows stays far below it.
constexpr std::uintmax_t kXlsxMaxBytes = std::uintmax_t{1} << 30;
}  // namespace

// Columns count from 1 and there is no digit for zero, hence the - 1 in both steps: 28 gives 'B'
// and leaves 27 / 26 = 1, which gives 'A', together "AB". Column 0 gives an empty text.
std::string columnLetters(std::size_t column) {
    std::string letters;
    while (column > 0) {
        const std::size_t rest = (column - 1) % 26;
        letters.insert(letters.begin(), static_cast<char>('A' + rest));
        column = (column - 1) / 26;
    }
    return letters;
}

namespace {
// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "ä" with its two bytes is
// one character.
std::size_t utf8Length(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Cuts after `n` characters without splitting a UTF-8 sequence.
std::string utf8Prefix(std::string_view text, std::size_t n) {
    std::size_t chars = 0, i = 0;
    for (; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Stops at the first byte of character n + 1, so the continuation bytes of character n
            // are still included.
            if (chars == n) break;
            ++chars;
        }
    }
    return std::string(text.substr(0, i));
}

enum class Align { None, Center, Right };

struct CellStyle {
    Align align = Align::None;
    bool text = false;  // number format "@"
    // The ordering makes the style usable as a map key; the equality that comes with it finds the
    // default style.
    auto operator<=>(const CellStyle&) const = default;
};

// Zero-based sheet row and column.
CellStyle styleOf(int kind, std::size_t row, std::size_t col, std::size_t rowCount) {
    CellStyle s;
    switch (kind) {
        case 0:
            if (col <= 13) s.align = Align::Center;  // columns A..N
            break;
        case 2:
            if (col == 2) {
                s.text = true;
                // A row of the table is always below `rowCount`, so the data cells are
                // right-aligned. The whole-column style passes a count of 0 and gets text format
                // without the alignment.
                if (row < rowCount) s.align = Align::Right;
            }
            break;
        case 3:
            if (col <= 20) s.align = Align::Center;  // columns A..U
            if (row == 0 && col <= 20) s.text = true;
            break;
        case 5:
            if (col <= 1) s.align = Align::Right;
            break;
        case 6:
            if (col <= 6)
                s.align = Align::Center;
            else if (col <= 8)
                s.align = Align::Right;
            if (row < 1000 && col <= 8) s.text = true;
            break;
        default:
            break;
    }
    return s;
}

// Whole-column style of empty cells.
CellStyle columnStyleOf(int kind, std::size_t col) {
    // A row number beyond the limits tested in styleOf, so rules for the first row or the first
    // 1000 rows do not spread to the whole column.
    CellStyle s = styleOf(kind, 1'000'000, col, 0);
    if (kind == 2 && col == 2) s.text = true;
    return s;
}

// Columns whose widths are fitted to their content, zero-based, inclusive ranges.
std::vector<std::pair<std::size_t, std::size_t>> fittedColumns(int kind) {
    switch (kind) {
        case 2:
            return {{0, 0}, {2, 25}};
        case 3:
            return {{0, 20}};
        case 5:
            return {{0, 12}};
        default:
            return {};
    }
}

// A German number as a spreadsheet would read typed text: digits with an optional sign, an
// optional decimal comma, and thousands points in groups of three.
std::optional<double> typedNumber(std::string_view text) {
    std::string_view s = text;
    if (s.empty() || s.size() > 30) return std::nullopt;
    const std::size_t comma = s.find(',');
    std::string_view intPart = s.substr(0, comma);
    if (!intPart.empty() && intPart.front() == '-') intPart.remove_prefix(1);
    // Points must separate groups of three: "1.234,5" passes and "-1.000" too, as the sign is
    // already removed. "12.34" fails on its group of two and "1234.567" on the four digits before
    // the point; both stay text.
    if (intPart.find('.') != std::string_view::npos) {
        // every group after the first point has exactly three digits
        std::size_t start = intPart.find('.');
        if (start == 0 || start > 3) return std::nullopt;
        while (start != std::string_view::npos) {
            const std::size_t next = intPart.find('.', start + 1);
            const std::size_t len = (next == std::string_view::npos ? intPart.size() : next) - start - 1;
            if (len != 3) return std::nullopt;
            start = next;
        }
    }
    std::string plain(s);
    // Sign and comma stay, so "1.234,5" reaches the parser as "1234,5".
    std::erase(plain, '.');
    return parseGermanDecimal(plain);
}

std::string tempPathBeside(const fs::path& target) {
    // The random number keeps exports running at the same time from sharing a file. Without a
    // temporary directory the file goes beside the target.
    std::random_device rd;
    std::error_code ec;
    fs::path dir = fs::temp_directory_path(ec);
    if (ec) dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    return (dir / ("velmora-export-" + std::to_string(rd()) + ".xlsx")).string();
}
}  // namespace

// Excel forbids these seven characters, an apostrophe at either end and more than 31 characters.
// Trailing apostrophes are removed after the cut, because the cut can bring one to the end. "a/b"
// becomes "a_b", and a name with nothing left becomes "Tabelle1".
std::string validSheetName(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (std::string_view("[]:*?/\\").find(c) != std::string_view::npos) c = '_';
    while (!out.empty() && out.front() == '\'') out.erase(out.begin());
    out = utf8Prefix(out, 31);
    while (!out.empty() && out.back() == '\'') out.pop_back();
    return out.empty() ? "Tabelle1" : out;
}

IoResult exportXlsx(const fs::path& path, const TextGrid& grid, std::string_view sheetName,
                    std::size_t lastColumn, bool withHeaders, int layoutKind) {
    const std::size_t first = withHeaders ? 0 : 1;
    const std::size_t rows = grid.size() > first ? grid.size() - first : 0;
    const std::size_t cols = lastColumn + 1 > first ? lastColumn + 1 - first : 0;
    if (rows > LXW_ROW_MAX || cols > LXW_COL_MAX)
        return IoResult::failure("Die Tabelle ist mit " + std::to_string(rows) + " Zeilen und " +
                                 std::to_string(cols) + " Spalten zu groß für eine Excel-Datei.");

    const std::string temp = tempPathBeside(path);
    lxw_workbook* book = workbook_new(temp.c_str());
    if (!book)
        return IoResult::failure("Die Excel-Datei \"" + displayName(path) + "\" kann nicht angelegt werden.");
    const std::string name = validSheetName(sheetName);
    lxw_worksheet* sheet = workbook_add_worksheet(book, name.c_str());

    // One format object per distinct style, made on first use and owned by the workbook. The
    // default style needs none and gives a null pointer.
    std::map<CellStyle, lxw_format*> formats;
    const auto formatOf = [&](CellStyle s) -> lxw_format* {
        if (s == CellStyle{}) return nullptr;
        auto& f = formats[s];
        if (!f) {
            f = workbook_add_format(book);
            if (s.align == Align::Center) format_set_align(f, LXW_ALIGN_CENTER);
            if (s.align == Align::Right) format_set_align(f, LXW_ALIGN_RIGHT);
            if (s.text) format_set_num_format_index(f, 49);  // built-in "@"
        }
        return f;
    };

    // At least 26 entries, so that the fitted range up to column 25 has an index even in a narrow
    // table.
    std::vector<std::size_t> widths(std::max<std::size_t>(cols, 26), 0);
    bool ok = sheet != nullptr;
    for (std::size_t r = 0; ok && r < rows; ++r) {
        for (std::size_t c = 0; ok && c < cols; ++c) {
            const std::string& cell = cellOf(grid, c + first, r + first);
            const CellStyle style = styleOf(layoutKind, r, c, grid.size());
            lxw_format* f = formatOf(style);
            const auto row = static_cast<lxw_row_t>(r);
            const auto col = static_cast<lxw_col_t>(c);
            if (cell.empty()) {
                // An empty cell is written when it has a style, since it would otherwise show the
                // style of its column.
                if (f) ok = worksheet_write_blank(sheet, row, col, f) == LXW_NO_ERROR;
                continue;
            }
            // Measured in characters, not bytes, so umlauts do not widen the column.
            widths[c] = std::max(widths[c], utf8Length(cell));
            // Text cells are never converted, so "007" keeps its zeros there.
            const std::optional<double> number = style.text ? std::nullopt : typedNumber(cell);
            if (number)
                ok = worksheet_write_number(sheet, row, col, *number, f) == LXW_NO_ERROR;
            else
                ok = worksheet_write_string(sheet, row, col, utf8Prefix(cell, kMaxCellChars).c_str(), f) ==
                     LXW_NO_ERROR;
        }
    }
    if (ok) {
        std::vector<bool> fitted(widths.size(), false);
        for (const auto& [from, to] : fittedColumns(layoutKind))
            for (std::size_t c = from; c <= to && c < fitted.size(); ++c) fitted[c] = true;
        const std::size_t styledColumns = std::max<std::size_t>(cols, 21);
        for (std::size_t c = 0; ok && c < std::max(styledColumns, fitted.size()); ++c) {
            lxw_format* f = formatOf(columnStyleOf(layoutKind, c));
            // A fitted column without any content keeps the default width.
            const bool fit = c < fitted.size() && fitted[c] && widths[c] > 0;
            if (!f && !fit) continue;
            // One character of margin beside the longest cell.
            const double width = fit ? static_cast<double>(widths[c]) + 1.0 : LXW_DEF_COL_WIDTH;
            const auto col = static_cast<lxw_col_t>(c);
            ok = worksheet_set_column(sheet, col, col, width, f) == LXW_NO_ERROR;
        }
    }
    // Closing writes the file and frees the book with its sheet and formats, so it must run before
    // the file is read, also after an error, and none of those pointers may be used afterwards.
    const lxw_error closed = workbook_close(book);
    IoResult result;
    if (!ok || closed != LXW_NO_ERROR) {
        result = IoResult::failure(
            "Die Excel-Datei \"" + displayName(path) +
            "\" konnte nicht geschrieben werden (libxlsxwriter meldet: " + lxw_strerror(closed) + ").");
    } else {
        Bytes bytes;
        result = readFile(temp, bytes, FileLimit{kXlsxMaxBytes, "eine Excel-Datei"});
        if (result) result = saveFile(path, bytes);
    }
    std::error_code ec;
    // With `ec` a failed removal throws nothing and leaves the result of the export as it is.
    fs::remove(temp, ec);
    return result;
}

}  // namespace velmora
