/*
 * Downloads a matchday or the results of one date into a folder, or reads the payouts of that date
 * from the lottery's odds page. parse checks the arguments, then runDownload prepares the data
 * folder and opens the settings, which supply the addresses and folders that were not given.
 * Payouts are printed directly as JSON; the two other kinds save a file and print its path. Every
 * failure goes through failure as one line with the exit code 2.
 */
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "engine/format/setting_keys.h"
#include "engine/format/settings.h"
#include "engine/io/data_folder.h"
#include "engine/matchday/downloads.h"
#include "engine/model/numbers.h"

namespace velmora::cli {

namespace {
constexpr const char* kUsage =
    "Aufruf: velmora-cli download matchday|results DATUM [--to ORDNER] [--server URL] | "
    "download payouts DATUM [--server URL]";

struct DownloadArgs {
    std::string kind;
    TDate date = 0;
    std::filesystem::path to;
    std::string server;
};

// One line: the window's message, then why.
int failure(std::ostream& err, std::string_view message, std::string_view reason = {}) {
    // The messages are written for a window and separate paragraphs by two carriage returns, which
    // would break the single line wanted here.
    std::string line = replaceText(message, "\r\r", " ", true);
    if (!reason.empty()) line += " Grund: " + std::string(reason);
    printErrorLine(err, line);
    return 2;
}

// The kind must come before the date, since a free argument counts as the date only once the kind
// is known: "matchday 02.07.2005" is accepted, the reverse is not. A second free argument after
// the date is refused too.
std::optional<DownloadArgs> parse(const Args& args, std::ostream& err) {
    DownloadArgs a;
    std::string dateText;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--to" && hasValue)
            a.to = args[++i];
        else if (args[i] == "--server" && hasValue)
            a.server = args[++i];
        else if (a.kind.empty() && (args[i] == "matchday" || args[i] == "results" || args[i] == "payouts"))
            a.kind = args[i];
        else if (!a.kind.empty() && dateText.empty() && args[i].rfind("--", 0) != 0)
            dateText = args[i];
        else {
            failure(err, kUsage);
            return std::nullopt;
        }
    }
    // --to is refused for payouts because that kind saves no file.
    if (a.kind.empty() || dateText.empty() || (a.kind == "payouts" && !a.to.empty())) {
        failure(err, kUsage);
        return std::nullopt;
    }
    const std::optional<TDate> date = parseDate(dateText);
    if (!date) {
        failure(err, "Das Datum \"" + dateText + "\" ist kein Datum der Form TT.MM.JJJJ.");
        return std::nullopt;
    }
    a.date = *date;
    return a;
}

int payouts(const DownloadArgs& a, const Settings& settings, std::ostream& out, std::ostream& err) {
    CurlHttpClient http;
    const std::string base = a.server.empty() ? settings.read(kLotteryAddress) : a.server;
    const OddsQuery q = queryOddsPage(http, base, formatDate(a.date));
    // The checks run from the outside in: page, stake line, stake, payouts. Each stage has its own
    // message, and the payouts may be dereferenced only after the last one.
    if (!q.loaded) return failure(err, kNoOddsPageMessage, q.error);
    if (!q.page.stakeLineFound) return failure(err, kNoStakeLineMessage);
    if (!q.page.stakeAvailable) return failure(err, kNoStakeDataText);
    if (!q.page.payouts) return failure(err, kPayoutsMissingMessage);
    nlohmann::ordered_json j;
    j["Datum"] = formatDate(a.date);
    j["Einsatz"] = q.page.stake;
    j["Quote"] = *q.page.payouts;
    out << j.dump(2) << "\n";
    return 0;
}
}  // namespace

int runDownload(const Args& args, std::ostream& out, std::ostream& err) {
    const std::optional<DownloadArgs> a = parse(args, err);
    // parse has already printed its message. Returning here means that a wrong call does not touch
    // the data folder.
    if (!a) return 2;
    DataPaths paths;
    if (const IoResult r = prepareDataFolder(defaultDataFolder(), paths); !r) return failure(err, r.error);
    const Settings settings(paths.settingsFile());
    // Payouts leave before the server and the target folder are set up, as they use neither.
    if (a->kind == "payouts") return payouts(*a, settings, out, err);

    CurlHttpClient http;
    // An address given with --server takes precedence over the stored one for this run; the
    // settings are not changed.
    const MakerServer server(a->server.empty() ? settings.read(kServerAddress) : a->server);
    std::filesystem::path file;
    if (a->kind == "matchday") {
        const MatchdayDownload d =
            downloadMatchday(http, server, a->to.empty() ? paths.spieltage : a->to, paths.temp, a->date);
        if (!d.connected) return failure(err, kNoConnectionMessage, d.error);
        if (!d.ok) return failure(err, matchdayDownloadFailedMessage(a->date), d.error);
        file = d.file;
    } else {
        const ResultsDownload d = downloadResults(http, server, a->to.empty() ? paths.ergebnisse : a->to,
                                                  paths.temp, a->date, SystemClock().now());
        // Asked before the connection: a download that was not attempted because it is too early
        // must not be reported as a connection failure.
        if (!d.attempted) return failure(err, kResultsTooEarlyMessage);
        if (!d.connected) return failure(err, kNoConnectionMessage, d.error);
        if (!d.downloaded) return failure(err, d.message, d.error);
        file = d.file;
    }
    nlohmann::ordered_json j;
    j["Datei"] = file.string();
    // A path can contain bytes that are not valid UTF-8, and dump would throw on them by default.
    // The replace handler prints a substitute character instead.
    out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}

}  // namespace velmora::cli
