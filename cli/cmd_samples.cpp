/*
 * Builds a set of samples from a source folder into the folder named after the word build, then
 * prints both paths as one JSON line. Wrong arguments and a failed build share one error path with
 * exit code 2.
 */
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "engine/matchday/sample_season.h"

namespace velmora::cli {

namespace {
constexpr const char* kUsage = "Aufruf: velmora-cli samples build ORDNER [--source QUELLORDNER]";
}  // namespace

int runSamples(const Args& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> folder;
    // Applies unless --source replaces it. A repeated --source keeps the last value, while a
    // second target folder is refused.
    std::string source = VELMORA_SAMPLES_SOURCE;
    auto bad = [&](const std::string& message) {
        printErrorLine(err, message);
        return 2;
    };
    if (args.empty() || args[0] != "build") return bad(kUsage);
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--source" && i + 1 < args.size())
            source = args[++i];
        else if (!args[i].starts_with("--") && !folder)
            folder = args[i];
        else
            return bad(kUsage);
    }
    if (!folder) return bad(kUsage);
    if (const IoResult r = buildSamples(source, *folder); !r) return bad(r.error);
    out << nlohmann::ordered_json{{"folder", *folder}, {"source", source}}.dump() << "\n";
    return 0;
}

}  // namespace velmora::cli
