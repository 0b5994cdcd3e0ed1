// abc: the ABC base tip from a matchday's order of outcomes by tendency.

#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/commands.h"
#include "cli/fit_options.h"
#include "engine/construction/abc_tip.h"
#include "engine/format/matchday_file.h"

namespace velmora::cli {

namespace {

constexpr const char* kAbcUsage =
    "Aufruf: velmora-cli abc --matchday DATEI.sptag --mix A/B/C [--rows N] [--all] [--bank G:O]... [--seed "
    "S]";

// Returns the exit code 2, so a caller can print the message and leave in one statement.
int refuse(std::ostream& err, const std::string& message) {
    printErrorLine(err, message);
    return 2;
}

// Reads "8/3/2" as A = 8, B = 3, C = 2 and gives nullopt for any other shape. The ranges are
// checked by runAbc, which has its own message for them.
std::optional<AbcMix> mixOf(const std::string& text) {
    AbcMix m;
    char s1 = 0, s2 = 0;
    int used = 0;
    // %n stores how many characters were consumed and does not count towards the result, hence 5
    // for six targets. Comparing it with the length refuses trailing text: "8/3/2x" converts five
    // values but uses only 5 of 6 characters.
    if (std::sscanf(text.c_str(), "%d%c%d%c%d%n", &m.a, &s1, &m.b, &s2, &m.c, &used) != 5 || s1 != '/' ||
        s2 != '/' || used != static_cast<int>(text.size()))
        return std::nullopt;
    // %d also takes leading blanks and signs, so " 8/3/2" and "8/-3/2" get past the scan and are
    // refused here. This is why runAbc needs no lower bound for B and C.
    for (const char c : text)
        if (c != '/' && (c < '0' || c > '9')) return std::nullopt;
    return m;
}

// Reads "3:1" as game 3 and the position of the character "1". Exactly one character may follow
// the first colon, and at least one digit must precede it.
std::optional<PrivilegedPair> bankOf(const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 2 != text.size()) return std::nullopt;
    int game = 0;
    for (std::size_t i = 0; i < colon; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        game = game * 10 + (text[i] - '0');
        // Checked after each digit, so game never grows far past kGames and a long run of digits
        // cannot overflow the int.
        if (game > kGames) return std::nullopt;
    }
    const int position = positionOfChar(text[colon + 1]);
    // Game 0 passes the digit loop and is refused here, as is a character for which positionOfChar
    // gives 0.
    if (game < 1 || position == 0) return std::nullopt;
    return PrivilegedPair{game, position};
}

}  // namespace

int runAbc(const Args& args, std::ostream& out, std::ostream& err) {
    OptionReader in(args, {"--matchday=", "--mix=", "--rows=", "--all", "--bank=", "--seed="});
    FitOptions o;
    std::optional<std::string> matchday;
    std::optional<AbcMix> mix;
    AbcSettings s;
    s.allOutcomes = false;
    while (in.next()) {
        if (in.option() == "--matchday") {
            matchday = in.value();
        } else if (in.option() == "--mix") {
            // A text of the wrong shape and a mix outside the ranges get different messages; the
            // ranges are only looked at once mixOf has delivered a value.
            mix = mixOf(in.value());
            if (!mix)
                in.fail("Ungültige Mischung \"" + in.value() +
                        "\": erwartet wird A/B/C, zum Beispiel 8/3/2.");
            else if (mix->a < kAbcMinA || mix->a > kAbcMaxA || mix->b > kAbcMaxBC || mix->c > kAbcMaxBC)
                in.fail("Ungültige Mischung \"" + in.value() +
                        "\": A liegt zwischen 3 und 11, B und C zwischen 0 und 10.");
        } else if (in.option() == "--rows") {
            const std::string& v = in.value();
            // Five digits at most keep the value within 99.999, so the std::stoi below can neither
            // throw nor overflow.
            const bool digits =
                !v.empty() && v.size() <= 5 && v.find_first_not_of("0123456789") == std::string::npos;
            if (!digits)
                in.fail("Die Reihenanzahl \"" + v +
                        "\" ist ungültig: erlaubt sind 0 bis 99.999 (0 heißt 72).");
            else
                s.wanted = std::stoi(v);
        } else if (in.option() == "--all") {
            s.allOutcomes = true;
        } else if (in.option() == "--bank") {
            const auto pair = bankOf(in.value());
            // The size is tested before adding, so the fifth --bank is refused even when its text
            // is well formed.
            if (!pair || s.bank.size() >= 4)
                in.fail("Ungültige Bank \"" + in.value() +
                        "\": erwartet werden bis zu vier Angaben Spiel:Tippzeichen, zum Beispiel 3:1.");
            else
                s.bank.push_back(*pair);
        } else if (!in.fitOption(o)) {
            in.fail(kAbcUsage);
        }
    }
    // An option's own error comes before the check for missing options, so the user sees the more
    // specific message.
    if (in.failed()) return refuse(err, in.error());
    if (!matchday || !mix) return refuse(err, kAbcUsage);
    s.mix = *mix;
    TSpieltag day;
    if (const IoResult r = readMatchdayFile(*matchday, day); !r) return refuse(err, r.error);
    // The generator comes from the options that fitOption filled in the loop, so it must be made
    // after all arguments are read.
    std::mt19937_64 rng = o.generator();
    const AbcResult r = buildAbcTip(day.Folge, s, rng);
    if (r.failed) return refuse(err, r.message);
    nlohmann::ordered_json j;
    j["rows"] = rowTexts(r.rows);
    j["count"] = r.rows.size();
    j["rounds"] = r.rounds;
    nlohmann::ordered_json mixes = nlohmann::ordered_json::array();
    for (const AbcMix& m : r.mixes) mixes.push_back(abcMixText(m));
    j["mixes"] = mixes;
    // A successful result can carry a message too; without one the field is null, not an empty
    // string.
    j["message"] = r.message.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(r.message);
    out << j.dump() << "\n";
    return 0;
}

}  // namespace velmora::cli
