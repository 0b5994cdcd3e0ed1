#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/commands.h"
#include "engine/format/filter_files.h"
#include "engine/format/matchday_file.h"
#include "engine/format/row_text.h"
#include "engine/io/file_io.h"
#include "engine/matchday/tendencies.h"
#include "engine/processing/filter_chain.h"
#include "engine/processing/special_filters.h"

namespace velmora::cli {

namespace {
constexpr const char* kUsage =
    "Aufruf: velmora-cli filter --matchday DATEI --fil FILTER.fil --in REIHEN.txt [--summary]";
}

int runFilter(const Args& args, std::ostream& out, std::ostream& err) {
    std::string matchday, fil, in;
    bool summaryOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--summary") {
            summaryOnly = true;
        } else if ((a == "--matchday" || a == "--fil" || a == "--in") && i + 1 < args.size()) {
            (a == "--matchday" ? matchday : a == "--fil" ? fil : in) = args[++i];
        } else {
            printErrorLine(err, kUsage);
            return 2;
        }
    }
    if (matchday.empty() || fil.empty() || in.empty()) {
        printErrorLine(err, kUsage);
        return 2;
    }
    TSpieltag day;
    FilterParameters params;
    std::string text;
    for (const IoResult& r :
         {readMatchdayFile(matchday, day), readFilterFile(fil, params), readTextFile(in, text)})
        if (!r) {
            printErrorLine(err, r.error);
            return 2;
        }
    PoolTextResult pool = readPoolText(text);
    if (!pool.error.empty() || pool.rows.empty()) {
        printErrorLine(err, pool.error.empty() ? kNoRowsInTextMessage : pool.error);
        return 2;
    }

    nlohmann::ordered_json messages = nlohmann::ordered_json::array();
    FilterChainInput input;
    input.groups = params.groups;
    input.special = params.special;
    input.sliders = params.sliders;
    input.proz = day.Proz;
    input.classMasks = classMasksOf(day.Grad).masks;
    if (input.special) {
        const SpecialDefinitions defs = buildSpecialDefinitions(params.specials, day.Grad);
        input.specials = defs.defs;
        for (const int i : defs.deactivated) messages.push_back(deactivatedFilterMessage(i));
    }
    StageTable stages;
    stages[0] = std::move(pool.rows);
    const FilterChainResult r = runFilterChain(stages, 1, input);
    if (r.tendencyGroupCleared) messages.push_back(kNoTendencyClassesMessage);
    if (r.quoteRangeFailed) messages.push_back(kNoTendencyQuoteMessage);
    if (r.noneActive) messages.push_back(kNoFilterActiveMessage);

    nlohmann::ordered_json summary;
    summary["pool"] = stages[0].size();
    const char* names[] = {"tendenz", "wechsel", "tippzeichen", "quoten"};
    nlohmann::ordered_json groups;
    for (int g = 0; g < 4; ++g) {
        const long long n = r.removedByGroup[static_cast<std::size_t>(g)];
        groups[names[g]] = n < 0 ? nlohmann::ordered_json() : nlohmann::ordered_json(n);
    }
    summary["removed"] = groups;
    nlohmann::ordered_json specials = nlohmann::ordered_json::array();
    for (const long long n : r.removedBySpecial) specials.push_back(n);
    summary["special"] = specials;
    summary["specialTotal"] = r.removedBySpecials;
    summary["removedTotal"] = r.removed;
    summary["remaining"] = r.remaining;
    for (auto& m : messages) {
        std::string line = m.get<std::string>();
        for (char& c : line)
            if (c == '\r') c = ' ';
        m = line;
    }
    summary["messages"] = messages;

    if (summaryOnly) {
        out << summary.dump(2) << "\n";
        return 0;
    }
    for (const TErg row : stages[static_cast<std::size_t>(r.finalStage - 1)]) out << *ergToText(row) << "\n";
    err << summary.dump() << "\n";
    return 0;
}

}  // namespace velmora::cli
