/*
 * Walks a folder tree and picks files by their size alone, without opening them.
 */
#include "engine/io/matchday_finder.h"

#include <algorithm>

#include "engine/format/matchday_file.h"

namespace velmora {

namespace fs = std::filesystem;

std::vector<fs::path> findMatchdayFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec: an error at one entry skips that entry, while an error of the walk
        // ends it and keeps what was found.
        std::error_code entryError;
        if (!it->is_regular_file(entryError) || entryError) continue;
        const auto size = it->file_size(entryError);
        if (!entryError && size == kMatchdayRecordSize) found.push_back(fs::absolute(it->path(), entryError));
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace velmora
