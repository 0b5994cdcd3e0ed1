#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/commands.h"
#include "engine/format/matchday_file.h"
#include "engine/matchday/evaluation.h"
#include "engine/model/numbers.h"

namespace velmora::cli {

void printErrorLine(std::ostream& err, std::string_view message) {
    std::string line(message);
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    err << line << "\n";
}

namespace {
template <typename T, std::size_t N>
nlohmann::ordered_json numbers(const std::array<T, N>& values) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const T v : values) a.push_back(+v);  // bytes as numbers, not characters
    return a;
}

template <std::size_t N>
nlohmann::ordered_json flags(const std::array<std::uint8_t, N>& values) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const std::uint8_t v : values) a.push_back(v != 0);
    return a;
}

nlohmann::ordered_json matchdayJson(const TSpieltag& r) {
    nlohmann::ordered_json j;
    j["Datum"] = r.Datum;
    nlohmann::ordered_json teams = nlohmann::ordered_json::array();
    for (int g = 1; g <= kGames; ++g) teams.push_back({r.Team[idx2(g, 1)], r.Team[idx2(g, 2)]});
    j["Team"] = teams;
    j["Proz"] = numbers(r.Proz);
    j["Folge"] = numbers(r.Folge);
    j["Rang"] = numbers(r.Rang);
    j["RangSpiel"] = numbers(r.RangSpiel);
    j["Grad"] = numbers(r.Grad);
    j["Tor"] = numbers(r.Tor);
    j["Erg"] = numbers(r.Erg);
    j["Fix"] = flags(r.Fix);
    j["Ers"] = flags(r.Ers);
    j["Anstoss"] = numbers(r.Anstoss);
    j["Liga"] = numbers(r.Liga);
    j["Einsatz"] = r.Einsatz;
    j["Quote"] = numbers(r.Quote);
    j["GradAnz"] = numbers(r.GradAnz);
    j["ZeichenAnz"] = numbers(r.ZeichenAnz);
    j["Wechsel"] = +r.Wechsel;
    j["QFaktor"] = r.QFaktor;
    return j;
}
}  // namespace

namespace {
int evaluate(const Args& args, std::ostream& out, std::ostream& err) {
    // matchday evaluate FILE [--dlimit L]
    std::string file, limitText = "12";
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--dlimit" && i + 1 < args.size())
            limitText = args[++i];
        else if (args[i].rfind("--dlimit=", 0) == 0)
            limitText = args[i].substr(9);
        else if (file.empty() && args[i].rfind("--", 0) != 0)
            file = args[i];
        else {
            printErrorLine(err, "Aufruf: velmora-cli matchday evaluate DATEI [--dlimit 12]");
            return 2;
        }
    }
    const double limit = readDecimalOrMinusOne(limitText);
    if (file.empty() || limit < 0) {
        printErrorLine(err, file.empty() ? "Aufruf: velmora-cli matchday evaluate DATEI [--dlimit 12]"
                                         : "Das D-Limit \"" + limitText + "\" ist keine Zahl.");
        return 2;
    }
    TSpieltag record;
    if (const IoResult r = readMatchdayFile(file, record); !r) {
        printErrorLine(err, r.error);
        return 2;
    }
    const MatchdayEvaluation m = evaluateMatchday(record, limit);
    nlohmann::ordered_json j;
    j["Grad"] = numbers(m.grades);
    j["Folge"] = numbers(m.folge);
    j["Rang"] = numbers(m.ranks.rang);
    j["RangSpiel"] = numbers(m.ranks.rangSpiel);
    j["Reihe"] = m.resultRow;
    j["Wechsel"] = m.result.signChanges;
    j["ZeichenAnz"] = m.result.signCounts;
    j["GradAnz"] = m.result.gradeCounts;
    j["QFaktor"] =
        m.result.quoteFactor ? nlohmann::ordered_json(*m.result.quoteFactor) : nlohmann::ordered_json();
    j["QFaktorText"] = m.result.quoteFactor ? quoteFactorText(*m.result.quoteFactor) : std::string();
    out << j.dump(2) << "\n";
    return 0;
}
}  // namespace

int runMatchday(const Args& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && args[0] == "evaluate") return evaluate(args, out, err);
    if (args.size() != 2 || args[0] != "show") {
        printErrorLine(err, "Aufruf: velmora-cli matchday show|evaluate DATEI");
        return 2;
    }
    TSpieltag record;
    if (const IoResult r = readMatchdayFile(args[1], record); !r) {
        printErrorLine(err, r.error);
        return 2;
    }
    out << matchdayJson(record).dump(2) << "\n";
    return 0;
}

}  // namespace velmora::cli
