#pragma once
// The data folder and its subfolders. Names below the data folder are matched without regard to
// case, so a folder a user created as "spieltage" is the same as "Spieltage".

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/file_io.h"

namespace velmora {

struct DataPaths {
    std::filesystem::path root;  // the data folder
    std::filesystem::path shots, einstellungen, pools, spieltage, spielscheine, filter, flexitipps,
        tippstrukturen, grundtipps, systeme, ergebnisse, temp;

    std::filesystem::path settingsFile() const;  // einstellungen/optionen.ini
    std::filesystem::path leagueList() const;    // einstellungen/ligen.dat
    std::filesystem::path teamNameList() const;  // einstellungen/MeineSeine.dat
};

// $VELMORA_DATA, else $XDG_DATA_HOME/Velmora, else ~/.local/share/Velmora.
std::filesystem::path defaultDataFolder();

// Creates the data folder and its twelve subfolders where missing (with missing parents) and
// returns the paths as they exist on disk.
IoResult prepareDataFolder(const std::filesystem::path& root, DataPaths& out);

// The child of `dir` whose name equals `name` without regard to case; dir / name when none.
std::filesystem::path findChildNoCase(const std::filesystem::path& dir, std::string_view name);
// Resolves a relative path such as "spieltage/ergebnisse" segment by segment.
std::filesystem::path resolveNoCase(const std::filesystem::path& root, std::string_view relative);

}  // namespace velmora
