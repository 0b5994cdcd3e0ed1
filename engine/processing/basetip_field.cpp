/*
 * Builds a base-tip field from text, a record file or a tip structure, and applies a system matrix
 * to it to get rows. Those three builders end in recogniseBaseTip, which tidies the alternatives
 * and sets the kinds that applyBaseTipSystem sorts the games by. A field whose tips were changed
 * by hand therefore has to be recognised again before it is applied. The field holds positions
 * 1..4 and the rows hold outcome digits 0..2, with digitOf as the crossing between them.
 */
#include "engine/processing/basetip_field.h"

#include <algorithm>
#include <set>

#include "engine/construction/systems_expand.h"
#include "engine/format/structure_file.h"

namespace velmora {

namespace {

// Outcome digit of a position: 1 → 1, 2 → 0, 3 → 2.
std::uint8_t digitOf(std::uint8_t position) {
    // Everything other than 1 and 2 becomes digit 2, kNoOutcome included, so callers must pass a
    // position that is set.
    return position == 1 ? 1 : position == 2 ? 0 : 2;
}

}  // namespace

BaseTipField resetBaseTipField() {
    BaseTipField f;
    for (auto& t : f.tips) t = {1, 2, 3};
    f.kind.fill(3);
    return f;
}

// Changes the field in place and returns how many games are of each kind. Tips 1, 1, 3 become 1,
// 3, none: the repeated first alternative is cleared, the second moves up, and the game counts as
// a two-way.
BaseTipCounts recogniseBaseTip(BaseTipField& field) {
    BaseTipCounts c;
    for (int g = 0; g < kGames; ++g) {
        auto& t = field.tips[static_cast<std::size_t>(g)];
        if (t[2] == t[1] || t[2] == t[0]) t[2] = kNoOutcome;
        if (t[1] == t[0]) t[1] = kNoOutcome;
        // A set alternative must sit at index 1, because value 2 in a two-way column of the matrix
        // looks there.
        if (t[1] == kNoOutcome && t[2] != kNoOutcome) std::swap(t[1], t[2]);
        const int unset = (t[1] == kNoOutcome) + (t[2] == kNoOutcome);
        // The kind is the number of outcomes left: 3 with nothing unset, 1 when both alternatives
        // are.
        field.kind[static_cast<std::size_t>(g)] = static_cast<std::uint8_t>(3 - unset);
        (unset == 2 ? c.bz : unset == 1 ? c.zw : c.dw)++;
    }
    return c;
}

std::string gameKindText(std::uint8_t grund, std::uint8_t first, std::uint8_t second) {
    // The set ignores repeats and values outside 1..3, so the kind comes out right for selectors
    // that have not been recognised yet; nothing set at all also reads "Bank".
    std::set<std::uint8_t> set;
    for (const std::uint8_t p : {grund, first, second})
        if (p >= 1 && p <= 3) set.insert(p);
    return set.size() <= 1 ? "Bank" : set.size() == 2 ? "ZW" : "DW";
}

std::string positionText(std::uint8_t position) {
    switch (position) {
        case 1:
            return "1";
        case 2:
            return "0";
        case 3:
            return "2";
        default:
            return "";
    }
}

std::optional<BaseTipField> baseTipFieldFromText(std::string_view text) {
    BaseTipField f;
    std::size_t pos = 0;
    for (int g = 0; g < kGames; ++g) {
        std::size_t end = text.find(',', pos);
        if (end == std::string_view::npos) end = text.size();
        // Refuses both too few and too many groups: each group but the last must end at a comma,
        // and the last at the end of the text.
        if ((g < kGames - 1) == (end == text.size())) return std::nullopt;
        const std::string_view group = text.substr(pos, end - pos);
        if (group.empty() || group.size() > 3) return std::nullopt;
        auto& t = f.tips[static_cast<std::size_t>(g)];
        t = {kNoOutcome, kNoOutcome, kNoOutcome};
        for (std::size_t k = 0; k < group.size(); ++k) {
            const char ch = group[k];
            if (ch != '1' && ch != '0' && ch != '2') return std::nullopt;
            // Characters map to positions, not digits: "102" gives 1, 2, 3 and "10" gives 1, 2,
            // none. A repeat such as "11" is accepted here and becomes a banker when recognised.
            t[k] = ch == '1' ? 1 : ch == '0' ? 2 : 3;
        }
        pos = end + 1;
    }
    recogniseBaseTip(f);
    return f;
}

Bytes encodeBaseTipFile(const BaseTipField& field) {
    // Game g takes bytes 3g to 3g + 2 and its kind byte 39 + g, so the last game fills 36 to 38
    // and 51.
    Bytes b(kBaseTipFileSize, 0);
    for (int g = 0; g < kGames; ++g) {
        for (int k = 0; k < 3; ++k)
            b[static_cast<std::size_t>(3 * g + k)] =
                field.tips[static_cast<std::size_t>(g)][static_cast<std::size_t>(k)];
        b[static_cast<std::size_t>(39 + g)] = field.kind[static_cast<std::size_t>(g)];
    }
    return b;
}

IoResult readBaseTipFile(const std::filesystem::path& path, BaseTipField& field) {
    Bytes bytes;
    if (IoResult r = readRecordFile(path, kBaseTipFileSize, "einen Grundtipp", bytes); !r) return r;
    // Filled apart from the caller's field, which is assigned only after every position has
    // passed.
    BaseTipField f;
    for (int g = 0; g < kGames; ++g) {
        for (int k = 0; k < 3; ++k) {
            const std::uint8_t p = bytes[static_cast<std::size_t>(3 * g + k)];
            // An alternative may be none, but the Grundtipp may not.
            if (p < 1 || p > 4 || (k == 0 && p == kNoOutcome))
                return IoResult::failure("Die Datei " + displayName(path) +
                                         " enthält keinen gültigen Grundtipp (Spiel " +
                                         std::to_string(g + 1) + ").");
            f.tips[static_cast<std::size_t>(g)][static_cast<std::size_t>(k)] = p;
        }
        // This byte is not checked, as recogniseBaseTip below replaces it with the kind that
        // follows from the tips.
        f.kind[static_cast<std::size_t>(g)] = bytes[static_cast<std::size_t>(39 + g)];
    }
    recogniseBaseTip(f);
    field = f;
    return {};
}

IoResult writeBaseTipFile(const std::filesystem::path& path, const BaseTipField& field) {
    return saveFile(path, encodeBaseTipFile(field));
}

BaseTipField baseTipFromStructure(const TTendenz& structure) {
    BaseTipField f;
    for (int g = 0; g < kGames; ++g) {
        // A cell that cannot be read counts as 0 and so cannot become an alternative.
        std::array<double, 3> pct{};
        for (int k = 0; k < 3; ++k)
            pct[static_cast<std::size_t>(k)] =
                readPercentCell(structure.pz[static_cast<std::size_t>(3 * g + k)]).value_or(0.0);
        // The stable sort already puts `1` first on an exact tie; the addition also lets it pass
        // an outcome that leads by less than 0.01.
        if (pct[0] > 0) pct[0] += 0.01;
        std::array<std::uint8_t, 3> order{1, 2, 3};
        std::stable_sort(order.begin(), order.end(),
                         [&](std::uint8_t a, std::uint8_t b) { return pct[a - 1u] > pct[b - 1u]; });
        // Percentages 20, 50, 30 give tips 2, 3, 1, and 20, 0, 80 give 3, 1, none. The Grundtipp
        // is set even when all three are 0; it is then `1`, and the game is a banker.
        auto& t = f.tips[static_cast<std::size_t>(g)];
        t[0] = order[0];
        t[1] = pct[order[1] - 1u] > 0 ? order[1] : kNoOutcome;
        t[2] = pct[order[2] - 1u] > 0 ? order[2] : kNoOutcome;
    }
    recogniseBaseTip(f);
    return f;
}

std::optional<std::vector<TAnalyseArray>> applyBaseTipSystem(const BaseTipField& field,
                                                             const BaseTipMatrix& matrix,
                                                             std::mt19937_64* shuffle) {
    std::vector<int> bankers, twoWays, threeWays;
    for (int g = 0; g < kGames; ++g) {
        const int kind = field.kind[static_cast<std::size_t>(g)];
        (kind == 1 ? bankers : kind == 2 ? twoWays : threeWays).push_back(g);
    }
    // The column lookups below depend on this: each two-way and three-way game needs exactly one
    // matrix column.
    if (static_cast<int>(twoWays.size()) != matrix.twoWays ||
        static_cast<int>(threeWays.size()) != matrix.threeWays)
        return std::nullopt;
    // Only the assignment of games to columns changes, within each kind, so a two-way game never
    // gets a three-way column. A null `shuffle` keeps the games in ascending order.
    if (shuffle) {
        fisherYatesShuffle(std::span<int>(twoWays), *shuffle);
        fisherYatesShuffle(std::span<int>(threeWays), *shuffle);
    }
    std::vector<TAnalyseArray> rows(static_cast<std::size_t>(matrix.rows()));
    for (int r = 0; r < matrix.rows(); ++r) {
        TAnalyseArray& row = rows[static_cast<std::size_t>(r)];
        for (const int g : bankers)
            row[static_cast<std::size_t>(g)] = digitOf(field.tips[static_cast<std::size_t>(g)][0]);
        // Two-way columns come first and three-way columns follow from twoWays.size(). Matrix
        // values start at 1, hence the subtraction: for tips 3, 1, none a value 2 picks position 1
        // and writes digit 1, a value 1 picks position 3 and writes digit 2.
        const auto m = matrix.row(r);
        for (std::size_t k = 0; k < twoWays.size(); ++k)
            row[static_cast<std::size_t>(twoWays[k])] =
                digitOf(field.tips[static_cast<std::size_t>(twoWays[k])][m[k] - 1u]);
        for (std::size_t k = 0; k < threeWays.size(); ++k)
            row[static_cast<std::size_t>(threeWays[k])] =
                digitOf(field.tips[static_cast<std::size_t>(threeWays[k])][m[twoWays.size() + k] - 1u]);
    }
    return rows;
}

}  // namespace velmora
