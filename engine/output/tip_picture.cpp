/*
 * Condenses the records of a tip file into counts per game and derives the texts and colours that
 * present them. tipPicture does the counting and classifies each game by how many different
 * outcomes occur; countCellColour then needs that kind together with the single count. The
 * remaining functions format dates or info texts and depend only on their arguments.
 */
#include "engine/output/tip_picture.h"

#include "engine/model/dates.h"
#include "engine/model/matchday_rules.h"

namespace velmora {

TipPicture tipPicture(const std::vector<TScheinOffen>& records) {
    TipPicture picture;
    picture.rows = static_cast<int>(records.size());
    for (const TScheinOffen& record : records)
        for (int g = 1; g <= kGames; ++g)
            for (int p = 1; p <= 3; ++p)
                if (record.ja[static_cast<std::size_t>(elementOf(g, p) - 1)] != 0) {
                    ++picture.counts[static_cast<std::size_t>(g - 1)][static_cast<std::size_t>(p - 1)];
                    // Without this a record with two ticks in one game would count twice, and the
                    // game's counts could add up to more than the rows.
                    break;
                }
    for (int g = 0; g < kGames; ++g) {
        int used = 0;
        for (const int n : picture.counts[static_cast<std::size_t>(g)]) used += n > 0 ? 1 : 0;
        // The cast relies on each GameKind having the number of outcomes used as its value: counts
        // of 5, 0 and 2 use two outcomes and give TwoWay.
        const auto kind = static_cast<GameKind>(used);
        picture.kinds[static_cast<std::size_t>(g)] = kind;
        picture.bankers += kind == GameKind::Banker ? 1 : 0;
        picture.twoWay += kind == GameKind::TwoWay ? 1 : 0;
        picture.threeWay += kind == GameKind::ThreeWay ? 1 : 0;
    }
    return picture;
}

std::string countCellText(int count) {
    return count == 0 ? std::string() : std::to_string(count);
}

Colour countCellColour(GameKind kind, int count) {
    // An outcome nobody bet on gets the missing colour whatever the kind of its game.
    if (count == 0) return kCountMissing;
    switch (kind) {
        case GameKind::Banker:
            return kCountBanker;
        case GameKind::TwoWay:
            return kCountTwoWay;
        case GameKind::ThreeWay:
            return kCountThreeWay;
        case GameKind::None:
            break;
    }
    return kCountMissing;
}

namespace {
std::string withCount(const char* head, int n, bool zeroShown) {
    return std::string(head) + (n == 0 && !zeroShown ? std::string() : std::to_string(n));
}
}  // namespace

std::string tipRowsText(int rows) {
    return withCount("Tippreihen: ", rows, false);
}
std::string bankersText(int bankers) {
    return withCount("Bänke: ", bankers, true);
}
std::string twoWayText(int games) {
    return withCount("ZW: ", games, false);
}
std::string threeWayText(int games) {
    return withCount("DW: ", games, false);
}

std::string matchdaySpanText(TDate date) {
    const CivilDate d = decodeDate(date), e = decodeDate(date + 1);
    std::string span = "Spieltag: " + std::to_string(d.day) + ".";
    // The year of the first day is never shown, even across New Year: "31.12./1.1.2016".
    if (d.month != e.month || d.year != e.year) span += std::to_string(d.month) + ".";
    return span + "/" + std::to_string(e.day) + "." + std::to_string(e.month) + "." + std::to_string(e.year);
}

std::string kickOffCellText(TDate kickOff) {
    const KickOffText t = kickOffText(kickOff);
    // Avoids a leading blank when there is no weekday.
    return t.weekday.empty() ? t.time : t.weekday + " " + t.time;
}

const std::array<GameMix, 105>& mixTable() {
    static const std::array<GameMix, 105> table = [] {
        std::array<GameMix, 105> t{};
        std::size_t i = 0;
        // The loops yield 14 + 13 + … + 1 = 105 mixes and so fill the array exactly. Entry 0 is
        // 0/0/13 and entry 14 is 1/0/12; another kGames would need another size.
        for (int a = 0; a <= kGames; ++a)
            for (int b = 0; b <= kGames - a; ++b) t[i++] = {a, b, kGames - a - b};
        return t;
    }();
    return table;
}

}  // namespace velmora
