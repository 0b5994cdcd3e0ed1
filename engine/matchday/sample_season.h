#pragma once
// The sample season: matchday files, results, lists, tips and a filter made from a season of
// public results with bookmaker odds (the football-data column layout), so that a new
// installation can try every window on real games.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/file_io.h"
#include "engine/model/records.h"

namespace velmora {

// One game of a source file.
struct SourceGame {
    int line = 0;  // line number in its file, 1 the header
    bool firstDivision = true;
    TDate kickOff = 0;       // German time
    std::string home, away;  // the source's short names
    int homeGoals = 0, awayGoals = 0;
    char result = '0';                    // '1', '0', '2'
    std::array<double, 3> averageOdds{};  // market average: home win, draw, away win
};

// Reads a source file (header line first). A line it cannot read refuses the whole file with its
// line number.
struct [[nodiscard]] SourceReadResult {
    std::vector<SourceGame> games;
    std::string error;
};
SourceReadResult readSourceGames(std::string_view text, std::string_view fileName);

// The program's full German name of a source team; empty when the table does not know it.
std::string germanTeamName(std::string_view sourceName);

// Stake of every sample matchday, in euros: an estimate, the same for every matchday.
inline constexpr double kSampleStakeEuros = 750000.0;

// Every weekend (Friday to Monday) with a full first-division round of 9 games and at least 4
// second-division games: the 9 first-division games, then the 4 earliest second-division games,
// each group in kick-off order, with tendencies, grades, ranks, results, evaluation and estimated
// stake and payouts. A team the name table does not know gives an error.
struct [[nodiscard]] SampleMatchdays {
    std::vector<TSpieltag> matchdays;
    std::string error;
};
SampleMatchdays sampleMatchdays(const std::vector<SourceGame>& firstDivision,
                                const std::vector<SourceGame>& secondDivision);

// Writes the whole sample set below `out`, laid out like the data folder (Spieltage,
// Spieltage/Ergebnisse, Einstellungen, Spielscheine, Filter), from the source files D1.csv and
// D2.csv in `source`.
IoResult buildSamples(const std::filesystem::path& source, const std::filesystem::path& out);

}  // namespace velmora
