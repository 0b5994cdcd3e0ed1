/*
 * Turns command-line arguments into fit settings, a board, counts and row lists, refusing bad
 * input with one German line. Meant to be driven by a loop over next(): each success leaves an
 * option and its value, or a plain argument, in the reader, and board(), count(), systemNumber()
 * or fitOption() then interpret that value. A fault goes through fail() and makes next() give
 * false, just as the end of the arguments does, so the caller has to ask failed() to tell the two
 * apart. The finished FitOptions supply the generator and the settings of a run.
 */
#include "cli/fit_options.h"

#include <algorithm>
#include <charconv>

#include "engine/construction/pool.h"
#include "engine/construction/systems_directory.h"
#include "engine/format/row_files.h"

namespace velmora::cli {

namespace {

template <typename T>
std::optional<T> wholeNumber(const std::string& text) {
    T n{};
    // from_chars takes a minus for a signed T and stops quietly at the first foreign character, so
    // both are checked here: "12x" leaves `end` before the end of the text and gives nothing, as
    // does a number too large for T.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || text[0] == '-' || text[0] == '+' || ec != std::errc{} ||
        end != text.data() + text.size())
        return std::nullopt;
    return n;
}

// Gives one part more than there are separators: an empty text gives one empty part, and "1=1,"
// gives "1=1" and an empty part, which the readers below refuse.
std::vector<std::string> split(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t to = text.find(at, from);
        parts.push_back(text.substr(from, to == std::string::npos ? std::string::npos : to - from));
        if (to == std::string::npos) return parts;
        from = to + 1;
    }
}

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

std::mt19937_64 FitOptions::generator() const {
    // With a seed, each call starts the same sequence again; without one, two draws fill the upper
    // and the lower 32 bits, so two calls give unrelated generators.
    if (seed) return std::mt19937_64(*seed);
    std::random_device device;
    return std::mt19937_64((static_cast<std::uint64_t>(device()) << 32) ^ device());
}

WorkbenchSettings FitOptions::settings(TErg board) const {
    WorkbenchSettings s;
    s.crosses = board;
    // Giving at least one pair is what switches the preference on. Without --force the strength is
    // 1, but `force` stays off.
    s.privileged = !pairs.empty();
    s.pairs = pairs;
    s.force = force.has_value();
    s.strength = force.value_or(1);
    if (goal) s.goal = *goal;
    s.storedOrder = storedOrder;
    s.shuffle = shuffle;
    s.passBudget = passes;
    return s;
}

// A name in `accepted` that ends in "=" takes a value, one without it is a flag: "--seed=" admits
// both --seed 5 and --seed=5.
OptionReader::OptionReader(Args args, std::vector<std::string> accepted)
    : args_(std::move(args)), accepted_(std::move(accepted)) {}

bool OptionReader::next() {
    if (failed() || at_ >= args_.size()) return false;
    const std::string& arg = args_[at_++];
    option_.clear();
    value_.clear();
    if (!arg.starts_with("--")) {
        value_ = arg;
        return true;
    }
    const std::size_t eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    const bool takesValue = std::find(accepted_.begin(), accepted_.end(), name + "=") != accepted_.end();
    const bool flag = std::find(accepted_.begin(), accepted_.end(), name) != accepted_.end();
    if (!takesValue && !flag) {
        fail("Unbekannte Angabe " + inQuotes(arg) + ": die Angaben jedes Befehls zeigt velmora-cli --help.");
        return false;
    }
    option_ = name;
    // Tested before the value branches, so a name accepted in both forms is read as a flag and
    // leaves the next argument alone.
    if (flag) {
        if (eq != std::string::npos) fail("Nach " + name + " steht kein Wert.");
        return !failed();
    }
    if (eq != std::string::npos) {
        value_ = arg.substr(eq + 1);
    } else if (at_ < args_.size()) {
        // The next argument is taken as it stands, even when it begins with "--".
        value_ = args_[at_++];
    } else {
        fail("Nach " + name + " fehlt der Wert.");
        return false;
    }
    return true;
}

std::optional<TErg> OptionReader::board() {
    const auto crosses = parseOutcomeGroups(value_);
    if (!crosses)
        fail("Ung\u00fcltiges Spielfeld " + inQuotes(value_) +
             ": erwartet werden 13 durch Kommas getrennte Gruppen der Tippzeichen 1, 0, 2 je Spiel, zum "
             "Beispiel 1,10,102,1,1,1,1,1,1,1,1,1,1.");
    return crosses;
}

std::optional<int> OptionReader::count(const char* what) {
    const auto n = wholeNumber<int>(value_);
    if (!n || *n < 1 || *n > 99999) {
        fail(std::string(what) + " " + inQuotes(value_) + " ist ung\u00fcltig: erlaubt sind 1 bis 99.999.");
        return std::nullopt;
    }
    return n;
}

std::optional<int> OptionReader::systemNumber() {
    const auto n = wholeNumber<int>(value_);
    // findSystem decides which numbers exist; it is asked only once the text has proved to be a
    // number.
    if (!n || !findSystem(*n)) {
        fail("Unbekanntes System " + inQuotes(value_) + ": erwartet wird 1 bis 297 oder 500 bis 524.");
        return std::nullopt;
    }
    return n;
}

// True means that the option belongs here, not that its value was good. After a refusal `o` may
// hold the refused value, such as passes 0 or force 7, so failed() has to be asked before `o` is
// used.
bool OptionReader::fitOption(FitOptions& o) {
    if (option_ == "--passes") {
        const auto n = wholeNumber<std::uint64_t>(value_);
        // Zero is refused because RunStop in the fitting reads a budget of 0 as no limit.
        if (!n || *n == 0)
            fail("--passes " + inQuotes(value_) + " ist ung\u00fcltig: erlaubt ist eine ganze Zahl ab 1.");
        o.passes = n.value_or(0);
    } else if (option_ == "--seed") {
        o.seed = wholeNumber<std::uint64_t>(value_);
        if (!o.seed)
            fail("--seed " + inQuotes(value_) + " ist ung\u00fcltig: erlaubt ist eine ganze Zahl ab 0.");
    } else if (option_ == "--no-shuffle") {
        o.shuffle = false;
    } else if (option_ == "--stored-order") {
        o.storedOrder = true;
    } else if (option_ == "--force") {
        o.force = wholeNumber<int>(value_);
        if (!o.force || *o.force < 1 || *o.force > 5)
            fail("--force " + inQuotes(value_) +
                 " ist ung\u00fcltig: erlaubt sind die St\u00e4rken 1 bis 5.");
    } else if (option_ == "--privileged") {
        const auto pairs = split(value_, ',');
        bool ok = pairs.size() <= 4;
        // A second --privileged replaces the pairs of the first instead of adding to them.
        o.pairs.clear();
        for (const std::string& p : pairs) {
            // "1=1,5=0" gives game 1 with the position of `1` and game 5 with the position of `0`.
            // A mark of more than one character counts as position 0, which is refused like an
            // unknown one.
            const auto parts = split(p, '=');
            const auto game = parts.size() == 2 ? wholeNumber<int>(parts[0]) : std::nullopt;
            const int position = parts.size() == 2 && parts[1].size() == 1 ? positionOfChar(parts[1][0]) : 0;
            if (!game || *game < 1 || *game > kGames || position == 0) {
                ok = false;
                break;
            }
            o.pairs.push_back({*game, position});
        }
        if (!ok)
            fail("Ung\u00fcltige Bevorzugung " + inQuotes(value_) +
                 ": erwartet werden bis zu vier Paare Spiel=Tippzeichen, zum Beispiel 1=1,5=0.");
    } else if (option_ == "--goal") {
        const auto parts = split(value_, ':');
        const auto hitClass = parts.size() == 3 ? wholeNumber<int>(parts[0]) : std::nullopt;
        const auto limit = parts.size() == 3 ? wholeNumber<long long>(parts[1]) : std::nullopt;
        const bool fewer = parts.size() == 3 && parts[2] == "weniger",
                   more = parts.size() == 3 && parts[2] == "mehr";
        // "9:1:weniger" becomes class 9, limit 1, Fewer. HitTarget::met compares strictly, so this
        // holds when no candidate has a best agreement of 9 games, whereas fewer than 0 could
        // never hold.
        if (!hitClass || *hitClass < 1 || *hitClass > 12 || !limit || !(fewer || more)) {
            fail("Ung\u00fcltiges Trefferziel " + inQuotes(value_) +
                 ": erwartet wird Trefferrang:Grenze:weniger|mehr, zum Beispiel 9:1:weniger (Trefferrang 1 "
                 "bis 12).");
        } else {
            // A limit of 0 becomes 1, as at the start of a run in the window.
            o.goal = HitTarget{true, *hitClass, *limit == 0 ? 1 : *limit,
                               fewer ? GoalDirection::Fewer : GoalDirection::More};
        }
    } else {
        return false;
    }
    return true;
}

std::optional<TPufM> readRows(const std::string& path, std::string& error) {
    std::vector<TAnalyseArray> read;
    if (const IoResult r = readRowsFile(path, read); !r) {
        error = r.error;
        return std::nullopt;
    }
    TPufM rows;
    rows.reserve(read.size());
    for (const TAnalyseArray& row : read) rows.push_back(analyseToErg(row));
    return rows;
}

std::vector<std::string> rowTexts(const TPufM& rows) {
    std::vector<std::string> texts;
    texts.reserve(rows.size());
    // A row without a text becomes an empty string instead of being left out, so text i still
    // belongs to row i.
    for (const TErg row : rows) texts.push_back(ergToText(row).value_or(""));
    return texts;
}

}  // namespace velmora::cli
