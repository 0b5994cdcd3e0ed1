/*
 * Answers the requests of the try-out server from the sample folder and the replay script.
 * demoReply() picks the day page, the lottery page, the news page or a maker file by method and
 * path, and keeps nothing between requests: the time passed in decides what is visible.
 * stillPlayed() is the common switch that holds back the results file, the payouts and the final
 * matchday record, so all three appear at the same moment.
 */
#include "engine/live/demo_site.h"

#include <cctype>

#include "engine/format/matchday_file.h"
#include "engine/format/results_file.h"
#include "engine/io/data_folder.h"
#include "engine/io/server.h"
#include "engine/live/query_plan.h"
#include "engine/live/web_time.h"
#include "engine/matchday/downloads.h"
#include "engine/model/numbers.h"
#include "engine/model/update.h"

namespace velmora {

namespace {

namespace fs = std::filesystem;

HttpReply notFound() {
    HttpReply reply;
    reply.status = 404;
    reply.body = "Diese Seite gibt es nicht.\n";
    reply.contentType = "text/plain; charset=utf-8";
    return reply;
}

// A name of `digits` digits and dots in the places `pattern` has them ("dddddddd", "dd.dd.dddd"),
// then `extension`.
bool hasForm(std::string_view name, std::string_view pattern, std::string_view extension) {
    // The equal length keeps name[i] in range below: "24082024.sptag" must have 8 + 6 = 14
    // characters. A name of either form holds no slash, so it cannot lead out of the folder.
    if (name.size() != pattern.size() + extension.size() || !name.ends_with(extension)) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // std::isdigit is undefined for negative values, which a plain char may have.
        const bool digit = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
        if (pattern[i] == 'd' ? !digit : name[i] != pattern[i]) return false;
    }
    return true;
}

HttpReply fileReply(const fs::path& file) {
    Bytes bytes;
    // Any failed read is answered like an unknown page.
    if (!readFile(file, bytes, recordFileLimit("eine Datei des Probeservers"))) return notFound();
    HttpReply reply;
    reply.body.assign(bytes.begin(), bytes.end());
    reply.contentType = "application/octet-stream";
    return reply;
}

// Whether the replayed matchday of `date` is still being played at `now`.
bool stillPlayed(const DemoSite& site, TDate date, TDate now) {
    // Dates other than the replayed one never count as being played, so their files are served as
    // they lie in the folder.
    if (!site.replayed || site.replayed->Datum != date) return false;
    for (const ReplayGame& g : site.script.games)
        if (g.kickOff > 0 && !replayMoment(g, now).finished) return true;
    return false;
}

HttpReply makerFile(const DemoSite& site, std::string_view path, TDate now) {
    if (site.folder.empty()) return notFound();
    constexpr std::string_view matchdays = "/downloads/spieltage/",
                               results = "/downloads/spieltage/ergebnisse/";
    // Has to come before the matchday test, whose prefix also matches these paths and whose name
    // form would turn them into 404.
    if (path.starts_with(results)) {
        const std::string_view name = path.substr(results.size());
        if (!hasForm(name, "dd.dd.dddd", ".erg")) return notFound();
        if (const auto date = parseDate(name.substr(0, 10)); date && stillPlayed(site, *date, now))
            return notFound();
        return fileReply(resolveNoCase(site.folder, "Spieltage/Ergebnisse") / std::string(name));
    }
    if (path.starts_with(matchdays)) {
        const std::string_view name = path.substr(matchdays.size());
        if (!hasForm(name, "dddddddd", ".sptag")) return notFound();
        // While games are running the record is built from memory without goals and payouts;
        // afterwards the same address gives the file from the folder.
        if (site.replayed && name == matchdayFileName(site.replayed->Datum) &&
            stillPlayed(site, site.replayed->Datum, now)) {
            HttpReply reply;
            const Bytes bytes = encodeMatchday(beforeKickOff(*site.replayed));
            reply.body.assign(bytes.begin(), bytes.end());
            reply.contentType = "application/octet-stream";
            return reply;
        }
        return fileReply(resolveNoCase(site.folder, "Spieltage") / std::string(name));
    }
    if (path == MakerServer::versionFilePath()) {
        // One record: the version of this program, so the update check finds nothing to fetch.
        HttpReply reply;
        // Byte 8 takes the length of the version and its characters follow from byte 9. As many
        // bytes are replaced as are put in, so the record keeps its size, provided the version
        // fits.
        reply.body.assign(kVersionRecordSize, '\0');
        const std::string version = VELMORA_VERSION;
        reply.body[8] = static_cast<char>(version.size());
        reply.body.replace(9, version.size(), version);
        reply.contentType = "application/octet-stream";
        return reply;
    }
    if (path == MakerServer::leagueListPath())
        return fileReply(resolveNoCase(site.folder, "Einstellungen/ligen.dat"));
    if (path == MakerServer::teamNameListPath())
        return fileReply(resolveNoCase(site.folder, "Einstellungen/MeineSeine.dat"));
    return notFound();
}

HttpReply lotteryPage(const DemoSite& site, std::string_view query, TDate now) {
    constexpr std::string_view key = "ziehungsDatum=";
    HttpReply reply;
    // The date must be the first and only parameter, since everything after the key is parsed as
    // the date.
    if (site.folder.empty() || !query.starts_with(key)) return notFound();
    const auto date = parseDate(query.substr(key.size()));
    TSpieltag day;
    const bool found =
        date && readMatchdayFile(resolveNoCase(site.folder, "Spieltage") / matchdayFileName(*date), day).ok;
    // An unknown date or a day still being played gives a page without payouts, not a 404.
    reply.body = demoLotteryPage(found && !stillPlayed(site, *date, now) ? &day : nullptr);
    return reply;
}

}  // namespace

// Works on its own copy, so the caller's record stays whole. Ers is not reset, so
// lockedOfMatchday() still locks the games marked there.
TSpieltag beforeKickOff(TSpieltag day) {
    day.Tor.fill(0);
    day.Erg.fill(0);
    day.Fix.fill(0);
    day.Einsatz = 0;
    // Zero payouts are what demoLotteryPage() and liveOddsShown() take as "none yet".
    day.Quote.fill(0);
    day.GradAnz.fill(255);
    day.ZeichenAnz.fill(255);
    day.Wechsel = 255;
    day.QFaktor = -1;
    return day;
}

std::string demoLotteryPage(const TSpieltag* day) {
    std::string page =
        "<html><head><title>TOTO Ergebniswette: Zahlen und Quoten</title></head><body>"
        "<h1>TOTO 13er Ergebniswette</h1>";
    // The fourth payout stands for all of them: without it no stake and no rank is shown. The
    // negated comparison also catches NaN.
    if (!day || !(day->Quote[3] > 0)) return page + "<p>Spieleinsatz: nicht verfügbar</p></body></html>";
    page += "<p>Ziehung vom " + formatDate(day->Datum) + "</p>";
    page += "<p>Spieleinsatz: " + formatNumber(day->Einsatz, 2) + " EUR</p>";
    for (int c = 0; c < 4; ++c) {
        page += "<p>Rang " + std::to_string(c + 1) + "</p><p>Quote:</p><p>";
        // With payouts 0, 850.5, 40 and 5, rank 1 reads "unbesetzt" and the others show their
        // amounts.
        page += day->Quote[static_cast<std::size_t>(c)] > 0
                    ? formatNumber(day->Quote[static_cast<std::size_t>(c)], 2) + " EUR"
                    : std::string("unbesetzt");
        page += "</p>";
    }
    return page + "<p>Einsatz und Gewinne der Beispielsaison sind geschätzt.</p></body></html>";
}

std::string demoNewsPage() {
    return "<html><body><h3>Velmora-Probeserver</h3><p>Dieser Server läuft auf Ihrem Rechner und liefert die "
           "Beispielsaison 2024/25: Spieltage, Ergebnisse, geschätzte Quoten und die Live-Ergebnisse eines "
           "wiedergegebenen Spieltags.</p></body></html>";
}

HttpReply demoReply(const DemoSite& site, const HttpRequestHead& request, TDate now) {
    HttpReply reply;
    if (request.method != "GET" && request.method != "HEAD") {
        reply.status = 400;
        reply.body = "Nur GET und HEAD.\n";
        reply.contentType = "text/plain; charset=utf-8";
    } else if (request.path == "/") {
        // Stays -1 unless the query is empty or exactly "d=-1" up to "d=-" and kDayPages - 1, so
        // "d=1" or "d=-01" ends in 404.
        int offset = -1;
        if (request.query.empty()) offset = 0;
        for (int d = 1; d < kDayPages; ++d)
            if (request.query == "d=-" + std::to_string(d)) offset = d;
        if (offset < 0)
            reply = notFound();
        else
            reply.body = replayDayPage(site.script, now, offset);
    } else if (request.path == kLotteryPagePath) {
        reply = lotteryPage(site, request.query, now);
    } else if (request.path == MakerServer::newsPath() && !site.folder.empty()) {
        // With an empty folder the news path falls through to makerFile(), which answers 404.
        reply.body = demoNewsPage();
    } else {
        reply = makerFile(site, request.path, now);
    }
    // Added after the branches so that error answers carry the virtual time as well.
    reply.headers.emplace_back("Date", dateHeaderOf(now));
    return reply;
}

}  // namespace velmora
