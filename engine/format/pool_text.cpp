/*
 * Moves pool rows between their bit form and the text of a memo. One direction lays out the text
 * in a buffer of known size. The other splits text into lines, trims them, finds out how the
 * outcomes are separated and builds rows from single characters, skipping lines that do not fit.
 * Lines and fields are views, so the text they were cut from must outlive them.
 */
#include "engine/format/pool_text.h"

#include <algorithm>
#include <array>

#include "engine/format/codepage.h"
#include "engine/model/numbers.h"

namespace velmora {

namespace {

// The outcome character of the three bits of a game: bit 0 `1`, bit 1 `0`, bit 2 `2`.
constexpr std::array<char, 8> kGameChar{'?', '1', '0', '?', '2', '?', '?', '?'};

// Empty fields are dropped, so "1,,0" gives two fields and a separator at the end of the line does
// no harm. The fields point into `line`.
std::vector<std::string_view> splitFields(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = line.find(separator, start);
        const std::string_view field =
            stripped(line.substr(start, at == std::string_view::npos ? line.npos : at - start));
        if (!field.empty()) fields.push_back(field);
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return fields;
}

// A field of two characters refuses the whole row, even if the characters would add up to 13.
std::optional<TErg> rowOfFields(const std::vector<std::string_view>& fields) {
    if (fields.size() != static_cast<std::size_t>(kGames)) return std::nullopt;
    std::string text;
    for (const std::string_view f : fields) {
        if (f.size() != 1) return std::nullopt;
        text += f.front();
    }
    return textToErg(text);
}

}  // namespace

std::string poolText(const TPufM& rows, TextSeparator separator) {
    const std::string_view sep = separatorText(separator);
    const std::size_t step = 1 + sep.size();                                // an outcome and its separator
    const std::size_t lineLength = kGames + (kGames - 1) * sep.size() + 1;  // with the line break
    // Every line has the same length, 14 without and 26 with a separator, so the text is allocated
    // once and filled by position. The layout fits an empty separator or one of a single
    // character.
    std::string text(rows.size() * lineLength, '\n');
    char* p = text.data();
    const char s = sep.empty() ? '\n' : sep.front();
    for (const TErg row : rows) {
        // Bit 0 of a row belongs to no game. Game g uses bits 3 * g + 1 to 3 * g + 3, so after
        // this shift the lowest three bits are the current game.
        std::uint64_t bits = row.bits >> 1;
        for (int g = 0; g < kGames; ++g, bits >>= 3) {
            // Three bits that do not name exactly one outcome show as "?", and the row keeps its
            // line.
            p[g * step] = kGameChar[bits & 7];
            if (step == 2) p[g * step + 1] = s;
        }
        // Must come after the loop: with a separator, the last game has put one at index 25, where
        // the line break belongs.
        p[lineLength - 1] = '\n';
        p += lineLength;
    }
    if (!text.empty()) text.pop_back();
    return text;
}

std::vector<std::string_view> textLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // CR LF counts as one break; two breaks in a row give an empty line between them.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

// Counts lines with any content, whether or not they form a valid row.
std::size_t countRowLines(std::string_view text) {
    std::size_t n = 0;
    for (const std::string_view line : textLines(text))
        if (!stripped(line).empty()) ++n;
    return n;
}

std::vector<TErg> tipRowsFromPoolText(std::string_view text) {
    // The copy must live until the end of the function, because `lines` points into it.
    std::string cleaned(text);
    std::replace(cleaned.begin(), cleaned.end(), 'X', '0');
    std::replace(cleaned.begin(), cleaned.end(), 'x', '0');
    std::vector<std::string_view> lines;
    for (const std::string_view line : textLines(cleaned))
        if (const std::string_view t = stripped(line); !t.empty()) lines.push_back(t);
    std::vector<TErg> rows;
    if (lines.empty()) return rows;

    // The first line sets the format for all: after a line of up to 13 characters, separated lines
    // further down are skipped.
    if (lines.front().size() < 14) {
        for (const std::string_view line : lines)
            if (line.size() == static_cast<std::size_t>(kGames))
                if (const auto row = textToErg(line)) rows.push_back(*row);
        return rows;
    }
    const std::string_view probe = lines[std::min<std::size_t>(2, lines.size() - 1)];
    char separator = ',';
    // The order decides when several candidates occur: a blank wins over ";" and ";" over a tab.
    for (const char candidate : {' ', ';', '\t'})
        if (probe.find(candidate) != std::string_view::npos) {
            separator = candidate;
            break;
        }
    for (const std::string_view line : lines) {
        std::string l(line);
        // The separator becomes a comma, so commas already in the line split it as well.
        if (separator != ',') std::replace(l.begin(), l.end(), separator, ',');
        if (const auto row = rowOfFields(splitFields(l, ','))) rows.push_back(*row);
    }
    return rows;
}

IoResult writePoolTextFile(const std::filesystem::path& path, std::string_view text) {
    std::string out;
    // Room for the added CR: lines of 13 characters and a break grow by one in 14, which an eighth
    // covers.
    out.reserve(text.size() + text.size() / 8);
    for (const std::string_view line : textLines(text)) {
        out.append(line);
        out.append("\r\n");
    }
    return saveFile(path, utf8ToCp1252(out));
}

std::vector<TAnalyseArray> quoteCheckRows(std::string_view text) {
    std::vector<TAnalyseArray> rows;
    for (const std::string_view raw : textLines(text)) {
        // Trimming must come before the replacement. A blank after 13 joined outcomes would
        // otherwise become a comma, and the line would be refused as one field of 13 characters.
        std::string line(stripped(raw));
        if (line.empty()) continue;
        for (char& c : line)
            if (c == ' ' || c == ';' || c == '\t') c = ',';
        std::optional<TErg> row;
        // Decided line by line, so joined and separated rows may be mixed in one text. X is not
        // turned into 0 here, unlike in `tipRowsFromPoolText`.
        if (line.find(',') == std::string::npos)
            row = textToErg(line);
        else
            row = rowOfFields(splitFields(line, ','));
        if (row)
            if (const auto a = ergToAnalyse(*row)) rows.push_back(*a);
    }
    return rows;
}

}  // namespace velmora
