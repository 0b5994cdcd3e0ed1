/*
 * Turns two league CSV files into a set of matchday, result, list, tip and filter files.
 * buildSamples reads both files through readSourceGames, sampleMatchdays groups the games by
 * weekend and joins 9 first-division with 4 second-division games, and matchdayOf fills one record
 * from those 13. All records are finished in memory before a folder is created, so unreadable
 * source data leaves the output untouched. Writing then stops at the first failure, and files
 * written until then stay in place. The tips and the filter belong to the earliest matchday.
 */
#include "engine/matchday/sample_season.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "engine/construction/pool.h"
#include "engine/evaluation/payout_estimate.h"
#include "engine/format/filter_files.h"
#include "engine/format/lists.h"
#include "engine/format/matchday_file.h"
#include "engine/format/results_file.h"
#include "engine/format/tip_file.h"
#include "engine/matchday/evaluation.h"
#include "engine/matchday/odds.h"
#include "engine/model/coding.h"
#include "engine/model/numbers.h"

namespace velmora {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader =
    "Div,Date,Time,HomeTeam,AwayTeam,FTHG,FTAG,FTR,B365H,B365D,B365A,AvgH,AvgD,AvgA";
constexpr double kSampleDLimit = 12.0;  // the editor's default D-limit
constexpr int kFirstLeague = 0, kSecondLeague = 1;

// The table serves twice: germanTeamName looks up source in it, and buildSamples writes all its
// pairs to the team-name list. A club without a row here makes a matchday it plays in fail.
struct NamePair {
    const char* source;
    const char* german;
};
// The source's short names and the program's full German names.
constexpr NamePair kTeamNames[] = {
    {"Augsburg", "FC Augsburg"},
    {"Bayern Munich", "Bayern München"},
    {"Bochum", "VfL Bochum"},
    {"Dortmund", "Borussia Dortmund"},
    {"Ein Frankfurt", "Eintracht Frankfurt"},
    {"Freiburg", "SC Freiburg"},
    {"Heidenheim", "1. FC Heidenheim"},
    {"Hoffenheim", "TSG Hoffenheim"},
    {"Holstein Kiel", "Holstein Kiel"},
    {"Leverkusen", "Bayer Leverkusen"},
    {"M'gladbach", "Borussia Mönchengladbach"},
    {"Mainz", "1. FSV Mainz 05"},
    {"RB Leipzig", "RB Leipzig"},
    {"St Pauli", "FC St. Pauli"},
    {"Stuttgart", "VfB Stuttgart"},
    {"Union Berlin", "1. FC Union Berlin"},
    {"Werder Bremen", "Werder Bremen"},
    {"Wolfsburg", "VfL Wolfsburg"},
    {"Braunschweig", "Eintracht Braunschweig"},
    {"Darmstadt", "SV Darmstadt 98"},
    {"Elversberg", "SV Elversberg"},
    {"FC Koln", "1. FC Köln"},
    {"Fortuna Dusseldorf", "Fortuna Düsseldorf"},
    {"Greuther Furth", "SpVgg Greuther Fürth"},
    {"Hamburg", "Hamburger SV"},
    {"Hannover", "Hannover 96"},
    {"Hertha", "Hertha BSC"},
    {"Kaiserslautern", "1. FC Kaiserslautern"},
    {"Karlsruhe", "Karlsruher SC"},
    {"Magdeburg", "1. FC Magdeburg"},
    {"Nurnberg", "1. FC Nürnberg"},
    {"Paderborn", "SC Paderborn 07"},
    {"Preußen Münster", "Preußen Münster"},
    {"Regensburg", "SSV Jahn Regensburg"},
    {"Schalke 04", "FC Schalke 04"},
    {"Ulm", "SSV Ulm 1846"},
};

// Empty parts are kept, so "a,,b" gives three parts and an empty text gives one; the field count
// in readLine depends on that. The parts are views into text and must not outlive it.
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// The end check refuses trailing characters: "3x" fails although from_chars reads the 3. A minus
// sign is accepted, so callers check the range.
bool readInt(std::string_view text, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size();
}

// Decimal odds include the stake, so 1.0 or less is refused.
bool readOdd(std::string_view text, double& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size() && value > 1.0;
}

std::optional<SourceGame> readLine(std::string_view line) {
    const auto f = splitAt(line, ',');
    if (f.size() != 14 || (f[0] != "D1" && f[0] != "D2")) return std::nullopt;
    SourceGame g;
    g.firstDivision = f[0] == "D1";
    const auto date = splitAt(f[1], '/');
    const auto time = splitAt(f[2], ':');
    int day = 0, month = 0, year = 0, hour = 0, minute = 0;
    // The order of the tests matters: parts are counted before they are indexed, and month is
    // known to be 1 to 12 before daysInMonth is called.
    if (date.size() != 3 || time.size() != 2 || !readInt(date[0], day) || !readInt(date[1], month) ||
        !readInt(date[2], year) || !readInt(time[0], hour) || !readInt(time[1], minute) || year < 1900 ||
        year > 2100 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    // The source gives UK time, one hour behind German time all year.
    g.kickOff = encodeDate(year, month, day) + encodeTime(hour, minute) + 1.0 / 24.0;
    g.home = std::string(f[3]);
    g.away = std::string(f[4]);
    if (g.home.empty() || g.away.empty() || !readInt(f[5], g.homeGoals) || !readInt(f[6], g.awayGoals) ||
        g.homeGoals < 0 || g.awayGoals < 0 || f[7].size() != 1)
        return std::nullopt;
    g.result = g.homeGoals > g.awayGoals ? '1' : g.homeGoals == g.awayGoals ? '0' : '2';
    // The sign derived from the goals must agree with the file's own letter: 2:1 gives '1' and
    // needs H. A line that contradicts itself is refused.
    if (f[7][0] != (g.result == '1' ? 'H' : g.result == '0' ? 'D' : 'A')) return std::nullopt;
    for (std::size_t i = 0; i < 3; ++i)
        if (!readOdd(f[11 + i], g.averageOdds[i])) return std::nullopt;
    return g;
}

// The Saturday of the weekend a kick-off belongs to; none from Tuesday to Thursday.
std::optional<TDate> weekendSaturday(TDate kickOff) {
    // The time of day is the fraction of a TDate, so floor leaves the bare day and all games of a
    // weekend get the same map key.
    const TDate day = std::floor(kickOff);
    switch (isoWeekday(day)) {
        case 5:
            return day + 1;
        case 6:
            return day;
        case 7:
            return day - 1;
        case 1:
            return day - 2;
        default:
            return std::nullopt;
    }
}

// The map is ordered by date, which later makes the matchdays chronological. Games without a
// weekend Saturday are dropped, and games with the same kick-off keep their file order.
std::map<TDate, std::vector<SourceGame>> byWeekend(const std::vector<SourceGame>& games) {
    std::map<TDate, std::vector<SourceGame>> weekends;
    for (const SourceGame& g : games)
        if (const auto saturday = weekendSaturday(g.kickOff)) weekends[*saturday].push_back(g);
    for (auto& [saturday, list] : weekends)
        std::stable_sort(list.begin(), list.end(),
                         [](const SourceGame& a, const SourceGame& b) { return a.kickOff < b.kickOff; });
    return weekends;
}

// The record as the editor saves it after "Ränge schreiben" and "Auswerten".
std::optional<TSpieltag> matchdayOf(TDate saturday, const std::vector<SourceGame>& games,
                                    std::string& error) {
    // games must hold at least 13 entries, since the loop indexes it without a check.
    TSpieltag day;
    day.Datum = saturday;
    for (int g = 1; g <= kGames; ++g) {
        const SourceGame& s = games[static_cast<std::size_t>(g - 1)];
        for (const auto& [side, name] : {std::pair{1, &s.home}, std::pair{2, &s.away}}) {
            const std::string german = germanTeamName(*name);
            if (german.empty()) {
                error = "Den Verein \"" + *name + "\" kenne ich nicht: er fehlt in der Namenstabelle.";
                return std::nullopt;
            }
            day.Team[idx2(g, side)] = german;
        }
        // Bookmakers' odds contain a margin, so their reciprocals are scaled to 100: 1.90, 3.80
        // and 3.80 sum to about 1.053 and give 50, 25 and 25 percent.
        const auto percent = oddsToPercent(s.averageOdds[0], s.averageOdds[1], s.averageOdds[2]);
        for (int k = 1; k <= 3; ++k) day.Proz[idx3(g, k)] = percent[static_cast<std::size_t>(k - 1)];
        day.Tor[idx2(g, 1)] = s.homeGoals;
        day.Tor[idx2(g, 2)] = s.awayGoals;
        // The outcome digit is stored here, not the position: a draw is 0 in Erg but k = 2 in
        // Proz.
        day.Erg[static_cast<std::size_t>(g - 1)] = static_cast<std::uint8_t>(s.result == '1'   ? 1
                                                                             : s.result == '0' ? 0
                                                                                               : 2);
        day.Fix[static_cast<std::size_t>(g - 1)] = 1;
        day.Anstoss[static_cast<std::size_t>(g - 1)] = s.kickOff;
        day.Liga[static_cast<std::size_t>(g - 1)] = s.firstDivision ? kFirstLeague : kSecondLeague;
    }
    // Needs Proz and Erg complete, so it follows the loop. Grades, order, ranks and counts come
    // from this one result and so agree with one another.
    const MatchdayEvaluation m = evaluateMatchday(day, kSampleDLimit);
    day.Grad = m.grades;
    day.Folge = m.folge;
    day.Rang = m.ranks.rang;
    day.RangSpiel = m.ranks.rangSpiel;
    // The narrowing loses nothing: these counts are at most 13, the sign changes at most 12.
    for (std::size_t i = 0; i < 4; ++i) day.GradAnz[i] = static_cast<std::uint8_t>(m.result.gradeCounts[i]);
    for (std::size_t i = 0; i < 3; ++i) day.ZeichenAnz[i] = static_cast<std::uint8_t>(m.result.signCounts[i]);
    day.Wechsel = static_cast<std::uint8_t>(m.result.signChanges);
    // The label text read back, as the editor stores it.
    day.QFaktor = m.result.quoteFactor ? readDecimalOrMinusOne(quoteFactorText(*m.result.quoteFactor)) : -1;
    day.Einsatz = kSampleStakeEuros;
    const PayoutEstimate estimate =
        estimatePayouts(day, resultRowOf(day), static_cast<long long>(kSampleStakeEuros * 2));
    for (std::size_t i = 0; i < 4; ++i) day.Quote[i] = estimate.payouts[i].value_or(0.0);
    return day;
}

// The rows of a tip that plays, per game, the `width` most likely outcomes.
std::vector<TErg> tipOf(const TPufM& allRows, const TSpieltag& day, const std::array<int, kGames>& width) {
    TErg allowed;
    // Folge lists a game's positions from the most likely on. With order 1, 3, 2 and width 2,
    // positions 1 and 3 are allowed, a home or an away win. A width above 3 would run into the
    // next game.
    for (int g = 1; g <= kGames; ++g)
        for (int p = 0; p < width[static_cast<std::size_t>(g - 1)]; ++p)
            allowed.insert(elementOf(g, day.Folge[static_cast<std::size_t>(idx3(g, p + 1))]));
    // The builder is given the elements to leave out, hence the complement. Widths multiply: four
    // games with 2 outcomes and two with 3 make 16 · 9 = 144 rows.
    return buildStructurePool(allRows, kAllElements - allowed);
}

// Games ordered from the clearest favourite to the most open one.
std::array<int, kGames> gamesByFavourite(const TSpieltag& day) {
    std::array<int, kGames> games{};
    for (int g = 1; g <= kGames; ++g) games[static_cast<std::size_t>(g - 1)] = g;
    auto top = [&](int g) { return day.Proz[idx3(g, day.Folge[static_cast<std::size_t>(idx3(g, 1))])]; };
    // Games with equal top tendencies stay in game order, so the tips do not depend on the sort
    // implementation.
    std::stable_sort(games.begin(), games.end(), [&](int a, int b) { return top(a) > top(b); });
    return games;
}

IoResult writeTips(const fs::path& folder, const TSpieltag& day) {
    const TPufM allRows = buildAllRows();
    const auto order = gamesByFavourite(day);
    struct Tip {
        const char* name;
        std::array<int, 3> counts;  // bankers, two-ways, three-ways from the clearest favourite on
    };
    const Tip tips[] = {
        {"Favoriten.tt13", {13, 0, 0}},
        {"Bank7-Zweiweg4-Dreiweg2.tt13", {7, 4, 2}},
        {"Bank9-Dreiweg4.tt13", {9, 0, 4}},
    };
    // The walk follows the favourites, but the width is stored by game number: if game 5 is the
    // clearest favourite, order[0] is 5 and width[4] becomes 1. With counts 7, 4, 2 the indexes 0
    // to 6 get one outcome, 7 to 10 two, and 11 and 12 three.
    for (const Tip& t : tips) {
        std::array<int, kGames> width{};
        for (int i = 0; i < kGames; ++i)
            width[static_cast<std::size_t>(order[static_cast<std::size_t>(i)] - 1)] =
                i < t.counts[0]                 ? 1
                : i < t.counts[0] + t.counts[1] ? 2
                                                : 3;
        if (IoResult r = writeTipFile(folder / t.name, tipOf(allRows, day, width)); !r) return r;
    }
    return {};
}

}  // namespace

SourceReadResult readSourceGames(std::string_view text, std::string_view fileName) {
    SourceReadResult result;
    int number = 0;
    for (std::string_view line : splitAt(text, '\n')) {
        // Blank lines count too, so the number in a message matches the line in the file.
        ++number;
        // With CR LF line ends the split leaves the CR; the header would then not match, and the
        // last odd of a line would be refused.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (number == 1) {
            if (line != kHeader) {
                result.error =
                    "Die Datei " + std::string(fileName) + " hat nicht die erwarteten Spalten (Zeile 1).";
                return result;
            }
            continue;
        }
        auto game = readLine(line);
        if (!game) {
            result.error = "Zeile " + std::to_string(number) + " der Datei " + std::string(fileName) +
                           " kann ich nicht lesen.";
            // Drops the games read so far, so a failed read never returns part of a file.
            result.games.clear();
            return result;
        }
        game->line = number;
        result.games.push_back(std::move(*game));
    }
    return result;
}

std::string germanTeamName(std::string_view sourceName) {
    for (const NamePair& p : kTeamNames)
        if (sourceName == p.source) return p.german;
    return {};
}

SampleMatchdays sampleMatchdays(const std::vector<SourceGame>& firstDivision,
                                const std::vector<SourceGame>& secondDivision) {
    SampleMatchdays result;
    const auto first = byWeekend(firstDivision);
    const auto second = byWeekend(secondDivision);
    for (const auto& [saturday, games] : first) {
        const auto other = second.find(saturday);
        // A weekend with a postponed or an extra first-division game does not have 9 and is
        // skipped without an error.
        if (games.size() != 9 || other == second.end() || other->second.size() < 4) continue;
        std::vector<SourceGame> thirteen = games;
        // Both lists are sorted by kick-off, so the first 4 are the earliest.
        thirteen.insert(thirteen.end(), other->second.begin(), other->second.begin() + 4);
        auto day = matchdayOf(saturday, thirteen, result.error);
        if (!day) {
            result.matchdays.clear();
            return result;
        }
        result.matchdays.push_back(*day);
    }
    return result;
}

IoResult buildSamples(const fs::path& source, const fs::path& out) {
    std::array<std::vector<SourceGame>, 2> divisions;
    const char* files[] = {"D1.csv", "D2.csv"};
    for (std::size_t i = 0; i < 2; ++i) {
        Bytes bytes;
        if (IoResult r = readFile(source / files[i], bytes, kTextFileLimit); !r) return r;
        SourceReadResult read = readSourceGames(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), files[i]);
        if (!read.error.empty()) return IoResult::failure(read.error);
        // sampleMatchdays goes by the list a game is in, not by its flag, so a line from the other
        // league would end up in the wrong group.
        for (const SourceGame& g : read.games)
            if (g.firstDivision != (i == 0))
                return IoResult::failure("Zeile " + std::to_string(g.line) + " der Datei " + files[i] +
                                         " gehört zur anderen Liga.");
        divisions[i] = std::move(read.games);
    }
    const SampleMatchdays samples = sampleMatchdays(divisions[0], divisions[1]);
    if (!samples.error.empty()) return IoResult::failure(samples.error);
    // Readable files can still hold no weekend that qualifies. The front() further down relies on
    // this test.
    if (samples.matchdays.empty()) return IoResult::failure("Die Quelldaten ergeben keinen Spieltag.");

    const fs::path matchdays = out / "Spieltage", results = out / "Spieltage" / "Ergebnisse",
                   settings = out / "Einstellungen", tips = out / "Spielscheine", filters = out / "Filter";
    for (const fs::path& dir : {matchdays, results, settings, tips, filters}) {
        std::error_code ec;
        // An existing folder is no error here, so ec is tested and not the return value.
        fs::create_directories(dir, ec);
        if (ec) return IoResult::failure("Der Ordner \"" + dir.string() + "\" kann nicht angelegt werden.");
    }
    for (const TSpieltag& day : samples.matchdays) {
        if (IoResult r = writeMatchdayFile(matchdays / matchdayFileName(day.Datum), day); !r) return r;
        TErgebnisRecord record;
        record.Datum = day.Datum;
        record.Tor = day.Tor;
        // matchdayOf keeps the counts but not the row text, so the evaluation runs again to get
        // it.
        record.Reihe = evaluateMatchday(day, kSampleDLimit).resultRow;
        if (IoResult r = writeResultsFile(results / resultsFileName(day.Datum), record); !r) return r;
    }
    if (IoResult r = writeLeagueList(settings / "ligen.dat",
                                     {{"1. Bundesliga", "Bundesliga"}, {"2. Bundesliga", "2. Bundesliga"}});
        !r)
        return r;
    std::vector<TTeamBez> pairs;
    for (const NamePair& p : kTeamNames) pairs.push_back({p.german, p.source});
    if (IoResult r = writeTeamNameList(settings / "MeineSeine.dat", pairs); !r) return r;

    const TSpieltag& firstDay = samples.matchdays.front();
    if (IoResult r = writeTips(tips, firstDay); !r) return r;
    // Basic filters around the class counts a result of this matchday is likely to have.
    FilterParameters filter;
    // The defaults must come first: the copy below then overwrites the first eight values, A with
    // 4 to 9 and B with 2 to 6 for example, and the other sliders keep their defaults.
    filter.sliders = defaultSliderValues();
    const std::array<int, 8> classes{4, 9, 2, 6, 0, 4, 0, 3};  // A, B, C, D: minimum and maximum
    std::copy(classes.begin(), classes.end(), filter.sliders.begin());
    const std::string filterName = "Grundfilter-" + formatDateCompact(firstDay.Datum) + ".fil";
    return writeFilterFile(filters / filterName, filter);
}

}  // namespace velmora
