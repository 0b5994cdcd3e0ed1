#include "engine/model/grid_sort.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/model/numbers.h"

namespace velmora {

namespace {
struct Keyed {
    std::optional<double> value;
    std::size_t line;
};

void rebuild(TextGrid& grid, const std::vector<Keyed>& order) {
    TextGrid scratch;
    scratch.reserve(order.size());
    for (const Keyed& k : order) scratch.push_back(std::move(grid[k.line]));
    for (std::size_t i = 0; i < order.size(); ++i) grid[i + 1] = std::move(scratch[i]);
}

std::optional<double> decimalOf(std::string_view cell) {
    std::string s(stripped(cell));
    if (s.find('.') != std::string::npos && s.find(',') != std::string::npos) std::erase(s, '.');
    return parseGermanDecimal(s);
}
}  // namespace

void sortGridByInteger(TextGrid& grid, std::size_t column, bool descending) {
    if (grid.size() < 2 || cellOf(grid, column, 1) == "---") return;
    std::vector<Keyed> keyed;
    for (std::size_t line = 1; line < grid.size(); ++line) {
        const auto v = readOutcomeDigit(cellOf(grid, column, line));
        keyed.push_back({v ? std::optional<double>(*v) : std::nullopt, line});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [descending](const Keyed& a, const Keyed& b) {
        if (!a.value || !b.value) return a.value.has_value() && !b.value.has_value();
        return descending ? *a.value > *b.value : *a.value < *b.value;
    });
    rebuild(grid, keyed);
}

void sortGridByDecimal(TextGrid& grid, std::size_t column, bool descending) {
    if (grid.size() < 2) return;
    const std::string& first = cellOf(grid, column, 1);
    if (first == "---" || first.empty()) return;
    if (column == kTipQuoteFactorColumn)
        for (std::size_t line = 1; line < grid.size(); ++line)
            if (column < grid[line].size()) std::erase(grid[line][column], '.');
    std::vector<Keyed> keyed;
    for (std::size_t line = 1; line < grid.size(); ++line)
        keyed.push_back({decimalOf(cellOf(grid, column, line)), line});
    // Ascending: by value, later lines first among equals; descending: the exact mirror.
    std::sort(keyed.begin(), keyed.end(), [descending](const Keyed& a, const Keyed& b) {
        if (!a.value || !b.value) {
            if (a.value.has_value() != b.value.has_value()) return a.value.has_value();
            return a.line < b.line;
        }
        if (*a.value != *b.value) return descending ? *a.value > *b.value : *a.value < *b.value;
        return descending ? a.line < b.line : a.line > b.line;
    });
    rebuild(grid, keyed);
}

}  // namespace velmora
