/*
 * Finds the data folder and its subfolders on disks that tell upper from lower case, whatever case
 * the names there have. prepareDataFolder passes each subfolder through resolveNoCase, which asks
 * findChildNoCase once per path segment, then creates what is missing and records the path. The
 * DataPaths accessors search einstellungen anew on each call, so they need a DataPaths that has
 * been filled first.
 */
#include "engine/io/data_folder.h"

#include <algorithm>

#include <cctype>
#include "engine/io/system_messages.h"
#include "engine/model/strings.h"

namespace velmora {

namespace fs = std::filesystem;

fs::path DataPaths::settingsFile() const {
    return findChildNoCase(einstellungen, "optionen.ini");
}
fs::path DataPaths::leagueList() const {
    return findChildNoCase(einstellungen, "ligen.dat");
}
fs::path DataPaths::teamNameList() const {
    return findChildNoCase(einstellungen, "MeineSeine.dat");
}

fs::path defaultDataFolder() {
    // A variable that is set but empty counts as unset, here and below.
    if (const char* v = std::getenv("VELMORA_DATA"); v && *v) return fs::path(v);
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "Velmora";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "Velmora";
}

fs::path findChildNoCase(const fs::path& dir, std::string_view name) {
    std::error_code ec;
    // An exact match wins over a folder scan, so with both "Pools" and "pools" present the given
    // spelling decides.
    if (fs::exists(dir / name, ec)) return dir / name;
    // A missing or unreadable folder sets ec and ends the loop, which leads to the plain dir /
    // name below instead of an exception.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (equalsNoCase(it->path().filename().string(), name)) return it->path();
    return dir / name;
}

fs::path resolveNoCase(const fs::path& root, std::string_view relative) {
    fs::path p = root;
    // With "spieltage" on disk, "Spieltage/Ergebnisse" becomes root/spieltage/Ergebnisse: a
    // segment that is not found keeps its given spelling and can then be created.
    for (const auto& part : fs::path(relative)) p = findChildNoCase(p, part.string());
    return p;
}

IoResult prepareDataFolder(const fs::path& root, DataPaths& out) {
    DataPaths paths;
    paths.root = root;
    struct Entry {
        fs::path DataPaths::*member;
        const char* name;
    };
    static const Entry entries[] = {
        {&DataPaths::shots, "shots"},
        {&DataPaths::einstellungen, "Einstellungen"},
        {&DataPaths::pools, "Pools"},
        {&DataPaths::spieltage, "Spieltage"},
        {&DataPaths::spielscheine, "Spielscheine"},
        {&DataPaths::filter, "Filter"},
        {&DataPaths::flexitipps, "Flexitipps"},
        {&DataPaths::tippstrukturen, "Tippstrukturen"},
        {&DataPaths::grundtipps, "Grundtipps"},
        {&DataPaths::systeme, "Systeme"},
        {&DataPaths::ergebnisse, "Spieltage/Ergebnisse"},
        {&DataPaths::temp, "temp"},
    };
    std::error_code ec;
    fs::create_directories(root, ec);
    if (ec)
        return IoResult::failure("Der Datenordner \"" + root.string() + "\" kann nicht angelegt werden (" +
                                 systemReasonText(ec) + ").");
    for (const Entry& e : entries) {
        const fs::path dir = resolveNoCase(root, e.name);
        fs::create_directories(dir, ec);
        if (ec)
            return IoResult::failure("Der Ordner \"" + dir.string() + "\" kann nicht angelegt werden (" +
                                     systemReasonText(ec) + ").");
        paths.*(e.member) = dir;
    }
    // Assigned after the last folder succeeded: on failure the caller's paths stay unchanged,
    // though folders made so far remain.
    out = paths;
    return {};
}

}  // namespace velmora
