/*
 * Gathers the matchdays of a folder and either lists them or evaluates a selection of them into
 * statistics tables, printed as indented JSON. Both commands share the option parser and one
 * collecting step that settles the folder and the current time. An evaluation checks its quote
 * factor options before collecting, but can resolve its date limits only afterwards, because they
 * become positions in the collected list. Helpers write their own error message, so their callers
 * only pass on exit code 2.
 */
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "engine/evaluation/statistics.h"
#include "engine/io/data_folder.h"

namespace velmora::cli {

namespace {

constexpr const char* kUsage =
    "Aufruf: velmora-cli statistics collect [ORDNER] [--now \"TT.MM.JJJJ hh:mm\"] | statistics evaluate "
    "[ORDNER] [--now ZEIT] [--from DATUM] [--to DATUM] [--qf jp|lt|gt] [--qf-value N]";

// Holds the raw option texts. An empty optional means the option was not given, and the presence
// of from, to and qf is what switches the filters on.
struct Options {
    std::optional<std::string> folder, now, from, to, qf, qfValue;
};

int fail(std::ostream& err, const std::string& message) {
    printErrorLine(err, message);
    return 2;
}

// Each option name selects the field that receives its value. The four options for evaluate leave
// target null under collect and so end in the usage error there. Index 0 is the command word and
// is skipped.
std::optional<Options> parseOptions(const Args& args, bool evaluate, std::ostream& err) {
    Options o;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        std::optional<std::string>* target = nullptr;
        if (args[i] == "--now")
            target = &o.now;
        else if (evaluate && args[i] == "--from")
            target = &o.from;
        else if (evaluate && args[i] == "--to")
            target = &o.to;
        else if (evaluate && args[i] == "--qf")
            target = &o.qf;
        else if (evaluate && args[i] == "--qf-value")
            target = &o.qfValue;
        // A known option at the end of the line has a target but no value, so it misses both
        // branches and is refused. The following word is taken as the value whatever it looks
        // like: --from --to stores --to as the date text, which parseDate then has to judge.
        if (target && hasValue) {
            *target = args[++i];
        } else if (!target && !o.folder && args[i].rfind("--", 0) != 0) {
            o.folder = args[i];
        } else {
            fail(err, kUsage);
            return std::nullopt;
        }
    }
    return o;
}

// "dd.mm.yyyy hh:mm" (seconds may follow).
std::optional<TDate> parseNow(const std::string& text) {
    // The text is tried as given first, then with seconds added, so a time of 10:30 is read as
    // 10:30:00.
    if (auto t = parseDateTime(text)) return t;
    return parseDateTime(text + ":00");
}

// c may be used only when ok is true. When ok is false, collect has already written the message.
struct Collected {
    CollectedMatchdays c;
    bool ok = false;
};

Collected collect(const Options& o, std::ostream& err) {
    Collected out;
    std::filesystem::path folder;
    if (o.folder) {
        folder = *o.folder;
    } else {
        // The default data folder is prepared only when no folder was named, so a call with a
        // folder does not depend on it.
        DataPaths paths;
        if (const IoResult r = prepareDataFolder(defaultDataFolder(), paths); !r) {
            fail(err, r.error);
            return out;
        }
        folder = paths.spieltage;
    }
    std::error_code ec;
    // With an error_code, is_directory returns false instead of throwing, so a path that cannot be
    // queried gets the same message as a missing one.
    if (!std::filesystem::is_directory(folder, ec)) {
        fail(err, "Den Ordner \"" + folder.string() + "\" gibt es nicht.");
        return out;
    }
    // The system clock is only the default; --now replaces it, which makes a run repeatable for a
    // fixed time.
    TDate now = SystemClock().now();
    if (o.now) {
        const std::optional<TDate> t = parseNow(*o.now);
        if (!t) {
            fail(err, "Die Zeit \"" + *o.now + "\" ist keine Zeit der Form TT.MM.JJJJ hh:mm.");
            return out;
        }
        now = *t;
    }
    out.c = collectMatchdays(folder, now);
    if (!out.c.result) {
        fail(err, out.c.result.error);
        return out;
    }
    out.ok = true;
    return out;
}

int collectCommand(const Options& o, std::ostream& out, std::ostream& err) {
    const Collected c = collect(o, err);
    if (!c.ok) return 2;
    nlohmann::ordered_json j;
    j["files"] = c.c.files;
    j["kept"] = c.c.kept;
    j["matchdays"] = nlohmann::json::array();
    for (const TSpStat& s : c.c.matchdays)
        j["matchdays"].push_back({{"file", s.fn.string()}, {"date", formatDate(s.datum)}});
    // File names may contain bytes that are not valid UTF-8. The replace handler substitutes them,
    // where the default handler would throw out of dump.
    out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}

// The grid index of the matchday of a date, or a message.
std::optional<std::size_t> indexOfDate(const std::vector<TSpStat>& grid, const std::string& text,
                                       std::ostream& err) {
    const std::optional<TDate> date = parseDate(text);
    if (!date) {
        fail(err, "Das Datum \"" + text + "\" ist kein Datum der Form TT.MM.JJJJ.");
        return std::nullopt;
    }
    // Dates are compared in their formatted form, not as raw TDate values, and the first match
    // wins if several entries share a date.
    for (std::size_t i = 0; i < grid.size(); ++i)
        if (formatDate(grid[i].datum) == formatDate(*date)) return i;
    fail(err, "Für den " + formatDate(*date) + " gibt es keinen gesammelten Spieltag.");
    return std::nullopt;
}

// Converts a fixed grid of optional ranks into nested arrays. An empty cell becomes null instead
// of being dropped, so column positions stay the same in each row.
template <std::size_t Columns, std::size_t Rows>
nlohmann::json rankTable(const std::array<std::array<RankCell, Columns>, Rows>& table) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& row : table) {
        nlohmann::json cells = nlohmann::json::array();
        for (const RankCell& cell : row)
            cells.push_back(cell ? nlohmann::json(*cell) : nlohmann::json(nullptr));
        rows.push_back(cells);
    }
    return rows;
}

int evaluateCommand(const Options& o, std::ostream& out, std::ostream& err) {
    StatisticsSelection sel;
    // One limit is enough to switch the date filter on; the other then defaults to that end of the
    // list.
    sel.byDate = o.from || o.to;
    sel.byQuoteFactor = o.qf.has_value();
    if (o.qf) {
        if (*o.qf == "jp")
            sel.choice = QuoteFactorChoice::Jackpot;
        else if (*o.qf == "lt")
            sel.choice = QuoteFactorChoice::Below;
        else if (*o.qf == "gt")
            sel.choice = QuoteFactorChoice::Above;
        else
            return fail(err, "Die Auswahl \"" + *o.qf + "\" für --qf gibt es nicht: jp, lt oder gt.");
    }
    if (o.qfValue) {
        std::size_t used = 0;
        // The start value -1 matters for an empty text: std::stoi throws, used is 0 and equals the
        // text length, and only n < 0 still rejects it. For 12x, std::stoi reads 12 but used is 2
        // and the length 3, so it is refused as well.
        int n = -1;
        try {
            n = std::stoi(*o.qfValue, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used != o.qfValue->size() || n < 0 || n > 300)
            return fail(err,
                        "Der Wert \"" + *o.qfValue + "\" für --qf-value ist keine ganze Zahl von 0 bis 300.");
        sel.value = n;
    }
    const Collected c = collect(o, err);
    if (!c.ok) return 2;
    // A reference into c, so c has to outlive each use of grid. The loop counter c further down
    // hides that name but leaves the reference intact.
    const std::vector<TSpStat>& grid = c.c.matchdays;
    if (sel.byDate) {
        sel.from = 0;
        // The empty case is split off because size() - 1 is unsigned and would wrap around to a
        // huge position.
        sel.to = grid.empty() ? 0 : grid.size() - 1;
        if (o.from) {
            const std::optional<std::size_t> i = indexOfDate(grid, *o.from, err);
            if (!i) return 2;
            sel.from = *i;
        }
        if (o.to) {
            const std::optional<std::size_t> i = indexOfDate(grid, *o.to, err);
            if (!i) return 2;
            sel.to = *i;
        }
        // The comparison is between list positions. Equal positions pass, which allows the same
        // date for both limits.
        if (sel.to < sel.from) return fail(err, kStatisticsCriteriaMessage);
    }
    // selected holds positions in grid, not copies, so grid must stay unchanged until the dates
    // and tables are written.
    const std::vector<std::size_t> selected = selectMatchdays(grid, sel);
    const StatisticsTables t = evaluateStatistics(grid, selected);
    nlohmann::ordered_json j;
    j["matchdays"] = grid.size();
    j["selected"] = selected.size();
    j["dates"] = nlohmann::json::array();
    for (const std::size_t i : selected) j["dates"].push_back(formatDate(grid[i].datum));
    j["G1"] = t.G1;
    j["G2"] = t.G2;
    j["G3"] = t.G3;
    j["without_data"] = {{"G1", t.withoutDataG1}, {"G2", t.withoutDataG2}, {"G3", t.withoutDataG3}};
    // Spreads three pairs of tables over six names: c = 0 gives G4 and G5, c = 1 gives G6 and G7,
    // c = 2 gives G8 and G9. The even number comes from upper, the odd one from lower.
    for (std::size_t c = 0; c < 3; ++c) {
        j["G" + std::to_string(4 + 2 * c)] = rankTable(t.upper[c]);
        j["G" + std::to_string(5 + 2 * c)] = rankTable(t.lower[c]);
    }
    out << j.dump(2) << "\n";
    return 0;
}

}  // namespace

int runStatistics(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || (args[0] != "collect" && args[0] != "evaluate")) return fail(err, kUsage);
    const bool evaluate = args[0] == "evaluate";
    const std::optional<Options> o = parseOptions(args, evaluate, err);
    if (!o) return 2;
    return evaluate ? evaluateCommand(*o, out, err) : collectCommand(*o, out, err);
}

}  // namespace velmora::cli
