// sameas: the same-as tip of a structure file.

#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/commands.h"
#include "cli/fit_options.h"
#include "engine/construction/structure.h"
#include "engine/format/structure_file.h"
#include "engine/processing/same_as.h"

namespace velmora::cli {

namespace {

constexpr const char* kSameAsUsage =
    "Aufruf: velmora-cli sameas STRUKTUR.tauf --rows N [--jede] [--mehr L] [--tips K] [--seed S]";

// Returns the exit code so that a caller can report and leave in one statement.
int refuse(std::ostream& err, const std::string& message) {
    printErrorLine(err, message);
    return 2;
}

// Accepts digits only, with both bounds inclusive. Five characters are just enough for the 99999
// allowed for --rows and keep std::stoi from overflowing.
std::optional<int> digitsIn(const std::string& v, int low, int high) {
    if (v.empty() || v.size() > 5 || v.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int n = std::stoi(v);
    if (n < low || n > high) return std::nullopt;
    return n;
}

}  // namespace

// Turns the percentages of a structure file into outcome counts for the wanted number of rows,
// then lets a random search build tips from those counts. Options are settled first, then the file
// is read, and JSON is printed only if the search does not refuse.
int runSameAs(const Args& args, std::ostream& out, std::ostream& err) {
    OptionReader in(args, {"--rows=", "--jede", "--mehr=", "--tips=", "--seed="});
    FitOptions o;
    std::optional<std::string> file;
    std::optional<int> rows;
    SameAsRules rules;
    // Both rules start switched off here; only --jede and --mehr turn them on.
    rules.everyOutcome = false;
    rules.limitRuns = false;
    while (in.next()) {
        if (in.option() == "--rows") {
            rows = digitsIn(in.value(), 0, 99999);
            // in.fail does not leave the function. The error is picked up by the in.failed() check
            // after the loop.
            if (!rows)
                in.fail("Die Reihenanzahl \"" + in.value() + "\" ist ungültig: erlaubt sind 0 bis 99.999.");
        } else if (in.option() == "--jede") {
            rules.everyOutcome = true;
        } else if (in.option() == "--mehr") {
            const auto l = digitsIn(in.value(), 1, rules.runLimitMax);
            if (!l)
                in.fail("Die Länge \"" + in.value() +
                        "\" ist ungültig: erlaubt sind 1 bis 12 gleiche Tippzeichen.");
            rules.limitRuns = true;
            // The fallback 3 only avoids reading an empty optional after a bad length; the
            // recorded failure ends the command before the search runs.
            rules.runLimit = l.value_or(3);
        } else if (in.option() == "--tips") {
            const auto k = digitsIn(in.value(), 1, 10);
            if (!k) in.fail("Die Tippanzahl \"" + in.value() + "\" ist ungültig: erlaubt sind 1 bis 10.");
            rules.maxTips = k.value_or(10);
        } else if (in.option().empty() && !file) {
            // An empty option name marks a plain word. The first one is the file, and a second
            // goes on to fitOption like any option not named above.
            file = in.value();
        } else if (!in.fitOption(o)) {
            in.fail(kSameAsUsage);
        }
    }
    // Comes before the test for missing arguments so that a specific message wins over the general
    // usage text.
    if (in.failed()) return refuse(err, in.error());
    if (!file || !rows) return refuse(err, kSameAsUsage);
    TTendenz table;
    if (const IoResult r = readStructureFile(*file, table); !r) return refuse(err, r.error);
    std::array<double, kElements> percent{};
    for (std::size_t e = 0; e < percent.size(); ++e) {
        // The first cell that cannot be read as a number ends the command, so percent is complete
        // when it is used.
        const auto p = readPercentCell(table.pz[e]);
        if (!p) return refuse(err, notANumberMessage(table.pz[e]));
        percent[e] = *p;
    }
    // The counts and the search both take the row number from rules, so it must be set before
    // either call.
    rules.rows = *rows;
    const SameAsCounts counts = sameAsCounts(percent, rules.rows);
    std::mt19937_64 rng = o.generator();
    Progress progress;
    const SameAsResult r = searchSameAs(counts, rules, rng, progress);
    // An empty refusal text is the sign of a usable result.
    if (!r.refusal.empty()) return refuse(err, r.refusal);
    nlohmann::ordered_json j;
    nlohmann::ordered_json c = nlohmann::ordered_json::array();
    for (const auto& game : r.counts) c.push_back(game);
    j["counts"] = c;
    j["fullSystem"] = r.fullSystem;
    j["found"] = r.tips.size();
    nlohmann::ordered_json tips = nlohmann::ordered_json::array();
    for (const SameAsTip& tip : r.tips) {
        nlohmann::ordered_json t = nlohmann::ordered_json::array();
        for (const TAnalyseArray& row : tip) t.push_back(analyseToText(row));
        tips.push_back(t);
    }
    j["tips"] = tips;
    // The key is kept as null when --mehr was not given, and otherwise shows the limit held in the
    // result, not the one in rules.
    j["runLimit"] = rules.limitRuns ? nlohmann::ordered_json(r.runLimit) : nlohmann::ordered_json(nullptr);
    j["rowTolerance"] = r.rowTolerance;
    j["messages"] = r.messages;
    out << j.dump() << "\n";
    return 0;
}

}  // namespace velmora::cli
