/*
 * Turns the live view's field texts into a matchday record and keeps two files per matchday: the
 * results file and the settings file of locked games. Building the record touches no file; a
 * caller can pass it on to writeLiveResultsFile, which reduces it to date, goals and outcome
 * digits. Both file names derive from the matchday's date. The locked flags are written and read
 * under the same keys, game numbers 1 to 13, so both sides must change together.
 */
#include "engine/live/live_files.h"

#include <system_error>

#include "engine/format/results_file.h"
#include "engine/format/settings.h"
#include "engine/matchday/evaluation.h"
#include "engine/matchday/tendencies.h"
#include "engine/model/numbers.h"
#include "engine/model/quote_factor.h"

namespace velmora {

LiveRecordResult liveMatchdayRecord(const TSpieltag& loaded, const LiveResults& results) {
    LiveRecordResult out;
    const auto row = textToAnalyse(results.resultRow);
    if (!row) {
        out.error = kNot13GamesMessage;
        return out;
    }
    // Works on a copy, so fields the live view does not supply keep their loaded values and a
    // rejected goal text leaves the caller's record as it was.
    TSpieltag day = loaded;
    for (std::size_t i = 0; i < results.goalTexts.size(); ++i) {
        const auto goals = readGoals(results.goalTexts[i]);
        if (!goals) {
            // Two goal fields belong to each game, home then away: index 5 gives 5 / 2 + 1 = game
            // 3.
            out.error = "Das Torfeld \"" + results.goalTexts[i] + "\" von Spiel " +
                        std::to_string(i / 2 + 1) + " ist keine Zahl.";
            return out;
        }
        day.Tor[i] = *goals;
    }
    std::array<std::uint8_t, 4> classCounts{};
    std::array<std::uint8_t, 3> signCounts{};
    for (int g = 1; g <= kGames; ++g) {
        const int digit = (*row)[static_cast<std::size_t>(g - 1)];
        day.Erg[static_cast<std::size_t>(g - 1)] = static_cast<std::uint8_t>(digit);
        const int position = positionOfDigit(digit);
        ++signCounts[static_cast<std::size_t>(position - 1)];
        // The grade is looked up at the position of the actual outcome. Grades outside 1 to 4 are
        // not counted, so the class counts can add up to less than 13.
        const int grade = day.Grad[static_cast<std::size_t>(idx3(g, position))];
        if (grade >= 1 && grade <= 4) ++classCounts[static_cast<std::size_t>(grade - 1)];
    }
    if (results.stake) day.Einsatz = *results.stake;
    if (results.odds) day.Quote = *results.odds;
    // As the label shows it: two decimals above 0.1, else four.
    if (hasTendencies(day.Proz)) {
        const double qf = quoteFactor(day.Proz, analyseToErg(*row));
        // The unrounded factor picks the precision: 0.4567 is stored as 0.46, 0.05678 as 0.0568.
        day.QFaktor = roundHalfEven(qf, qf > 0.1 ? 2 : 4);
    } else {
        day.QFaktor = -1;
    }
    day.Wechsel = static_cast<std::uint8_t>(signChangesOfText(results.resultRow));
    day.ZeichenAnz = signCounts;
    day.GradAnz = classCounts;
    out.record = day;
    return out;
}

TErgebnisRecord liveResultsRecord(const TSpieltag& day) {
    TErgebnisRecord r;
    r.Datum = day.Datum;
    r.Tor = day.Tor;
    // A stored digit above 2 is written as `0`, so the row text holds no other characters than
    // `0`, `1` and `2`.
    for (const std::uint8_t digit : day.Erg) r.Reihe += static_cast<char>('0' + (digit <= 2 ? digit : 0));
    return r;
}

IoResult writeLiveResultsFile(const std::filesystem::path& ergebnisse, const TSpieltag& day) {
    std::error_code ec;
    std::filesystem::create_directories(ergebnisse, ec);
    return writeResultsFile(ergebnisse / resultsFileName(day.Datum), liveResultsRecord(day));
}

std::filesystem::path queryStateFile(const std::filesystem::path& temp, TDate datum) {
    return temp / (formatDate(datum) + ".ini");
}

IoResult writeGameLocked(const std::filesystem::path& file, int game, bool locked) {
    return Settings(file).write(kQueryStateKeys.member(std::to_string(game), false), locked);
}

// Stops at the first failed write; the games before it are already stored as open.
IoResult writeAllGamesOpen(const std::filesystem::path& file) {
    for (int g = 1; g <= kGames; ++g)
        if (IoResult r = writeGameLocked(file, g, false); !r) return r;
    return {};
}

// Each key is read with false as its default, the value that stands for an open game.
LockedGames readLockedGames(const std::filesystem::path& file) {
    LockedGames locked{};
    const Settings settings(file);
    for (int g = 1; g <= kGames; ++g)
        locked[static_cast<std::size_t>(g - 1)] =
            settings.read(kQueryStateKeys.member(std::to_string(g), false));
    return locked;
}

}  // namespace velmora
