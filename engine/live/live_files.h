#pragma once
// What the live view writes: the matchday record with the results of the day, the results file,
// and the query state file of the locked games.

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/io/file_io.h"
#include "engine/live/live_evaluation.h"
#include "engine/model/records.h"

namespace velmora {

struct LiveResults {
    std::array<std::string, 26> goalTexts{};  // the goal fields: numbers, "E"/"A" (−1), "", "-", "---" (0)
    std::string resultRow;                    // 13 characters `1`, `0`, `2` of the result fields
    std::optional<double> stake;              // held by the live view; none: the record's stays
    std::optional<std::array<double, 4>> odds;  // likewise
};

// The record to save: goals, results, stake and odds, the result row's quote factor as the view
// shows it (−1 without tendencies), its sign changes, the counts of `1`, `0`, `2` and the results
// per tendency class. A goal field that is no number gives the German message and no record.
struct [[nodiscard]] LiveRecordResult {
    std::optional<TSpieltag> record;
    std::string error;
};
LiveRecordResult liveMatchdayRecord(const TSpieltag& loaded, const LiveResults& results);

// The results record of a matchday: its date, goals and results.
TErgebnisRecord liveResultsRecord(const TSpieltag& day);
// Writes it as `ergebnisse`/dd.mm.yyyy.erg, creating the folder when needed.
IoResult writeLiveResultsFile(const std::filesystem::path& ergebnisse, const TSpieltag& day);

// The query state file: `temp`/dd.mm.yyyy.ini, section "Abgefragt", key the game number, value
// whether the game is locked.
std::filesystem::path queryStateFile(const std::filesystem::path& temp, TDate datum);
IoResult writeGameLocked(const std::filesystem::path& file, int game, bool locked);
// Every game in "Alle Spiele": false for all 13.
IoResult writeAllGamesOpen(const std::filesystem::path& file);
LockedGames readLockedGames(const std::filesystem::path& file);

}  // namespace velmora
