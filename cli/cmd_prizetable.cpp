/*
 * Builds prize tables and prints them as one line of JSON: the normal table for a stored system or
 * for the rows of a file, and the XL table for the rows of a file down to a chosen number of
 * correct tips. Both commands check their options first, then obtain rows, then build the table
 * and serialise it. Rows from a file pass through one shared reader with a row rule that differs
 * between the two commands. Refusals go to err with exit code 2, and out stays empty in that case.
 */
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "engine/construction/systems_matrix.h"
#include "engine/evaluation/prize_table.h"
#include "engine/evaluation/prize_table_xl.h"
#include "engine/format/row_files.h"

namespace velmora::cli {

namespace {

constexpr const char* kUsage =
    "Aufruf: velmora-cli prizetable TIPP.tt13|REIHEN.txt|--system N "
    "[--mode komplett|bankfehler|zweiwegfehler|ohne] | prizetable systems [--slip]";
constexpr const char* kXlUsage = "Aufruf: velmora-cli prizetable-xl TIPP.tt13|REIHEN.txt [--lowest 12…7]";

// The rows of a tip or text file for a prize table; a file without any row is refused.
std::optional<std::string> readTableRows(const std::string& file, const RowTextRule& rule,
                                         TipRowsRead& read) {
    // A returned string is the refusal and nullopt means success, while rows and skipped count
    // travel back through read. The read error is tested before the empty check, so a failed read
    // reports its own cause and not the message about missing rows.
    read = readTipRows(file, rule);
    if (!read.error.empty()) return read.error;
    if (read.rows.empty()) return std::string(kNoRowsInTextMessage);
    return std::nullopt;
}

// Accepts digits only, so signs, blanks and decimals give nullopt. The limit of four characters is
// tested before std::stoi and keeps it from throwing on overflow. Leading zeros pass, so 0012
// becomes 12, and both bounds are inclusive.
std::optional<int> wholeNumber(const std::string& text, int low, int high) {
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int n = std::stoi(text);
    if (n < low || n > high) return std::nullopt;
    return n;
}

int listSystems(const Args& args, std::ostream& out, std::ostream& err) {
    bool slip = false;
    // Starts at 1 because args[0] is the word systems. A second --slip is refused just like an
    // unknown word.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] != "--slip" || slip) {
            printErrorLine(err, kUsage);
            return 2;
        }
        slip = true;
    }
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    for (const int n : prizeTableSystemNumbers(slip))
        j.push_back({{"number", n}, {"name", storedSystemName(n)}});
    out << j.dump() << "\n";
    return 0;
}

}  // namespace

int runPrizetable(const Args& args, std::ostream& out, std::ostream& err) {
    auto bad = [&](const std::string& message) {
        printErrorLine(err, message);
        return 2;
    };
    // Has to come before the option loop, which would otherwise take the word systems for a file
    // name.
    if (!args.empty() && args[0] == "systems") return listSystems(args, out, err);
    std::optional<std::string> file, system, modeName;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The guards on the optionals allow each option and the file once. A repeat, an unknown
        // option or an option at the end without its value reaches the usage error.
        if (args[i] == "--system" && i + 1 < args.size() && !system)
            system = args[++i];
        else if (args[i] == "--mode" && i + 1 < args.size() && !modeName)
            modeName = args[++i];
        else if (!args[i].starts_with("--") && !file)
            file = args[i];
        else
            return bad(kUsage);
    }
    // Equal flags mean that both sources or neither were given; exactly one of file and system
    // must be present.
    if (file.has_value() == system.has_value()) return bad(kUsage);
    PrizeTableMode mode = PrizeTableMode::Complete;
    if (modeName) {
        const auto m = parsePrizeTableMode(*modeName);
        if (!m)
            return bad("Unbekannte Art \"" + *modeName +
                       "\": erlaubt sind komplett, bankfehler, zweiwegfehler und ohne.");
        mode = *m;
    }

    std::vector<TErg> rows;
    BoardStructure board;
    std::size_t skipped = 0;
    std::string info;
    if (system) {
        const auto n = wholeNumber(*system, 1, 297);
        // A text that is no number from 1 to 297 and a number without a prize table system both
        // leave s empty, so one message covers both. Past that check n is set too, which the later
        // use of *n relies on.
        const auto s = n ? prizeTableSystem(*n) : std::nullopt;
        if (!s)
            return bad("Unbekanntes System \"" + *system + "\": erlaubt sind 1 bis 297, ohne 32 und 163.");
        rows = s->rows;
        board = s->board;
        info = systemInfoText(*n);
    } else {
        TipRowsRead read;
        if (const auto e = readTableRows(*file, row_rule::kPrizeTableFile, read)) return bad(*e);
        // The rows are moved out of read, so from here on the board and the row count must be
        // taken from rows and not from read.rows.
        rows = std::move(read.rows);
        skipped = read.skipped;
        board = tipBoard(rows);
        // The window hands a tip of three-ways only to the prize table XL; here it is refused.
        if (const auto refusal = prizeTableRefusal(board, false)) return bad(*refusal);
        info = tipInfoText(displayName(std::filesystem::path(*file).filename()), board, rows.size());
    }

    const PrizeTable table = buildPrizeTable(rows, board, mode);
    nlohmann::ordered_json j;
    j["info"] = info;
    j["bankers"] = table.bankers;
    j["two_ways"] = table.twoWays;
    j["three_ways"] = table.threeWays;
    j["rows"] = rows.size();
    j["results"] = table.results;
    j["skipped"] = skipped;
    // Set up as an array before the loop so that a table without cases prints [] and not null.
    j["cases"] = nlohmann::json::array();
    for (const ErrorCase& c : table.cases) {
        nlohmann::ordered_json plates = nlohmann::json::array();
        for (const PrizePlate& p : platesOf(c)) plates.push_back({{"kind", p.kind}, {"wins", p.wins}});
        j["cases"].push_back({{"bankers_wrong", c.bankersWrong},
                              {"two_ways_wrong", c.twoWaysWrong},
                              {"from", c.from},
                              {"to", c.to},
                              {"plates", plates}});
    }
    out << j.dump() << "\n";
    return 0;
}

int runPrizetableXl(const Args& args, std::ostream& out, std::ostream& err) {
    auto bad = [&](const std::string& message) {
        printErrorLine(err, message);
        return 2;
    };
    std::optional<std::string> file, lowestText;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--lowest" && i + 1 < args.size() && !lowestText)
            lowestText = args[++i];
        else if (!args[i].starts_with("--") && !file)
            file = args[i];
        else
            return bad(kXlUsage);
    }
    if (!file) return bad(kXlUsage);
    // The default is also the largest value --lowest accepts, so the option can only extend the
    // table downwards.
    int lowest = kXlLowestDefault;
    if (lowestText) {
        const auto l = wholeNumber(*lowestText, kXlLowestMin, kXlLowestDefault);
        if (!l)
            return bad("Unbekannte Zahl Richtige \"" + *lowestText +
                       "\": erlaubt sind 12, 11, 10, 9, 8 und 7.");
        lowest = *l;
    }
    TipRowsRead read;
    // This command applies its own row rule and has no board check, unlike the normal table, which
    // can refuse a board.
    if (const auto e = readTableRows(*file, row_rule::kPrizeTableXlFile, read)) return bad(*e);

    const PrizeTableXl xl = buildPrizeTableXl(read.rows, lowest);
    nlohmann::ordered_json j;
    j["rows"] = read.rows.size();
    j["results"] = xl.results;
    j["lowest"] = xl.lowest;
    j["skipped"] = read.skipped;
    j["guarantee"] = xl.guarantee;
    j["guarantee_share"] = nlohmann::json::array();
    // Runs parallel to guarantee: a zero count yields an empty string instead of being left out,
    // so position i in both arrays means the same entry.
    for (const std::uint64_t n : xl.guarantee)
        j["guarantee_share"].push_back(n == 0 ? std::string() : shareText(n, xl.results));
    j["table"] = nlohmann::json::array();
    for (const XlLine& line : xl.table) {
        // Only the first xl.levels() counters of a line are printed. That number must not exceed
        // the length of line.counts, or the iterator range would run past its end.
        const std::vector<std::uint32_t> counts(line.counts.begin(), line.counts.begin() + xl.levels());
        j["table"].push_back(nlohmann::ordered_json{
            {"counts", counts}, {"results", line.results}, {"share", shareText(line.results, xl.results)}});
    }
    out << j.dump() << "\n";
    return 0;
}

}  // namespace velmora::cli
