/*
 * Writes a base-tip system as numbered text lines and reads such text back with strict checks.
 * Writing goes from systemTextLines, which uses LF, to CR LF and Windows-1252; reading converts to
 * UTF-8, splits into lines, takes the counts and then fills the matrix. The counts must come
 * first, since they fix how many game lines follow and how long each one is. The first fault ends
 * parsing with its line number.
 */
#include "engine/format/system_text.h"

#include <charconv>

#include "engine/format/codepage.h"

namespace velmora {

namespace {

// The matrix is stored row by row, while a text line holds one game over all rows, so the index
// steps by the width: with width 5, row 2 of column 3 is values[13]. Each value becomes one
// character and must therefore be a single digit.
void appendValues(std::string& out, const BaseTipMatrix& m, int column) {
    for (int r = 0; r < m.rows(); ++r) {
        if (r > 0) out.push_back(',');
        out.push_back(static_cast<char>('0' + m.values[static_cast<std::size_t>(r) * m.width() + column]));
    }
}

std::string lineError(std::string_view fileName, std::size_t line) {
    return "Die System-Datei " + std::string(fileName) + " ist in Zeile " + std::to_string(line) +
           " fehlerhaft und wird nicht verwendet.";
}

// Splits into lines without their CR LF / LF.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    // The views point into `text`, which must outlive them. An empty line in the middle is kept,
    // so line numbers stay right; a final line end adds no further line.
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}

std::optional<int> smallCount(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    int v = 0;
    // The number must use up the whole trimmed text: "5x", "+5" and an empty line are refused.
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < 0) return std::nullopt;
    return v;
}

}  // namespace

std::string systemTextLines(const SystemText& t) {
    std::string out;
    // Two characters per value: the digit and the comma or line end behind it.
    out.reserve(64 + t.note.size() + t.path.size() +
                static_cast<std::size_t>(t.matrix.rows()) * 2 * t.matrix.width());
    out += kSystemTextHeader;
    out += '\n';
    for (const int v : {t.bz, t.zw, t.dw, t.tr()}) out += std::to_string(v) + '\n';
    out += t.note + '\n';
    out += t.path + '\n';
    for (int c = 0; c < t.matrix.width(); ++c) {
        appendValues(out, t.matrix, c);
        out += '\n';
    }
    return out;
}

SystemTextRead parseSystemText(std::string_view bytes, std::string_view fileName) {
    SystemTextRead out;
    const std::string text = userTextToUtf8(bytes);
    const auto lines = linesOf(text);
    std::array<int, 4> counts{};
    for (std::size_t i = 0; i < 4; ++i) {
        // Count i stands in lines[i + 1], reported as line i + 2; the header line is skipped
        // without a comparison. TR may reach 1594323 = 3^13, the other three 13 each, so the sums
        // and sizes computed below stay small.
        const auto v = i + 1 < lines.size() ? smallCount(lines[i + 1]) : std::nullopt;
        if (!v || *v > (i == 3 ? 1594323 : 13)) {
            out.error = lineError(fileName, i + 2);
            return out;
        }
        counts[i] = *v;
    }
    const auto [bz, zw, dw, tr] = counts;
    if (bz + zw + dw != 13) {
        out.error = lineError(fileName, 4);
        return out;
    }
    if (tr < 1) {
        out.error = lineError(fileName, 5);
        return out;
    }
    SystemText t;
    t.bz = bz;
    t.zw = zw;
    t.dw = dw;
    // Short files get an empty note and path here. They fail later at the first missing game line,
    // unless Z + D = 0, when no game line is expected.
    t.note = lines.size() > 5 ? std::string(lines[5]) : std::string();
    t.path = lines.size() > 6 ? std::string(lines[6]) : std::string();
    const int width = zw + dw;
    t.matrix.twoWays = zw;
    t.matrix.threeWays = dw;
    t.matrix.rowCount = tr;
    t.matrix.values.assign(static_cast<std::size_t>(tr) * width, 0);
    for (int c = 0; c < width; ++c) {
        const std::size_t lineNo = 7 + static_cast<std::size_t>(c);
        const std::string_view line = lineNo < lines.size() ? lines[lineNo] : std::string_view();
        const char top = c < zw ? '2' : '3';
        std::size_t pos = 0;
        // For TR = 3 the line "1,2,1" is read at positions 0, 2 and 4, and the last value must end
        // it at length 5. A trailing comma or blank is therefore an error.
        for (int r = 0; r < tr; ++r) {
            // One digit, then a comma (none after the last value).
            const bool ok =
                pos < line.size() && line[pos] >= '1' && line[pos] <= top &&
                (r + 1 < tr ? pos + 1 < line.size() && line[pos + 1] == ',' : pos + 1 == line.size());
            if (!ok) {
                out.error = lineError(fileName, lineNo + 1);
                return out;
            }
            t.matrix.values[static_cast<std::size_t>(r) * width + c] =
                static_cast<std::uint8_t>(line[pos] - '0');
            pos += 2;
        }
    }
    // The text is set after the last check, so a result holds either a text or an error.
    out.text = std::move(t);
    return out;
}

IoResult writeSystemTextFile(const std::filesystem::path& path, const SystemText& text) {
    std::string lines = systemTextLines(text);
    std::string crlf;
    crlf.reserve(lines.size() + 16 + 2 * static_cast<std::size_t>(text.matrix.width()));
    for (const char c : lines) {
        if (c == '\n') crlf.push_back('\r');
        crlf.push_back(c);
    }
    return saveFile(path, utf8ToCp1252(crlf));
}

SystemTextRead readSystemTextFile(const std::filesystem::path& path) {
    Bytes bytes;
    if (IoResult r = readFile(path, bytes, kTextFileLimit); !r) return {std::nullopt, r.error};
    return parseSystemText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                           displayName(path));
}

}  // namespace velmora
