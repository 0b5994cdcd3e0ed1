/*
 * Compares rows with a result and prints hits, prize classes and winnings as one line of JSON. The
 * rows come from a file or from a board, developed as a full system or a VEW system; a board alone
 * only gives its counters. runWincheck first settles which options go together, and the later
 * steps rely on this when they dereference optionals. Then it fixes the result and the odds,
 * gathers the rows, and passes the hit distribution on to the classes and from there to the
 * winnings.
 */
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "engine/construction/pool.h"
#include "engine/construction/systems_vew.h"
#include "engine/evaluation/win_check.h"
#include "engine/format/matchday_file.h"
#include "engine/format/row_files.h"
#include "engine/format/tip_file.h"

namespace velmora::cli {

namespace {

constexpr const char* kUsage =
    "Aufruf: velmora-cli wincheck TIPP.tt13|REIHEN.txt|--board S --full|--board S --vew "
    "(--result R | --matchday DATEI.sptag) [--odds Q1 Q2 Q3 Q4] | wincheck --board S";

// An empty optional means that the option was not given, which the parser also uses to turn down a
// repeated one.
struct Options {
    std::optional<std::string> file, board, result, matchday;
    std::optional<std::array<std::string, 4>> odds;
    bool full = false, vew = false;
};

// The lines of the row list: a tip record without a tick in game 1 is a line without a row, which
// the check passes over; another game without a tick is a miss.
struct Lines {
    // Holds the real rows only, while isRow has an entry for each line, so rows.size() equals the
    // number of true entries.
    std::vector<TErg> rows;
    std::vector<bool> isRow;
};

// Returns the error text, so an empty optional means success.
std::optional<std::string> readLines(const std::string& file, Lines& lines) {
    if (isTipFileName(file)) {
        std::vector<TScheinOffen> records;
        if (const IoResult r = readTipFile(file, records); !r) return r.error;
        for (const TScheinOffen& record : records) {
            const bool row = tipRecordCells(record)[0] != "";
            lines.isRow.push_back(row);
            if (row) lines.rows.push_back(tipRecordToErg(record));
        }
        return std::nullopt;
    }
    std::vector<TAnalyseArray> rows;
    if (const IoResult r = readRowsFile(file, rows); !r) return r.error;
    for (const TAnalyseArray& row : rows) lines.rows.push_back(analyseToErg(row));
    lines.isRow.assign(rows.size(), true);
    return std::nullopt;
}

nlohmann::ordered_json boardJson(const BoardCounters& c) {
    return {{"bankers", c.bankers},
            {"two_ways", c.twoWays},
            {"three_ways", c.threeWays},
            {"full_rows", c.fullRows},
            {"full_rows_text", c.fullRowsText},
            {"full_allowed", c.fullAllowed},
            {"vew", c.vewSystem != 0 ? nlohmann::json(c.vewSystem) : nlohmann::json(nullptr)},
            {"vew_text", c.vewText}};
}

template <typename T>
nlohmann::ordered_json optionalJson(const std::optional<T>& v) {
    return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
}

}  // namespace

int runWincheck(const Args& args, std::ostream& out, std::ostream& err) {
    Options o;
    auto bad = [&](const std::string& message) {
        printErrorLine(err, message);
        return 2;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fails on a repeated option or a missing value. It captures i by reference, so taking the
        // value also moves the loop past it.
        auto value = [&](std::optional<std::string>& into) {
            if (into || i + 1 == args.size()) return false;
            into = args[++i];
            return true;
        };
        if (a == "--board") {
            if (!value(o.board)) return bad(kUsage);
        } else if (a == "--result") {
            if (!value(o.result)) return bad(kUsage);
        } else if (a == "--matchday") {
            if (!value(o.matchday)) return bad(kUsage);
        } else if (a == "--odds") {
            if (o.odds) return bad(kUsage);
            // With 8 arguments and --odds at index 4, 8 - 4 - 1 = 3 values remain, one too few.
            if (args.size() - i - 1 < 4)
                return bad("Nach --odds fehlen die vier Quoten der Klassen I bis IV.");
            o.odds = std::array<std::string, 4>{args[i + 1], args[i + 2], args[i + 3], args[i + 4]};
            // Together with the loop's own ++i this lands behind the fourth odds value.
            i += 4;
        } else if (a == "--full" && !o.full) {
            o.full = true;
        } else if (a == "--vew" && !o.vew) {
            o.vew = true;
        } else if (!a.starts_with("--") && !o.file) {
            o.file = a;
        } else {
            // A second --full, --vew or file name also ends here, since its branch above requires
            // that it was not yet set.
            return bad(kUsage);
        }
    }
    const bool developed = o.full || o.vew;
    // Equal has_value() results mean both or neither, so exactly one of file and board must be
    // there. A development needs a board and may be of one kind only.
    if (o.file.has_value() == o.board.has_value() || (o.full && o.vew) || (developed && !o.board))
        return bad(kUsage);
    const bool boardOnly = o.board && !developed;
    // A board alone takes no result, matchday or odds. Every other form needs exactly one of
    // result and matchday, which is why the else branch further down may dereference o.matchday.
    if (boardOnly ? (o.result || o.matchday || o.odds) : o.result.has_value() == o.matchday.has_value())
        return bad(kUsage);

    std::optional<BoardStructure> board;
    std::optional<BoardCounters> counters;
    if (o.board) {
        const auto crossed = parseOutcomeGroups(*o.board);
        if (!crossed)
            return bad("Das Ankreuzbild \"" + *o.board +
                       "\" ist ungültig: erwartet werden 13 durch Kommas getrennte Gruppen aus 1, 0 und 2, "
                       "jedes Spiel mit mindestens einem Kreuz.");
        board = structureOf(*crossed);
        counters = boardCounters(*board);
        if (boardOnly) {
            nlohmann::ordered_json j;
            j["board"] = boardJson(*counters);
            out << j.dump() << "\n";
            return 0;
        }
        // Number 0 stands for no system and must be caught before developVew is called with it.
        if (o.vew && counters->vewSystem == 0)
            return bad("Zu " + std::to_string(counters->twoWays) + " Zweiwegen und " +
                       std::to_string(counters->threeWays) + " Dreiwegen gibt es kein VEW-System.");
    }

    TErg result;
    std::array<std::string, 4> oddsTexts{};
    if (o.result) {
        const auto r = parseResultText(*o.result);
        if (!r)
            return bad("Die Gewinnreihe \"" + *o.result +
                       "\" ist ungültig: erwartet werden 13 Zeichen 1, 0, 2 oder - für ein offenes Spiel.");
        result = *r;
    } else {
        TSpieltag day;
        if (const IoResult r = readMatchdayFile(*o.matchday, day); !r) return bad(r.error);
        result = matchdayResult(day);
        oddsTexts = matchdayOddsTexts(day);
    }
    // Odds from the command line replace those of the matchday. With --result and no --odds the
    // four texts stay empty.
    if (o.odds) oddsTexts = *o.odds;

    Lines lines;
    HitDistribution distribution{};
    if (o.file) {
        if (const auto e = readLines(*o.file, lines)) return bad(*e);
    } else if (o.vew) {
        lines.rows = developVew(counters->vewSystem, *board);
        lines.isRow.assign(lines.rows.size(), true);
    }
    std::uint64_t rowCount = lines.isRow.size();
    nlohmann::ordered_json hits = nlohmann::ordered_json::array();
    // The full system is counted from the board without building its rows, so the number of rows
    // comes from the counters and there is no hit list.
    if (o.full) {
        distribution = fullSystemDistribution(*board, result);
        rowCount = counters->fullRows;
    } else {
        const WinCheck check = checkRows(lines.rows, result);
        distribution = check.distribution;
        std::size_t next = 0;
        // check.hits has entries for real rows only, so next moves on just for those. With isRow =
        // {true, false, true} and hits {9, 11} the output is [9, null, 11]. The line without a row
        // still counts in "rows", but not in the distribution.
        for (const bool isRow : lines.isRow)
            hits.push_back(isRow ? nlohmann::ordered_json(check.hits[next++])
                                 : nlohmann::ordered_json(nullptr));
    }
    const ClassCounts classes = classesOf(distribution);
    const Winnings w = winningsOf(classes, oddsTexts);

    nlohmann::ordered_json j;
    j["result"] = resultText(result);
    j["rows"] = rowCount;
    if (!o.full) j["hits"] = hits;
    j["distribution"] = distribution;
    j["classes"] = classes;
    j["odds_text"] = oddsTexts;
    j["odds"] = nlohmann::json::array();
    j["winnings"] = nlohmann::json::array();
    // Both arrays always get four entries, with null where a class has no value, so the position
    // tells the class.
    for (std::size_t i = 0; i < 4; ++i) {
        j["odds"].push_back(optionalJson(w.odds[i]));
        j["winnings"].push_back(optionalJson(w.amount[i]));
    }
    j["winnings_text"] = w.amountText;
    j["total"] = w.total;
    j["total_text"] = w.totalText;
    if (counters) j["board"] = boardJson(*counters);
    if (o.vew)
        j["system"] = {{"number", counters->vewSystem}, {"name", storedSystemName(counters->vewSystem)}};
    out << j.dump() << "\n";
    return 0;
}

}  // namespace velmora::cli
