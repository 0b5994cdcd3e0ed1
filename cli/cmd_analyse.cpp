#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "engine/format/row_files.h"
#include "engine/processing/hit_analysis.h"

namespace velmora::cli {

namespace {
constexpr const char* kUsage = "Aufruf: velmora-cli analyse DATEI.tt13|REIHEN.txt [--guarantee 10|11|12]";
}  // namespace

int runAnalyse(const Args& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> file;
    std::optional<int> target;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string value;
        if (args[i] == "--guarantee") {
            if (i + 1 == args.size()) {
                printErrorLine(err, "Nach --guarantee fehlt die Garantie: 10, 11 oder 12.");
                return 2;
            }
            value = args[++i];
        } else if (args[i].starts_with("--guarantee=")) {
            value = args[i].substr(12);
        } else if (!file && !args[i].starts_with("--")) {
            file = args[i];
            continue;
        } else {
            printErrorLine(err, kUsage);
            return 2;
        }
        if (value != "10" && value != "11" && value != "12") {
            printErrorLine(err, "Unbekannte Garantie \"" + value + "\": erlaubt sind 10, 11 und 12.");
            return 2;
        }
        target = std::stoi(value);
    }
    if (!file) {
        printErrorLine(err, kUsage);
        return 2;
    }
    std::vector<TAnalyseArray> rows;
    if (const IoResult r = readRowsFile(*file, rows); !r) {
        printErrorLine(err, r.error);
        return 2;
    }
    std::vector<TErg> tip;
    for (const TAnalyseArray& row : rows) tip.push_back(analyseToErg(row));
    const HitAnalysis result = analyseHits(tip, target);
    nlohmann::ordered_json j;
    if (target) {
        j["passed"] = result.passed;
        j["first_failing"] =
            result.firstFailingRow ? nlohmann::json(*ergToText(*result.firstFailingRow)) : nullptr;
    } else {
        j["rows"] = rows.size();
        j["candidates"] = result.candidates;
        j["hits"] = result.hits;
        j["score"] = hitScore(result.hits, rows.size(), result.candidates);
    }
    out << j.dump() << "\n";
    return 0;
}

}  // namespace velmora::cli
