#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/commands.h"
#include "engine/model/matchday_file.h"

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

int runMatchday(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2 || args[0] != "show") {
        printErrorLine(err, "Aufruf: velmora-cli matchday show DATEI");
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
