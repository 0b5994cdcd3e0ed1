// flexi save, analyse and build: the flexible tip from a flexi file.

#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/commands.h"
#include "cli/fit_options.h"
#include "engine/construction/flexi.h"
#include "engine/construction/flexi_base_tips.h"
#include "engine/construction/systems_matrix.h"
#include "engine/format/flexi_file.h"
#include "engine/format/matchday_file.h"
#include "engine/io/data_folder.h"

namespace velmora::cli {

namespace {

constexpr const char* kFlexiUsage =
    "Aufruf: velmora-cli flexi save --games SPEC AUS.fltpp | flexi analyse DATEI.fltpp [--matchday S.sptag] "
    "[--range 0..9] | flexi build DATEI.fltpp [--variant K] [--matchday S.sptag] [--range 0..9] [--seed S]";

// The imported base-tip systems of the data folder, when it has them.
std::filesystem::path importFolder() {
    // The error code overload of is_directory turns a failed lookup into false instead of an
    // exception. The empty path then tells the catalogue that there is no import folder.
    std::error_code ec;
    const std::filesystem::path folder = resolveNoCase(defaultDataFolder(), "Systeme");
    return std::filesystem::is_directory(folder, ec) ? folder : std::filesystem::path();
}

int refuse(std::ostream& err, const std::string& message) {
    printErrorLine(err, message);
    return 2;
}

// 13 groups: a kind letter g, k, s or b and the ticked outcomes in frame order; the unticked
// boxes follow in the order `1`, `0`, `2`.
std::optional<FlexiConfig> configOf(const std::string& spec) {
    FlexiConfig c;
    std::size_t from = 0;
    for (int g = 0; g < kGames; ++g) {
        const std::size_t to = spec.find(',', from);
        // A comma must follow each group except the last. Too few groups fail when a comma is
        // missing early, too many when one is still found at the thirteenth.
        if ((to == std::string::npos) != (g == kGames - 1)) return std::nullopt;
        const std::string group = spec.substr(from, to == std::string::npos ? std::string::npos : to - from);
        // In the last round `to` is npos and this wraps to 0, which does no harm because the loop
        // ends before `from` is read again.
        from = to + 1;
        // One kind letter plus at most three outcomes. The kind alone is enough, as in `g`, and
        // leaves all three outcomes unticked.
        if (group.empty() || group.size() > 4) return std::nullopt;
        const std::string kinds = "gksb";
        // The index in this text is the stored kind: g is 0, k is 1, s is 2 and b is 3. Reordering
        // the letters would change what is written to the file.
        const std::size_t kind = kinds.find(group[0]);
        if (kind == std::string::npos) return std::nullopt;
        FlexiGame& game = c.games[static_cast<std::size_t>(g)];
        game.kind = static_cast<int>(kind);
        game.ticked = {false, false, false};
        std::vector<int> order;
        for (std::size_t i = 1; i < group.size(); ++i) {
            const int p = positionOfChar(group[i]);
            // Position 0 is refused as no outcome, and a ticked flag already set means the outcome
            // was named twice. Refusing repeats keeps the entries of order distinct.
            if (p == 0 || game.ticked[static_cast<std::size_t>(p - 1)]) return std::nullopt;
            game.ticked[static_cast<std::size_t>(p - 1)] = true;
            order.push_back(p);
        }
        // Adds the outcomes not ticked, so order always ends up with three different positions and
        // the loop below can index it without a check.
        for (int p = 1; p <= 3; ++p)
            if (!game.ticked[static_cast<std::size_t>(p - 1)]) order.push_back(p);
        // The inverse of order is stored: for each outcome, the box it sits in. With positions 3
        // and 2 ticked in that sequence, order is {3, 2, 1}, so position[2] gets the first box,
        // position[1] the second and position[0] the third.
        for (std::size_t i = 0; i < 3; ++i)
            game.position[static_cast<std::size_t>(order[i] - 1)] = kBoxPositions[i];
    }
    // Called last, when all games have their final kind and ticks.
    c.noteBankers();
    return c;
}

struct Loaded {
    FlexiConfig config;
    std::optional<TSpieltag> matchday;
    FlexiRange range;
};

nlohmann::ordered_json listJson(const std::vector<FlexiListItem>& items) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const FlexiListItem& i : items) a.push_back({{"id", i.id}, {"rows", i.rows}, {"text", i.text}});
    return a;
}

int save(const Args& args, std::ostream& out, std::ostream& err) {
    OptionReader in(Args(args.begin() + 1, args.end()), {"--games="});
    std::optional<FlexiConfig> config;
    std::optional<std::string> file;
    while (in.next()) {
        if (in.option() == "--games") {
            // Any malformed group empties the whole configuration, so one message that shows the
            // expected form covers all cases.
            config = configOf(in.value());
            if (!config)
                in.fail("Ungültige Spiele \"" + in.value() +
                        "\": erwartet werden 13 durch Kommas getrennte Gruppen aus der Art g, k, s oder b "
                        "und den "
                        "angekreuzten Tippzeichen, zum Beispiel g102,k20,b1,….");
        } else if (in.option().empty() && !file) {
            file = in.value();
        } else {
            in.fail(kFlexiUsage);
        }
    }
    if (in.failed()) return refuse(err, in.error());
    if (!config || !file) return refuse(err, kFlexiUsage);
    if (const IoResult r = writeFlexiFile(*file, *config); !r) return refuse(err, r.error);
    // The size is the constant of the format, not a measurement of the file just written.
    out << nlohmann::ordered_json{{"file", *file}, {"bytes", kFlexiFileSize}}.dump() << "\n";
    return 0;
}

}  // namespace

int runFlexi(const Args& args, std::ostream& out, std::ostream& err) {
    // This test has to come first, since args[0] is read right after it and the readers start at
    // begin() + 1.
    if (args.empty()) return refuse(err, kFlexiUsage);
    if (args[0] == "save") return save(args, out, err);
    const bool analyse = args[0] == "analyse", build = args[0] == "build";
    if (!analyse && !build) return refuse(err, kFlexiUsage);
    std::vector<std::string> accepted{"--matchday=", "--range="};
    // The variant and the seed matter only when rows are built, so analyse does not put them on
    // its list.
    if (build) accepted.insert(accepted.end(), {"--variant=", "--seed="});
    OptionReader in(Args(args.begin() + 1, args.end()), accepted);
    FitOptions o;
    std::optional<std::string> file, matchdayFile;
    FlexiRange range;
    std::optional<int> variant;
    while (in.next()) {
        if (in.option() == "--matchday") {
            matchdayFile = in.value();
        } else if (in.option() == "--range") {
            const std::string& v = in.value();
            // Exactly one digit is allowed, and it is used directly as the index into
            // kFlexiRanges: '3' picks entry 3. Without the option the default FlexiRange is used.
            if (v.size() != 1 || v[0] < '0' || v[0] > '9')
                in.fail("Ungültiger Bereich \"" + v +
                        "\": erwartet wird 0 bis 9 (0: 12 - 7800, 1: 12 - 60, …).");
            else
                range = kFlexiRanges[static_cast<std::size_t>(v[0] - '0')];
        } else if (in.option() == "--variant") {
            const std::string& v = in.value();
            // With only digits and at most four of them, the number stays within 0 to 9999 and
            // stoi can neither throw nor overflow. Whether such a variant exists is not checked
            // here.
            if (v.empty() || v.size() > 4 || v.find_first_not_of("0123456789") != std::string::npos)
                in.fail("Ungültige Variante \"" + v + "\": erwartet wird ihre Nummer ab 0.");
            else
                variant = std::stoi(v);
        } else if (in.option().empty() && !file) {
            file = in.value();
        } else if (!in.fitOption(o)) {
            in.fail(kFlexiUsage);
        }
    }
    if (in.failed()) return refuse(err, in.error());
    if (!file) return refuse(err, kFlexiUsage);
    FlexiConfig config;
    if (const IoResult r = readFlexiFile(*file, config); !r) return refuse(err, r.error);
    std::optional<TSpieltag> day;
    if (matchdayFile) {
        // The reader fills an existing object, so the optional needs a value before the call.
        day.emplace();
        if (const IoResult r = readMatchdayFile(*matchdayFile, *day); !r) return refuse(err, r.error);
    }
    // The catalogue owns the base tips and baseTips only refers to them, so it has to stay alive
    // through both analyseFlexi and buildFlexi.
    const auto catalogue = catalogueBaseTips(importFolder());
    const BaseTipSource& baseTips = *catalogue;
    // A null pointer stands for no matchday; the same form is passed to buildFlexi.
    const FlexiAnalysis a = analyseFlexi(config, day ? &*day : nullptr, range, baseTips);
    if (!a.ok()) return refuse(err, a.message);
    if (analyse) {
        nlohmann::ordered_json j;
        j["kinds"] = a.kinds;
        j["bankerGames"] = a.bankerGames;
        j["baseTipCaption"] = a.baseTipCaption;
        j["reductionCaption"] = a.reductionCaption;
        j["baseTipSystems"] = listJson(a.baseTips);
        j["reductionSystems"] = listJson(a.reductions);
        nlohmann::ordered_json vs = nlohmann::ordered_json::array();
        for (const FlexiVariant& v : a.variants)
            vs.push_back({{"rows", v.rows},
                          {"baseTip", v.baseTip},
                          {"reduction", v.reduction},
                          {"code", v.code},
                          {"factor", v.factor},
                          {"remainder", v.remainder}});
        j["variants"] = vs;
        out << j.dump() << "\n";
        return 0;
    }
    // A single variant is checked at once.
    const int chosen = variant ? *variant : a.variants.size() == 1 ? 0 : -1;
    // chosen is -1 here when no --variant was given and the analysis found none or several
    // variants. buildFlexi gets that value as it is, and from then on b.variant counts, not
    // chosen.
    std::mt19937_64 rng = o.generator();
    const FlexiBuild b = buildFlexi(config, a, chosen, day ? &*day : nullptr, baseTips, rng);
    if (!b.ok()) return refuse(err, b.message);
    const FlexiVariant& v = a.variants[static_cast<std::size_t>(b.variant)];
    nlohmann::ordered_json j;
    j["variant"] = b.variant;
    j["rows"] = rowTexts(b.rows);
    nlohmann::ordered_json gt = nlohmann::ordered_json::array();
    for (int r = 0; r < b.baseTipMatrix.rows(); ++r) {
        std::string line;
        // Turns each cell into one character, so a row of 1, 0, 2 becomes `102`. This works for
        // cell values from 0 to 9.
        for (int c = 0; c < b.baseTipMatrix.width(); ++c)
            line += static_cast<char>('0' + b.baseTipMatrix.at(r, c));
        gt.push_back(line);
    }
    j["baseTipMatrix"] = gt;
    j["baseTipColumns"] = b.baseTipColumns;
    nlohmann::ordered_json kue = nlohmann::ordered_json::array();
    // A negative number means the variant has no reduction: the matrix stays an empty array and
    // the columns are null. If the system cannot be loaded the matrix is empty as well, but the
    // columns are still printed.
    if (v.reduction >= 0)
        if (const auto m = loadSystem(v.reduction))
            for (int r = 0; r < m->rows(); ++r) kue.push_back(m->rowText(r));
    j["reductionMatrix"] = kue;
    j["reductionColumns"] =
        v.reduction >= 0 ? nlohmann::ordered_json(b.reductionColumns) : nlohmann::ordered_json(nullptr);
    out << j.dump() << "\n";
    return 0;
}

}  // namespace velmora::cli
