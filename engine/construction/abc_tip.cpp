/*
 * Builds rows from a matchday's tendency order by laying mixes of A, B and C games over the 13
 * games. build() checks the bankers, the mix and the order, then works in rounds: roundRows
 * appends the rows of one mix, and the whole list is shuffled, freed of equal rows and, if asked,
 * of rows lacking an outcome. Rounds end when enough rows exist, the round limit is reached or the
 * mix table offers no further position; a surplus is thinned. The two public builders differ only
 * in the function that removes equal rows, and all random choices share one generator, so the
 * order of the draws is part of the result.
 */
#include "engine/construction/abc_tip.h"

#include <algorithm>
#include <span>
#include <unordered_set>

#include "engine/construction/fitting.h"
#include "engine/construction/systems_expand.h"  // fisherYatesShuffle

namespace velmora {

namespace {

bool inTable(int position) {
    return position >= 1 && position <= kAbcMixCount;
}

// Every pattern of the round: the A games of each combination in lexicographic order, the other
// games with b codes 2 and c codes 3 in an order drawn anew for each combination.
void roundRows(AbcMix mix, const std::array<std::uint8_t, kElements>& folge, TErg bankGames,
               TErg bankElements, std::mt19937_64& rng, TPufM& out) {
    // Starts with games 1 to a and adds one row per combination: the mix 8/3/2 gives 1287 rows,
    // the number of ways to choose 8 of 13 games. With a = 0 there is a single row.
    std::vector<int> chosen(static_cast<std::size_t>(mix.a));
    for (int i = 0; i < mix.a; ++i) chosen[static_cast<std::size_t>(i)] = i + 1;
    std::vector<std::uint8_t> rest(static_cast<std::size_t>(13 - mix.a));
    while (true) {
        std::array<std::uint8_t, kGames> code{};
        for (const int g : chosen) code[static_cast<std::size_t>(g - 1)] = 1;
        // With b and c both 0 nothing is left to place, and the generator is not advanced.
        if (mix.b + mix.c > 0) {
            std::fill(rest.begin(), rest.begin() + mix.b, std::uint8_t{2});
            std::fill(rest.begin() + mix.b, rest.end(), std::uint8_t{3});
            fisherYatesShuffle(std::span<std::uint8_t>(rest), rng);
            std::size_t r = 0;
            for (int g = 1; g <= kGames; ++g)
                if (code[static_cast<std::size_t>(g - 1)] == 0)
                    code[static_cast<std::size_t>(g - 1)] = rest[r++];
        }
        TErg row = bankElements;
        // Banker games keep the outcome already in `row`, and the code drawn for them is dropped,
        // so different combinations can give equal rows. For the others the code picks a rank:
        // game 5 with code 2 reads folge[13], the position of its B outcome.
        for (int g = 1; g <= kGames; ++g) {
            if (bankGames.contains(g)) continue;
            const int position =
                folge[static_cast<std::size_t>(3 * (g - 1) + code[static_cast<std::size_t>(g - 1)] - 1)];
            row.insert(elementOf(g, position));
        }
        out.push_back(row);
        // next combination
        int i = mix.a - 1;
        while (i >= 0 && chosen[static_cast<std::size_t>(i)] == 13 - (mix.a - 1 - i)) --i;
        if (i < 0) break;
        ++chosen[static_cast<std::size_t>(i)];
        for (int k = i + 1; k < mix.a; ++k)
            chosen[static_cast<std::size_t>(k)] = chosen[static_cast<std::size_t>(k - 1)] + 1;
    }
}

bool holdsAllOutcomes(TErg row) {
    bool has[3] = {false, false, false};
    for (int e = 1; e <= kElements; ++e)
        if (row.contains(e)) has[positionOfElement(e) - 1] = true;
    return has[0] && has[1] && has[2];
}

// Keeps the first of equal rows, in the list's order.
void removeEqualRows(TPufM& rows) {
    std::unordered_set<std::uint64_t> seen;
    seen.reserve(rows.size() * 2);
    std::size_t kept = 0;
    for (const TErg r : rows)
        if (seen.insert(r.bits).second) rows[kept++] = r;
    rows.resize(kept);
}

// Keeps the same rows in the same order as removeEqualRows by comparing pairs. Rows are marked
// first and moved afterwards, since the comparisons need them in place.
void removeEqualRowsPairwise(TPufM& rows) {
    std::vector<bool> gone(rows.size(), false);
    for (std::size_t p = 0; p < rows.size(); ++p) {
        if (gone[p]) continue;
        for (std::size_t i = p + 1; i < rows.size(); ++i)
            if (!gone[i] && rows[i] == rows[p]) gone[i] = true;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!gone[i]) rows[kept++] = rows[i];
    rows.resize(kept);
}

AbcResult build(const std::array<std::uint8_t, kElements>& folge, const AbcSettings& s, std::mt19937_64& rng,
                void (*removeEqual)(TPufM&)) {
    AbcResult res;
    const std::size_t wanted = static_cast<std::size_t>(s.wanted > 0 ? s.wanted : kAbcDefaultRows);
    TErg bankGames, bankElements;
    if (!s.bank.empty()) {
        const PrivilegedSet set = privilegedElements(true, s.bank, kAllElements);
        if (!set.ok()) {
            res.failed = true;
            res.message = set.message;
            return res;
        }
        bankElements = set.elements;
        for (const PrivilegedPair& p : s.bank)
            if (p.game > 0) bankGames.insert(p.game);
    }
    // Checked before the mix is looked up: abcMixPosition gives 0 for such a mix, which is no
    // position in the table.
    if (s.mix.a + s.mix.b + s.mix.c != 13 || s.mix.a < 0 || s.mix.b < 0 || s.mix.c < 0) {
        res.failed = true;
        res.message = abc_message::wrongSum();
        return res;
    }
    if (!hasTendencyOrder(folge)) {
        res.failed = true;
        res.message = abc_message::noOrder();
        return res;
    }
    const int chosen = abcMixPosition(s.mix);
    int offset = 0;
    TPufM rows;
    while (true) {
        // An empty list leaves the offset alone, so a round that yielded nothing is repeated with
        // the same mix and new draws. Otherwise the step is the one of abcRoundPositions, and the
        // two have to stay alike.
        if (!rows.empty()) {
            offset = offset == 0 ? 1 : offset > 0 ? -offset : 1 - offset;
            if (!inTable(chosen + offset)) offset = -2 * offset - 1;
            if (!inTable(chosen + offset)) break;  // outside on both sides: no further mix
        }
        const AbcMix mix = mixTable()[static_cast<std::size_t>(chosen + offset - 1)];
        res.mixes.push_back(mix);
        roundRows(mix, folge, bankGames, bankElements, rng, rows);
        // The list also holds the rows of earlier rounds, so equal rows are removed across rounds.
        // Shuffling first makes it random which place a repeated row keeps.
        fisherYatesShuffle(std::span<TErg>(rows), rng);
        removeEqual(rows);
        if (s.allOutcomes) std::erase_if(rows, [](TErg r) { return !holdsAllOutcomes(r); });
        ++res.rounds;
        if (rows.size() >= wanted || res.rounds >= kAbcMaxRounds) break;
    }
    if (rows.size() > wanted) {
        FitResult thin = thinRowsQuickly(rows, wanted, rng);
        rows = std::move(thin.rows);
    }
    // Too few rows is a notice, not a failure: `failed` stays unset and the rows found are still
    // returned.
    if (rows.size() < wanted) res.message = abc_message::tooFew();
    res.rows = std::move(rows);
    return res;
}

}  // namespace

int abcMixPosition(AbcMix mix) {
    if (mix.a < 0 || mix.b < 0 || mix.c < 0 || mix.a + mix.b + mix.c != 13) return 0;
    const auto& t = mixTable();
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i] == mix) return static_cast<int>(i) + 1;
    return 0;
}

std::string abcMixText(AbcMix mix) {
    return std::to_string(mix.a) + "/" + std::to_string(mix.b) + "/" + std::to_string(mix.c);
}

std::vector<int> abcRoundPositions(int chosen, int rounds) {
    std::vector<int> positions;
    int offset = 0;
    // For chosen = 104 the positions are 105, 103, 99, 91, 75 and 43: offset 2 would lead to 106
    // and becomes -5, and later offset 62 becomes -125, which is outside too and ends the list.
    for (int r = 0; r < rounds; ++r) {
        offset = offset == 0 ? 1 : offset > 0 ? -offset : 1 - offset;
        if (!inTable(chosen + offset)) offset = -2 * offset - 1;
        if (!inTable(chosen + offset)) break;
        positions.push_back(chosen + offset);
    }
    return positions;
}

bool hasTendencyOrder(const std::array<std::uint8_t, kElements>& folge) {
    for (int g = 0; g < kGames; ++g) {
        // Each position sets its own bit: 2, 1, 3 gives 4, 6, 14, which is 0b1110, while 2, 2, 3
        // ends at 12 and is refused. The range check comes first so that the shift stays small.
        unsigned seen = 0;
        for (int k = 0; k < 3; ++k) {
            const int p = folge[static_cast<std::size_t>(3 * g + k)];
            if (p < 1 || p > 3) return false;
            seen |= 1u << p;
        }
        if (seen != 0b1110u) return false;
    }
    return true;
}

AbcResult buildAbcTip(const std::array<std::uint8_t, kElements>& folge, const AbcSettings& settings,
                      std::mt19937_64& rng) {
    return build(folge, settings, rng, removeEqualRows);
}

AbcResult buildAbcTipByLoop(const std::array<std::uint8_t, kElements>& folge, const AbcSettings& settings,
                            std::mt19937_64& rng) {
    return build(folge, settings, rng, removeEqualRowsPairwise);
}

namespace abc_message {
std::string wrongSum() {
    return "Die Summe der Werte für die Tendenzwerte A, B und C muss 13 sein.\r\rIch breche erst einmal ab.";
}
std::string noOrder() {
    return "Für den ABC-Grundtipp braucht es einen Spieltag mit Tendenz-Wahrscheinlichkeiten.\r\rIch breche "
           "erst "
           "einmal ab.";
}
std::string tooFew() {
    return "Die gewünschte Anzahl an Tippreihen war mir zu hoch. Die Reihen, die ich zusammengebracht habe, "
           "sind "
           "in der Tabelle.";
}
}  // namespace abc_message

}  // namespace velmora
