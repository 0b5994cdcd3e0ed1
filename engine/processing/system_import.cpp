/*
 * Ranks the outcomes of each game by how often the rows carry them, lets that ranking be
 * reordered, and then rewrites every row as ranks. analyseRows comes first and fixes which
 * outcomes a game has; changeOrder and setOrders only permute them, so the counts of bankers,
 * two-ways and three-ways stay true. generateSystemText relies on this and needs the rows that
 * were analysed. systemNote is independent of the rest and shortens a note for saving.
 */
#include "engine/processing/system_import.h"

#include <algorithm>

namespace velmora {

namespace {

int digitIndex(std::uint8_t digit) {  // 1, 0, 2 → 0, 1, 2
    return digit == 1 ? 0 : digit == 0 ? 1 : 2;
}

char digitChar(std::uint8_t digit) {
    return static_cast<char>('0' + digit);
}

}  // namespace

std::optional<RowAnalysis> analyseRows(const std::vector<TAnalyseArray>& rows) {
    if (rows.empty()) return std::nullopt;
    RowAnalysis a;
    std::array<std::array<std::size_t, 3>, kGames> counts{};
    for (const TAnalyseArray& r : rows)
        for (int g = 0; g < kGames; ++g)
            ++counts[static_cast<std::size_t>(g)]
                    [static_cast<std::size_t>(digitIndex(r[static_cast<std::size_t>(g)]))];
    for (int g = 0; g < kGames; ++g) {
        const auto& c = counts[static_cast<std::size_t>(g)];
        std::array<std::uint8_t, 3> digits{1, 0, 2};
        // The sort must be stable, since the starting order 1, 0, 2 decides ties: with counts of
        // 4, 4 and 7 for them the order becomes 2, 1, 0.
        std::stable_sort(digits.begin(), digits.end(), [&](std::uint8_t x, std::uint8_t y) {
            return c[static_cast<std::size_t>(digitIndex(x))] > c[static_cast<std::size_t>(digitIndex(y))];
        });
        auto& o = a.order[static_cast<std::size_t>(g)];
        // There is at least one row, so each game keeps one to three outcomes and bz, zw and dw
        // add up to the 13 games.
        for (const std::uint8_t d : digits)
            if (c[static_cast<std::size_t>(digitIndex(d))] > 0) o.push_back(d);
        (o.size() == 1 ? a.bz : o.size() == 2 ? a.zw : a.dw)++;
    }
    a.tr = static_cast<int>(rows.size());
    return a;
}

void changeOrder(RowAnalysis& a, int game) {
    auto& o = a.order[static_cast<std::size_t>(game - 1)];
    if (o.size() == 2) {
        std::swap(o[0], o[1]);
    } else if (o.size() == 3) {
        static constexpr std::array<std::string_view, 6> kCycle{"102", "120", "012", "021", "201", "210"};
        const std::string now{digitChar(o[0]), digitChar(o[1]), digitChar(o[2])};
        const auto at = std::find(kCycle.begin(), kCycle.end(), now);
        // The modulo closes the cycle: "210" is at index 5, and (5 + 1) % 6 = 0 leads back to
        // "102".
        const std::string_view next = kCycle[static_cast<std::size_t>((at - kCycle.begin() + 1) % 6)];
        for (int k = 0; k < 3; ++k)
            o[static_cast<std::size_t>(k)] =
                static_cast<std::uint8_t>(next[static_cast<std::size_t>(k)] - '0');
    }
}

bool setOrders(RowAnalysis& a, std::string_view text) {
    // All groups are checked on a copy, so a bad group late in the text leaves the analysis as it
    // was.
    RowAnalysis changed = a;
    std::size_t pos = 0;
    for (int g = 0; g < kGames; ++g) {
        std::size_t end = text.find(',', pos);
        if (end == std::string_view::npos) end = text.size();
        // Only the last group may end at the end of the text, and it must. This refuses both too
        // few groups and anything after the thirteenth, even a single trailing comma.
        if ((g < kGames - 1) == (end == text.size())) return false;
        const std::string_view group = text.substr(pos, end - pos);
        pos = end + 1;
        auto& o = changed.order[static_cast<std::size_t>(g)];
        if (group.size() != o.size()) return false;
        std::vector<std::uint8_t> wanted;
        for (const char ch : group) {
            if (ch != '1' && ch != '0' && ch != '2') return false;
            wanted.push_back(static_cast<std::uint8_t>(ch - '0'));
        }
        // With the sizes already equal, this refuses repeated or foreign outcomes, such as "11"
        // for a game that has 1 and 0.
        if (!std::is_permutation(wanted.begin(), wanted.end(), o.begin(), o.end())) return false;
        o = wanted;
    }
    a = changed;
    return true;
}

std::string orderText(const RowAnalysis& a, int game) {
    std::string s;
    for (const std::uint8_t d : a.order[static_cast<std::size_t>(game - 1)]) s.push_back(digitChar(d));
    return s;
}

SystemText generateSystemText(const RowAnalysis& a, const std::vector<TAnalyseArray>& rows) {
    SystemText t;
    t.bz = a.bz;
    t.zw = a.zw;
    t.dw = a.dw;
    std::vector<int> columns;  // two-way games, then three-way games
    // Bankers get no column, because their outcome is the same in every row.
    for (const std::size_t size : {std::size_t{2}, std::size_t{3}})
        for (int g = 0; g < kGames; ++g)
            if (a.order[static_cast<std::size_t>(g)].size() == size) columns.push_back(g);
    t.matrix.twoWays = a.zw;
    t.matrix.threeWays = a.dw;
    // The value of each outcome digit per column, looked up instead of searched per row.
    std::vector<std::array<std::uint8_t, 3>> value(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const auto& o = a.order[static_cast<std::size_t>(columns[c])];
        for (std::size_t k = 0; k < o.size(); ++k)
            value[c][static_cast<std::size_t>(o[k])] = static_cast<std::uint8_t>(k + 1);
    }
    t.matrix.values.resize(rows.size() * columns.size());
    std::size_t at = 0;
    // The values lie row by row, with columns.size() of them for each row.
    for (const TAnalyseArray& r : rows)
        for (std::size_t c = 0; c < columns.size(); ++c)
            t.matrix.values[at++] = value[c][r[static_cast<std::size_t>(columns[c])]];
    t.matrix.rowCount = static_cast<int>(rows.size());
    return t;
}

std::string systemNote(std::string_view text) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size() && chars < kSystemNoteLimit;) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte of a UTF-8 sequence gives its length, so the limit counts characters
        // rather than bytes and never cuts an umlaut in half. A stray continuation byte counts as
        // one character.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A sequence broken off at the end of the text must not carry the index past it.
        len = std::min(len, text.size() - i);
        if (c == '\r' || c == '\n') {
            // A CR LF pair becomes one blank and counts as one character.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out.push_back(' ');
        } else {
            out.append(text.substr(i, len));
        }
        i += len;
        ++chars;
    }
    return out;
}

}  // namespace velmora
