#include "engine/processing/quote_check.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/model/grid_sort.h"
#include "engine/model/numbers.h"
#include "engine/model/quote_factor.h"

namespace velmora {

bool hasFirstTendency(const std::array<double, 39>& proz) {
    return proz[0] != 0;
}

std::string factorText(double factor) {
    return formatNumber(factor, 4);
}

std::array<FactorClass, kFactorClasses> factorClasses(const std::vector<double>& factors, double smallest,
                                                      double largest) {
    const double lower = std::trunc(smallest * 100) / 100;
    const double upper = std::trunc(largest * 10000 + 1) / 10000;
    const double width = roundHalfEven((upper - lower) / kFactorClasses, 2);
    std::array<FactorClass, kFactorClasses> classes{};
    for (int k = 1; k <= kFactorClasses; ++k) {
        classes[static_cast<std::size_t>(k - 1)].lower = lower + (k - 1) * width;
        classes[static_cast<std::size_t>(k - 1)].upper = lower + k * width;
    }
    FactorClass& last = classes.back();
    last.upper = std::trunc(last.upper) + 1;
    const double roundedLargest = roundHalfEven(largest, 2);
    if (roundedLargest >= last.upper) last.upper = std::trunc(roundedLargest) + 1;
    for (const double f : factors) {
        const double r = roundHalfEven(f, 2);
        for (FactorClass& c : classes)
            if (r >= c.lower && r < c.upper) {
                ++c.count;
                break;
            }
    }
    for (FactorClass& c : classes) c.label = formatNumber(c.lower, 2) + " >= < " + formatNumber(c.upper, 2);
    return classes;
}

QuoteCheck checkQuotes(const std::array<double, 39>& proz, const std::vector<TAnalyseArray>& rows) {
    QuoteCheck q;
    double sum = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double f = quoteFactor(proz, rows[i]);
        q.factors.push_back(f);
        if (i == 0 || f > q.largest) {
            q.largest = f;
            q.largestRow = i;
        }
        if (i == 0 || f < q.smallest) {
            q.smallest = f;
            q.smallestRow = i;
        }
        sum += f;
    }
    q.average = rows.empty() ? 0 : sum / static_cast<double>(rows.size());
    q.ranking.resize(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) q.ranking[i] = i;
    std::stable_sort(q.ranking.begin(), q.ranking.end(),
                     [&](std::size_t a, std::size_t b) { return q.factors[a] < q.factors[b]; });
    if (!rows.empty()) q.classes = factorClasses(q.factors, q.smallest, q.largest);
    return q;
}

namespace {
std::optional<TAnalyseArray> lineRow(const TextGrid& grid, std::size_t line) {
    std::string text;
    for (std::size_t c = 1; c <= static_cast<std::size_t>(kGames); ++c) {
        const std::string& cell = cellOf(grid, c, line);
        if (cell.size() != 1) return std::nullopt;
        text += cell;
    }
    return textToAnalyse(text);
}

bool holdsRow(const TextGrid& grid, std::size_t line) {
    return !cellOf(grid, 1, line).empty();
}
}  // namespace

int rowsInGrid(const TextGrid& grid) {
    int n = 0;
    for (std::size_t line = 1; line < grid.size(); ++line) n += holdsRow(grid, line) ? 1 : 0;
    return n;
}

std::vector<TAnalyseArray> gridRows(const TextGrid& grid) {
    std::vector<TAnalyseArray> rows;
    for (std::size_t line = 1; line < grid.size(); ++line)
        if (holdsRow(grid, line))
            if (const auto row = lineRow(grid, line)) rows.push_back(*row);
    return rows;
}

TextGrid rowGrid(const std::vector<TAnalyseArray>& rows) {
    return rowsToGrid(rows);
}

TextGrid outcomeColumnsOnly(const TextGrid& grid) {
    TextGrid out = grid;
    for (auto& line : out)
        if (line.size() > static_cast<std::size_t>(kGames) + 1)
            line.resize(static_cast<std::size_t>(kGames) + 1);
    return out;
}

std::vector<std::string> rowTextLines(const TextGrid& grid, TextSeparator separator) {
    const std::string_view sep = separatorText(separator);
    std::vector<std::string> lines;
    for (std::size_t line = 1; line < grid.size(); ++line) {
        if (!holdsRow(grid, line)) continue;
        std::string text;
        for (std::size_t c = 1; c <= static_cast<std::size_t>(kGames); ++c) {
            if (c > 1) text += sep;
            text += cellOf(grid, c, line);
        }
        lines.push_back(std::move(text));
    }
    return lines;
}

GridCheck checkGrid(TextGrid& grid, const std::array<double, 39>& proz) {
    GridCheck result;
    if (!hasFirstTendency(proz)) {
        result.error = kNoTendencyMessage;
        return result;
    }
    if (rowsInGrid(grid) == 0) {
        result.error = kNoRowsToCheckMessage;
        return result;
    }
    if (grid.empty()) grid.emplace_back();
    TextGrid kept{grid[0]};
    std::vector<TAnalyseArray> rows;
    for (std::size_t line = 1; line < grid.size(); ++line) {
        if (!holdsRow(grid, line)) continue;
        const auto row = lineRow(grid, line);
        if (!row) continue;  // cells that are no outcomes make no row
        kept.push_back(grid[line]);
        rows.push_back(*row);
    }
    if (kept.size() != grid.size()) {
        for (std::size_t line = 1; line < kept.size(); ++line) {
            if (kept[line].empty()) kept[line].emplace_back();
            kept[line][0] = std::to_string(line);
        }
    }
    grid = std::move(kept);
    if (rows.empty()) {
        result.error = kNoRowsToCheckMessage;
        return result;
    }
    QuoteCheck q = checkQuotes(proz, rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto& line = grid[i + 1];
        if (line.size() <= kFactorColumn) line.resize(kFactorColumn + 1);
        line[kFactorColumn] = factorText(q.factors[i]);
        result.rowNumbers.push_back(line[0]);
    }
    result.check = std::move(q);
    return result;
}

int rowsBetweenSliders(int bar1, int bar2, int removedByHand) {
    return bar2 - bar1 + 1 - removedByHand;
}

int sliderPanelWidth(int cut, int rows) {
    if (rows <= 0) return 0;
    const double scale = 157.0 / rows;
    return static_cast<int>(roundHalfEven(cut * scale, 0));
}

void emptyLine(TextGrid& grid, std::size_t line) {
    if (line == 0 || line >= grid.size()) return;
    auto& cells = grid[line];
    for (std::size_t c = 1; c <= static_cast<std::size_t>(kGames) && c < cells.size(); ++c) cells[c].clear();
}

bool cutOutsideSliders(TextGrid& grid, const GridCheck& check, int bar1, int bar2) {
    if (!check.check) return false;
    const int n = static_cast<int>(check.check->ranking.size());
    if (bar1 <= 0 && bar2 >= n - 1) return false;
    std::multimap<std::string, std::size_t> lineOfNumber;
    for (std::size_t line = 1; line < grid.size(); ++line) lineOfNumber.emplace(cellOf(grid, 0, line), line);
    auto cut = [&](int place) {
        const std::size_t row = check.check->ranking[static_cast<std::size_t>(place)];
        const auto it = lineOfNumber.find(check.rowNumbers[row]);
        if (it == lineOfNumber.end()) return;
        emptyLine(grid, it->second);
        lineOfNumber.erase(it);
    };
    for (int p = 0; p < std::min(bar1, n); ++p) cut(p);
    for (int p = std::max(bar2 + 1, std::min(bar1, n)); p < n; ++p) cut(p);
    return true;
}

std::string removeRowCaption(std::size_t line, bool sortedByFactor) {
    return (sortedByFactor ? "Tippreihe in Zeile " : "Tippreihe ") + std::to_string(line) + " aussortieren.";
}

void sortByFactor(TextGrid& grid, bool descending) {
    sortGridByDecimal(grid, kFactorColumn, descending);
}

void sortByRowNumber(TextGrid& grid) {
    sortGridByInteger(grid, 0, false);
}

}  // namespace velmora
