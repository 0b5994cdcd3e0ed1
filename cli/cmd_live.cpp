/*
 * Covers live match tracking on the command line: reading web time, planning and polling result
 * pages, evaluating tips against a result, and serving a simulated site for a replay. The commands
 * share one path: parseOptions sorts the arguments, readInputs loads the matchday and team names,
 * the engine does the work and print writes the JSON. Helpers that fail have already written their
 * message, so their callers just return 2. Both replay and the demo server build a DemoSite and
 * hand it to serveSite, which blocks until a signal sets the shared stop flag.
 */
#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "engine/format/lists.h"
#include "engine/format/matchday_file.h"
#include "engine/format/setting_keys.h"
#include "engine/format/settings.h"
#include "engine/format/tip_file.h"
#include "engine/io/data_folder.h"
#include "engine/io/loopback_server.h"
#include "engine/live/demo_site.h"
#include "engine/live/live_evaluation.h"
#include "engine/live/page_query.h"
#include "engine/live/replay.h"
#include "engine/live/row_search.h"
#include "engine/live/web_time.h"
#include "engine/matchday/tendencies.h"
#include "engine/model/numbers.h"

namespace velmora::cli {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kDemoUsage =
    "Aufruf: velmora-cli demo-server [--port P] [--replay TT.MM.JJJJ] [--speed X] [--seed N] [--folder "
    "ORDNER] "
    "[--prepare DATENORDNER]";
constexpr const char* kLiveUsage =
    "Aufruf: velmora-cli live webtime \"DATE-KOPF\" | live webtime --url URL | "
    "live plan --matchday DATEI.sptag --now ZEIT | "
    "live parse SEITE --matchday DATEI.sptag [--names MeineSeine.dat] | "
    "live poll --matchday DATEI.sptag [--site URL] [--now ZEIT | --time-server URL] [--names DATEI] | "
    "live evaluate --matchday DATEI.sptag --result REIHE [--locked G,G,...|none|all] [--now ZEIT] "
    "TIPP.tt13... | "
    "live replay --matchday DATEI.sptag [--port N] [--speed F] [--seed N]";
constexpr const char* kLookUsage = "Aufruf: velmora-cli look TIPP.tt13 --search MUSTER";

// Puts a message on err with its paired carriage returns turned into a space. The result is always
// 2, so a command can leave with `return fail(...)`.
int fail(std::ostream& err, std::string_view message) {
    printErrorLine(err, replaceText(message, "\r\r", " ", true));
    return 2;
}

// Options of the form --name VALUE, each at most once, and the plain arguments in order.
struct Options {
    std::map<std::string, std::string> values;
    std::vector<std::string> plain;
    std::optional<std::string> get(const std::string& name) const {
        const auto it = values.find(name);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    }
};

// `from` is the first argument to read: 1 behind a subcommand word, 0 for commands without one. An
// empty result means a usage error, and no message has been written yet.
std::optional<Options> parseOptions(const Args& args, std::size_t from,
                                    std::initializer_list<const char*> allowed) {
    Options o;
    for (std::size_t i = from; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A match is possible only at position 0, so this tests for the prefix. A word with a
        // single dash counts as a plain argument.
        if (a.rfind("--", 0) != 0) {
            o.plain.push_back(a);
            continue;
        }
        // Compares text, not pointers, because `a` is a std::string.
        const bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* n) { return a == n; });
        // Refuses unknown options, an option without a value at the end, and repeats.
        if (!known || i + 1 == args.size() || o.values.contains(a)) return std::nullopt;
        // The next word is taken as the value whatever it looks like, even if it starts with two
        // dashes.
        o.values[a] = args[++i];
    }
    return o;
}

std::string badTimeMessage(const std::string& text) {
    return "Die Zeit \"" + text + "\" ist keine Zeit der Form TT.MM.JJJJ hh:mm:ss.";
}

// The time of --now: none when the option is missing; false (after the message) when unreadable.
bool readNow(const Options& o, std::ostream& err, std::optional<TDate>& now) {
    const auto text = o.get("--now");
    if (!text) return true;
    now = parseDateTime(*text);
    if (!now) fail(err, badTimeMessage(*text));
    return now.has_value();
}

Json timeJson(TDate t) {
    return formatDateTime(t);
}

template <typename T>
Json orNull(const std::optional<T>& v) {
    // Keeps the key in the output with null, so a reader of the JSON need not test for missing
    // keys.
    return v ? Json(*v) : Json(nullptr);
}

// The matchday, and the team-name list when one is given.
struct Inputs {
    TSpieltag day;
    std::vector<std::string> pairList;
};

// Checks for --matchday itself, so the commands that call it need not. Without --names the pair
// list stays empty.
std::optional<Inputs> readInputs(const Options& o, std::ostream& err) {
    const auto matchday = o.get("--matchday");
    if (!matchday) {
        fail(err, kLiveUsage);
        return std::nullopt;
    }
    Inputs in;
    if (const IoResult r = readMatchdayFile(*matchday, in.day); !r) {
        fail(err, r.error);
        return std::nullopt;
    }
    if (const auto names = o.get("--names")) {
        std::vector<TTeamBez> pairs;
        if (const IoResult r = readTeamNameList(*names, pairs); !r) {
            fail(err, r.error);
            return std::nullopt;
        }
        in.pairList = teamPairList(pairs);
    }
    return in;
}

// The settings of the data folder, for the hosts that are not given.
Settings dataFolderSettings() {
    return Settings(resolveNoCase(defaultDataFolder(), "Einstellungen/optionen.ini"));
}

Json daysJson(const QueryPlan& plan) {
    Json days = Json::array();
    for (const auto& d : plan.days) days.push_back(d);
    return days;
}

Json panelsJson(const QueryPlan& plan) {
    Json panels = Json::array();
    // Each panel keeps its place in the array, and one without a colour is written as null.
    for (const auto& p : plan.panels) panels.push_back(p ? Json(colourText(*p)) : Json(nullptr));
    return panels;
}

// Writes the same keys for each game, matched or not. A missing reading and one that did not match
// look alike: matched is false and the rest is null. Minute and added can be null even on a match.
void readingJson(Json& j, const std::optional<GameReading>& reading) {
    const bool matched = reading && reading->matched;
    j["matched"] = matched;
    j["home"] = matched ? Json(reading->home) : Json(nullptr);
    j["away"] = matched ? Json(reading->away) : Json(nullptr);
    j["state"] = matched ? Json(reading->state) : Json(nullptr);
    j["text"] = matched ? Json(reading->text) : Json(nullptr);
    j["minute"] = matched ? orNull(reading->minute) : Json(nullptr);
    j["added"] = matched ? orNull(reading->added) : Json(nullptr);
}

void print(std::ostream& out, const Json& j) {
    // The replace handler swaps invalid UTF-8 for a substitute character. With the default handler
    // dump would throw, and texts read from web pages or files may hold such bytes.
    out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

// ---- live webtime -------------------------------------------------------------------------------

int webtime(const Args& args, std::ostream& out, std::ostream& err) {
    const auto o = parseOptions(args, 1, {"--url"});
    // Exactly one source is allowed: either a header text as the plain argument or --url. Both
    // together add up to 2 and none to 0, and either is refused.
    if (!o || o->plain.size() + o->values.size() != 1) return fail(err, kLiveUsage);
    WebTime t;
    if (const auto url = o->get("--url")) {
        CurlHttpClient client;
        t = fetchWebTime(client, *url);
    } else {
        t = parseDateHeader(o->plain[0]);
    }
    // Must stay before the output, which dereferences t.utc.
    if (!t) return fail(err, t.error);
    Json j;
    j["header"] = t.header;
    j["utc"] = timeJson(*t.utc);
    j["german"] = timeJson(t.german);
    j["summer"] = t.summer;
    print(out, j);
    return 0;
}

// ---- live plan ----------------------------------------------------------------------------------

int plan(const Args& args, std::ostream& out, std::ostream& err) {
    const auto o = parseOptions(args, 1, {"--matchday", "--now"});
    if (!o || !o->plain.empty() || !o->get("--now")) return fail(err, kLiveUsage);
    std::optional<TDate> now;
    if (!readNow(*o, err, now)) return 2;
    const auto in = readInputs(*o, err);
    if (!in) return 2;
    // Planned with an empty pair list, because this command accepts no --names.
    const QueryPlan p = planQuery(liveGamesOf(in->day, {}), *now);
    Json j;
    j["any"] = p.any;
    j["days"] = daysJson(p);
    j["panels"] = panelsJson(p);
    print(out, j);
    return 0;
}

// ---- live parse ---------------------------------------------------------------------------------

int parse(const Args& args, std::ostream& out, std::ostream& err) {
    const auto o = parseOptions(args, 1, {"--matchday", "--names"});
    if (!o || o->plain.size() != 1) return fail(err, kLiveUsage);
    const auto in = readInputs(*o, err);
    if (!in) return 2;
    Bytes body;
    if (const IoResult r = readFile(o->plain[0], body); !r) return fail(err, r.error);
    // The limit is tested before the bytes are decoded; a file of exactly kMaxLivePageBytes still
    // passes.
    if (body.size() > kMaxLivePageBytes) return fail(err, kLivePageTooLargeMessage);
    const PageText page =
        PageText::decode(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
    const LiveGames games = liveGamesOf(in->day, in->pairList);
    Json list = Json::array();
    for (int g = 1; g <= kGames; ++g) {
        // Games are numbered from 1 to 13 in the output but stored from index 0.
        const LiveGame& game = games[static_cast<std::size_t>(g - 1)];
        Json j;
        j["game"] = g;
        // Two plain strings in braces become a JSON array, not an object.
        j["names"] = {game.home, game.away};
        readingJson(j, readGame(page, game.home, game.away));
        list.push_back(j);
    }
    Json j;
    j["games"] = list;
    print(out, j);
    return 0;
}

// ---- live poll ----------------------------------------------------------------------------------

int poll(const Args& args, std::ostream& out, std::ostream& err) {
    const auto o = parseOptions(args, 1, {"--matchday", "--site", "--now", "--time-server", "--names"});
    // A fixed time and a time server exclude each other. If neither is given, the server from the
    // settings is asked.
    if (!o || !o->plain.empty() || (o->get("--now") && o->get("--time-server"))) return fail(err, kLiveUsage);
    std::optional<TDate> nowGiven;
    if (!readNow(*o, err, nowGiven)) return 2;
    const auto in = readInputs(*o, err);
    if (!in) return 2;
    const Settings settings = dataFolderSettings();
    // An address on the command line wins over the one in the settings. An empty text from either
    // ends the command before any request is made.
    const std::string site = o->get("--site").value_or(settings.read(kLiveTickerAddress));
    if (site.empty()) return fail(err, kNoLiveAddressMessage);
    CurlHttpClient client;
    TDate now = 0;
    if (nowGiven) {
        now = *nowGiven;
    } else {
        const WebTime t = fetchWebTime(client, o->get("--time-server").value_or(timeServerAddress(settings)));
        if (!t) return fail(err, t.error);
        // The German time is used for the plan, not UTC.
        now = t.german;
    }
    LiveGames games = liveGamesOf(in->day, in->pairList);
    const QueryPlan p = planQuery(games, now);
    const PollResult r = queryPages(client, site, p, games);
    if (!r.ok()) return fail(err, r.error);
    Json list = Json::array();
    for (int g = 1; g <= kGames; ++g) {
        Json j;
        j["game"] = g;
        readingJson(j, r.readings[static_cast<std::size_t>(g - 1)]);
        // Shows what the plan holds for this game, or null if it has no entry, so a game that was
        // not asked for can be told from one that was not found on its page.
        j["asked"] = orNull(p.offsetOf(g));
        list.push_back(j);
    }
    Json j;
    j["now"] = timeJson(now);
    j["days"] = daysJson(p);
    j["panels"] = panelsJson(p);
    j["matched"] = r.matched;
    j["changed"] = r.changed;
    j["games"] = list;
    print(out, j);
    return 0;
}

// ---- live evaluate ------------------------------------------------------------------------------

std::optional<LockedGames> parseLocked(const std::string& text) {
    LockedGames locked{};
    if (text == "none") return locked;
    if (text == "all") {
        locked.fill(true);
        return locked;
    }
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        // Traced with `3,12`: the first round has comma = 1 and reads `3`, setting index 2. In the
        // second round from is 2 and comma is npos, the length is far too large, and substr cuts
        // it to the rest, `12`, setting index 11. The missing comma then ends the loop.
        const auto game = readDigitRun(std::string_view(text).substr(from, comma - from), kGames);
        if (!game || *game < 1) return std::nullopt;
        locked[static_cast<std::size_t>(*game - 1)] = true;
        if (comma == std::string::npos) return locked;
        from = comma + 1;
    }
}

Json countsJson(const HitDistribution& d, int lowest) {
    Json a = Json::array();
    // Runs downwards, so the best class comes first. A lowest of 10 gives four numbers, for 13,
    // 12, 11 and 10 hits; 0 gives fourteen.
    for (int h = kGames; h >= lowest; --h) a.push_back(d[static_cast<std::size_t>(h)]);
    return a;
}

Json amountsJson(const Winnings& w) {
    Json a = Json::array();
    // An amount that is not set is printed as 0, unlike most optional values here, which become
    // null.
    for (const auto& amount : w.amount) a.push_back(amount.value_or(0.0));
    return a;
}

int evaluate(const Args& args, std::ostream& out, std::ostream& err) {
    const auto o = parseOptions(args, 1, {"--matchday", "--result", "--locked", "--now"});
    if (!o || o->plain.empty() || !o->get("--result")) return fail(err, kLiveUsage);
    const std::string resultText = *o->get("--result");
    const auto result = textToErg(resultText);
    if (!result)
        return fail(err,
                    "Die Ergebnisreihe \"" + resultText + "\" besteht nicht aus 13 Zeichen 1, 0 oder 2.");
    std::optional<TDate> now;
    if (!readNow(*o, err, now)) return 2;
    const auto in = readInputs(*o, err);
    if (!in) return 2;
    LiveEvaluationInput input;
    input.result = *result;
    // The matchday's own locks are the starting point. A --locked list replaces them entirely and
    // is not merged with them.
    input.locked = lockedOfMatchday(in->day);
    if (const auto l = o->get("--locked")) {
        const auto locked = parseLocked(*l);
        if (!locked)
            return fail(
                err,
                "Die gesperrten Spiele \"" + *l +
                    "\" sind keine Liste von Spielnummern 1 bis 13 (durch Kommas getrennt), none oder all.");
        input.locked = *locked;
    }
    // Left empty when the matchday has no tendencies; the quote factors per row are then null in
    // the output.
    if (hasTendencies(in->day.Proz)) input.tendencies = in->day.Proz;
    // Odds need --now: without a time they are neither passed to the evaluation nor printed.
    const bool oddsShown = now && liveOddsShown(in->day, *now);
    if (oddsShown) input.oddsTexts = matchdayOddsTexts(in->day);

    std::vector<std::vector<TErg>> rows;
    std::vector<std::string> names;
    for (const std::string& file : o->plain) {
        std::vector<TScheinOffen> records;
        if (const IoResult r = readTipFile(file, records); !r) return fail(err, r.error);
        // One list is added per file, even if the file holds no records. That keeps rows, names
        // and e.tabs on the same index, on which the output loop relies.
        std::vector<TErg>& tab = rows.emplace_back();
        for (const TScheinOffen& record : records) tab.push_back(tipRecordToErg(record));
        names.push_back(std::filesystem::path(file).stem().string());
    }
    const LiveEvaluation e = evaluateLive(input, rows);

    Json j;
    j["result"] = resultText;
    j["zeichen"] = e.signCounts;
    j["wechsel"] = e.signChanges;
    j["qf"] = orNull(e.quoteFactor);
    j["span"] = e.span ? Json{{"lower", e.span->lower}, {"upper", e.span->upper}} : Json(nullptr);
    if (oddsShown) {
        Json odds = Json::array();
        // An odd of 0 or below is treated as not set and written as null at its place.
        for (const double q : in->day.Quote) odds.push_back(q > 0 ? Json(q) : Json(nullptr));
        j["odds"] = odds;
    } else {
        j["odds"] = nullptr;
    }
    Json tabs = Json::array();
    for (std::size_t t = 0; t < e.tabs.size(); ++t) {
        const TabEvaluation& tab = e.tabs[t];
        Json tj;
        tj["name"] = names[t];
        tj["rows"] = tab.rows;
        tj["richtig"] = countsJson(tab.hitDistribution, 0);
        // With all games locked nothing is open any more, so the chances are null here, in the
        // list per row and in the totals.
        tj["chance"] = e.allLocked ? Json(nullptr) : countsJson(tab.chanceDistribution, 10);
        tj["anzahl"] = tab.classes;
        tj["gewinn"] = amountsJson(tab.winnings);
        tj["tippgewinn"] = tab.winnings.total;
        tj["hits"] = checkRows(rows[t], input.result).hits;
        tj["chances"] =
            e.allLocked ? Json(nullptr) : Json(rowChances(rows[t], chanceSet(input.result, input.locked)));
        tj["tippqf"] = input.tendencies ? Json(rowQuoteFactors(rows[t], *input.tendencies)) : Json(nullptr);
        tabs.push_back(tj);
    }
    j["tabs"] = tabs;
    Json totals;
    totals["richtig"] = countsJson(e.totalHits, 0);
    totals["chance"] = e.allLocked ? Json(nullptr) : countsJson(e.totalChances, 10);
    totals["anzahl"] = e.totalClasses;
    totals["gewinn"] = e.totalWinnings;
    totals["gesamtgewinn"] = e.grandTotal;
    j["totals"] = totals;
    print(out, j);
    return 0;
}

// ---- live replay --------------------------------------------------------------------------------

std::atomic<bool> replayStop{false};

// A signal handler may do very little, so it only sets the atomic flag; the server loop watches
// that flag and returns by itself.
extern "C" void stopReplay(int) {
    replayStop = true;
}

struct ServeOptions {
    int port = 8080;
    double speed = 1;
    std::string speedText = "1";
    std::uint32_t seed = 1;
};

// --port, --speed and --seed; false after the message when one is unreadable.
bool readServeOptions(const Options& o, std::ostream& err, ServeOptions& s) {
    // The default runs through the same parser as a given value. The message dereferences the
    // option, which relies on the default being readable, so that a failure can only come from a
    // given text.
    const auto port = readDigitRun(o.get("--port").value_or("8080"), 65535);
    // The comma operator writes the message, discards the exit code 2 and returns false.
    if (!port)
        return fail(err, "Der Port \"" + *o.get("--port") + "\" ist keine Zahl von 0 bis 65535."), false;
    // The upper limit keeps the value within int, so the later cast to an unsigned 32-bit number
    // loses nothing.
    const auto seed = readDigitRun(o.get("--seed").value_or("1"), 2147483647);
    if (!seed) return fail(err, "Der Startwert \"" + *o.get("--seed") + "\" ist keine Zahl."), false;
    s.speedText = o.get("--speed").value_or("1");
    // Points become commas before the German parser sees the text, so `1.5` and `1,5` mean the
    // same speed. speedText keeps the spelling of the user for the start line.
    const auto speed = parseGermanDecimal(replaceText(s.speedText, ".", ",", true));
    if (!speed || *speed <= 0 || *speed > 100000)
        return fail(err, "Die Geschwindigkeit \"" + s.speedText + "\" ist keine Zahl über 0."), false;
    // Port, seed and speed are set only after all three were accepted.
    s.port = *port;
    s.seed = static_cast<std::uint32_t>(*seed);
    s.speed = *speed;
    return true;
}

// Serves the site on 127.0.0.1 until SIGINT or SIGTERM, its clock running from the replay's start
// at `speed` times real time.
int serveSite(DemoSite& site, const ServeOptions& s, const std::string& what, std::ostream& out,
              std::ostream& err, const std::function<IoResult(const std::string& base)>& prepare = {}) {
    // Taken before the server is set up, so the time spent on listening and preparing already
    // counts for the replay. A steady clock does not jump when the system time is changed.
    const auto started = std::chrono::steady_clock::now();
    auto clock = [&] {
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return replayTime(site.script, real, s.speed);
    };
    // The handler holds site and clock by reference. Both have to outlive the server, which is why
    // clock is declared before it and site belongs to the caller.
    LoopbackServer server(LoopbackServer::replying([&](const HttpRequestHead& request) {
                              return demoReply(site, request, clock());
                          }),
                          s.port);
    if (!server.listening())
        return fail(
            err, "Der Port " + std::to_string(s.port) + " auf 127.0.0.1 ist nicht frei: " + server.error());
    // Runs after the server is listening because it needs the base address, and before the start
    // line, so that a failed preparation is not announced as a running site.
    if (prepare)
        if (const IoResult r = prepare(server.base()); !r) return fail(err, r.error);
    // std::endl flushes the line; without that it could stay in the buffer while serve blocks.
    out << what << " auf " << server.base() << " ab " << formatDateTime(site.script.start) << ", "
        << s.speedText << "-fach; beenden mit Strg+C" << std::endl;
    // Cleared before the handlers are installed. The other way round, a signal arriving in between
    // would be wiped out and the server would keep running.
    replayStop = false;
    std::signal(SIGINT, stopReplay);
    std::signal(SIGTERM, stopReplay);
    server.serve(replayStop);
    return 0;
}

// The page names the live view will look for: through a team-name list when there is one.
std::vector<std::string> pageNamePairs(const std::filesystem::path& nameList) {
    std::vector<TTeamBez> pairs;
    std::error_code ec;
    // The list is optional: a missing or unreadable file gives an empty result and no error.
    if (std::filesystem::exists(nameList, ec) && readTeamNameList(nameList, pairs))
        return teamPairList(pairs);
    return {};
}

int replay(const Args& args, std::ostream& out, std::ostream& err) {
    const auto o = parseOptions(args, 1, {"--matchday", "--port", "--speed", "--seed"});
    if (!o || !o->plain.empty()) return fail(err, kLiveUsage);
    ServeOptions s;
    if (!readServeOptions(*o, err, s)) return 2;
    auto in = readInputs(*o, err);
    if (!in) return 2;
    const auto pairs = pageNamePairs(resolveNoCase(defaultDataFolder(), "Einstellungen/MeineSeine.dat"));
    // The list of the data folder is used here, as replay accepts no --names. An empty one leaves
    // the inputs as they are.
    if (!pairs.empty()) in->pairList = pairs;
    DemoSite site;
    site.script = replayScript(in->day, in->pairList, s.seed);
    return serveSite(site, s, "Wiedergabe", out, err);
}

}  // namespace

int runDemoServer(const Args& args, std::ostream& out, std::ostream& err) {
    const auto o =
        parseOptions(args, 0, {"--port", "--speed", "--seed", "--replay", "--folder", "--prepare"});
    if (!o || !o->plain.empty()) return fail(err, kDemoUsage);
    ServeOptions s;
    if (!readServeOptions(*o, err, s)) return 2;
    DemoSite site;
    // The fallback folder is a macro, so it is fixed when the program is built.
    site.folder = o->get("--folder").value_or(VELMORA_SAMPLES_DIR);
    // The replayed matchday: the one of --replay, else the first of the folder.
    std::vector<std::filesystem::path> matchdays;
    std::error_code ec;
    // A missing folder sets ec and yields no entries, so the command ends with the message about
    // missing matchdays instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(resolveNoCase(site.folder, "Spieltage"), ec))
        if (entry.path().extension() == ".sptag") matchdays.push_back(entry.path());
    std::sort(matchdays.begin(), matchdays.end(), [](const auto& a, const auto& b) {
        TSpieltag x, y;
        return readMatchdayFile(a, x).ok && readMatchdayFile(b, y).ok ? x.Datum < y.Datum : a < b;
    });
    std::filesystem::path chosen;
    if (const auto date = o->get("--replay")) {
        const auto d = parseDate(*date);
        if (!d) return fail(err, "Das Datum \"" + *date + "\" ist kein Datum der Form TT.MM.JJJJ.");
        // A given date is turned directly into a file name; the list collected above is not
        // searched for it.
        chosen = resolveNoCase(site.folder, "Spieltage") / matchdayFileName(*d);
        if (!std::filesystem::exists(chosen, ec))
            return fail(err, "Zum " + *date + " gibt es im Ordner der Beispieldaten keinen Spieltag.");
    } else if (!matchdays.empty()) {
        chosen = matchdays.front();
    } else {
        return fail(err, "Im Ordner \"" + site.folder.string() + "\" liegen keine Spieltage.");
    }
    TSpieltag day;
    if (const IoResult r = readMatchdayFile(chosen, day); !r) return fail(err, r.error);
    site.replayed = day;
    site.script =
        replayScript(day, pageNamePairs(resolveNoCase(site.folder, "Einstellungen/MeineSeine.dat")), s.seed);
    // --prepare: a data folder whose settings point every server at this one, with the lists.
    std::function<IoResult(const std::string&)> prepare;
    if (const auto folder = o->get("--prepare")) {
        // site is captured by reference and lives until serveSite returns. The folder is copied,
        // because its variable ends with this if block while the function is called later.
        prepare = [&site, folder = *folder](const std::string& base) -> IoResult {
            DataPaths paths;
            if (IoResult r = prepareDataFolder(folder, paths); !r) return r;
            const Settings settings(paths.settingsFile());
            // All three addresses get the same base, since this one server answers for each of
            // them.
            for (const auto* key : {&kServerAddress, &kLotteryAddress, &kLiveTickerAddress})
                if (IoResult r = settings.write(*key, base); !r) return r;
            // The time server is stored with a trailing slash, unlike the other three.
            if (IoResult r = settings.write(kTimeServerAddress, base + "/"); !r) return r;
            for (const auto& [from, to] : {std::pair{"Einstellungen/ligen.dat", paths.leagueList()},
                                           std::pair{"Einstellungen/MeineSeine.dat", paths.teamNameList()}}) {
                std::error_code ec;
                if (std::filesystem::exists(to, ec)) continue;  // a user's own list stays
                Bytes bytes;
                // The source is looked up without regard to case in the sample folder. The first
                // failure ends the preparation, and files already written stay in place.
                if (IoResult r = readFile(resolveNoCase(site.folder, from), bytes); !r) return r;
                if (IoResult r = saveFile(to, bytes); !r) return r;
            }
            return {};
        };
    }
    return serveSite(site, s, "Probeserver", out, err, prepare);
}

int runLive(const Args& args, std::ostream& out, std::ostream& err) {
    // Has to come before args[0] is read. The subcommands receive the full list and skip their own
    // name by parsing from 1.
    if (args.empty()) return fail(err, kLiveUsage);
    if (args[0] == "webtime") return webtime(args, out, err);
    if (args[0] == "plan") return plan(args, out, err);
    if (args[0] == "parse") return parse(args, out, err);
    if (args[0] == "poll") return poll(args, out, err);
    if (args[0] == "evaluate") return evaluate(args, out, err);
    if (args[0] == "replay") return replay(args, out, err);
    return fail(err, kLiveUsage);
}

int runLook(const Args& args, std::ostream& out, std::ostream& err) {
    const auto o = parseOptions(args, 0, {"--search"});
    if (!o || o->plain.size() != 1 || !o->get("--search")) return fail(err, kLookUsage);
    const SearchPattern pattern = parseSearchPattern(*o->get("--search"));
    if (!pattern.valid)
        return fail(err, "Das Suchmuster \"" + *o->get("--search") +
                             "\" besteht nicht aus 13 Zeichen 1, 0, 2 oder -.");
    // A valid pattern can still set no game, for example one made only of dashes, and gets its own
    // message. Past this test pattern.set can be dereferenced.
    if (!pattern.set) return fail(err, kNoSearchEntryMessage);
    std::vector<TScheinOffen> records;
    if (const IoResult r = readTipFile(o->plain[0], records); !r) return fail(err, r.error);
    std::vector<TErg> rows;
    // Keeps the order of the file, so an index into rows is also the position of the record.
    for (const TScheinOffen& record : records) rows.push_back(tipRecordToErg(record));
    const std::vector<std::size_t> found = searchRows(rows, *pattern.set);
    Json numbers = Json::array();
    // Indices start at 0 and are printed from 1: index 4 is shown as row 5.
    for (const std::size_t i : found) numbers.push_back(i + 1);
    Json j;
    j["found"] = found.size();
    j["text"] = searchResultText(found.size());
    j["rows"] = numbers;
    print(out, j);
    return 0;
}

}  // namespace velmora::cli
