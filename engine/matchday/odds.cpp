#include "engine/matchday/odds.h"

#include <vector>

#include "engine/model/numbers.h"

namespace velmora {

namespace {
std::string_view trimControls(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}
}  // namespace

OddsReadResult readPastedOdds(std::string_view text) {
    OddsReadResult result;
    if (text.empty()) {
        result.error = kOddsTextEmptyMessage;
        return result;
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trimControls(text.substr(start, end - start));
        if (!line.empty()) lines.emplace_back(line);
        start = end + 1;
    }
    if (lines.size() < kOddsRows) {
        result.error = kOddsNo13GamesMessage;
        return result;
    }
    for (std::string& line : lines) {
        std::string cleaned;
        for (const char c : line)
            if (c != '%') cleaned += c;
        while (cleaned.find("  ") != std::string::npos) cleaned = replaceText(cleaned, "  ", " ", true);
        line = cleaned;
    }
    for (const char sep : {';', '\t', ' '}) {
        std::size_t count = 0;
        for (const std::string& line : lines)
            for (const char c : line)
                if (c == sep) ++count;
        if (count == 2 * lines.size()) {
            result.separator = sep;
            break;
        }
    }
    if (result.separator == 0) {
        result.error = kOddsNoSeparatorMessage;
        return result;
    }
    for (std::size_t n = 0; n < lines.size() && n < kOddsRows; ++n) {
        const std::string& line = lines[n];
        std::size_t field = 0, from = 0;
        while (field < 3) {
            const std::size_t to = line.find(result.separator, from);
            const std::string_view value =
                std::string_view(line).substr(from, to == std::string::npos ? std::string::npos : to - from);
            result.cells[n][field++] = std::string(trimBlanks(value));
            if (to == std::string::npos) break;
            from = to + 1;
        }
        ++result.lines;
    }
    return result;
}

std::array<double, 3> oddsToPercent(double q1, double q2, double q3) {
    const double w[3] = {1 / q1, 1 / q2, 1 / q3};
    const double s = w[0] + w[1] + w[2];
    std::array<double, 3> p{};
    for (int i = 0; i < 3; ++i) p[i] = roundHalfEven(w[i] / s * 100, 2);
    const double d = roundHalfEven(100 - (p[0] + p[1] + p[2]), 2);
    if (d != 0) {
        if (p[0] >= p[1] && p[0] >= p[2])
            p[0] = roundHalfEven(p[0] + d, 2);
        else if (p[1] >= p[0] && p[1] >= p[2])
            p[1] = roundHalfEven(p[1] + d, 2);
        else
            p[2] = roundHalfEven(p[2] + d, 2);
    }
    return p;
}

OddsRowConversion convertOddsRow(const std::array<std::string, 3>& odds) {
    OddsRowConversion c;
    for (const std::string& cell : odds)
        if (cell.empty()) return c;
    std::array<double, 3> q{};
    for (int i = 0; i < 3; ++i) {
        q[i] = readDecimalOrMinusOne(odds[i]);
        // Odds that are no number above 0 would give negative or infinite percentages.
        if (!(q[i] > 0)) {
            c.status = OddsRowStatus::Invalid;
            return c;
        }
    }
    const std::array<double, 3> p = oddsToPercent(q[0], q[1], q[2]);
    c.status = OddsRowStatus::Converted;
    for (int i = 0; i < 3; ++i) c.percent[i] = formatNumber(p[i], 2);
    return c;
}

std::string invalidOddsMessage(int game) {
    return "Die Quoten für Spiel " + std::to_string(game) +
           " sind keine Zahlen größer als 0.\r\rIch breche erst einmal ab.";
}

}  // namespace velmora
