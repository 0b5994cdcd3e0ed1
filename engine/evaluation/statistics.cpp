/*
 * Turns matchday files into frequency tables in three steps. collectMatchdays reads and filters
 * the files and has weeklyGrid thin them to one per step; selectMatchdays returns indices into
 * that grid; evaluateStatistics counts over those indices, so it must be given the same vector.
 * Missing counts are turned into −1 by statisticsOf, and the evaluation tallies such matchdays
 * separately instead of counting them as zero.
 */
#include "engine/evaluation/statistics.h"

#include <cmath>
#include <unordered_map>

#include "engine/format/matchday_file.h"
#include "engine/io/matchday_finder.h"
#include "engine/model/coding.h"
#include "engine/model/strings.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {
// 255 in the record means no data. The wider signed type makes room for −1 beside the stored
// values up to 254.
std::int16_t countOrNone(std::uint8_t stored) {
    return stored == 255 ? std::int16_t{-1} : static_cast<std::int16_t>(stored);
}

// The length test keeps the substr start from wrapping below zero and also rejects a file called
// just ".sptag".
bool isMatchdayName(const fs::path& file) {
    const std::string name = file.filename().string();
    return name.size() > 6 && equalsNoCase(std::string_view(name).substr(name.size() - 6), ".sptag");
}

// Drops the time of day, so 45000.75 and 45000.25 fall on the same day.
long long dayOf(TDate date) {
    return static_cast<long long>(std::floor(date));
}

constexpr int kSaturday = 6;
}  // namespace

TSpStat statisticsOf(const TSpieltag& m, fs::path file) {
    TSpStat s;
    s.fn = std::move(file);
    s.datum = m.Datum;
    // The names cross over here: the record's Grad becomes Rang, and its Rang becomes Rang39.
    s.Rang = m.Grad;
    s.Rang39 = m.Rang;
    s.toto = m.Erg;
    s.Quoten = m.Quote;
    for (std::size_t i = 0; i < 4; ++i) s.tendAnzahl[i] = countOrNone(m.GradAnz[i]);
    for (std::size_t i = 0; i < 3; ++i) s.tzAnzahl[i] = countOrNone(m.ZeichenAnz[i]);
    s.tzWechsel = countOrNone(m.Wechsel);
    s.QFaktor = m.QFaktor;
    return s;
}

// Takes the vector by value because its entries are moved into the grid. Each step looks up a
// different day, so no entry is moved twice.
std::vector<TSpStat> weeklyGrid(std::vector<TSpStat> kept) {
    if (kept.empty()) return {};
    long long first = dayOf(kept.front().datum), last = first;
    std::optional<long long> firstSaturday;
    // The first file of each day, in finder order.
    std::unordered_map<long long, std::size_t> firstOfDay;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const long long day = dayOf(kept[i].datum);
        first = std::min(first, day);
        last = std::max(last, day);
        if (isoWeekday(kept[i].datum) == kSaturday && (!firstSaturday || day < *firstSaturday))
            firstSaturday = day;
        // try_emplace leaves an existing entry alone, which lets the first file of a day win.
        firstOfDay.try_emplace(day, i);
    }
    std::vector<TSpStat> grid;
    // With the first Saturday on day 100 and the last date on day 116 the steps are 100, 107 and
    // 114. A file of day 110 is dropped, as is one dated before that Saturday.
    for (long long day = firstSaturday.value_or(first); day <= last; day += 7)
        if (auto it = firstOfDay.find(day); it != firstOfDay.end())
            grid.push_back(std::move(kept[it->second]));
    return grid;
}

CollectedMatchdays collectMatchdays(const fs::path& folder, TDate now) {
    CollectedMatchdays c;
    std::vector<TSpStat> kept;
    for (const fs::path& file : findMatchdayFiles(folder)) {
        if (!isMatchdayName(file)) continue;
        ++c.files;
        TSpieltag m;
        // A failed read returns at once: `files` includes the failing file, while `kept` and
        // `matchdays` are still empty.
        if (c.result = readMatchdayFile(file, m); !c.result) return c;
        if (m.Datum > 0 && m.Datum + 1 < now) kept.push_back(statisticsOf(m, file));
    }
    // Must be read before the vector is moved away in the next step.
    c.kept = kept.size();
    c.matchdays = weeklyGrid(std::move(kept));
    return c;
}

std::vector<std::size_t> selectMatchdays(const std::vector<TSpStat>& matchdays,
                                         const StatisticsSelection& sel) {
    std::vector<std::size_t> out;
    std::size_t from = 0, to = matchdays.size();
    if (sel.byDate) {
        // The selection's end is inclusive and the loop's exclusive: from 2 to 4 takes the indices
        // 2, 3 and 4.
        if (sel.to < sel.from || sel.from >= matchdays.size()) return out;
        from = sel.from;
        to = std::min(sel.to + 1, matchdays.size());
    }
    for (std::size_t i = from; i < to; ++i) {
        const TSpStat& s = matchdays[i];
        bool take = true;
        if (sel.byQuoteFactor) {
            // Without this test an unknown factor of −1 would pass as "below" any value from 0 up.
            const bool known = s.QFaktor >= 0;
            switch (sel.choice) {
                case QuoteFactorChoice::Jackpot:
                    take = s.Quoten[0] == -1;
                    break;
                case QuoteFactorChoice::Below:
                    take = known && s.QFaktor < sel.value;
                    break;
                case QuoteFactorChoice::Above:
                    take = known && s.QFaktor > sel.value;
                    break;
            }
        }
        if (take) out.push_back(i);
    }
    return out;
}

StatisticsTables evaluateStatistics(const std::vector<TSpStat>& matchdays,
                                    const std::vector<std::size_t>& selected) {
    StatisticsTables t;
    // Cells that can occur start at 0, the others stay empty: among k = 3 ranks there can be 3
    // results but not 5. The counting below increments only cells that hold a value.
    for (std::size_t c = 0; c < 3; ++c) {
        for (int row = 0; row <= 13; ++row)
            for (int k = kUpperFirstK; k <= kUpperLastK; ++k)
                if (row <= k)
                    t.upper[c][static_cast<std::size_t>(row)][static_cast<std::size_t>(k - kUpperFirstK)] = 0;
        for (int row = 0; row <= 9; ++row)
            for (int k = kLowerFirstK; k <= kLowerLastK; ++k)
                if (row <= k)
                    t.lower[c][static_cast<std::size_t>(row)][static_cast<std::size_t>(k - kLowerFirstK)] = 0;
    }
    // Values outside the table are dropped silently, among them the −1 that zero sign changes give
    // in G2.
    auto count = [](auto& cells, int value) {
        if (value >= 0 && static_cast<std::size_t>(value) < cells.size())
            ++cells[static_cast<std::size_t>(value)];
    };
    for (const std::size_t index : selected) {
        const TSpStat& s = matchdays[index];
        if (s.tendAnzahl[0] < 0) {
            ++t.withoutDataG1;
        } else {
            for (std::size_t c = 0; c < 4; ++c) count(t.G1[c], s.tendAnzahl[c]);
        }
        if (s.tzAnzahl[0] < 0) {
            ++t.withoutDataG3;
        } else {
            for (std::size_t c = 0; c < 3; ++c) count(t.G3[c], s.tzAnzahl[c]);
        }
        // A matchday without this value is left out of the rank tables too, not just G2; its G1
        // and G3 counts above stand.
        if (s.tzWechsel < 0) {
            ++t.withoutDataG2;
            continue;
        }
        count(t.G2, s.tzWechsel - 1);
        // hits[r]: how many of the ranks 1..r lie on a cell that holds the result of its game.
        std::array<bool, 40> hit{};
        // Marks a rank when its cell is the outcome that came in. Result digits above 2 and ranks
        // outside 1..39 mark nothing.
        for (int e = 1; e <= kElements; ++e) {
            const int rank = s.Rang39[static_cast<std::size_t>(e - 1)];
            const int result = s.toto[static_cast<std::size_t>(gameOfElement(e) - 1)];
            if (rank >= 1 && rank <= kElements && result <= 2 &&
                positionOfElement(e) == positionOfDigit(result))
                hit[static_cast<std::size_t>(rank)] = true;
        }
        // Running totals, so the hits in a range of ranks are one subtraction: ranks 14 to 16 give
        // hits[16] − hits[13].
        std::array<int, 40> hits{};
        for (std::size_t r = 1; r < hits.size(); ++r) hits[r] = hits[r - 1] + (hit[r] ? 1 : 0);
        auto hitsIn = [&hits](int fromRank, int toRank) {
            return static_cast<std::size_t>(hits[static_cast<std::size_t>(toRank)] -
                                            hits[static_cast<std::size_t>(fromRank - 1)]);
        };
        for (std::size_t c = 0; c < 3; ++c) {
            // Class A covers the ranks 1 to 13, B 14 to 26 and C 27 to 39. The upper table takes
            // the first k ranks of the class, the lower one the last k: for k = 3 these are 14 to
            // 16 in class B above, and 11 to 13 in class A below.
            const int base = 13 * static_cast<int>(c);
            for (int k = kUpperFirstK; k <= kUpperLastK; ++k)
                if (auto& cell =
                        t.upper[c][hitsIn(base + 1, base + k)][static_cast<std::size_t>(k - kUpperFirstK)])
                    ++*cell;
            for (int k = kLowerFirstK; k <= kLowerLastK; ++k)
                if (auto& cell = t.lower[c][hitsIn(base + 14 - k, base + 13)]
                                        [static_cast<std::size_t>(k - kLowerFirstK)])
                    ++*cell;
        }
    }
    return t;
}

}  // namespace velmora
