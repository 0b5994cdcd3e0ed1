/*
 * Lists, shows, applies and imports base tip systems and prints their guarantee tables. A system
 * is named by its catalogue key or by an .esys or .ksys file; namedSystem turns either into an
 * entry and a matrix, which show prints, apply combines with a base tip into rows, and
 * runGuarantee evaluates. import goes the other way: it analyses given rows, writes the resulting
 * system as an .esys file and adds a .ksys record to it. Nothing is kept between calls, so the
 * catalogue is read anew where it is needed. Errors end in bad, with one line on err and the exit
 * code 2.
 */
#include <charconv>
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/commands.h"
#include "cli/fit_options.h"
#include "engine/format/imported_system.h"
#include "engine/format/row_files.h"
#include "engine/format/system_text.h"
#include "engine/io/data_folder.h"
#include "engine/processing/basetip_catalogue.h"
#include "engine/processing/basetip_field.h"
#include "engine/processing/guarantee_table.h"
#include "engine/processing/system_import.h"

namespace velmora::cli {

namespace {

constexpr const char* kBaseTipUsage =
    "Aufruf: velmora-cli basetip list [--tip T] | show KEY|F.esys|F.ksys | block N | apply KEY|F.esys|F.ksys "
    "--tip T|F.gtpp [--seed S] | import REIHEN.txt|TIPP.tt13 --out F.esys [--note TEXT] [--order T]";
constexpr const char* kGuaranteeUsage = "Aufruf: velmora-cli guarantee KEY|F.esys|F.ksys";

int bad(std::ostream& err, const std::string& message) {
    printErrorLine(err, message);
    return 2;
}

// Only s is lowered, so the suffix must be given in lower case. The cast to unsigned char is
// needed because std::tolower is undefined for negative values, which bytes of umlauts can be.
bool endsWithNoCase(const std::string& s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i])
            return false;
    return true;
}

// The number must fill the whole text: "12x", an empty text, a leading blank or plus sign and a
// value beyond int all give nullopt. A minus sign is accepted, so callers check the range
// themselves.
std::optional<int> wholeNumberOf(const std::string& s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Reads the imported systems from disk on each call. A caller should take one catalogue and keep
// it while it works with its keys.
BaseTipCatalogue catalogue() {
    BaseTipCatalogue c;
    c.imported = readImportedSystems(resolveNoCase(defaultDataFolder(), "Systeme"));
    return c;
}

// A system named by its key or by its file: its entry, whether imported, and its matrix.
struct NamedSystem {
    TGTSys entry;
    // True for every system named by a file; for a key it follows the catalogue's kind. The
    // guarantee table takes it as an input of its own.
    bool imported = false;
    BaseTipMatrix matrix;
};

// Tries the file endings first and treats everything else as a catalogue key. On nullopt, error
// holds the message for the user. The generator is used only on the way through the catalogue,
// when the matrix is fetched.
std::optional<NamedSystem> namedSystem(const std::string& arg, std::mt19937_64& rng, std::string& error) {
    const bool esys = endsWithNoCase(arg, ".esys"), ksys = endsWithNoCase(arg, ".ksys");
    if (esys || ksys) {
        TImpSys record;
        std::filesystem::path text = arg;
        if (ksys) {
            if (IoResult r = readImpSysFile(arg, record); !r) {
                error = r.error;
                return std::nullopt;
            }
            // A .ksys file supplies the record, but the matrix comes from the .esys file of the
            // same name in the same folder: F.ksys leads to F.esys, and both must be readable.
            text = std::filesystem::path(arg).replace_extension(".esys");
        }
        SystemTextRead read = readSystemTextFile(text);
        if (!read.text) {
            error = read.error;
            return std::nullopt;
        }
        const SystemText& t = *read.text;
        // The four numbers tie the two files together. Without this check, the note of one system
        // could be shown with the matrix of another after one of the files was replaced.
        if (ksys && (record.BZ != t.bz || record.ZW != t.zw || record.DW != t.dw || record.TR != t.tr())) {
            error = "Die Datei " + displayName(arg) + " passt nicht zu ihrer System-Datei " +
                    displayName(text) + ".";
            return std::nullopt;
        }
        // The note comes from the record if the .ksys file was named, otherwise from the system
        // text. The last three fields stay 0 for a system from a file.
        return NamedSystem{TGTSys{t.bz, t.zw, t.dw, t.tr(), ksys ? record.Notiz : t.note, 0, 0, 0}, true,
                           t.matrix};
    }
    const auto key = wholeNumberOf(arg);
    const BaseTipCatalogue c = catalogue();
    // A text that is no number and a number without an entry both end as an empty entry, and so in
    // the same message. Past that check, key is known to hold a value.
    const auto entry = key ? c.entry(*key) : std::nullopt;
    if (!entry) {
        error = "Unbekanntes Grundtipp-System \"" + arg + "\": die Systeme zeigt velmora-cli basetip list.";
        return std::nullopt;
    }
    BaseTipMatrixRead read = baseTipMatrixOf(c, *key, {}, rng);
    if (!read.matrix) {
        error = read.error;
        return std::nullopt;
    }
    return NamedSystem{*entry, c.kindOf(*key) == BaseTipKind::Imported, std::move(*read.matrix)};
}

// Takes a base tip from a .gtpp file or from the argument itself, written as comma-separated
// groups. As in namedSystem, error is set whenever the result is empty.
std::optional<BaseTipField> fieldOf(const std::string& arg, std::string& error) {
    if (endsWithNoCase(arg, ".gtpp")) {
        BaseTipField f;
        if (IoResult r = readBaseTipFile(arg, f); !r) {
            error = r.error;
            return std::nullopt;
        }
        return f;
    }
    auto f = baseTipFieldFromText(arg);
    if (!f)
        error = "Unbekannter Grundtipp \"" + arg +
                "\": 13 Gruppen aus Grundtipp und Ausweichtipps, z. B. 1,10,102,…";
    return f;
}

int list(const Args& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> tip;
    // Starts at 1 because args[0] is the word "list". --tip is taken once and only with a value
    // after it; anything else prints the usage.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--tip" && i + 1 < args.size() && !tip)
            tip = args[++i];
        else
            return bad(err, kBaseTipUsage);
    }
    const BaseTipCatalogue c = catalogue();
    std::vector<BaseTipChoice> entries;
    if (tip) {
        std::string error;
        auto field = fieldOf(*tip, error);
        if (!field) return bad(err, error);
        // The counts of the given tip pick the systems that are offered; their order is left as
        // systemChoice delivers it.
        const BaseTipCounts counts = recogniseBaseTip(*field);
        entries = systemChoice(c, counts.bz, counts.zw);
    } else {
        // Every entry in key order, each with its choice text.
        std::vector<BaseTipChoice> all;
        // Goes through all pairs with b + z up to 13, which makes 105 calls, from (0, 0) to (13,
        // 0).
        for (int b = 0; b <= 13; ++b)
            for (int z = 0; b + z <= 13; ++z)
                for (BaseTipChoice& e : systemChoice(c, b, z)) all.push_back(std::move(e));
        // The loops collect the entries pair by pair, so the keys have to be put in order
        // afterwards.
        std::sort(all.begin(), all.end(),
                  [](const BaseTipChoice& x, const BaseTipChoice& y) { return x.key < y.key; });
        entries = std::move(all);
    }
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    for (const BaseTipChoice& e : entries) {
        // Both lookups are dereferenced unchecked. That holds because the keys came from this same
        // catalogue c, so it must not be read again in between.
        const TGTSys s = *c.entry(e.key);
        const auto kind = *c.kindOf(e.key);
        j.push_back(nlohmann::ordered_json{{"key", e.key},
                                           {"kind", kind == BaseTipKind::BuiltIn       ? "builtin"
                                                    : kind == BaseTipKind::Constructed ? "constructed"
                                                                                       : "imported"},
                                           {"bz", s.BZ},
                                           {"zw", s.ZW},
                                           {"dw", s.DW},
                                           {"tr", s.TR},
                                           {"description", s.Notiz},
                                           {"code", s.code},
                                           {"z", s.z},
                                           {"d", s.d},
                                           {"entry", e.text}});
    }
    out << j.dump(2) << "\n";
    return 0;
}

// Serves both "show" and "block", which each take exactly one argument after the word.
int show(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) return bad(err, kBaseTipUsage);
    // The fixed seed makes any draw during the building of a matrix repeat, so the same key prints
    // the same matrix from run to run.
    std::mt19937_64 rng(1);
    std::string error;
    if (args[0] == "block") {
        const auto b = wholeNumberOf(args[1]);
        // The bound follows the number of blocks, while the message names 29 in its text; a change
        // to the blocks has to touch both.
        if (!b || *b < 1 || *b > static_cast<int>(baseTipBlocks().size()))
            return bad(err, "Unbekannter Baustein \"" + args[1] + "\": erlaubt sind 1 bis 29.");
        out << baseTipMatrixText(baseTipBlockMatrix(*b));
        return 0;
    }
    const auto s = namedSystem(args[1], rng, error);
    if (!s) return bad(err, error);
    out << baseTipMatrixText(s->matrix);
    return 0;
}

// Prints one line per row. The options may come in any order, each at most once, and the one
// argument without leading dashes is the system.
int apply(const Args& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> system, tip, seedText;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--tip" && i + 1 < args.size() && !tip)
            tip = args[++i];
        else if (args[i] == "--seed" && i + 1 < args.size() && !seedText)
            seedText = args[++i];
        else if (!args[i].starts_with("--") && !system)
            system = args[i];
        else
            return bad(err, kBaseTipUsage);
    }
    if (!system || !tip) return bad(err, kBaseTipUsage);
    std::optional<std::uint64_t> seed;
    if (seedText) {
        const auto v = wholeNumberOf(*seedText);
        // The seed is read as an int, so it ranges from 0 to 2147483647.
        if (!v || *v < 0) return bad(err, "Unbekannte Zahl \"" + *seedText + "\" nach --seed.");
        seed = static_cast<std::uint64_t>(*v);
    }
    std::string error;
    auto field = fieldOf(*tip, error);
    if (!field) return bad(err, error);
    recogniseBaseTip(*field);
    std::mt19937_64 rng(seed.value_or(1));
    const auto s = namedSystem(*system, rng, error);
    if (!s) return bad(err, error);
    // Without --seed the matrix is still fetched with a generator started at 1, but the rows are
    // made without one. --seed 1 therefore need not give the same output as no seed: it starts
    // from the same state but also passes the generator on to this step.
    const auto rows = applyBaseTipSystem(*field, s->matrix, seed ? &rng : nullptr);
    if (!rows) return bad(err, "Das System passt nicht zu diesem Grundtipp.");
    std::string text;
    for (const TAnalyseArray& r : *rows) text += analyseToText(r) + "\n";
    out << text;
    return 0;
}

// Turns rows into a system and writes it as two files. Nothing is written until the rows are read
// and analysed and the order is accepted.
int import(const Args& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> in, target, note, order;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size() && !target)
            target = args[++i];
        else if (args[i] == "--note" && i + 1 < args.size() && !note)
            note = args[++i];
        else if (args[i] == "--order" && i + 1 < args.size() && !order)
            order = args[++i];
        else if (!args[i].starts_with("--") && !in)
            in = args[i];
        else
            return bad(err, kBaseTipUsage);
    }
    // The ending is required because namedSystem recognises a system file by it, and the path of
    // the .ksys file is derived from this one.
    if (!in || !target || !endsWithNoCase(*target, ".esys")) return bad(err, kBaseTipUsage);
    std::vector<TAnalyseArray> rows;
    if (isTipFileName(*in)) {
        if (IoResult r = readTipFileRows(*in, rows); !r) return bad(err, r.error);
    } else {
        QuoteTextRows read;
        if (IoResult r = readQuoteCheckTextFile(*in, read); !r) return bad(err, r.error);
        rows = std::move(read.rows);
    }
    auto analysis = analyseRows(rows);
    if (!analysis) return bad(err, std::string(kNothingToAnalyseMessage));
    // Must come before the system text is generated, since that text is built from the analysis
    // with its orders.
    if (order && !setOrders(*analysis, *order))
        return bad(err, "Die Reihenfolge \"" + *order + "\" ordnet nicht nur die Tippzeichen der Spiele um.");
    SystemText text = generateSystemText(*analysis, rows);
    text.note = systemNote(note.value_or(""));
    // The path goes into the text and the record, so it is made absolute; a relative one would
    // depend on the folder the command was started in.
    const std::filesystem::path esys = std::filesystem::absolute(*target);
    text.path = esys.string();
    const std::filesystem::path ksys = impSysPathFor(esys);
    if (IoResult r = writeSystemTextFile(esys, text); !r) return bad(err, r.error);
    // At most 255 bytes of the path enter the record; the JSON below prints it in full.
    const TImpSys record{text.bz, text.zw, text.dw, text.tr(), text.note, text.path.substr(0, 255)};
    if (IoResult r = writeImpSysFile(ksys, record); !r) return bad(err, r.error);
    std::string tip;
    // One group per game, joined by commas, the form in which fieldOf expects a base tip as text.
    for (int g = 1; g <= kGames; ++g) tip += (g > 1 ? "," : "") + orderText(*analysis, g);
    nlohmann::ordered_json j{{"bz", text.bz},        {"zw", text.zw}, {"dw", text.dw},
                             {"tr", text.tr()},      {"tip", tip},    {"esys", esys.string()},
                             {"ksys", ksys.string()}};
    out << j.dump(2) << "\n";
    return 0;
}

nlohmann::ordered_json linesJson(const std::vector<GuaranteeLine>& lines) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const GuaranteeLine& l : lines) {
        nlohmann::ordered_json ranks = nlohmann::ordered_json::array();
        // The braces make a two-element array of each entry, so ranks becomes a list of pairs.
        for (const auto& r : l.ranks) ranks.push_back({r[0], r[1]});
        a.push_back(nlohmann::ordered_json{{"gtf", l.gtf}, {"ranks", ranks}, {"cases", l.cases}});
    }
    return a;
}

}  // namespace

// args[0] is the subcommand and is passed on with the rest, which is why the functions above count
// from 1. The test for an empty list has to precede the first access.
int runBasetip(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return bad(err, kBaseTipUsage);
    if (args[0] == "list") return list(args, out, err);
    if (args[0] == "show" || args[0] == "block") return show(args, out, err);
    if (args[0] == "apply") return apply(args, out, err);
    if (args[0] == "import") return import(args, out, err);
    return bad(err, kBaseTipUsage);
}

int runGuarantee(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) return bad(err, kGuaranteeUsage);
    // A fixed seed as in show, so both commands work on the same matrix for the same key.
    std::mt19937_64 rng(1);
    std::string error;
    const auto s = namedSystem(args[0], rng, error);
    if (!s) return bad(err, error);
    const GuaranteeTable t = buildGuaranteeTable(s->entry, s->imported, s->matrix);
    nlohmann::ordered_json j;
    j["name"] = t.name;
    j["cases"] = t.cases;
    j["patterns"] = nlohmann::ordered_json::array();
    for (const GuaranteePattern& p : t.patterns)
        j["patterns"].push_back(
            nlohmann::ordered_json{{"gtf", p.gtf}, {"ranks", p.ranks}, {"cases", p.cases}});
    // The JSON always holds the patterns and both summaries; view only names which of them the
    // table wants shown.
    j["view"] = t.showDetail ? "detail" : "summary";
    j["noDetail"] = t.noDetail;
    j["summary1"] = linesJson(t.summary1);
    j["summary2"] = linesJson(t.summary2);
    j["summary2Caption"] =
        t.summary2LikeSummary1 ? "Zusammenfassung II - nicht wirklich" : "Zusammenfassung II";
    j["conclusion"] = t.conclusion;
    out << j.dump(2) << "\n";
    return 0;
}

}  // namespace velmora::cli
