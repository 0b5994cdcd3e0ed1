#include <ostream>

#include "cli/commands.h"
#include "engine/construction/pool.h"
#include "engine/format/row_text.h"

namespace velmora::cli {

namespace {
constexpr const char* kUsage = "Aufruf: velmora-cli pool --structure S [--count]";
}

int runPool(const Args& args, std::ostream& out, std::ostream& err) {
    std::string structure;
    bool haveStructure = false, countOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--count") {
            countOnly = true;
        } else if (args[i] == "--structure" && i + 1 < args.size()) {
            structure = args[++i];
            haveStructure = true;
        } else if (args[i].starts_with("--structure=")) {
            structure = args[i].substr(12);
            haveStructure = true;
        } else {
            printErrorLine(err, kUsage);
            return 2;
        }
    }
    if (!haveStructure) {
        printErrorLine(err, kUsage);
        return 2;
    }
    const auto inPlay = parseOutcomeGroups(structure);
    if (!inPlay) {
        printErrorLine(err,
                       "Ungültige Tippstruktur \"" + structure +
                           "\": erwartet werden 13 durch Kommas getrennte Gruppen der Tippzeichen 1, 0, 2 "
                           "je Spiel, zum Beispiel 1,10,102,1,1,1,1,1,1,1,1,1,1.");
        return 2;
    }
    const TErg excluded = kAllElements - *inPlay;
    if (countOnly) {
        out << structurePoolSize(excluded) << "\n";
        return 0;
    }
    const TPufM pool = buildStructurePool(buildAllRows(), excluded);
    std::string text = poolText(pool, TextSeparator::Ohne);
    text += '\n';
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return 0;
}

}  // namespace velmora::cli
