#include "engine/model/app_state.h"

#include "engine/format/lists.h"

namespace velmora {

namespace fs = std::filesystem;

void AppState::buildAllRows() {
    allRows = velmora::buildAllRows();
    currentSlot = 0;
}

IoResult initialiseAppState(AppState& state, const fs::path& dataFolder, const fs::path& programFolder) {
    state.progPfad = programFolder;
    if (IoResult r = prepareDataFolder(dataFolder, state.paths); !r) return r;
    return state.settings().readDebugMode(state.debugModus);
}

IoResult readDataLists(AppState& state, bool& leagueListMissing) {
    state.ligen.clear();
    state.teamBez.clear();
    IoResult result;
    std::error_code ec;
    const fs::path leagues = state.paths.leagueList();
    leagueListMissing = !fs::exists(leagues, ec);
    if (!leagueListMissing) result = readLeagueList(leagues, state.ligen);
    const fs::path teams = state.paths.teamNameList();
    state.teamBezDa = fs::exists(teams, ec);
    if (state.teamBezDa) {
        IoResult r = readTeamNameList(teams, state.teamBez);
        if (result && !r) result = r;
    }
    state.teamPairs = teamPairList(state.teamBez);
    return result;
}

}  // namespace velmora
