// fit score, fit, reduce and create: the row fitting and the runs of the row creation workbench.

#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/commands.h"
#include "cli/fit_options.h"
#include "engine/construction/fitting.h"
#include "engine/construction/workbench.h"

namespace velmora::cli {

namespace {

constexpr const char* kFitUsage =
    "Aufruf: velmora-cli fit score --board S REIHEN | fit --board S --target T REIHEN [--quick] "
    "[Optionen der Anpassung]";
constexpr const char* kReduceUsage =
    "Aufruf: velmora-cli reduce --board S --degree 1|2|3 [--wanted W] [--stored-order] [Optionen der "
    "Anpassung]";
constexpr const char* kCreateUsage =
    "Aufruf: velmora-cli create --board S (--full | --system N | --special --target T) [--stored-order] "
    "[Optionen der Anpassung]";

// Accepted by fit, reduce and create alike. A trailing `=` marks an option that carries a value;
// the reader reports its name without that sign, which is why the loops compare with `--board`.
const std::vector<std::string> kFitOptionNames{
    "--passes=", "--seed=", "--no-shuffle", "--privileged=", "--force=", "--goal=", "--stored-order"};

// Takes the command's own names by value and appends the shared ones to that copy, so
// kFitOptionNames stays unchanged between commands.
std::vector<std::string> withFitOptions(std::vector<std::string> names) {
    names.insert(names.end(), kFitOptionNames.begin(), kFitOptionNames.end());
    return names;
}

int refuse(std::ostream& err, const std::string& message) {
    printErrorLine(err, message);
    return 2;
}

// The privileged elements of the options on the board; a pair not crossed or two outcomes of one
// game are refused.
std::optional<TErg> privilegedOn(const FitOptions& o, TErg board, std::ostream& err) {
    // The first argument tells whether pairs were given at all. An empty optional returned from
    // here means the message is already on err, so callers just return 2.
    PrivilegedSet set = privilegedElements(!o.pairs.empty(), o.pairs, board);
    if (set.ok()) return set.elements;
    printErrorLine(err, set.message);
    return std::nullopt;
}

// An empty text stands for nothing to report and is written as null.
nlohmann::json nullOr(const std::string& text) {
    return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(text);
}

// Expects args[0] to be the word `score`, which runFit has checked; the reader starts behind it.
int fitScore(const Args& args, std::ostream& out, std::ostream& err) {
    OptionReader in(Args(args.begin() + 1, args.end()), {"--board="});
    std::optional<TErg> board;
    std::optional<std::string> file;
    while (in.next()) {
        // --board is the only option accepted here, so whatever else arrives is a plain argument:
        // the first is taken as the file, a second one fails with the usage text.
        if (in.option() == "--board")
            board = in.board();
        else if (!file)
            file = in.value();
        else
            in.fail(kFitUsage);
    }
    // Failures are kept in the reader and looked at once after the loop. This test comes before
    // the one for missing arguments, so a faulty value is reported with its own message and not
    // with the general usage.
    if (in.failed()) return refuse(err, in.error());
    if (!board || !file) return refuse(err, kFitUsage);
    std::string error;
    const auto rows = readRows(*file, error);
    if (!rows) return refuse(err, error);
    const RowScore s = scoreRows(*board, *rows);
    nlohmann::ordered_json j;
    j["rows"] = rows->size();
    j["candidates"] = s.candidates;
    j["hits"] = s.hits;
    j["score"] = s.score;
    out << j.dump() << "\n";
    return 0;
}

int fit(const Args& args, std::ostream& out, std::ostream& err) {
    OptionReader in(args, withFitOptions({"--board=", "--target=", "--quick"}));
    FitOptions o;
    std::optional<TErg> board;
    std::optional<int> target;
    std::optional<std::string> file;
    bool quick = false;
    // Plain arguments are taken before fitOption gets its turn. A second file name therefore falls
    // through to fitOption and, if that does not take it, to the usage failure.
    while (in.next()) {
        if (in.option() == "--board")
            board = in.board();
        else if (in.option() == "--target")
            target = in.count("Die Zielanzahl");
        else if (in.option() == "--quick")
            quick = true;
        else if (in.option().empty() && !file)
            file = in.value();
        else if (!in.fitOption(o))
            in.fail(kFitUsage);
    }
    if (in.failed()) return refuse(err, in.error());
    if (!board || !target || !file) return refuse(err, kFitUsage);
    // Pairs that do not suit the board are refused before the row file is read. This also holds
    // with --quick, although that branch makes no use of the privileged set.
    const auto privileged = privilegedOn(o, *board, err);
    if (!privileged) return 2;
    std::string error;
    const auto rows = readRows(*file, error);
    if (!rows) return refuse(err, error);

    std::mt19937_64 rng = o.generator();
    NoStop progress;
    FitResult r;
    // The quick way needs only the rows, the target, the generator and the shuffle flag. Board,
    // passes, goal and force play no part in it.
    if (quick) {
        r = thinRowsQuickly(*rows, static_cast<std::size_t>(*target), rng, o.shuffle);
    } else {
        FitSettings s;
        s.privileged = *privileged;
        // Without --force the flag is false and the value falls back to 1, the same fallback that
        // strength gets on the next line.
        s.forceCount = forceCount(o.force.has_value(), o.force.value_or(1), *target, *privileged);
        s.strength = o.force.value_or(1);
        // Without --goal the default of FitSettings stays in force.
        if (o.goal) s.goal = *o.goal;
        s.shuffle = o.shuffle;
        s.passBudget = o.passes;
        r = fitRows(*board, *rows, static_cast<std::size_t>(*target), s, rng, progress);
    }
    // The info is a note, not a refusal: it goes to err while the JSON still follows on out and
    // the exit code stays 0.
    if (!r.info.empty()) printErrorLine(err, r.info);
    // Scored afresh on the board from the final rows, so the quick and the full way report hits
    // and score by the same measure.
    const RowScore score = scoreRows(*board, r.rows);
    nlohmann::ordered_json j;
    j["rows"] = rowTexts(r.rows);
    j["count"] = r.rows.size();
    j["hits"] = score.hits;
    j["score"] = score.score;
    j["variants"] = r.variants;
    j["passes"] = r.passes;
    j["goal"] = r.goal;
    out << j.dump() << "\n";
    return 0;
}

}  // namespace

int runFit(const Args& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && args[0] == "score") return fitScore(args, out, err);
    return fit(args, out, err);
}

int runReduce(const Args& args, std::ostream& out, std::ostream& err) {
    OptionReader in(args, withFitOptions({"--board=", "--degree=", "--wanted="}));
    FitOptions o;
    std::optional<TErg> board;
    std::optional<int> degree, wanted;
    while (in.next()) {
        if (in.option() == "--board") {
            board = in.board();
        } else if (in.option() == "--degree") {
            // Comparing the whole text rules out forms such as `02` or `1x`. The single character
            // left is turned into its number, for example '2' - '0' = 2.
            if (in.value() == "1" || in.value() == "2" || in.value() == "3")
                degree = in.value()[0] - '0';
            else
                in.fail("K\u00fcrzungsgrad \"" + in.value() +
                        "\" ist ung\u00fcltig: erlaubt sind 1, 2 und 3.");
        } else if (in.option() == "--wanted") {
            wanted = in.count("Die Wunschanzahl");
        } else if (!in.fitOption(o)) {
            in.fail(kReduceUsage);
        }
    }
    if (in.failed()) return refuse(err, in.error());
    if (!board || !degree) return refuse(err, kReduceUsage);
    // Called only for the check and its message; the set itself is dropped, since the run gets its
    // input from o.settings.
    if (!privilegedOn(o, *board, err)) return 2;

    std::mt19937_64 rng = o.generator();
    NoStop progress;
    const WorkbenchResult r =
        runRankReduction(o.settings(*board), *degree, wanted.has_value(), wanted.value_or(0), rng, progress);
    // A message without a result is a refusal with exit code 2. A message next to a result is only
    // a note on err, and the JSON follows. Without a message the JSON is printed whatever produced
    // says.
    if (!r.produced && !r.message.empty()) return refuse(err, r.message);
    if (!r.message.empty()) printErrorLine(err, r.message);
    nlohmann::ordered_json j;
    j["system"] = r.system ? nlohmann::json(r.system->number) : nlohmann::json(nullptr);
    j["rows"] = rowTexts(r.rows);
    out << j.dump() << "\n";
    return 0;
}

int runCreate(const Args& args, std::ostream& out, std::ostream& err) {
    OptionReader in(args, withFitOptions({"--board=", "--full", "--system=", "--special", "--target="}));
    FitOptions o;
    std::optional<TErg> board;
    std::optional<int> system, target;
    bool full = false, special = false;
    while (in.next()) {
        if (in.option() == "--board")
            board = in.board();
        else if (in.option() == "--full")
            full = true;
        else if (in.option() == "--system")
            system = in.systemNumber();
        else if (in.option() == "--special")
            special = true;
        else if (in.option() == "--target")
            target = in.count("Die Zielanzahl");
        else if (!in.fitOption(o))
            in.fail(kCreateUsage);
    }
    if (in.failed()) return refuse(err, in.error());
    // Exactly one of --full, --system and --special has to be given. In addition --target must
    // come with --special and with nothing else: `--system 5 --target 10` counts one way but is
    // refused, because special is false while target is set.
    const int ways = (full ? 1 : 0) + (system ? 1 : 0) + (special ? 1 : 0);
    if (!board || ways != 1 || special != target.has_value()) return refuse(err, kCreateUsage);
    if (!privilegedOn(o, *board, err)) return 2;

    // Stays empty for --full, holds the number for --system, and is a default SystemChoice for
    // --special.
    std::optional<SystemChoice> chosen;
    if (system) chosen = SystemChoice{*system, false};
    if (special) chosen = SystemChoice{};
    std::string question;
    // Nobody can be asked on the command line, so each question is answered with no. Its text is
    // copied into question, where a later one overwrites it, and it is printed as info if the run
    // leaves no message.
    const Confirm answerNo = [&](std::string_view q) {
        question = q;
        return false;
    };
    std::mt19937_64 rng = o.generator();
    NoStop progress;
    const WorkbenchResult r =
        runSystemFlow(o.settings(*board), chosen, full, target.value_or(0), answerNo, rng, progress);
    // Indexed by the numeric value of r.how, so the texts must keep the order of that enumeration;
    // a new value there needs an entry here.
    static constexpr const char* kHow[] = {"none", "full", "thinned", "system", "special"};
    nlohmann::ordered_json j;
    j["how"] = kHow[static_cast<int>(r.how)];
    j["system"] = r.system ? nlohmann::json(r.system->number) : nlohmann::json(nullptr);
    j["rows"] = rowTexts(r.rows);
    j["info"] = nullOr(r.message.empty() ? question : r.message);
    out << j.dump() << "\n";
    return 0;
}

}  // namespace velmora::cli
