#pragma once
// The program-wide state, created once at start and passed by reference to every window.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/format/settings.h"
#include "engine/io/data_folder.h"
#include "engine/model/records.h"
#include "engine/model/row.h"

namespace velmora {

inline constexpr int kPoolSlots = 32;
inline constexpr int kRowBuffers = 10;

struct AppState {
    std::filesystem::path progPfad;  // folder of the program file
    DataPaths paths;                 // the data folder and its subfolders (downloads go through temp)
    bool debugModus = false;

    TSpieltag aktSpieltag{};
    std::string spTagDatei;  // matchday file last saved in this run, without folder
    TErgebnisRecord ergebnis{};

    std::vector<TLigen> ligen;
    std::vector<TTeamBez> teamBez;
    std::vector<std::string> teamPairs;  // meine, seine for each pair
    bool teamBezDa = false;

    // The table of all rows acts as slot 0; slots 1..32 are the stages of the filter chain.
    TPufM allRows;
    std::array<TPufM, kPoolSlots> poolSlots;
    int currentSlot = 0;

    // Per grade A..D the elements whose outcome has that grade, and their counts.
    std::array<TErg, 4> classMasks{};
    std::array<int, 4> classCounts{};

    std::array<TPufM, kRowBuffers> puffer;
    std::vector<TAnalyseArray> reihen;  // rows one window hands to another
    std::vector<TScheinOffen> scheine;  // tip-file records last read or being written
    std::vector<TImpSys> impSys;

    Settings settings() const { return Settings(paths.settingsFile()); }

    // Slot 0 is the table of all rows; 1..32 the pool slots.
    TPufM& slot(int n) { return n == 0 ? allRows : poolSlots.at(static_cast<std::size_t>(n - 1)); }
    const TPufM& slot(int n) const {
        return n == 0 ? allRows : poolSlots.at(static_cast<std::size_t>(n - 1));
    }

    void buildAllRows();
};

// Start of the program: data folders, temporary file name and debug mode. The data folder is
// created when missing.
IoResult initialiseAppState(AppState& state, const std::filesystem::path& dataFolder,
                            const std::filesystem::path& programFolder);

// Reads the league list and the team-name list. `leagueListMissing` tells the caller to show
// kMissingLeagueListMessage; a read error comes back as the result (records before it stay).
IoResult readDataLists(AppState& state, bool& leagueListMissing);

}  // namespace velmora
