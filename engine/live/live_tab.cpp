/*
 * Produces the cell texts and sort orders of two kinds of row list. A LiveTab keeps its rows in
 * place and sorts only the index list `order`; its cells are computed on request from the row sets
 * and the LiveCellState passed in. lookLinesOf freezes such cells into LookLines, which carry
 * their own texts and are sorted as whole lines. Later score changes or sorts of the tab therefore
 * do not reach lines already taken.
 */
#include "engine/live/live_tab.h"

#include <algorithm>
#include <numeric>

#include "engine/live/live_evaluation.h"
#include "engine/model/numbers.h"

namespace velmora {

// Position k = 1, 2, 3 stands for `1`, `0`, `2`. A row holding both the second and third element
// of a game reads `0`. The value 0 for none is a null character, not the digit, and the cell
// functions turn it into an empty text.
char outcomeOnGame(TErg row, int game) {
    static constexpr std::array<char, 3> kChars{'1', '0', '2'};
    for (int k = 1; k <= 3; ++k)
        if (row.contains(elementOf(game, k))) return kChars[static_cast<std::size_t>(k - 1)];
    return 0;
}

// The size is taken from `rows` because tipRows has been moved from. This relies on `rows` being
// declared before `order`, since members are initialised in declaration order.
LiveTab::LiveTab(std::vector<TErg> tipRows) : rows(std::move(tipRows)), order(rows.size()) {
    std::iota(order.begin(), order.end(), 0u);
}

std::string liveTabCell(const LiveTab& tab, int column, std::size_t line, const LiveCellState& state) {
    // The line must be below tab.lines(). Going through `order` keeps a row's number and quote
    // factor with it after a sort.
    const std::uint32_t index = tab.order[line];
    const TErg row = tab.rows[index];
    if (column == 0) return std::to_string(index + 1);
    if (column >= 1 && column <= kGames) {
        const char c = outcomeOnGame(row, column);
        return c ? std::string(1, c) : std::string();
    }
    if (column == kLiveColumnRichtig) return state.evaluated ? std::to_string(hits(row, state.result)) : "";
    if (column == kLiveColumnChance) {
        if (!state.evaluated) return "";
        return state.allLocked ? "---" : std::to_string(hits(row, state.chance));
    }
    // Without a factor for this row the code falls through to the empty text.
    if (column == kLiveColumnQuote && index < tab.quoteFactors.size())
        return rowQuoteFactorText(tab.quoteFactors[index]);
    return "";
}

// Only `order` is permuted, so indexes into rows and quoteFactors stay valid. Equal keys keep
// their previous order: sorting by quote factor and then by hits leaves each group of equal hits
// ordered by quote factor.
bool sortLiveTab(LiveTab& tab, LiveSort sort, const LiveCellState& state) {
    auto& order = tab.order;
    switch (sort) {
        case LiveSort::Number:
            std::sort(order.begin(), order.end());
            return true;
        case LiveSort::Hits:
            if (!state.evaluated) return false;
            // Hits of 9, 11, 9 for rows 0, 1, 2 turn the order 0, 1, 2 into 1, 0, 2.
            std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
                return hits(tab.rows[a], state.result) > hits(tab.rows[b], state.result);
            });
            return true;
        case LiveSort::Chances:
            if (!state.evaluated || state.allLocked) return false;
            std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
                return hits(tab.rows[a], state.chance) > hits(tab.rows[b], state.chance);
            });
            return true;
        case LiveSort::QuoteFactor: {
            // The comparison below indexes by row, so a factor is needed for every row.
            if (tab.quoteFactors.size() != tab.rows.size() || tab.rows.empty()) return false;
            // As the cells read: the shown text, not the unrounded factor.
            std::vector<double> shown(tab.rows.size());
            // Formatted once per row, not in each comparison. Factors 2.341 and 2.344 both show
            // two decimals and thus tie, keeping their earlier order.
            for (std::size_t i = 0; i < shown.size(); ++i)
                shown[i] = readDecimalDotsRemoved(rowQuoteFactorText(tab.quoteFactors[i]));
            std::stable_sort(order.begin(), order.end(),
                             [&](std::uint32_t a, std::uint32_t b) { return shown[a] < shown[b]; });
            return true;
        }
    }
    return false;
}

// ---- The row view's kept lines ----------------------------------------------------------------

std::vector<LookLine> lookLinesOf(const LiveTab& tab, const LiveCellState& state) {
    std::vector<LookLine> lines;
    lines.reserve(tab.lines());
    for (std::size_t line = 0; line < tab.lines(); ++line) {
        LookLine l;
        // The number is the row's place in the file, not the line's place on screen, so sorting by
        // it later restores file order.
        l.number = tab.order[line] + 1;
        l.row = tab.rowOfLine(line);
        l.richtig = liveTabCell(tab, kLiveColumnRichtig, line, state);
        l.chance = liveTabCell(tab, kLiveColumnChance, line, state);
        l.quote = liveTabCell(tab, kLiveColumnQuote, line, state);
        lines.push_back(std::move(l));
    }
    return lines;
}

std::string lookCell(const LookLine& line, int column) {
    if (column == 0) return std::to_string(line.number);
    if (column >= 1 && column <= kGames) {
        const char c = outcomeOnGame(line.row, column);
        return c ? std::string(1, c) : std::string();
    }
    if (column == kLiveColumnRichtig) return line.richtig;
    if (column == kLiveColumnChance) return line.chance;
    if (column == kLiveColumnQuote) return line.quote;
    return "";
}

std::string lookLineText(const LookLine& line) {
    std::string text;
    // An empty cell still gets its comma, so the number of separators does not depend on which
    // columns are filled.
    for (int c = 0; c < kLiveColumns; ++c) {
        if (c > 0) text += ',';
        text += lookCell(line, c);
    }
    return text;
}

namespace {
// An integer cell for sorting; a cell that is no number sorts as 0.
long integerOf(const std::string& text) {
    return static_cast<long>(readDecimalDotsRemoved(text));
}
}  // namespace

// Testing the first line is enough for hits and chances: lookLinesOf fills these columns from one
// state, so they are filled in all lines or in none. The check for an empty list has to come first
// because front() needs an element.
bool sortLookLines(std::vector<LookLine>& lines, LiveSort sort) {
    if (lines.empty()) return false;
    switch (sort) {
        case LiveSort::Number:
            std::stable_sort(lines.begin(), lines.end(),
                             [](const LookLine& a, const LookLine& b) { return a.number < b.number; });
            return true;
        case LiveSort::Hits:
            if (lines.front().richtig.empty()) return false;
            std::stable_sort(lines.begin(), lines.end(), [](const LookLine& a, const LookLine& b) {
                return integerOf(a.richtig) > integerOf(b.richtig);
            });
            return true;
        case LiveSort::Chances:
            if (lines.front().chance.empty() || lines.front().chance == "---") return false;
            std::stable_sort(lines.begin(), lines.end(), [](const LookLine& a, const LookLine& b) {
                return integerOf(a.chance) > integerOf(b.chance);
            });
            return true;
        case LiveSort::QuoteFactor:
            if (lines.front().quote.empty()) return false;
            std::stable_sort(lines.begin(), lines.end(), [](const LookLine& a, const LookLine& b) {
                return readDecimalDotsRemoved(a.quote) < readDecimalDotsRemoved(b.quote);
            });
            return true;
    }
    return false;
}

}  // namespace velmora
