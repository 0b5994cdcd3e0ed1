#pragma once
// Statistics of winning rows: the past matchday files below a folder, placed on a weekly grid, a
// selection of them by date range and quote factor, and the nine frequency tables of how their
// result rows were built (grades, outcomes, sign changes, results among the best and worst ranks).

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/file_io.h"
#include "engine/model/dates.h"
#include "engine/model/records.h"

namespace velmora {

// One usable matchday file.
struct TSpStat {
    std::filesystem::path fn;
    TDate datum = 0;
    std::array<std::uint8_t, 39> Rang{};       // grade 1..4 (A..D) of each cell, 0 none
    std::array<std::uint8_t, 39> Rang39{};     // rank 1..39 of each cell, 0 none
    std::array<std::uint8_t, 13> toto{};       // result digits 1, 0, 2
    std::array<double, 4> Quoten{};            // payouts of classes I..IV; −1 for class I: jackpot
    std::array<std::int16_t, 4> tendAnzahl{};  // results per grade A..D; −1: no data
    std::array<std::int16_t, 3> tzAnzahl{};    // results `1`, `0`, `2`; −1: no data
    std::int16_t tzWechsel = -1;               // sign changes; −1: no data
    double QFaktor = -1;                       // quote factor of the result row; −1 unknown
};

TSpStat statisticsOf(const TSpieltag& matchday, std::filesystem::path file);

struct [[nodiscard]] CollectedMatchdays {
    std::size_t files = 0;           // matchday files found (".sptag", one record)
    std::size_t kept = 0;            // of them dated and more than a day before now
    std::vector<TSpStat> matchdays;  // on the weekly grid, in date order
    IoResult result;                 // a file that could not be read stops the collecting
};

// Every "*.sptag" (any case) of exactly one matchday record below `folder`, at any depth. A file
// is kept when its date is set and lies more than one day before `now`. The kept ones are placed
// on a grid of 7-day steps from the earliest kept Saturday (from the earliest date when none is a
// Saturday) to the latest date; on each step the first kept file of that day in finder order.
CollectedMatchdays collectMatchdays(const std::filesystem::path& folder, TDate now);

// The grid alone, for matchdays already read (`kept` in finder order).
std::vector<TSpStat> weeklyGrid(std::vector<TSpStat> kept);

enum class QuoteFactorChoice { Jackpot = 0, Below = 1, Above = 2 };

struct StatisticsSelection {
    bool byDate = true;  // "cbZeit": from index `from` to index `to` of the grid
    std::size_t from = 0, to = 0;
    bool byQuoteFactor = false;  // "cbQF"
    QuoteFactorChoice choice = QuoteFactorChoice::Jackpot;
    int value = 5;  // "spinQF", 0..300
};

// A jackpot matchday: its class I payout is −1. "<" and ">" leave a matchday without quote
// factor out. Indices into `matchdays`, in grid order; a date range with `to` before `from`
// selects nothing.
std::vector<std::size_t> selectMatchdays(const std::vector<TSpStat>& matchdays,
                                         const StatisticsSelection& selection);

// A cell of a rank table: empty where the count exceeds the number of ranks.
using RankCell = std::optional<int>;

struct StatisticsTables {
    std::array<std::array<int, 14>, 4> G1{};  // grade A..D × results 0..13
    std::array<int, 12> G2{};                 // sign changes 1..12
    std::array<std::array<int, 14>, 3> G3{};  // outcome `1`, `0`, `2` × results 0..13
    int withoutDataG1 = 0, withoutDataG2 = 0, withoutDataG3 = 0;
    // Per class A, B, C: upper tables results 0..13 × k = 3..13, lower tables results 0..9 × k = 3..9.
    std::array<std::array<std::array<RankCell, 11>, 14>, 3> upper{};
    std::array<std::array<std::array<RankCell, 7>, 10>, 3> lower{};
};
inline constexpr int kUpperFirstK = 3, kUpperLastK = 13, kLowerFirstK = 3, kLowerLastK = 9;

StatisticsTables evaluateStatistics(const std::vector<TSpStat>& matchdays,
                                    const std::vector<std::size_t>& selected);

inline constexpr const char* kStatisticsCriteriaMessage = "Bitte korrigieren Sie die Auswertungskriterien.";

}  // namespace velmora
