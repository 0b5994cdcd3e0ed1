/*
 * Turns text into pool rows and pool rows back into text. Neither direction stops at a bad row:
 * what cannot be converted is left out. The reader reports an error only for text that is blank
 * throughout, so other text without a usable row shows itself by empty `rows`.
 */
#include "engine/format/filter_text.h"

namespace velmora {

PoolTextResult readPoolText(std::string_view input) {
    PoolTextResult res;
    std::string text(input);
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        res.error = kEmptyTextFileMessage;
        return res;
    }
    // The first line decides for the whole text: an "x" that first turns up in a later line stays
    // as it is.
    const std::string firstLine = text.substr(0, text.find('\n'));
    if (firstLine.find('x') != std::string::npos)
        for (char& c : text)
            if (c == 'x') c = '0';
    const std::string firstAfter = text.substr(0, text.find('\n'));
    if (firstAfter.find('X') != std::string::npos)
        for (char& c : text)
            if (c == 'X') c = '0';
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Only the end is trimmed (CR, blanks, tabs), so a leading blank counts towards the length
        // of 13 or 25.
        std::string_view line(text.data() + start, end - start);
        while (!line.empty() && static_cast<unsigned char>(line.back()) < 33) line.remove_suffix(1);
        std::string outcomes;
        if (line.size() == 13) {
            outcomes = line;
        } else if (line.size() == 25) {
            // Indexes 0, 2, … 24 give the 13 outcomes; the characters between them are not
            // checked.
            for (std::size_t i = 0; i < 25; i += 2) outcomes += line[i];
        }
        if (const auto row = textToErg(outcomes)) res.rows.push_back(*row);
        start = end + 1;
    }
    return res;
}

std::string writePoolText(const TPufM& rows, std::string_view separator) {
    std::string out;
    // 13 outcomes and CR LF make 15, plus 12 separators: 27 per row with a one-character
    // separator.
    out.reserve(rows.size() * (15 + 12 * separator.size()));
    for (const TErg row : rows) {
        const auto text = ergToText(row);
        if (!text) continue;
        for (int g = 0; g < kGames; ++g) {
            if (g > 0) out += separator;
            out += (*text)[static_cast<std::size_t>(g)];
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace velmora
