/*
 * Compares tip rows with a result and turns the hits into winning classes and money. A text or a
 * matchday record becomes a TErg holding one cell per known game; checkRows intersects it with
 * each row, classesOf takes the counts of 13 to 10 hits, and winningsOf multiplies them by the
 * odds. fullSystemDistribution gets the hit counts of a board's full system without listing its
 * rows.
 */
#include "engine/evaluation/win_check.h"

#include <charconv>

#include "engine/construction/systems_vew.h"
#include "engine/model/matchday_rules.h"
#include "engine/model/numbers.h"

namespace velmora {

// A '-' leaves its game without a cell, so no row can score there. A wrong length or an unknown
// character rejects the whole text.
std::optional<TErg> parseResultText(std::string_view text) {
    if (text.size() != kGames) return std::nullopt;
    TErg result;
    for (int g = 1; g <= kGames; ++g) {
        const char c = text[static_cast<std::size_t>(g - 1)];
        if (c == '-') continue;
        const int k = positionOfChar(c);
        if (k == 0) return std::nullopt;
        result.insert(elementOf(g, k));
    }
    return result;
}

// Shows the lowest position if a game holds several outcomes, and '-' if it holds none.
std::string resultText(TErg result) {
    std::string text(kGames, '-');
    for (int g = 1; g <= kGames; ++g)
        for (int k = 1; k <= 3; ++k)
            if (result.contains(elementOf(g, k))) {
                text[static_cast<std::size_t>(g - 1)] = charOfPosition(k);
                break;
            }
    return text;
}

TErg matchdayResult(const TSpieltag& day) {
    TErg result;
    for (int g = 1; g <= kGames; ++g) {
        const int digit = day.Erg[static_cast<std::size_t>(g - 1)];
        if (digit <= 2) result.insert(elementOf(g, positionOfDigit(digit)));
    }
    return result;
}

ClassCounts classesOf(const HitDistribution& distribution) {
    return {distribution[13], distribution[12], distribution[11], distribution[10]};
}

WinCheck checkRows(std::span<const TErg> rows, TErg result) {
    WinCheck check;
    check.hits.resize(rows.size());
    const std::uint64_t mask = result.bits;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The common bits are the hits. With one outcome per game in a row there are at most 13,
        // which the index into the distribution relies on.
        const int h = std::popcount(rows[i].bits & mask);
        check.hits[i] = static_cast<std::uint8_t>(h);
        ++check.distribution[static_cast<std::size_t>(h)];
    }
    check.classes = classesOf(check.distribution);
    return check;
}

// Multiplies one factor per game, so that poly[d] is the number of rows with d hits so far. A game
// whose outcomes include the result has one hitting choice and count − 1 missing ones. A correct
// two-way gives {1, 1}; a correct banker after it gives {0, 1, 1}.
HitDistribution fullSystemDistribution(const BoardStructure& board, TErg result) {
    HitDistribution poly{};
    if (!board.complete()) return poly;
    poly[0] = 1;
    int degree = 0;
    for (int g = 1; g <= kGames; ++g) {
        const GameStructure& game = board.games[static_cast<std::size_t>(g - 1)];
        bool known = false;
        for (int i = 0; i < game.count; ++i)
            known = known || result.contains(elementOf(g, game.positions[i]));
        const std::uint64_t miss = static_cast<std::uint64_t>(game.count - (known ? 1 : 0));
        if (known) {
            ++degree;
            // Runs downwards because poly[d − 1] must still be the value from before this game.
            for (int d = degree; d >= 1; --d) poly[d] = poly[d] * miss + poly[d - 1];
            poly[0] *= miss;
        } else {
            // No choice of this game can hit, so each row count is multiplied by all its outcomes
            // and the degree stays.
            for (int d = 0; d <= degree; ++d) poly[d] *= miss;
        }
    }
    return poly;
}

// Reads the German notation: points and spaces are dropped and the comma becomes the decimal point
// from_chars expects, so "1.234,50" gives 1234.5. Signs and other characters give no value.
std::optional<double> readOddsText(std::string_view text) {
    std::string rest;
    for (const char c : text)
        if (c != '.' && c != ' ') rest += c;
    int commas = 0, digits = 0;
    for (char& c : rest) {
        if (c == ',') {
            ++commas;
            c = '.';
        } else if (c >= '0' && c <= '9') {
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || commas > 1) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    return value;
}

Winnings winningsOf(const ClassCounts& classes, const std::array<std::string, 4>& oddsTexts) {
    Winnings w;
    for (std::size_t i = 0; i < 4; ++i) {
        w.odds[i] = readOddsText(oddsTexts[i]);
        // A class without readable odds keeps an empty amount and adds nothing to the total.
        if (!w.odds[i]) continue;
        const double amount = static_cast<double>(classes[i]) * *w.odds[i];
        w.amount[i] = amount;
        w.amountText[i] = formatNumber(amount, 2);
        w.total += amount;
    }
    w.totalText = formatNumber(w.total, 2);
    return w;
}

std::array<std::string, 4> matchdayOddsTexts(const TSpieltag& day) {
    return payoutTexts(day).value_or(std::array<std::string, 4>{});
}

BoardCounters boardCounters(const BoardStructure& board) {
    BoardCounters c;
    c.twoWays = board.twoWays;
    c.threeWays = board.threeWays;
    c.bankers = kGames - c.twoWays - c.threeWays;
    c.fullRows = fullSystemCount(board);
    c.fullRowsText = formatNumber(static_cast<double>(c.fullRows), 0);
    c.complete = board.complete();
    // The remaining fields keep their defaults, as a full or shortened system needs an outcome in
    // each game.
    if (!c.complete) return c;
    c.fullAllowed = c.fullRows <= kMaxFullSystemRows;
    c.vewSystem = vewSystemNumber(c.twoWays, c.threeWays);
    if (c.vewSystem != 0) c.vewText = "mit " + std::to_string(storedRowCount(c.vewSystem)) + " Tippreihen";
    return c;
}

// Takes texts instead of bit sets. `result` must have at least 13 characters because it is indexed
// directly; a row that is too short just misses in the absent games.
WinCheck checkRowsByLoop(std::span<const std::string> rows, std::string_view result) {
    WinCheck check;
    for (const std::string& row : rows) {
        int count = 0;
        for (std::size_t g = 0; g < static_cast<std::size_t>(kGames); ++g) {
            const std::string field = result[g] == '-' ? std::string() : std::string(1, result[g]);
            const std::string cell = g < row.size() ? std::string(1, row[g]) : std::string();
            if (!field.empty() && cell == field) ++count;
        }
        check.hits.push_back(static_cast<std::uint8_t>(count));
        ++check.distribution[static_cast<std::size_t>(count)];
        // 13 hits go to index 0 and 10 hits to index 3, the order classesOf uses.
        if (count >= 10) ++check.classes[static_cast<std::size_t>(14 - count - 1)];
    }
    return check;
}

}  // namespace velmora
