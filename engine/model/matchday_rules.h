#pragma once
// The rules that tie a matchday record to the fields of the matchday editor: kick-offs from
// weekday and time, goal texts, substitute results, the final-result flags and the payouts.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/model/dates.h"
#include "engine/model/records.h"

namespace velmora {

// Time of day of a text such as "15:30", "9:05" or "15:30:00"; none when unreadable.
std::optional<TDate> parseTimeOfDay(std::string_view text);
inline bool isTimeText(std::string_view text) {
    return parseTimeOfDay(text).has_value();
}

// Days from the matchday's Saturday: "Sa" 0, "So" 1, "Mo" 2, "Di" 3, "Mi" 4, "Do" 5, "Fr" 6 (the
// following Friday) or −1 (the Friday before); any other text counts as Saturday.
int weekdayOffset(std::string_view weekday, bool fridayBefore);

// Kick-off of a game: 0 with a substitute result, else the Saturday + weekday offset + time.
TDate kickOff(TDate datum, std::string_view weekday, TDate timeOfDay, bool fridayBefore, bool substitute);

// Weekday abbreviation and "hh:mm" of a kick-off; a negative kick-off (none) gives an empty
// weekday and "Los".
struct KickOffText {
    std::string weekday;
    std::string time;
    friend bool operator==(const KickOffText&, const KickOffText&) = default;
};
KickOffText kickOffText(TDate anstoss);

// The latest Saturday on or before the day of `date`.
TDate lastSaturday(TDate date);

// A result is final 100 minutes after the kick-off.
inline constexpr double kFinalAfterDays = 100.0 / (24 * 60);
// A result cannot be final while the kick-off is more than 1.5 hours away.
inline constexpr double kNotFinalBeforeDays = 1.5 / 24;

// After reading: `Fix` set for every game whose kick-off lies more than 100 minutes in the past.
void setFixAfterKickOff(TSpieltag& record, TDate now);
// Before writing: `Fix` cleared for every game whose kick-off lies more than 1.5 hours ahead.
void clearFixBeforeKickOff(TSpieltag& record, TDate now);

// Result character of a game from its goal fields: home more → '1', equal '0', fewer '2'; a field
// that does not begin with a digit (such as "E") counts as 0 goals.
char resultOfGoals(std::string_view homeGoals, std::string_view awayGoals);

// The payouts of prize ranks 1..4 from the payout cells: when the rank-4 cell is filled, each cell
// read tolerantly (an unreadable cell gives −1), otherwise all 0.
std::array<double, 4> payoutsFromCells(const std::array<std::string, 4>& cells);
// Payouts and stake are shown once the matchday's Saturday is at least one day past.
bool payoutsShown(TDate datum, TDate now);
// The payout cell of a prize rank that nobody won.
inline constexpr const char* kUnoccupiedPayoutText = "unbesetzt";
// The payout cells of a record: shown when the rank-4 payout is positive, each "%.2n" or
// "unbesetzt"; none otherwise.
std::optional<std::array<std::string, 4>> payoutTexts(const TSpieltag& record);
// Stake field "%.2n " and row count "%.0n " (two rows per euro); none without stake.
struct StakeTexts {
    std::string stake;
    std::string rows;
};
std::optional<StakeTexts> stakeTexts(double einsatz);

// The fields of the matchday editor as texts.
struct MatchdayGameFields {
    std::string team1, team2;
    int league = -1;
    std::string weekday = "Sa";
    std::string time = "15:30";
    std::array<std::string, 3> percent{};
    std::array<std::string, 3> grade{};
    std::array<std::string, 3> rank{};
    std::string goals1 = "0", goals2 = "0";
    bool substitute = false;
    std::string result = "0";
};

struct MatchdayFields {
    TDate datum = 0;
    bool fridayBefore = false;  // the "Freitag" box is visible and ticked
    std::array<MatchdayGameFields, kGames> games{};
    std::array<std::string, 4> payouts{};  // ranks 1..4
    std::string stake;
    std::string quoteFactor;
    std::string signChanges;
    std::array<std::string, 4> gradeCounts{};  // A..D
    std::array<std::string, 3> signCounts{};   // `1`, `0`, `2`
};

// The record to save: `previous` (the record last read or computed) keeps `Folge`, `RangSpiel` and
// `Fix`; every other field comes from the editor's fields; then `Fix` is cleared before the
// kick-off. On a field that cannot be read the German message says which, and nothing is built.
struct [[nodiscard]] MatchdayBuildResult {
    std::optional<TSpieltag> record;
    std::string error;
};
MatchdayBuildResult buildMatchdayRecord(const MatchdayFields& fields, const TSpieltag& previous, TDate now);

}  // namespace velmora
