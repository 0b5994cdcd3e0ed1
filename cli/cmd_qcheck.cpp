#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "engine/format/matchday_file.h"
#include "engine/format/row_files.h"
#include "engine/processing/quote_check.h"

namespace velmora::cli {

namespace {
constexpr const char* kUsage = "Aufruf: velmora-cli qcheck --matchday SPIELTAG.sptag TIPP.tt13|REIHEN.txt";
}  // namespace

int runQcheck(const Args& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> matchday, tipFile;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--matchday" && i + 1 < args.size() && !matchday)
            matchday = args[++i];
        else if (args[i].starts_with("--matchday=") && !matchday)
            matchday = args[i].substr(11);
        else if (!tipFile && !args[i].starts_with("--"))
            tipFile = args[i];
        else {
            printErrorLine(err, kUsage);
            return 2;
        }
    }
    if (!matchday || !tipFile) {
        printErrorLine(err, kUsage);
        return 2;
    }
    TSpieltag day;
    if (const IoResult r = readMatchdayFile(*matchday, day); !r) {
        printErrorLine(err, r.error);
        return 2;
    }
    // Text is read as the quote check window reads it.
    std::vector<TAnalyseArray> rows;
    int skipped = 0;
    if (isTipFileName(*tipFile)) {
        if (const IoResult r = readTipFileRows(*tipFile, rows); !r) {
            printErrorLine(err, r.error);
            return 2;
        }
    } else {
        QuoteTextRows text;
        if (const IoResult r = readQuoteCheckTextFile(*tipFile, text); !r) {
            printErrorLine(err, r.error);
            return 2;
        }
        rows = std::move(text.rows);
        skipped = text.skippedLines;
    }
    if (!hasFirstTendency(day.Proz)) {
        printErrorLine(err, kNoTendencyMessage);
        return 2;
    }
    if (rows.empty()) {
        printErrorLine(err, kNoRowsToCheckMessage);
        return 2;
    }
    const QuoteCheck q = checkQuotes(day.Proz, rows);
    nlohmann::ordered_json j;
    j["rows"] = nlohmann::json::array();
    for (std::size_t i = 0; i < rows.size(); ++i)
        j["rows"].push_back({{"row", analyseToText(rows[i])}, {"factor", q.factors[i]}});
    j["skipped_lines"] = skipped;
    j["average"] = q.average;
    j["smallest"] = q.smallest;
    j["largest"] = q.largest;
    j["classes"] = nlohmann::json::array();
    for (const FactorClass& c : q.classes)
        j["classes"].push_back(nlohmann::ordered_json{
            {"label", c.label}, {"lower", c.lower}, {"upper", c.upper}, {"count", c.count}});
    out << j.dump() << "\n";
    return 0;
}

}  // namespace velmora::cli
