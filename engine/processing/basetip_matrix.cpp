/*
 * Converts base-tip rows between digit text and matrix form and generates the full system. The
 * parser and the generator set both column counts before the first addRow, because width() and the
 * slicing in row() are computed from them. Text from the writer parses back to an equal matrix
 * under the same counts, except that rows without columns are written as blank lines, which the
 * parser skips.
 */
#include "engine/processing/basetip_matrix.h"

#include <algorithm>

namespace velmora {

int BaseTipMatrix::alternatives(int i) const {
    const auto r = row(i);
    return static_cast<int>(std::count_if(r.begin(), r.end(), [](std::uint8_t v) { return v != 1; }));
}

std::optional<BaseTipMatrix> parseBaseTipMatrix(int twoWays, int threeWays, std::string_view text) {
    if (twoWays < 0 || threeWays < 0 || twoWays + threeWays > 13) return std::nullopt;
    BaseTipMatrix m;
    m.twoWays = twoWays;
    m.threeWays = threeWays;
    const std::size_t width = static_cast<std::size_t>(twoWays + threeWays);
    std::vector<std::uint8_t> digits(width);
    std::size_t pos = 0;
    // The bound includes text.size(), so an empty text or one ending in '\n' yields a last empty
    // line, which leaves through the break instead of reading past the end.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') {
            if (end == text.size()) break;
            continue;
        }
        if (line.size() != width) return std::nullopt;
        for (std::size_t j = 0; j < width; ++j) {
            const int v = line[j] - '0';
            // With one two-way and one three-way column, "23" is accepted, while "32" is refused
            // because 3 exceeds the first column's top of 2.
            const int top = static_cast<int>(j) < twoWays ? 2 : 3;
            if (v < 1 || v > top) return std::nullopt;
            digits[j] = static_cast<std::uint8_t>(v);
        }
        m.addRow(digits);
        if (end == text.size()) break;
    }
    return m;
}

std::string baseTipMatrixText(const BaseTipMatrix& matrix) {
    std::string out;
    out.reserve(static_cast<std::size_t>(matrix.rows()) * (matrix.width() + 1));
    for (int i = 0; i < matrix.rows(); ++i) {
        for (const std::uint8_t v : matrix.row(i)) out.push_back(static_cast<char>('0' + v));
        out.push_back('\n');
    }
    return out;
}

BaseTipMatrix fullBaseTipMatrix(int twoWays, int threeWays) {
    BaseTipMatrix m;
    m.twoWays = twoWays;
    m.threeWays = threeWays;
    const int n = twoWays + threeWays;
    std::vector<std::uint8_t> cur(static_cast<std::size_t>(n), 1);
    while (true) {
        m.addRow(cur);
        // Counts up from the last column and carries leftwards: for one two-way and one three-way
        // column 11, 12, 13, 21, 22, 23. A carry out of column 0 leaves j at −1 and ends the loop;
        // without columns that happens after one empty row.
        int j = n - 1;
        for (; j >= 0; --j) {
            const int top = j < twoWays ? 2 : 3;
            if (++cur[static_cast<std::size_t>(j)] <= top) break;
            cur[static_cast<std::size_t>(j)] = 1;
        }
        if (j < 0) break;
    }
    return m;
}

}  // namespace velmora
