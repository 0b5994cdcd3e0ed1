#include "engine/matchday/downloads.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/format/codepage.h"
#include "engine/format/matchday_file.h"
#include "engine/format/results_file.h"
#include "engine/io/file_io.h"
#include "engine/model/matchday_rules.h"
#include "engine/model/numbers.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {
std::string atLeastFourBytes(const Bytes& content) {
    return content.size() < 4 ? "Die Datei vom Server ist leer oder zu kurz." : "";
}

std::string wrongSize(const Bytes& content, std::size_t size, const char* what) {
    return "Die Datei vom Server ist " + std::string(what) + ": sie hat " + std::to_string(content.size()) +
           " statt " + std::to_string(size) + " Bytes.";
}

std::string matchdayProblem(const Bytes& content) {
    if (content.size() != kMatchdayRecordSize)
        return wrongSize(content, kMatchdayRecordSize, "kein Spieltag");
    const TSpieltag r = decodeMatchday(content.data());
    bool fine = isDateInRange(r.Datum);
    for (std::size_t i = 0; i < r.Team.size(); ++i)
        fine = fine && content[matchday_offset::Team + 31 * i] <= kTeamNameCapacity;
    for (const double p : r.Proz) fine = fine && p >= 0 && p <= 100;
    return fine ? "" : "Die Datei vom Server ist kein lesbarer Spieltag.";
}

std::string resultsProblem(const Bytes& content) {
    if (content.size() != kResultsRecordSize)
        return wrongSize(content, kResultsRecordSize, "keine Ergebnis-Datei");
    const TErgebnisRecord r = decodeResults(content.data());
    bool fine = isDateInRange(r.Datum) && content[results_offset::Reihe] <= kGames;
    for (const char c : r.Reihe) fine = fine && (c == '1' || c == '0' || c == '2');
    for (const int goals : r.Tor) fine = fine && goals >= -1 && goals <= 99;
    return fine ? "" : "Die Datei vom Server ist keine lesbare Ergebnis-Datei.";
}

bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}
}  // namespace

DownloadCheck matchdayFileCheck() {
    return {kMatchdayRecordSize, matchdayProblem};
}
DownloadCheck resultsFileCheck() {
    return {kResultsRecordSize, resultsProblem};
}

bool downloadFile(HttpClient& http, const std::string& url, const fs::path& tempFolder,
                  const fs::path& target, const DownloadCheck& check, std::string* error) {
    const TempFile temp(tempFolder, "download-");
    if (temp.path().empty())
        return fail(error, "Im Ordner \"" + displayName(tempFolder) +
                               "\" kann keine temporäre Datei angelegt werden.");
    const HttpResponse r = http.get(url, check.maxBytes);
    if (!r.ok) return fail(error, r.error);
    if (IoResult w = saveFile(temp.path(), r.body); !w) return fail(error, w.error);
    Bytes content;
    if (IoResult rd = readFile(temp.path(), content); !rd) return fail(error, rd.error);
    if (std::string why = (check.problem ? check.problem : atLeastFourBytes)(content); !why.empty())
        return fail(error, why);
    if (IoResult w = saveFile(target, content); !w) return fail(error, w.error);
    return true;
}

std::string matchdayDownloadFailedMessage(TDate matchday) {
    return "Der Spieltag " + formatDate(matchday) + " kann nicht vom Server geladen werden.";
}

MatchdayDownload downloadMatchday(HttpClient& http, const MakerServer& server, const fs::path& folder,
                                  const fs::path& tempFolder, TDate matchday) {
    MatchdayDownload d;
    d.connected = serverReachable(http, server.baseAddress(), &d.error);
    if (!d.connected) return d;
    std::error_code ec;
    fs::create_directories(folder, ec);
    d.file = folder / matchdayFileName(matchday);
    d.ok = downloadFile(http, server.url(MakerServer::matchdayPath(matchday)), tempFolder, d.file,
                        matchdayFileCheck(), &d.error);
    return d;
}

ResultsDownload downloadResults(HttpClient& http, const MakerServer& server, const fs::path& folder,
                                const fs::path& tempFolder, TDate matchday, TDate now) {
    ResultsDownload d;
    if (now < matchday + 1) return d;
    d.attempted = true;
    d.connected = serverReachable(http, server.baseAddress(), &d.error);
    if (!d.connected) return d;
    std::error_code ec;
    fs::create_directories(folder, ec);
    d.file = folder / resultsFileName(matchday);
    d.downloaded = downloadFile(http, server.url(MakerServer::resultsPath(matchday)), tempFolder, d.file,
                                resultsFileCheck(), &d.error);
    if (!d.downloaded)
        d.message = now < matchday + 3 ? kResultsNotYetOnlineMessage : kResultsNotOnlineMessage;
    if (fs::exists(d.file, ec)) {
        TErgebnisRecord record;
        if (IoResult r = readResultsFile(d.file, record); r)
            d.results = record;
        else
            d.readError = r.error;
    }
    return d;
}

std::string lotteryPageUrl(const std::string& baseAddress, const std::string& dateText) {
    std::string base = baseAddress;
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::string query;
    for (const char c : dateText) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '.' || c == '-' || c == '_') {
            query += c;
        } else {
            static const char* hex = "0123456789ABCDEF";
            query += '%';
            query += hex[u >> 4];
            query += hex[u & 15];
        }
    }
    return base + kLotteryPagePath + "?ziehungsDatum=" + query;
}

namespace {
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string decodeEntities(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        // An entity is short: look for its ';' only nearby, so a page of '&' is read in one pass.
        const std::size_t near = s.substr(i, 11).find(';');
        if (near == std::string_view::npos) {
            out += s[i];
            continue;
        }
        const std::size_t semi = i + near;
        const std::string name(s.substr(i + 1, semi - i - 1));
        static const std::pair<const char*, const char*> named[] = {
            {"amp", "&"},  {"lt", "<"},   {"gt", ">"},   {"quot", "\""}, {"apos", "'"},
            {"nbsp", " "}, {"euro", "€"}, {"auml", "ä"}, {"ouml", "ö"},  {"uuml", "ü"},
            {"Auml", "Ä"}, {"Ouml", "Ö"}, {"Uuml", "Ü"}, {"szlig", "ß"}};
        bool done = false;
        for (const auto& [n, v] : named)
            if (name == n) {
                out += v;
                done = true;
            }
        if (!done && name.size() > 1 && name[0] == '#') {
            const bool hexNum = name[1] == 'x' || name[1] == 'X';
            const long cp = std::strtol(name.c_str() + (hexNum ? 2 : 1), nullptr, hexNum ? 16 : 10);
            if (cp > 0 && cp < 0x110000) {
                const std::string cp1252(1, static_cast<char>(cp < 256 ? cp : '?'));
                out += cp == 160 ? std::string(" ") : cp < 256 ? cp1252ToUtf8(cp1252) : std::string("?");
                done = true;
            }
        }
        if (!done) {
            out += s[i];
            continue;
        }
        i = semi;
    }
    return out;
}
}  // namespace

std::string htmlToText(std::string_view html) {
    if (html.size() > kMaxPageBytes) return {};
    const std::string low = lower(html);
    std::size_t from = 0;
    if (const std::size_t body = low.find("<body"); body != std::string::npos) from = body;
    std::string text;
    for (std::size_t i = from; i < html.size();) {
        if (html[i] != '<') {
            const char c = html[i] == '\r' || html[i] == '\n' || html[i] == '\t' ? ' ' : html[i];
            text += c;
            ++i;
            continue;
        }
        const std::size_t end = html.find('>', i);
        if (end == std::string_view::npos) break;
        std::string tag = low.substr(i + 1, end - i - 1);
        const bool closing = !tag.empty() && tag[0] == '/';
        if (closing) tag.erase(0, 1);
        const std::string tagName = tag.substr(0, tag.find_first_of(" \t\r\n/"));
        if (!closing && (tagName == "script" || tagName == "style")) {
            const std::size_t close = low.find("</" + tagName, end);
            const std::size_t closeEnd = close == std::string::npos ? close : low.find('>', close);
            if (closeEnd == std::string::npos) break;  // the rest of the page is script or style
            i = closeEnd + 1;
            continue;
        }
        static const char* blocks[] = {"br", "p",  "div",     "tr",      "li",     "h1",    "h2",
                                       "h3", "h4", "h5",      "h6",      "table",  "ul",    "ol",
                                       "dt", "dd", "section", "article", "header", "footer"};
        for (const char* b : blocks)
            if (tagName == b) text += '\n';
        if (tagName == "td" || tagName == "th") text += closing ? "" : " ";
        if (tagName == "body" && closing) break;
        i = end + 1;
    }
    text = decodeEntities(text);
    // tidy: collapse blanks within lines, drop empty lines
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size();
        std::string line;
        bool blank = false;
        for (std::size_t k = start; k < nl; ++k) {
            if (text[k] == ' ') {
                blank = !line.empty();
                continue;
            }
            if (blank) line += ' ';
            blank = false;
            line += text[k];
        }
        if (!line.empty()) out += line + "\n";
        start = nl + 1;
    }
    return out;
}

namespace {
std::string withoutAll(std::string_view s, std::string_view what) {
    return replaceText(s, what, "", true);
}
std::string trimmed(std::string_view s) {
    return std::string(stripped(s));
}
}  // namespace

OddsPage parseOddsPage(std::string_view bodyText) {
    OddsPage page;
    if (bodyText.size() > kMaxPageBytes) return page;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bodyText.size()) {
        std::size_t nl = bodyText.find('\n', start);
        if (nl == std::string_view::npos) nl = bodyText.size();
        std::string line(bodyText.substr(start, nl - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = nl + 1;
    }
    std::size_t stakeLine = lines.size();
    for (std::size_t i = 0; i < lines.size() && i < 1701; ++i)
        if (lines[i].find("Spieleinsatz:") != std::string::npos) {
            stakeLine = i;
            break;
        }
    if (stakeLine == lines.size()) return page;
    page.stakeLineFound = true;
    const std::string rest = trimmed(withoutAll(withoutAll(lines[stakeLine], "EUR"), "Spieleinsatz:"));
    if (!rest.empty() && rest.find("nicht") == std::string::npos) {
        page.stakeAvailable = true;
        page.stake = rest;
    }
    std::array<std::string, 4> payouts{};
    int found = 0;
    for (std::size_t i = stakeLine; i < lines.size() && found < 4; ++i) {
        if (found == 0 && i - stakeLine > 1000) break;
        if (lines[i].find("Quote:") == std::string::npos || i + 1 >= lines.size()) continue;
        payouts[static_cast<std::size_t>(found++)] = trimmed(withoutAll(lines[i + 1], "EUR"));
    }
    if (found == 4) page.payouts = payouts;
    return page;
}

OddsQuery queryOddsPage(HttpClient& http, const std::string& lotteryAddress, const std::string& dateText) {
    OddsQuery q;
    const HttpResponse page = http.get(lotteryPageUrl(lotteryAddress, dateText));
    if (!page.ok) {
        q.error = page.error;
        return q;
    }
    q.loaded = true;
    q.page = parseOddsPage(htmlToText(page.body));
    return q;
}

SaturdayLists saturdayLists(TDate today) {
    SaturdayLists l;
    const TDate first = encodeDate(2005, 7, 2);
    const TDate last = lastSaturday(std::floor(today) - 2);
    for (TDate d = first; d <= last; d += 7) l.odds.push_back(d);
    l.saved = l.odds;
    l.saved.push_back(last + 7);
    if (isoWeekday(today) == 7) l.saved.push_back(last + 14);
    return l;
}

}  // namespace velmora
