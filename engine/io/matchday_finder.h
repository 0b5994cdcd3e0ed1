#pragma once
// The search for matchday files below a folder.

#include <filesystem>
#include <vector>

namespace velmora {

// Every regular file below `folder`, at any depth, whose size is exactly one matchday record
// (1648 bytes), whatever its name; full names, sorted. Folders that cannot be read are skipped;
// symbolic links to folders are not followed.
std::vector<std::filesystem::path> findMatchdayFiles(const std::filesystem::path& folder);

}  // namespace velmora
