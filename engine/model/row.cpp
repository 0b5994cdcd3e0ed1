#include "engine/model/row.h"

namespace velmora {

std::optional<TAnalyseArray> textToAnalyse(std::string_view text) {
    if (text.size() != kGames) return std::nullopt;
    TAnalyseArray row{};
    for (int g = 0; g < kGames; ++g) {
        const int pos = positionOfChar(text[g]);
        if (pos == 0) return std::nullopt;
        row[g] = static_cast<std::uint8_t>(digitOfPosition(pos));
    }
    return row;
}

std::string analyseToText(const TAnalyseArray& row) {
    std::string text(kGames, ' ');
    for (int g = 0; g < kGames; ++g) text[g] = static_cast<char>('0' + row[g]);
    return text;
}

TErg analyseToErg(const TAnalyseArray& row) {
    TErg set;
    for (int g = 1; g <= kGames; ++g) set.insert(elementOf(g, positionOfDigit(row[g - 1])));
    return set;
}

std::optional<TErg> textToErg(std::string_view text) {
    const auto row = textToAnalyse(text);
    if (!row) return std::nullopt;
    return analyseToErg(*row);
}

std::optional<TAnalyseArray> ergToAnalyse(TErg set) {
    TAnalyseArray row{};
    for (int g = 1; g <= kGames; ++g) {
        int pos = 0;
        for (int k = 1; k <= 3 && pos == 0; ++k)
            if (set.contains(elementOf(g, k))) pos = k;
        if (pos == 0) return std::nullopt;
        row[g - 1] = static_cast<std::uint8_t>(digitOfPosition(pos));
    }
    return row;
}

std::optional<std::string> ergToText(TErg set) {
    const auto row = ergToAnalyse(set);
    if (!row) return std::nullopt;
    return analyseToText(*row);
}

std::vector<TAnalyseArray> ergRowsToAnalyse(const TPufM& rows) {
    std::vector<TAnalyseArray> out;
    out.reserve(rows.size());
    for (const TErg row : rows)
        if (const auto a = ergToAnalyse(row)) out.push_back(*a);
    return out;
}

TPufM analyseRowsToErg(const std::vector<TAnalyseArray>& rows) {
    TPufM out;
    out.reserve(rows.size());
    for (const TAnalyseArray& row : rows) out.push_back(analyseToErg(row));
    return out;
}

TScheinOffen ergToSchein(TErg set, std::uint8_t sys) {
    TScheinOffen record;
    record.sys = sys;
    for (int e = 1; e <= kElements; ++e) record.ja[e - 1] = set.contains(e) ? 1 : 0;
    return record;
}

TErg scheinToErgSet(const TScheinOffen& record) {
    TErg set;
    for (int e = 1; e <= kElements; ++e)
        if (record.ja[e - 1] != 0) set.insert(e);
    return set;
}

std::optional<TErg> scheinToRow(const TScheinOffen& record) {
    const auto row = ergToAnalyse(scheinToErgSet(record));
    if (!row) return std::nullopt;
    return analyseToErg(*row);
}

std::array<std::uint8_t, 5> ergToBytes(TErg set) {
    std::array<std::uint8_t, 5> bytes{};
    for (int i = 0; i < 5; ++i) bytes[i] = static_cast<std::uint8_t>(set.bits >> (8 * i));
    bytes[0] &= 0xFE;
    return bytes;
}

TErg ergFromBytes(const std::array<std::uint8_t, 5>& bytes) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 5; ++i) bits |= std::uint64_t{bytes[i]} << (8 * i);
    return TErg{bits & kAllElements.bits};
}

TErg rowOfNumber(std::uint32_t number) {
    TErg set;
    for (int g = kGames; g >= 1; --g) {
        set.insert(elementOf(g, static_cast<int>(number % 3) + 1));
        number /= 3;
    }
    return set;
}

std::uint32_t numberOfRow(TErg row) {
    std::uint32_t number = 0;
    for (int g = 1; g <= kGames; ++g) {
        const std::uint64_t game = (row.bits >> (3 * (g - 1) + 1)) & 7u;
        const std::uint32_t digit = game & 1u ? 0 : game & 2u ? 1 : 2;
        number = number * 3 + digit;
    }
    return number;
}

TPufM buildAllRows() {
    // Games 1..12 as a prefix table, game 13 innermost: each prefix is extended by its three
    // elements in the order 1, 2, 3, which is exactly the canonical order.
    TPufM rows(kAllRowCount);
    std::size_t n = 0;
    std::vector<std::uint64_t> prefixes{0};
    for (int g = 1; g < kGames; ++g) {
        std::vector<std::uint64_t> next;
        next.reserve(prefixes.size() * 3);
        for (const std::uint64_t p : prefixes)
            for (int k = 1; k <= 3; ++k) next.push_back(p | (std::uint64_t{1} << elementOf(g, k)));
        prefixes.swap(next);
    }
    const std::uint64_t last1 = std::uint64_t{1} << elementOf(kGames, 1);
    for (const std::uint64_t p : prefixes) {
        rows[n++] = TErg{p | last1};
        rows[n++] = TErg{p | (last1 << 1)};
        rows[n++] = TErg{p | (last1 << 2)};
    }
    return rows;
}

}  // namespace velmora
