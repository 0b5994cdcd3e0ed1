#pragma once
// Downloads of the matchday editor: matchday files and results files from the maker's server,
// and stake and payouts from a lottery operator's results page.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/format/binary.h"
#include "engine/io/http_client.h"
#include "engine/io/server.h"
#include "engine/model/dates.h"
#include "engine/model/records.h"

namespace velmora {

inline constexpr const char* kNoConnectionMessage =
    "Für den Download muss eine Verbindung zum Internet bestehen.\r\rIch breche ab.";
inline constexpr const char* kResultsNotYetOnlineMessage =
    "Für den gewählten Spieltag sind noch keine Ergebnisse online. Versuchen Sie es bitte später noch "
    "einmal.";
inline constexpr const char* kResultsNotOnlineMessage =
    "Für den gewählten Spieltag sind keine Ergebnisse online.";
inline constexpr const char* kNoStakeDataText = "Momentan liegen keine Daten zu Umsatz und Quoten vor.";

// What a downloaded file must be before it may replace the target: at most `maxBytes` long, and
// `problem` (a German reason, empty when the content is fine) has nothing to say about it.
struct DownloadCheck {
    std::size_t maxBytes = kMaxPageBytes;
    std::string (*problem)(const Bytes& content) = nullptr;  // nullptr: at least 4 bytes
};
// Exactly one matchday record (1648 bytes) or one results record (128 bytes) whose date, names
// and numbers can be what they claim to be.
DownloadCheck matchdayFileCheck();
DownloadCheck resultsFileCheck();

// Downloads `url` into `target`. The content goes to a file of its own name in `tempFolder`
// first, is checked there and reaches the target only when the server answered with success and
// the check passed; the temporary file is removed in every case. On failure the target stays as
// it was and `error` gets the German reason.
[[nodiscard]] bool downloadFile(HttpClient& http, const std::string& url,
                                const std::filesystem::path& tempFolder, const std::filesystem::path& target,
                                const DownloadCheck& check = {}, std::string* error = nullptr);

// The matchday file of date D from the maker's server into `folder` (the matchday folder in the
// window).
struct [[nodiscard]] MatchdayDownload {
    bool connected = false;
    bool ok = false;
    std::filesystem::path file;  // folder/ddmmyyyy.sptag
    std::string error;           // why it failed (no connection or a failed download)
};
MatchdayDownload downloadMatchday(HttpClient& http, const MakerServer& server,
                                  const std::filesystem::path& folder,
                                  const std::filesystem::path& tempFolder, TDate matchday);
// "Der Spieltag 03.01.2026 kann nicht vom Server geladen werden."
std::string matchdayDownloadFailedMessage(TDate matchday);

// The results file of date D into `folder` (spieltage/ergebnisse in the window). Nothing happens
// before the day after the matchday.
struct [[nodiscard]] ResultsDownload {
    bool attempted = false;  // false before D + 1 day
    bool connected = false;
    bool downloaded = false;
    std::filesystem::path file;              // folder/dd.mm.yyyy.erg
    std::string message;                     // the not-online message when the download failed
    std::string error;                       // why it failed (no connection or a failed download)
    std::optional<TErgebnisRecord> results;  // the file in the folder, new or from before
    std::string readError;                   // when that file cannot be read
};
ResultsDownload downloadResults(HttpClient& http, const MakerServer& server,
                                const std::filesystem::path& folder, const std::filesystem::path& tempFolder,
                                TDate matchday, TDate now);
inline constexpr const char* kResultsTooEarlyMessage =
    "Die Ergebnisse eines Spieltags gibt es frühestens am Tag nach dem Spieltag.";

// The lottery operator's results page below its address, the setting kLotteryAddress.
inline constexpr const char* kLotteryPagePath =
    "/portal/zahlen-quoten/gewinnzahlen/toto/zahlen-und-quoten.jsp";
std::string lotteryPageUrl(const std::string& baseAddress, const std::string& dateText);

// The text of an HTML page's body, one line per block.
std::string htmlToText(std::string_view html);

struct [[nodiscard]] OddsPage {
    bool stakeLineFound = false;
    bool stakeAvailable = false;
    std::string stake;                                  // the stake text without "EUR", trimmed
    std::optional<std::array<std::string, 4>> payouts;  // all four found
};
OddsPage parseOddsPage(std::string_view bodyText);

// The lottery operator's page of the date text, loaded and read.
struct [[nodiscard]] OddsQuery {
    bool loaded = false;
    std::string error;  // why the page could not be loaded
    OddsPage page;
};
OddsQuery queryOddsPage(HttpClient& http, const std::string& lotteryAddress, const std::string& dateText);
// The command line's messages for a page without the expected lines.
inline constexpr const char* kNoOddsPageMessage = "Die Seite der Lotterie kann nicht geladen werden.";
inline constexpr const char* kNoStakeLineMessage =
    "Die Seite der Lotterie enthält keine Zeile mit dem Spieleinsatz.";
inline constexpr const char* kPayoutsMissingMessage =
    "Die Seite der Lotterie enthält nicht alle vier Quoten.";

// Saturdays from 02.07.2005 in steps of 7 days up to the last Saturday on or before today − 2
// (list S); S′ adds the following Saturday, and one more when today is a Sunday.
struct SaturdayLists {
    std::vector<TDate> saved;  // S′ (saving, downloads)
    std::vector<TDate> odds;   // S (odds query)
};
SaturdayLists saturdayLists(TDate today);

}  // namespace velmora
