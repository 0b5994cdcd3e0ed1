#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/commands.h"
#include "engine/format/results_file.h"

namespace velmora::cli {

int runResults(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2 || args[0] != "show") {
        printErrorLine(err, "Aufruf: velmora-cli results show DATEI");
        return 2;
    }
    TErgebnisRecord record;
    if (const IoResult r = readResultsFile(args[1], record); !r) {
        printErrorLine(err, r.error);
        return 2;
    }
    nlohmann::ordered_json j;
    j["Datum"] = record.Datum;
    j["Tor"] = record.Tor;
    j["Reihe"] = record.Reihe;
    out << j.dump(2) << "\n";
    return 0;
}

}  // namespace velmora::cli
