#pragma once
// The league list and the team-name list: 82-byte records of two short strings, no header.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/file_io.h"
#include "engine/model/records.h"

namespace velmora {

inline constexpr std::size_t kListRecordSize = 82;

inline constexpr const char* kMissingLeagueListMessage =
    "Ich kann die Datei ligen.dat im Ordner \"einstellungen\" nicht finden.\r\rSomit können die Begegnungen "
    "nicht Ligen bzw. Wetbewerben zugeordnet werden.";

Bytes encodeLeague(const TLigen& league);
Bytes encodeTeamName(const TTeamBez& pair);

// Reads every whole record. A size that is not a multiple of 82 fails at the incomplete last record:
// the records before it stay in `out` and the error names the file.
IoResult readLeagueList(const std::filesystem::path& file, std::vector<TLigen>& out);
IoResult readTeamNameList(const std::filesystem::path& file, std::vector<TTeamBez>& out);
IoResult writeLeagueList(const std::filesystem::path& file, const std::vector<TLigen>& leagues);
IoResult writeTeamNameList(const std::filesystem::path& file, const std::vector<TTeamBez>& pairs);

// For each pair in file order: meine, then seine.
std::vector<std::string> teamPairList(const std::vector<TTeamBez>& pairs);

// The league selectors are filled only when the list holds at least two leagues.
bool leagueSelectorsFilled(const std::vector<TLigen>& leagues);

}  // namespace velmora
